/*
 * Keeps a binary tree of boxes in one node array, where nodes name each other by index and freed
 * slots are reused. Insertion picks a sibling by walking down from the root, joins it and the leaf
 * under a new parent, then refits and balances upward. Removal puts the sibling in the parent's
 * place and refits from the grandparent. Each inner node in the tree thus has two children, and a
 * leaf keeps its id when its box moves.
 */
#include "engine/physics/aabb_tree.h"

#include <algorithm>

#include "engine/platform/assert.h"

namespace lk {

// Growing nodes_ may move the array, so callers must take their Node references after this call.
int AabbTree::Allocate() {
  if (!free_.empty()) {
    int id = free_.back();
    free_.pop_back();
    nodes_[static_cast<size_t>(id)] = Node{};
    return id;
  }
  nodes_.push_back(Node{});
  return static_cast<int>(nodes_.size()) - 1;
}

// Height -1 marks a free slot, which ValidateNode rejects if the tree still links to it; Allocate
// resets the other fields.
void AabbTree::Free(int id) {
  nodes_[static_cast<size_t>(id)].height = -1;
  free_.push_back(id);
}

int AabbTree::Insert(const Aabb& box, int user) {
  int id = Allocate();
  Node& n = nodes_[static_cast<size_t>(id)];
  n.box = box.Fattened(kMargin);
  n.user = user;
  InsertLeaf(id);
  ++leaves_;
  return id;
}

void AabbTree::Remove(int leaf) {
  LK_ASSERT(leaf >= 0 && static_cast<size_t>(leaf) < nodes_.size() &&
            nodes_[static_cast<size_t>(leaf)].IsLeaf());
  RemoveLeaf(leaf);
  Free(leaf);
  --leaves_;
}

// With kMargin 0.1, a side from 0 to 1 is stored as -0.1 to 1.1. Moving it to 0.05..1.05 keeps the
// leaf, 0.2..1.2 sticks out, and 0.4..1 fails the second test because 0.4 - 0.4 = 0 does not reach
// -0.1.
bool AabbTree::Move(int leaf, const Aabb& box) {
  Node& n = nodes_[static_cast<size_t>(leaf)];
  // Keep the leaf while the box stays inside it and has not shrunk far below it.
  if (n.box.Contains(box) && box.Fattened(4 * kMargin).Contains(n.box)) return false;
  // This frees the parent, if there is one, but not the leaf, so the caller's id stays valid and
  // leaves_ does not change.
  RemoveLeaf(leaf);
  nodes_[static_cast<size_t>(leaf)].box = box.Fattened(kMargin);
  InsertLeaf(leaf);
  return true;
}

void AabbTree::InsertLeaf(int leaf) {
  if (root_ == kNone) {
    root_ = leaf;
    nodes_[static_cast<size_t>(leaf)].parent = kNone;
    return;
  }
  const Aabb leafBox = nodes_[static_cast<size_t>(leaf)].box;
  // Walk down to the sibling that adds the least perimeter to the tree.
  int index = root_;
  while (!nodes_[static_cast<size_t>(index)].IsLeaf()) {
    const Node& n = nodes_[static_cast<size_t>(index)];
    float combined = Aabb::Union(n.box, leafBox).Perimeter();
    // Stopping here costs twice the joint perimeter; going down charges this node's growth to
    // either child. If the node's perimeter is 10 and the union's 12, stopping costs 24 and
    // inherited is 4, so a leaf child with a union of 8 costs 12 and beats stopping.
    float cost = 2 * combined;
    float inherited = 2 * (combined - n.box.Perimeter());
    auto childCost = [&](int child) {
      const Node& c = nodes_[static_cast<size_t>(child)];
      float grown = Aabb::Union(c.box, leafBox).Perimeter();
      return (c.IsLeaf() ? grown : grown - c.box.Perimeter()) + inherited;
    };
    float costLeft = childCost(n.left), costRight = childCost(n.right);
    if (cost < costLeft && cost < costRight) break;
    index = costLeft < costRight ? n.left : n.right;
  }
  int sibling = index;
  int oldParent = nodes_[static_cast<size_t>(sibling)].parent;
  int parent = Allocate();
  Node& p = nodes_[static_cast<size_t>(parent)];
  p.parent = oldParent;
  p.box = Aabb::Union(leafBox, nodes_[static_cast<size_t>(sibling)].box);
  p.height = nodes_[static_cast<size_t>(sibling)].height + 1;
  p.left = sibling;
  p.right = leaf;
  if (oldParent != kNone) {
    Node& op = nodes_[static_cast<size_t>(oldParent)];
    (op.left == sibling ? op.left : op.right) = parent;
  } else {
    root_ = parent;
  }
  nodes_[static_cast<size_t>(sibling)].parent = parent;
  nodes_[static_cast<size_t>(leaf)].parent = parent;
  Refit(parent);
}

void AabbTree::RemoveLeaf(int leaf) {
  if (leaf == root_) {
    root_ = kNone;
    return;
  }
  int parent = nodes_[static_cast<size_t>(leaf)].parent;
  const Node& p = nodes_[static_cast<size_t>(parent)];
  int grand = p.parent;
  int sibling = p.left == leaf ? p.right : p.left;
  if (grand != kNone) {
    Node& g = nodes_[static_cast<size_t>(grand)];
    (g.left == parent ? g.left : g.right) = sibling;
    nodes_[static_cast<size_t>(sibling)].parent = grand;
    Free(parent);
    Refit(grand);
  } else {
    root_ = sibling;
    nodes_[static_cast<size_t>(sibling)].parent = kNone;
    Free(parent);
  }
  nodes_[static_cast<size_t>(leaf)].parent = kNone;
}

void AabbTree::Refit(int index) {
  while (index != kNone) {
    // Working upward, the children's heights are already right when Balance compares them. It may
    // put another node in this place, so the walk goes on from the one it returns.
    index = Balance(index);
    Node& n = nodes_[static_cast<size_t>(index)];
    const Node& l = nodes_[static_cast<size_t>(n.left)];
    const Node& r = nodes_[static_cast<size_t>(n.right)];
    n.height = 1 + std::max(l.height, r.height);
    n.box = Aabb::Union(l.box, r.box);
    index = n.parent;
  }
}

// One tree rotation when a node's subtrees differ in height by more than one; returns the node now in its
// place.
int AabbTree::Balance(int a) {
  // A gap above one means the taller child has height 2 or more, so it has two children to share
  // out. With b at height 0, c at 2 and c's children at 1 and 0, the shorter grandchild goes under
  // a and the subtree's height falls from 3 to 2.
  Node* A = &nodes_[static_cast<size_t>(a)];
  if (A->IsLeaf() || A->height < 2) return a;
  int b = A->left, c = A->right;
  int diff = nodes_[static_cast<size_t>(c)].height - nodes_[static_cast<size_t>(b)].height;
  if (diff >= -1 && diff <= 1) return a;

  // The taller child `up` takes a's place; a keeps the other child and one of up's children.
  bool rightTaller = diff > 1;
  int up = rightTaller ? c : b;
  int keep = rightTaller ? b : c;
  Node* U = &nodes_[static_cast<size_t>(up)];
  int f = U->left, g = U->right;
  bool fTaller = nodes_[static_cast<size_t>(f)].height > nodes_[static_cast<size_t>(g)].height;
  int stays = fTaller ? f : g;  // the taller grandchild stays under up
  int moves = fTaller ? g : f;  // the shorter one moves under a

  U->left = a;
  U->right = stays;
  U->parent = A->parent;
  A->parent = up;
  if (U->parent != kNone) {
    Node& pp = nodes_[static_cast<size_t>(U->parent)];
    (pp.left == a ? pp.left : pp.right) = up;
  } else {
    root_ = up;
  }
  if (rightTaller)
    A->right = moves;
  else
    A->left = moves;
  nodes_[static_cast<size_t>(moves)].parent = a;

  const Node& K = nodes_[static_cast<size_t>(keep)];
  const Node& M = nodes_[static_cast<size_t>(moves)];
  const Node& S = nodes_[static_cast<size_t>(stays)];
  // a now lies below up, so its box and height must be set first; up's are built from them.
  A->box = Aabb::Union(K.box, M.box);
  A->height = 1 + std::max(K.height, M.height);
  U->box = Aabb::Union(A->box, S.box);
  U->height = 1 + std::max(A->height, S.height);
  return up;
}

bool AabbTree::Validate() const {
  if (root_ == kNone) return leaves_ == 0;
  if (nodes_[static_cast<size_t>(root_)].parent != kNone) return false;
  return ValidateNode(root_, kNone);
}

// The expected parent is passed down, so a child whose back link names another node fails. A box
// larger than the union of its children still passes.
bool AabbTree::ValidateNode(int id, int parent) const {
  const Node& n = nodes_[static_cast<size_t>(id)];
  if (n.parent != parent || n.height < 0) return false;
  if (n.IsLeaf()) return n.right == kNone && n.height == 0;
  const Node& l = nodes_[static_cast<size_t>(n.left)];
  const Node& r = nodes_[static_cast<size_t>(n.right)];
  if (n.height != 1 + std::max(l.height, r.height)) return false;
  if (!n.box.Contains(l.box) || !n.box.Contains(r.box)) return false;
  return ValidateNode(n.left, id) && ValidateNode(n.right, id);
}

}  // namespace lk
