#pragma once
// Plays animation clips by state, switching states on bool parameters. A disabled animator is frozen.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/object/component.h"

namespace lk {

/// One state: a clip played at a speed; loop follows the clip unless the state says otherwise.
struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // none: the state holds no pose
  float speed = 1;
  int loop = -1;  // -1: as the clip says, 0: once, 1: looping
};

/// "parameter == value" on a bool parameter.
struct AnimatorCondition {
  std::string parameter;
  bool value = true;
};

/// Switches from a state (empty: any other state) to another when every condition holds and, with an
/// exit time, once the state's normalized time has reached it.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float exitTime = -1;  // negative: no exit time
};

class Animator : public Component {
 public:
  /// Play's default normalized time: keep the time when the state already plays, else start from 0.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  /// Adds a state (replacing one of the same name).
  void AddState(AnimatorState state);
  /// Adds a bool parameter with its initial value.
  void AddParameter(const std::string& name, bool value = false);
  /// Adds a transition.
  void AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }
  /// Sets the state entered when nothing was played yet (default: the first state).
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
  /// True when a state of that name exists.
  bool HasState(const std::string& name) const { return FindState(name) != nullptr; }
  const std::vector<AnimatorState>& states() const { return states_; }

  /// Switches to a state at a normalized time (0 = start); layer -1 or 0 (there is one layer).
  /// An unknown state or layer is logged and ignored.
  void Play(const std::string& state, int layer = -1, float normalizedTime = kKeepTime);
  /// Sets a bool parameter (an unknown one is logged and ignored).
  void SetBool(const std::string& name, bool value);
  /// A bool parameter (false, logged, when unknown).
  bool GetBool(const std::string& name) const;
  /// True when the parameter exists.
  bool HasParameter(const std::string& name) const;

  /// Name of the current state ("" before any).
  const std::string& currentStateName() const;
  /// True when the current state has that name.
  bool IsInState(const std::string& name) const { return current_ >= 0 && currentStateName() == name; }
  /// Time in the state over the clip length; past 1 once a clip has ended or looped.
  float normalizedTime() const;
  /// Overall playback speed.
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  /// Moves playback on by dt game seconds: transitions, events, then the pose (Update calls it).
  void Advance(float dt);
  /// Applies the current state's pose now, without moving time or firing events.
  void ApplyPose();

  void Update() override;

  static void Reflect(TypeBuilder<Animator>& t);

 private:
  struct Parameter {
    std::string name;
    bool value = false;
  };
  struct Binding {
    Ref<GameObject> target;
    bool resolved = false;
    bool warned = false;
    long lastKey = -1;  // step curves are applied when their key changes
  };
  const AnimatorState* FindState(const std::string& name) const;
  const Parameter* FindParameter(const std::string& name) const;
  void Enter(int index, double time);
  bool TryTransition();
  bool StateLoops() const;
  double ClipLength() const;
  /// Fires events passed from t0 to t1; false when a handler changed the state or stopped the animator.
  bool FireEvents(double t0, double t1);
  GameObject* Target(size_t curve);
  void PlayFromStart(const std::string& state) { Play(state, -1, 0); }
  void SetTrue(const std::string& name) { SetBool(name, true); }
  void SetFalse(const std::string& name) { SetBool(name, false); }

  std::vector<AnimatorState> states_;
  std::vector<Parameter> parameters_;
  std::vector<AnimatorTransition> transitions_;
  std::string defaultState_;
  float speed_ = 1;

  int current_ = -1;
  double time_ = 0;       // seconds into the current state, not wrapped
  uint64_t entries_ = 0;  // bumped on every state entry, so event handlers that switch state are noticed
  std::vector<Binding> bindings_;

  friend struct AnimatorFields;
};

}  // namespace lk
