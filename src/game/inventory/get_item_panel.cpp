/*
 * Presents the picture of an item as a panel on the UI stack. SetGetItemInfo prepares the image
 * and then pushes the panel, OK pops it, and OnEnter and OnExit switch the panel and the scene
 * blocker together.
 */
#include "game/inventory/get_item_panel.h"

#include "game/base/game_services.h"
#include "game/ui/ui_manager.h"

namespace lk::game {
void GetItem_Panel::Start() {
  BasePanel::Start();
  if (Button* ok = OK_Bt.Get()) ok->AddListener([this] { OnClickOk_Bt(); });
}

void GetItem_Panel::OnEnter() {
  TakeCanvasGroup();
  ShowPanel();
  ShowSceneBlocker(true);
}

void GetItem_Panel::OnExit() {
  HidePanel();
  ShowSceneBlocker(false);
}

void GetItem_Panel::SetGetItemInfo(const std::shared_ptr<Sprite>& s, bool fillOut) {
  if (Image* img = GetItem_Img.Get()) {
    // The image is reused between calls, so its scale goes back to 1 first; otherwise a call
    // without fillOut after one with it would keep the 1.66 enlargement.
    img->transform()->SetLocalScale({1, 1, 1});
    img->sprite = s;
    img->SetNativeSize();
    if (fillOut) img->transform()->SetLocalScale({1.66f, 1.66f, 1.66f});
  }
  UIManager::Instance().PushPanel(UIPanelType::GetItem_Panel);
}

void GetItem_Panel::ShowBlocksRaycasts() {
  if (CanvasGroup* g = TakeCanvasGroup()) g->blocksRaycasts = true;
}

void GetItem_Panel::OnClickOk_Bt() {
  UIManager::Instance().PopPanel();
}

void GetItem_Panel::Reflect(TypeBuilder<GetItem_Panel>& t) {
  t.Base<BasePanel>()
      .Field("GetItem_Img", &GetItem_Panel::GetItem_Img)
      .Field("OK_Bt", &GetItem_Panel::OK_Bt)
      .Field("isCanShowGet_ItemPanel", &GetItem_Panel::isCanShowGet_ItemPanel)
      .Method("OnClickOk_Bt", &GetItem_Panel::OnClickOk_Bt)
      .Method("HideGetItem_Panel", &GetItem_Panel::HideGetItem_Panel)
      .Method("ShowBlocksRaycasts", &GetItem_Panel::ShowBlocksRaycasts);
}

}  // namespace lk::game
