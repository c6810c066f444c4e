// latchkey-lint: loads level templates and scene files, prints every flowchart's blocks with each
// command's display name and summary, and fails on anything a level author must fix.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "engine/object/game_object.h"
#include "engine/platform/json_text.h"
#include "engine/platform/log.h"
#include "engine/platform/text_file.h"
#include "engine/res/object_loader.h"
#include "engine/res/resources.h"
#include "flow/block.h"
#include "flow/command.h"
#include "flow/event_handler.h"
#include "flow/flowchart.h"
#include "flow_graph.h"
#include "game/commands/call_method_by_name.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_base.h"
#include "game/inventory/item_commands.h"
#include "game/inventory/pick_item_drag.h"
#include "game/inventory/store_item.h"
#include "game/localization/lt_localization.h"
#include "game/localization/text_table_check.h"

namespace fs = std::filesystem;

namespace {

// Problems are kept in the order the checks find them, and LintFile passes a file when this list
// ends up empty.
struct FileReport {
  std::vector<std::string> problems;
};

// Everything the loader warns about while reading a file (a sprite or clip that does not resolve, a
// refused path) is a problem of that file.
class WarningCollector {
 public:
  // The listener holds this object's address, so the collector must stay where it was built for as
  // long as it listens. One collector at a time: the destructor clears the listener instead of
  // restoring an earlier one.
  WarningCollector() {
    lk::log::SetListener([this](const lk::log::Record& r) {
      // Info records are dropped, and a record of any other level becomes a problem of the file
      // being read.
      if (r.level != lk::log::Level::Info) lines.push_back(r.message);
    });
  }
  // The destructor body runs before the members are destroyed, so no record can arrive once lines
  // is gone.
  ~WarningCollector() { lk::log::SetListener(nullptr); }
  std::vector<std::string> lines;
};

// The item catalogue as levels see it: which ids and kinds exist, and what is wrong with the file.
struct Catalogue {
  std::set<int> ids;
  std::set<lk::game::ItemType> kinds;
  std::vector<std::string> problems;
};

// Level checks still run when the item file has problems. If it cannot be loaded at all, ids and
// kinds stay empty, and every item a level names is then reported as missing too.
Catalogue LoadCatalogue() {
  Catalogue cat;
  const std::string path = lk::game::InventoryManager::kItemFile;
  std::optional<lk::Json> j = lk::Resources::Global().LoadJson(path);
  if (!j) {
    cat.problems.push_back(path + ": missing or not valid JSON");
    return cat;
  }
  lk::game::ItemList items;
  const std::string error = lk::game::ParseItemList(*j, items);
  // An error does not end the load: the items ParseItemList has put in the list are still checked
  // and offered to the levels.
  if (!error.empty()) cat.problems.push_back(path + ": " + error);
  for (const auto& item : items) {
    // insert gives false when the id is already in the set. The repeated item still adds its kind
    // and has its sprite checked.
    if (!cat.ids.insert(item->ID).second)
      cat.problems.push_back(path + ": id " + std::to_string(item->ID) + " twice; the second is never found");
    cat.kinds.insert(item->ItemType);
    // A sprite inside an atlas is addressed as atlas, '#', name: Sprite "A" with Name "b" looks up
    // "A#b".
    if (!lk::Resources::Global().LoadSprite(item->Sprite + "#" + item->Name))
      cat.problems.push_back(path + ": item " + std::to_string(item->ID) + ": no sprite \"" + item->Name +
                             "\" in atlas \"" + item->Sprite + "\"");
  }
  return cat;
}

// Gives the most precise place it can: a command's own description, then the block of a handler,
// then the object's path with the component type. A command or handler that belongs to no block
// falls through to the path.
std::string Where(const lk::Component& c) {
  if (const auto* cmd = dynamic_cast<const lk::Command*>(&c); cmd && cmd->GetBlock()) return cmd->Describe();
  if (const auto* h = dynamic_cast<const lk::EventHandler*>(&c); h && h->GetBlock())
    return h->GetBlock()->Describe() + ", handler " + (c.Type() ? c.Type()->name : "?");
  return c.gameObject()->Path() + " (" + (c.Type() ? c.Type()->name : "?") + ")";
}

// A kind a level names must be one of the enumeration and carried by some catalogue item, or no held item
// can ever match it.
void CheckKind(lk::game::ItemType kind, const lk::Component& c, const Catalogue& cat, FileReport& report) {
  // An unknown kind is printed as its number and reported once, because the catalogue is asked
  // about known kinds only.
  if (!lk::game::IsKnownItemType(kind))
    report.problems.push_back(Where(c) + ": unknown item kind " + std::to_string(static_cast<int>(kind)));
  else if (!cat.kinds.count(kind))
    report.problems.push_back(Where(c) + ": no item of kind " + std::string(lk::game::ItemTypeName(kind)) +
                              " in " + lk::game::InventoryManager::kItemFile);
}

void CheckId(int id, const lk::Component& c, const Catalogue& cat, FileReport& report) {
  if (!cat.ids.count(id))
    report.problems.push_back(Where(c) + ": item id " + std::to_string(id) + " is not in " +
                              lk::game::InventoryManager::kItemFile);
}

// Each component is matched against the types that carry item references, and the first cast that
// succeeds decides which check it gets. Components of other types pass through untouched.
void LintItems(lk::GameObject& root, const Catalogue& cat, FileReport& report) {
  for (lk::Component* c : root.GetComponentsInChildren<lk::Component>(true)) {
    if (auto* s = dynamic_cast<lk::game::StoreItem*>(c)) {
      CheckId(s->Id, *c, cat, report);
    } else if (auto* d = dynamic_cast<lk::game::PickItemDrag*>(c)) {
      // Reported here because the loop below does nothing for an empty list and the drop target
      // would pass.
      if (d->itemTypes.empty()) report.problems.push_back(Where(*c) + ": PickItemDrag lists no item kind");
      for (lk::game::ItemType k : d->itemTypes) CheckKind(k, *c, cat, report);
    } else if (auto* i = dynamic_cast<lk::game::ItemInteractionByFlow*>(c)) {
      CheckKind(i->itemType, *c, cat, report);
      const lk::Block* b = i->GetBlock();
      const int size = b ? static_cast<int>(b->commands().size()) : 0;
      // SpecialIndex matters only with IsMultiple. The end of the block is allowed: with 4
      // commands 0 to 4 pass, while -1 and 5 are reported. Without a block the size is 0, so only
      // 0 passes.
      if (i->IsMultiple && (i->SpecialIndex < 0 || i->SpecialIndex > size))
        report.problems.push_back(Where(*c) + ": SpecialIndex " + std::to_string(i->SpecialIndex) +
                                  " is outside the block");
    } else if (auto* show = dynamic_cast<lk::game::ItemShowPanel*>(c)) {
      CheckKind(show->itemType, *c, cat, report);
    } else if (auto* call = dynamic_cast<lk::game::CallMethodByName*>(c)) {
      // The facade's StoreItem and the bar's RemoveItemById take an item id as their text.
      const std::string& method = call->methodName.value;
      // Only literal text can be checked before the game runs, so a bound name or value is
      // skipped, as is a call to any other method.
      if (call->methodName.IsBound() || call->value.IsBound() ||
          (method != "StoreItem" && method != "RemoveItemById"))
        continue;
      const std::string& text = call->value.value;
      int id = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
      // The whole text must be the number. "12" goes on to CheckId; "12a" stops after two
      // characters and is reported, as are an empty text, a leading space and a number too large
      // for int.
      if (ec != std::errc() || end != text.data() + text.size())
        report.problems.push_back(Where(*c) + ": " + method + " needs an item id, not \"" + text + "\"");
      else
        CheckId(id, *c, cat, report);
    }
  }
}

bool IsSpritePathField(std::string name) {
  // The name is a copy, so lowering it leaves the field alone. The parameter is unsigned char
  // because tolower is undefined for negative values other than EOF.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return name.find("spritepath") != std::string::npos;
}

// Every sprite or sound path a command holds as text must resolve: fields named like SpritePath, and any
// text that starts with "Sprites/" or "Audios/".
// Sounds are synthesised by an optional build step; without it there are none to check against. The
// pick-up sound every game plays tells whether this build has them.
bool SoundsBuilt() {
  // The clip is looked up on the first call and the answer is kept for the whole run.
  static const bool built = lk::Resources::Global().LoadClip("Audios/Get") != nullptr;
  return built;
}

// Goes down through arrays and objects, handing on spriteField and the outer field name, so each
// string in a list of sprite paths is checked and reported under the command's field.
void CheckPathValue(const lk::Json& v, bool spriteField, const lk::Component& c, const std::string& field,
                    FileReport& report) {
  if (v.is_array() || v.is_object()) {
    for (const auto& e : v) CheckPathValue(e, spriteField, c, field, report);
    return;
  }
  if (!v.is_string()) return;
  const std::string path = v.get<std::string>();
  // An empty text means no path was given, which is accepted even in a sprite field.
  if (path.empty()) return;
  // A sprite field is checked as a sprite whatever its text starts with. In other fields the
  // prefix decides: "Sprites/x" is a sprite, "Audios/x" a sound, and plain dialogue text is
  // neither and passes.
  const bool sprite = spriteField || path.rfind("Sprites/", 0) == 0;
  const bool sound = !sprite && path.rfind("Audios/", 0) == 0 && SoundsBuilt();
  if (sprite && !lk::Resources::Global().LoadSprite(path))
    report.problems.push_back(Where(c) + ": " + field + ": no sprite \"" + path + "\"");
  else if (sound && !lk::Resources::Global().LoadClip(path))
    report.problems.push_back(Where(c) + ": " + field + ": no sound \"" + path + "\"");
}

// Reads each command through its type's field table, so a newly registered command is covered
// without code here. A field with no save function has no value to inspect and is skipped.
void LintAssetPaths(lk::GameObject& root, FileReport& report) {
  for (lk::Command* c : root.GetComponentsInChildren<lk::Command>(true)) {
    if (!c->Type()) continue;
    for (const lk::FieldInfo& f : c->Type()->fields) {
      if (!f.save) continue;
      CheckPathValue(f.save(*c), IsSpritePathField(f.name), *c, f.name, report);
    }
  }
}

// LintFile calls this while its WarningCollector is alive, so anything logged as a warning during
// listing or validation also counts against the file.
void LintTree(lk::GameObject& root, FileReport& report) {
  for (lk::Flowchart* fc : root.GetComponentsInChildren<lk::Flowchart>(true)) {
    std::printf("  flowchart on %s\n", fc->gameObject()->Path().c_str());
    std::istringstream listing(fc->Listing());
    for (std::string line; std::getline(listing, line);) std::printf("    %s\n", line.c_str());
    for (const std::string& p : fc->Validate())
      report.problems.push_back(fc->gameObject()->Path() + ": " + p);
  }
}

// Returns true when the file has no problem. Text that cannot be parsed ends the work at once;
// after a load error the checks still cover whatever did load.
bool LintFile(const fs::path& file, const Catalogue& catalogue) {
  std::printf("%s\n", file.string().c_str());
  FileReport report;
  bool tooDeep = false;
  // A file that cannot be read becomes empty text, which is not valid JSON, so it takes the same
  // refusal path as a malformed one.
  lk::Json j = lk::ParseJsonText(lk::ReadTextFile(file.string()).value_or(""), &tooDeep);
  if (j.is_discarded()) {
    std::printf("  FAIL %s\n", lk::JsonRefusal(tooDeep).c_str());
    return false;
  }
  // Declared outside the inner block so that the loaded objects outlive the collector and can be
  // used by the checks after it.
  std::vector<std::unique_ptr<lk::GameObject>> roots;
  {
    WarningCollector warnings;
    // An "objects" key marks a scene with several roots; any other JSON is loaded as a single
    // template tree.
    if (j.is_object() && j.contains("objects")) {
      lk::SceneLoadResult r = lk::LoadSceneObjects(j, file.string());
      // A scene can bring both an error and some roots, and those roots are still linted. A
      // template without a root leaves roots empty, so the loops below do nothing.
      if (!r.error.empty()) report.problems.push_back(r.error);
      roots = std::move(r.roots);
    } else {
      lk::TreeLoadResult r = lk::LoadObjectTree(j, file.string());
      if (!r.root)
        report.problems.push_back(r.error);
      else
        roots.push_back(std::move(r.root));
    }
    for (auto& root : roots) LintTree(*root, report);
    // Copied before the block ends, because the lines go away with the collector.
    for (const std::string& w : warnings.lines) report.problems.push_back(w);
  }
  // Outside the collector: these checks name what does not resolve themselves.
  for (auto& root : roots) {
    LintItems(*root, catalogue, report);
    LintAssetPaths(*root, report);
  }
  for (const std::string& p : report.problems) std::printf("  FAIL %s\n", p.c_str());
  return report.problems.empty();
}

// The text table's shape, and every hint key the hint lists use in each required language; each level of
// the level list must have a text hint and an answer hint once the lists exist.
std::vector<std::string> TextTableProblems() {
  std::vector<std::string> problems;
  auto& res = lk::Resources::Global();
  const std::string tablePath = lk::game::LTLocalization::kTablePath;
  std::optional<std::string> table = res.LoadText(tablePath);
  // Without the table there is nothing to look keys up in, so this is the one problem returned and
  // the hint lists are not read.
  if (!table) return {tablePath + ": missing"};
  std::vector<lk::game::TextKeyUse> uses;
  bool anyList = false;
  // The flag tells HintListKeys which of the two list forms it is reading.
  for (const auto& [listPath, textHints] :
       {std::pair{"Jsons/TextTip", true}, std::pair{"Jsons/AnswerTip", false}}) {
    std::optional<std::string> list = res.LoadText(listPath);
    // A list that does not exist is no problem by itself; the note below appears when both are
    // absent.
    if (!list) continue;
    anyList = true;
    std::vector<int> levels;
    // The call also fills levels with the levels the list covers and adds its own findings to
    // problems.
    std::vector<lk::game::TextKeyUse> keys =
        lk::game::HintListKeys(listPath, *list, textHints, &levels, &problems);
    uses.insert(uses.end(), keys.begin(), keys.end());
    std::set<int> covered(levels.begin(), levels.end());
    // Each list is compared with the level list separately. For levels 1, 2 and 3 with hints for 1
    // and 3, level 2 is reported. If the level list is missing or not an array, coverage is not
    // checked.
    if (std::optional<lk::Json> levelList = res.LoadJson("Jsons/Level"); levelList && levelList->is_array()) {
      for (const lk::Json& level : *levelList) {
        if (!level.contains("Id") || !level["Id"].is_number_integer()) continue;
        const int id = level["Id"].get<int>();
        if (!covered.count(id))
          problems.push_back(std::string(listPath) + ": level " + std::to_string(id) + " has no hint");
      }
    }
  }
  if (!anyList)
    std::printf("  note: no hint lists (Jsons/TextTip, Jsons/AnswerTip); hint keys not checked\n");
  // Runs even when no hint list was found: uses is then empty and the table is checked by itself.
  for (std::string& p : lk::game::CheckTextTable(*table, uses)) problems.push_back(tablePath + ": " + p);
  return problems;
}

std::vector<fs::path> BundledFiles() {
  std::vector<fs::path> files;
  fs::path levels = fs::path(LK_SOURCE_ASSETS) / "Resources" / "Prefabs" / "Levels";
  // With the error code, a levels folder that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(levels, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified, so sorting keeps the output the same from run to run. The main
  // scene is added afterwards and stays last.
  std::sort(files.begin(), files.end());
  fs::path main = fs::path(LK_SOURCE_ASSETS) / "Scenes" / "Main.json";
  if (fs::exists(main)) files.push_back(main);
  return files;
}

// --graph: the file's flowcharts as DOT on stdout; 0 when the file loads.
int WriteGraph(const fs::path& file) {
  // Failures go to stderr, so stdout carries nothing but DOT text and can be piped straight into
  // Graphviz.
  bool tooDeep = false;
  lk::Json j = lk::ParseJsonText(lk::ReadTextFile(file.string()).value_or(""), &tooDeep);
  if (j.is_discarded()) {
    std::fprintf(stderr, "latchkey-lint: %s: %s\n", file.c_str(), lk::JsonRefusal(tooDeep).c_str());
    return 1;
  }
  lk::TreeLoadResult r = lk::LoadObjectTree(j, file.string());
  if (!r.root) {
    std::fprintf(stderr, "latchkey-lint: %s\n", r.error.c_str());
    return 1;
  }
  // The graph is titled with the file name without folder or extension: "a/b.json" becomes "b".
  std::fputs(lk::lint::FlowGraphDot(*r.root, file.stem().string()).c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before any loading, since the loader needs the component types registered to build
  // objects from a file.
  lk::app::RegisterAllTypes();
  // Loader warnings are shown as FAIL lines through WarningCollector, so the log's own stderr
  // output is turned off.
  lk::log::SetStderrEnabled(false);
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::printf(
          "usage: latchkey-lint [FILE.json...]   (default: every bundled level and the main scene)\n"
          "       latchkey-lint --table FILE     print the rows the text table reader makes of FILE "
          "(JSON)\n"
          "       latchkey-lint --graph LEVEL.json  write the level's flowcharts as a Graphviz DOT graph\n");
      return 0;
    }
    // This option and --table end the run as soon as they are met: they use the next argument and
    // ignore any files listed before them. Exit code 2 marks wrong usage, apart from 1 for
    // problems found.
    if (a == "--graph") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "latchkey-lint: --graph needs a level file\n");
        return 2;
      }
      return WriteGraph(argv[i + 1]);
    }
    if (a == "--table") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "latchkey-lint: --table needs a file\n");
        return 2;
      }
      const fs::path table = argv[i + 1];
      if (!fs::is_regular_file(table)) {
        std::fprintf(stderr, "latchkey-lint: cannot read %s\n", table.c_str());
        return 2;
      }
      std::printf("%s\n", lk::game::TableRowsJson(lk::ReadTextFile(table.string()).value_or("")).c_str());
      return 0;
    }
    files.emplace_back(a);
  }
  if (files.empty()) files = BundledFiles();
  int failed = 0;
  // Loaded once and shared read-only by all files.
  const Catalogue catalogue = LoadCatalogue();
  if (!SoundsBuilt())
    std::printf("note: this build has no synthesised sounds; sound paths are not checked\n");
  std::printf("%s\n", lk::game::InventoryManager::kItemFile);
  for (const std::string& p : catalogue.problems) std::printf("  FAIL %s\n", p.c_str());
  // The item list and the text table count as one failure each however many problems they have, so
  // the total can exceed the file count: 10 failing files and both tables give 12.
  failed += catalogue.problems.empty() ? 0 : 1;
  std::printf("%s\n", lk::game::LTLocalization::kTablePath);
  const std::vector<std::string> tableProblems = TextTableProblems();
  for (const std::string& p : tableProblems) std::printf("  FAIL %s\n", p.c_str());
  failed += tableProblems.empty() ? 0 : 1;
  // A failing file does not stop the loop, so one run reports on all files.
  for (const auto& f : files) failed += LintFile(f, catalogue) ? 0 : 1;
  std::printf("%zu file(s), the item list and the text table, %d with problems\n", files.size(), failed);
  return failed == 0 ? 0 : 1;
}
