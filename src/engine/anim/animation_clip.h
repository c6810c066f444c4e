#pragma once
// Keyframed animation of an object and its children (position, scale, rotation, alpha, sprite, active)
// with timed events that call methods by name. Clips are JSON resource files or inline in an Animator.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/object/asset.h"
#include "engine/object/math.h"

namespace lk {

using Json = nlohmann::json;

/// What a curve animates on its target object.
enum class AnimProperty { Position, Scale, Rotation, Alpha, Sprite, Active };

/// One keyframe: a time and a value (numbers in value, a resource path for sprites).
struct AnimKey {
  float time = 0;
  Vec3 value{};
  std::string sprite;  // sprite keys: resource path, "" for no sprite
};

/// The keys of one property of one object, found by path from the animator's object ("" = that object).
struct AnimCurve {
  std::string path;
  AnimProperty property = AnimProperty::Position;
  bool step = false;          // hold each key until the next (always so for sprite and active)
  int components = 3;         // position and scale keys that gave two numbers leave z alone
  std::vector<AnimKey> keys;  // sorted by time, at least one

  /// Index of the last key at or before t (0 when t is before the first key).
  size_t KeyAt(float t) const;
  /// The value at t: held before the first and after the last key, linear (or held) in between.
  Vec3 Sample(float t) const;
};

/// A method called by name on the animator's object when playback passes the time.
struct AnimEvent {
  float time = 0;
  std::string function;
  std::string argument;
};

class AnimationClip : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::AnimationClip;
  AssetKind Kind() const override { return kKind; }

  float length = 0;  // seconds
  bool loop = false;
  std::vector<AnimCurve> curves;
  std::vector<AnimEvent> events;  // sorted by time

  /// Builds a clip from its JSON form (docs/formats.md, "Animation clips"); nullptr with *error set when bad.
  static std::shared_ptr<AnimationClip> FromJson(const Json& json, const std::string& source,
                                                 std::string* error);
  /// Loads and caches the clip at a resource path ("<path>.json"); nullptr, with the reason logged, on
  /// failure.
  static std::shared_ptr<AnimationClip> Load(const std::string& path);
  /// Forgets cached clips (tests, or after files changed).
  static void ClearCache();

  /// The JSON a clip was read from, kept for saving inline clips.
  const Json& SourceJson() const { return source_; }

 private:
  Json source_;
};

}  // namespace lk
