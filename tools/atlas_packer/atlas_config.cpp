#include "atlas_packer/atlas_config.h"

#include <nlohmann/json.hpp>

namespace lk::atlas {

namespace {

using nlohmann::json;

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

void Apply(const SpriteOverride& o, SpriteMeta& meta) {
  if (o.pivotX) meta.pivotX = *o.pivotX;
  if (o.pivotY) meta.pivotY = *o.pivotY;
  if (o.pixelsPerUnit) meta.pixelsPerUnit = *o.pixelsPerUnit;
  if (o.border) meta.border = *o.border;
}

}  // namespace

SpriteMeta AtlasConfig::MetaFor(const std::string& spriteName) const {
  SpriteMeta meta = defaults;
  auto it = sprites.find(spriteName);
  if (it != sprites.end()) Apply(it->second, meta);
  return meta;
}

std::optional<AtlasConfig> ParseAtlasConfig(const std::string& text, const std::string& label,
                                            std::string& error) {
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (root.is_discarded() || !root.is_object()) {
    error = label + ": not a JSON object";
    return std::nullopt;
  }
  AtlasConfig config;
  for (const auto& [key, value] : root.items()) {
    if (key != "defaults" && key != "sprites" && key != "renderZoom") {
      error = label + ": unknown field \"" + key + "\" (defaults, sprites, renderZoom)";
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
  return config;
}

}  // namespace lk::atlas
