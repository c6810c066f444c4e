#pragma once
// Lets events of level 17 (animation events, call-by-name commands, button events) start a block of the
// level's own flowchart by name.
#include <string>

#include "flow/flowchart.h"
#include "game/base/block_start.h"

namespace lk::game {

class Level17Mgr : public Component {
 public:
  Ref<lk::Flowchart> Flowchart;  // the level's flowchart

  /// The block of that name in the level's flowchart, or none.
  Block* FindDataFCBlock(const std::string& blockName) const;
  /// Starts that block; logs "没找到Block" + name at info when there is none.
  void BlockStartExecution(const std::string& blockName);

  static void Reflect(TypeBuilder<Level17Mgr>& t);
};

}  // namespace lk::game
