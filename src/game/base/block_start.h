#pragma once
// Starting a flowchart's block by name, for the components that drive a level's own flowchart.
#include <string>

#include "flow/flowchart.h"

namespace lk::game {

/// The block of a flowchart by name (none for no flowchart).
Block* FindBlockIn(lk::Flowchart* flowchart, const std::string& blockName);
/// Starts a block by name; logs "没找到Block" + name at info when the flowchart lacks it.
void StartBlockIn(lk::Flowchart* flowchart, const std::string& blockName);

}  // namespace lk::game
