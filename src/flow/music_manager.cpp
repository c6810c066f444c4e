#include "flow/music_manager.h"

#include "engine/audio/mixer.h"

namespace lk {

MusicManager& MusicManager::Instance() {
  static MusicManager* manager = new MusicManager();
  return *manager;
}

void MusicManager::PlaySound(const std::shared_ptr<AudioClip>& clip, float volume) {
  if (clip) GetMixer().PlayEffect(clip.get(), ClampVolume(volume));
}

void MusicManager::PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) {
  if (!clip) {
    StopMusic();
    return;
  }
  music_ = clip;
  loop_ = loop;
  GetMixer().PlayMusic(clip.get(), musicVolume_, loop);
}

void MusicManager::ReplayOnCurrentMixer() {
  if (music_) GetMixer().PlayMusic(music_.get(), musicVolume_, loop_);
}

void MusicManager::StopMusic() {
  GetMixer().StopMusic();
  music_.reset();
}

void MusicManager::SetMusicVolume(float volume) {
  musicVolume_ = ClampVolume(volume);
  GetMixer().SetMusicVolume(musicVolume_);
}

bool MusicManager::IsMusicPlaying() const {
  return GetMixer().IsMusicPlaying();
}

void MusicManager::OnSceneUnloaded() {
  // With no music of its own playing the mixer is not touched (it may be gone with the scene's owner).
  if (music_) StopMusic();
  musicVolume_ = 1.0f;
}

}  // namespace lk
