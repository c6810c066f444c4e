#pragma once

namespace lk::game {
/// Registers the screen and input types (ScreenMgr, UIDepth, UIPolygon, ClickAnim and the press triggers).
void RegisterScreenTypes();
}  // namespace lk::game
