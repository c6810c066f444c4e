/*
 * Turns the flowcharts under a game object into one Graphviz DOT digraph, with each block drawn as
 * a table of its commands. Block ids are handed out before any text is written, so an edge can
 * point at a block that comes later. The writer then emits a cluster of block nodes per flowchart,
 * next the edges for triggers, calls, branches, jumps and variable use, and last the nodes that
 * stand for things outside the blocks. Those extra nodes are discovered while the edges are
 * written, which is why they close the graph.
 */
#include "flow_graph.h"

#include <map>
#include <set>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "flow/block.h"
#include "flow/block_commands.h"
#include "flow/clickable2d.h"
#include "flow/command.h"
#include "flow/condition_commands.h"
#include "flow/event_handler.h"
#include "flow/flowchart.h"
#include "flow/handlers.h"
#include "flow/object_commands.h"
#include "flow/set_variable.h"
#include "flow/store_commands.h"
#include "game/commands/call_method_by_name.h"
#include "game/inventory/item_commands.h"
#include "game/inventory/item_type.h"
#include "game/inventory/pick_item_drag.h"
#include "game/localization/jump_by_language.h"

namespace lk::lint {
namespace {

// Counted in bytes of the unescaped text; the dots added after a cut and the longer escaped forms
// come on top.
constexpr size_t kMaxLabelBytes = 70;

// Text for an HTML-like DOT label: markup characters escaped, long lines cut on a UTF-8 boundary.
std::string Html(std::string s) {
  if (s.size() > kMaxLabelBytes) {
    // Steps back while the first byte to drop is a UTF-8 continuation byte. With a three-byte
    // character at bytes 69 to 71, byte 70 is a continuation byte, so the cut moves to 69 and the
    // whole character goes.
    size_t cut = kMaxLabelBytes;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    s = s.substr(0, cut) + "...";
  }
  std::string out;
  // Escaping comes after the cut; the other way round, the cut could split an entity such as &amp;
  // and break the label's markup.
  for (char ch : s) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
        out += ' ';
        break;
      default:
        out += ch;
    }
  }
  return out;
}

// A quoted DOT string (ids and plain labels).
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    // Doubling a backslash keeps DOT from reading text such as \n or \l in a name as a label
    // escape.
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch == '\n' ? ' ' : ch;
  }
  return out + "\"";
}

std::string TypeName(const Component& c) {
  return c.Type() ? c.Type()->name : std::string("?");
}

std::string PathOf(const Component* c) {
  return c && c->gameObject() ? c->gameObject()->Path() : std::string("(none)");
}

// Every {"var": KEY} a field holds, at any depth.
void CollectVarRefs(const Json& j, std::set<std::string>& out) {
  // Only an object whose single key is "var" with a string value counts as a reference. Other
  // objects and arrays are searched element by element, so [{"var":"a"},{"b":{"var":"c"}}] yields
  // a and c.
  if (j.is_object() && j.size() == 1 && j.contains("var") && j["var"].is_string()) {
    out.insert(j["var"].get<std::string>());
    return;
  }
  if (j.is_object() || j.is_array())
    for (const auto& e : j) CollectVarRefs(e, out);
}

// The index a false condition at `from` goes on at: the next Else If or the command after the next Else
// or End of the same depth; the block's end when there is none.
int NextBranchIndex(const Block& block, int from) {
  const auto& cmds = block.commands();
  // Counts the nested blocks opened since `from`. A command that both closes and opens, such as an
  // Else, leaves the count alone, so a nested Else is passed over.
  int depth = 0;
  for (int j = from + 1; j < static_cast<int>(cmds.size()); ++j) {
    const Command* c = cmds[static_cast<size_t>(j)].Get();
    if (!c) continue;
    const bool opens = c->OpensBlock(), closes = c->ClosesBlock();
    // For If, Say, Else, Say, End at 0 to 4, a false If goes on at 3, just past the Else. Were
    // command 2 an Else If, the result would be 2 itself, since its own condition must still be
    // tested. A closing command at the very end gives the command count, which Port draws as the
    // block as a whole.
    if (depth == 0 && closes) return opens && dynamic_cast<const ElseIf*>(c) ? j : j + 1;
    if (closes && !opens) --depth;
    if (opens && !closes) ++depth;
  }
  return static_cast<int>(cmds.size());
}

// Collects the graph text for one root. It holds plain pointers to flowcharts and blocks, so the
// object tree must stay alive and unchanged between construction and the end of Write.
class GraphWriter {
 public:
  explicit GraphWriter(GameObject& root) {
    for (Flowchart* fc : root.GetComponentsInChildren<Flowchart>(true)) flowcharts_.push_back(fc);
    // An id joins the flowchart's position and the block's position: the fourth block of the
    // second flowchart is b1_3. Blocks are keyed by address, so blocks with equal names stay
    // distinct.
    for (size_t f = 0; f < flowcharts_.size(); ++f)
      for (size_t b = 0; b < flowcharts_[f]->blocks().size(); ++b)
        ids_[flowcharts_[f]->blocks()[b].get()] = "b" + std::to_string(f) + "_" + std::to_string(b);
  }

  std::string Write(const std::string& title) {
    out_ = "digraph " + Quoted(title) + " {\n";
    out_ += "  graph [rankdir=LR fontname=\"Noto Sans CJK SC\" label=" + Quoted(title) + " labelloc=t];\n";
    out_ += "  node [fontname=\"Noto Sans CJK SC\" fontsize=10];\n";
    out_ += "  edge [fontname=\"Noto Sans CJK SC\" fontsize=9];\n";
    for (size_t f = 0; f < flowcharts_.size(); ++f) {
      Flowchart* fc = flowcharts_[f];
      out_ += "  subgraph cluster_" + std::to_string(f) +
              " {\n    label=" + Quoted("flowchart on " + fc->gameObject()->Path()) + ";\n";
      for (const auto& b : fc->blocks()) BlockNode(*b);
      out_ += "  }\n";
    }
    // Edges are written after all the clusters are closed. DOT puts a node into the subgraph that
    // mentions it, so an edge inside a cluster would pull foreign blocks and extra nodes into it.
    for (Flowchart* fc : flowcharts_)
      for (const auto& b : fc->blocks()) BlockEdges(*fc, *b);
    for (const auto& [node, label] : extraNodes_) out_ += "  " + node + " " + label + ";\n";
    out_ += "}\n";
    return out_;
  }

 private:
  void BlockNode(const Block& b) {
    std::string label = "<<TABLE BORDER=\"0\" CELLBORDER=\"1\" CELLSPACING=\"0\">";
    label += "<TR><TD BGCOLOR=\"#d8e4f0\"><B>" + Html(b.name()) + "</B></TD></TR>";
    if (!b.description().empty()) label += "<TR><TD><I>" + Html(b.description()) + "</I></TD></TR>";
    // The row number k is also the port name c<k> that Port builds for edges. A destroyed command
    // therefore keeps a row, or the later rows would no longer match their indices.
    for (size_t k = 0; k < b.commands().size(); ++k) {
      const Command* c = b.commands()[k].Get();
      std::string line = std::to_string(k) + " ";
      if (!c) {
        line += "(destroyed)";
      } else {
        const FlowTypeInfo* info = c->Info();
        line += std::string(static_cast<size_t>(c->IndentLevel()) * 2, ' ') +
                (info ? info->displayName : TypeName(*c));
        const std::string s = c->GetSummary();
        if (!s.empty()) line += ": " + s;
      }
      label += "<TR><TD PORT=\"c" + std::to_string(k) + "\" ALIGN=\"LEFT\">" + Html(line) + "</TD></TR>";
    }
    label += "</TABLE>>";
    out_ += "    " + ids_.at(&b) + " [shape=plaintext label=" + label + "];\n";
  }

  // A node outside the blocks (a trigger, a variable, a block of another scene), written once.
  std::string Extra(const std::string& key, const std::string& attrs) {
    // The key alone decides identity: a repeated key returns the first id and its new attributes
    // are ignored. Prefixes such as "var:" and "message:" keep a variable and a message of the
    // same name apart.
    auto it = extraIds_.find(key);
    if (it != extraIds_.end()) return it->second;
    // Taken before the insertion below, so ids run n0, n1, n2 in order of first use.
    const std::string id = "n" + std::to_string(extraIds_.size());
    extraIds_[key] = id;
    extraNodes_.emplace_back(id, "[" + attrs + "]");
    return id;
  }

  // Keyed by the variable's name only, so blocks in different flowcharts that use the same name
  // meet at one node.
  std::string VarNode(const std::string& key) {
    return Extra("var:" + key, "shape=ellipse style=filled fillcolor=\"#fff3c4\" label=" + Quoted(key));
  }

  // An index outside the block yields the node id without a port, so the edge ends at the whole
  // table. With five commands in b0_2, index 4 gives b0_2:c4, while 5 or -1 gives b0_2.
  std::string Port(const Block& b, int index) {
    const int size = static_cast<int>(b.commands().size());
    return ids_.at(&b) + (index >= 0 && index < size ? ":c" + std::to_string(index) : "");
  }

  // The kind is quoted here, but attrs goes into the output as it is and must already be valid
  // DOT.
  void Edge(const std::string& from, const std::string& to, const std::string& kind,
            const std::string& attrs) {
    out_ +=
        "  " + from + " -> " + to + " [label=" + Quoted(kind) + (attrs.empty() ? "" : " " + attrs) + "];\n";
  }

  // The block of flowchart fc (or of `own` when fc is none) with that name, as a node id; a block that
  // is not in this file gets a node of its own.
  std::string BlockTarget(const Flowchart* fc, const Flowchart& own, const std::string& name) {
    const Flowchart* in = fc ? fc : &own;
    // FindBlock may return a block of a flowchart that was not collected under the root; it has no
    // id, and the check keeps at() from throwing. Such blocks, and names not found, share one
    // dashed node per name.
    if (Block* b = in->FindBlock(name); b && ids_.count(b)) return ids_.at(b);
    return Extra("block:" + name, "shape=box style=dashed label=" + Quoted("block " + name + " (elsewhere)"));
  }

  // Draws what starts the block. The node key is built from the trigger's description, so blocks
  // started by the same tap or drop hang off one node; handlers of other kinds fall through to a
  // generic node with their type and summary.
  void HandlerEdge(const Block& b) {
    EventHandler* h = b.handler();
    if (!h) return;
    const std::string to = ids_.at(&b);
    if (auto* tap = dynamic_cast<ObjectClicked*>(h)) {
      const std::string what = "tap " + PathOf(tap->clickableObject.Get());
      Edge(Extra(what, "shape=cds style=filled fillcolor=\"#d9f2d9\" label=" + Quoted(what)), to, "tap", "");
    } else if (auto* drop = dynamic_cast<game::PickItemDrag*>(h)) {
      std::string kinds;
      for (game::ItemType k : drop->itemTypes)
        kinds += (kinds.empty() ? "" : ", ") + std::string(game::ItemTypeName(k));
      const std::string what = "drop " + kinds + " on " + PathOf(drop->targetObject.Get());
      Edge(Extra(what, "shape=cds style=filled fillcolor=\"#f2e0d9\" label=" + Quoted(what)), to, "drop", "");
    } else if (dynamic_cast<GameStarted*>(h)) {
      Edge(Extra("started", "shape=circle style=filled fillcolor=\"#cccccc\" label=\"start\""), to, "started",
           "");
    } else if (auto* m = dynamic_cast<MessageReceived*>(h)) {
      Edge(MessageNode(m->message), to, "message", "");
    } else {
      const FlowTypeInfo* info = h->Info();
      std::string what = info ? info->displayName : TypeName(*h);
      if (const std::string s = h->GetSummary(); !s.empty()) what += ": " + s;
      Edge(Extra(what, "shape=cds label=" + Quoted(what)), to, "event", "");
    }
  }

  // Used for both sending and receiving, so a sender's command leads through this node to the
  // blocks that the message starts.
  std::string MessageNode(const std::string& message) {
    return Extra("message:" + message, "shape=note label=" + Quoted("message " + message));
  }

  void BlockEdges(const Flowchart& fc, const Block& b) {
    HandlerEdge(b);
    // Gathered over the whole block and drawn once at the end, so a variable read by ten commands
    // still gives a single "reads" edge, attached to the block and not to a row.
    std::set<std::string> reads, writes;
    for (size_t k = 0; k < b.commands().size(); ++k) {
      const Command* c = b.commands()[k].Get();
      if (!c) continue;
      const int index = static_cast<int>(k);
      const std::string from = Port(b, index);
      CommandVars(*c, reads, writes);
      if (auto* call = dynamic_cast<const Call*>(c)) {
        Edge(from, BlockTarget(call->targetFlowchart.Get(), fc, call->targetBlock), "call", "color=blue");
      } else if (auto* stop = dynamic_cast<const StopBlockCommand*>(c)) {
        Edge(from, BlockTarget(stop->targetFlowchart.Get(), fc, stop->targetBlock), "stops",
             "color=red style=dashed");
      } else if (auto* send = dynamic_cast<const SendMessageCommand*>(c)) {
        // A bound message takes its text from elsewhere at run time, so there is no fixed name to
        // draw an edge to.
        if (!send->message.IsBound()) Edge(from, MessageNode(send->message.value), "sends", "color=purple");
      } else if (dynamic_cast<const If*>(c) || dynamic_cast<const ElseIf*>(c)) {
        // Only the false outcome needs an edge; the true one simply continues with the next row.
        Edge(from, Port(b, NextBranchIndex(b, index)), "if false", "color=gray40 style=dashed");
      } else if (auto* item = dynamic_cast<const game::ItemInteractionByFlow*>(c)) {
        if (item->IsMultiple) Edge(from, Port(b, item->SpecialIndex), "SpecialIndex", "color=darkorange");
      } else if (auto* lang = dynamic_cast<const game::JumpByLanguage*>(c)) {
        const std::pair<const char*, Language> columns[] = {{"CN", Language::ChineseSimplified},
                                                            {"EN", Language::English},
                                                            {"JP", Language::Japanese},
                                                            {"KR", Language::Korean}};
        for (const auto& [code, l] : columns)
          Edge(from, Port(b, lang->IndexFor(l)), std::string("language ") + code, "color=darkgreen");
      } else if (auto* jump = dynamic_cast<const Jump*>(c)) {
        if (!jump->targetLabel.IsBound()) JumpEdge(b, from, jump->targetLabel.value);
      } else if (auto* byName = dynamic_cast<const game::CallMethodByName*>(c)) {
        // The facade starts a block of the shared data flowchart by name.
        if (byName->methodName.value == "BlockStartExecution" && !byName->value.IsBound())
          Edge(from, BlockTarget(nullptr, fc, byName->value.value), "call", "color=blue");
      }
    }
    for (const std::string& v : reads) Edge(VarNode(v), ids_.at(&b), "reads", "style=dotted color=goldenrod");
    for (const std::string& v : writes) Edge(ids_.at(&b), VarNode(v), "writes", "style=bold color=goldenrod");
  }

  void JumpEdge(const Block& b, const std::string& from, const std::string& label) {
    // Searches from the block's start, so jumps backwards are found too. The first label with the
    // key wins, and a key without a label draws nothing.
    for (size_t k = 0; k < b.commands().size(); ++k)
      if (auto* l = dynamic_cast<const Label*>(b.commands()[k].Get()); l && l->key == label) {
        Edge(from, Port(b, static_cast<int>(k)), "jump", "color=darkgreen");
        return;
      }
  }

  static void CommandVars(const Command& c, std::set<std::string>& reads, std::set<std::string>& writes) {
    // Saved fields reveal only {"var": KEY} references. Commands that keep a variable's name as a
    // plain string need the casts below, which also tell reads from writes.
    if (c.Type())
      for (const FieldInfo& f : c.Type()->fields)
        if (f.save) CollectVarRefs(f.save(c), reads);
    if (auto* set = dynamic_cast<const SetVariable*>(&c)) {
      writes.insert(set->variable);
      // Operators other than plain assignment work on the old value, so the variable counts as
      // both written and read.
      if (set->setOperator != SetOperator::Assign) reads.insert(set->variable);
    } else if (auto* cond = dynamic_cast<const Condition*>(&c)) {
      reads.insert(cond->variable);
    } else if (auto* load = dynamic_cast<const LoadVariable*>(&c)) {
      writes.insert(load->variable);
    } else if (auto* save = dynamic_cast<const SaveVariable*>(&c)) {
      reads.insert(save->variable);
    } else if (auto* byName = dynamic_cast<const game::CallMethodByName*>(&c)) {
      // The facade's SetDataFCVar takes "name-value-type".
      if (byName->methodName.value == "SetDataFCVar" && !byName->value.IsBound())
        writes.insert(byName->value.value.substr(0, byName->value.value.find('-')));
    }
    reads.erase("");
    writes.erase("");
  }

  std::vector<Flowchart*> flowcharts_;
  std::map<const Block*, std::string> ids_;
  std::map<std::string, std::string> extraIds_;
  // Id and attribute list in order of creation, kept beside the map so the output follows first
  // use and not key order.
  std::vector<std::pair<std::string, std::string>> extraNodes_;
  std::string out_;
};

}  // namespace

// A fresh writer per call starts the extra node ids at n0 again.
std::string FlowGraphDot(GameObject& root, const std::string& title) {
  return GraphWriter(root).Write(title);
}

}  // namespace lk::lint
