#pragma once
// Dynamic bounding-volume tree for the trigger broad phase: leaves hold fattened boxes, so a collider that
// moves a little keeps its leaf, and a query costs about log n plus the boxes it finds.
#include <cstdint>
#include <vector>

#include "engine/physics/shape_2d.h"

namespace lk {

class AabbTree {
 public:
  static constexpr int kNone = -1;
  /// How far leaves reach past the box they were given, in world units.
  static constexpr float kMargin = 0.1f;

  /// Adds a leaf for box carrying user; returns the leaf id.
  int Insert(const Aabb& box, int user);
  /// Removes a leaf.
  void Remove(int leaf);
  /// Updates a leaf to a new box; re-inserts only when the box left the fattened one. True when re-inserted.
  bool Move(int leaf, const Aabb& box);
  /// The user value of a leaf.
  int User(int leaf) const { return nodes_[static_cast<size_t>(leaf)].user; }
  /// The fattened box stored for a leaf.
  const Aabb& FatBox(int leaf) const { return nodes_[static_cast<size_t>(leaf)].box; }
  /// Calls fn(user) for every leaf whose fattened box overlaps box; fn returns false to stop.
  template <class Fn>
  void Query(const Aabb& box, Fn&& fn) const {
    if (root_ == kNone) return;
    stack_.clear();
    stack_.push_back(root_);
    while (!stack_.empty()) {
      int id = stack_.back();
      stack_.pop_back();
      const Node& n = nodes_[static_cast<size_t>(id)];
      if (!n.box.Overlaps(box)) continue;
      if (n.IsLeaf()) {
        if (!fn(n.user)) return;
      } else {
        stack_.push_back(n.left);
        stack_.push_back(n.right);
      }
    }
  }
  /// Height of the tree (0 for one leaf, -1 when empty), for tests of balance.
  int Height() const { return root_ == kNone ? -1 : nodes_[static_cast<size_t>(root_)].height; }
  /// Checks parent links, heights and enclosing boxes; true when the structure is sound (tests).
  bool Validate() const;
  /// Number of leaves.
  int LeafCount() const { return leaves_; }

 private:
  struct Node {
    Aabb box;
    int parent = kNone;
    int left = kNone;
    int right = kNone;
    int height = 0;  // 0 for a leaf, -1 for a free node
    int user = -1;
    bool IsLeaf() const { return left == kNone; }
  };
  int Allocate();
  void Free(int id);
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  int Balance(int a);
  void Refit(int from);
  bool ValidateNode(int id, int parent) const;

  std::vector<Node> nodes_;
  std::vector<int> free_;
  int root_ = kNone;
  int leaves_ = 0;
  mutable std::vector<int> stack_;
};

}  // namespace lk
