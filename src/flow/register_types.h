#pragma once
// Registers the flowchart runtime's component types and their editor texts.

namespace lk {

/// Registers Flowchart, the event handlers, the click and drag components and the standard commands;
/// safe to call more than once. Call before loading data or adding flow components in code.
void RegisterFlowTypes();

}  // namespace lk
