/*
 * Turns JSON into animation clips, finds and blends keys at a given time, and shares loaded clips
 * by resource path. Load resolves the path, looks in the cache and otherwise hands the file's JSON
 * to FromJson, which also serves JSON that has no file. Parsing stops at the first error and
 * yields no clip. Keys and events are sorted while parsing, and sampling relies on that order and
 * on each curve having at least one key.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/platform/log.h"
#include "engine/res/resources.h"

namespace lk {
namespace {

// Carries the error text through the nested parse functions. Its checks return false on failure,
// so a caller can pass the result straight up.
struct Parser {
  std::string error;
  bool Fail(const std::string& where, const std::string& what) {
    // The first message stays, so a later and more general failure cannot hide where the trouble
    // began.
    if (error.empty()) error = where + ": " + what;
    return false;
  }
  // The range is checked as a double, before narrowing to float. A missing time reaches this as a
  // null Json and fails the number test, so callers need no check of their own.
  bool Time(const Json& j, const std::string& where, float& out) {
    if (!j.is_number()) return Fail(where, "expected a time in seconds");
    double t = j.get<double>();
    if (!std::isfinite(t) || t < 0 || t > 1e6) return Fail(where, "time must be a number from 0");
    out = static_cast<float>(t);
    return true;
  }
  bool Number(const Json& j, const std::string& where, float& out) {
    if (!j.is_number() || !std::isfinite(j.get<double>())) return Fail(where, "expected a number");
    out = j.get<float>();
    return true;
  }
  bool Only(const Json& obj, const std::string& where, std::initializer_list<std::string_view> allowed) {
    if (!obj.is_object()) return Fail(where, "expected an object");
    const std::string unknown = FirstUnknownKey(obj, allowed);
    // An empty result from FirstUnknownKey means that every key is allowed; otherwise the right
    // side records the error and gives false.
    return unknown.empty() || Fail(where, UnknownKeyMessage(unknown));
  }
};

bool PropertyByName(const std::string& name, AnimProperty& out) {
  static const std::pair<const char*, AnimProperty> kNames[] = {
      {"position", AnimProperty::Position}, {"scale", AnimProperty::Scale},
      {"rotation", AnimProperty::Rotation}, {"alpha", AnimProperty::Alpha},
      {"sprite", AnimProperty::Sprite},     {"active", AnimProperty::Active}};
  for (const auto& [n, p] : kNames)
    if (name == n) {
      out = p;
      return true;
    }
  return false;
}

// Reads one key's value in the form the curve's property needs, so curve.property must be set
// first. Rotation, alpha and active use only value.x; sprites use the string instead.
bool ParseValue(Parser& ps, const Json& j, const std::string& where, AnimCurve& curve, AnimKey& key) {
  switch (curve.property) {
    case AnimProperty::Position:
    case AnimProperty::Scale: {
      if (!j.is_array() || j.size() < 2 || j.size() > 3)
        return ps.Fail(where, "expected [x, y] or [x, y, z]");
      int n = static_cast<int>(j.size());
      // The curve has no keys only while its first one is being read, so that key fixes the count.
      // After [1, 2], a key of [1, 2, 3] is refused.
      if (curve.keys.empty()) curve.components = n;
      if (n != curve.components)
        return ps.Fail(where, "every key of a curve needs the same number of values");
      float v[3] = {0, 0, 0};
      for (int i = 0; i < n; ++i)
        if (!ps.Number(j[static_cast<size_t>(i)], where, v[i])) return false;
      // With two numbers z is stored as 0, and components tells the animator to keep the target's
      // own z instead.
      key.value = {v[0], v[1], v[2]};
      return true;
    }
    case AnimProperty::Rotation:
    case AnimProperty::Alpha:
      return ps.Number(j, where, key.value.x);
    case AnimProperty::Active:
      if (!j.is_boolean()) return ps.Fail(where, "expected true or false");
      key.value.x = j.get<bool>() ? 1.0f : 0.0f;
      return true;
    case AnimProperty::Sprite:
      // The sprite string stays empty, which stands for showing no sprite.
      if (j.is_null()) return true;
      if (!j.is_string()) return ps.Fail(where, "expected a sprite resource path or null");
      key.sprite = j.get<std::string>();
      return true;
  }
  return false;
}

bool ParseCurve(Parser& ps, const Json& j, const std::string& where, AnimCurve& curve) {
  if (!ps.Only(j, where, {"path", "property", "step", "keys"})) return false;
  if (j.contains("path")) {
    if (!j["path"].is_string()) return ps.Fail(where + ".path", "expected a string");
    curve.path = j["path"].get<std::string>();
  }
  if (!j.contains("property") || !j["property"].is_string() ||
      !PropertyByName(j["property"].get<std::string>(), curve.property))
    return ps.Fail(where + ".property", "expected one of position, scale, rotation, alpha, sprite, active");
  if (j.contains("step")) {
    if (!j["step"].is_boolean()) return ps.Fail(where + ".step", "expected true or false");
    curve.step = j["step"].get<bool>();
  }
  // This comes after reading "step" and overrides even an explicit false, as a sprite path or an
  // on/off state has nothing to blend.
  if (curve.property == AnimProperty::Sprite || curve.property == AnimProperty::Active) curve.step = true;
  // An empty list is refused because Sample indexes a key without checking and the clip length
  // reads the last one.
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
    return ps.Fail(where + ".keys", "expected a list of at least one key");
  for (size_t i = 0; i < j["keys"].size(); ++i) {
    const Json& k = j["keys"][i];
    std::string at = where + ".keys[" + std::to_string(i) + "]";
    if (!ps.Only(k, at, {"time", "value"})) return false;
    if (!k.contains("value")) return ps.Fail(at, "a key needs a \"value\"");
    AnimKey key;
    if (!ps.Time(k.contains("time") ? k["time"] : Json(), at + ".time", key.time)) return false;
    if (!ParseValue(ps, k["value"], at + ".value", curve, key)) return false;
    curve.keys.push_back(std::move(key));
  }
  // KeyAt's binary search needs this order. Keys with equal times keep their file order, so from
  // that time on the later one in the file counts.
  std::stable_sort(curve.keys.begin(), curve.keys.end(),
                   [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
  return true;
}

std::unordered_map<std::string, std::shared_ptr<AnimationClip>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<AnimationClip>> cache;
  return cache;
}

}  // namespace

// upper_bound finds the first key after t, and the one before it is the answer. With keys at 0, 1
// and 2, t = 1.5 finds index 2 and returns 1; t = 1 also returns 1.
size_t AnimCurve::KeyAt(float t) const {
  auto it =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
  return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// Needs at least one key. With values 10 at time 1 and 20 at time 3, t = 2 is halfway through a
// span of 2 and gives 15.
Vec3 AnimCurve::Sample(float t) const {
  size_t i = KeyAt(t);
  const AnimKey& a = keys[i];
  // The last test covers a t before the first key, where KeyAt also returns 0 and blending would
  // run backwards past that key.
  if (step || i + 1 >= keys.size() || t <= a.time) return a.value;
  const AnimKey& b = keys[i + 1];
  float span = b.time - a.time;
  return span > 0 ? Lerp(a.value, b.value, (t - a.time) / span) : b.value;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& j, const std::string& source,
                                                       std::string* error) {
  Parser ps;
  auto clip = std::make_shared<AnimationClip>();
  // Puts the source before the parser's message, so a check must have failed first. The error
  // pointer may be null.
  auto fail = [&]() -> std::shared_ptr<AnimationClip> {
    if (error) *error = source + ": " + ps.error;
    return nullptr;
  };
  auto bad = [&](const std::string& where, const std::string& what) {
    ps.Fail(where, what);
    return fail();
  };
  if (!ps.Only(j, "clip", {"name", "length", "loop", "curves", "events"})) return fail();
  if (j.contains("name")) {
    if (!j["name"].is_string()) return bad("name", "expected a string");
    clip->SetName(j["name"].get<std::string>());
  }
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) return bad("loop", "expected true or false");
    clip->loop = j["loop"].get<bool>();
  }
  if (j.contains("curves")) {
    if (!j["curves"].is_array()) return bad("curves", "expected a list");
    for (size_t i = 0; i < j["curves"].size(); ++i) {
      AnimCurve curve;
      if (!ParseCurve(ps, j["curves"][i], "curves[" + std::to_string(i) + "]", curve)) return fail();
      clip->curves.push_back(std::move(curve));
    }
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) return bad("events", "expected a list");
    for (size_t i = 0; i < j["events"].size(); ++i) {
      const Json& e = j["events"][i];
      std::string at = "events[" + std::to_string(i) + "]";
      if (!ps.Only(e, at, {"time", "function", "argument"})) return fail();
      AnimEvent ev;
      if (!ps.Time(e.contains("time") ? e["time"] : Json(), at + ".time", ev.time)) return fail();
      if (!e.contains("function") || !e["function"].is_string() || e["function"].get<std::string>().empty())
        return bad(at + ".function", "expected a method name");
      ev.function = e["function"].get<std::string>();
      if (e.contains("argument")) {
        if (!e["argument"].is_string()) return bad(at + ".argument", "expected a string");
        ev.argument = e["argument"].get<std::string>();
      }
      clip->events.push_back(std::move(ev));
    }
    // FireEvents walks this list in order, so events passed in one frame fire by time, and those
    // at the same time in file order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }
  // Without a length the clip lasts until its last key or event.
  float last = 0;
  // Keys are sorted and never empty here, so back() is the curve's latest. A last key at 1.5 and
  // an event at 2 give a length of 2.
  for (const auto& c : clip->curves) last = std::max(last, c.keys.back().time);
  for (const auto& e : clip->events) last = std::max(last, e.time);
  clip->length = last;
  // An explicit length wins even when it is shorter than the last key; the pose is then not
  // sampled beyond it.
  if (j.contains("length") && !ps.Time(j["length"], "length", clip->length)) return fail();
  clip->source_ = j;
  return clip;
}

// The cache is keyed by the resolved path, and callers share one clip object per key. Failures are
// not cached, so a later call tries the file again.
std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& path) {
  auto safe = Resources::SafePath(path);
  if (!safe) return nullptr;
  auto& cache = Cache();
  if (auto it = cache.find(*safe); it != cache.end()) return it->second;
  auto json = Resources::Global().LoadJson(*safe);
  if (!json) {
    log::DataError("animation clip \"" + *safe + "\" not found or not JSON");
    return nullptr;
  }
  std::string error;
  auto clip = FromJson(*json, *safe, &error);
  if (!clip) {
    log::DataError("animation clip " + error);
    return nullptr;
  }
  // An unnamed clip takes the last part of its path: "doors/open" becomes "open".
  if (clip->Name().empty()) {
    size_t slash = safe->rfind('/');
    clip->SetName(slash == std::string::npos ? *safe : safe->substr(slash + 1));
  }
  // A non-empty path also marks the clip as coming from a file, so saving an animator writes the
  // path instead of the JSON.
  clip->SetPath(*safe);
  cache[*safe] = clip;
  return clip;
}

// Drops only the cache's own references. States that hold a clip keep it, and the next Load reads
// the file again.
void AnimationClip::ClearCache() {
  Cache().clear();
}

}  // namespace lk
