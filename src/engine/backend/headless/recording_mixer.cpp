/*
 * Simulates playback by comparing end times with now_, and logs the calls that start, stop or
 * change a sound. Both channel calls go through Start, which adds a Playing entry, and Find later
 * tells whether that entry still sounds. Music has its own slot outside the channel list. The log
 * and the playing state are separate, so a request that plays nothing is still recorded.
 */
#include "engine/backend/headless/recording_mixer.h"

#include <algorithm>

namespace lk {
namespace {
std::string ClipName(const AudioClip* clip) {
  return clip ? clip->Name() : std::string();
}
double LengthOf(const AudioClip* clip) {
  return clip && clip->length > 0 ? clip->length : RecordingMixer::kUnknownLength;
}
}  // namespace

ChannelId RecordingMixer::Start(const AudioClip* clip, float volume, bool loop) {
  // Finished channels are dropped here so the list holds only what could still be asked about.
  channels_.erase(
      std::remove_if(channels_.begin(), channels_.end(), [&](const Playing& p) { return !p.Active(now_); }),
      channels_.end());
  if (!clip) return kNoChannel;
  Playing p;
  // Ids count up from 1, so a new one cannot equal kNoChannel, which is 0.
  p.id = nextId_++;
  p.clip = clip->Name();
  p.volume = ClampVolume(volume);
  p.loop = loop;
  // With now_ at 2 and a clip of 0.5 s this is 2.5: the sound is active at 2.4 and over at exactly
  // 2.5. A looping sound ignores it.
  p.endsAt = now_ + LengthOf(clip);
  channels_.push_back(p);
  return p.id;
}

const RecordingMixer::Playing* RecordingMixer::Find(ChannelId channel) const {
  for (const Playing& p : channels_)
    if (p.id == channel && p.Active(now_)) return &p;
  return nullptr;
}

ChannelId RecordingMixer::PlayEffect(const AudioClip* clip, float volume) {
  ChannelId id = Start(clip, volume, false);
  calls_.push_back({Kind::Effect, ClipName(clip), ClampVolume(volume), false, id});
  return id;
}

ChannelId RecordingMixer::PlayOnChannel(const AudioClip* clip, float volume, bool loop) {
  ChannelId id = Start(clip, volume, loop);
  calls_.push_back({Kind::Channel, ClipName(clip), ClampVolume(volume), loop, id});
  return id;
}

void RecordingMixer::Stop(ChannelId channel) {
  std::string clip;
  for (Playing& p : channels_)
    if (p.id == channel) {
      clip = p.clip;
      // Clearing the id makes Active false at once. The entry itself stays until the next Start
      // erases it, which keeps this loop's iteration valid.
      p.id = kNoChannel;
    }
  calls_.push_back({Kind::Stop, clip, 0, false, channel});
}

bool RecordingMixer::IsPlaying(ChannelId channel) const {
  return Find(channel) != nullptr;
}

void RecordingMixer::SetChannelVolume(ChannelId channel, float volume) {
  std::string clip;
  for (Playing& p : channels_)
    if (p.id == channel && p.Active(now_)) {
      p.volume = ClampVolume(volume);
      clip = p.clip;
    }
  calls_.push_back({Kind::ChannelVolume, clip, ClampVolume(volume), false, channel});
}

float RecordingMixer::ChannelVolume(ChannelId channel) const {
  const Playing* p = Find(channel);
  return p ? p->volume : 0.0f;
}

void RecordingMixer::PlayMusic(const AudioClip* clip, float volume, bool loop) {
  // Resetting first means a null clip ends the current music, and nothing of the old volume or
  // loop flag carries over.
  music_ = {};
  if (clip) {
    // Marks the slot as in use; music is reached without a channel id, so the number is not drawn
    // from nextId_.
    music_.id = 1;
    music_.clip = clip->Name();
    music_.volume = ClampVolume(volume);
    music_.loop = loop;
    music_.endsAt = now_ + LengthOf(clip);
  }
  calls_.push_back({Kind::Music, ClipName(clip), ClampVolume(volume), loop, kNoChannel});
}

void RecordingMixer::StopMusic() {
  // Recorded before the reset, which would wipe the clip name.
  calls_.push_back({Kind::StopMusic, music_.clip, 0, false, kNoChannel});
  music_ = {};
}

void RecordingMixer::SetMusicVolume(float volume) {
  music_.volume = ClampVolume(volume);
  calls_.push_back({Kind::MusicVolume, music_.clip, ClampVolume(volume), false, kNoChannel});
}

bool RecordingMixer::IsMusicPlaying() const {
  return music_.Active(now_);
}

void RecordingMixer::EndFrame(Scene& scene) {
  Advance(scene.clock().unscaledDeltaTime());
}

int RecordingMixer::Count(Kind kind, const std::string& clip) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) {
    return c.kind == kind && (clip.empty() || c.clip == clip);
  }));
}

}  // namespace lk
