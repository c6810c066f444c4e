#pragma once
// The flowchart runtime's sound service on the engine mixer: one-shot effects at a volume, and one music
// stream that can be played, stopped and turned up or down.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/object/scene_unload.h"

namespace lk {

class MusicManager : private SceneUnloadListener {
 public:
  /// The game's music manager (it plays on whatever mixer is current). The music belongs to the scene:
  /// when the scene is unloaded, music it started stops and the volume goes back to full.
  static MusicManager& Instance();

  /// Plays a clip once at volume (0..1); a missing clip plays nothing.
  void PlaySound(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f);
  /// Replaces the music with a clip from its start (looping by default) at the music volume.
  void PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop = true);
  /// Stops the music (effects already playing go on).
  void StopMusic();
  /// Sets the music volume (0..1), for the music playing now and later.
  void SetMusicVolume(float volume);
  /// The music volume.
  float MusicVolume() const { return musicVolume_; }
  /// The music clip last played and not stopped, or nullptr.
  const std::shared_ptr<AudioClip>& CurrentMusic() const { return music_; }
  /// True while the mixer plays music.
  bool IsMusicPlaying() const;
  /// Plays the current music from its start on the mixer current now (one installed after it began).
  void ReplayOnCurrentMixer();

 private:
  void OnSceneUnloaded() override;

  std::shared_ptr<AudioClip> music_;  // kept alive while the mixer plays it
  float musicVolume_ = 1.0f;
  bool loop_ = true;
};

}  // namespace lk
