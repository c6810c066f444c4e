// latchkey-lint: loads level templates and scene files, prints every flowchart's blocks with each
// command's display name and summary, and fails on anything a level author must fix.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "engine/res/object_loader.h"
#include "engine/res/resources.h"
#include "flow/flowchart.h"

namespace fs = std::filesystem;

namespace {

struct FileReport {
  std::vector<std::string> problems;
};

// Everything the loader warns about while reading a file (a sprite or clip that does not resolve, a
// refused path) is a problem of that file.
class WarningCollector {
 public:
  WarningCollector() {
    lk::log::SetListener([this](const lk::log::Record& r) {
      if (r.level != lk::log::Level::Info) lines.push_back(r.message);
    });
  }
  ~WarningCollector() { lk::log::SetListener(nullptr); }
  std::vector<std::string> lines;
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string s = ss.str();
  if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
  return s;
}

void LintTree(lk::GameObject& root, FileReport& report) {
  for (lk::Flowchart* fc : root.GetComponentsInChildren<lk::Flowchart>(true)) {
    std::printf("  flowchart on %s\n", fc->gameObject()->Path().c_str());
    std::istringstream listing(fc->Listing());
    for (std::string line; std::getline(listing, line);) std::printf("    %s\n", line.c_str());
    for (const std::string& p : fc->Validate())
      report.problems.push_back(fc->gameObject()->Path() + ": " + p);
  }
}

bool LintFile(const fs::path& file) {
  std::printf("%s\n", file.string().c_str());
  FileReport report;
  lk::Json j = lk::Json::parse(ReadAll(file), nullptr, false);
  if (j.is_discarded()) {
    std::printf("  FAIL not valid JSON\n");
    return false;
  }
  {
    WarningCollector warnings;
    if (j.is_object() && j.contains("objects")) {
      lk::SceneLoadResult r = lk::LoadSceneObjects(j, file.string());
      if (!r.error.empty()) report.problems.push_back(r.error);
      for (auto& root : r.roots) LintTree(*root, report);
    } else {
      lk::TreeLoadResult r = lk::LoadObjectTree(j, file.string());
      if (!r.root)
        report.problems.push_back(r.error);
      else
        LintTree(*r.root, report);
    }
    for (const std::string& w : warnings.lines) report.problems.push_back(w);
  }
  for (const std::string& p : report.problems) std::printf("  FAIL %s\n", p.c_str());
  return report.problems.empty();
}

std::vector<fs::path> BundledFiles() {
  std::vector<fs::path> files;
  fs::path levels = fs::path(LK_SOURCE_ASSETS) / "Resources" / "Prefabs" / "Levels";
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(levels, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  fs::path main = fs::path(LK_SOURCE_ASSETS) / "Scenes" / "Main.json";
  if (fs::exists(main)) files.push_back(main);
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  lk::app::RegisterAllTypes();
  lk::log::SetStderrEnabled(false);
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::printf(
          "usage: latchkey-lint [FILE.json...]   (default: every bundled level and the main scene)\n");
      return 0;
    }
    files.emplace_back(a);
  }
  if (files.empty()) files = BundledFiles();
  int failed = 0;
  for (const auto& f : files) failed += LintFile(f) ? 0 : 1;
  std::printf("%zu file(s), %d with problems\n", files.size(), failed);
  return failed == 0 ? 0 : 1;
}
