#pragma once
// The hint manager, beside the hint panel on "TiShi_Mall_Panel". For now there is no hint catalogue:
// it keeps the top bar's hint button in its no-hint look and says what it cannot do yet.
#include "engine/object/component.h"
#include "engine/object/scene_unload.h"

namespace lk::game {

class TipMgr : public Component {
 public:
  /// The manager made last, else the TipMgr of the scene object "TiShi_Mall_Panel"; none without it.
  static TipMgr* Instance();

  /// Creation step: this component becomes the instance.
  void Awake() override;

  /// Resets the answer-hint paging for a newly loaded level (for now: logged, no catalogue).
  void ResetTipUIInfo();
  /// Sets the top bar's hint button for the current level (for now: the no-hint picture "wutishi").
  void ChangeTiShi_Bt();

  static void Reflect(TypeBuilder<TipMgr>& t);

 private:
  static inline SceneScoped<Ref<TipMgr>> _instance;
};

}  // namespace lk::game
