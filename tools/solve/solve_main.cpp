// latchkey-solve: plays every action of a level headless, state after state, and reports a shortest
// win (as a play script), the losing ends, the dead ends and what no winning path needs.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "engine/res/resources.h"
#include "game/facade/game_facade.h"
#include "level_search.h"

namespace fs = std::filesystem;

namespace {

// The components of the real-time mini-games; their levels are proven by seeded play scripts instead.
constexpr const char* kRealTimeGames[] = {"DaFeiJiComponent", "BaoHuGameComponet", "LaoHuJiComponent"};

// One level to search. An empty templateName marks a catalogue level, which main tests before it
// writes a script; the label of such a target stays empty until main has the catalogue to take the
// name from.
struct Target {
  int id = 0;                // the catalogue record played
  std::string templateName;  // a level file's template played under that record, or empty
  std::string label;
  int before = 0;  // levels before it in the catalogue's order: the progress a script starts from
};

// The name of a real-time game component in the level's template, or empty.
std::string RealTimeGameIn(const std::string& templateName) {
  auto tpl = lk::Resources::Global().LoadTemplate("Prefabs/Levels/" + templateName);
  // A template that does not load counts as having no real-time game, so the level goes on to the
  // search instead of being skipped here.
  if (!tpl || !tpl->root) return "";
  for (lk::Component* c : tpl->root->GetComponentsInChildren<lk::Component>(true))
    for (const char* game : kRealTimeGames)
      if (c->Type() && c->Type()->name == game) return game;
  return "";
}

// Writes the win with the waits the search measured: the start's frames first, then after each
// step the frames it took to come to rest. A winning step that took 30 frames becomes its own text
// line followed by "wait 30 frames".
std::string ScriptText(const Target& t, const lk::solve::LevelReport& r) {
  std::string s = "# A shortest win of " + t.label +
                  " found by latchkey-solve: " + std::to_string(r.win.size()) + " actions.\nprogress " +
                  std::to_string(t.id - 1) + "\nlevel " + std::to_string(t.id) + "\nwait " +
                  std::to_string(r.startFrames) + " frames\n";
  for (const auto& p : r.win) s += p.step.text + "\nwait " + std::to_string(p.frames) + " frames\n";
  return s + "expect panel JieSuan_Panel\n";
}

// Joins the step texts with commas. A path is empty when the state is the level's start itself, so
// a level with no win at all can list "(at the start)" as a dead end.
std::string Steps(const lk::solve::Path& p) {
  std::string s;
  for (const auto& step : p) s += (s.empty() ? "" : ", ") + step.step.text;
  return s.empty() ? "(at the start)" : s;
}

void Print(const Target& t, const lk::solve::LevelReport& r) {
  std::printf("%s: %d states (%d expanded, %d replays), %.2f s, ", t.label.c_str(), r.states, r.expanded,
              r.replays, r.seconds);
  if (r.won)
    std::printf("win in %zu actions, ", r.win.size());
  else
    std::printf("NO WIN, ");
  std::printf("%zu losing moves, %d dead ends\n", r.losses.size(), r.deadEndCount);
  if (!r.complete)
    std::printf("  note: stopped at the state cap; dead ends are counted among the states searched\n");
  if (r.mismatches)
    std::printf("  warning: %d restores did not reproduce their state (the level is not deterministic)\n",
                r.mismatches);
  if (r.won) std::printf("  win: %s\n", Steps(r.win).c_str());
  for (const auto& l : r.losses) std::printf("  lose: %s\n", Steps(l).c_str());
  // The report keeps at most five dead-end paths, so with 12 dead ends the first line says 12 and
  // five are listed here.
  for (const auto& d : r.deadEnds) std::printf("  DEAD END after: %s\n", Steps(d).c_str());
  if (!r.unused.empty()) {
    std::string s;
    for (const auto& u : r.unused) s += (s.empty() ? "" : ", ") + u;
    std::printf("  never on a winning path: %s\n", s.c_str());
  }
}

// A catalogue id, or a level file whose folder becomes the first resource root so its template loads by
// name like a bundled one.
std::optional<Target> ParseTarget(const std::string& a) {
  Target t;
  // Digits alone make an id, so "12" is level 12 while "-3" or "12a" is tried as a file. Whether
  // the catalogue has the id is not known yet; the search reports an error for one it lacks.
  if (!a.empty() && a.find_first_not_of("0123456789") == std::string::npos) {
    t.id = std::atoi(a.c_str());
    return t;
  }
  // Made absolute first, so that a bare NAME.json given from inside its Levels folder still has
  // the parent folders tested below.
  const fs::path file = fs::absolute(a);
  if (file.extension() != ".json" || file.parent_path().filename() != "Levels" ||
      file.parent_path().parent_path().filename() != "Prefabs" || !fs::is_regular_file(file)) {
    std::fprintf(stderr, "latchkey-solve: %s is neither a level id nor a file .../Prefabs/Levels/NAME.json\n",
                 a.c_str());
    return std::nullopt;
  }
  std::vector<std::string> roots = lk::Resources::Global().Roots();
  // Three parents up from /x/Prefabs/Levels/A.json is /x, the root from which "Prefabs/Levels/A"
  // resolves.
  roots.insert(roots.begin(), file.parent_path().parent_path().parent_path().string());
  lk::Resources::Global().SetRoots(roots);
  t.id = 1;
  t.templateName = file.stem().string();
  t.label = "level file " + file.filename().string();
  return t;
}

int Usage(FILE* f) {
  std::fprintf(
      f,
      "usage: latchkey-solve [--max-states N] [--script-out DIR] [LEVEL...]\n"
      "  LEVEL is a catalogue level id, or a level file .../Prefabs/Levels/NAME.json played in the\n"
      "  first level's place; without one, every level of the catalogue. Exits 1 when a level has no\n"
      "  win or a dead end.\n");
  // Help that was asked for is a success; a wrong command line exits with 2, apart from the 1 that
  // means a level has problems.
  return f == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  lk::solve::SearchLimits limits;
  std::string scriptDir;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") return Usage(stdout);
    if ((a == "--max-states" || a == "--script-out") && i + 1 >= argc) return Usage(stderr);
    if (a == "--max-states") {
      // Text that is not a number gives 0 here, so the check below turns it away together with
      // zero and negative caps.
      limits.maxStates = std::atoi(argv[++i]);
      if (limits.maxStates < 1) return Usage(stderr);
    } else if (a == "--script-out") {
      scriptDir = argv[++i];
    } else {
      args.push_back(a);
    }
  }
  lk::log::SetStderrEnabled(false);
  // The process id in the name keeps solvers running at the same time out of each other's data.
  const fs::path data = fs::temp_directory_path() / ("latchkey-solve-" + std::to_string(getpid()));
  std::vector<Target> targets;
  for (const std::string& a : args) {
    std::optional<Target> t = ParseTarget(a);
    if (!t) return 2;
    targets.push_back(*t);
  }
  int failed = 0;
  {
    // The session lives in this inner block so that the game is closed before its data folder is
    // removed below.
    lk::solve::PlaySession session(data.string());
    lk::game::GameFacade* facade = lk::game::GameFacade::Instance();
    if (!session.ok() || !facade) {
      std::fprintf(stderr, "latchkey-solve: the game did not start\n");
      return 2;
    }
    // Ids can be listed only now, as the catalogue is loaded by the session.
    if (args.empty())
      for (const auto& l : facade->mLevelSystem->Levels()) targets.push_back(Target{l->Id, "", ""});
    for (Target& t : targets) {
      // This name serves the label and the mini-game check only. t.templateName stays empty for a
      // catalogue level, which makes the session play the record's own template.
      std::string name = t.templateName;
      const auto& levels = facade->mLevelSystem->Levels();
      for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i]->Id == t.id) {
          t.before = static_cast<int>(i);
          if (name.empty()) name = levels[i]->Name;
        }
      if (t.label.empty()) t.label = "level " + std::to_string(t.id) + " (" + name + ")";
      if (const std::string game = RealTimeGameIn(name); !game.empty()) {
        std::printf("%s: skipped: a real-time mini-game (%s), proven by its seeded play scripts\n",
                    t.label.c_str(), game.c_str());
        // A skipped level is not a failure, though it still counts in the total printed last.
        continue;
      }
      const lk::solve::LevelReport r = lk::solve::SearchLevel(session, t.id, t.templateName, limits);
      if (!r.error.empty()) {
        std::printf("%s: FAILED: %s\n", t.label.c_str(), r.error.c_str());
        ++failed;
        continue;
      }
      Print(t, r);
      // A level counts once, even with both faults: no win found, which includes a search stopped
      // at the cap before finding one, or a dead end beside a win.
      if (!r.won || r.deadEndCount > 0) ++failed;
      // A script names its level by catalogue id, so one for a level file would start the
      // catalogue's own level and not the file's.
      if (!scriptDir.empty() && r.won && t.templateName.empty()) {
        std::error_code ec;
        fs::create_directories(scriptDir, ec);
        const fs::path out = fs::path(scriptDir) / ("level" + std::to_string(t.id) + "_solution.play");
        std::ofstream(out) << ScriptText(t, r);
        std::printf("  script: %s\n", out.string().c_str());
      }
    }
  }
  std::error_code ec;
  // With the error code passed, a folder that cannot be removed neither throws nor changes the
  // exit status.
  fs::remove_all(data, ec);
  std::printf("%zu level(s), %d with problems\n", targets.size(), failed);
  return failed == 0 ? 0 : 1;
}
