/*
 * Holds the editor texts in a flat vector, where adding and finding both scan by type name. The
 * vector holds one entry per name.
 */
#include "flow/flow_info.h"

#include <algorithm>

namespace lk {

FlowInfoRegistry& FlowInfoRegistry::Global() {
  static FlowInfoRegistry* registry = new FlowInfoRegistry();
  return *registry;
}

void FlowInfoRegistry::Add(FlowTypeInfo info) {
  for (auto& existing : infos_)
    if (existing.typeName == info.typeName) {
      // Overwriting in place keeps the entry's address, so pointers from Find then see the new
      // texts; the push_back below may move every entry.
      existing = std::move(info);
      return;
    }
  infos_.push_back(std::move(info));
}

const FlowTypeInfo* FlowInfoRegistry::Find(const std::string& typeName) const {
  for (const auto& info : infos_)
    if (info.typeName == typeName) return &info;
  return nullptr;
}

std::vector<const FlowTypeInfo*> FlowInfoRegistry::All() const {
  std::vector<const FlowTypeInfo*> out;
  for (const auto& info : infos_) out.push_back(&info);
  std::sort(out.begin(), out.end(), [](const FlowTypeInfo* a, const FlowTypeInfo* b) {
    if (a->isEventHandler != b->isEventHandler) return !a->isEventHandler;
    if (a->category != b->category) return a->category < b->category;
    return a->displayName < b->displayName;
  });
  return out;
}

}  // namespace lk
