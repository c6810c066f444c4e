#pragma once
// Points the process-wide resources at other roots for one scope (a test's fixture folder, the shipped
// assets), with an empty cache on the way in and out; the old roots come back afterwards.
#include <string>
#include <vector>

#include "engine/res/resources.h"

namespace lk::test {

class ScopedResourceRoots {
 public:
  /// Loads from these roots, in order, until the scope ends.
  explicit ScopedResourceRoots(std::vector<std::string> roots) : old_(Resources::Global().Roots()) {
    Set(std::move(roots));
  }
  ~ScopedResourceRoots() { Set(old_); }
  ScopedResourceRoots(const ScopedResourceRoots&) = delete;
  ScopedResourceRoots& operator=(const ScopedResourceRoots&) = delete;

  /// Loads from these roots instead, still restoring the first scope's old roots at the end.
  static void Set(std::vector<std::string> roots) {
    Resources::Global().SetRoots(std::move(roots));
    Resources::Global().ClearCache();
  }

 private:
  std::vector<std::string> old_;
};

}  // namespace lk::test
