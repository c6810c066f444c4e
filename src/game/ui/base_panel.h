#pragma once
// Base of every panel. Panels stay active under the interface canvas; the stack enters, pauses, resumes
// and exits them, and by the panel convention they show and hide only through their canvas group.
#include "engine/object/component.h"
#include "engine/ui/canvas_group.h"

namespace lk::game {

class BasePanel : public Component {
 public:
  /// The panel comes to the front (nothing in the base).
  virtual void OnEnter() {}
  /// Another panel was pushed over this one (nothing in the base).
  virtual void OnPause() {}
  /// The panel above this one was popped (nothing in the base).
  virtual void OnResume() {}
  /// The panel was popped (nothing in the base).
  virtual void OnExit() {}

  // Panel convention helpers, for the panels' own OnEnter/OnExit.
  Ref<CanvasGroup> canvasGroup;  // set in scene data, else taken from the panel's own object

  /// Takes the canvas group of the panel's own object when none is set; the group, or none.
  CanvasGroup* TakeCanvasGroup();
  /// Shows the panel: alpha 1, blocks pointer rays.
  void ShowPanel();
  /// Hides the panel: stops blocking pointer rays, alpha 0. The object stays active and findable.
  void HidePanel();

  /// Before the first frame: takes the canvas group. Panels that override Start call this first.
  void Start() override { TakeCanvasGroup(); }

  static void Reflect(TypeBuilder<BasePanel>& t) { t.Field("canvasGroup", &BasePanel::canvasGroup); }
};

}  // namespace lk::game
