#pragma once
// Level sound: ChangeBGMusic swaps the background music for the level's own (and puts the standard music
// back when the level goes away); PlaySoundByAni lets animation events play effects.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/time/routine.h"
#include "flow/command.h"

namespace lk::game {

/// Plays soundClip on the facade's background source unless a clip of that name plays there already.
class ChangeBGMusic : public Command {
 public:
  /// The standard background music put back when the command goes away.
  static constexpr const char* kStandardMusic = "Audios/Music/home";

  std::shared_ptr<AudioClip> soundClip;
  bool needRevert = true;  // restore the standard music when this command is destroyed

  void OnEnter() override;
  /// Restores the standard music (with needRevert), whether or not the command ever ran, unless a
  /// command that stays (the next level's) has set the music since.
  void OnDestroy() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<ChangeBGMusic>& t);

 private:
  static ChangeBGMusic* lastSet_;  // the command that last set the music, while it exists
};

/// Sound effects for animation events, at the data flowchart's "Volume". The events call, by name:
/// "PlaySound" (a clip's resource path), "PlaySoundByIE" ("name-seconds": "Audios/" + name after a delay)
/// and "StopSound".
class PlaySoundByAni : public Component {
 public:
  /// Plays a clip once at the effect volume.
  void PlaySound(const std::shared_ptr<AudioClip>& soundClip);
  /// Plays the clip at a resource path once at the effect volume (the event form of PlaySound).
  void PlaySoundAtPath(const std::string& path);
  /// Plays "Audios/<name>" after the seconds written after the "-" (door-0.5); a bad text is logged.
  void PlaySoundByIE(const std::string& soundName_Duration);
  /// Stops the music manager's music.
  void StopSound();

  static void Reflect(TypeBuilder<PlaySoundByAni>& t);

 private:
  Routine PlayLater(std::string path, double seconds);
};

}  // namespace lk::game
