/*
 * Folds the canvas groups on an object and its ancestors into one state: alphas multiply, and a
 * flag stays true only while the groups that count have it set.
 */
#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/object/game_object.h"

namespace lk {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

Color CanvasGroup::GetColor(ColorChannel) const {
  return {1, 1, 1, alpha};
}

void CanvasGroup::SetColor(Color c, ColorChannel) {
  alpha = c.a;
}

GroupState Combine(const GroupState& parent, const CanvasGroup& group) {
  // Ignoring the parents starts from the neutral state: parent alpha 0.5 and own alpha 0.8 give
  // 0.8, not 0.4.
  GroupState base = group.ignoreParentGroups ? GroupState{} : parent;
  return {base.alpha * group.alpha, base.blocksRaycasts && group.blocksRaycasts,
          base.interactable && group.interactable};
}

GroupState GroupStateOf(const GameObject* go) {
  std::vector<const GameObject*> chain;
  for (const GameObject* g = go; g;
       g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
    chain.push_back(g);
  GroupState s;
  // Outermost first, so that a group with ignoreParentGroups discards what was folded before it.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const CanvasGroup* group : (*it)->GetComponents<CanvasGroup>())
      if (group->enabled()) s = Combine(s, *group);
  return s;
}

}  // namespace lk
