#pragma once
// A sound emitter on an object: its clip plays through the current mixer, stops when the object is
// disabled, and plays on enable when playOnAwake is set.
#include <memory>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/object/component.h"

namespace lk {

class AudioSource : public Component {
 public:
  /// The clip Play uses; none plays silence.
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  /// Changes the clip; a playing source stops (as a new clip needs a new Play).
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  /// Sets the volume (0..1); a playing clip follows at once.
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  /// Sets looping for the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  /// Silences the source (it keeps playing at volume 0).
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  /// Plays the clip from its start (restarting it when playing); nothing when there is no clip or the
  /// source is disabled or inactive (logged).
  void Play();
  /// Stops the clip and the one-shots of this source.
  void Stop();
  /// True while the clip plays.
  bool isPlaying() const;
  /// Plays another clip once over the current one, at volumeScale times the source volume (not while
  /// disabled).
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<AudioSource>& t);

 private:
  void Start(bool asked);
  float EffectiveVolume() const { return mute_ ? 0.0f : ClampVolume(volume_); }
  /// True when the channel was started by the mixer that is current now.
  bool Owned(ChannelId channel) const { return channel != kNoChannel && mixer_ == &GetMixer(); }

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  ChannelId channel_ = kNoChannel;
  std::vector<ChannelId> oneShots_;
  const Mixer* mixer_ = nullptr;  // compared only: the mixer the channels belong to
};

}  // namespace lk
