/*
 * Replaces the picture of a UI image or of a sprite renderer in the scene, from a sprite set
 * directly or else from one loaded by path. Both commands wait when the target or every source is
 * missing, but go on with the old picture when a path fails to load. The scene version can also
 * place and turn the object.
 */
#include "game/commands/sprite_commands.h"

#include "engine/platform/log.h"
#include "engine/res/resources.h"

namespace lk::game {

std::shared_ptr<lk::Sprite> LoadSpriteFromData(const std::string& path, const std::string& who) {
  // The loader refuses absolute paths and ".." (logged), so level data cannot reach outside the assets.
  auto s = Resources::Global().LoadSprite(path);
  // The failure is logged here under the caller's description, so callers only need to handle the
  // null that is returned.
  if (!s) log::DataError(who + ": 无法加载资源，路径为: " + path, log::Channel::Res);
  return s;
}

// ---- ChangeSprite ----

void ChangeSprite::OnEnter() {
  std::shared_ptr<lk::Sprite> source = sprite;
  // A sprite set directly wins; SpritePath is only read without one.
  if (!source) {
    if (SpritePath.empty()) {
      log::Error(Describe() + ": no sprite or SpritePath; the block waits here", log::Channel::Flow);
      return;
    }
    source = LoadSpriteFromData(SpritePath, Describe());
  }
  Image* img = Img.Get();
  if (!img) {
    log::Error(Describe() + ": no target Img; the block waits here", log::Channel::Flow);
    return;
  }
  // A path that loads nothing keeps the current picture rather than blanking the image.
  if (source) {
    img->sprite = source;
    // The size comes from the new sprite, so this has to follow the assignment.
    img->SetNativeSize();
  }
  Continue();
}

std::string ChangeSprite::GetSummary() const {
  if (!Img) return "Error: No target Img specified";
  if (SpritePath.empty() && !sprite) return "Error: No sprite or SpritePath specified";
  return "";
}

void ChangeSprite::Reflect(TypeBuilder<ChangeSprite>& t) {
  t.Field("Img", &ChangeSprite::Img)
      .Field("SpritePath", &ChangeSprite::SpritePath)
      .Field("sprite", &ChangeSprite::sprite);
}

// ---- Change2DSprite ----

void Change2DSprite::OnEnter() {
  // The members SpriteRenderer and Sprite hide the types of the same names inside this class,
  // hence the lk:: in front of the type.
  lk::SpriteRenderer* renderer = SpriteRenderer.Get();
  if (!Sprite && SpritePath.empty()) {
    log::Error(Describe() + ": no Sprite or SpritePath; the block waits here", log::Channel::Flow);
    return;
  }
  if (!renderer) {
    log::Error(Describe() + ": no target SpriteRenderer; the block waits here", log::Channel::Flow);
    return;
  }
  Transform* t = renderer->transform();
  // Position and rotation are applied only with a directly set Sprite; the path branch changes
  // nothing but the picture.
  if (Sprite) {
    // A NewPos of (0, 0, 0) means "do not move". With IsLocal, (1, 2, 0) is set relative to the
    // parent, otherwise in world space.
    if (NewPos != Vec3{}) {
      if (IsLocal)
        t->SetLocalPosition(NewPos);
      else
        t->SetPosition(NewPos);
    }
    // Always, so (0, 0, 0) puts the rotation back.
    if (IsLocal)
      t->SetLocalEulerAngles(EulerAngles);
    else
      t->SetEulerAngles(EulerAngles);
    if (renderer->sprite != Sprite) renderer->sprite = Sprite;
  } else if (auto loaded = LoadSpriteFromData(SpritePath, Describe())) {
    renderer->sprite = loaded;
  }
  Continue();
}

std::string Change2DSprite::GetSummary() const {
  if (!SpriteRenderer) return "Error: No target Img specified";
  if (SpritePath.empty() && !Sprite) return "Error: No sprite or SpritePath specified";
  // With only a path there is no sprite whose name could be shown, so the summary stays empty.
  if (!Sprite) return "";
  return SpriteRenderer->gameObject()->name() + "更换图片为： " + Sprite->Name();
}

void Change2DSprite::Reflect(TypeBuilder<Change2DSprite>& t) {
  t.Field("SpriteRenderer", &Change2DSprite::SpriteRenderer)
      .Field("SpritePath", &Change2DSprite::SpritePath)
      .Field("Sprite", &Change2DSprite::Sprite)
      .Field("NewPos", &Change2DSprite::NewPos)
      .Field("EulerAngles", &Change2DSprite::EulerAngles)
      .Field("IsLocal", &Change2DSprite::IsLocal);
}

}  // namespace lk::game
