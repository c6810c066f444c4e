#pragma once
// The bird-defence launcher: sends birds from a pool of fifteen one after another, every bird faster and
// faster, while the game runs; a bird that reaches the protected object (tag "Enemy") loses the game.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "flow/flowchart.h"
#include "game/minigames/plane/bullet_type.h"

namespace lk::game {

class Brid_Bullet;

class BaoHuGameComponet : public Component {
 public:
  static constexpr int kPoolSize = 15;

  Ref<lk::Flowchart> Flowchart;             // the level flowchart ("IsLose", "lose", "Sw15_fsHide")
  Ref<Brid_Bullet> ZiDan_Go;                // template of one bird
  std::shared_ptr<AudioClip> BulletAC;      // launch sound
  std::shared_ptr<Sprite> ZidanSprite;      // look of a ZiDan bird
  std::shared_ptr<Sprite> ZhaDanSprite;     // look of a ZhaDan bird
  std::vector<Ref<Brid_Bullet>> ziDanArry;  // the pool, built at start
  Ref<GameObject> sw15_fs;                  // blinked by the special bird's escape ending
  float shootPointXMax = 0;                 // launch range when IsRandomPoint is set
  float shootPointXMin = 0;
  bool IsRandomPoint = false;  // launch at a random x in the range
  Ref<Transform> ShootPoint;   // the launch point
  float CD = 0.4f;             // seconds between launches
  float shootCD = 0;           // seconds until the next launch (negative when ready)
  float SpeedRateCD = 2;       // seconds until the next speed-up
  float SpeedRate = 0.2f;      // each speed-up multiplies every bird's speed by 1 + this
  float SpeedCD = 2;           // seconds between speed-ups
  BulletType currBulletType = BulletType::ZiDan;
  int currZiDanIndex = 0;
  bool IsCanShoot = false;  // the game is running

  /// Builds the pool of birds at the launch point, hidden.
  void Start() override;
  /// Runs the timers down and, while the game runs, launches and speeds up.
  void Update() override;

  /// The game starts running.
  void StartGame();
  /// The game ends: every bird stops and hides.
  void GameOver();
  /// Stops launching; every pooled bird but spared stops and hides (all of them for none).
  void StopBulletMove(Brid_Bullet* spared);
  /// Launches the next bird when the cool-down allows.
  void Shoot();
  /// Speeds every bird up when the speed-up timer has run out.
  void ChangeButtetShootSpeed();
  /// Starts a block of the level flowchart by name.
  void StartBlock(const std::string& name);

  static void Reflect(TypeBuilder<BaoHuGameComponet>& t);
};

/// A component without fields or behaviour; scenes may carry it as a marker.
class HatTrickGameComponet : public Component {};

}  // namespace lk::game
