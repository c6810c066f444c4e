/*
 * Gives one collider the shape of another, for boxes and for polygons. Each command needs both
 * references when it is entered; with either one empty it logs an error and does not call
 * Continue, so the block stays on that command.
 */
#include "game/commands/collider_commands.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "game/base/command_util.h"

namespace lk::game {
namespace {
// Shared by both commands, which differ only in collider type and in the text for an empty area.
// The target is checked first, so with both empty only that error shows.
template <class C>
std::string AreaSummary(const Ref<C>& target, const Ref<C>& area, const char* noArea) {
  if (!target) return "Error: No BoxCollider2D target ";
  if (!area) return noArea;
  return "target: " + target->gameObject()->name() + "  Area: " + area->gameObject()->name();
}
}  // namespace

void SetColliderArea::OnEnter() {
  BoxCollider2D* target = Target.Get();
  BoxCollider2D* area = boxArea.Get();
  if (!target || !area) {
    log::Error(Describe() + ": no Target or boxArea; the block waits here", log::Channel::Flow);
    return;
  }
  // The numbers are copied as they are, with no conversion for a difference in position, rotation
  // or scale between the two objects.
  target->SetOffset(area->offset());
  target->SetSize(area->size());
  Continue();
}

std::string SetColliderArea::GetSummary() const {
  return AreaSummary(Target, boxArea, "Error: No BoxArea ");
}

void SetColliderArea::Reflect(TypeBuilder<SetColliderArea>& t) {
  t.Field("Target", &SetColliderArea::Target).Field("boxArea", &SetColliderArea::boxArea);
}

void SetPolygonColliderArea::OnEnter() {
  PolygonCollider2D* target = Target.Get();
  PolygonCollider2D* area = polygonArea.Get();
  if (!target || !area) {
    log::Error(Describe() + ": no Target or polygonArea; the block waits here", log::Channel::Flow);
    return;
  }
  // The source shape goes first and the collider to change second; both are the same type, so
  // swapping them would still compile.
  CopyPolygonShape(*area, *target);
  Continue();
}

std::string SetPolygonColliderArea::GetSummary() const {
  return AreaSummary(Target, polygonArea, "Error: No polygonArea ");
}

void SetPolygonColliderArea::Reflect(TypeBuilder<SetPolygonColliderArea>& t) {
  t.Field("Target", &SetPolygonColliderArea::Target)
      .Field("polygonArea", &SetPolygonColliderArea::polygonArea);
}

}  // namespace lk::game
