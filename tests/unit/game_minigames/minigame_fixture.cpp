/*
 * Sets up and tears down the world shared by the mini-game tests, and gives them counted flowchart
 * blocks and trigger boxes.
 */
#include "unit/game_minigames/minigame_fixture.h"

#include "app/register_all.h"
#include "engine/platform/log.h"
#include "flow/flow_info.h"

namespace lk::game::test {

MiniGameTest::MiniGameTest() {
  app::RegisterAllTypes();
  RegisterCommand<BlockProbe>("TestBlockProbe", "Test", "BlockProbe");
  log::SetStderrEnabled(false);
  log::ClearRecords();
  scene.MakeCurrent();
  tweens.MakeCurrent();
  loop.AddSystem(&physics);
  loop.AddSystem(&tweens);
  level = scene.CreateObject("Level");
  fc = level->AddComponent<Flowchart>();
}

MiniGameTest::~MiniGameTest() {
  // Members are destroyed in reverse order, so the scene would go last; clearing it here removes
  // its objects while physics, tweens and loop still exist.
  scene.Clear();
  log::SetStderrEnabled(true);
}

void MiniGameTest::AddBlock(const std::string& name) {
  Block* b = fc->CreateBlock(name);
  // The map only borrows the probe. Adding the same name again replaces the entry, and Runs() then
  // counts the newer block.
  probes_[name] = fc->AddCommand<BlockProbe>(b);
}

int MiniGameTest::Runs(const std::string& name) const {
  auto it = probes_.find(name);
  return it == probes_.end() ? 0 : it->second->entered;
}

GameObject* MiniGameTest::Box(const std::string& name, Vec3 position, Vec2 size, const std::string& tag,
                              Transform* parent) {
  GameObject* go = scene.CreateObject(name, parent);
  if (!tag.empty()) go->SetTag(tag);
  go->transform()->SetPosition(position);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return go;
}

}  // namespace lk::game::test
