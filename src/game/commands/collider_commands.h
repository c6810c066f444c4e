#pragma once
// Commands that give a collider the shape of another: a box (SetColliderArea) or a polygon
// (SetPolygonColliderArea).
#include <string>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "flow/command.h"

namespace lk::game {

/// Copies boxArea's offset and size into Target; waits without either.
class SetColliderArea : public Command {
 public:
  Ref<BoxCollider2D> Target;
  Ref<BoxCollider2D> boxArea;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<SetColliderArea>& t);
};

/// Copies polygonArea's paths into Target; waits without either.
class SetPolygonColliderArea : public Command {
 public:
  Ref<PolygonCollider2D> Target;
  Ref<PolygonCollider2D> polygonArea;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<SetPolygonColliderArea>& t);
};

}  // namespace lk::game
