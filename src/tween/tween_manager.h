#pragma once
// Runs every tween of the game: a pool of reused slots stepped once per frame with the scene's game time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "engine/loop/frame_loop.h"
#include "engine/object/game_object.h"
#include "tween/tween_def.h"

namespace lk {

class TweenManager : public FrameSystem {
 public:
  /// A manager; the first one made becomes the current one.
  TweenManager();
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// The manager the game's code starts tweens on, or nullptr when none exists.
  static TweenManager* Current();
  /// Makes this the current manager.
  void MakeCurrent();

  /// Advances every tween by the scene's game time of this frame (time scale 0 freezes them).
  void AfterUpdate(Scene& scene) override;
  /// Advances every tween by dt game seconds, then runs the callbacks due, in the order things happened.
  void Update(float dt);

  // Starting tweens. Each returns none when nothing was started (no target, unknown path): no callback comes
  // then.
  /// Moves the target's position (world or local, per def.space and def.axes) to a point.
  TweenHandle MoveTo(GameObject* target, Vec3 to, TweenDef def = {});
  /// Moves the target's position by an offset in the chosen space.
  TweenHandle MoveBy(GameObject* target, Vec3 offset, TweenDef def = {});
  /// Moves the target along points (in def.space), from its current position unless def.pathFromCurrent is
  /// off.
  TweenHandle MoveAlongPath(GameObject* target, std::vector<Vec3> points, TweenDef def = {});
  /// Moves the target along the points of the NamedPath registered under pathName; none when no such path.
  TweenHandle MoveAlongPath(GameObject* target, std::string_view pathName, bool reversed, TweenDef def = {});
  /// Turns the target to Euler angles in degrees, the short way round on each axis.
  TweenHandle RotateTo(GameObject* target, Vec3 degrees, TweenDef def = {});
  /// Turns the target by Euler angles in degrees (any amount, several turns included).
  TweenHandle RotateBy(GameObject* target, Vec3 degrees, TweenDef def = {});
  /// Turns the target by whole turns per axis (1.0 = 360 degrees).
  TweenHandle RotateByTurns(GameObject* target, Vec3 turns, TweenDef def = {}) {
    return RotateBy(target, turns * 360.0f, std::move(def));
  }
  /// Scales the target's local scale to a value on the axes of def.axes.
  TweenHandle ScaleTo(GameObject* target, Vec3 scale, TweenDef def = {});
  /// Multiplies the target's local scale by factors per axis.
  TweenHandle ScaleBy(GameObject* target, Vec3 factors, TweenDef def = {});
  /// Fades every Colored component of the target (channel def.channel) to a colour; mask picks rgb and/or
  /// alpha.
  TweenHandle ColorTo(GameObject* target, Color to, TweenDef def = {}, uint8_t mask = kColorAll);
  /// Fades only the alpha of the target's Colored components (canvas groups included).
  TweenHandle AlphaTo(GameObject* target, float alpha, TweenDef def = {}) {
    return ColorTo(target, Color{0, 0, 0, alpha}, std::move(def), kColorAlpha);
  }
  /// Animates a number for code that applies it itself; owner (optional) ties it to an object's life and
  /// queries.
  TweenHandle ValueTo(float from, float to, std::function<void(float)> apply, TweenDef def = {},
                      GameObject* owner = nullptr);
  /// Animates a vector for code that applies it itself.
  TweenHandle ValueTo(Vec3 from, Vec3 to, std::function<void(Vec3)> apply, TweenDef def = {},
                      GameObject* owner = nullptr);

  // One tween.
  /// True while the tween runs (paused included).
  bool IsAlive(TweenHandle h) const;
  /// Ends the tween; with finish, its end value is applied and its completion callbacks run.
  void Stop(TweenHandle h, bool finish = false);
  /// Freezes the tween where it is.
  void Pause(TweenHandle h);
  /// Continues a paused tween from where it paused.
  void Resume(TweenHandle h);

  // Tweens of an object (or of every object), optionally by name and with the object's descendants.
  /// Ends the matching tweens; with finish each jumps to its end (endless loops: the end of the current leg),
  /// applies it and calls back. Returns how many were ended.
  int StopAll(const TweenQuery& query = {}, bool finish = false);
  /// Pauses the matching tweens; returns how many.
  int PauseAll(const TweenQuery& query);
  /// Resumes the matching tweens; returns how many.
  int ResumeAll(const TweenQuery& query);
  /// True when a matching tween runs (paused ones count).
  bool IsTweening(const TweenQuery& query) const { return Count(query) > 0; }
  /// Number of matching running tweens.
  int Count(const TweenQuery& query = {}) const;
  /// Number of running tweens that will end by themselves: not paused and not endless loops.
  int CountEnding() const;
  /// Ends every tween silently (a scene is being replaced).
  void Clear();

  /// The reduced-motion switch: while on, transitions jump to their end and flourishes of motion pulse in
  /// colour (TweenMotion). A change ends the flourishes running, so their owners start them again in the
  /// new form.
  void SetReducedMotion(bool reduced);
  /// True while motion is reduced.
  bool reducedMotion() const { return reducedMotion_; }

  /// Slots in the pool (for tests and benchmarks).
  size_t Capacity() const { return hot_.size(); }
  /// Reserves pool slots ahead, so starting that many tweens allocates only their own data.
  void Reserve(size_t slots);

 private:
  enum class Kind : uint8_t { Move, MovePath, Rotate, Scale, Color, ValueFloat, ValueVec3 };
  enum class State : uint8_t { Free, Live, Completed, Dead };
  // Per-frame data of a slot, kept small and together so stepping thousands of tweens stays in cache.
  struct Hot {
    Ref<GameObject> target;
    double elapsed = 0;  // within the current leg
    Vec3 from{}, to{};
    Color colorTo{};
    float delay = 0;
    float duration = 0;
    float speed = 0;
    int32_t legs = 1;  // legs in all; -1 endless
    int32_t leg = 0;   // current leg (its parity only, when endless)
    uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Move;
    Ease ease = Ease::Linear;
    TweenLoop loop = TweenLoop::None;
    TweenSpace space = TweenSpace::World;
    uint8_t axes = kAxesAll;
    uint8_t colorMask = kColorAll;
    uint8_t channel = 0;  // ColorChannel
    bool hasTarget = false;
    bool relative = false;
    bool useSpeed = false;
    bool started = false;
    bool paused = false;
    bool curved = true;
    bool fromCurrent = true;
    bool hasStartCallback = false;
    bool hasCompleteCallback = false;
    bool flourish = false;
  };
  struct ColorTarget {
    Ref<Component> component;
    Colored* colored = nullptr;
    Color from{};
  };
  // Points of a path tween and the components of a colour tween.
  struct Shape {
    std::vector<Vec3> path;
    std::vector<float> pathTable;
    std::vector<ColorTarget> colors;
  };
  // Callbacks by method name; most tweens have none, so they live apart.
  struct Messages {
    Ref<GameObject> target;
    std::string startMessage, startArgument;
    std::string completeMessage, completeArgument;
  };
  // Data a slot needs only when it starts, ends or calls out. The parts made on demand stay with the slot,
  // so a reused slot does not allocate them again.
  struct Cold {
    std::string name;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::variant<std::monostate, std::function<void(float)>, std::function<void(Vec3)>> apply;
    std::unique_ptr<Shape> shape;
    std::unique_ptr<Messages> messages;
  };
  struct Event {
    uint32_t slot;
    uint32_t sequence;
    float when;  // seconds into the frame at which it happened
    bool complete;
  };

  uint32_t Allocate();
  Shape& ShapeOf(uint32_t slot);
  TweenHandle Create(Kind kind, GameObject* target, Vec3 to, bool relative, TweenDef&& def);
  void Step(uint32_t slot, float dt);
  void Begin(uint32_t slot, GameObject* go);
  void Apply(uint32_t slot, GameObject* go, float eased);
  void Finish(uint32_t slot);
  void End(uint32_t slot, bool withCallbacks, float when);
  void PushEvent(uint32_t slot, float when, bool complete);
  void Flush();
  void Compact();
  void Release(uint32_t slot);
  bool Matches(uint32_t slot, const TweenQuery& q) const;
  void Message(uint32_t slot, bool complete);

  // Cold data in fixed chunks: a callback runs in place while the tweens it starts grow the pool.
  static constexpr size_t kChunk = 256;
  Cold& ColdAt(uint32_t s) { return coldChunks_[s / kChunk][s % kChunk]; }
  const Cold& ColdAt(uint32_t s) const { return coldChunks_[s / kChunk][s % kChunk]; }

  std::vector<Hot> hot_;
  std::vector<std::unique_ptr<Cold[]>> coldChunks_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;  // slots in start order; ended ones are swept out between frames
  std::vector<Event> events_;
  uint32_t sequence_ = 0;
  size_t deadCount_ = 0;
  bool updating_ = false;
  bool flushing_ = false;
  bool reducedMotion_ = false;
  std::thread::id thread_;
};

/// The current tween manager; asserts (and hands out a spare manager that never runs) when there is none.
TweenManager& Tweens();

}  // namespace lk
