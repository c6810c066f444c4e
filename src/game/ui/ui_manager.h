#pragma once
// The panel stack: pushing pauses the panel below and enters the new one, popping exits the top and
// resumes the one below. Panels are found in the scene by their type's name on first request.
#include <map>
#include <string>
#include <vector>

#include "engine/object/transform.h"
#include "game/ui/base_panel.h"
#include "game/ui/ui_panel_type.h"

namespace lk::game {

class UIManager {
 public:
  /// Resource path of the panel file.
  static constexpr const char* kPanelFile = "Jsons/UIPanelType";

  /// The manager of the running scene; built on first use, which reads the panel file, and dropped when
  /// the scene is unloaded, so the next scene starts with an empty stack.
  static UIManager& Instance();

  /// Brings the panel of that type to the front; a type without a panel object is reported and ignored.
  void PushPanel(UIPanelType panelType);
  /// Exits the front panel and resumes the one below; nothing on an empty stack.
  void PopPanel();
  /// Pops until the stack is empty.
  void PopAllPanel();
  /// The panel of that type: remembered, else the BasePanel of the active scene object named after the type.
  BasePanel* GetPanel(UIPanelType panelType);
  /// The panel of that type among those already found only; none (logged) when it was never requested.
  BasePanel* FindPanel(UIPanelType ty) const;
  /// The panel of that type among those already found, as a T; none, quietly, otherwise.
  template <class T>
  T* KnownPanel(UIPanelType ty) const {
    auto it = panelDict_.find(ty);
    return it == panelDict_.end() ? nullptr : dynamic_cast<T*>(it->second.Get());
  }
  /// Rebuilds the type-to-path map from the panel file.
  void ParseUIPanelTypeJson();

  /// The scene object "UICanvas", looked up on first request.
  Transform* CanvasTransform();
  /// The scene object "DataPersistence_Empty", looked up on first request.
  Transform* DataPersistence_Empty();

  /// The template path the panel file gives for a type (empty when it has none).
  std::string PanelPath(UIPanelType type) const;
  /// The panels on the stack, the front one last.
  const std::vector<Ref<BasePanel>>& Stack() const { return panelStack_; }
  /// Number of panels on the stack.
  size_t StackCount() const { return panelStack_.size(); }
  /// The front panel, or none.
  BasePanel* TopPanel() const { return panelStack_.empty() ? nullptr : panelStack_.back().Get(); }

 private:
  UIManager();

  Ref<Transform> canvasTransform_;
  Ref<Transform> dataPersistence_Empty_;
  std::map<UIPanelType, std::string> panelPathDict_;
  std::map<UIPanelType, Ref<BasePanel>> panelDict_;
  std::vector<Ref<BasePanel>> panelStack_;  // back = front panel
};

}  // namespace lk::game
