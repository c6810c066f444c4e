#pragma once
// Registers the interface components with the type registry.

namespace lk {

/// Registers Canvas, CanvasScaler, RectTransform, CanvasGroup, Graphic, Image, Text, Selectable, Button and
/// Slider (safe to call more than once).
void RegisterUiTypes();

}  // namespace lk
