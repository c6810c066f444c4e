#pragma once
// A collectable scene object: tapping it plays its sound, puts its item into the bar and (as a rule)
// hides it. The object also carries a Clickable2D and a 2D collider, so taps on it are reported.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "flow/clickable2d.h"
#include "flow/event_dispatcher.h"

namespace lk::game {

class StoreItem : public Component {
 public:
  int32_t Id = 2;                              // catalogue id of the item given
  bool NeedHide = true;                        // deactivate the object after a tap that stored the item
  std::shared_ptr<AudioClip> SoundClip;        // the object's own sound on tap; none plays nothing
  float Delay = 0;                             // seconds before SoundClip plays
  EventDispatcher* eventDispatcher = nullptr;  // the dispatcher while enabled
  Ref<Clickable2D> clickableObject;            // this object's click component, taken when enabled

  /// Takes the click component and listens to object-clicked events.
  void OnEnable() override;
  /// Stops listening.
  void OnDisable() override;

  /// The tap: sound (now or after Delay), the store through the facade, then hiding. When the bar cannot
  /// take the item (full, or an unknown id) the bar's warning is logged and the object stays as it is.
  void OnClickItem();
  /// Plays SoundClip once at the data flowchart's "Volume" (nothing without a clip).
  void PlaySound();

  static void Reflect(TypeBuilder<StoreItem>& t);

 private:
  EventDispatcher::Subscription clicked_;
};

}  // namespace lk::game
