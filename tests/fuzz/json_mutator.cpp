// The structure-aware mutator of every JSON fuzz target. Byte mutation of JSON mostly breaks the syntax,
// so the loaders' deeper rules (nesting, long arrays, fields of the wrong type, numbers out of range,
// references between objects) are rarely reached. This one parses the input, changes the document as a
// tree and writes it back; input that is not JSON falls back to libFuzzer's own mutations.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/json_text.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

using Json = nlohmann::json;
using Rng = std::minstd_rand;

size_t Pick(Rng& rng, size_t n) {
  return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng);
}

// Every node of the document with the depth it sits at (walked with an explicit stack, at any depth).
void Collect(Json& root, std::vector<Json*>* nodes) {
  std::vector<Json*> stack{&root};
  while (!stack.empty() && nodes->size() < 4096) {
    Json* j = stack.back();
    stack.pop_back();
    nodes->push_back(j);
    if (j->is_structured())
      for (auto& child : *j) stack.push_back(&child);
  }
}

// How deep the document nests (walked with an explicit stack).
size_t Depth(const Json& root) {
  size_t deepest = 0;
  std::vector<std::pair<const Json*, size_t>> stack{{&root, 1}};
  while (!stack.empty()) {
    const auto [j, depth] = stack.back();
    stack.pop_back();
    deepest = std::max(deepest, depth);
    if (j->is_structured())
      for (const auto& child : *j) stack.push_back({&child, depth + 1});
  }
  return deepest;
}

// Past the readers' limit of 200 levels, but shallow enough for the recursive writer below to stay within
// the stack of an unoptimised sanitizer build.
constexpr size_t kMostDepth = 300;

// Values that loaders must refuse or clamp: extremes of every field width, odd strings, empty containers.
Json Interesting(Rng& rng) {
  static const char* const kStrings[] = {"",    "../x",      "/abs",        "a\\b",  "\x1b[2J", "x#y",
                                         "#",   "Room/Door", ".",           "..",    "t1",      "true",
                                         "1e9", "\xff\xfe",  "Level1",      "UI1#a", "ref",     "component",
                                         "\"",  "   ",       "\xe4\xb8\xad"};
  switch (Pick(rng, 12)) {
    case 0:
      return 0;
    case 1:
      return -1;
    case 2:
      return 2147483647;
    case 3:
      return -2147483648LL;
    case 4:
      return 3000000000LL;
    case 5:
      return 5000000000LL;
    case 6:
      return 1e30;
    case 7:
      return -1e300;
    case 8:
      return 0.5;
    case 9:
      return Pick(rng, 2) == 0;
    case 10:
      return Json::array();
    default:
      return kStrings[Pick(rng, std::size(kStrings))];
  }
}

// Mutates a string value with libFuzzer's byte mutations.
void MutateString(Json& j) {
  std::string s = j.get<std::string>();
  const size_t maxSize = s.size() + 16;
  s.resize(maxSize);
  size_t n = LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(s.data()), maxSize - 16, maxSize);
  s.resize(n);
  j = s;
}

// One change at a random node; returns false when the chosen change did not apply.
bool MutateOnce(Json& doc, Rng& rng) {
  std::vector<Json*> nodes;
  Collect(doc, &nodes);
  Json& node = *nodes[Pick(rng, nodes.size())];
  switch (Pick(rng, 10)) {
    case 0: {  // Nest the node deeper, sometimes past the readers' depth limit.
      const size_t levels = Pick(rng, 4) == 0 ? 150 + Pick(rng, 120) : 1 + Pick(rng, 8);
      for (size_t i = 0; i < levels; ++i)
        node = Pick(rng, 2) == 0 ? Json::array({std::move(node)})
                                 : Json{{"children", Json::array({std::move(node)})}};
      return true;
    }
    case 1: {  // Repeat an element of an array: long lists and duplicate names.
      if (!node.is_array() || node.empty()) return false;
      const Json copy = node[Pick(rng, node.size())];
      const size_t times = Pick(rng, 3) == 0 ? 100 + Pick(rng, 900) : 1 + Pick(rng, 4);
      for (size_t i = 0; i < times; ++i) node.push_back(copy);
      return true;
    }
    case 2: {  // Remove a key or an element.
      if (!node.is_structured() || node.empty()) return false;
      if (node.is_array()) {
        node.erase(Pick(rng, node.size()));
      } else {
        auto it = node.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(Pick(rng, node.size())));
        node.erase(it);
      }
      return true;
    }
    case 3:  // Replace with a value that loaders must refuse or take at its limits.
      node = Interesting(rng);
      return true;
    case 4: {  // Copy another part of the document over this node (a child in a strange place).
      const Json copy = *nodes[Pick(rng, nodes.size())];
      node = copy;
      return true;
    }
    case 5: {  // Move a value to another key seen elsewhere in the document (a field in the wrong place).
      if (!node.is_object() || node.empty()) return false;
      std::vector<std::string> keys;
      for (Json* n : nodes)
        if (n->is_object())
          for (auto it = n->begin(); it != n->end(); ++it) keys.push_back(it.key());
      auto it = node.begin();
      std::advance(it, static_cast<std::ptrdiff_t>(Pick(rng, node.size())));
      Json value = it.value();
      node[keys[Pick(rng, keys.size())]] = std::move(value);
      return true;
    }
    case 6:  // Change a string byte by byte.
      if (!node.is_string()) return false;
      MutateString(node);
      return true;
    case 7:  // Nudge a number.
      if (node.is_number_integer()) {
        node = node.get<int64_t>() + static_cast<int64_t>(Pick(rng, 5)) - 2;
      } else if (node.is_number_float()) {
        node = node.get<double>() * (Pick(rng, 2) ? -1.0 : 1e10);
      } else {
        return false;
      }
      return true;
    case 8:  // A value of another JSON type.
      if (node.is_object())
        node = Json::array();
      else if (node.is_array())
        node = Json::object();
      else if (node.is_string())
        node = 1;
      else
        node = "x";
      return true;
    default: {  // Add a new key or element holding an interesting value.
      if (node.is_array())
        node.push_back(Interesting(rng));
      else if (node.is_object())
        node[Pick(rng, 2) ? "comment" : "x"] = Interesting(rng);
      else
        return false;
      return true;
    }
  }
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  Rng rng(seed);
  // A share of plain byte mutations keeps the syntax itself under test.
  if (Pick(rng, 5) == 0) return LLVMFuzzerMutate(data, size, maxSize);
  Json doc = lk::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (doc.is_discarded()) return LLVMFuzzerMutate(data, size, maxSize);
  const size_t changes = 1 + Pick(rng, 3);
  for (size_t i = 0, tries = 0; i < changes && tries < 16; ++tries)
    if (MutateOnce(doc, rng)) ++i;
  if (Depth(doc) > kMostDepth) return LLVMFuzzerMutate(data, size, maxSize);
  // Strings cut mid-character are written with U+FFFD; the byte mutations keep broken UTF-8 under test.
  const std::string text = doc.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, text.data(), text.size());
  return text.size();
}
