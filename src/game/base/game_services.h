#pragma once
// The narrow face of the game's top layer as the subsystems below it see it: the data flowchart, the music
// source, the scene blocker, the level catalogue and the few operations panels, items and commands start.
// The facade implements it and installs the lookup; lower folders never include the facade itself.
#include <string>

namespace lk {
class AudioSource;
class Flowchart;
}  // namespace lk

namespace lk::game {

struct Level;

class GameServices {
 public:
  /// The services of the running game, or none (no facade in the scene, or unit tests without one).
  static GameServices* Get();
  /// Installs the lookup Get() uses (the facade layer does this when it registers its types).
  static void SetLocator(GameServices* (*locate)());

  virtual ~GameServices() = default;

  /// True while the level placed in the scene is played directly (test mode).
  virtual bool IsTestMode() const = 0;
  /// The flowchart holding the shared variables and blocks, or none.
  virtual Flowchart* SharedFlowchart() const = 0;
  /// The background-music source, or none (also while it is being destroyed).
  virtual AudioSource* MusicSource() const = 0;
  /// Shows or hides the blocker over the game scene (modal panels do this on enter and exit).
  virtual void SetSceneBlocker(bool shown) = 0;
  /// Starts a shared-flowchart block by name.
  virtual void BlockStartExecution(const std::string& blockName) = 0;
  /// Collects the item with that id (text of a whole number) into the inventory bar with a sound.
  virtual void StoreItem(const std::string& id) = 0;
  /// Removes the current level's scene object.
  virtual void RemoveLevelGo() = 0;
  /// Hides the banner advertisement.
  virtual void HideBannerAds() = 0;
  /// The catalogue record with that id, or none.
  virtual Level* LevelRecord(int id) = 0;
  /// Loads a level with the in-level panels.
  virtual void LoadLevel(Level* level, bool IsByKey) = 0;
  /// The level being played, or none.
  virtual Level* GetCurrLevel() = 0;
  /// Has the level's template and atlases prepared ahead: the player will likely enter it next.
  virtual void PrefetchLevel(const Level& level) = 0;
  /// Asks for a rewarded video that unlocks the text hint.
  virtual void OnWatchAd_ByGetTextTipBtn() = 0;
  /// Asks for a rewarded video that unlocks the answer hints.
  virtual void OnWatchAd_ByGetAnswerTipBtn() = 0;
};

/// Shows or hides the scene blocker through the running game's services; nothing without them.
void ShowSceneBlocker(bool shown);

}  // namespace lk::game
