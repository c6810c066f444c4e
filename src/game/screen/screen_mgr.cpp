/*
 * Keeps the design width visible by changing the main camera's orthographic size and the canvas
 * scaler's match value. Awake captures the scene's own two values and adapts; if the camera or
 * scaler is not there yet, Update retries each frame. After that Update compares the screen size
 * with the last adapted one, and Readapt restores the captured values before adapting again.
 */
#include "game/screen/screen_mgr.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace lk::game {

ScreenMgr* ScreenMgr::Instance() {
  return instance_.Get();
}

void ScreenMgr::Reflect(TypeBuilder<ScreenMgr>& t) {
  t.Field("devWidth", &ScreenMgr::devWidth)
      .Method("ScreenAdapte", &ScreenMgr::ScreenAdapte)
      .Method("FullScreen", &ScreenMgr::FullScreen);
}

void ScreenMgr::Awake() {
  instance_ = this;
  canvasScaler = gameObject()->GetComponent<CanvasScaler>();
  if (TakeSceneValues()) ScreenAdapte();
  StartRoutine(MeasureCanvasWidth());
}

void ScreenMgr::OnDestroy() {
  // Another ScreenMgr may have taken the slot in its own Awake, so only the current holder clears
  // it.
  if (instance_.Get() == this) instance_.Reset();
}

bool ScreenMgr::TakeSceneValues() {
  // Captured once only: after ScreenAdapte the camera may hold the widened size, and reading that
  // back would make it the new baseline.
  if (haveSceneValues_) return true;
  const Camera* cam = Camera::Main(scene());
  if (!cam || !canvasScaler.Get()) return false;
  oriOrthographicSize = cam->orthographicSize;
  oriMatch_ = canvasScaler->matchWidthOrHeight;
  haveSceneValues_ = true;
  return true;
}

void ScreenMgr::ScreenAdapte() {
  Camera* cam = Camera::Main(scene());
  CanvasScaler* scaler = canvasScaler.Get();
  if (!cam || !scaler) {
    log::Warning("ScreenMgr on " + gameObject()->Path() + " needs a main camera and a CanvasScaler beside it",
                 log::Channel::Ui);
    return;
  }
  const Vec2 screen = ScreenSize();
  // Recorded even when nothing needs widening; otherwise Update would see a different size and
  // call Readapt every frame.
  adaptedScreen_ = screen;
  orthographicSize = cam->orthographicSize;
  aspectRatio = screen.x / screen.y;
  cameraWidth = aspectRatio * (orthographicSize * 2);
  // The orthographic size is half the visible height. With devWidth 6.4, size 5 and a 720 x 1280
  // screen, the aspect is 0.5625 and the width 5.625, so the size becomes 6.4 / 1.125, about 5.69.
  if (cameraWidth < devWidth) {
    orthographicSize = devWidth / (aspectRatio * 2);
    cam->orthographicSize = orthographicSize;
    scaler->matchWidthOrHeight = 0;
  }
}

// Leaves adaptedScreen_ alone, so once the scene values are taken this state lasts until the
// screen size changes and Readapt runs.
void ScreenMgr::FullScreen() {
  Camera* cam = Camera::Main(scene());
  if (cam && haveSceneValues_) cam->orthographicSize = oriOrthographicSize;
  if (CanvasScaler* scaler = canvasScaler.Get()) scaler->matchWidthOrHeight = 1;
}

float ScreenMgr::GetMatchWidthOrHeight() const {
  const CanvasScaler* scaler = canvasScaler.Get();
  return scaler ? scaler->matchWidthOrHeight : 0.0f;
}

void ScreenMgr::Update() {
  // A camera that came after this component, or a screen that changed shape since the last adaptation.
  if (!haveSceneValues_) {
    if (TakeSceneValues()) {
      Readapt();
    } else if (!warned_) {
      warned_ = true;
      log::Warning("ScreenMgr on " + gameObject()->Path() +
                       " needs a main camera and a CanvasScaler beside it; the screen is not adapted",
                   log::Channel::Ui);
    }
    return;
  }
  if (ScreenSize() != adaptedScreen_) Readapt();
}

void ScreenMgr::Readapt() {
  // From the scene's own values, so that a window made wider again gives the camera back its size.
  if (Camera* cam = Camera::Main(scene())) cam->orthographicSize = oriOrthographicSize;
  if (CanvasScaler* scaler = canvasScaler.Get()) scaler->matchWidthOrHeight = oriMatch_;
  ScreenAdapte();
  StartRoutine(MeasureCanvasWidth());
}

Routine ScreenMgr::MeasureCanvasWidth() {
  co_await WaitForEndOfFrame();
  Canvas* canvas = gameObject()->GetComponent<Canvas>();
  // Layout comes before the read below, since CanvasWidth is copied once and not refreshed until
  // the next Readapt.
  if (canvas && canvas->IsRootCanvas()) canvas->LayoutRoot(ScreenSize());
  if (RectTransform* rt = gameObject()->GetComponent<RectTransform>()) CanvasWidth = rt->size().x;
}

}  // namespace lk::game
