#pragma once
// A value between min and max set by pressing or dragging along the control; tells listeners whether a
// change came from the player's pointer or from code.
#include <array>
#include <functional>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace lk {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
  static constexpr bool kHasNames = true;
  static std::array<const char*, 4> Names() {
    return {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
  }
};

class Slider : public Selectable, public BeginDragHandler, public DragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value
  // Data: calls sent on each change; an empty argument receives "true" when the change came from the
  // pointer and "false" when from code (the value is read from the slider).
  std::vector<PersistentCall> onValueChanged;

  using Listener = std::function<void(float value, bool fromDrag)>;

  static void Reflect(TypeBuilder<Slider>& t);
  void Awake() override;

  float value() const { return value_; }
  /// Sets the value from code (clamped, rounded for whole numbers); listeners hear fromDrag = false.
  void SetValue(float v) { Set(v, true, false); }
  /// Sets the value without telling anyone.
  void SetValueWithoutNotify(float v) { Set(v, false, false); }
  /// The value as 0..1 between min and max.
  float normalizedValue() const;
  void SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, n)); }

  /// Adds a listener of value changes; returns an id for RemoveListener.
  int AddListener(Listener listener);
  void RemoveListener(int id);
  void RemoveAllListeners() { listeners_.clear(); }

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  void Set(float v, bool notify, bool fromDrag);
  void UpdateFromPointer(const PointerEventData& e);
  void UpdateVisuals();
  RectTransform* ClickRect() const;
  bool Horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  }
  bool Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  }

  float value_ = 0;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace lk
