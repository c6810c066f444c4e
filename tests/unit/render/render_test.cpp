/*
 * Draws small scenes into a renderer that records its commands, then checks what was drawn, where
 * and in which order. A frame step or a direct draw call runs the render system, which gathers
 * sprites, canvases and toasts and sends batches to the recorder. Sprites normally get a texture
 * of their own, so a batch can be traced back to an object's name through its texture. The screen
 * size and the toast queue are shared by the process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/recording_renderer.h"
#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/toast.h"
#include "engine/render/camera.h"
#include "engine/render/register_types.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_layers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_types.h"
#include "engine/ui/text.h"

namespace lk {
namespace {

// The texture is twice the sprite's size each way, so the sprite's u runs from 0.5 to 1 and not
// from 0 to 1. A quad that ignored the sprite's rectangle would show up in the u checks.
std::shared_ptr<Sprite> MakeSprite(int w, int h, float ppu = 100) {
  auto tex = std::make_shared<Texture>();
  tex->width = w * 2;
  tex->height = h * 2;
  tex->pixels.assign(static_cast<size_t>(tex->width) * tex->height * 4, 255);
  auto s = std::make_shared<Sprite>();
  s->texture = tex;
  s->rect = {w, 0, w, h};  // the top-right quarter of its texture
  s->pixelsPerUnit = ppu;
  return s;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderTypes();
    RegisterUiTypes();
    SetScreenSize(640, 1136);
    ClearToasts();
    GameObject* camObject = scene.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition({0, 0, -10});
    camera = camObject->AddComponent<Camera>();
    // The size is half the visible height: 2 x 5.68 = 11.36 units over 1136 pixels gives 100
    // pixels per unit, the same as the default sprite density, so a 10-pixel sprite covers 10
    // screen pixels.
    camera->orthographicSize = 5.68f;  // 100 pixels per unit on this screen
    // The quad test reads vertex positions back, so the recorder has to hold on to them.
    renderer.SetKeepVertices(true);
    system.AddLayerSource(std::make_unique<CanvasLayers>());
    loop.AddSystem(&system);
  }
  void TearDown() override {
    ResetScreen();
    ClearToasts();
  }
  SpriteRenderer* AddSprite(const std::string& name, Vec3 at, int order,
                            std::shared_ptr<Sprite> sprite = nullptr, Transform* parent = nullptr) {
    GameObject* go = scene.CreateObject(name, parent);
    go->transform()->SetPosition(at);
    SpriteRenderer* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite ? sprite : MakeSprite(10, 10);
    sr->sortingOrder = order;
    // The texture is the key, so sprites that share one also share an entry, and the name added
    // last wins.
    names[sr->sprite->texture.get()] = name;
    return sr;
  }
  // Texture owners of the triangle batches, in draw order.
  std::vector<std::string> DrawOrder() const {
    std::vector<std::string> out;
    for (const auto& c : renderer.commands()) {
      if (c.kind != RecordingRenderer::Command::Kind::Triangles) continue;
      // A batch whose texture was never registered, or that has none, is listed as "?" and still
      // keeps its place in the order.
      auto it = names.find(c.texture);
      out.push_back(it == names.end() ? "?" : it->second);
    }
    return out;
  }

  Scene scene;
  FrameLoop loop{scene};
  RecordingRenderer renderer;
  RenderSystem system{renderer};
  Camera* camera = nullptr;
  std::map<const Texture*, std::string> names;
};

TEST_F(RenderTest, CameraMapsScreenAndWorldBothWays) {
  camera->transform()->SetPosition({2.5f, -1, -10});
  const Vec2 viewport{640, 1136};
  EXPECT_NEAR(camera->UnitsPerPixel(viewport), 0.01f, 1e-6f);
  EXPECT_NEAR(camera->ViewWidth(viewport), 6.4f, 1e-4f);
  const Vec2 points[] = {{0, 0}, {320, 568}, {640, 1136}, {17.5f, 903.25f}};
  for (Vec2 s : points) {
    const Vec2 w = camera->ScreenToWorld(s, viewport);
    const Vec2 back = camera->WorldToScreen(w, viewport);
    EXPECT_NEAR(back.x, s.x, 1e-3f);
    EXPECT_NEAR(back.y, s.y, 1e-3f);
  }
  EXPECT_NEAR(camera->ScreenToWorld({320, 568}, viewport).x, 2.5f, 1e-5f);
  // Screen y = 0 maps to the lower edge of the view, so screen points here count upwards. The
  // vertices sent to the renderer count y downwards instead.
  EXPECT_NEAR(camera->ScreenToWorld({0, 0}, viewport).y, -1 - 5.68f, 1e-4f);
}

TEST_F(RenderTest, MainCameraPrefersTheTagThenTheFirstEnabled) {
  GameObject* other = scene.CreateObject("Other");
  Camera* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(&scene), camera);
  camera->gameObject()->SetTag("Untagged");
  // With the tag gone both cameras are equal candidates, and the one created first is chosen.
  EXPECT_EQ(Camera::Main(&scene), camera);  // first enabled
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(&scene), second);
  // The second camera's component is still enabled; its inactive object alone rules it out.
  other->SetActive(false);
  EXPECT_EQ(Camera::Main(&scene), nullptr);
}

// The camera sits at z -10 and looks towards larger z, so among equal orders the larger z is
// farther away and drawn first: Far at 3, then First and Second at 0, then Near at -1. First and
// Second tie on both and fall back to their places in the tree.
TEST_F(RenderTest, SpritesSortByOrderThenDepthThenHierarchy) {
  AddSprite("Front", {0, 0, 0}, 5);
  AddSprite("Far", {0, 0, 3}, 1);
  AddSprite("Near", {0, 0, -1}, 1);
  AddSprite("First", {0, 0, 0}, 1);
  GameObject* group = scene.CreateObject("Group");
  AddSprite("Second", {0, 0, 0}, 1, nullptr, group->transform());
  AddSprite("Back", {0, 0, 0}, -2);
  AddSprite("Offscreen", {20, 0, 0}, 0);
  loop.Step(0.016f);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Back", "Far", "First", "Second", "Near", "Front"}));
  // Seven sprites were added. The one at x = 20 lies far beyond the half width of 3.2 units and is
  // not counted.
  EXPECT_EQ(system.LastStats().sprites, 6);
  EXPECT_EQ(renderer.presents(), 1);
}

TEST_F(RenderTest, TheListOfRenderersFollowsEveryChangeOfTheHierarchy) {
  // The renderers are found by a walk over the tree only when the hierarchy changed; each step below
  // changes it in one way and the frame after it must draw what a fresh walk would.
  SpriteRenderer* a = AddSprite("A", {0, 0, 0}, 1);
  SpriteRenderer* b = AddSprite("B", {0, 0, 0}, 1);
  SpriteRenderer* c = AddSprite("C", {0, 0, 0}, 1);
  using Names = std::vector<std::string>;
  auto frame = [&] {
    loop.Step(0.016f);
    return DrawOrder();
  };
  EXPECT_EQ(frame(), (Names{"A", "B", "C"}));
  EXPECT_EQ(frame(), (Names{"A", "B", "C"}));  // unchanged: the kept list
  b->SetEnabled(false);
  EXPECT_EQ(frame(), (Names{"A", "C"}));
  b->SetEnabled(true);
  c->gameObject()->SetActive(false);
  EXPECT_EQ(frame(), (Names{"A", "B"}));
  c->gameObject()->SetActive(true);
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(frame(), (Names{"B", "C", "A"}));
  // The siblings stood as B, C, A. As a child of C, B now comes after its parent in the walk,
  // which gives C, B, A.
  b->transform()->SetParent(c->transform());
  EXPECT_EQ(frame(), (Names{"C", "B", "A"}));
  scene.Destroy(c->gameObject());  // B goes with its parent
  EXPECT_EQ(frame(), (Names{"A"}));
  AddSprite("D", {0, 0, 0}, 1);
  EXPECT_EQ(frame(), (Names{"A", "D"}));
  a->sprite = nullptr;  // not a change of the hierarchy, read every frame
  EXPECT_EQ(frame(), (Names{"D"}));
  GameObject* e = scene.CreateObject("E");
  SpriteRenderer* late = e->AddComponent<SpriteRenderer>();
  late->sprite = MakeSprite(10, 10);
  // This object is built by hand so that the component is added before its sprite, which means its
  // name must be registered by hand too.
  names[late->sprite->texture.get()] = "E";
  late->transform()->SetAsFirstSibling();
  EXPECT_EQ(frame(), (Names{"E", "D"}));
}

TEST_F(RenderTest, OneTextureIsOneBatchAndQuadsLandWhereTheCameraSeesThem) {
  auto shared = MakeSprite(20, 10);
  SpriteRenderer* a = AddSprite("A", {1, 0, 0}, 0, shared);
  AddSprite("B", {-1, 2, 0}, 0, shared);
  a->flipX = true;
  a->color = {1, 0, 0, 0.5f};
  // Drawing without the frame loop leaves a single frame to inspect, and its first command is the
  // batch itself.
  system.DrawFrame(scene);
  ASSERT_EQ(renderer.BatchCount(), 1);
  EXPECT_EQ(renderer.QuadCount(), 2);
  const auto& v = renderer.commands()[0].vertices;
  ASSERT_EQ(v.size(), 8u);
  // A: 0.2 x 0.1 units centred at (1, 0) is 20 x 10 pixels centred at (420, 568), y down. The first vertex
  // is the top-left corner; flipped, it shows the right edge of the sprite (u = 1 of this texture).
  EXPECT_NEAR(v[0].x, 430, 1e-3f);
  EXPECT_NEAR(v[0].y, 563, 1e-3f);
  EXPECT_NEAR(v[0].u, 0.5f, 1e-6f);
  EXPECT_NEAR(v[1].x, 410, 1e-3f);
  EXPECT_NEAR(v[1].u, 1.0f, 1e-6f);
  EXPECT_EQ(v[0].r, 255);
  EXPECT_EQ(v[0].g, 0);
  // Half opacity is 127.5 of 255 and comes out rounded up.
  EXPECT_EQ(v[0].a, 128);
  // B is not flipped: its top-left vertex samples the sprite's left edge.
  EXPECT_NEAR(v[4].x, 210, 1e-3f);
  EXPECT_NEAR(v[4].y, 363, 1e-3f);
  EXPECT_NEAR(v[4].u, 0.5f, 1e-6f);
  EXPECT_NEAR(v[5].u, 1.0f, 1e-6f);
}

TEST_F(RenderTest, CameraCanvasSortsWithSpritesOverlayDrawsLastThenTheToast) {
  GameObject* bar = scene.CreateObject("Bar");
  Canvas* barCanvas = bar->AddComponent<Canvas>();
  barCanvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  // Order 10 puts this canvas between Room at 0 and Held at 20, so the slot is drawn between the
  // two sprites.
  barCanvas->sortingOrder = 10;
  GameObject* slot = scene.CreateObject("Slot", bar->transform());
  EnsureRectTransform(slot)->SetSizeDelta({80, 80});
  auto slotSprite = MakeSprite(8, 8);
  names[slotSprite->texture.get()] = "Slot";
  slot->AddComponent<Image>()->sprite = slotSprite;

  GameObject* top = scene.CreateObject("Top");
  top->AddComponent<Canvas>();
  GameObject* label = scene.CreateObject("Label", top->transform());
  EnsureRectTransform(label)->SetSizeDelta({300, 40});
  Text* text = label->AddComponent<Text>();
  text->text = "关卡 1";
  text->fontSize = 30;

  AddSprite("Room", {0, 0, 0}, 0);
  AddSprite("Held", {0, 0, 0}, 20);
  ShowToast("saved");
  loop.Step(0.016f);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Room", "Slot", "Held", "?"}));  // "?" is the toast box
  EXPECT_EQ(renderer.Texts(), (std::vector<std::string>{"关卡 1", "saved"}));
  // The toast box and the toast's text are the last two commands, so the label is third from the
  // end.
  const TextRun& run = renderer.commands()[renderer.commands().size() - 3].text;
  EXPECT_EQ(run.fontSize, 30);
  // The label is centred on the screen: (640 - 300) / 2 = 170 and (1136 - 40) / 2 = 548.
  EXPECT_NEAR(run.box.x, 170, 1e-3f);
  EXPECT_NEAR(run.box.y, 548, 1e-3f);
  EXPECT_EQ(system.LastStats().uiElements, 2);

  // The toast stays for its time, then goes.
  for (int i = 0; i < 230; ++i) loop.Step(1.0f / 60);
  EXPECT_EQ(renderer.TextCount(), 1);
}

}  // namespace
}  // namespace lk
