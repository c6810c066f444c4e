/*
 * Asks the screen manager anew at each call and keeps no copy.
 */
#include "game/minigames/plane/canvas_width.h"

#include "game/screen/screen_mgr.h"

namespace lk::game {

float MeasuredCanvasWidth() {
  const ScreenMgr* screen = ScreenMgr::Instance();
  return screen ? screen->CanvasWidth : 0.0f;
}

}  // namespace lk::game
