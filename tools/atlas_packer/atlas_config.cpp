/*
 * Turns the JSON settings of an atlas folder into an AtlasConfig and answers questions about
 * single sprites from it. ParseAtlasConfig hands each section to a reader that returns false and
 * fills the shared error text at the first bad value, which ends the parse with no config.
 * Defaults are merged while parsing, but sprite overrides are stored as written and laid over the
 * defaults only when MetaFor is called. Page patterns are likewise kept as text and matched on
 * each PagesOf call.
 */
#include "atlas_packer/atlas_config.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace lk::atlas {

namespace {

using nlohmann::json;

// A missing key counts as success and leaves `out` unset, which is how Apply later tells "not
// given" from a given value such as 0. Only a value of the wrong type fails.
bool ReadFloat(const json& obj, const char* key, std::optional<double>& out, const std::string& where,
               std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_number()) {
    error = where + "." + key + ": expected a number";
    return false;
  }
  out = it->get<double>();
  return true;
}

bool ReadBorder(const json& obj, const std::string& where, std::optional<std::array<int, 4>>& out,
                std::string& error) {
  auto it = obj.find("border");
  if (it == obj.end()) return true;
  if (!it->is_array() || it->size() != 4) {
    error = where + ".border: expected [left, bottom, right, top]";
    return false;
  }
  // Collected in a local array first, so `out` is set only after the four entries pass. [4, 4, -1,
  // 4] fails with the error naming border[2], and 2.0 is refused because it is not an integer in
  // JSON terms.
  std::array<int, 4> border{};
  for (size_t i = 0; i < 4; ++i) {
    const json& v = (*it)[i];
    if (!v.is_number_integer() || v.get<int>() < 0) {
      error = where + ".border[" + std::to_string(i) + "]: expected a whole number >= 0";
      return false;
    }
    border[i] = v.get<int>();
  }
  out = border;
  return true;
}

bool ReadOverride(const json& obj, const std::string& where, SpriteOverride& out, std::string& error) {
  if (!obj.is_object()) {
    error = where + ": expected an object";
    return false;
  }
  // Names are checked before values are read, so a misspelt key is an error instead of a setting
  // silently ignored.
  for (const auto& [key, value] : obj.items()) {
    if (key != "pivotX" && key != "pivotY" && key != "pixelsPerUnit" && key != "border") {
      error = where + "." + key + ": unknown field (pivotX, pivotY, pixelsPerUnit, border)";
      return false;
    }
  }
  if (!ReadFloat(obj, "pivotX", out.pivotX, where, error)) return false;
  if (!ReadFloat(obj, "pivotY", out.pivotY, where, error)) return false;
  if (!ReadFloat(obj, "pixelsPerUnit", out.pixelsPerUnit, where, error)) return false;
  if (out.pixelsPerUnit && *out.pixelsPerUnit <= 0.0) {
    error = where + ".pixelsPerUnit: must be above 0";
    return false;
  }
  return ReadBorder(obj, where, out.border, error);
}

// "pages": { "<page>": ["<pattern>", ...], ... }; a page name becomes part of a file name.
bool ReadPages(const json& obj, const std::string& where, std::vector<PageConfig>& out, std::string& error) {
  // An empty object is accepted and adds no pages, but a page with an empty pattern list is
  // refused. Pages read before a failure stay in `out`; the caller drops the whole config then.
  if (!obj.is_object()) {
    error = where + ": expected an object of page name to sprite name patterns";
    return false;
  }
  for (const auto& [name, patterns] : obj.items()) {
    const bool plain =
        !name.empty() && name.size() <= 32 && std::all_of(name.begin(), name.end(), [](char c) {
          // The cast is needed because isalnum is undefined for negative values, which a plain
          // char can hold for bytes above 127.
          return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        });
    if (!plain) {
      error = where + ".\"" + name + "\": a page name is 1 to 32 letters, digits, '_' or '-'";
      return false;
    }
    if (!patterns.is_array() || patterns.empty()) {
      error = where + "." + name + ": expected a list of sprite name patterns";
      return false;
    }
    PageConfig page{name, {}};
    for (const json& p : patterns) {
      if (!p.is_string() || p.get<std::string>().empty()) {
        error = where + "." + name + ": a pattern is a sprite name, \"*\" standing for any characters";
        return false;
      }
      page.patterns.push_back(p.get<std::string>());
    }
    out.push_back(std::move(page));
  }
  return true;
}

// Copies only the fields that are set, so it serves both for the file's defaults over the built-in
// ones and for a sprite over those defaults. A sprite that sets just pivotX keeps the default
// border; a given border replaces the four numbers together.
void Apply(const SpriteOverride& o, SpriteMeta& meta) {
  if (o.pivotX) meta.pivotX = *o.pivotX;
  if (o.pivotY) meta.pivotY = *o.pivotY;
  if (o.pixelsPerUnit) meta.pixelsPerUnit = *o.pixelsPerUnit;
  if (o.border) meta.border = *o.border;
}

}  // namespace

SpriteMeta AtlasConfig::MetaFor(const std::string& spriteName) const {
  SpriteMeta meta = defaults;
  // Looked up by exact name; "*" has no special meaning here, unlike in page patterns.
  auto it = sprites.find(spriteName);
  if (it != sprites.end()) Apply(it->second, meta);
  return meta;
}

std::vector<int> AtlasConfig::PagesOf(const std::string& spriteName) const {
  std::vector<int> found;
  for (size_t i = 0; i < pages.size(); ++i)
    for (const std::string& pattern : pages[i].patterns)
      if (MatchesPattern(spriteName, pattern)) {
        // Numbers start at 1, leaving the main page without one. Leaving the loop at the first
        // match lists a page once even if several of its patterns fit, while the sprite can still
        // belong to several pages.
        found.push_back(static_cast<int>(i) + 1);
        break;
      }
  return found;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  // Greedy wildcard matching with one back-track point: the last "*" seen.
  size_t n = 0, p = 0, star = std::string::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (star != std::string::npos) {
      // Lets the star swallow one more character and retries from there. For "aab" against "*ab",
      // the second "a" fails against "b", so the star takes the first "a" and "ab" then matches
      // the rest.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Leftover stars stand for an empty run, so "door" matches "door*" but not "door_*". An empty
  // pattern matches only an empty name.
  return p == pattern.size();
}

std::optional<AtlasConfig> ParseAtlasConfig(const std::string& text, const std::string& label,
                                            std::string& error) {
  // With exceptions off, a syntax error yields a discarded value, which the next check catches
  // together with valid JSON that is not an object.
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (root.is_discarded() || !root.is_object()) {
    error = label + ": not a JSON object";
    return std::nullopt;
  }
  AtlasConfig config;
  for (const auto& [key, value] : root.items()) {
    if (key != "defaults" && key != "sprites" && key != "renderZoom" && key != "pages") {
      error = label + ": unknown field \"" + key + "\" (defaults, sprites, renderZoom, pages)";
      return std::nullopt;
    }
  }
  // The art build renders the folder's SVGs at this zoom; the packer only checks it.
  if (auto it = root.find("renderZoom");
      it != root.end() && !(it->is_number_integer() && *it >= 1 && *it <= 4)) {
    error = label + ": renderZoom must be a whole number from 1 to 4";
    return std::nullopt;
  }
  if (auto it = root.find("defaults"); it != root.end()) {
    SpriteOverride d;
    if (!ReadOverride(*it, label + ": defaults", d, error)) return std::nullopt;
    // Starts from the values built into SpriteMeta, so fields the file leaves out keep those.
    Apply(d, config.defaults);
  }
  if (auto it = root.find("sprites"); it != root.end()) {
    if (!it->is_object()) {
      error = label + ": sprites: expected an object keyed by sprite name";
      return std::nullopt;
    }
    for (const auto& [name, value] : it->items()) {
      SpriteOverride o;
      if (!ReadOverride(value, label + ": sprites." + name, o, error)) return std::nullopt;
      config.sprites[name] = o;
    }
  }
  if (auto it = root.find("pages"); it != root.end()) {
    if (!ReadPages(*it, label + ": pages", config.pages, error)) return std::nullopt;
  }
  return config;
}

}  // namespace lk::atlas
