/*
 * Process-wide state for fuzz targets is built lazily: component registration and the temporary
 * folder each hang on a function-local static, so the first call does the work and later calls
 * reuse it. The file helpers all go through TempFolder(), so whichever runs first creates the
 * folder.
 */
#include "fuzz_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/anim/register_types.h"
#include "engine/audio/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/platform/log.h"
#include "engine/render/register_types.h"
#include "engine/ui/register_types.h"
#include "flow/register_types.h"
#include "tween/register_types.h"

namespace lk::fuzz {
namespace fs = std::filesystem;

namespace {
std::string MakeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "lk-fuzz-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so pattern must be a writable buffer and afterwards
  // holds the real folder name.
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}
}  // namespace

void SetUpOnce() {
  static const bool done = [] {
    log::SetStderrEnabled(false);
    log::SetDataErrorsFatal(false);
    // Lower modules first, as the game registers them.
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
    RegisterTweenTypes();
    RegisterFlowTypes();
    return true;
  }();
  (void)done;
}

const std::string& TempFolder() {
  // Never destroyed, so the exit handler that removes the folder can still read its name.
  static const std::string* folder = [] {
    auto* made = new std::string(MakeTempFolder());
    // Registered only once the folder exists, so a process that never asks for one has nothing to
    // remove.
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(TempFolder(), ec);
    });
    return made;
  }();
  return *folder;
}

void EmptyTempFolder() {
  std::error_code ec;
  // Only the entries go; the folder itself stays, because TempFolder() keeps handing out the same
  // name.
  for (const auto& e : fs::directory_iterator(TempFolder(), ec)) fs::remove_all(e.path(), ec);
}

bool WriteTempFile(const std::string& name, const std::string& bytes) {
  fs::path path = fs::path(TempFolder()) / name;
  std::error_code ec;
  // A name such as "a/b.json" needs "a" first; if that fails, the open below fails too and the
  // result is false.
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

void EndInput() {
  log::ClearRecords();
}

}  // namespace lk::fuzz
