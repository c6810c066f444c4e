#pragma once

namespace lk::app {
/// Registers every component type of every module once (idempotent).
void RegisterAllTypes();
}  // namespace lk::app
