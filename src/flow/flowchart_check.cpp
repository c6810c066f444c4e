// Flowchart::Validate: problems a level author should fix, for the level linter and the debug overlay.
#include <functional>

#include "flow/flowchart.h"

namespace lk {
namespace {

// Saved fields show every binding as {"var": "Key"}; walk them to find the keys.
void CollectVarKeys(const Json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    if (j.size() == 1 && j.contains("var") && j["var"].is_string()) {
      out.push_back(j["var"].get<std::string>());
      return;
    }
    for (const auto& [k, v] : j.items()) CollectVarKeys(v, out);
  } else if (j.is_array()) {
    for (const auto& v : j) CollectVarKeys(v, out);
  }
}

std::vector<std::string> BoundKeys(const Component& c) {
  std::vector<std::string> keys;
  if (!c.Type()) return keys;
  for (const auto& f : c.Type()->fields) CollectVarKeys(f.save(c), keys);
  return keys;
}

}  // namespace

std::vector<std::string> Flowchart::Validate() const {
  std::vector<std::string> problems;
  for (size_t i = 0; i < blocks_.size(); ++i) {
    const Block& b = *blocks_[i];
    for (size_t k = 0; k < i; ++k)
      if (blocks_[k]->name() == b.name()) problems.push_back(b.Describe() + ": the name is used twice");
    if (EventHandler* h = b.handler()) {
      std::string s = h->GetSummary();
      if (s.rfind("Error:", 0) == 0) problems.push_back(b.Describe() + ", handler: " + s);
      for (const auto& key : BoundKeys(*h))
        if (!GetVariable(key)) problems.push_back(b.Describe() + ", handler: missing variable '" + key + "'");
    }
    for (size_t k = 0; k < b.commands().size(); ++k) {
      const Command* c = b.commands()[k].Get();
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

}  // namespace lk
