#pragma once
// Where the plane shooter reads the interface canvas's width from.

namespace lk::game {

/// The root interface canvas's width in canvas units as measured by the screen manager; 0 when unknown.
float MeasuredCanvasWidth();

}  // namespace lk::game
