#pragma once
// Fits the game to the screen's shape: on a screen narrower than the design width the main camera's view
// is widened so that devWidth world units stay visible and the interface canvas matches the width;
// otherwise the scene's camera size and canvas match stay. Sits on the root interface canvas (with its
// CanvasScaler). When the screen changes size (a window resized) the adaptation runs again from the
// scene's values, and CanvasWidth is measured again at the end of that frame.
#include "engine/object/component.h"
#include "engine/object/math.h"
#include "engine/object/scene_unload.h"
#include "engine/time/routine.h"
#include "engine/ui/canvas.h"

namespace lk::game {

class ScreenMgr : public Component {
 public:
  /// The most recently created ScreenMgr (none without one).
  static ScreenMgr* Instance();

  float devWidth = 6.4f;           // design width in world units that must stay visible
  float aspectRatio = 0;           // screen width / height, pixels
  float orthographicSize = 0;      // the main camera's size after adaptation
  float oriOrthographicSize = 0;   // the main camera's size as the scene set it
  float cameraWidth = 0;           // visible world width before adaptation
  Ref<CanvasScaler> canvasScaler;  // the scaler on this object
  float CanvasWidth = 0;           // the canvas's width in canvas units, measured at the end of a frame

  static void Reflect(TypeBuilder<ScreenMgr>& t);
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Widens the main camera (and matches the canvas width) when the screen shows less than devWidth.
  void ScreenAdapte();
  /// Puts the camera back to the scene's size and makes the canvas match the height.
  void FullScreen();
  /// The canvas scaler's match value (0 width, 1 height; 0 without a scaler).
  float GetMatchWidthOrHeight() const;
  /// The screen size (pixels) the adaptation last ran for.
  Vec2 adaptedScreen() const { return adaptedScreen_; }

 private:
  bool TakeSceneValues();
  void Readapt();
  Routine MeasureCanvasWidth();

  static inline SceneScoped<Ref<ScreenMgr>> instance_;
  bool haveSceneValues_ = false;
  bool warned_ = false;
  float oriMatch_ = 1;  // the canvas match value as the scene set it
  Vec2 adaptedScreen_{};
};

}  // namespace lk::game
