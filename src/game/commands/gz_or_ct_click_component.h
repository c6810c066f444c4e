#pragma once
// The furniture command: each run toggles a cabinet, drawer, curtain or fridge between closed and open:
// its sound, its pictures, the things inside (tappable only while open) and its own tap area.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "flow/clickable2d.h"
#include "flow/command.h"

namespace lk::game {

/// Furniture kind; only ChuangLian changes the picture rule, the others differ by their default sound.
enum class JiaJuType : int32_t { Gz = 0, ChouTi = 1, ChuangLian = 2, BingXiang = 3, Delete = 4 };

/// Door count: ShuangKai has a box and a polygon tap area, DanKai a box only.
enum class MenBoxCountType : int32_t { ShuangKai = 0, DanKai = 1 };

/// The sound a kind plays when no clip is set ("Audios/KaiGuiZi" for cabinets and fridges, ...).
const char* DefaultFurnitureSound(JiaJuType type);

class GzOrCtClickComponent : public Command {
 public:
  Ref<Clickable2D> Target;  // the furniture: its colliders, and its pictures beneath it
  bool isopen = false;      // true = open; the editor value is the state the level starts in
  bool needArea = true;     // reshape the tap area from child 0 (open) or child 1 (closed) on every toggle
  JiaJuType jiaJuType = JiaJuType::Gz;
  MenBoxCountType boxCountType = MenBoxCountType::ShuangKai;
  std::shared_ptr<AudioClip> soundClip;    // none: the kind's default, loaded on first use and kept
  std::vector<Ref<Collider2D>> ItemArrys;  // colliders of the things inside, enabled only while open

  // Working references, taken each time the command is enabled.
  Ref<BoxCollider2D> mBoxCollider2D;
  Ref<PolygonCollider2D> mPolygonCollider2D;
  std::vector<Ref<SpriteRenderer>> childSprites;
  Ref<Transform> open;
  Ref<Transform> close;

  /// Takes the working references; a closed piece disables the colliders inside.
  void OnEnable() override;
  /// Toggles the piece, then continues (waits, logged, when the piece lacks what its settings name).
  void OnEnter() override;
  std::string GetSummary() const override;

  /// Plays the piece's sound at the data flowchart's "Volume".
  void PlaySound();
  /// Gives the tap area the closed outline when wasOpen (the piece is closing), else the open one.
  void SetColliderArea(bool wasOpen);
  /// Fades a renderer fully in or out (its colour's rgb kept); renderers are never deactivated.
  static void SetSpriteAlpha(SpriteRenderer* renderer, bool visible);

  static void Reflect(TypeBuilder<GzOrCtClickComponent>& t);

 private:
  void TakeReferences();
  /// What the piece lacks for a toggle, or "" when it has everything.
  std::string MissingParts() const;
};

}  // namespace lk::game

namespace lk {
template <>
struct EnumNames<game::JiaJuType> {
  static constexpr bool kHasNames = true;
  /// Data names in enumeration order.
  static std::vector<std::string> Names() { return {"Gz", "ChouTi", "ChuangLian", "BingXiang", "Delete"}; }
};
template <>
struct EnumNames<game::MenBoxCountType> {
  static constexpr bool kHasNames = true;
  /// Data names in enumeration order.
  static std::vector<std::string> Names() { return {"ShuangKai", "DanKai"}; }
};
}  // namespace lk
