/*
 * Plays clips through SDL2_mixer: effects on a fixed pool of channels, addressed by ids, and one
 * music stream. Both go through Decode, which loads a clip's file at first use and leaves the
 * result on the clip for later plays. Slots and music_ share ownership of what they play, so
 * playback is halted before those references are dropped. CreateSdlMixer opens the device before
 * it makes the mixer, and the destructor closes it after freeing the decoded data.
 */
#include "engine/backend/sdl/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace lk {
namespace {

// Sizes both the slot table and SDL_mixer's channel pool; a channel number indexes slots_
// directly, so the two must agree.
constexpr int kChannels = 32;
uint32_t gGeneration = 0;  // one per opened device: data decoded for an older device is decoded again

// Decoded forms of one clip, kept in AudioClip::backendData.
struct ClipData {
  uint32_t generation = 0;
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  // A failed load is remembered, so a missing file is logged once per device and not retried at
  // each play.
  bool chunkFailed = false;
  bool musicFailed = false;
  void Free() {
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
    // Cleared because the mixer's destructor calls Free while a clip may still hold this data;
    // ~ClipData then finds nothing to free after the device has closed.
    chunk = nullptr;
    music = nullptr;
  }
  ~ClipData() { Free(); }
};

// Rounds to the nearest step of SDL's 0 to 128 scale: 0.7 gives 89.6, so 90.
int ToSdlVolume(float volume) {
  return static_cast<int>(ClampVolume(volume) * MIX_MAX_VOLUME + 0.5f);
}

class SdlMixer : public Mixer {
 public:
  SdlMixer() : generation_(++gGeneration) {}
  ~SdlMixer() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    slots_.clear();
    music_.reset();
    // Clips may outlive the device; their decoded data goes now, while the mixer can still free it.
    for (auto& weak : decoded_)
      if (auto d = weak.lock()) d->Free();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  ChannelId PlayEffect(const AudioClip* clip, float volume) override {
    return PlayOnChannel(clip, volume, false);
  }

  ChannelId PlayOnChannel(const AudioClip* clip, float volume, bool loop) override {
    std::shared_ptr<ClipData> data = Decode(clip, false);
    if (!data || !data->chunk) return kNoChannel;
    int channel = -1;
    for (int i = 0; i < kChannels; ++i)
      if (!Mix_Playing(i)) {
        channel = i;
        break;
      }
    if (channel < 0) {
      log::Warning("audio: every channel is busy; \"" + clip->Name() + "\" is skipped", log::Channel::Audio);
      return kNoChannel;
    }
    // The volume goes first so the sound never starts loud.
    Mix_Volume(channel, ToSdlVolume(volume));
    // Here the count is of repeats, so 0 plays once; Mix_PlayMusic counts plays instead and takes
    // 1 for the same.
    if (Mix_PlayChannel(channel, data->chunk, loop ? -1 : 0) < 0) {
      log::Error("audio: cannot play \"" + clip->Name() + "\": " + Mix_GetError(), log::Channel::Audio);
      return kNoChannel;
    }
    // Overwriting the slot drops the finished sound's data and makes its old id unknown. A slot is
    // not cleared when its sound ends by itself, which is why IsPlaying asks SDL_mixer as well.
    Slot& s = slots_[static_cast<size_t>(channel)];
    s.id = nextId_++;
    s.data = std::move(data);
    return s.id;
  }

  void Stop(ChannelId id) override {
    int channel = ChannelOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    slots_[static_cast<size_t>(channel)] = {};
  }

  bool IsPlaying(ChannelId id) const override {
    int channel = ChannelOf(id);
    return channel >= 0 && Mix_Playing(channel);
  }

  void SetChannelVolume(ChannelId id, float volume) override {
    int channel = ChannelOf(id);
    if (channel >= 0) Mix_Volume(channel, ToSdlVolume(volume));
  }

  void PlayMusic(const AudioClip* clip, float volume, bool loop) override {
    std::shared_ptr<ClipData> data = Decode(clip, true);
    // The old music stops even when the new clip is null or cannot be opened, which leaves
    // silence. music_ is set only after a successful start.
    Mix_HaltMusic();
    music_.reset();
    if (!data || !data->music) return;
    Mix_VolumeMusic(ToSdlVolume(volume));
    if (Mix_PlayMusic(data->music, loop ? -1 : 1) < 0) {
      log::Error("audio: cannot play music \"" + clip->Name() + "\": " + Mix_GetError(), log::Channel::Audio);
      return;
    }
    music_ = std::move(data);
  }

  void StopMusic() override {
    // Halted first, since dropping music_ may free the stream being played.
    Mix_HaltMusic();
    music_.reset();
  }

  void SetMusicVolume(float volume) override { Mix_VolumeMusic(ToSdlVolume(volume)); }

  bool IsMusicPlaying() const override { return music_ && Mix_PlayingMusic(); }

 private:
  struct Slot {
    ChannelId id = kNoChannel;
    std::shared_ptr<ClipData> data;  // keeps the chunk alive while it plays
  };

  // Ids are never reused, so a finished channel's id does not reach the sound now on that channel.
  int ChannelOf(ChannelId id) const {
    // Idle slots carry kNoChannel too; without this test that id would match the first idle one.
    if (id == kNoChannel) return -1;
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].id == id) return static_cast<int>(i);
    return -1;
  }

  // Returns the clip's data for this device with the wanted form loaded if possible. The result
  // may lack that form, so callers check chunk or music, not just the pointer.
  std::shared_ptr<ClipData> Decode(const AudioClip* clip, bool music) {
    if (!clip) return nullptr;
    auto data = std::static_pointer_cast<ClipData>(clip->backendData);
    if (!data || data->generation != generation_) {
      data = std::make_shared<ClipData>();
      data->generation = generation_;
      clip->backendData = data;
      // Held weakly: the destructor can reach the data, yet the list does not keep an unloaded
      // clip's sound in memory. The first sweep below comes at 128 entries.
      decoded_.push_back(data);
      // Drop expired entries now and then so the list follows the clips that are still loaded.
      if (decoded_.size() > 64 && decoded_.size() % 64 == 0)
        std::erase_if(decoded_, [](auto& w) { return w.expired(); });
    }
    if (music && !data->music && !data->musicFailed) {
      data->music = Mix_LoadMUS(clip->filePath.c_str());
      if (!data->music) {
        data->musicFailed = true;
        log::Error("audio: cannot open music \"" + clip->Path() + "\": " + Mix_GetError(),
                   log::Channel::Audio);
      }
    }
    if (!music && !data->chunk && !data->chunkFailed) {
      data->chunk = Mix_LoadWAV(clip->filePath.c_str());
      if (!data->chunk) {
        data->chunkFailed = true;
        log::Error("audio: cannot open \"" + clip->Path() + "\": " + Mix_GetError(), log::Channel::Audio);
      } else {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
          // Loading converts the samples to the device's format, so the length follows from the
          // device's spec: 16-bit stereo has 4 bytes a frame, and 176400 bytes at 44100 Hz last
          // one second.
          double frameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
          clip->length = static_cast<float>(data->chunk->alen / frameBytes / freq);
        }
      }
    }
    return data;
  }

  uint32_t generation_;
  std::vector<Slot> slots_ = std::vector<Slot>(kChannels);
  std::shared_ptr<ClipData> music_;
  std::vector<std::weak_ptr<ClipData>> decoded_;
  ChannelId nextId_ = 1;
};

}  // namespace

std::unique_ptr<Mixer> CreateSdlMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warning(std::string("audio: no audio device (") + SDL_GetError() + ")", log::Channel::Audio);
    return nullptr;
  }
  // Not fatal: the mixer still opens and can play WAV.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    log::Warning(std::string("audio: no OGG decoder (") + Mix_GetError() + "); WAV only",
                 log::Channel::Audio);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::Warning(std::string("audio: cannot open the audio device (") + Mix_GetError() + ")",
                 log::Channel::Audio);
    // Undoes the earlier steps in reverse, so a failed opening leaves the audio subsystem as it
    // was found.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::make_unique<SdlMixer>();
}

}  // namespace lk
