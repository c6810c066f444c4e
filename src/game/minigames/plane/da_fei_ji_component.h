#pragma once
// The plane shooter's controller: moves the plane within the screen, fires bullets and bombs from a pool of
// ten projectiles, and starts the level flowchart's "win" once enough enemies are bombed.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "flow/clickable2d.h"
#include "flow/flowchart.h"
#include "game/minigames/plane/bullet_type.h"

namespace lk::game {

class DaFeiJiComponent : public Component {
 public:
  static constexpr int kPoolSize = 10;

  Ref<lk::Flowchart> Flowchart;            // the level flowchart with the blocks "win" and "lose"
  Ref<Clickable2D> ZiDan_Bt;               // the bullet button (wired in scene data)
  Ref<Clickable2D> ZhaDan_Bt;              // the bomb button (wired in scene data)
  Ref<GameObject> ZiDan_Go;                // template of one projectile, with Bullet and a sprite renderer
  std::shared_ptr<Sprite> ZidanSprite;     // look of a bullet
  std::shared_ptr<Sprite> ZhaDanSprite;    // look of a bomb
  Ref<Transform> Player;                   // the plane; its first child is the muzzle
  std::shared_ptr<AudioClip> BulletAC;     // firing sound
  float Speed = 0;                         // sideways speed, world units per second
  std::vector<Ref<GameObject>> ziDanArry;  // the projectile pool, built at start
  Ref<Transform> shootPoint;               // the muzzle
  float CD = 0.2f;                         // seconds between shots
  int EnemyCount = 3;                      // bomb hits still needed to win
  float shootCD = 0;                       // seconds until the next shot (negative when ready)
  float maxMovePoint = 2.455f;             // the plane's world x stays within +- this
  BulletType currBulletType = BulletType::ZiDan;
  int currZiDanIndex = 0;

  /// Builds the pool, takes the muzzle and measures the movement bound at the end of the frame.
  void Start() override;
  /// Runs the cool-down down.
  void Update() override;

  /// One frame's step to the left, unless the plane is already past the left bound.
  void CtrlLeftMove();
  /// One frame's step to the right, unless the plane is already past the right bound.
  void CtrlRightMove();
  /// The bullet button: fires a bullet.
  void OnZiDan_BtClick();
  /// The bomb button: fires a bomb.
  void OnZhaDan_BtClick();
  /// Fires the next pooled projectile of the current kind when the cool-down allows.
  void Shoot();
  /// One bomb hit: counts it down and starts "win" when none is left to hit.
  void OnBombHit();
  /// Starts a block of the level flowchart by name.
  void StartBlock(const std::string& name);

  /// The movement bound for a canvas of that width (canvas units).
  static float MoveBoundFor(float canvasWidth);

  static void Reflect(TypeBuilder<DaFeiJiComponent>& t);

 private:
  Routine MeasureMoveBound();
  void MoveSideways(float direction);
};

}  // namespace lk::game
