/*
 * Changes the background music for a level and plays sound effects asked for by animation events.
 * ChangeBGMusic works on the one background source of the game services, and its instances share a
 * static pointer to the command that last set the music, which decides on destruction whether the
 * standard music may return. PlaySoundByAni turns event texts into clips, at once or after a
 * delay, and sends them through PlaySound to the music manager.
 */
#include "game/commands/sound_commands.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/platform/log.h"
#include "engine/res/resources.h"
#include "flow/music_manager.h"
#include "game/base/command_util.h"
#include "game/base/game_services.h"

namespace lk::game {
namespace {
std::vector<std::string> SplitAtMinus(const std::string& text) {
  // Starting with one empty part means the result is never empty, so parts[0] always exists.
  // "door-0.5" gives "door" and "0.5", and "door--1" gives "door", "" and "1".
  std::vector<std::string> parts(1);
  for (char ch : text) {
    if (ch == '-')
      parts.emplace_back();
    else
      parts.back() += ch;
  }
  return parts;
}

/// A decimal number in the whole of text (no locale), or false.
bool ParseSeconds(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be used up, so "0.5s" fails. from_chars also accepts "inf" and "nan",
  // which the last test refuses because they are no usable delay.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

AudioSource* BackgroundSource() {
  GameServices* services = GameServices::Get();
  AudioSource* bg = services ? services->MusicSource() : nullptr;
  return bg && !bg->IsDestroying() ? bg : nullptr;
}
}  // namespace

// ---- ChangeBGMusic ----

void ChangeBGMusic::OnEnter() {
  if (!soundClip) {
    log::Error(Describe() + ": no sound clip; the block waits here", log::Channel::Audio);
    return;
  }
  AudioSource* bg = BackgroundSource();
  // The clip is required because its name is compared below.
  if (!bg || !bg->clip()) {
    log::Error(Describe() + ": the background music source has no clip; the block waits here",
               log::Channel::Audio);
    return;
  }
  // Same name and playing: the music goes on undisturbed, so entering again does not restart it.
  if (bg->clip()->Name() != soundClip->Name() || !bg->isPlaying()) {
    bg->SetClip(soundClip);
    bg->Play();
  }
  // Recorded even when the music was already playing, so that an older level closing later sees
  // this command as the newer owner and leaves the music alone.
  lastSet_ = this;
  Continue();
}

ChangeBGMusic* ChangeBGMusic::lastSet_ = nullptr;

void ChangeBGMusic::OnDestroy() {
  // A level closing after the next one has started must not take that level's music away.
  const bool newerMusic = lastSet_ && lastSet_ != this && !lastSet_->IsDestroying();
  // Cleared after the comparison above and before any return, so the pointer never outlives its
  // command. If level A closes after level B has set its music, lastSet_ is B and A leaves the
  // music; if A was the last, the standard music returns.
  if (lastSet_ == this) lastSet_ = nullptr;
  if (!needRevert || newerMusic) return;
  AudioSource* bg = BackgroundSource();
  if (!bg) return;  // the facade went first (the whole scene is closing)
  bg->SetClip(Resources::Global().LoadClip(kStandardMusic));
  bg->Play();
}

std::string ChangeBGMusic::GetSummary() const {
  return soundClip ? soundClip->Name() : "Error: No sound clip selected";
}

void ChangeBGMusic::Reflect(TypeBuilder<ChangeBGMusic>& t) {
  t.Field("soundClip", &ChangeBGMusic::soundClip).Field("needRevert", &ChangeBGMusic::needRevert);
}

// ---- PlaySoundByAni ----

void PlaySoundByAni::PlaySound(const std::shared_ptr<AudioClip>& soundClip) {
  if (!soundClip) {
    log::Warning(name() + ": PlaySound without a clip", log::Channel::Audio);
    return;
  }
  MusicManager::Instance().PlaySound(soundClip, EffectVolume());
}

void PlaySoundByAni::PlaySoundAtPath(const std::string& path) {
  // Resources refuses absolute paths and "..", so event data stays inside the assets.
  auto clip = Resources::Global().LoadClip(path);
  if (!clip) {
    log::DataError(name() + ": 无法加载资源，路径为: " + path, log::Channel::Audio);
    return;
  }
  PlaySound(clip);
}

void PlaySoundByAni::PlaySoundByIE(const std::string& soundName_Duration) {
  const auto parts = SplitAtMinus(soundName_Duration);
  double seconds = 0;
  // Only the second part is read as the delay. "big-door-0.5" is therefore refused, since "door"
  // is no number, and a negative delay cannot be written, because its minus leaves that part
  // empty.
  if (parts.size() < 2 || !ParseSeconds(parts[1], seconds)) {
    log::Error(name() + ": PlaySoundByIE needs \"name-seconds\", got \"" + soundName_Duration + "\"",
               log::Channel::Audio);
    return;
  }
  StartRoutine(PlayLater("Audios/" + parts[0], seconds));
}

// The path is taken by value because the routine outlives the call: a reference to the caller's
// temporary text would dangle after the wait. The clip is loaded only after the delay, so a wrong
// name is reported then.
Routine PlaySoundByAni::PlayLater(std::string path, double seconds) {
  co_await WaitForSeconds(seconds);
  auto clip = Resources::Global().LoadClip(path);
  if (!clip) {
    log::Warning(name() + ": no sound at \"" + path + "\"", log::Channel::Audio);
    co_return;
  }
  PlaySound(clip);
}

void PlaySoundByAni::StopSound() {
  MusicManager::Instance().StopMusic();
}

void PlaySoundByAni::Reflect(TypeBuilder<PlaySoundByAni>& t) {
  // The event name "PlaySound" leads to PlaySoundAtPath, as an event carries a text and not a
  // clip.
  t.Method("PlaySound", &PlaySoundByAni::PlaySoundAtPath)
      .Method("PlaySoundByIE", &PlaySoundByAni::PlaySoundByIE)
      .Method("StopSound", &PlaySoundByAni::StopSound);
}

}  // namespace lk::game
