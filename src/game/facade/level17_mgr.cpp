#include "game/facade/level17_mgr.h"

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
  flowchart->ExecuteBlock(block);
}

Block* Level17Mgr::FindDataFCBlock(const std::string& blockName) const {
  return FindBlockIn(Flowchart.Get(), blockName);
}

void Level17Mgr::BlockStartExecution(const std::string& blockName) {
  StartBlockIn(Flowchart.Get(), blockName);
}

void Level17Mgr::Reflect(TypeBuilder<Level17Mgr>& t) {
  t.Field("Flowchart", &Level17Mgr::Flowchart)
      .Method("BlockStartExecution", &Level17Mgr::BlockStartExecution);
}

}  // namespace lk::game
