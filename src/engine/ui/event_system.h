#pragma once
// Turns the one pointer (the first touch; the mouse counts as a touch) into events on interface elements
// and 2D colliders: down, up, click, begin drag, drag, end drag, drop, enter and exit.
// Hits are searched front to back: interface elements first (hit targets under groups that block rays),
// then colliders under the main camera (highest sprite sorting order, then nearest z, first).
#include <functional>
#include <vector>

#include "engine/loop/frame_loop.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/pointer_input.h"

namespace lk {

class EventSystem : public FrameSystem {
 public:
  EventSystem();
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  /// The event system most recently made (the game has one).
  static EventSystem* Current();

  /// Reads every source and delivers the input in order.
  void BeginFrame(Scene& scene) override;
  /// Delivers one input now.
  void Process(Scene& scene, const PointerInput& input);

  /// The queue tests and scripts push to (polled every frame).
  PointerQueue& queue() { return queue_; }
  /// Adds another source of input (a window); the system does not own it.
  void AddSource(PointerSource* source);
  void RemoveSource(PointerSource* source);

  /// What the pointer would hit at a screen point; overInterface tells whether it is an interface element.
  GameObject* Raycast(const Scene& scene, Vec2 screen, bool* overInterface = nullptr) const;

  /// The object that took the last press (its click handler, else its down handler, else what was hit).
  GameObject* LastPressed() const { return lastPressed_.Get(); }
  /// True while the pointer is held down.
  bool IsPointerDown() const { return down_; }
  /// True when the pointer went down during this frame's input.
  bool PointerWentDownThisFrame() const { return wentDown_; }
  /// Last known pointer position in screen pixels.
  Vec2 PointerPosition() const { return data_.position; }
  /// True when the pointer is over an interface element (as of its last input).
  bool IsPointerOverInterface() const { return data_.overInterface; }
  /// The event data of the current or last press.
  const PointerEventData& pointer() const { return data_; }

  /// Distance in screen pixels the pointer must move before a drag begins (and a click is off).
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
  float dragThreshold() const { return dragThreshold_; }
  /// Called with every input as it is delivered, before its events (a recording of the run); an empty
  /// function removes it.
  void SetInputListener(std::function<void(const PointerInput&)> listener) {
    listener_ = std::move(listener);
  }
  /// Forgets the press and the objects under the pointer, sending nothing (a scene being replaced).
  void Reset();

 private:
  void Down(Scene& scene, Vec2 p);
  void Move(Scene& scene, Vec2 p);
  void Up(Scene& scene, Vec2 p, bool cancelled);
  GameObject* Locate(Scene& scene, Vec2 p);
  void UpdateHover(GameObject* hit);

  PointerQueue queue_;
  std::function<void(const PointerInput&)> listener_;
  std::vector<PointerSource*> sources_;
  std::vector<PointerInput> pending_;
  PointerEventData data_;
  std::vector<Ref<GameObject>> entered_;  // objects that got enter and not yet exit, innermost first
  Ref<GameObject> upTarget_;
  Ref<GameObject> lastPressed_;
  bool down_ = false;
  bool wentDown_ = false;
  float dragThreshold_ = 10;
};

}  // namespace lk
