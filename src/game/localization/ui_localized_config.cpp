/*
 * Switches a group of interface images to one language's sprites and opens store pages for button
 * clicks. Awake records the component as the shared instance; Start turns the device language into
 * a sprite set and hands it to ApplySpriteSet, which walks the LocalizedImage values and asks
 * ImageFor for each image. Three images are references held by the component, while the others are
 * searched by name below the hint panel. The click handlers combine StoreHost with a package name
 * or developer id and pass the address to OpenUrl.
 */
#include "game/localization/ui_localized_config.h"

#include <deque>

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/platform/open_url.h"
#include "engine/ui/event_system.h"
#include "game/base/atlas_sprite.h"
#include "game/base/tag_tool.h"
#include "game/localization/store_links.h"

namespace lk::game {
namespace {

constexpr const char* kHintPanelName = "TiShi_Mall_Panel";

// The first object of that name below root, nearest first.
GameObject* FindBelow(GameObject* root, const std::string& name) {
  // Breadth-first search: children join the back of the queue, so a whole level is examined before
  // the next. The queue starts with root's children, so root itself is not matched.
  std::deque<Transform*> open(root->transform()->children().begin(), root->transform()->children().end());
  while (!open.empty()) {
    Transform* t = open.front();
    open.pop_front();
    if (t->gameObject()->name() == name) return t->gameObject();
    open.insert(open.end(), t->children().begin(), t->children().end());
  }
  return nullptr;
}

// The image of a hint panel object; buttons carry their label on the first child.
Image* HintPanelImage(GameObject* panel, const std::string& name, bool onFirstChild) {
  if (panel == nullptr) return nullptr;
  GameObject* go = FindBelow(panel, name);
  if (go != nullptr && onFirstChild) {
    // A button without children ends up as null and counts as having no image.
    Transform* child = go->transform()->GetChild(0);
    go = child ? child->gameObject() : nullptr;
  }
  return go ? go->GetComponent<Image>() : nullptr;
}

// For the images in the hint panel these strings are also the object names ImageFor searches for,
// so changing one breaks the look-up. For the logo, start and view-hint images they only appear in
// the log.
const char* ImageLabel(LocalizedImage image) {
  switch (image) {
    case LocalizedImage::Logo:
      return "LogoImg";
    case LocalizedImage::StartButton:
      return "StartBt";
    case LocalizedImage::ViewHintButton:
      return "ChaKanTiShi_Bt";
    case LocalizedImage::GetTextTipLabel:
      return "GetTextTip_Bt";
    case LocalizedImage::GetAnswerTipLabel:
      return "GetAnswerTip_Bt";
    case LocalizedImage::CheckAnswerLabel:
      return "CheckAnswerTipBt";
    case LocalizedImage::HintHeading:
      return "Hint_Img";
    case LocalizedImage::AnswerOfferStatic:
      return "GetAnswerTip_Img_static";
    // Shares the return after the switch, which also gives Count a non-null label.
    case LocalizedImage::VideoOfferNote:
    case LocalizedImage::Count:
      break;
  }
  return "Xts_yw_Img";
}

}  // namespace

UILocalizedConfig* UILocalizedConfig::Instance() {
  return instance_.Get();
}

void UILocalizedConfig::Awake() {
  // A later component's Awake replaces an earlier one, so the last to run is the one Instance
  // returns.
  instance_ = this;
}

void UILocalizedConfig::Start() {
  ApplySpriteSet(SpriteSetForLanguageName(PlatformLanguageName(DeviceLanguage())));
}

Image* UILocalizedConfig::ImageFor(LocalizedImage image) const {
  // May be null when the panel was not found; HintPanelImage then returns null, while the three
  // direct references still work.
  GameObject* panel = tiShiMallPanel.Get();
  switch (image) {
    case LocalizedImage::Logo:
      return LogoImg.Get();
    case LocalizedImage::StartButton:
      return StartBt.Get();
    case LocalizedImage::ViewHintButton:
      return ChaKanTiShi_Bt.Get();
    case LocalizedImage::GetTextTipLabel:
    case LocalizedImage::GetAnswerTipLabel:
    case LocalizedImage::CheckAnswerLabel:
      return HintPanelImage(panel, ImageLabel(image), true);
    case LocalizedImage::HintHeading:
    case LocalizedImage::AnswerOfferStatic:
    case LocalizedImage::VideoOfferNote:
      return HintPanelImage(panel, ImageLabel(image), false);
    case LocalizedImage::Count:
      break;
  }
  return nullptr;
}

void UILocalizedConfig::ApplySpriteSet(SpriteSet set) {
  // A panel that is already set and alive is kept. Without a scene or a matching object the
  // reference stays empty, and the panel's images are logged as missing in the loop.
  if (!tiShiMallPanel.Alive()) {
    Scene* s = scene();
    tiShiMallPanel = s ? s->Find(kHintPanelName) : nullptr;
  }
  log::Info(std::string("localization: interface sprite set ") + SpriteSetSuffix(set), log::Channel::Ui);
  // Relies on the values running from 0 without gaps and on Count coming last; a value added
  // before Count is visited too.
  for (int i = 0; i < static_cast<int>(LocalizedImage::Count); ++i) {
    auto which = static_cast<LocalizedImage>(i);
    Image* image = ImageFor(which);
    // A scene need not contain every image, so a missing one is noted and the rest are still
    // updated.
    if (image == nullptr) {
      log::Info(std::string("localization: the scene has no ") + ImageLabel(which) + " image",
                log::Channel::Ui);
      continue;
    }
    image->sprite = AtlasSprite(TagTool::UI1, LocalizedSpriteName(which, set));
    // Sprites of different languages can differ in size, so the image is resized to the new one.
    // With no sprite there is nothing to measure, and the old size stays.
    if (image->sprite) image->SetNativeSize();
  }
}

void UILocalizedConfig::OnClickDianZanBtn() {
  OpenUrl(StoreAppUrl(StoreHost(), PackName));
}

void UILocalizedConfig::OnClickMoreBtn() {
  OpenUrl(StoreDeveloperUrl(StoreHost(), CompanyId_Android));
}

void UILocalizedConfig::OnClickTuiJianGameBtn() {
  EventSystem* events = EventSystem::Current();
  // The handler takes no argument, so the event system tells which button was pressed. Without one
  // the name is empty and matches no slot.
  GameObject* pressed = events ? events->LastPressed() : nullptr;
  OpenRecommendedGame(pressed ? pressed->name() : "");
}

void UILocalizedConfig::OpenRecommendedGame(const std::string& buttonName) {
  // The button's name picks the entry: "ad (3)" is slot 2, so the third package name is used. The
  // order of TuiJianGamePackNames must therefore follow the button numbers.
  OpenUrl(StoreAppUrl(StoreHost(), RecommendedPackName(buttonName, TuiJianGamePackNames)));
}

void UILocalizedConfig::Reflect(TypeBuilder<UILocalizedConfig>& t) {
  // The strings, not the C++ identifiers, are the registered names, so anything that refers to a
  // field or click handler by name depends on their spelling.
  t.Field("LogoImg", &UILocalizedConfig::LogoImg)
      .Field("StartBt", &UILocalizedConfig::StartBt)
      .Field("ChaKanTiShi_Bt", &UILocalizedConfig::ChaKanTiShi_Bt)
      .Field("PackName", &UILocalizedConfig::PackName)
      .Field("AppId", &UILocalizedConfig::AppId)
      .Field("CompanyId_Android", &UILocalizedConfig::CompanyId_Android)
      .Field("CompanyId_Ios", &UILocalizedConfig::CompanyId_Ios)
      .Field("TuiJianGamePackNames", &UILocalizedConfig::TuiJianGamePackNames)
      .Field("TuiJianGameAppIds", &UILocalizedConfig::TuiJianGameAppIds)
      .Field("tiShiMallPanel", &UILocalizedConfig::tiShiMallPanel)
      .Method("OnClickDianZanBtn", &UILocalizedConfig::OnClickDianZanBtn)
      .Method("OnClickTuiJianGameBtn", &UILocalizedConfig::OnClickTuiJianGameBtn)
      .Method("OnClickMoreBtn", &UILocalizedConfig::OnClickMoreBtn);
}

}  // namespace lk::game
