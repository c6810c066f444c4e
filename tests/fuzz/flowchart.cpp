// Feeds arbitrary JSON to the flowchart reader as a level file holds it: the input is one Flowchart
// component (variables, blocks, handlers and commands) on an object of a template. A flowchart that
// loads is checked and listed as the level linter does.
#include "flow/flowchart.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/json_text.h"
#include "engine/res/object_loader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lk::fuzz::SetUpOnce();
  lk::Json component = lk::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!component.is_discarded()) {
    if (component.is_object()) component["type"] = "Flowchart";
    lk::Json tree = {{"name", "Level"},
                     {"children", lk::Json::array({{{"name", "Room"}}, {{"name", "Door"}}})},
                     {"components", lk::Json::array({std::move(component)})}};
    lk::TreeLoadResult r = lk::LoadObjectTree(tree, "fuzz");
    if (r.root) {
      if (auto* flowchart = r.root->GetComponent<lk::Flowchart>()) {
        (void)flowchart->Validate();
        (void)flowchart->Listing();
      }
    }
  }
  lk::fuzz::EndInput();
  return 0;
}
