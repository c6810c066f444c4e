/*
 * Plays sounds through whichever mixer is current and keeps the channel ids it gets back: one for
 * the clip, a list for one-shots. An id has meaning just for the mixer that issued it, so mixer_
 * is compared with the current mixer before a stored id is used. Enabling the component may start
 * the clip; disabling it stops the clip and the one-shots together.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/platform/log.h"

namespace lk {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // After a mixer swap the old id is dropped without a Stop, because in the new mixer the same
  // number could belong to another sound.
  if (Owned(channel_)) GetMixer().Stop(channel_);
  channel_ = kNoChannel;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = ClampVolume(volume);
  if (Owned(channel_)) GetMixer().SetChannelVolume(channel_, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (Owned(channel_)) GetMixer().SetChannelVolume(channel_, EffectiveVolume());
}

void AudioSource::Play() {
  Start(true);
}

// The flag is true for an explicit Play and false for the start on enable; it decides whether a
// missing clip is logged.
void AudioSource::Start(bool asked) {
  Mixer& mixer = GetMixer();
  if (Owned(channel_) && mixer.IsPlaying(channel_)) mixer.Stop(channel_);
  // Cleared before the checks below, so a start that fails leaves no old id behind for isPlaying
  // or SetVolume to act on.
  channel_ = kNoChannel;
  mixer_ = &mixer;
  if (!IsActiveAndEnabled()) {
    log::Warning("AudioSource on \"" + name() + "\" is disabled or inactive and cannot play",
                 log::Channel::Audio);
    return;
  }
  if (!clip_) {
    // Data may leave a source without a clip on purpose; that is silence, not an error.
    if (asked) log::Info("AudioSource on \"" + name() + "\" has no clip to play", log::Channel::Audio);
    return;
  }
  channel_ = mixer.PlayOnChannel(clip_.get(), EffectiveVolume(), loop_);
}

void AudioSource::Stop() {
  Mixer& mixer = GetMixer();
  if (mixer_ == &mixer) {
    if (channel_ != kNoChannel) mixer.Stop(channel_);
    for (ChannelId c : oneShots_) mixer.Stop(c);
  }
  channel_ = kNoChannel;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  return Owned(channel_) && GetMixer().IsPlaying(channel_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) return;  // silence, as for Play
  if (!IsActiveAndEnabled()) {
    log::Warning("AudioSource on \"" + name() + "\" is disabled or inactive and cannot play",
                 log::Channel::Audio);
    return;
  }
  Mixer& mixer = GetMixer();
  // The old ids must go before mixer_ changes, or Owned would take the former mixer's channel_ for
  // one of the new mixer's.
  if (mixer_ != &mixer) {
    channel_ = kNoChannel;
    oneShots_.clear();
    mixer_ = &mixer;
  }
  // Forget finished one-shots so the list stays as short as what is audible.
  oneShots_.erase(
      std::remove_if(oneShots_.begin(), oneShots_.end(), [&](ChannelId c) { return !mixer.IsPlaying(c); }),
      oneShots_.end());
  // A volume of 0.5 with a scale of 3 gives 1.5, clamped to 1. The result is fixed at the start:
  // SetVolume and SetMute reach just channel_, so a one-shot begun while muted stays silent.
  ChannelId c = mixer.PlayEffect(clip.get(), mute_ ? 0.0f : ClampVolume(volume_ * volumeScale));
  if (c != kNoChannel) oneShots_.push_back(c);
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Start(false);
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("loop", &AudioSource::loop_)
      .Field("mute", &AudioSource::mute_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

}  // namespace lk
