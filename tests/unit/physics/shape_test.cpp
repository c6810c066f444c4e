/*
 * Geometry is tested from plain outlines up to colliders in a scene and the bounding-box tree.
 * Hand-built shapes go through tables of points and pairs with known answers, and random boxes
 * compare the two overlap algorithms with each other. The collider test then moves parents and
 * edits paths to see that the world outline keeps up. The tree test keeps a plain array of boxes
 * beside the tree and checks queries against it. Random generators have constant seeds, so a
 * failure can be repeated.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/object/scene.h"
#include "engine/physics/aabb_tree.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/register_types.h"
#include "engine/physics/shape_2d.h"

namespace lk {
namespace {

// Builds a shape straight from world points. EndRing must follow each ring's points, since it
// marks where that ring stops, and the bounds are computed once the points are in.
WorldShape Rings(std::vector<std::vector<Vec2>> rings) {
  WorldShape s;
  for (const auto& r : rings) {
    s.points.insert(s.points.end(), r.begin(), r.end());
    s.EndRing();
  }
  // Several rings may form holes or islands, so just a single ring can count as convex. The size
  // test comes first and keeps rings[0] from being read when the list is empty. The flag decides
  // which algorithm ShapesOverlap uses.
  s.convex = rings.size() == 1 && IsConvexRing(rings[0].data(), rings[0].size());
  s.ComputeBounds();
  return s;
}

// Corners are laid out around the origin before the transform, so the box turns about its own
// centre c. Box({1, 0}, {1, 1}) spans x from 0.5 to 1.5 and so shares an edge with the unit box at
// the origin.
WorldShape Box(Vec2 c, Vec2 size, float degrees = 0) {
  Affine2D m = Affine2D::Trs(c, degrees, {1, 1});
  Vec2 h = size * 0.5f;
  return Rings({{m.Apply({-h.x, -h.y}), m.Apply({h.x, -h.y}), m.Apply({h.x, h.y}), m.Apply({-h.x, h.y})}});
}

// A "U": 3 wide, 3 tall, with a 1-wide notch from the top down to y = 1.
const std::vector<Vec2> kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

TEST(ShapeTest, ConvexityOfRings) {
  std::vector<Vec2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<Vec2> clockwise = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // The doubled corner makes an edge of length zero, which must not be taken for a change of turn
  // direction.
  std::vector<Vec2> repeated = {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<Vec2> star;  // a pentagram turns one way but winds twice
  for (int i = 0; i < 5; ++i) {
    // Five steps of 144 degrees add up to 720, two full turns. A check of turn signs alone would
    // accept this ring.
    float a = (90 + i * 144) * kDegToRad;
    star.push_back({std::cos(a), std::sin(a)});
  }
  EXPECT_TRUE(IsConvexRing(square.data(), square.size()));
  EXPECT_TRUE(IsConvexRing(clockwise.data(), clockwise.size()));
  EXPECT_TRUE(IsConvexRing(repeated.data(), repeated.size()));
  EXPECT_FALSE(IsConvexRing(kU.data(), kU.size()));
  EXPECT_FALSE(IsConvexRing(star.data(), star.size()));
}

TEST(ShapeTest, PointsInConcaveAndHoledPolygons) {
  WorldShape u = Rings({kU});
  // Both rings run counter-clockwise, so the hole comes from nesting and not from winding
  // direction. A nonzero winding rule would count (2,2) as inside.
  WorldShape holed = Rings({{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}});
  struct Case {
    const WorldShape* shape;
    Vec2 p;
    bool inside;
  } cases[] = {
      {&u, {0.5f, 2.5f}, true},     {&u, {2.5f, 2.5f}, true}, {&u, {1.5f, 2.5f}, false},  // the notch
      {&u, {1.5f, 0.5f}, true},     {&u, {1.5f, 1.0f}, true},                      // notch floor is outline
      {&u, {3.5f, 1.0f}, false},    {&u, {-0.1f, 0}, false},  {&u, {0, 0}, true},  // a corner
      {&u, {1.5f, 3.0f}, false},                                                   // across the notch mouth
      {&holed, {0.5f, 0.5f}, true}, {&holed, {2, 2}, false},  {&holed, {3.5f, 2}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(ShapeContainsPoint(*c.shape, c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(ShapeTest, OverlapOfBoxesAndPolygons) {
  WorldShape u = Rings({kU});
  WorldShape holed = Rings({{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}});
  // In the near miss, the turned box's face lies 0.5 from the origin along the diagonal, while the
  // other box's nearest corner (0.7, 0.7) is about 0.99 away. The bounds still overlap, because
  // the turned corners reach 0.707. The box in the notch spans x 1.1 to 1.9, between walls at 1
  // and 2.
  struct Case {
    const char* what;
    WorldShape a, b;
    bool overlap;
  } cases[] = {
      {"apart", Box({0, 0}, {1, 1}), Box({2, 0}, {1, 1}), false},
      {"edges touch", Box({0, 0}, {1, 1}), Box({1, 0}, {1, 1}), true},
      // Bounds overlap, but the rotated box's corner stops short of the other.
      {"rotated near miss", Box({0, 0}, {1, 1}, 45), Box({1.2f, 1.2f}, {1, 1}), false},
      {"rotated hit", Box({0, 0}, {1, 1}, 45), Box({1.0f, 0}, {1, 1}), true},
      {"inside the notch", u, Box({1.5f, 2}, {0.8f, 0.8f}), false},
      {"across an arm", u, Box({2.5f, 2}, {0.8f, 0.8f}), true},
      {"wholly inside, no crossing", u, Box({0.5f, 0.5f}, {0.2f, 0.2f}), true},
      {"wholly around", Box({1.5f, 1.5f}, {10, 10}), u, true},
      {"in the hole", holed, Box({2, 2}, {1, 1}), false},
      {"over the hole's edge", holed, Box({2, 2}, {2.5f, 0.5f}), true},
      {"concave against concave, interlocked without touching", u,
       Rings({{{1.2f, 1.5f}, {1.8f, 1.5f}, {1.8f, 4}, {4, 4}, {4, 5}, {1.2f, 5}}}), false},
      {"empty shape", WorldShape{}, Box({0, 0}, {1, 1}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.what;
    // When one shape lies wholly inside the other no edges cross, so containment has to be tried
    // both ways round. Swapping the arguments covers that.
    EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
  }
}

TEST(ShapeTest, SeparatingAxesAgreeWithEdgeCrossingForConvexPairs) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-2, 2), size(0.1f, 2), angle(0, 360);
  for (int i = 0; i < 400; ++i) {
    WorldShape a = Box({pos(rng), pos(rng)}, {size(rng), size(rng)}, angle(rng));
    WorldShape b = Box({pos(rng), pos(rng)}, {size(rng), size(rng)}, angle(rng));
    bool sat = ShapesOverlap(a, b);
    a.convex = false;  // forces the general path
    EXPECT_EQ(ShapesOverlap(a, b), sat) << i;
  }
}

TEST(ColliderShapeTest, WorldOutlineFollowsTheHierarchy) {
  RegisterPhysicsTypes();
  Scene scene;
  GameObject* parent = scene.CreateObject("Parent");
  GameObject* child = scene.CreateObject("Child", parent->transform());
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  parent->transform()->SetLocalScale({2, 2, 1});
  child->transform()->SetLocalPosition({1, 0, 0});  // world (10, 2)
  auto* box = child->AddComponent<BoxCollider2D>();
  box->SetSize({2, 1});
  // The centre is offset by 0.5 * 2 = 1 along the turned x axis, to (10, 3). The size doubles to 4
  // by 2 and the quarter turn swaps it to 2 wide and 4 tall, hence x 9 to 11 and y 1 to 5.
  box->SetOffset({0.5f, 0});  // rotated with the parent: world +1 in y
  const Aabb& b = box->bounds();
  EXPECT_NEAR(b.min.x, 9, 1e-4);
  EXPECT_NEAR(b.max.x, 11, 1e-4);
  EXPECT_NEAR(b.min.y, 1, 1e-4);
  EXPECT_NEAR(b.max.y, 5, 1e-4);
  EXPECT_TRUE(box->OverlapPoint({10.9f, 4.9f}));
  EXPECT_FALSE(box->OverlapPoint({11.1f, 3}));

  parent->transform()->SetLocalPosition({0, 0, 0});  // an ancestor's move reaches the cached outline
  EXPECT_TRUE(box->OverlapPoint({0, 3}));
  EXPECT_FALSE(box->OverlapPoint({10, 3}));
  box->SetEnabled(false);
  EXPECT_FALSE(box->OverlapPoint({0, 3}));
  // ShapeContains asks about the outline alone, while OverlapPoint also wants the collider
  // enabled.
  EXPECT_TRUE(box->ShapeContains({0, 3}));

  auto* poly = child->AddComponent<PolygonCollider2D>();
  poly->SetPoints(kU);
  // Clearing the parent's and child's transforms makes local and world coordinates equal, so the
  // points of kU can be used directly.
  parent->transform()->SetLocalEulerAngles({0, 0, 0});
  parent->transform()->SetLocalScale({1, 1, 1});
  child->transform()->SetLocalPosition({0, 0, 0});
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 2.5f}));
  EXPECT_FALSE(poly->OverlapPoint({1.5f, 2.5f}));
  poly->SetPathCount(2);
  poly->SetPath(1, {{1.2f, 1.5f}, {1.8f, 1.5f}, {1.8f, 2.5f}, {1.2f, 2.5f}});  // an island in the notch
  EXPECT_TRUE(poly->OverlapPoint({1.5f, 2}));
  // The 8 points of the first path are kept when the path count grows, and the island adds 4.
  EXPECT_EQ(poly->GetTotalPointCount(), 12);
  poly->SetPath(5, {});  // out of range: logged, ignored
  EXPECT_EQ(poly->pathCount(), 2);
}

TEST(AabbTreeTest, StaysSoundAndFindsWhatBruteForceFinds) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(0, 50), size(0.1f, 3), step(-0.5f, 0.5f);
  AabbTree tree;
  std::vector<Aabb> boxes;
  // Leaf id of the box at the same index, or -1 while that box is not in the tree.
  std::vector<int> leaves;
  auto randomBox = [&] {
    Vec2 p{pos(rng), pos(rng)};
    return Aabb{p, p + Vec2{size(rng), size(rng)}};
  };
  for (int i = 0; i < 300; ++i) {
    boxes.push_back(randomBox());
    leaves.push_back(tree.Insert(boxes.back(), i));
  }
  for (int round = 0; round < 20; ++round) {
    for (int k = 0; k < 30; ++k) {
      int i = static_cast<int>(rng() % boxes.size());
      // A removed box comes back at a new random place, so reinsertion works on other branches
      // too. Boxes in the tree are removed about one time in four and otherwise nudged.
      if (leaves[static_cast<size_t>(i)] < 0) {
        boxes[static_cast<size_t>(i)] = randomBox();
        leaves[static_cast<size_t>(i)] = tree.Insert(boxes[static_cast<size_t>(i)], i);
      } else if (rng() % 4 == 0) {
        tree.Remove(leaves[static_cast<size_t>(i)]);
        leaves[static_cast<size_t>(i)] = -1;
      } else {
        Vec2 d{step(rng), step(rng)};
        boxes[static_cast<size_t>(i)].min += d;
        boxes[static_cast<size_t>(i)].max += d;
        // The stored leaf id is used again after this call, so a move has to keep it valid.
        tree.Move(leaves[static_cast<size_t>(i)], boxes[static_cast<size_t>(i)]);
      }
    }
    ASSERT_TRUE(tree.Validate()) << round;
    Aabb probe = randomBox().Fattened(2);
    std::vector<int> found;
    tree.Query(probe, [&](int user) {
      found.push_back(user);
      // Returning true keeps the query going; the check needs the full list of hits.
      return true;
    });
    for (size_t i = 0; i < boxes.size(); ++i) {
      bool listed = std::find(found.begin(), found.end(), static_cast<int>(i)) != found.end();
      if (leaves[i] < 0) {
        EXPECT_FALSE(listed);
      } else if (boxes[i].Overlaps(probe)) {
        EXPECT_TRUE(listed) << i;  // the fattened leaves may add more, never fewer
      }
    }
  }
  // log2(300) is about 8.2, so twice that is about 16.5 and 20 leaves some room.
  EXPECT_LE(tree.Height(), 20);  // about 2 log2(300); a list would be 300 deep
}

}  // namespace
}  // namespace lk
