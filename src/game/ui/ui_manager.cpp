/*
 * Keeps the open panels as a stack and drives their OnEnter, OnPause, OnResume and OnExit. A push
 * resolves its type through GetPanel, which searches the scene by the type's name and remembers
 * what it finds. Scene objects can be destroyed while the manager still refers to them, so stack
 * entries are tested before they are called.
 */
#include "game/ui/ui_manager.h"

#include <memory>

#include "engine/object/scene.h"
#include "engine/object/scene_unload.h"
#include "engine/platform/log.h"
#include "engine/res/resources.h"
#include "game/base/dictionary_extension.h"
#include "game/ui/ui_panel_info.h"

namespace lk::game {
namespace {

SceneScoped<std::unique_ptr<UIManager>>& Slot() {
  static SceneScoped<std::unique_ptr<UIManager>> instance;
  return instance;
}

Transform* FindTransform(Ref<Transform>& cache, const char* name) {
  // A cached object that has been destroyed is searched for again. A failed search leaves the
  // cache empty, so the next call tries once more.
  if (!cache.Alive()) {
    Scene* scene = Scene::Current();
    GameObject* go = scene ? scene->Find(name) : nullptr;
    cache = go ? go->transform() : nullptr;
  }
  return cache.Get();
}

}  // namespace

UIManager& UIManager::Instance() {
  auto& slot = Slot();
  // The constructor is private, which rules out std::make_unique here.
  if (!slot) slot.reset(new UIManager());
  return *slot;
}

UIManager::UIManager() {
  ParseUIPanelTypeJson();
}

void UIManager::ParseUIPanelTypeJson() {
  // Cleared before reading, so a file that is missing or cannot be parsed leaves an empty map, not
  // the old paths.
  panelPathDict_.clear();
  std::optional<std::string> text = Resources::Global().LoadText(kPanelFile);
  if (!text) {
    log::DataError(std::string("panel file ") + kPanelFile + " is missing", log::Channel::Ui);
    return;
  }
  std::optional<UIPanelTypeJson> file = UIPanelTypeJson::Parse(*text, kPanelFile);
  if (!file) return;
  for (const UIPanelInfo& info : file->infoList) {
    // A type listed twice keeps its first path.
    if (!panelPathDict_.emplace(info.panelType, info.path).second)
      log::DataError(std::string(kPanelFile) + ": panel type " + info.panelTypeString + " listed twice",
                     log::Channel::Ui);
  }
}

std::string UIManager::PanelPath(UIPanelType type) const {
  return DictionaryExtension::TryGet(panelPathDict_, type);
}

BasePanel* UIManager::GetPanel(UIPanelType panelType) {
  if (Ref<BasePanel> known = DictionaryExtension::TryGet(panelDict_, panelType); known.Alive())
    return known.Get();
  // Panels already sit in the scene; the path from the panel file is kept but never loaded.
  const std::string_view name = UIPanelTypeName(panelType);
  Scene* scene = Scene::Current();
  // A type outside the name table has an empty name and is not searched for.
  GameObject* go = scene && !name.empty() ? scene->Find(std::string(name)) : nullptr;
  BasePanel* panel = go ? go->GetComponent<BasePanel>() : nullptr;
  if (!panel) {
    log::Error("no active panel object \"" + std::string(name) + "\" with a panel component",
               log::Channel::Ui);
    return nullptr;
  }
  // Also replaces a remembered panel that has since been destroyed.
  panelDict_[panelType] = panel;
  return panel;
}

BasePanel* UIManager::FindPanel(UIPanelType ty) const {
  BasePanel* panel = DictionaryExtension::TryGet(panelDict_, ty).Get();
  if (!panel) log::Error("panel " + std::string(UIPanelTypeName(ty)) + " was never found", log::Channel::Ui);
  return panel;
}

void UIManager::PushPanel(UIPanelType panelType) {
  // Looked up first, so a missing panel leaves the panel in front undisturbed.
  BasePanel* panel = GetPanel(panelType);
  if (!panel) return;
  if (!panelStack_.empty())
    if (BasePanel* top = panelStack_.back().Get()) top->OnPause();
  // The panel joins the stack after its OnEnter, so during that call TopPanel still returns the
  // one below.
  panel->OnEnter();
  panelStack_.push_back(panel);
}

void UIManager::PopPanel() {
  if (panelStack_.empty()) return;
  // Copied and removed before OnExit, so code run from there already sees the stack without this
  // panel. An entry whose panel was destroyed is dropped without a call.
  Ref<BasePanel> top = panelStack_.back();
  panelStack_.pop_back();
  if (BasePanel* p = top.Get()) p->OnExit();
  if (!panelStack_.empty())
    if (BasePanel* below = panelStack_.back().Get()) below->OnResume();
}

// Panels in between are resumed before they exit. With A, B and C stacked, C exits, B resumes and
// exits, then A resumes and exits.
void UIManager::PopAllPanel() {
  while (!panelStack_.empty()) PopPanel();
}

Transform* UIManager::CanvasTransform() {
  return FindTransform(canvasTransform_, "UICanvas");
}

Transform* UIManager::DataPersistence_Empty() {
  return FindTransform(dataPersistence_Empty_, "DataPersistence_Empty");
}

}  // namespace lk::game
