// How an Animator reads from data, copies and saves: states, parameters, transitions, default state.
#include "engine/anim/animator.h"
#include "engine/platform/log.h"

namespace lk {

// Reads and writes the animator's private lists as its friend. The list loaders build a local list
// and swap it in only once every entry has passed, so bad data leaves the animator's old list in
// place.
struct AnimatorFields {
  static bool Check(const Json& j, LoadContext& ctx, std::initializer_list<std::string_view> allowed) {
    if (!j.is_object()) return ctx.Fail("expected an object");
    return ctx.OnlyKeys(j, allowed);
  }

  // An absent optional key succeeds and leaves out as it was, so the caller's default stands. A
  // key that is present must be a string even when it is optional.
  static bool String(const Json& j, const char* key, std::string& out, LoadContext& ctx, bool required) {
    if (!j.contains(key)) return !required || ctx.Fail(std::string("\"") + key + "\" is required");
    if (!j[key].is_string()) return ctx.Fail(std::string("\"") + key + "\" must be a string");
    out = j[key].get<std::string>();
    return true;
  }

  // Keys that are absent keep the defaults of AnimatorState: speed 1, and loop -1 to follow the
  // clip.
  static bool LoadState(const Json& j, AnimatorState& s, LoadContext& ctx) {
    if (!Check(j, ctx, {"name", "clip", "speed", "loop"}) || !String(j, "name", s.name, ctx, true))
      return false;
    if (j.contains("speed")) {
      if (!j["speed"].is_number()) return ctx.Fail("\"speed\" must be a number");
      s.speed = j["speed"].get<float>();
    }
    if (j.contains("loop")) {
      if (!j["loop"].is_boolean()) return ctx.Fail("\"loop\" must be true or false");
      // Only an explicit value gives 0 or 1, so a written false differs from no key and stops a
      // looping clip from looping.
      s.loop = j["loop"].get<bool>() ? 1 : 0;
    }
    // Null counts like an absent clip, and SaveStates writes null for a state without one.
    if (!j.contains("clip") || j["clip"].is_null()) return true;
    const Json& c = j["clip"];
    if (c.is_string()) {
      // A missing clip file is logged by the loader; the state then holds no pose.
      s.clip = AnimationClip::Load(c.get<std::string>());
      return true;
    }
    if (!c.is_object()) return ctx.Fail("\"clip\" must be a resource path or a clip object");
    std::string error;
    // This label opens the parser's messages, so an error in an inline clip names its state.
    // Unlike a missing clip file, a bad inline clip fails the load.
    s.clip = AnimationClip::FromJson(c, "clip of state \"" + s.name + "\"", &error);
    if (!s.clip) return ctx.Fail(error);
    // The clip's path stays empty and its source JSON unchanged, so it is still saved inline and
    // without this borrowed name.
    if (s.clip->Name().empty()) s.clip->SetName(s.name);
    return true;
  }

  static bool LoadStates(Animator& a, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list of states");
    std::vector<AnimatorState> states;
    for (size_t i = 0; i < j.size(); ++i) {
      AnimatorState s;
      if (!LoadState(j[i], s, ctx)) {
        // The position counts from 0 and is added to whatever message LoadState left.
        ctx.error += " (state " + std::to_string(i) + ")";
        return false;
      }
      // Transitions and Play find states by name, so a second state with the same name would be
      // ambiguous.
      for (const auto& other : states)
        if (other.name == s.name) return ctx.Fail("two states are named \"" + s.name + "\"");
      states.push_back(std::move(s));
    }
    a.states_ = std::move(states);
    // The old index would point into the replaced list. With -1, the next Advance enters the
    // default state.
    a.current_ = -1;
    return true;
  }

  // Accepts an object of name and value pairs, or a list of entries. Both fill the same list, and
  // the object form must give each value.
  static bool LoadParameters(Animator& a, const Json& j, LoadContext& ctx) {
    std::vector<Animator::Parameter> params;
    if (j.is_object()) {  // {"IsOpen": false, ...}
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_boolean()) return ctx.Fail("parameter \"" + it.key() + "\" must be true or false");
        params.push_back({it.key(), it.value().get<bool>()});
      }
    } else if (j.is_array()) {  // [{"name": "IsOpen", "value": false}, ...]
      for (const Json& p : j) {
        Animator::Parameter param;
        // In the list form only the name is required; a missing value starts as false.
        if (!Check(p, ctx, {"name", "type", "value"}) || !String(p, "name", param.name, ctx, true))
          return false;
        // "type" may be left out and its value is not stored; anything but "bool" is refused.
        if (p.contains("type") && p["type"] != "bool") return ctx.Fail("only bool parameters exist");
        if (p.contains("value")) {
          if (!p["value"].is_boolean()) return ctx.Fail("\"value\" must be true or false");
          param.value = p["value"].get<bool>();
        }
        params.push_back(std::move(param));
      }
    } else {
      return ctx.Fail("expected a list of parameters");
    }
    a.parameters_ = std::move(params);
    return true;
  }

  // The target name is not compared with the states here, because the fields load separately;
  // TryTransition passes over a target that it cannot find.
  static bool LoadTransitions(Animator& a, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list of transitions");
    std::vector<AnimatorTransition> list;
    for (const Json& t : j) {
      AnimatorTransition tr;
      // Without "from" the name stays empty, which TryTransition reads as any state.
      if (!Check(t, ctx, {"from", "to", "conditions", "exitTime"}) ||
          !String(t, "from", tr.from, ctx, false) || !String(t, "to", tr.to, ctx, true))
        return false;
      if (t.contains("exitTime")) {
        // A negative number is refused because the animator itself uses it to mean that there is
        // no exit time.
        if (!t["exitTime"].is_number() || t["exitTime"].get<double>() < 0)
          return ctx.Fail("\"exitTime\" must be a number from 0");
        tr.exitTime = t["exitTime"].get<float>();
      }
      if (t.contains("conditions")) {
        if (!t["conditions"].is_array()) return ctx.Fail("\"conditions\" must be a list");
        for (const Json& c : t["conditions"]) {
          AnimatorCondition cond;
          if (!Check(c, ctx, {"parameter", "value"}) || !String(c, "parameter", cond.parameter, ctx, true))
            return false;
          // Without "value" the condition asks for true, so naming the parameter is enough.
          if (c.contains("value")) {
            if (!c["value"].is_boolean()) return ctx.Fail("a condition's \"value\" must be true or false");
            cond.value = c["value"].get<bool>();
          }
          tr.conditions.push_back(std::move(cond));
        }
      }
      list.push_back(std::move(tr));
    }
    a.transitions_ = std::move(list);
    return true;
  }

  // Writes a form that LoadStates accepts. A clip with a path is saved as that path, and one
  // without as the JSON it was read from, so inline clips stay inline.
  static Json SaveStates(const Animator& a) {
    Json out = Json::array();
    for (const auto& s : a.states_) {
      Json j = {{"name", s.name}, {"speed", s.speed}};
      // Written only when the state has its own setting; otherwise a reload would no longer follow
      // the clip.
      if (s.loop >= 0) j["loop"] = s.loop == 1;
      if (!s.clip)
        j["clip"] = nullptr;
      else if (!s.clip->Path().empty())
        j["clip"] = s.clip->Path();
      else
        j["clip"] = s.clip->SourceJson();
      out.push_back(std::move(j));
    }
    return out;
  }

  static Json SaveTransitions(const Animator& a) {
    Json out = Json::array();
    for (const auto& t : a.transitions_) {
      Json conds = Json::array();
      for (const auto& c : t.conditions) conds.push_back({{"parameter", c.parameter}, {"value", c.value}});
      Json j = {{"from", t.from}, {"to", t.to}, {"conditions", conds}};
      // Left out when negative, since LoadTransitions would refuse the value.
      if (t.exitTime >= 0) j["exitTime"] = t.exitTime;
      out.push_back(std::move(j));
    }
    return out;
  }
};

// Each custom field gets a loader, a copier and a saver. The method registered as "Play" starts
// from time 0 even if the state is already playing, unlike the default of Animator::Play, and the
// two SetBool variants carry the value in their name because they take only the parameter's name.
void Animator::Reflect(TypeBuilder<Animator>& t) {
  using F = AnimatorFields;
  t.Custom(
       "states", F::LoadStates,
       [](const Animator& s, Animator& d, CloneContext&) {
         d.states_ = s.states_;  // clips are shared: they never change once loaded
         // Playback position is not copied: the copy starts from its default state on its next
         // Advance.
         d.current_ = -1;
       },
       F::SaveStates)
      .Custom(
          "parameters", F::LoadParameters,
          [](const Animator& s, Animator& d, CloneContext&) { d.parameters_ = s.parameters_; },
          [](const Animator& a) {
            // Parameters are saved in the list form even if they were read from an object, and
            // with their present values, not the ones first loaded.
            Json out = Json::array();
            for (const auto& p : a.parameters_) out.push_back({{"name", p.name}, {"value", p.value}});
            return out;
          })
      .Custom(
          "transitions", F::LoadTransitions,
          [](const Animator& s, Animator& d, CloneContext&) { d.transitions_ = s.transitions_; },
          F::SaveTransitions)
      .Field("defaultState", &Animator::defaultState_)
      .Field("speed", &Animator::speed_)
      .Method("Play", &Animator::PlayFromStart)
      .Method("SetBoolTrue", &Animator::SetTrue)
      .Method("SetBoolFalse", &Animator::SetFalse);
}

}  // namespace lk
