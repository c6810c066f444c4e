/*
 * Shows and hides panels by switching alpha and raycast blocking together on a canvas group that
 * is looked up on demand.
 */
#include "game/ui/base_panel.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"

namespace lk::game {

CanvasGroup* BasePanel::TakeCanvasGroup() {
  // A living reference is kept; otherwise the panel's object is searched on each call, and the
  // result may still be null.
  if (!canvasGroup.Alive()) canvasGroup = gameObject()->GetComponent<CanvasGroup>();
  return canvasGroup.Get();
}

void BasePanel::ShowPanel() {
  CanvasGroup* group = TakeCanvasGroup();
  if (!group) {
    log::Error("panel " + name() + " has no canvas group to show", log::Channel::Ui);
    return;
  }
  group->alpha = 1;
  group->blocksRaycasts = true;
}

void BasePanel::HidePanel() {
  CanvasGroup* group = TakeCanvasGroup();
  if (!group) {
    log::Error("panel " + name() + " has no canvas group to hide", log::Channel::Ui);
    return;
  }
  group->blocksRaycasts = false;
  group->alpha = 0;
}

}  // namespace lk::game
