/*
 * Turns one line of text into an action on the running game and a one-line reply. Run splits the
 * line into words, finds the command in kCommands, checks that it has enough arguments and calls
 * its handler with the words and the raw text after the name. Handlers fetch the game's singletons
 * or the scene's objects anew on each call and refuse with a reason when what they need is not
 * there. Wait and quit do nothing to the game: they set state on the Console, which whoever feeds
 * it lines has to read.
 */
#include "app/console.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "app/app.h"
#include "app/level_flowcharts.h"
#include "app/object_point.h"
#include "app/play_script.h"
#include "app/shot_path.h"
#include "engine/platform/log.h"
#include "engine/res/resources.h"
#include "flow/flowchart.h"
#include "flow/variable.h"
#include "game/base/level.h"
#include "game/facade/game_facade.h"
#include "game/facade/level_system.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_inventory_tab.h"

namespace lk::app {
namespace {

using Words = std::vector<std::string>;

ConsoleReply Ok(std::string text) {
  return {true, std::move(text)};
}
ConsoleReply Fail(std::string text) {
  return {false, std::move(text)};
}

// A whole number in [low, high]; 2.5, 1e30 and words are refused.
bool ParseWhole(const std::string& s, int low, int high, int* out) {
  std::optional<double> n = ScriptNumber(s);
  // The range test comes before the cast, because converting a double that does not fit into an
  // int is undefined. NaN fails too, as it never equals its own floor. On refusal out keeps its
  // old value, which is how the default count in Items survives.
  if (!n || *n != std::floor(*n) || *n < low || *n > high) return false;
  *out = static_cast<int>(*n);
  return true;
}

// Null while no facade exists. The facade keeps ownership, so callers use the pointer within one
// command and do not store it.
game::LevelSystem* Catalogue() {
  game::GameFacade* facade = game::GameFacade::Instance();
  return facade ? facade->mLevelSystem.get() : nullptr;
}

// The first text starting with prefix anywhere in the JSON (the result texts a level's commands hold).
std::string FindText(const Json& j, const std::string& prefix) {
  // Depth-first search in which an empty string means "not found", so the first match ends it. The
  // prefix must stand at position 0: "win-" finds "win-l3_win" but not "a win-l3_win". Of an
  // object the values are searched, not the keys.
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    return s.rfind(prefix, 0) == 0 ? s : std::string();
  }
  if (j.is_array() || j.is_object())
    for (const Json& e : j)
      if (std::string s = FindText(e, prefix); !s.empty()) return s;
  return {};
}

// The result the running level itself shows for that outcome ("win-l3_win"), read through its fields.
std::string LevelResultText(GameObject* level, const std::string& outcome, int id) {
  std::string found;
  // Walks the level object and all its descendants with an explicit stack, so the last child is
  // looked at first. The walk ends at the first text found.
  std::vector<GameObject*> stack{level};
  while (!stack.empty() && found.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (const auto& c : g->components()) {
      if (!c->Type()) continue;
      // Saving a field gives its value as JSON, which lets one search cover every component type
      // without knowing its members. Fields without a save function are passed over.
      for (const FieldInfo& f : c->Type()->fields)
        if (found.empty() && f.save) found = FindText(f.save(*c), outcome + "-");
    }
    for (Transform* t : g->transform()->children()) stack.push_back(t->gameObject());
  }
  // Without a text in the level the usual pattern is built from the id: outcome "win" and id 3
  // give "win-l3_win".
  return found.empty() ? outcome + "-l" + std::to_string(id) + "_" + outcome : found;
}

ConsoleReply Level(Console&, const Words& w, const std::string&) {
  game::GameFacade* facade = game::GameFacade::Instance();
  game::LevelSystem* levels = Catalogue();
  if (!levels) return Fail("no game is running (the main scene is not loaded)");
  int id;
  if (!ParseWhole(w[0], 1, std::numeric_limits<int>::max(), &id))
    return Fail("bad level number \"" + w[0] + "\"");
  for (const auto& l : levels->Levels()) {
    if (l->Id != id) continue;
    if (!l->UnLock) return Fail("level " + w[0] + " is locked (\"unlock all\" opens every level)");
    // The facade is not null here, since Catalogue() got the level list from it.
    facade->LoadLevel(l.get(), false);
    // Whether the level started is judged by the facade's current record, which must be this very
    // object and not just one with the same Id.
    if (facade->GetCurrLevel() != l.get()) return Fail("level " + w[0] + " did not start");
    return Ok("level " + w[0] + " (" + l->Name + ") started");
  }
  return Fail("no level " + w[0] + " (the catalogue has " + std::to_string(levels->Levels().size()) + ")");
}

// Shared by win and lose: finds the result text for the outcome and hands it to the facade, which
// ends the level.
ConsoleReply Result(Console& console, const std::string& outcome) {
  game::GameFacade* facade = game::GameFacade::Instance();
  GameObject* level = RunningLevelObject(console.app().scene());
  if (!facade || !level) return Fail("no level is running");
  game::Level* record = facade->GetCurrLevel();
  // The id only matters for the built-up text; without a record it is 0 and that text becomes
  // "win-l0_win".
  const std::string result = LevelResultText(level, outcome, record ? record->Id : 0);
  facade->ShowJieSuan_PanelInfo(result);
  return Ok("the level ends: " + result);
}

ConsoleReply Win(Console& c, const Words&, const std::string&) {
  return Result(c, "win");
}
ConsoleReply Lose(Console& c, const Words&, const std::string&) {
  return Result(c, "lose");
}

// give ID [COUNT] and take ID [COUNT]: units of a catalogue item into or out of the inventory bar.
ConsoleReply Items(const Words& w, bool give) {
  game::InventoryManager* manager = game::InventoryManager::Instance();
  game::ItemInventoryTab* bar = game::ItemInventoryTab::Instance();
  if (!manager || !bar) return Fail("no inventory (the main scene is not loaded)");
  int id, count = 1;
  if (!ParseWhole(w[0], 0, std::numeric_limits<int>::max(), &id)) return Fail("bad item id \"" + w[0] + "\"");
  // The count stays 1 when no second word is given.
  if (w.size() > 1 && !ParseWhole(w[1], 1, 99, &count)) return Fail("bad count \"" + w[1] + "\" (1 to 99)");
  std::shared_ptr<game::ItemBase> item = manager->GetItemById(id);
  if (!item) return Fail("no item " + w[0] + " in the catalogue");
  const std::string what = " of item " + w[0] + " (" + item->Name + ")";
  if (give) {
    // Units go in one at a time, and those stored before the bar fills up stay there. With room
    // for two, "give 12 5" replies that 2 of 5 were stored.
    for (int i = 0; i < count; ++i)
      if (!bar->StoreItem(item))
        return Fail("the bar is full: " + std::to_string(i) + " of " + std::to_string(count) + what +
                    " stored");
  } else {
    // Checked before the first removal, so take either removes the whole count or leaves the bar
    // as it was.
    if (bar->CountById(id) < count)
      return Fail("the bar holds " + std::to_string(bar->CountById(id)) + what + ", fewer than " +
                  std::to_string(count));
    for (int i = 0; i < count; ++i) bar->RemoveItemById(std::to_string(id));
  }
  return Ok(std::string(give ? "gave " : "took ") + std::to_string(count) + what + "; the bar holds " +
            std::to_string(bar->CountById(id)));
}

ConsoleReply Give(Console&, const Words& w, const std::string&) {
  return Items(w, true);
}
ConsoleReply Take(Console&, const Words& w, const std::string&) {
  return Items(w, false);
}

ConsoleReply Block(Console& c, const Words& w, const std::string&) {
  // The first flowchart that has the block decides the reply. When the block does not start there,
  // later flowcharts with a block of the same name are not tried.
  for (Flowchart* fc : LevelFirstFlowcharts(c.app().scene())) {
    if (!fc->FindBlock(w[0])) continue;
    if (!fc->ExecuteBlock(w[0])) return Fail("block " + w[0] + " did not start (already running?)");
    return Ok("block " + w[0] + " started on " + ObjectPath(fc->gameObject()));
  }
  return Fail("no block " + w[0] + " in the scene's flowcharts");
}

ConsoleReply Var(Console& c, const Words& w, const std::string& rest) {
  // The value is the rest of the line after the name, spaces included.
  const size_t name = rest.find_first_not_of(" \t");
  // For the rest " hint two words" the name starts at 1, the blank after it is at 5 and the value
  // starts at 6, giving "two words". Using the split words instead would lose the exact spacing.
  const size_t value = rest.find_first_not_of(" \t", rest.find_first_of(" \t", name));
  const std::string text = value == std::string::npos ? std::string() : rest.substr(value);
  for (Flowchart* fc : LevelFirstFlowcharts(c.app().scene())) {
    if (!fc->HasVariable(w[0])) continue;
    std::string error;
    if (!SetVariableFromText(*fc, w[0], text, &error)) return Fail(error);
    // The reply reads the value back from the variable, so it shows what was stored after
    // conversion and not what was typed.
    return Ok(w[0] + " = " + ValueToString(fc->GetVariable(w[0])->value()) + " on " +
              ObjectPath(fc->gameObject()));
  }
  return Fail("no variable " + w[0] + " in the scene's flowcharts");
}

// Only queues the input, so the reply comes before the game has reacted to the tap.
ConsoleReply Tap(Console& c, const Words& w, const std::string&) {
  std::string error;
  std::optional<Vec2> p = ScreenPointOf(c.app().scene(), w[0], &error);
  if (!p) return Fail(error);
  // Press and release in one frame's input: the event system sends down, up and click in order.
  c.app().events().queue().Down(*p);
  c.app().events().queue().Up(*p);
  std::ostringstream out;
  // Rounding is for the reply alone; the queue gets the exact point.
  out << "tapped " << w[0] << " at screen (" << std::lround(p->x) << ", " << std::lround(p->y) << ")";
  return Ok(out.str());
}

ConsoleReply Shot(Console& c, const Words& w, const std::string&) {
  std::string error;
  // The file name is resolved against the screenshot folder first, and a refused name ends the
  // command before a picture is taken.
  std::optional<std::string> file = ScreenshotFile(c.screenshotDir(), w[0], &error);
  if (!file) return Fail(error);
  if (!c.app().Screenshot(*file)) return Fail("could not write the screenshot " + *file);
  return Ok("screenshot " + *file);
}

ConsoleReply Unlock(Console&, const Words& w, const std::string&) {
  if (w[0] != "all") return Fail("usage: unlock all");
  game::LevelSystem* levels = Catalogue();
  if (!levels) return Fail("no level catalogue");
  // The flags are set on the live records, so the levels open at once. If the save fails they stay
  // open for this run, as the reply says.
  for (const auto& l : levels->Levels()) l->UnLock = true;
  levels->InitLevelInfo();
  const std::string n = std::to_string(levels->Levels().size());
  if (!levels->SaveLevels()) return Fail("every level unlocked for this run, but the save failed");
  return Ok(n + " levels unlocked");
}

ConsoleReply Reset(Console&, const Words& w, const std::string&) {
  if (w[0] != "progress") return Fail("usage: reset progress");
  game::LevelSystem* levels = Catalogue();
  auto text = Resources::Global().LoadText("Jsons/Level");
  std::string error;
  auto shipped = text ? game::ParseLevelList(*text, &error) : std::nullopt;
  // Both the live catalogue and the shipped list must be there before any record is touched, so a
  // failed load cannot leave a half-reset game.
  if (!levels || !shipped) return Fail("no level catalogue to reset (" + error + ")");
  // Each record goes back to what the game ships with; the records stay where the buttons point.
  const auto& list = levels->Levels();
  // Records are matched by position, not by Id. A record past the end of the shipped list becomes
  // locked and not passed.
  for (size_t i = 0; i < list.size(); ++i) {
    const bool known = i < shipped->size();
    list[i]->Pass = known && (*shipped)[i].Pass;
    list[i]->UnLock = known ? (*shipped)[i].UnLock : false;
    list[i]->UsedUnLockNewLv = known && (*shipped)[i].UsedUnLockNewLv;
  }
  levels->InitLevelInfo();
  if (!levels->SaveLevels()) return Fail("progress reset for this run, but the save failed");
  return Ok("level progress reset to a fresh game");
}

ConsoleReply Help(Console&, const Words&, const std::string&) {
  std::string all;
  // Joined with "; " because a reply is a single line.
  for (const std::string& u : Console::Usage()) all += (all.empty() ? "" : "; ") + u;
  return Ok(all);
}

ConsoleReply Wait(Console& c, const Words& w, const std::string&) {
  std::optional<double> n = ScriptNumber(w[0]);
  if (!n || *n < 0 || *n > kMaxScriptWaitSeconds) return Fail("bad number of seconds \"" + w[0] + "\"");
  // Sets the time left and returns at once; it does not add to an earlier wait. The lines after it
  // are held back by the caller, which asks waiting().
  c.HoldFor(static_cast<float>(*n));
  return Ok("waiting " + w[0] + " s");
}

ConsoleReply Quit(Console& c, const Words&, const std::string&) {
  c.RequestQuit();
  return Ok("bye");
}

// One row of the command table. minArgs is a lower bound that lets handlers read w[0] unchecked;
// surplus words are not refused here, so "win now" runs as "win". The usage text serves both help
// and the reply to too few arguments.
struct ConsoleCommand {
  const char* name;
  const char* usage;
  size_t minArgs;
  ConsoleReply (*run)(Console&, const Words& args, const std::string& argText);
};

// Help lists the commands in this order. Names must differ, since the first match is run. A
// handler that reads more words than minArgs promises has to check the size itself, as Items does
// for the count.
constexpr ConsoleCommand kCommands[] = {
    {"level", "level N", 1, Level},
    {"win", "win", 0, Win},
    {"lose", "lose", 0, Lose},
    {"give", "give ID [COUNT]", 1, Give},
    {"take", "take ID [COUNT]", 1, Take},
    {"block", "block NAME", 1, Block},
    {"var", "var NAME VALUE", 2, Var},
    {"tap", "tap OBJECT", 1, Tap},
    {"shot", "shot FILE", 1, Shot},
    {"unlock", "unlock all", 1, Unlock},
    {"reset", "reset progress", 1, Reset},
    {"wait", "wait SECONDS", 1, Wait},
    {"help", "help", 0, Help},
    {"quit", "quit", 0, Quit},
};

}  // namespace

Console::Console(App& app, std::string screenshotDir) : app_(app), screenshotDir_(std::move(screenshotDir)) {}

std::vector<std::string> Console::Usage() {
  std::vector<std::string> out;
  for (const ConsoleCommand& c : kCommands) out.push_back(c.usage);
  return out;
}

ConsoleReply Console::Run(const std::string& line) {
  std::istringstream in(line);
  std::string name;
  Words words;
  in >> name;
  // Blank lines and lines whose first word starts with '#' succeed with an empty reply, which
  // callers take as nothing to show.
  if (name.empty() || name[0] == '#') return Ok("");
  for (std::string w; in >> w;) words.push_back(w);
  for (const ConsoleCommand& c : kCommands) {
    if (name != c.name) continue;
    if (words.size() < c.minArgs) return Fail("usage: " + std::string(c.usage));
    // Only blanks can stand before the name, so the first place it is found is the command itself.
    // For "var x 5" the handler gets " x 5", with the leading blank kept.
    const size_t after = line.find(name) + name.size();
    ConsoleReply reply = c.run(*this, words, line.substr(after));
    // Logged after the handler returns, so the entry holds its outcome. Unknown commands and usage
    // errors found by Run itself are not logged.
    log::Info(std::string("console: ") + line + " -> " + (reply.ok ? "" : "error: ") + reply.text,
              log::Channel::General);
    return reply;
  }
  return Fail("unknown command \"" + name + "\" (help lists them)");
}

}  // namespace lk::app
