#pragma once
// The interface layout of an object: a rectangle anchored in its parent's rectangle.
// It sits beside the object's Transform and keeps the transform's local position in step with the
// anchored position; a move of the transform itself (a tween, SetPosition) is taken over as the new place.
// Under an overlay canvas, world units are screen pixels (origin bottom-left, y up); under a camera canvas
// they are the camera's world units.
#include "engine/object/component.h"
#include "engine/object/math.h"
#include "engine/render/renderer.h"

namespace lk {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};

  static void Reflect(TypeBuilder<RectTransform>& t);
  void Awake() override;

  /// Position of the pivot relative to the anchor reference point, in the parent's units.
  Vec2 anchoredPosition() const;
  /// Moves the rectangle (the transform's local position follows at once).
  void SetAnchoredPosition(Vec2 p);
  /// Size minus the part the anchors give (the size itself when the anchors meet).
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
  /// Sets both anchors at once, keeping the anchored position.
  void SetAnchors(Vec2 min, Vec2 max);
  /// Sets the size along the current anchors (sizeDelta adjusted so the size comes out as given).
  void SetSize(Vec2 size);

  /// Width and height in local units.
  Vec2 size() const;
  /// The rectangle in local units (x, y is the bottom-left corner relative to the pivot).
  RectF rect() const;
  /// The four corners in world units (screen pixels under an overlay canvas): bottom-left, top-left,
  /// top-right, bottom-right.
  void GetWorldCorners(Vec2 out[4]) const;
  /// True when the screen point lies on the rectangle (rotation and scale respected).
  bool ContainsScreenPoint(Vec2 screen) const;
  /// Maps a screen point into local units through the canvas this rectangle is under; false when the
  /// rectangle is scaled to nothing.
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;
  /// The parent's RectTransform, or nullptr at the top of an interface tree.
  RectTransform* parentRect() const;

  /// Brings the transform's local position in step (called by the layout pass every frame).
  void Apply() const;
  /// Fixes the size regardless of anchors (a root canvas is as big as the screen).
  void DriveSize(Vec2 size);
  /// True when a root canvas on this object drives the rectangle (as big as the screen).
  bool IsDriven() const;

 private:
  Vec2 AnchorReference() const;
  Canvas* ApplyChain() const;
  mutable Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  bool driven_ = false;
  Vec2 drivenSize_{};
  // What Apply last wrote, to tell our own writes from outside moves.
  mutable bool synced_ = false;
  mutable Vec2 lastLocal_{};
  mutable Vec2 lastReference_{};
  mutable const Object* lastParent_ = nullptr;
};

/// The object's RectTransform, added when missing.
RectTransform* EnsureRectTransform(GameObject* go);

}  // namespace lk
