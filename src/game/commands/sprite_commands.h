#pragma once
// Commands that swap a picture: on an interface image (ChangeSprite) or on a scene sprite, with its
// position and rotation (Change2DSprite).
#include <memory>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "flow/command.h"

namespace lk::game {

/// Gives an interface image a sprite (set, or loaded from SpritePath) at the sprite's natural size.
class ChangeSprite : public Command {
 public:
  Ref<Image> Img;
  std::string SpritePath;  // a sprite path among the resources ("Sprites/main/UI1#clear")
  std::shared_ptr<lk::Sprite> sprite;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<ChangeSprite>& t);
};

/// Gives a scene sprite renderer a sprite; a set Sprite also places (unless NewPos is zero) and turns it.
class Change2DSprite : public Command {
 public:
  Ref<lk::SpriteRenderer> SpriteRenderer;
  std::string SpritePath;
  std::shared_ptr<lk::Sprite> Sprite;
  Vec3 NewPos{};
  Vec3 EulerAngles{};  // degrees
  bool IsLocal = false;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<Change2DSprite>& t);
};

/// The sprite at a resource path, or none with the error logged (refused or missing paths).
std::shared_ptr<lk::Sprite> LoadSpriteFromData(const std::string& path, const std::string& who);

}  // namespace lk::game
