#include "unit/game_commands/commands_fixture.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/register_all.h"
#include "engine/res/resources.h"
#include "flow/flow_info.h"
#include "game/ui/ui_panel_type.h"

namespace lk::game::test {
namespace fs = std::filesystem;
namespace {

// A 20 x 10 red PNG.
constexpr unsigned char kDotPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x0a, 0x08, 0x06, 0x00, 0x00, 0x00, 0xb4, 0x55, 0x7e,
    0xe6, 0x00, 0x00, 0x00, 0x17, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x9f, 0x9a, 0x98, 0x61, 0xd4, 0xc0, 0x51, 0x03, 0x87, 0xa3, 0x81, 0x00, 0x7f, 0x44, 0x8e, 0x80,
    0x2d, 0xe3, 0x6e, 0xe4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

std::string PanelFile() {
  std::string s = "{\"infoList\":[";
  for (size_t i = 0; i < kUIPanelTypeNames.size(); ++i)
    s += std::string(i ? "," : "") + "{\"panelTypeString\":\"" + std::string(kUIPanelTypeNames[i]) +
         "\",\"path\":\"Prefabs/UI/" + std::string(kUIPanelTypeNames[i]) + "\"}";
  return s + "]}";
}
}  // namespace

TestAssets::TestAssets() {
  char tmpl[] = "/tmp/lk-game-commands-XXXXXX";
  const char* made = ::mkdtemp(tmpl);
  root_ = made ? made : "";
  fs::create_directories(fs::path(root_) / "Audios");
  fs::create_directories(fs::path(root_) / "Sprites" / "Test");
  fs::create_directories(fs::path(root_) / "Jsons");
  // The recording mixer never decodes, so an empty file is a clip.
  for (const char* clip : {"bg", "KaiGuiZi", "chouti", "chuanglian", "delete", "door", "level"})
    std::ofstream(fs::path(root_) / "Audios" / (std::string(clip) + ".wav"));
  std::ofstream(fs::path(root_) / "Sprites" / "Test" / "dot.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(kDotPng), sizeof(kDotPng));
  std::ofstream(fs::path(root_) / "Jsons" / "UIPanelType.json") << PanelFile();
  oldRoots_ = Resources::Global().Roots();
  Resources::Global().SetRoots({root_});
}

TestAssets::~TestAssets() {
  Resources::Global().SetRoots(oldRoots_);
  std::error_code ec;
  if (!root_.empty()) fs::remove_all(root_, ec);
}

CommandsTest::CommandsTest() {
  app::RegisterAllTypes();
  RegisterCommand<After>("TestAfter", "Test", "After");
  log::SetStderrEnabled(false);
  log::ClearRecords();
  scene.MakeCurrent();
  tweens.MakeCurrent();
  loop.AddSystem(&tweens);
  loop.AddSystem(&mixer);
  SetMixer(&mixer);
  level = scene.CreateObject("Level");
  fc = level->AddComponent<Flowchart>();
  block = fc->CreateBlock("Main");
}

CommandsTest::~CommandsTest() {
  scene.Clear();  // destroy steps and the unload may still touch the mixer: it is still installed
  SetMixer(nullptr);
  log::SetStderrEnabled(true);
}

GameFacade* CommandsTest::MakeFacade(float volume) {
  GameObject* canvas = scene.CreateObject(GameFacade::kObjectName);
  facade = canvas->AddComponent<GameFacade>();
  facade->SetEnabled(false);
  GameObject* dataObject = scene.CreateObject("DataFlowchart", canvas->transform());
  data = dataObject->AddComponent<Flowchart>();
  data->AddVariable("Volume", volume);
  doorClip_ = data->AddCommand<After>(data->CreateBlock("KaiMenClip"));
  GameObject* music = scene.CreateObject("BgMusic", canvas->transform());
  bgAC = music->AddComponent<AudioSource>();
  bgAC->SetPlayOnAwake(false);
  bgAC->SetLoop(true);
  bgAC->SetClip(Resources::Global().LoadClip("Audios/bg"));
  bgAC->Play();
  facade->DataFlowchart = data;
  facade->BgAC = bgAC;
  mixer.ClearCalls();
  return facade;
}

std::vector<std::string> CommandsTest::Effects() const {
  std::vector<std::string> out;
  for (const auto& c : mixer.Calls()) {
    if (c.kind != RecordingMixer::Kind::Effect) continue;
    char v[16];
    std::snprintf(v, sizeof v, "%.2f", c.volume);
    out.push_back(c.clip + "@" + v);
  }
  return out;
}

}  // namespace lk::game::test
