#pragma once
// Puts the device language's sprites on the title logo, the start and view-hint buttons and the hint
// panel's labels and pictures once, before the first frame; and opens the store pages behind the rate,
// recommended-game and more-games buttons.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/ui/image.h"
#include "game/localization/language_sprites.h"

namespace lk::game {

class UILocalizedConfig : public Component {
 public:
  Ref<Image> LogoImg;         // the title logo
  Ref<Image> StartBt;         // the start button's image
  Ref<Image> ChaKanTiShi_Bt;  // the view-hint button's image
  std::string PackName;       // this app's store package name
  std::string AppId;          // iOS store id; not used on this platform
  std::string CompanyId_Android;
  std::string CompanyId_Ios;                      // not used on this platform
  std::vector<std::string> TuiJianGamePackNames;  // recommended games, in button order (up to 4)
  std::vector<std::string> TuiJianGameAppIds;     // their iOS ids; not used on this platform
  Ref<GameObject> tiShiMallPanel;                 // the hint panel's object, found at start

  /// The config made last; none when the scene has none.
  static UILocalizedConfig* Instance();

  /// Creation step: this component becomes the instance.
  void Awake() override;
  /// Before the first frame: applies the device language's sprite set.
  void Start() override;

  /// Finds the hint panel if unset, puts the set's sprites on every localized image and sizes each to them.
  void ApplySpriteSet(SpriteSet set);
  /// The image showing a localized picture, or none when the scene lacks it.
  Image* ImageFor(LocalizedImage image) const;

  /// The rate button: this app's store page.
  void OnClickDianZanBtn();
  /// A recommended-game button: the store page of the package its name stands for.
  void OnClickTuiJianGameBtn();
  /// The more-games button: the maker's store page.
  void OnClickMoreBtn();
  /// The recommended-game handler for a button of that name (OnClickTuiJianGameBtn passes the pressed one).
  void OpenRecommendedGame(const std::string& buttonName);

  static void Reflect(TypeBuilder<UILocalizedConfig>& t);

 private:
  static inline Ref<UILocalizedConfig> instance_;
};

}  // namespace lk::game
