/*
 * Both by-name calls hand the component's own flowchart reference to shared helpers, and the
 * reflection step publishes that field and the start method by name.
 */
#include "game/facade/level17_mgr.h"

namespace lk::game {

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
