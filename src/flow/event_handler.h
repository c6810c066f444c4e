#pragma once
// Base of the components that start a block when something happens (game started, object clicked,
// drag events, message received). A handler belongs to exactly one block.
//
// In data a handler is written inside its block ({"name": "B", "handler": {"type": ...}}), or as a
// component of the flowchart's object naming its block in the field "block".
#include <string>

#include "engine/object/component.h"
#include "flow/flow_info.h"

namespace lk {

class Block;
class Flowchart;

class EventHandler : public Component {
 public:
  /// Name of the block this handler starts, for handlers listed as components of the object.
  std::string block;

  /// The block this handler starts, or nullptr when it has none.
  Block* GetBlock() const;
  /// The flowchart of that block, or nullptr.
  Flowchart* GetFlowchart() const;
  /// Starts the handler's block; false (logged) when there is none or it is already running.
  bool ExecuteBlock();
  /// One line for the editor and linter (empty by default).
  virtual std::string GetSummary() const { return ""; }
  /// The editor texts of this handler's type, or nullptr.
  const FlowTypeInfo* Info() const;

  void Awake() override;

  static void Reflect(TypeBuilder<EventHandler>& t);

 private:
  friend class Block;
  friend class Flowchart;
  /// Binds a handler listed as a component to the named block of the flowchart on its object.
  void BindByName() const;
  mutable Ref<Block> block_;
};

}  // namespace lk
