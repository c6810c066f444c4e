/*
 * Calls the registration function of one module after another, the first time it is called and not
 * again. A new module's call belongs after the calls for the modules whose types it inherits from.
 */
#include "app/register_all.h"

#include "engine/anim/register_types.h"
#include "engine/audio/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "engine/ui/register_types.h"
#include "flow/register_types.h"
#include "game/ads/register_types.h"
#include "game/commands/register_types.h"
#include "game/facade/register_types.h"
#include "game/hints/register_types.h"
#include "game/inventory/register_types.h"
#include "game/localization/register_types.h"
#include "game/minigames/birds/register_types.h"
#include "game/minigames/plane/register_types.h"
#include "game/minigames/scrolling/register_types.h"
#include "game/minigames/slots/register_types.h"
#include "game/screen/register_types.h"
#include "game/ui/register_types.h"
#include "tween/register_types.h"

namespace lk::app {

void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  // The flag is set before the work starts, so a call made while registration is still running
  // returns at once and registers nothing a second time. Later callers, such as code that builds
  // another App in the same process, can call this freely and get the same registered types.
  done = true;
  // Lower modules first: game types inherit from engine and flow types.
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterAnimTypes();
  RegisterAudioTypes();
  RegisterTweenTypes();
  RegisterFlowTypes();
  game::RegisterCoreTypes();
  game::RegisterLocalizationTypes();
  game::RegisterScreenTypes();
  game::RegisterUiPanelTypes();
  game::RegisterInventoryTypes();
  game::RegisterHintTypes();
  game::RegisterAdsTypes();
  game::RegisterCommandTypes();
  game::RegisterPlaneTypes();
  game::RegisterBirdTypes();
  game::RegisterSlotTypes();
  game::RegisterScrollingTypes();
}

}  // namespace lk::app
