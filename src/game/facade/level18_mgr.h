#pragma once
// Level 18: starts blocks of the level's flowchart by name, and while the level is loaded adds a button to
// the menu panel whose one tap starts the block "openNaiHan_Btn".
#include <memory>
#include <string>

#include "engine/res/resources.h"
#include "engine/ui/button.h"
#include "flow/flowchart.h"

namespace lk::game {

class CaiDan_Panel;

class Level18Mgr : public Component {
 public:
  /// Block started by the extra button.
  static constexpr const char* kButtonBlock = "openNaiHan_Btn";
  /// Seconds the extra button outlives the level object.
  static constexpr float kButtonRemoveDelay = 0.03f;

  Ref<lk::Flowchart> Flowchart;                     // the level's flowchart
  std::shared_ptr<Template> Level18NaiHanBtn_Preb;  // the extra menu button

  /// Before the first frame: starts the set-up that adds the button at the end of this frame.
  void Start() override;
  /// The level object goes: the button goes 0.03 s later.
  void OnDestroy() override;

  /// The block of that name in the level's flowchart, or none.
  Block* FindDataFCBlock(const std::string& blockName) const;
  /// Starts that block; logs "没找到Block" + name at info when there is none.
  void BlockStartExecution(const std::string& blockName);
  /// The extra button's tap: once per level load, swaps its pictures and starts "openNaiHan_Btn".
  void OnClickNaiHanBtn();

  /// The extra button, or none before the set-up ran.
  Button* NaiHanBtn() const { return naiHanBtn.Get(); }

  static void Reflect(TypeBuilder<Level18Mgr>& t);

 private:
  Routine SetUp();

  Ref<CaiDan_Panel> canDanPanel;
  Ref<Button> naiHanBtn;
};

}  // namespace lk::game
