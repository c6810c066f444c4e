#pragma once
// A mixer for tests and headless runs: it records every call and pretends each sound lasts its clip's
// length (1 s when the length is unknown), on a clock that the frame loop or a test advances.
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/loop/frame_loop.h"

namespace lk {

class RecordingMixer : public Mixer, public FrameSystem {
 public:
  enum class Kind { Effect, Channel, Stop, ChannelVolume, Music, StopMusic, MusicVolume };
  struct Call {
    Kind kind;
    std::string clip;  // clip name ("" for none or for calls without a clip)
    float volume = 0;
    bool loop = false;
    ChannelId channel = kNoChannel;
  };
  /// Length assumed for clips that do not know theirs.
  static constexpr double kUnknownLength = 1.0;

  ChannelId PlayEffect(const AudioClip* clip, float volume) override;
  ChannelId PlayOnChannel(const AudioClip* clip, float volume, bool loop) override;
  void Stop(ChannelId channel) override;
  bool IsPlaying(ChannelId channel) const override;
  void SetChannelVolume(ChannelId channel, float volume) override;
  void PlayMusic(const AudioClip* clip, float volume, bool loop) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;
  bool IsMusicPlaying() const override;

  /// Moves the simulated clock on; sounds past their end stop playing.
  void Advance(double seconds) { now_ += seconds; }
  /// Advances by the frame's real time (audio ignores the time scale).
  void EndFrame(Scene& scene) override;

  /// Every call so far, in order.
  const std::vector<Call>& Calls() const { return calls_; }
  /// Forgets the recorded calls (playing state stays).
  void ClearCalls() { calls_.clear(); }
  /// Number of recorded calls of a kind, of one clip when clip is not empty.
  int Count(Kind kind, const std::string& clip = "") const;
  /// Current volume of a playing channel (0 when not playing).
  float ChannelVolume(ChannelId channel) const;
  /// Name of the music clip ("" when none) and its volume.
  const std::string& MusicClip() const { return music_.clip; }
  float MusicVolume() const { return music_.volume; }

 private:
  struct Playing {
    ChannelId id = kNoChannel;
    std::string clip;
    float volume = 0;
    bool loop = false;
    double endsAt = 0;
    bool Active(double now) const { return id != kNoChannel && (loop || now < endsAt); }
  };
  ChannelId Start(const AudioClip* clip, float volume, bool loop);
  const Playing* Find(ChannelId channel) const;

  std::vector<Call> calls_;
  std::vector<Playing> channels_;
  Playing music_;
  ChannelId nextId_ = 1;
  double now_ = 0;
};

}  // namespace lk
