/*
 * Runs tweens in pooled slots: Hot holds timing and end values, Cold the name, callbacks and path
 * or colour data. The starting calls go through Create, which fills a slot and appends it to
 * active_. Update steps the active slots: Begin reads the start value, Apply writes the eased one
 * and End retires the tween. Start and completion callbacks are queued as events for Flush, and
 * Compact then returns dead slots to free_. The updating_ and flushing_ flags hold both back
 * during a pass, so slot numbers stay valid while callbacks start or stop tweens.
 */
#include "tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/assert.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "tween/named_path.h"
#include "tween/tween_path.h"

namespace lk {
namespace {

// The manager Tweens() hands out. The first one constructed claims it, and MakeCurrent replaces
// it.
TweenManager* gCurrent = nullptr;

// Float frame times summed up miss a leg's end by a hair; that much counts as reaching it.
constexpr double kTimeEpsilon = 1e-6;
// A looping tween shorter than this would spin through thousands of legs a frame.
constexpr float kMinLoopDuration = 1e-3f;
// Smallest size Allocate asks for; after that it asks for double the present size.
constexpr size_t kFirstPoolSize = 64;

float Mix(float a, float b, float e) {
  // The formula alone can miss b through rounding: from 1e8 to 1, b - a rounds to -1e8 and the sum
  // gives 0. Values of e outside 0..1 extrapolate, which lets an ease overshoot.
  if (e == 1.0f) return b;  // land exactly on the target
  return a + (b - a) * e;
}
Vec3 Mix(Vec3 a, Vec3 b, float e) {
  return {Mix(a.x, b.x, e), Mix(a.y, b.y, e), Mix(a.z, b.z, e)};
}

// Keeps the axes outside the mask at their current value.
Vec3 Merge(Vec3 current, Vec3 v, uint8_t axes) {
  return {axes & kAxisX ? v.x : current.x, axes & kAxisY ? v.y : current.y, axes & kAxisZ ? v.z : current.z};
}

// Signed shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to) {
  // From 350 to 10 the difference is -340, and adding 360 gives a turn of 20. A difference of
  // exactly -180 becomes 180, so a half turn goes the positive way.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// Straight-line distance over the masked channels only, used to turn a colour speed into a
// duration. Black to white over RGB is the square root of 3, about 1.73.
float ColorDistance(Color a, Color b, uint8_t mask) {
  float s = 0;
  if (mask & kColorRgb)
    s += (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
  if (mask & kColorAlpha) s += (a.a - b.a) * (a.a - b.a);
  return std::sqrt(s);
}

float NonNegative(float v, const char* what) {
  // NaN fails this comparison too, so it is reported and replaced by 0 like a negative number.
  if (v >= 0) return v;
  log::DataError(std::string("tween ") + what + " must not be negative; 0 is used", log::Channel::General);
  return 0;
}

}  // namespace

// Remembers the constructing thread, which Update asserts it is called on.
TweenManager::TweenManager() : thread_(std::this_thread::get_id()) {
  if (!gCurrent) gCurrent = this;
}

TweenManager::~TweenManager() {
  // No other manager takes over by itself: Current() is null until MakeCurrent is called or a new
  // manager is constructed.
  if (gCurrent == this) gCurrent = nullptr;
}

TweenManager* TweenManager::Current() {
  return gCurrent;
}
void TweenManager::MakeCurrent() {
  gCurrent = this;
}

TweenManager& Tweens() {
  if (TweenManager* m = TweenManager::Current()) return *m;
  LK_ASSERT(false && "no TweenManager exists");
  // Never made current and never stepped: tweens started on it simply do not run.
  static TweenManager* spare = [] {
    auto* m = new TweenManager();
    // The constructor has just claimed the empty current place, so it is given back here.
    if (TweenManager::Current() == m) gCurrent = nullptr;
    return m;
  }();
  return *spare;
}

void TweenManager::Reserve(size_t slots) {
  const size_t old = hot_.size();
  if (slots <= old) return;
  // Rounded up to whole chunks, because Cold data is allocated a chunk at a time. Growing hot_ may
  // move every Hot, so references to it don't survive a new tween; Cold chunks stay where they
  // are.
  slots = (slots + kChunk - 1) / kChunk * kChunk;
  hot_.resize(slots);
  while (coldChunks_.size() * kChunk < slots) coldChunks_.push_back(std::make_unique<Cold[]>(kChunk));
  // Everything a frame can push is reserved here, so stepping never allocates.
  free_.reserve(slots);
  active_.reserve(slots);
  // Two per slot: one start and one completion event.
  events_.reserve(2 * slots);
  // Pushed from high to low, so Allocate, which pops from the back, hands out the lowest new slot
  // first.
  for (size_t i = slots; i-- > old;) free_.push_back(static_cast<uint32_t>(i));
}

// Creates the Shape on first use only. Release empties it but keeps it, so a later path or colour
// tween in this slot reuses it.
TweenManager::Shape& TweenManager::ShapeOf(uint32_t s) {
  Cold& c = ColdAt(s);
  if (!c.shape) c.shape = std::make_unique<Shape>();
  return *c.shape;
}

uint32_t TweenManager::Allocate() {
  if (free_.empty()) Reserve(std::max(kFirstPoolSize, hot_.size() * 2));
  uint32_t s = free_.back();
  free_.pop_back();
  return s;
}

// Common entry of all starting calls. It touches neither the target's transform nor its colours:
// start values are read by Begin once the delay is over. A none handle means nothing was started,
// and callers must test for it before indexing the slot.
TweenHandle TweenManager::Create(Kind kind, GameObject* target, Vec3 to, bool relative, TweenDef&& def) {
  const bool isValue = kind == Kind::ValueFloat || kind == Kind::ValueVec3;
  if (!target && !isValue) {
    log::Warning("tween without a target object; nothing started", log::Channel::General);
    return {};
  }
  if (target && target->IsDestroying()) return {};
  if (reducedMotion_ && target) {
    const bool motion =
        kind == Kind::Move || kind == Kind::MovePath || kind == Kind::Rotate || kind == Kind::Scale;
    if (motion && def.motion == TweenMotion::Flourish) {
      const Color calm = def.calmColor;
      // ColorTo comes back into Create with Kind::Color, which doesn't count as motion, so this
      // redirects only once. The colour is copied out first because def is moved from in the same
      // call.
      return ColorTo(target, calm, std::move(def), kColorRgb);
    }
    const bool pan = (kind == Kind::Move || kind == Kind::MovePath) && target->GetComponent<Camera>();
    if (def.motion == TweenMotion::Transition || pan) {
      // Speed has to be switched off as well, or Begin would overwrite the zero duration. The
      // delay is kept, so the jump still happens at its appointed time and the callbacks still
      // run.
      def.useSpeed = false;
      def.duration = 0;
      def.loop = TweenLoop::None;
    }
  }
  const uint32_t s = Allocate();
  Hot& h = hot_[s];
  h.target = target;
  // Kept apart from the reference, so that a target which has died (the tween ends) can be told
  // from a value tween without an owner (it runs on).
  h.hasTarget = target != nullptr;
  h.state = State::Live;
  h.kind = kind;
  h.ease = def.ease;
  h.loop = def.loop;
  h.space = def.space;
  h.axes = def.axes;
  h.colorMask = kColorAll;
  h.relative = relative;
  h.useSpeed = def.useSpeed;
  h.started = false;
  h.paused = false;
  h.curved = def.pathCurved;
  h.fromCurrent = def.pathFromCurrent;
  // 1 for a tween that doesn't loop, the given count for a counted loop, -1 for an endless one.
  // Step, Finish and CountEnding all rely on this coding.
  h.legs = def.loop == TweenLoop::None ? 1 : (def.loops >= 1 ? def.loops : -1);
  h.leg = 0;
  h.delay = NonNegative(def.delay, "delay");
  // With useSpeed the duration stays 0 until Begin can measure the distance.
  h.duration = def.useSpeed ? 0.0f : NonNegative(def.duration, "duration");
  h.speed = def.speed;
  h.elapsed = 0;
  h.from = {};
  h.to = to;
  h.channel = static_cast<uint8_t>(def.channel);
  h.flourish = def.motion == TweenMotion::Flourish;

  Cold& c = ColdAt(s);
  c.name = std::move(def.name);
  c.onStart = std::move(def.onStart);
  c.onComplete = std::move(def.onComplete);
  const bool startMessage = !def.onStartMessage.empty(), completeMessage = !def.onCompleteMessage.empty();
  if (startMessage || completeMessage) {
    if (!c.messages) c.messages = std::make_unique<Messages>();
    Messages& m = *c.messages;
    m.target = def.messageTarget;
    m.startMessage = std::move(def.onStartMessage);
    m.startArgument = std::move(def.onStartArgument);
    m.completeMessage = std::move(def.onCompleteMessage);
    m.completeArgument = std::move(def.onCompleteArgument);
  }
  // Copied into Hot so that stepping can skip the event for a tween nobody listens to.
  h.hasStartCallback = c.onStart || startMessage;
  h.hasCompleteCallback = c.onComplete || completeMessage;
  active_.push_back(s);
  // The slot is shifted by one because index 0 means none. The generation is left as the slot's
  // previous End made it, which is why older handles to this slot no longer match.
  return {s + 1, h.generation};
}

TweenHandle TweenManager::MoveTo(GameObject* target, Vec3 to, TweenDef def) {
  return Create(Kind::Move, target, to, false, std::move(def));
}

TweenHandle TweenManager::MoveBy(GameObject* target, Vec3 offset, TweenDef def) {
  return Create(Kind::Move, target, offset, true, std::move(def));
}

TweenHandle TweenManager::MoveAlongPath(GameObject* target, std::vector<Vec3> points, TweenDef def) {
  if (points.empty()) {
    log::Warning("path tween with no points; nothing started", log::Channel::General);
    return {};
  }
  // Read now, as def is moved from in the next statement.
  const bool curved = def.pathCurved;
  TweenHandle h = Create(Kind::MovePath, target, {}, false, std::move(def));
  // A flourish may have become a colour pulse (reduced motion); it has no path.
  if (!h || hot_[h.index - 1].kind != Kind::MovePath) return h;
  Shape& shape = ShapeOf(h.index - 1);
  shape.path = std::move(points);
  // Room for the start point and the length table, filled in when the tween starts.
  shape.path.reserve(shape.path.size() + 1);
  shape.pathTable.reserve(PathTableSize(shape.path.size() + 1, curved));
  return h;
}

TweenHandle TweenManager::MoveAlongPath(GameObject* target, std::string_view pathName, bool reversed,
                                        TweenDef def) {
  NamedPath* path = FindNamedPath(pathName);
  // An unknown name, or a path without points, yields a none handle and starts nothing.
  if (!path) return {};
  std::vector<Vec3> points = path->WorldPoints(reversed);
  if (points.empty()) return {};
  // A named path holds world positions, whatever space the caller asked for.
  def.space = TweenSpace::World;
  return MoveAlongPath(target, std::move(points), std::move(def));
}

TweenHandle TweenManager::RotateTo(GameObject* target, Vec3 degrees, TweenDef def) {
  return Create(Kind::Rotate, target, degrees, false, std::move(def));
}

TweenHandle TweenManager::RotateBy(GameObject* target, Vec3 degrees, TweenDef def) {
  return Create(Kind::Rotate, target, degrees, true, std::move(def));
}

TweenHandle TweenManager::ScaleTo(GameObject* target, Vec3 scale, TweenDef def) {
  return Create(Kind::Scale, target, scale, false, std::move(def));
}

TweenHandle TweenManager::ScaleBy(GameObject* target, Vec3 factors, TweenDef def) {
  return Create(Kind::Scale, target, factors, true, std::move(def));
}

TweenHandle TweenManager::ColorTo(GameObject* target, Color to, TweenDef def, uint8_t mask) {
  // Read before def is moved into Create.
  const bool children = def.includeChildren;
  TweenHandle h = Create(Kind::Color, target, {}, false, std::move(def));
  if (!h) return h;
  hot_[h.index - 1].colorTo = to;
  hot_[h.index - 1].colorMask = mask;
  Shape& shape = ShapeOf(h.index - 1);
  // The components are collected once, here; ones added to the target later are not coloured. The
  // component reference tells whether the Colored pointer beside it may still be used, so a
  // Colored that is no Component is left out. The start colours are filled in by Begin.
  std::vector<Colored*> found =
      children ? target->GetComponentsInChildren<Colored>(true) : target->GetComponents<Colored>();
  for (Colored* col : found)
    if (auto* comp = dynamic_cast<Component*>(col)) shape.colors.push_back({comp, col, {}});
  if (shape.colors.empty())
    // Runs for its time anyway, so whoever waits for it carries on.
    log::Warning(
        "colour tween on \"" + target->Path() + "\", which has no colour component; it changes nothing",
        log::Channel::General);
  return h;
}

TweenHandle TweenManager::ValueTo(float from, float to, std::function<void(float)> apply, TweenDef def,
                                  GameObject* owner) {
  TweenHandle h = Create(Kind::ValueFloat, owner, {to, 0, 0}, false, std::move(def));
  if (!h) return h;
  // Create clears the start value, so it is written afterwards. A float travels in x with y and z
  // at 0, which makes the vector length in Begin the plain difference.
  hot_[h.index - 1].from = {from, 0, 0};
  ColdAt(h.index - 1).apply = std::move(apply);
  return h;
}

TweenHandle TweenManager::ValueTo(Vec3 from, Vec3 to, std::function<void(Vec3)> apply, TweenDef def,
                                  GameObject* owner) {
  TweenHandle h = Create(Kind::ValueVec3, owner, to, false, std::move(def));
  if (!h) return h;
  hot_[h.index - 1].from = from;
  ColdAt(h.index - 1).apply = std::move(apply);
  return h;
}

// ---------------------------------------------------------------------------------------------------------
// Stepping

void TweenManager::AfterUpdate(Scene& scene) {
  Update(scene.clock().deltaTime());
}

void TweenManager::Update(float dt) {
  LK_ASSERT(std::this_thread::get_id() == thread_);
  // Frees the slots of tweens stopped since the last frame before stepping the rest.
  Compact();
  // No game time passing (time scale 0) leaves every tween exactly where it is.
  if (dt > 0) {
    updating_ = true;
    // Tweens started by callbacks during the pass wait for the next frame.
    const size_t n = active_.size();
    // Goes by index because a value callback may start a tween and make active_ reallocate.
    for (size_t i = 0; i < n; ++i) Step(active_[i], dt);
    updating_ = false;
  }
  Flush();
  Compact();
}

void TweenManager::Step(uint32_t s, float dt) {
  Hot& h = hot_[s];
  // A paused tween doesn't count down its delay either.
  if (h.state != State::Live || h.paused) return;
  GameObject* go = nullptr;
  if (h.hasTarget) {
    go = h.target.Get();
    if (!go || go->IsDestroying()) {
      // A tween whose target is gone ends without its completion callback.
      End(s, false, 0);
      return;
    }
    // A hidden object's tweens wait for it to come back.
    if (!go->activeInHierarchy()) return;
  }
  double t = dt;
  if (!h.started) {
    if (h.delay > t) {
      h.delay -= dt;
      return;
    }
    // Only the time left after the delay is played: with a delay of 0.25 and a frame of 0.4, the
    // tween starts 0.15 in and its start event is stamped 0.25. That event waits for Flush, so
    // onStart runs after the first value was applied.
    t -= h.delay;
    h.delay = 0;
    Begin(s, go);
    if (h.hasStartCallback) PushEvent(s, static_cast<float>(dt - t), false);
  }
  h.elapsed += t;
  // Read after Begin, which may have set the duration from the speed.
  const double d = h.duration;
  bool done = false;
  double over = 0;
  if (h.elapsed >= d - kTimeEpsilon) {
    // Clamping elapsed to the duration makes the progress exactly 1, so the last value is the
    // exact end value. The overshoot is kept to stamp the completion at its moment within the
    // frame.
    if (h.legs == 1) {
      done = true;
      over = std::max(0.0, h.elapsed - d);
      h.elapsed = d;
    } else {
      // Loops have a duration above zero; a long frame may pass several legs at once.
      const double passed = std::floor((h.elapsed + kTimeEpsilon) / d);
      if (h.legs < 0) {
        // Only odd or even matters for an endless loop, so leg stays 0 or 1 and can't overflow.
        // With a duration of 0.1 and 0.35 elapsed, 3 legs have passed: leg 0 becomes 1 and 0.05
        // remains.
        h.leg = (h.leg + static_cast<int32_t>(std::fmod(passed, 2.0))) & 1;
        h.elapsed = std::max(0.0, h.elapsed - passed * d);
      } else {
        // Legs left after the current one. For 3 legs of 1 s on leg 0 this is 2: at 2.5 s two legs
        // have passed and the last is half done; at 3.25 s three have passed, so the tween is done
        // with 0.25 over.
        const double remaining = static_cast<double>(h.legs - 1 - h.leg);
        if (passed > remaining) {
          done = true;
          over = std::max(0.0, h.elapsed - (remaining + 1) * d);
          h.leg = h.legs - 1;
          h.elapsed = d;
        } else {
          h.leg += static_cast<int32_t>(passed);
          h.elapsed = std::max(0.0, h.elapsed - passed * d);
        }
      }
    }
  }
  // A zero duration goes straight to the end value instead of dividing by zero.
  float u = d > 0 ? static_cast<float>(h.elapsed / d) : 1.0f;
  // Odd legs run backwards, so a ping-pong of 2 legs ends on its start value.
  if (h.loop == TweenLoop::PingPong && (h.leg & 1)) u = 1.0f - u;
  Apply(s, go, EvaluateEase(h.ease, u));
  // A value callback may have stopped this tween, or grown the pool: look the slot up again.
  if (done && hot_[s].state == State::Live) End(s, true, static_cast<float>(dt - over));
}

// Runs once, when the delay is over or Finish skips it. Reads the start value, turns a relative
// goal into an absolute one and measures the distance that useSpeed needs.
void TweenManager::Begin(uint32_t s, GameObject* go) {
  Hot& h = hot_[s];
  Cold& c = ColdAt(s);
  h.started = true;
  Transform* tr = go ? go->transform() : nullptr;
  const bool world = h.space == TweenSpace::World;
  float distance = 0;
  switch (h.kind) {
    case Kind::Move: {
      const Vec3 cur = world ? tr->position() : tr->localPosition();
      h.from = cur;
      // Unwritten axes get equal start and end, so they add nothing to the distance. From (1, 2,
      // 0) to (4, 6, 0) on X only, the goal is (4, 2, 0) and the distance 3; at speed 6 that takes
      // 0.5 s.
      h.to = Merge(cur, h.relative ? cur + h.to : h.to, h.axes);
      distance = (h.to - h.from).Length();
      break;
    }
    case Kind::MovePath: {
      Shape& p = *c.shape;
      // MoveAlongPath reserved room for this extra point.
      if (h.fromCurrent) p.path.insert(p.path.begin(), world ? tr->position() : tr->localPosition());
      distance = BuildPathTable(p.path, h.curved, p.pathTable);
      break;
    }
    case Kind::Rotate: {
      const Vec3 cur = world ? tr->eulerAngles() : tr->localEulerAngles();
      h.from = cur;
      // An absolute goal takes the shortest turn on each axis, so 350 to 10 is stored as 350 to
      // 370. A relative turn isn't shortened: 720 degrees means two full turns.
      h.to = h.relative ? cur + h.to
                        : cur + Vec3{DeltaAngle(cur.x, h.to.x), DeltaAngle(cur.y, h.to.y),
                                     DeltaAngle(cur.z, h.to.z)};
      distance = (h.to - h.from).Length();
      break;
    }
    case Kind::Scale: {
      const Vec3 cur = tr->localScale();
      h.from = cur;
      // Relative scale is a factor: 2 scaled by 1.5 goes to 3.
      const Vec3 to = h.relative ? Vec3{cur.x * h.to.x, cur.y * h.to.y, cur.z * h.to.z} : h.to;
      h.to = Merge(cur, to, h.axes);
      distance = (h.to - h.from).Length();
      break;
    }
    case Kind::Color: {
      const auto channel = static_cast<ColorChannel>(h.channel);
      for (ColorTarget& t : c.shape->colors)
        if (t.component.Alive()) t.from = t.colored->GetColor(channel);
      // The first component alone sets the distance, so a group of colours moves with one shared
      // timing.
      if (!c.shape->colors.empty()) distance = ColorDistance(c.shape->colors[0].from, h.colorTo, h.colorMask);
      break;
    }
    case Kind::ValueFloat:
    case Kind::ValueVec3:
      distance = (h.to - h.from).Length();
      break;
  }
  if (h.useSpeed) {
    if (h.speed > 0 && std::isfinite(h.speed)) {
      h.duration = distance / h.speed;
    } else {
      log::DataError("tween speed must be above 0; the tween jumps to its end", log::Channel::General);
      h.duration = 0;
    }
  }
  // Step divides by the duration when counting legs, so a loop must never have zero. The negated
  // test also catches NaN.
  if (h.legs != 1 && !(h.duration >= kMinLoopDuration)) h.duration = kMinLoopDuration;
}

void TweenManager::Apply(uint32_t s, GameObject* go, float e) {
  const Hot& h = hot_[s];
  const bool world = h.space == TweenSpace::World;
  switch (h.kind) {
    case Kind::Move: {
      if (h.axes == 0) return;
      Transform* tr = go->transform();
      Vec3 v = Mix(h.from, h.to, e);
      // The other axes are read afresh at each step, so whatever else moves the object along them
      // is not undone.
      if (h.axes != kAxesAll) v = Merge(world ? tr->position() : tr->localPosition(), v, h.axes);
      world ? tr->SetPosition(v) : tr->SetLocalPosition(v);
      return;
    }
    case Kind::MovePath: {
      const Shape& p = *ColdAt(s).shape;
      const Vec3 v = PathPointAt(p.path, p.pathTable, h.curved, e);
      world ? go->transform()->SetPosition(v) : go->transform()->SetLocalPosition(v);
      return;
    }
    case Kind::Rotate: {
      const Vec3 v = Mix(h.from, h.to, e);
      world ? go->transform()->SetEulerAngles(v) : go->transform()->SetLocalEulerAngles(v);
      return;
    }
    case Kind::Scale: {
      if (h.axes == 0) return;
      Transform* tr = go->transform();
      Vec3 v = Mix(h.from, h.to, e);
      if (h.axes != kAxesAll) v = Merge(tr->localScale(), v, h.axes);
      tr->SetLocalScale(v);
      return;
    }
    case Kind::Color: {
      const auto channel = static_cast<ColorChannel>(h.channel);
      for (const ColorTarget& t : ColdAt(s).shape->colors) {
        if (!t.component.Alive()) continue;
        // With a partial mask the current colour is read first, so the channels outside the mask
        // keep their values.
        Color out = h.colorMask == kColorAll ? Color{} : t.colored->GetColor(channel);
        if (h.colorMask & kColorRgb) {
          out.r = Mix(t.from.r, h.colorTo.r, e);
          out.g = Mix(t.from.g, h.colorTo.g, e);
          out.b = Mix(t.from.b, h.colorTo.b, e);
        }
        if (h.colorMask & kColorAlpha) out.a = Mix(t.from.a, h.colorTo.a, e);
        t.colored->SetColor(out, channel);
      }
      return;
    }
    case Kind::ValueFloat: {
      const float v = Mix(h.from.x, h.to.x, e);
      // Alternative 1 holds the float callback and 2 the Vec3 one. The callback may start tweens
      // and move hot_, so h must not be used after it.
      if (const auto* fn = std::get_if<1>(&ColdAt(s).apply); fn && *fn) (*fn)(v);
      return;
    }
    case Kind::ValueVec3: {
      const Vec3 v = Mix(h.from, h.to, e);
      if (const auto* fn = std::get_if<2>(&ColdAt(s).apply); fn && *fn) (*fn)(v);
      return;
    }
  }
}

// Jumps a live tween to its end and queues its completion. One still in its delay has to go
// through Begin first, since relative goals and start values don't exist before that.
void TweenManager::Finish(uint32_t s) {
  GameObject* go = nullptr;
  if (hot_[s].hasTarget) {
    go = hot_[s].target.Get();
    if (!go || go->IsDestroying()) {
      End(s, false, 0);
      return;
    }
  }
  if (!hot_[s].started) {
    hot_[s].delay = 0;
    Begin(s, go);
    if (hot_[s].hasStartCallback) PushEvent(s, 0, false);
  }
  Hot& h = hot_[s];
  // A counted loop ends on its last leg; an endless one on the end of the leg it is in.
  if (h.legs > 0) h.leg = h.legs - 1;
  h.elapsed = h.duration;
  // A ping-pong that ends on an odd leg finishes at its start value: 2 legs give 0, 3 legs give 1.
  const float u = h.loop == TweenLoop::PingPong && (h.leg & 1) ? 0.0f : 1.0f;
  Apply(s, go, EvaluateEase(h.ease, u));
  if (hot_[s].state == State::Live) End(s, true, 0);
}

void TweenManager::End(uint32_t s, bool withCallbacks, float when) {
  Hot& h = hot_[s];
  ++h.generation;  // handles read none from here on
  if (withCallbacks && h.hasCompleteCallback) {
    // Completed keeps the slot occupied until Flush has run the callback. Without one the slot is
    // dead at once, and deadCount_ tells Compact that there is work.
    h.state = State::Completed;
    PushEvent(s, when, true);
  } else {
    h.state = State::Dead;
    ++deadCount_;
  }
}

void TweenManager::PushEvent(uint32_t s, float when, bool complete) {
  events_.push_back({s, sequence_++, when, complete});
}

void TweenManager::Flush() {
  // During a pass events just pile up for the Flush that follows it; during a flush the running
  // loop picks them up.
  if (updating_ || flushing_ || events_.empty()) return;
  flushing_ = true;
  // Things that happened earlier in the frame call back first; ties keep the order they were found in.
  std::sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
    return a.when < b.when || (a.when == b.when && a.sequence < b.sequence);
  });
  // Callbacks may end or finish more tweens; their events are appended and run in this same pass.
  for (size_t i = 0; i < events_.size(); ++i) {
    // Copied because a callback can append events and make the vector reallocate.
    const Event e = events_[i];
    Cold& c = ColdAt(e.slot);  // stays in place however the pool grows meanwhile
    const State st = hot_[e.slot].state;
    if (!e.complete) {
      // A short tween may have completed in the frame it started in, so Completed still gets its
      // start callback. One stopped in the meantime gets none.
      if (st != State::Live && st != State::Completed) continue;
      if (c.onStart) c.onStart();
      Message(e.slot, false);
    } else {
      if (st != State::Completed) continue;
      // Marked dead before the callback, so a Clear from inside it doesn't count the slot again.
      // Compact is held back while flushing, so the slot can't be reused under the callback.
      hot_[e.slot].state = State::Dead;
      ++deadCount_;
      if (c.onComplete) c.onComplete();
      Message(e.slot, true);
    }
  }
  events_.clear();
  flushing_ = false;
}

void TweenManager::Message(uint32_t s, bool complete) {
  const Messages* m = ColdAt(s).messages.get();
  if (!m) return;
  const std::string& method = complete ? m->completeMessage : m->startMessage;
  if (method.empty()) return;
  GameObject* to = nullptr;
  // A receiver named in the definition is not replaced by the tween's own target when it has died.
  if (m->target.Id())
    to = m->target.Get();
  else if (hot_[s].hasTarget)
    to = hot_[s].target.Get();
  // The receiver is gone: the call is dropped, as a destroyed object's would be.
  if (!to || to->IsDestroying()) return;
  if (to->SendMessage(method, complete ? m->completeArgument : m->startArgument) == 0)
    log::Warning("tween callback \"" + method + "\": no component of \"" + to->Path() + "\" has that method",
                 log::Channel::General);
}

void TweenManager::Compact() {
  if (updating_ || flushing_ || deadCount_ == 0) return;
  // Moves the surviving slots forward in place, keeping the order in which tweens were started.
  size_t w = 0;
  for (size_t r = 0; r < active_.size(); ++r) {
    const uint32_t s = active_[r];
    if (hot_[s].state == State::Dead)
      Release(s);
    else
      active_[w++] = s;
  }
  active_.resize(w);
  deadCount_ = 0;
}

// Drops the callbacks along with everything they captured, but keeps the Shape and Messages
// objects for the next user of the slot. The generation must not be reset, or old handles would
// match again.
void TweenManager::Release(uint32_t s) {
  Cold& c = ColdAt(s);
  c.name.clear();
  c.onStart = nullptr;
  c.onComplete = nullptr;
  c.apply = std::monostate{};
  if (c.shape) {
    c.shape->path.clear();
    c.shape->pathTable.clear();
    c.shape->colors.clear();
  }
  if (c.messages) {
    c.messages->target.Reset();
    c.messages->startMessage.clear();
    c.messages->startArgument.clear();
    c.messages->completeMessage.clear();
    c.messages->completeArgument.clear();
  }
  hot_[s].state = State::Free;
  hot_[s].target.Reset();
  free_.push_back(s);
}

// ---------------------------------------------------------------------------------------------------------
// Control

bool TweenManager::IsAlive(TweenHandle h) const {
  if (!h || h.index > hot_.size()) return false;
  const Hot& slot = hot_[h.index - 1];
  // True for delayed and paused tweens as well. It turns false in End, so inside its own
  // onComplete a tween already reads as gone.
  return slot.generation == h.generation && slot.state == State::Live;
}

void TweenManager::Stop(TweenHandle h, bool finish) {
  if (!IsAlive(h)) return;
  if (finish)
    Finish(h.index - 1);
  else
    End(h.index - 1, false, 0);
  // Outside a pass or flush, onComplete has therefore run by the time Stop returns.
  Flush();
}

void TweenManager::Pause(TweenHandle h) {
  if (IsAlive(h)) hot_[h.index - 1].paused = true;
}

void TweenManager::Resume(TweenHandle h) {
  if (IsAlive(h)) hot_[h.index - 1].paused = false;
}

// Compares ids, so a direct target needs no lookup. Value tweens without an owner match only
// queries that name no target.
bool TweenManager::Matches(uint32_t s, const TweenQuery& q) const {
  const Hot& h = hot_[s];
  if (h.state != State::Live) return false;
  if (q.target) {
    if (!h.hasTarget) return false;
    if (!(h.target.Id() == q.target->Id())) {
      if (!q.includeChildren) return false;
      GameObject* go = h.target.Get();
      if (!go || !go->transform()->IsChildOf(q.target->transform())) return false;
    }
  }
  return q.name.empty() || ColdAt(s).name == q.name;
}

int TweenManager::StopAll(const TweenQuery& query, bool finish) {
  int n = 0;
  // Tweens that completion callbacks start while we go are not part of this stop.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t s = active_[i];
    if (!Matches(s, query)) continue;
    ++n;
    if (finish)
      Finish(s);
    else
      End(s, false, 0);
  }
  Flush();
  return n;
}

void TweenManager::SetReducedMotion(bool reduced) {
  if (reduced == reducedMotion_) return;
  // Set first so that tweens started from here on follow the new setting. Running flourishes end
  // without callbacks in either direction, as a pulse and the motion it stands for are different
  // kinds; running transitions play on.
  reducedMotion_ = reduced;
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t s = active_[i];
    if (hot_[s].state == State::Live && hot_[s].flourish) End(s, false, 0);
  }
  Flush();
}

// The result counts matches, including tweens that were already paused.
int TweenManager::PauseAll(const TweenQuery& query) {
  int n = 0;
  for (uint32_t s : active_)
    if (Matches(s, query)) {
      hot_[s].paused = true;
      ++n;
    }
  return n;
}

int TweenManager::ResumeAll(const TweenQuery& query) {
  int n = 0;
  for (uint32_t s : active_)
    if (Matches(s, query)) {
      hot_[s].paused = false;
      ++n;
    }
  return n;
}

int TweenManager::Count(const TweenQuery& query) const {
  int n = 0;
  for (uint32_t s : active_)
    if (Matches(s, query)) ++n;
  return n;
}

int TweenManager::CountEnding() const {
  int n = 0;
  for (uint32_t s : active_) {
    const Hot& h = hot_[s];
    // Counts tweens that will end by themselves, those still in their delay included; endless
    // loops have -1 legs.
    if (h.state == State::Live && !h.paused && h.legs >= 0) ++n;
  }
  return n;
}

void TweenManager::Clear() {
  for (uint32_t s : active_) {
    Hot& h = hot_[s];
    // A Completed tween had its generation raised in End already. No callbacks run from here, and
    // events still queued are dropped by Flush because their slots are dead.
    if (h.state == State::Live) ++h.generation;
    if (h.state == State::Live || h.state == State::Completed) {
      h.state = State::Dead;
      ++deadCount_;
    }
  }
  Compact();
}

}  // namespace lk
