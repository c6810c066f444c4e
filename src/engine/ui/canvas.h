#pragma once
// The root of an interface tree. An overlay canvas draws over the world and its world units are screen
// pixels; a camera canvas stands in front of a camera, filling its view, so its elements have world
// positions in the camera's units and it sorts with the sprites by sorting order (over them on a tie).
#include <array>

#include "engine/object/component.h"
#include "engine/object/math.h"

namespace lk {

class Camera;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

template <>
struct EnumNames<CanvasRenderMode> {
  static constexpr bool kHasNames = true;
  static std::array<const char*, 2> Names() { return {"ScreenSpaceOverlay", "ScreenSpaceCamera"}; }
};

class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;    // camera mode: the camera it fills (none: the main camera)
  float planeDistance = 100;  // camera mode: how far in front of the camera it stands
  int sortingOrder = 0;
  bool overrideSorting =
      false;  // a nested canvas draws in its own sorting order instead of its parent's place

  ~Canvas() override;
  static void Reflect(TypeBuilder<Canvas>& t);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// True when no enabled canvas sits above this one.
  bool IsRootCanvas() const;
  /// The top canvas of this tree (this one at a root).
  Canvas* rootCanvas() const;
  /// Screen pixels per canvas unit (from the root's CanvasScaler; 1 without one).
  float scaleFactor() const;
  /// The sorting order this canvas draws with (a nested canvas without override takes its parent's).
  int EffectiveSortingOrder() const;
  /// The camera the root canvas fills, or nullptr when it draws as an overlay (also without any camera).
  const Camera* EventCamera() const;
  /// Maps the tree's world units to screen pixels (identity for an overlay).
  Affine2D WorldToScreen(Vec2 screen) const;

  /// Sizes and places a root canvas over a screen of that size (pixels).
  void LayoutRoot(Vec2 screen);

 private:
  float scale_ = 1;  // screen pixels per canvas unit, as of the last layout
};

class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution{640, 1136};
  float matchWidthOrHeight = 0;  // 0: match the width, 1: match the height, between: a blend

  static void Reflect(TypeBuilder<CanvasScaler>& t);

  /// Screen pixels per canvas unit for a screen of that size.
  float ScaleFor(Vec2 screen) const;
};

/// Screen pixels per canvas unit for a screen, a reference resolution and a match value.
float CanvasScale(Vec2 screen, Vec2 reference, float match);

/// The root canvas above an object (or on it), or nullptr outside any interface tree.
Canvas* RootCanvasOf(const GameObject* go);

}  // namespace lk
