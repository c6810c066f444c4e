/*
 * Plays the steps of a parsed script against a running App and stops at the first one that fails.
 * Run passes a step to RunStep, which acts on its verb: gestures go through the pointer helpers,
 * game actions through GameFacade, and checks through a table of small functions. A failure
 * travels back as false with a text in error, to which Run adds the file and line. Steps run game
 * frames themselves, so what a check sees depends on the steps before it. The position in the
 * mixer's calls, the script path and the exact-frame flag carry over between steps.
 */
#include "app/script_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>

#include "app/app.h"
#include "app/object_point.h"
#include "app/pointer_gestures.h"
#include "app/shot_path.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/headless/recording_mixer.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/safe_path.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "flow/variable.h"
#include "game/ads/desktop_ad_network.h"
#include "game/base/player_options.h"
#include "game/facade/game_facade.h"
#include "game/facade/starting_progress.h"
#include "game/hints/ti_shi_mall_panel.h"
#include "game/hints/tip_mgr.h"
#include "game/inventory/item_inventory_tab.h"
#include "game/localization/lt_localization.h"
#include "game/ui/base_panel.h"
#include "game/ui/top_panel.h"
#include "game/ui/ui_manager.h"

namespace lk::app {
namespace {

bool ParseNumber(const std::string& s, float* out) {
  std::optional<double> n = ScriptNumber(s);
  // Casting a double beyond the float range is undefined, so such a number is refused first and
  // out stays untouched.
  if (!n || std::fabs(*n) > std::numeric_limits<float>::max()) return false;
  *out = static_cast<float>(*n);
  return true;
}

// A whole number that fits an int (level and item ids, counts); 1e30 or 2.5 are refused.
bool ParseWhole(const std::string& s, int* out) {
  std::optional<double> n = ScriptNumber(s);
  // The test on the absolute value also refuses -2147483648, which would fit an int; the smallest
  // number accepted is -2147483647.
  if (!n || *n != std::floor(*n) || std::fabs(*n) > std::numeric_limits<int>::max()) return false;
  *out = static_cast<int>(*n);
  return true;
}

// A number given in a script matches a value when they agree to the script's precision.
bool SameValue(const std::string& want, const std::string& have) {
  // Three comparisons in order: equal text, then numbers less than 0.0001 apart, then booleans. So
  // "1.50" matches "1.5", and a script's "true" matches "True".
  if (want == have) return true;
  float a, b;
  if (ParseNumber(want, &a) && ParseNumber(have, &b)) return std::fabs(a - b) < 1e-4f;
  // Scripts write booleans in lower case while the values compared may be capitalised; "false"
  // against "True" gets here and returns false.
  if ((want == "true" || want == "false") && (have == "True" || have == "False"))
    return (want == "true") == (have == "True");
  return false;
}

bool PanelShown(const game::BasePanel* p) {
  const CanvasGroup* cg = p->canvasGroup.Get();
  // A panel counts as shown once it is more than half opaque and takes input, so it need not have
  // finished fading in. A panel without a canvas group counts as hidden.
  return cg && cg->alpha > 0.5f && cg->blocksRaycasts;
}

// ---- expectations: "expect WHAT VALUES...", one small check per verb ----

// What a check sees: the scene, the verb as written (one check serves "shown" and "hidden") and the
// step's words (args[0] is the verb, its values follow).
struct ExpectCall {
  // The members are references, so the value is good only while the scene and the step live.
  // Expect builds one as a temporary for a single check.
  Scene& scene;
  const std::string& what;
  const std::vector<std::string>& args;
};

bool ExpectPanel(const ExpectCall& c, std::string* error) {
  game::BasePanel* top = game::UIManager::Instance().TopPanel();
  // With no front panel the name becomes "(none)", so a script can also expect exactly that.
  std::string have = top ? top->name() : "(none)";
  if (have == c.args[1]) return true;
  *error = "front panel is " + have + ", not " + c.args[1];
  return false;
}

bool ExpectShown(const ExpectCall& c, std::string* error) {
  GameObject* go = c.scene.Find(c.args[1]);
  auto* panel = go ? go->GetComponent<game::BasePanel>() : nullptr;
  if (!panel) {
    *error = "no panel named " + c.args[1];
    return false;
  }
  // For "hidden" the right side is false, so a panel that is not shown passes. A panel that does
  // not exist has already failed, under either word.
  if (PanelShown(panel) == (c.what == "shown")) return true;
  *error = c.args[1] + " is " + (PanelShown(panel) ? "shown" : "hidden");
  return false;
}

bool ExpectVar(const ExpectCall& c, std::string* error) {
  game::GameFacade* facade = game::GameFacade::Instance();
  // The chain stops at the first null link, so a missing facade, flowchart or variable ends in the
  // same message.
  Flowchart* fc = facade ? facade->DataFlowchart.Get() : nullptr;
  Variable* v = fc ? fc->GetVariable(c.args[1]) : nullptr;
  if (!v) {
    *error = "the data flowchart has no variable " + c.args[1];
    return false;
  }
  std::string have = ValueToString(v->value());
  if (SameValue(c.args[2], have)) return true;
  *error = c.args[1] + " is " + have + ", not " + c.args[2];
  return false;
}

bool ExpectSetting(const ExpectCall& c, std::string* error) {
  SettingsStore& st = SettingsStore::Global();
  if (!st.HasKey(c.args[1])) {
    // Writing none as the value asks for the key to be absent.
    if (c.args[2] == "none") return true;
    *error = "no setting " + c.args[1];
    return false;
  }
  std::string have = st.GetString(c.args[1], "");
  // Empty text is taken to mean that the setting is a number, which is then written in short form,
  // 0.75 as "0.75", so both kinds end in one comparison.
  if (have.empty()) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", st.GetFloat(c.args[1], 0));
    have = buf;
  }
  if (SameValue(c.args[2], have)) return true;
  *error = "setting " + c.args[1] + " is " + have + ", not " + c.args[2];
  return false;
}

bool ExpectLog(const ExpectCall& c, std::string* error) {
  if (log::Contains(c.args[1])) return true;
  *error = "no log line contains \"" + c.args[1] + "\"";
  return false;
}

bool ExpectLevel(const ExpectCall& c, std::string* error) {
  game::GameFacade* facade = game::GameFacade::Instance();
  game::Level* l = facade ? facade->GetCurrLevel() : nullptr;
  std::string have = l ? std::to_string(l->Id) : "(none)";
  // The id is compared as text, so a script must write 7 and not 07.
  if (have == c.args[1]) return true;
  *error = "current level is " + have + ", not " + c.args[1];
  return false;
}

// The clip the background-music source plays now, or "none".
bool ExpectMusic(const ExpectCall& c, std::string* error) {
  game::GameFacade* facade = game::GameFacade::Instance();
  AudioSource* bg = facade ? facade->BgAC.Get() : nullptr;
  // A source that has a clip but is not playing reports "none", the same as when there is no
  // source at all.
  std::string have = bg && bg->isPlaying() && bg->clip() ? bg->clip()->Name() : "none";
  if (have == c.args[1]) return true;
  *error = "the music is " + have + ", not " + c.args[1];
  return false;
}

bool ExpectUnlocked(const ExpectCall& c, std::string* error) {
  game::GameFacade* facade = game::GameFacade::Instance();
  int id;
  // The id is parsed last, and only when there is a catalogue; past this test it holds a value.
  if (!facade || !facade->mLevelSystem || !ParseWhole(c.args[1], &id)) {
    *error = "no level catalogue or bad id";
    return false;
  }
  for (const auto& l : facade->mLevelSystem->Levels())
    if (l->Id == id) {
      // The table sends both words here: for "locked" the right side is false, so a level with
      // UnLock false passes.
      if (l->UnLock == (c.what == "unlocked")) return true;
      *error = "level " + c.args[1] + " is " + (l->UnLock ? "unlocked" : "locked");
      return false;
    }
  *error = "no level " + c.args[1];
  return false;
}

// expect inventory ID|KIND COUNT: units in the bar of that item id, or of that item kind.
bool ExpectInventory(const ExpectCall& c, std::string* error) {
  game::ItemInventoryTab* bar = game::ItemInventoryTab::Instance();
  if (!bar) {
    *error = "no inventory bar (ItemInventoryTab_Panel)";
    return false;
  }
  int id, want;
  if (!ParseWhole(c.args[2], &want)) {
    *error = "expect inventory needs a count";
    return false;
  }
  int have = 0;
  // A number is tried first, so a word made of digits is read as an item id and anything else as a
  // kind.
  if (ParseWhole(c.args[1], &id)) {
    have = bar->CountById(id);
  } else if (std::optional<game::ItemType> kind = game::ParseItemType(c.args[1])) {
    have = bar->CountByType(*kind);
  } else {
    *error = "\"" + c.args[1] + "\" is neither an item id nor an item kind";
    return false;
  }
  if (have == want) return true;
  *error = "the bar holds " + std::to_string(have) + " of " + c.args[1] + ", not " + c.args[2];
  return false;
}

// expect object NAME active|inactive
bool ExpectObject(const ExpectCall& c, std::string* error) {
  bool active = FindVisibleObject(c.scene, c.args[1]) != nullptr;
  // Only the word active asks for the object to be there. For the other case an object that does
  // not exist passes just like an inactive one.
  if (active == (c.args[2] == "active")) return true;
  *error = c.args[1] + (active ? " is active" : " is not active");
  return false;
}

// expect position NAME X,Y: the object's world position, to a hundredth of a unit.
bool ExpectPosition(const ExpectCall& c, std::string* error) {
  GameObject* go = FindVisibleObject(c.scene, c.args[1]);
  const std::string& want = c.args[2];
  const size_t comma = want.find(',');
  float x, y;
  // The wanted point is read before the object is tested, so a malformed point is reported even
  // when the object is missing too.
  if (comma == std::string::npos || !ParseNumber(want.substr(0, comma), &x) ||
      !ParseNumber(want.substr(comma + 1), &y)) {
    *error = "expect position needs X,Y, not " + want;
    return false;
  }
  if (!go) {
    *error = "no active object named " + c.args[1];
    return false;
  }
  const Vec3 p = go->transform()->position();
  // Only x and y count; z is ignored. Wanting 1.5,2 accepts an object at 1.504,1.996, as both
  // differences are 0.004.
  if (std::fabs(p.x - x) < 0.01f && std::fabs(p.y - y) < 0.01f) return true;
  char buf[96];
  // The text is cut at 95 characters when the object's name is very long.
  std::snprintf(buf, sizeof buf, "%s is at %.3f,%.3f", c.args[1].c_str(), p.x, p.y);
  *error = buf;
  return false;
}

// expect fontsize NAME SIZE: the size a label is set to (canvas units).
bool ExpectFontSize(const ExpectCall& c, std::string* error) {
  GameObject* go = FindVisibleObject(c.scene, c.args[1]);
  const Text* text = go ? go->GetComponent<Text>() : nullptr;
  if (!text) {
    *error = "no active label named " + c.args[1];
    return false;
  }
  char have[32];
  std::snprintf(have, sizeof have, "%g", text->fontSize);
  // The size is printed in short form and compared by value, so "24.0" matches a label of size 24.
  if (SameValue(c.args[2], have)) return true;
  *error = c.args[1] + " has size " + have + ", not " + c.args[2];
  return false;
}

// One row of the table: Expect finds it by name, tests the count of values and calls the check.
// The checks rely on that test and read their values without one of their own.
struct ExpectVerb {
  const char* name;
  size_t values;  // how many values must follow the verb
  bool (*check)(const ExpectCall&, std::string* error);
};

// Opposite words share one function, which looks at the word to know what is wanted. "started" is
// missing because its check needs the runner's own state, which a plain function pointer cannot
// reach.
constexpr ExpectVerb kExpectVerbs[] = {
    {"panel", 1, ExpectPanel},       {"shown", 1, ExpectShown},
    {"hidden", 1, ExpectShown},      {"var", 2, ExpectVar},
    {"setting", 2, ExpectSetting},   {"log", 1, ExpectLog},
    {"level", 1, ExpectLevel},       {"unlocked", 1, ExpectUnlocked},
    {"locked", 1, ExpectUnlocked},   {"inventory", 2, ExpectInventory},
    {"object", 2, ExpectObject},     {"music", 1, ExpectMusic},
    {"position", 2, ExpectPosition}, {"fontsize", 2, ExpectFontSize},
};

}  // namespace

bool CopySavedFolder(const std::string& from, std::string* error) {
  namespace fs = std::filesystem;
  // With an error code passed in, the file system calls report failure through it and do not
  // throw.
  std::error_code ec;
  if (!fs::is_directory(from, ec)) {
    *error = "no data folder " + from;
    return false;
  }
  // The copy merges: files of the same name are overwritten, and others already in the data folder
  // remain.
  fs::copy(from, DataFolder(), fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) {
    *error = "could not copy " + from + " into the data folder: " + ec.message();
    return false;
  }
  return true;
}

ScriptRunner::ScriptRunner(App& app, std::string screenshotDir, std::string mainScene)
    : app_(app), screenshotDir_(std::move(screenshotDir)), mainScene_(std::move(mainScene)) {}

Vec2 ScriptRunner::CanvasToScreen(Vec2 c) const {
  return CanvasPointToScreen(c);
}

void ScriptRunner::Frames(int n) {
  StepFrames(app_, n);
}

void ScriptRunner::Tap(Vec2 p) {
  // When tapper_ is set it takes over the whole gesture, and this method then runs no frames of
  // its own.
  if (tapper_) {
    tapper_(p);
    return;
  }
  TapAt(app_, p);
}

void ScriptRunner::Drag(Vec2 from, Vec2 to) {
  // The same rule as for taps: a set dragger_ replaces the press, the moves, the release and their
  // frames.
  if (dragger_) {
    dragger_(from, to);
    return;
  }
  DragAlong(app_, from, to);
}

std::optional<Vec2> ScriptRunner::Resolve(const std::string& where, std::string* error) const {
  return ScreenPointOf(app_.scene(), where, error);
}

bool ScriptRunner::Expect(const ScriptStep& s, std::string* error) {
  const std::string& what = s.args[0];
  for (const ExpectVerb& verb : kExpectVerbs) {
    if (what != verb.name) continue;
    // The first argument is the verb itself, so "var" with its two values needs three words.
    if (s.args.size() < verb.values + 1) {
      *error = "expect " + what + " needs " + std::to_string(verb.values) + " value(s)";
      return false;
    }
    return verb.check(ExpectCall{app_.scene(), what, s.args}, error);
  }
  if (what == "started") {
    if (s.args.size() < 2) {
      *error = "expect started needs 1 value(s)";
      return false;
    }
    return ExpectStarted(s.args[1], error);
  }
  *error = "unknown expectation \"" + what + "\"";
  return false;
}

// Looks for a start of the clip after the last one that was matched. If A, B and C started in that
// order, expecting B moves the cursor behind B: C can still be found, but A cannot. A failed check
// leaves the cursor where it was.
bool ScriptRunner::ExpectStarted(const std::string& clip, std::string* error) {
  RecordingMixer* mixer = app_.recordingMixer();
  if (!mixer) {
    *error = "expect started needs the recording mixer (a headless run)";
    return false;
  }
  const std::vector<RecordingMixer::Call>& calls = mixer->Calls();
  std::string seen;
  for (size_t i = std::min(startedCursor_, calls.size()); i < calls.size(); ++i) {
    const RecordingMixer::Call& c = calls[i];
    using Kind = RecordingMixer::Kind;
    // Calls of other kinds do not start a clip; they are passed over and left out of the message.
    if (c.kind != Kind::Music && c.kind != Kind::Effect && c.kind != Kind::Channel) continue;
    if (c.clip == clip) {
      // The next search begins behind this call, so one start can satisfy only one expectation.
      startedCursor_ = i + 1;
      return true;
    }
    seen += (seen.empty() ? "" : ", ") + c.clip;
  }
  *error = clip + " did not start (started since the last check: " + (seen.empty() ? "nothing" : seen) + ")";
  return false;
}

bool ScriptRunner::RunStep(const ScriptStep& s, std::string* error) {
  // Fetched anew for each step, because a restart loads the scene again and a pointer kept from
  // before could be stale.
  game::GameFacade* facade = game::GameFacade::Instance();
  if (s.verb == "wait") {
    float n;
    bool frames = s.args.size() > 1 && s.args[1].rfind("frame", 0) == 0;
    // The parser checks this too, but the method accepts any step it is given, and the limit keeps
    // the frame count within an int.
    if (!ParseNumber(s.args[0], &n) || n < 0 || n > (frames ? kMaxScriptWaitFrames : kMaxScriptWaitSeconds)) {
      *error = "wait needs a number in range";
      return false;
    }
    // Seconds are rounded up to whole frames, after taking off a thousandth of a frame to absorb
    // rounding errors. Half a second is 30 frames even if the division gives slightly more than
    // 30, while 0.51 seconds is 30.6 and becomes 31. A wait of 0 runs no frame.
    Frames(frames ? static_cast<int>(n) : static_cast<int>(std::ceil(n / App::kHeadlessFrameTime - 1e-3)));
    return true;
  }
  if (s.verb == "tap") {
    std::optional<Vec2> p;
    float x, y;
    // Two leading numbers make a point; otherwise the first word alone is resolved, so "tap 12"
    // looks for a target called 12.
    if (s.args.size() >= 2 && ParseNumber(s.args[0], &x) && ParseNumber(s.args[1], &y)) {
      bool screen = s.args.size() > 2 && s.args[2] == "screen";
      // Screen coordinates in a script count down from the top while the input queue counts up
      // from the bottom. On a screen 1920 high, y 100 becomes 1820. Without the word screen the
      // point is in canvas units.
      p = screen ? Vec2{x, static_cast<float>(ScreenHeight()) - y} : CanvasToScreen({x, y});
    } else {
      p = Resolve(s.args[0], error);
    }
    if (!p) return false;
    Tap(*p);
    return true;
  }
  if (s.verb == "hold") {
    float seconds;
    if (!ParseNumber(s.args[1], &seconds) || seconds < 0) {
      *error = "hold needs a number of seconds";
      return false;
    }
    auto p = Resolve(s.args[0], error);
    if (!p) return false;
    // As with taps, a set holder_ does the whole press, and no frames are run here.
    if (holder_) {
      holder_(*p, seconds);
      return true;
    }
    HoldAt(app_, *p, seconds);
    return true;
  }
  if (s.verb == "drag") {
    auto a = Resolve(s.args[0], error);
    if (!a) return false;
    // Both ends are resolved before the pointer goes down, so an unknown target fails without
    // leaving an object half dragged. The end point is also fixed now and does not follow a target
    // that moves during the drag.
    auto b = Resolve(s.args[1], error);
    if (!b) return false;
    Drag(*a, *b);
    return true;
  }
  if (s.verb == "expect") return Expect(s, error);
  if (s.verb == "screenshot") return ScreenshotStep(s, error);
  if (s.verb == "down" || s.verb == "move" || s.verb == "up" || s.verb == "cancel") {
    // Raw pointer input, as a recording holds it: queued for the next frame, which the script's wait runs.
    std::optional<Vec2> at = ParseCanvasPoint(s.args[0]);
    if (!at) {
      *error = s.verb + " needs a canvas point X,Y";
      return false;
    }
    const PointerAction action = s.verb == "down"   ? PointerAction::Down
                                 : s.verb == "move" ? PointerAction::Move
                                 : s.verb == "up"   ? PointerAction::Up
                                                    : PointerAction::Cancel;
    // No frame is run, so pointer lines without a wait between them are queued together in the
    // order written.
    app_.events().queue().Push({action, CanvasToScreen(*at)});
    return true;
  }
  if (s.verb == "level") {
    int id;
    if (!facade || !facade->mLevelSystem || !ParseWhole(s.args[0], &id)) {
      *error = "no game to load a level in, or a bad id";
      return false;
    }
    for (const auto& l : facade->mLevelSystem->Levels())
      if (l->Id == id) {
        // The load call gives back nothing that is used here. Success is judged after two frames
        // by asking whether this level has become the current one.
        facade->LoadLevel(l.get(), false);
        Frames(2);
        if (facade->GetCurrLevel() == l.get()) return true;
        *error = "level " + s.args[0] + " did not start (locked?)";
        return false;
      }
    *error = "no level " + s.args[0];
    return false;
  }
  if (s.verb == "home") {
    if (!facade) {
      *error = "no game";
      return false;
    }
    facade->GoHomePanel();
    Frames(2);
    return true;
  }
  if (s.verb == "restart") {
    // A new run of the game on the same data folder: the settings and saves are read again from disk; the
    // scene's own state goes with the scene.
    SettingsStore::ReopenGlobal();
    // The settings were reopened just before, so the scene's start-up code reads the values from
    // disk and not those of the earlier run.
    if (!app_.LoadScene(mainScene_)) {
      *error = "the main scene did not load again";
      return false;
    }
    // A script with setup lines states its own frames, and two extra ones here would shift all the
    // input that follows.
    if (!exactFrames_) Frames(2);
    return true;
  }
  if (s.verb == "progress") return StartFrom(s, error);
  if (s.verb == "say") {
    std::printf("    %s\n", s.args[0].c_str());
    return true;
  }
  if (s.verb == "ad") return AdStep(s, error);
  if (s.verb == "option") {
    // The player's option, set as the menu sets it: saved in the settings store and applied.
    if (!game::PlayerOptions::Set(s.args[0], s.args[1], error)) return false;
    Frames(1);
    return true;
  }
  if (s.verb == "hint") return HintStep(s, error);
  *error = "unknown step";
  return false;
}

bool ScriptRunner::ScreenshotStep(const ScriptStep& s, std::string* error) {
  std::optional<std::string> out = ScreenshotFile(screenshotDir_, s.args[0], error);
  if (!out) return false;
  // The picture is written before any comparison, so the file is there to look at even when the
  // golden check fails.
  if (!app_.Screenshot(*out)) {
    *error = "could not write the screenshot " + *out;
    return false;
  }
  std::printf("    screenshot %s\n", out->c_str());
  if (s.args.size() < 2 || s.args[1] != "golden") return true;
  std::string why;
  // The comparison gets the cleaned relative name as well as the written file, so the expected
  // picture is named independently of the screenshot folder.
  const std::optional<std::string> name = CleanRelativePath(s.args[0], &why);
  return name && CheckGolden(golden_, *name, *out, error);
}

bool ScriptRunner::StartFrom(const ScriptStep& s, std::string* error) {
  std::optional<ProgressStart> start = ParseProgress(s.args[0], error);
  if (!start) return false;
  // ParseProgress leaves the folder empty exactly when the word was a count.
  if (start->folder.empty()) {
    game::GameFacade* facade = game::GameFacade::Instance();
    if (!facade || !facade->mLevelSystem) {
      *error = "no level catalogue to record progress in";
      return false;
    }
    if (!game::StartFromProgress(*facade->mLevelSystem, start->levelsWon, error)) return false;
    Frames(2);
    return true;
  }
  // A saved data folder: its files replace the run's, and the game starts again on them.
  const std::filesystem::path from = std::filesystem::path(scriptFile_).parent_path() / start->folder;
  // The folder is taken relative to the script: for plays/a.txt and the word mid it is plays/mid.
  // Copying must come before the restart, which reads settings and saves from the data folder.
  if (!CopySavedFolder(from.string(), error)) return false;
  // Runs the ordinary restart step, so reopening the settings, loading the scene and the
  // exact-frame rule apply here too. The line and text of the progress step are passed along.
  return RunStep(ScriptStep{s.line, "restart", {}, s.text}, error);
}

bool ScriptRunner::AdStep(const ScriptStep& s, std::string* error) {
  game::DesktopAdNetwork* network = game::DesktopAdNetwork::Current();
  if (!network) {
    *error = "ad: no advertising network (the game runs with --ads off)";
    return false;
  }
  if (!network->Answer(s.args[0], error)) return false;
  // Gives the game two frames to react to the answer before the next step looks at it.
  Frames(2);
  return true;
}

bool ScriptRunner::HintStep(const ScriptStep& s, std::string* error) {
  game::TipMgr* tips = game::TipMgr::Instance();
  game::TiShi_Mall_Panel* panel = tips ? tips->tiShi_Mall_Panel() : nullptr;
  // A panel can only have come from a manager, so past this point tips is not null either, which
  // the lock check below relies on.
  if (!panel) {
    *error = "hint: no hint panel in the scene";
    return false;
  }
  const std::string& what = s.args[0];
  auto need = [&](size_t n) {
    // The count leaves out the kind of check, which is the first argument; hence one word more is
    // required.
    if (s.args.size() >= n + 1) return true;
    *error = "hint " + what + " needs " + std::to_string(n) + " argument(s)";
    return false;
  };
  // Stricter than the test for ordinary panels: the view must be fully opaque, so one that is
  // still fading does not count.
  auto shown = [](const Ref<CanvasGroup>& g) { return g.Get() && g->alpha == 1 && g->blocksRaycasts; };
  if (what == "view") {
    if (!need(1)) return false;
    const std::string& want = s.args[1];
    const bool offer = shown(panel->Mall_Panel), text = shown(panel->TextTip_Panel),
               answer = shown(panel->AnwserTip_Panel);
    // The offer takes precedence over the text, and the text over the answer. If offer and text
    // are both up, "offer" passes and "text" fails. Any word other than the three, such as none,
    // requires that no view is shown.
    const bool ok = want == "offer"    ? offer
                    : want == "text"   ? text && !offer
                    : want == "answer" ? answer && !text
                                       : !offer && !text && !answer;
    if (ok) return true;
    *error = std::string("hint views shown:") + (offer ? " offer" : "") + (text ? " text" : "") +
             (answer ? " answer" : "") + ", not " + want;
    return false;
  }
  if (what == "text") {
    if (!need(1)) return false;
    // The text of a key in the language in use, so a script holds in every language.
    const std::string want = game::LTLocalization::GetText(s.args[1]);
    // A missing label is compared as empty text.
    const std::string have = panel->TextTip_Text.Get() ? panel->TextTip_Text->text : std::string();
    if (have == want) return true;
    *error = "the hint text is \"" + have + "\", not the text of " + s.args[1];
    return false;
  }
  if (what == "button") {
    if (!need(1)) return false;
    game::Top_Panel* top =
        game::UIManager::Instance().KnownPanel<game::Top_Panel>(game::UIPanelType::Top_Panel);
    const Image* button = top ? top->TiShi_Bt.Get() : nullptr;
    // A missing top panel, button or sprite all read as "none", which a script may also expect.
    const std::string have = button && button->sprite ? button->sprite->Name() : std::string("none");
    if (have == s.args[1]) return true;
    *error = "the hint button shows " + have + ", not " + s.args[1];
    return false;
  }
  if (what == "page") {
    if (!need(2)) return false;
    // Current and last page are joined and compared as text: "page 2 5" wants exactly "2/5".
    const std::string have = std::to_string(panel->CurrPageNum) + "/" + std::to_string(panel->MaxPageNum);
    if (have == s.args[1] + "/" + s.args[2]) return true;
    *error = "the answer page is " + have;
    return false;
  }
  if (what == "unlocked" || what == "locked") {
    float level = 0;
    if (!need(2) || !ParseNumber(s.args[2], &level)) {
      *error = "usage: hint unlocked|locked text|answer LEVEL";
      return false;
    }
    // Only the word text selects the text hints; any other word means the answer hints.
    const auto& list = s.args[1] == "text" ? tips->TextTips : tips->AnwserTips;
    bool any = false;
    // All hints of the level must be in the wanted state, and the first that differs fails the
    // step. With one of two hints unlocked, both "unlocked" and "locked" fail.
    for (const auto& tip : list) {
      if (tip->Level != static_cast<int>(level)) continue;
      any = true;
      if (tip->UnLock != (what == "unlocked")) {
        *error =
            s.args[1] + " hint " + std::to_string(tip->Id) + " is " + (tip->UnLock ? "unlocked" : "locked");
        return false;
      }
    }
    // A level without hints has nothing that contradicts the script, so the flag is needed to make
    // it fail instead of passing unnoticed.
    if (any) return true;
    *error = "level " + s.args[2] + " has no " + s.args[1] + " hint";
    return false;
  }
  *error = "hint: expected view, text, button, page, unlocked or locked";
  return false;
}

// Returns 0 when the script played to its end and 1 at the first failure; the steps after a failed
// one are not run.
int ScriptRunner::Run(const PlayScript& script) {
  // Set before the first step, because a progress folder is looked up relative to this path.
  scriptFile_ = script.file;
  // The game's start-up runs before its first frame; let it finish before the first step. A recording
  // begins at the first frame and says itself how many frames run.
  exactFrames_ = script.setup.Any();
  if (!exactFrames_) Frames(2);
  for (const ScriptStep& s : script.steps) {
    std::printf("[%s:%d] %s\n", script.file.c_str(), s.line, s.text.c_str());
    // Flushed before the step runs, so the line is visible during a long step and comes ahead of a
    // failure message on the other stream.
    std::fflush(stdout);
    std::string error;
    if (!RunStep(s, &error)) {
      // The message is also kept in a member, so it outlives the printed line.
      failure_ = script.file + ":" + std::to_string(s.line) + ": " + error + "  (" + s.text + ")";
      std::fprintf(stderr, "FAILED %s\n", failure_.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace lk::app
