// Flowchart::Validate: problems a level author should fix, for the level linter.
#include <functional>

#include "flow/flowchart.h"

namespace lk {
namespace {

// Saved fields show every binding as {"var": "Key"}; walk them to find the keys.
void CollectVarKeys(const Json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    // Only an object whose single member is a string "var" counts as a binding. {"var": "Lives"}
    // yields "Lives", while an object with a second member is searched member by member instead.
    if (j.size() == 1 && j.contains("var") && j["var"].is_string()) {
      out.push_back(j["var"].get<std::string>());
      return;
    }
    for (const auto& [k, v] : j.items()) CollectVarKeys(v, out);
  } else if (j.is_array()) {
    for (const auto& v : j) CollectVarKeys(v, out);
  }
}

// Gathers keys from the saved form of each reflected field, so new command types are covered
// without code of their own. A key bound twice is listed twice, and a component without type
// information yields none.
std::vector<std::string> BoundKeys(const Component& c) {
  std::vector<std::string> keys;
  if (!c.Type()) return keys;
  for (const auto& f : c.Type()->fields) CollectVarKeys(f.save(c), keys);
  return keys;
}

}  // namespace

// Collects all problems instead of stopping at the first, and changes nothing. An empty result
// means that none of these checks found anything.
std::vector<std::string> Flowchart::Validate() const {
  std::vector<std::string> problems;
  for (size_t i = 0; i < blocks_.size(); ++i) {
    const Block& b = *blocks_[i];
    // Comparing only with earlier blocks reports each pair once: two blocks of one name give one
    // problem, three give three.
    for (size_t k = 0; k < i; ++k)
      if (blocks_[k]->name() == b.name()) problems.push_back(b.Describe() + ": the name is used twice");
    if (EventHandler* h = b.handler()) {
      std::string s = h->GetSummary();
      // With start position 0, rfind matches only at the beginning, so "Error:" later in a summary
      // does not count.
      if (s.rfind("Error:", 0) == 0) problems.push_back(b.Describe() + ", handler: " + s);
      for (const auto& key : BoundKeys(*h))
        if (!GetVariable(key)) problems.push_back(b.Describe() + ", handler: missing variable '" + key + "'");
    }
    for (size_t k = 0; k < b.commands().size(); ++k) {
      const Command* c = b.commands()[k].Get();
      // The reference can outlive its command; the slot stays in the list and is reported by its
      // index.
      if (!c) {
        problems.push_back(b.Describe() + ", command " + std::to_string(k) + ": destroyed");
        continue;
      }
      std::string s = c->GetSummary();
      if (s.rfind("Error:", 0) == 0) problems.push_back(c->Describe() + ": " + s);
      for (const auto& key : BoundKeys(*c))
        if (!GetVariable(key)) problems.push_back(c->Describe() + ": missing variable '" + key + "'");
    }
  }
  if (gameObject())
    for (EventHandler* h : gameObject()->GetComponentsInChildren<EventHandler>(true))
      if (!h->GetBlock())
        problems.push_back("event handler on '" + h->gameObject()->name() + "' has no block");
  return problems;
}

// Builds the text from the live state, so it shows current variable values and where a running
// block stands.
std::string Flowchart::Listing() const {
  std::string out = "Flowchart '" + (gameObject() ? gameObject()->name() : std::string("?")) + "'\n";
  for (const auto& v : variables_)
    out +=
        "  var " + v->key() + " (" + VariableTypeName(v->type()) + ") = " + ValueToString(v->value()) + "\n";
  for (const auto& b : blocks_) {
    out += "  block '" + b->name() + "'";
    if (EventHandler* h = b->handler()) {
      // Types registered without editor texts have no entry, so the type name is shown instead.
      const FlowTypeInfo* info = h->Info();
      out += " [" + (info ? info->displayName : h->Type()->name);
      std::string s = h->GetSummary();
      if (!s.empty()) out += ": " + s;
      out += "]";
    }
    if (b->IsRunning()) out += " (running at " + std::to_string(b->ActiveCommandIndex()) + ")";
    out += "\n";
    for (size_t k = 0; k < b->commands().size(); ++k) {
      const Command* c = b->commands()[k].Get();
      out += "    " + std::to_string(k) + " ";
      if (!c) {
        out += "(destroyed)\n";
        continue;
      }
      const FlowTypeInfo* info = c->Info();
      // Two spaces per nesting level: a command at level 2 is shifted by four.
      out += std::string(static_cast<size_t>(c->IndentLevel()) * 2, ' ') +
             (info ? info->displayName : c->Type()->name);
      if (!c->enabled()) out += " (disabled)";
      std::string s = c->GetSummary();
      if (!s.empty()) out += "  " + s;
      out += "\n";
    }
  }
  return out;
}

}  // namespace lk
