/*
 * Turns a pointer click, or a direct call to Click, into a global ObjectClickedEvent, provided the
 * component is active and clicks are enabled.
 */
#include "flow/clickable2d.h"

#include "flow/event_dispatcher.h"
#include "flow/flow_events.h"

namespace lk {

void Clickable2D::Click() {
  if (!clickEnabled || !IsActiveAndEnabled()) return;
  EventDispatcher::Global().Raise(ObjectClickedEvent{this});
}

void Clickable2D::OnPointerClick(PointerEventData&) {
  Click();
}

void Clickable2D::Reflect(TypeBuilder<Clickable2D>& t) {
  t.Field("clickEnabled", &Clickable2D::clickEnabled);
}

}  // namespace lk
