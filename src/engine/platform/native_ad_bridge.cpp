/*
 * Keeps a process-wide map from class name to shared class object, which platforms fill and
 * callers search.
 */
#include "engine/platform/native_ad_bridge.h"

#include <map>

namespace lk {
namespace {

std::map<std::string, std::shared_ptr<NativeAdClass>>& Classes() {
  static std::map<std::string, std::shared_ptr<NativeAdClass>> classes;
  return classes;
}

}  // namespace

void RegisterNativeAdClass(const std::string& name, std::shared_ptr<NativeAdClass> cls) {
  Classes()[name] = std::move(cls);
}

void UnregisterNativeAdClass(const std::string& name) {
  Classes().erase(name);
}

std::shared_ptr<NativeAdClass> FindNativeAdClass(const std::string& name) {
  auto it = Classes().find(name);
  // Returns a shared pointer, so a class found earlier stays alive after it is unregistered or
  // replaced.
  return it == Classes().end() ? nullptr : it->second;
}

}  // namespace lk
