/*
 * Enters the interface component types in the global registry under fixed names. Order matters:
 * Text builds on Graphic and Slider on Selectable through Base in their Reflect functions, so each
 * base is registered ahead of them.
 */
#include "engine/ui/register_types.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace lk {

void RegisterUiTypes() {
  TypeRegistry& r = TypeRegistry::Global();
  r.Register<RectTransform>("RectTransform");
  r.Register<Canvas>("Canvas");
  r.Register<CanvasScaler>("CanvasScaler");
  r.Register<CanvasGroup>("CanvasGroup");
  // Bases before the types that inherit their fields.
  r.Register<Graphic>("Graphic");
  r.Register<Image>("Image");
  r.Register<Text>("Text");
  r.Register<Selectable>("Selectable");
  r.Register<Button>("Button");
  r.Register<Slider>("Slider");
}

}  // namespace lk
