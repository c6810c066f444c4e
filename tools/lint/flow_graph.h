#pragma once
// The flowcharts of a level as a Graphviz DOT graph: each block a node listing its commands, with edges
// for what starts it (a tap, a drop of item kinds, the game start, a message), what it calls, stops and
// sends, the jumps inside it (condition branches, SpecialIndex, JumpByLanguage, Jump to a label) and the
// variables it reads and writes.
#include <string>

namespace lk {
class GameObject;
}

namespace lk::lint {

/// The DOT text of every flowchart under root; title names the graph.
std::string FlowGraphDot(GameObject& root, const std::string& title);

}  // namespace lk::lint
