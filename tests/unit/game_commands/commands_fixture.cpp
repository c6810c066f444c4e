/*
 * Builds the world the game command tests run in and takes it down again. The constructor
 * registers the types, writes the few assets the commands load, connects the tweens and the
 * recording mixer to the frame loop and makes an empty block for the test to fill. MakeFacade adds
 * the canvas objects for tests that need a volume or background music, and Effects turns the
 * recorded calls into text that is easy to compare.
 */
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

}  // namespace

CommandsTest::CommandsTest() {
  app::RegisterAllTypes();
  RegisterCommand<Probe>("TestAfter", "Test", "After");
  // Drops whatever registration logged, so that a test finds only its own messages.
  log::ClearRecords();
  // The recording mixer never decodes, so an empty file is a clip.
  for (const char* clip : {"bg", "KaiGuiZi", "chouti", "chuanglian", "delete", "door", "level"})
    Write(res / "Audios" / (std::string(clip) + ".wav"), "");
  Write(res / "Audios" / "Music" / "home.wav", "");  // the standard music
  Write(res / "Sprites" / "Test" / "dot.png",
        std::string(reinterpret_cast<const char*>(kDotPng), sizeof(kDotPng)));
  loop.AddSystem(&tweens);
  loop.AddSystem(&mixer);
  SetMixer(&mixer);
  level = scene.CreateObject("Level");
  fc = level->AddComponent<Flowchart>();
  block = fc->CreateBlock("Main");
}

// The mixer is a member and is destroyed before the test bed's scene, so the scene must be emptied
// here, while the mixer can still answer.
CommandsTest::~CommandsTest() {
  scene.Clear();  // destroy steps and the unload may still touch the mixer: it is still installed
  SetMixer(nullptr);
}

GameFacade* CommandsTest::MakeFacade(float volume) {
  GameObject* canvas = scene.CreateObject(GameFacade::kObjectName);
  facade = canvas->AddComponent<GameFacade>();
  facade->SetEnabled(false);
  GameObject* dataObject = scene.CreateObject("DataFlowchart", canvas->transform());
  dataFc = dataObject->AddComponent<Flowchart>();
  dataFc->AddVariable("Volume", volume);
  doorClip_ = dataFc->AddCommand<Probe>(dataFc->CreateBlock("KaiMenClip"));
  GameObject* music = scene.CreateObject("BgMusic", canvas->transform());
  bgAC = music->AddComponent<AudioSource>();
  bgAC->SetPlayOnAwake(false);
  bgAC->SetLoop(true);
  bgAC->SetClip(Resources::Global().LoadClip("Audios/bg"));
  bgAC->Play();
  facade->DataFlowchart = dataFc;
  facade->BgAC = bgAC;
  // Forgets the calls made during this set-up, such as starting the music, so that recorded calls
  // begin with the test's own.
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
