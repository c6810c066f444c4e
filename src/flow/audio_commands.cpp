/*
 * Each OnEnter reads its inputs, if it has any, hands them to the music manager or to an audio
 * source, and continues in the same call, without waiting for a sound to end. A missing clip or
 * source costs a warning, not the run, because Continue is reached on both paths.
 */
#include "flow/audio_commands.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "flow/music_manager.h"

namespace lk {
namespace {
// A bound clip is shown as its key, such as {Theme}, without looking the variable up, so a summary
// needs no flowchart.
std::string ClipName(const AudioClipData& d) {
  if (d.IsBound()) return d.ToString();
  return d.value ? d.value->Name() : "Error: No sound clip selected";
}
}  // namespace

void PlaySound::OnEnter() {
  // A broken binding falls back to the literal clip, so null means the variable holds no clip or
  // there is no literal to fall back on.
  auto clip = soundClip.Get(this);
  if (clip)
    MusicManager::Instance().PlaySound(clip, volume.Get(this));
  else
    log::Warning(Describe() + ": no clip to play", log::Channel::Flow);
  Continue();
}

std::string PlaySound::GetSummary() const {
  return ClipName(soundClip);
}

void PlaySound::Reflect(TypeBuilder<PlaySound>& t) {
  t.Field("soundClip", &PlaySound::soundClip).Field("volume", &PlaySound::volume);
}

void PlayMusic::OnEnter() {
  auto clip = musicClip.Get(this);
  if (clip)
    MusicManager::Instance().PlayMusic(clip, loop);
  else
    log::Warning(Describe() + ": no music clip to play", log::Channel::Flow);
  Continue();
}

std::string PlayMusic::GetSummary() const {
  return ClipName(musicClip);
}

void PlayMusic::Reflect(TypeBuilder<PlayMusic>& t) {
  // loop is a plain bool, so unlike the clip it cannot be bound to a variable.
  t.Field("musicClip", &PlayMusic::musicClip).Field("loop", &PlayMusic::loop);
}

void StopMusic::OnEnter() {
  MusicManager::Instance().StopMusic();
  Continue();
}

void SetMusicVolume::OnEnter() {
  MusicManager::Instance().SetMusicVolume(volume.Get(this));
  Continue();
}

std::string SetMusicVolume::GetSummary() const {
  return volume.ToString();
}

void SetMusicVolume::Reflect(TypeBuilder<SetMusicVolume>& t) {
  t.Field("volume", &SetMusicVolume::volume);
}

void SetAudioVolume::OnEnter() {
  if (AudioSource* source = audioSource.Get())
    source->SetVolume(volume.Get(this));
  else
    log::Warning(Describe() + ": no audio source to set", log::Channel::Flow);
  Continue();
}

std::string SetAudioVolume::GetSummary() const {
  const AudioSource* source = audioSource.Get();
  if (!source) return "Error: No audio source selected";
  return source->gameObject()->name() + ": " + volume.ToString();
}

void SetAudioVolume::Reflect(TypeBuilder<SetAudioVolume>& t) {
  t.Field("audioSource", &SetAudioVolume::audioSource).Field("volume", &SetAudioVolume::volume);
}

}  // namespace lk
