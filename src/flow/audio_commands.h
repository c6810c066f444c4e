#pragma once
// Sound commands on the music manager: Play Sound, Play Music, Stop Music, Set Music Volume; and Set Audio
// Volume for a scene's own audio source (the background music plays on one).
#include <string>

#include "engine/audio/audio_source.h"
#include "flow/bindable.h"
#include "flow/command.h"

namespace lk {

/// Plays a clip once at a volume, then continues.
class PlaySound : public Command {
 public:
  AudioClipData soundClip;
  FloatData volume{1.0f};

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<PlaySound>& t);
};

/// Starts a music clip (looping unless told otherwise), then continues.
class PlayMusic : public Command {
 public:
  AudioClipData musicClip;
  bool loop = true;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<PlayMusic>& t);
};

/// Stops the music, then continues.
class StopMusic : public Command {
 public:
  void OnEnter() override;
};

/// Sets the music volume, then continues.
class SetMusicVolume : public Command {
 public:
  FloatData volume{1.0f};

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<SetMusicVolume>& t);
};

/// Sets the volume of an audio source (a playing clip follows at once), then continues.
class SetAudioVolume : public Command {
 public:
  Ref<AudioSource> audioSource;
  FloatData volume{1.0f};

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<SetAudioVolume>& t);
};

}  // namespace lk
