/*
 * Looks up a flowchart's block by name and executes it.
 */
#include "game/base/block_start.h"

#include "engine/platform/log.h"

namespace lk::game {

Block* FindBlockIn(lk::Flowchart* flowchart, const std::string& blockName) {
  return flowchart ? flowchart->FindBlock(blockName) : nullptr;
}

void StartBlockIn(lk::Flowchart* flowchart, const std::string& blockName) {
  Block* block = FindBlockIn(flowchart, blockName);
  if (!block) {
    log::Info("没找到Block" + blockName, log::Channel::Flow);
    return;
  }
  // A null flowchart gives a null block and has already returned above, so the pointer is valid
  // here.
  flowchart->ExecuteBlock(block);
}

}  // namespace lk::game
