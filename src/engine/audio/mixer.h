#pragma once
// What the game asks of the sound device: one-shot effects, looping channels for sources, and one music
// stream. Backends implement it; a null mixer that plays nothing is current until one is installed.
#include "engine/audio/audio_clip.h"

namespace lk {

/// A playing sound; ids are never reused, so a stale id only reads as not playing.
using ChannelId = int;
constexpr ChannelId kNoChannel = 0;

class Mixer {
 public:
  virtual ~Mixer() = default;
  /// Plays a clip once at volume (0..1); the channel, or kNoChannel when nothing plays.
  virtual ChannelId PlayEffect(const AudioClip* clip, float volume) = 0;
  /// Plays a clip for an audio source, looping when asked; the channel, or kNoChannel.
  virtual ChannelId PlayOnChannel(const AudioClip* clip, float volume, bool loop) = 0;
  /// Stops a channel (an unknown or finished one is ignored).
  virtual void Stop(ChannelId channel) = 0;
  /// True while the channel's sound plays.
  virtual bool IsPlaying(ChannelId channel) const = 0;
  /// Changes the volume of a playing channel.
  virtual void SetChannelVolume(ChannelId channel, float volume) = 0;
  /// Replaces the music with a clip, from its start.
  virtual void PlayMusic(const AudioClip* clip, float volume, bool loop) = 0;
  /// Stops the music.
  virtual void StopMusic() = 0;
  /// Changes the music volume.
  virtual void SetMusicVolume(float volume) = 0;
  /// True while music plays.
  virtual bool IsMusicPlaying() const = 0;
};

/// Plays nothing; what runs when no sound device could be opened.
class NullMixer : public Mixer {
 public:
  ChannelId PlayEffect(const AudioClip*, float) override { return kNoChannel; }
  ChannelId PlayOnChannel(const AudioClip*, float, bool) override { return kNoChannel; }
  void Stop(ChannelId) override {}
  bool IsPlaying(ChannelId) const override { return false; }
  void SetChannelVolume(ChannelId, float) override {}
  void PlayMusic(const AudioClip*, float, bool) override {}
  void StopMusic() override {}
  void SetMusicVolume(float) override {}
  bool IsMusicPlaying() const override { return false; }
};

/// The current mixer: the one installed with SetMixer, else a null mixer.
Mixer& GetMixer();
/// Installs a mixer (not owned; it must outlive its use); nullptr goes back to the null mixer.
void SetMixer(Mixer* mixer);
/// Volume clamped to 0..1 (NaN reads as 0), for backends.
float ClampVolume(float volume);

}  // namespace lk
