#pragma once
// Base of the facade's subsystems: plain objects that the facade creates and owns.

namespace lk::game {

class GameFacade;

class IGameSystem {
 public:
  /// The facade that owns this system (may be none in tests).
  explicit IGameSystem(GameFacade* facade = nullptr) : owner_(facade) {}
  virtual ~IGameSystem() = default;
  IGameSystem(const IGameSystem&) = delete;
  IGameSystem& operator=(const IGameSystem&) = delete;

  /// Base step: takes the owning facade into mGameFacade. Derived systems run it first.
  virtual void Init() { mGameFacade = owner_; }
  /// Per-frame step (no system of the facade has one).
  virtual void Update() {}
  /// Tear-down step (no system of the facade has one).
  virtual void Release() {}

 protected:
  GameFacade* mGameFacade = nullptr;

 private:
  // The facade passes itself in rather than being looked up, so this header needs no facade.
  GameFacade* owner_;
};

}  // namespace lk::game
