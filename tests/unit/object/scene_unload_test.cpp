#include "engine/object/scene_unload.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/scene.h"

namespace lk {
namespace {

// What a scene-scoped singleton keeps: a pointer to the scene's one component and some state of its own.
SceneScoped<Ref<Component>> gTheOne;
SceneScoped<std::vector<std::string>> gJournal;

class Writer : public Component {
 public:
  void OnDestroy() override { gJournal.push_back("destroyed"); }
};

// Notes how many root objects the scene still had when the unload was heard.
class RootCounter : public SceneUnloadListener {
 public:
  explicit RootCounter(const Scene& scene) : scene_(scene) {}
  void OnSceneUnloaded() override { heard.push_back(scene_.roots().size()); }
  std::vector<size_t> heard;

 private:
  const Scene& scene_;
};

TEST(SceneUnloadTest, ClearingTheCurrentSceneResetsScopedStateAfterItsObjectsAreGone) {
  Scene scene;
  scene.MakeCurrent();
  RootCounter counter(scene);
  gTheOne = scene.CreateObject("One")->AddComponent<Writer>();
  gJournal.push_back("started");
  scene.Clear();
  // Reset, not merely dead: the id is gone, and the destroy step's line went with the rest.
  EXPECT_EQ(gTheOne.Id(), ObjectId{});
  EXPECT_TRUE(gJournal.empty());
  EXPECT_EQ(counter.heard, std::vector<size_t>{0});

  // The next scene fills the same statics afresh, and destroying it resets them again.
  {
    Scene next;
    next.MakeCurrent();
    gTheOne = next.CreateObject("One")->AddComponent<Writer>();
    EXPECT_TRUE(gTheOne.Alive());
  }
  EXPECT_EQ(gTheOne.Id(), ObjectId{});
  EXPECT_EQ(counter.heard.size(), 2u);
}

TEST(SceneUnloadTest, ClearingAnotherSceneLeavesTheRunningScenesState) {
  Scene running;
  Scene scratch;
  running.MakeCurrent();
  gJournal.push_back("running");
  scratch.CreateObject("Tmp");
  scratch.Clear();
  EXPECT_EQ(gJournal, std::vector<std::string>{"running"});
  running.Clear();
  EXPECT_TRUE(gJournal.empty());
}

// Destroys the other listener when it hears the unload.
class Dropper : public SceneUnloadListener {
 public:
  void OnSceneUnloaded() override { victim.reset(); }
  std::unique_ptr<RootCounter> victim;
};

TEST(SceneUnloadTest, AListenerDestroyedDuringTheNotificationIsNotCalled) {
  Scene scene;
  scene.MakeCurrent();
  Dropper dropper;
  dropper.victim = std::make_unique<RootCounter>(scene);
  scene.Clear();  // the victim registered after the dropper, so it would be called next
  EXPECT_FALSE(dropper.victim);
  scene.Clear();  // and it is no longer registered
}

}  // namespace
}  // namespace lk
