#pragma once
// A map lookup that never fails and never inserts.
#include <map>
#include <unordered_map>

namespace lk::game {

struct DictionaryExtension {
  /// The value under key, or the value type's default when the key is absent; the map is not changed.
  template <class Map>
  static typename Map::mapped_type TryGet(const Map& dict, const typename Map::key_type& key) {
    auto it = dict.find(key);
    return it == dict.end() ? typename Map::mapped_type{} : it->second;
  }
};

}  // namespace lk::game
