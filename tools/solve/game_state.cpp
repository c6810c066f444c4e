/*
 * Looks at a running game on behalf of a solver: it condenses the scene into a text key, lists the
 * moves open to a player as script steps, and tells whether the game is still moving or has ended.
 * Everything is read live from the scene passed in and from the current UI, facade, inventory and
 * tween singletons, so answers hold only until the next frame. Keys and moves should be taken once
 * IsBusy is false, or they describe a passing moment. The level is found by its tag, and without
 * one the functions fall back on what panels, facade and item bar show.
 */
#include "game_state.h"

#include <cmath>
#include <optional>
#include <set>

#include "app/app.h"
#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "flow/clickable2d.h"
#include "flow/drag_handlers.h"
#include "flow/draggable2d.h"
#include "flow/flowchart.h"
#include "flow/tween_command.h"
#include "game/facade/game_facade.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_inventory_tab.h"
#include "game/inventory/pick_item_drag.h"
#include "game/inventory/slot.h"
#include "game/inventory/ui_item.h"
#include "game/ui/base_panel.h"
#include "game/ui/top_panel.h"
#include "game/ui/ui_manager.h"
#include "tween/tween_manager.h"

namespace lk::solve {
namespace {

// The canvas units in which a tap's coordinates are written, whatever the real screen size.
constexpr float kCanvasW = 640, kCanvasH = 1136;
// Panels are told apart by comparing these texts with the front panel's name, so they must match
// it exactly.
constexpr const char* kGetItemPanel = "GetItem_Panel";
constexpr const char* kResultPanel = "JieSuan_Panel";
// Animation events further off than this are not waited for (a clip that fires once a minute is scenery).
constexpr double kMaxEventWaitSeconds = 20;

// Positions count to a tenth of a unit, so a wobble that comes back is the same state.
long Tenths(float v) {
  // 1.18 and 1.23 both become 12, while 1.26 becomes 13.
  return std::lround(v * 10.0f);
}

// Visits a parent before its children and does not skip inactive objects. StateKey relies on this
// steady order, because its entries carry no object names.
void WalkAll(GameObject* g, const std::function<void(GameObject*)>& fn) {
  fn(g);
  for (Transform* t : g->transform()->children()) WalkAll(t->gameObject(), fn);
}

std::string FrontPanelName() {
  game::BasePanel* top = game::UIManager::Instance().TopPanel();
  // The placeholder lets callers compare names without a null check when no panel is open.
  return top ? top->name() : std::string("(none)");
}

void AddFlowchart(const Flowchart& fc, std::string& key) {
  key += "fc " + fc.gameObject()->name() + ":";
  for (const auto& v : fc.variables()) key += v->key() + "=" + ValueToString(v->value()) + ";";
  // The command index is included because two moments with equal variables still differ when a
  // block stands at another command.
  for (Block* b : fc.GetExecutingBlocks())
    key += "run " + b->name() + "@" + std::to_string(b->ActiveCommandIndex()) + ";";
  key += "\n";
}

// The step that taps g as a player would: by name when that name finds g, else at its canvas point.
app::ScriptStep TapStep(Scene& scene, GameObject* g, Vec2 screen) {
  // Finds the first active object with this name in walk order. When two share a name, the second
  // is not the one found, so its step uses coordinates.
  GameObject* first = nullptr;
  scene.Walk([&](GameObject* o) {
    if (!first && o->activeInHierarchy() && !o->IsDestroying() && o->name() == g->name()) first = o;
  });
  app::ScriptStep s;
  s.verb = "tap";
  // The step's text joins its arguments with spaces, so a name holding a blank or a quote would
  // not stay one word.
  if (first == g && g->name().find_first_of(" \t\"") == std::string::npos) {
    s.args = {g->name()};
  } else {
    // Screen y grows upwards and canvas y downwards, hence the flip. On a 1280 by 2272 screen the
    // point (640, 1704) becomes "tap 320 284".
    const float w = static_cast<float>(ScreenWidth()), h = static_cast<float>(ScreenHeight());
    s.args = {std::to_string(std::lround(screen.x / w * kCanvasW)),
              std::to_string(std::lround((h - screen.y) / h * kCanvasH))};
  }
  s.text = s.verb;
  for (const auto& a : s.args) s.text += " " + a;
  return s;
}

// The screen point of a world collider, when the main camera shows it.
std::optional<Vec2> OnScreen(Scene& scene, const Collider2D& c) {
  Camera* cam = Camera::Main(&scene);
  if (!cam) return std::nullopt;
  // The centre of the bounds stands for the whole collider: one that is partly visible but has its
  // centre outside the screen counts as hidden.
  const Vec2 p = cam->WorldToScreen((c.bounds().min + c.bounds().max) * 0.5f);
  if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(ScreenWidth()) ||
      p.y > static_cast<float>(ScreenHeight()))
    return std::nullopt;
  return p;
}

// Accepts null, so callers can pass the result of a component lookup directly.
bool Usable(const Component* c) {
  return c && c->enabled() && c->gameObject()->activeInHierarchy() && !c->gameObject()->IsDestroying();
}

// Checks the button's own object and every ancestor, since one canvas group that is switched off
// or almost transparent disables all the buttons below it.
bool ButtonUsable(const Button* b) {
  if (!Usable(b) || !b->interactable) return false;
  for (Transform* t = b->transform(); t; t = t->parent())
    if (auto* g = t->gameObject()->GetComponent<CanvasGroup>(); g && (!g->interactable || g->alpha < 0.01f))
      return false;
  return true;
}

Action Tap(const std::string& name) {
  Action a;
  a.step.verb = "tap";
  a.step.args = {name};
  a.step.text = "tap " + name;
  a.target = name;
  return a;
}

// Seconds until the animator's playing clip next fires an event, or none when it fires no more: waiting
// for it is a move of its own, since such an event can change the level with no tap at all.
std::optional<double> SecondsToNextEvent(const Animator& animator) {
  const std::string& name = animator.currentStateName();
  for (const AnimatorState& state : animator.states()) {
    if (state.name != name || !state.clip || state.clip->events.empty() || state.clip->length <= 0) continue;
    const double length = state.clip->length;
    // Clip seconds that pass per second of play. At zero or below, the clip does not move towards
    // a later event.
    const double rate = static_cast<double>(state.speed) * animator.speed();
    if (rate <= 0) return std::nullopt;
    // 1 forces looping, a negative value takes the clip's own setting, and any other value plays
    // once.
    const bool loops = state.loop == 1 || (state.loop < 0 && state.clip->loop);
    double t = animator.normalizedTime() * length;
    // The normalized time keeps counting across loops: 2.25 in a clip of 4 seconds is 9 seconds,
    // which is 1 second into the current pass.
    if (loops) t = std::fmod(t, length);
    // Takes the first event later than t, so events must be in time order. With length 4, events
    // at 0.5 and 3, and rate 2, t = 1 gives (3 - 1) / 2 = 1 second. An event exactly at t counts
    // as past.
    for (const AnimEvent& e : state.clip->events)
      if (e.time > t) return (e.time - t) / rate;
    // All events of this pass are behind, so the first one of the next pass counts: in the same
    // clip t = 3.5 gives (0.5 + 4 - 3.5) / 2 = 0.5 seconds.
    if (loops) return (state.clip->events.front().time + length - t) / rate;
    return std::nullopt;
  }
  return std::nullopt;
}

// Seconds until any playing clip of the level next fires an event.
std::optional<double> NextAnimationEventIn(GameObject& level) {
  std::optional<double> next;
  for (Animator* animator : level.GetComponentsInChildren<Animator>(false)) {
    if (!animator->IsActiveAndEnabled()) continue;
    std::optional<double> s = SecondsToNextEvent(*animator);
    // Keeps the shortest wait; an animator with no event ahead gives no value and does not affect
    // it.
    if (s && (!next || *s < *next)) next = s;
  }
  return next;
}

}  // namespace

GameObject* LevelRoot(Scene& scene) {
  return scene.FindWithTag("Level");
}

// World positions of the level's active objects. The pointers identify the objects for comparison
// and do not keep them alive.
std::vector<std::pair<const GameObject*, Vec3>> LevelPositions(Scene& scene) {
  std::vector<std::pair<const GameObject*, Vec3>> out;
  if (GameObject* level = LevelRoot(scene))
    WalkAll(level, [&](GameObject* g) {
      if (g->activeInHierarchy()) out.emplace_back(g, g->transform()->position());
    });
  return out;
}

// Equal keys are meant to be equal situations, so whatever changes the player's options belongs in
// here. An active object with sprite "box" and an enabled collider at (1.2, -3) adds
// "1boxc@12,-30|".
std::string StateKey(Scene& scene, const Restless& restless) {
  std::string key = "panel " + FrontPanelName() + "\n";
  // Only the horizontal position is recorded.
  if (Camera* cam = Camera::Main(&scene))
    key += "camera " + std::to_string(Tenths(cam->transform()->position().x)) + "\n";
  if (GameObject* level = LevelRoot(scene)) {
    TweenManager* tweens = TweenManager::Current();
    WalkAll(level, [&](GameObject* g) {
      // The object's own flag is written, while its place is added only if it is active in the
      // hierarchy, so movement under a hidden parent makes no new state.
      key += g->activeSelf() ? '1' : '0';
      if (auto* r = g->GetComponent<SpriteRenderer>())
        key += r->sprite ? r->sprite->Name() : std::string("-");
      if (auto* c = g->GetComponent<Collider2D>()) key += c->enabled() ? "c" : "x";
      // An object on an endless tween (a swing, a glow) is somewhere different every frame: its place is
      // not part of the state.
      if (g->activeInHierarchy() && !restless.count(g) && !(tweens && tweens->Count(TweenQuery(g)) > 0)) {
        const Vec3 p = g->transform()->position();
        key += "@" + std::to_string(Tenths(p.x)) + "," + std::to_string(Tenths(p.y));
      }
      key += "|";
    });
    key += "\n";
    for (Flowchart* fc : level->GetComponentsInChildren<Flowchart>(true)) AddFlowchart(*fc, key);
  }
  // This flowchart is reached through the facade, not the level walk, so its variables are added
  // separately.
  if (game::GameFacade* facade = game::GameFacade::Instance())
    if (Flowchart* shared = facade->DataFlowchart.Get()) AddFlowchart(*shared, key);
  if (game::ItemInventoryTab* bar = game::ItemInventoryTab::Instance()) {
    key += "bar";
    // Slots are written in order, empty ones as "-", because moves name a slot by its index. Two
    // of item 7 followed by an empty slot read " 7x2 -".
    for (const auto& s : bar->Slots()) {
      const game::UIItem* view = s.Get() ? s->ItemView() : nullptr;
      key += view && view->Item ? " " + std::to_string(view->Item->ID) + "x" + std::to_string(view->Amount)
                                : " -";
    }
    key += "\n";
  }
  if (game::InventoryManager* inv = game::InventoryManager::Instance(); inv && inv->IsPickedItem())
    key += "holding\n";
  return key;
}

std::vector<Action> ListActions(Scene& scene) {
  std::vector<Action> actions;
  // While this panel is in front, confirming it is the one move offered.
  if (FrontPanelName() == kGetItemPanel) {
    actions.push_back(Tap("OK_Bt"));
    return actions;
  }
  std::set<std::string> seen;
  auto add = [&](Action a) {
    // Moves with the same step text would play the same, so the first is kept: two buttons sharing
    // a name give one tap.
    if (seen.insert(a.step.text).second) actions.push_back(std::move(a));
  };
  GameObject* level = LevelRoot(scene);
  if (level) {
    for (Clickable2D* c : level->GetComponentsInChildren<Clickable2D>(false)) {
      auto* col = c->gameObject()->GetComponent<Collider2D>();
      if (!Usable(c) || !Usable(col)) continue;
      std::optional<Vec2> p = OnScreen(scene, *col);
      if (!p) continue;
      Action a;
      a.step = TapStep(scene, c->gameObject(), *p);
      a.target = c->gameObject()->name();
      add(std::move(a));
    }
    for (Button* b : level->GetComponentsInChildren<Button>(false))
      if (ButtonUsable(b)) add(Tap(b->gameObject()->name()));
    // A scene object dragged onto its target (a crate pushed into place); item drops come below.
    for (DragCompleted* d : level->GetComponentsInChildren<DragCompleted>(false)) {
      // PickItemDrag is a kind of DragCompleted, so this loop meets it too; its drags start from a
      // bar slot instead of a scene object.
      if (dynamic_cast<game::PickItemDrag*>(d)) continue;
      Draggable2D* dragged = d->draggableObject.Get();
      Collider2D* target = d->targetObject.Get();
      if (!Usable(d) || !Usable(dragged) || !dragged->dragEnabled || !Usable(target)) continue;
      auto* grip = dragged->gameObject()->GetComponent<Collider2D>();
      if (!Usable(grip) || !OnScreen(scene, *grip) || !OnScreen(scene, *target)) continue;
      Action a;
      a.step.verb = "drag";
      a.step.args = {dragged->gameObject()->name(), target->gameObject()->name()};
      a.step.text = "drag " + a.step.args[0] + " " + a.step.args[1];
      a.target = target->gameObject()->name();
      add(std::move(a));
    }
    std::optional<double> wait = NextAnimationEventIn(*level);
    if (wait && *wait <= kMaxEventWaitSeconds) {
      // Up to the frame just past the event, so its effects are there when the wait ends.
      const int frames = static_cast<int>(std::ceil(*wait / app::App::kHeadlessFrameTime)) + 1;
      Action a;
      a.step.verb = "wait";
      a.step.args = {std::to_string(frames), "frames"};
      a.step.text = "wait " + std::to_string(frames) + " frames";
      a.target = "the next animation event";
      add(std::move(a));
    }
  }
  // The pan buttons sit on the top panel, outside the level, and are offered even when no level is
  // found.
  if (game::GameFacade* facade = game::GameFacade::Instance())
    if (game::Top_Panel* top = facade->TopPanel())
      for (Button* pan : {top->LMove_Bt.Get(), top->RMove_Bt.Get()})
        if (ButtonUsable(pan)) add(Tap(pan->gameObject()->name()));
  game::ItemInventoryTab* bar = game::ItemInventoryTab::Instance();
  if (!level || !bar) return actions;
  std::vector<std::string> targets;
  for (game::PickItemDrag* d : level->GetComponentsInChildren<game::PickItemDrag>(false)) {
    Collider2D* col = d->targetObject.Get();
    if (!Usable(d) || !Usable(col) || !OnScreen(scene, *col)) continue;
    const std::string& name = col->gameObject()->name();
    // Several handlers can share one target, and each target name is needed once.
    if (std::find(targets.begin(), targets.end(), name) == targets.end()) targets.push_back(name);
  }
  const auto& slots = bar->Slots();
  // The index counts empty slots too, so "slot:2" is the third slot even if the first is empty.
  for (size_t i = 0; i < slots.size(); ++i) {
    const game::UIItem* view = slots[i].Get() ? slots[i]->ItemView() : nullptr;
    if (!view || !view->Item) continue;
    // Every held item is paired with every target, without asking which kinds the target accepts:
    // 3 items and 2 targets give 6 drags.
    for (const std::string& target : targets) {
      Action a;
      a.step.verb = "drag";
      a.step.args = {"slot:" + std::to_string(i), target};
      a.step.text = "drag slot:" + std::to_string(i) + " " + target;
      a.target = target;
      a.itemId = view->Item->ID;
      add(std::move(a));
    }
  }
  return actions;
}

// The wait limit of ListActions does not apply here: with the next event 60 seconds off this is
// true, yet no wait is offered.
bool RunsOnTime(Scene& scene) {
  GameObject* level = LevelRoot(scene);
  return level && NextAnimationEventIn(*level).has_value();
}

Outcome CurrentOutcome() {
  // Until the result panel is in front the game counts as still playing, even if the loss flag is
  // already set. Once it is, the flag decides, and a missing facade counts as won.
  if (FrontPanelName() != kResultPanel) return Outcome::Playing;
  game::GameFacade* facade = game::GameFacade::Instance();
  return facade && facade->isLose ? Outcome::Lost : Outcome::Won;
}

bool IsBusy(Scene& scene) {
  // Tweens that end by themselves are caught here, so a block found waiting on a tween further
  // down is waiting on an endless or paused one.
  if (TweenManager* tweens = TweenManager::Current(); tweens && tweens->CountEnding() > 0) return true;
  game::GameFacade* facade = game::GameFacade::Instance();
  std::vector<Flowchart*> charts;
  if (GameObject* level = LevelRoot(scene)) charts = level->GetComponentsInChildren<Flowchart>(false);
  if (facade && facade->DataFlowchart.Get()) charts.push_back(facade->DataFlowchart.Get());
  // One executing block whose active command is not a tween, or that has no active command, is
  // enough to be busy.
  for (Flowchart* fc : charts)
    for (Block* b : fc->GetExecutingBlocks())
      // A block waiting on a tween that never ends by itself (an endless loop, a paused clock) waits for
      // good.
      if (!dynamic_cast<TweenCommand*>(b->ActiveCommand())) return true;
  // The result routine raises the scene blocker and shows the result panel a moment later.
  const std::string front = FrontPanelName();
  // Covers the gap between blocker and result panel, when CurrentOutcome would still say Playing.
  // With either named panel in front, a raised blocker no longer counts as busy.
  GameObject* blocker = facade ? facade->ZZ.Get() : nullptr;
  return blocker && blocker->activeInHierarchy() && front != kGetItemPanel && front != kResultPanel;
}

}  // namespace lk::solve
