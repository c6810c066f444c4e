#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_display.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/object/scene.h"
#include "engine/platform/device.h"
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

std::shared_ptr<Sprite> SolidSprite(uint8_t r, uint8_t g, uint8_t b) {
  auto tex = std::make_shared<Texture>();
  tex->width = tex->height = 16;
  for (int i = 0; i < 16 * 16; ++i) tex->pixels.insert(tex->pixels.end(), {r, g, b, 255});
  auto s = std::make_shared<Sprite>();
  s->texture = tex;
  s->rect = {0, 0, 16, 16};
  s->pixelsPerUnit = 16;  // one unit square
  return s;
}

uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | a;
}

// An interface canvas (640 x 1136 reference) with a text along the top and a bar along the bottom, as the
// game's top bar and inventory bar sit.
Text* AddLabelAndBar(Scene& scene, const std::string& label, float barHeight, Color barColor) {
  GameObject* canvasObject = scene.CreateObject("UICanvas");
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<CanvasScaler>();
  GameObject* labelObject = scene.CreateObject("Label", canvasObject->transform());
  RectTransform* rt = EnsureRectTransform(labelObject);
  rt->anchorMin = rt->anchorMax = {0.5f, 1};
  rt->pivot = {0.5f, 1};
  rt->SetSizeDelta({600, 120});
  Text* text = labelObject->AddComponent<Text>();
  text->text = label;
  text->fontSize = 40;
  GameObject* bar = scene.CreateObject("Bar", canvasObject->transform());
  RectTransform* barRect = EnsureRectTransform(bar);
  barRect->anchorMin = {0, 0};
  barRect->anchorMax = {1, 0};
  barRect->pivot = {0.5f, 0};
  barRect->SetSizeDelta({0, barHeight});
  bar->AddComponent<Image>()->color = barColor;
  return text;
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No display is needed: the offscreen path never starts SDL video.
    RegisterRenderTypes();
    RegisterUiTypes();
    DisplayOptions o;
    o.offscreen = true;
    o.width = 320;
    o.height = 568;
    std::string error;
    display = SdlDisplay::Open(o, &error);
    ASSERT_TRUE(display) << error;
  }
  void TearDown() override {
    display.reset();
    ResetScreen();
  }
  std::unique_ptr<SdlDisplay> display;
};

TEST_F(ScreenshotTest, SpritesAndTextRenderOffscreenAndSaveAsPng) {
  ASSERT_EQ(ScreenWidth(), 320);
  Scene scene;
  GameObject* camObject = scene.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->transform()->SetPosition({0, 0, -10});
  Camera* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 2.84f;  // 100 pixels per unit
  cam->backgroundColor = {0, 0, 1, 1};
  auto add = [&](Vec2 at, std::shared_ptr<Sprite> s, int order) {
    GameObject* go = scene.CreateObject("S");
    go->transform()->SetPosition(Vec3(at, 0));
    SpriteRenderer* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = std::move(s);
    sr->sortingOrder = order;
    return sr;
  };
  add({-1, 0}, SolidSprite(255, 0, 0), 0);
  add({-1, 0}, SolidSprite(255, 255, 0), 1);  // over the red one
  add({1, 0}, SolidSprite(0, 255, 0), 0)->color = {1, 1, 1, 0.5f};

  // At half the canvas's reference scale here.
  AddLabelAndBar(scene, "关卡 Level 關卡 レベル 레벨", 100, {1, 1, 1, 1})->alignment =
      TextAlign::MiddleCenter;

  RenderSystem system(display->renderer());
  system.AddLayerSource(std::make_unique<CanvasLayers>());
  system.DrawFrame(scene);
  PixelBuffer px;
  ASSERT_TRUE(display->renderer().ReadPixels(px));
  ASSERT_EQ(px.width, 320);
  ASSERT_EQ(px.height, 568);
  EXPECT_EQ(px.At(160, 200), Rgba(0, 0, 255));   // background
  EXPECT_EQ(px.At(60, 284), Rgba(255, 255, 0));  // yellow drawn over red
  const uint32_t half = px.At(260, 284);         // green at half alpha over blue
  EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 128, 3);
  EXPECT_NEAR(static_cast<int>((half >> 8) & 0xFF), 127, 3);
  EXPECT_EQ(px.At(160, 560), Rgba(255, 255, 255));  // the bar: 50 pixels tall at the bottom
  EXPECT_EQ(px.At(160, 510), Rgba(0, 0, 255));
  // The label covers the top 60 pixels: white glyph pixels on blue, and nothing below it.
  int bright = 0, brightBelow = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 320; ++x)
      if (((px.At(x, y) >> 24) & 0xFF) > 200) ++(y < 60 ? bright : brightBelow);
  if (display->FontFamilies().empty()) GTEST_SKIP() << "no fonts on this machine";
  EXPECT_GT(bright, 200);
  EXPECT_EQ(brightBelow, 0);

  const std::string file =
      (std::filesystem::temp_directory_path() / "lk_screenshot_test" / "frame.png").string();
  ASSERT_TRUE(display->Screenshot(file));
  PixelBuffer back;
  ASSERT_TRUE(LoadPng(file, back));
  EXPECT_EQ(back.width, px.width);
  EXPECT_EQ(back.rgba, px.rgba);
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}

TEST_F(ScreenshotTest, EveryLanguageOfTheGameHasItsGlyphs) {
  if (display->FontFamilies().empty()) GTEST_SKIP() << "no fonts on this machine";
  const char* samples[] = {
      "提示：找到钥匙，打开门。",              // simplified Chinese
      "提示：找到鑰匙，打開門。",              // traditional Chinese
      "ヒント：鍵を見つけてドアを開けよう。",  // Japanese
      "힌트: 열쇠를 찾아 문을 여세요.",        // Korean
      "Hint: find the key, open the door!",    // English
  };
  for (const char* s : samples) EXPECT_EQ(display->MissingGlyphs(s), 0) << s;
}

}  // namespace
}  // namespace lk

namespace lk {
namespace {

// Needs a display (run under xvfb-run); without one it is skipped.
TEST(WindowTest, APhoneShapedWindowIsFilledAndAWiderOneGetsABorder) {
  if (!std::getenv("DISPLAY") || std::string(std::getenv("DISPLAY")).empty()) GTEST_SKIP() << "no display";
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the system's GL and D-Bus libraries leak at exit, which the leak checker would report";
#endif
  DisplayOptions o;
  o.width = 900;
  o.height = 700;
  o.driver = "software";  // the same on every machine
  std::string error;
  auto wide = SdlDisplay::Open(o, &error);
  if (!wide) GTEST_SKIP() << error;
  // Wider than 3:4: the game area keeps the widest phone shape, centred, with a border at the sides.
  EXPECT_EQ(wide->Width(), 525);
  EXPECT_EQ(wide->Height(), 700);
  int x = 0, y = 0, w = 0, h = 0;
  wide->GameAreaInWindow(&x, &y, &w, &h);
  EXPECT_EQ(x, (900 - 525) / 2);
  EXPECT_EQ(y, 0);
  wide.reset();

  o.width = 540;
  o.height = 960;
  auto display = SdlDisplay::Open(o, &error);
  if (!display) GTEST_SKIP() << error;
  // A phone's shape: the game area is the whole window, whatever its exact ratio.
  EXPECT_EQ(display->Width(), 540);
  EXPECT_EQ(display->Height(), 960);
  EXPECT_EQ(ScreenWidth(), 540);
  EXPECT_EQ(ScreenHeight(), 960);
  Scene scene;
  GameObject* camObject = scene.CreateObject("Main Camera");
  camObject->AddComponent<Camera>()->backgroundColor = {1, 0, 0, 1};
  RenderSystem system(display->renderer());
  system.AddLayerSource(std::make_unique<CanvasLayers>());
  system.DrawFrame(scene);
  PixelBuffer px;
  ASSERT_TRUE(display->renderer().ReadPixels(px));
  EXPECT_EQ(px.At(270, 479), Rgba(255, 0, 0));
  display->renderer().Present();
  display->PumpEvents();
  EXPECT_FALSE(display->QuitRequested());
  display.reset();
  ResetScreen();
}

// A picture with detail in every pixel, so that a partial redraw that resampled or shifted anything shows.
std::shared_ptr<Sprite> PatternSprite(int size, float pixelsPerUnit) {
  auto tex = std::make_shared<Texture>();
  tex->width = tex->height = size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      tex->pixels.insert(tex->pixels.end(),
                         {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5),
                          static_cast<uint8_t>((x ^ y) * 3), static_cast<uint8_t>(128 + x)});
  auto s = std::make_shared<Sprite>();
  s->texture = tex;
  s->rect = {0, 0, size, size};
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

// Frames redrawn only where they changed equal whole redraws pixel for pixel: a room with a sparking
// socket, a turning wheel, a clipped interface and text, drawn in two windows side by side.
TEST(PartialRedrawTest, AFrameRedrawnWhereItChangedEqualsAWholeRedraw) {
  if (!std::getenv("DISPLAY") || std::string(std::getenv("DISPLAY")).empty()) GTEST_SKIP() << "no display";
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the system's GL and D-Bus libraries leak at exit, which the leak checker would report";
#endif
  RegisterRenderTypes();
  RegisterUiTypes();
  DisplayOptions o;
  o.width = 320;
  o.height = 568;
  o.paced = false;
  std::string error;
  auto partial = SdlDisplay::Open(o, &error);
  auto whole = SdlDisplay::Open(o, &error);
  if (!partial || !whole) GTEST_SKIP() << error;
  Scene scene;
  GameObject* camObject = scene.CreateObject("Main Camera");
  camObject->transform()->SetPosition({0, 0, -10});
  Camera* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 2.84f;
  cam->backgroundColor = {0.2f, 0.1f, 0.3f, 1};
  auto add = [&](const char* name, Vec2 at, std::shared_ptr<Sprite> s, int order) {
    GameObject* go = scene.CreateObject(name);
    go->transform()->SetPosition(Vec3(at, 0));
    SpriteRenderer* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = std::move(s);
    sr->sortingOrder = order;
    return go;
  };
  add("Room", {0, 0}, PatternSprite(64, 64.0f / 5.0f), 0);  // 5 units: most of the screen
  GameObject* spark = add("Spark", {-0.7f, 0.3f}, PatternSprite(32, 48), 2);
  GameObject* wheel = add("Wheel", {0.9f, -1.2f}, PatternSprite(16, 20), 1);
  add("Lamp", {-0.6f, 0.4f}, SolidSprite(250, 240, 90), 3)->transform()->SetLocalScale({0.3f, 0.3f, 1});

  Text* text = AddLabelAndBar(scene, "Level 4", 100.5f, {1, 1, 1, 0.6f});

  RenderSystem drawsPartly(partial->renderer()), drawsWhole(whole->renderer());
  drawsWhole.redraw().SetPartialRedraws(false);
  drawsPartly.AddLayerSource(std::make_unique<CanvasLayers>());
  drawsWhole.AddLayerSource(std::make_unique<CanvasLayers>());
  SpriteRenderer* sparkRenderer = spark->GetComponent<SpriteRenderer>();
  int mostAreas = 0;  // the spark and the wheel are far apart: a frame redraws them as two areas
  for (int frame = 0; frame < 16; ++frame) {
    // The spark flickers as level 4's does (scale and alpha), drifting by fractions of a pixel; the
    // wheel turns; now and then the text changes, and the spark slides under the bar.
    const float t = static_cast<float>(frame);
    spark->transform()->SetLocalScale({0.6f - 0.01f * t, 0.5f + 0.013f * t, 1});
    spark->transform()->SetPosition({-0.7f + 0.037f * t, frame >= 12 ? -2.4f : 0.3f, 0});
    sparkRenderer->color = {1, 1, 1, 0.35f + 0.04f * t};
    wheel->transform()->SetLocalEulerAngles({0, 0, 7.5f * t});
    if (frame == 9) text->text = "Level 4!";
    drawsPartly.DrawFrame(scene);
    drawsWhole.DrawFrame(scene);
    partial->renderer().Present();
    whole->renderer().Present();
    mostAreas = std::max(mostAreas, drawsPartly.redraw().stats().lastAreas);
    PixelBuffer a, b;
    ASSERT_TRUE(partial->renderer().ReadPixels(a));
    ASSERT_TRUE(whole->renderer().ReadPixels(b));
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    int differ = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) differ += std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0;
    EXPECT_EQ(differ, 0) << "frame " << frame;
  }
  // The first frame, the one after the probe of the back buffer and the text change are drawn whole, the
  // others only where they changed.
  const auto& stats = drawsPartly.redraw().stats();
  EXPECT_GE(stats.partial, 12);
  EXPECT_LT(stats.lastArea.w * stats.lastArea.h, 320 * 568 / 3);
  EXPECT_GE(mostAreas, 2);
  // Drawn again with nothing changed, the frame is skipped.
  drawsPartly.DrawFrame(scene);
  EXPECT_EQ(drawsPartly.redraw().stats().skipped, 1);
  partial.reset();
  whole.reset();
  ResetScreen();
}

// The window draws into its game area (straight, or through a texture when its back buffer loses its
// pixels), skips frames that draw what it already shows and redraws a moved sprite where it moved.
TEST(WindowTest, AnUnchangedFrameIsNotDrawnAgainAndScreenshotsStillSeeIt) {
  if (!std::getenv("DISPLAY") || std::string(std::getenv("DISPLAY")).empty()) GTEST_SKIP() << "no display";
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the system's GL and D-Bus libraries leak at exit, which the leak checker would report";
#endif
  for (const char* driver : {"software", "opengl"}) {
    SCOPED_TRACE(driver);
    // SDL's software driver skips unchanged frames too but draws changed ones whole.
    const bool inPart = std::string(driver) != "software";
    DisplayOptions o;
    o.width = 900;
    o.height = 700;
    o.driver = driver;
    std::string error;
    auto display = SdlDisplay::Open(o, &error);
    if (!display) GTEST_SKIP() << error;
    auto& sdl = static_cast<sdl::SdlRenderer&>(display->renderer());
    Scene scene;
    GameObject* camObject = scene.CreateObject("Main Camera");
    Camera* cam = camObject->AddComponent<Camera>();
    cam->backgroundColor = {1, 0, 0, 1};
    cam->orthographicSize = 3.5f;  // 100 pixels a unit on the 700-pixel-high game area
    camObject->transform()->SetPosition({0, 0, -10});
    GameObject* dot = scene.CreateObject("Dot");
    dot->AddComponent<SpriteRenderer>()->sprite = SolidSprite(0, 0, 255);
    RenderSystem system(display->renderer());
    system.AddLayerSource(std::make_unique<CanvasLayers>());
    auto window = [&](int x, int y) {  // a pixel of the window itself, read before the present
      uint8_t p[4] = {};
      const SDL_Rect one{x, y, 1, 1};
      auto* native = static_cast<SDL_Renderer*>(display->NativeRenderer());
      SDL_RenderSetViewport(native, nullptr);  // SDL reads only inside the viewport, which is the game area
      SDL_RenderReadPixels(native, &one, SDL_PIXELFORMAT_RGBA32, p, 4);
      return Rgba(p[0], p[1], p[2], p[3]);
    };
    for (bool copy : {false, true}) {
      SCOPED_TRACE(copy ? "through a texture of its own" : "straight into the window");
      sdl.SetCopyToWindow(copy);
      dot->transform()->SetPosition({0, 0, 0});
      system.DrawFrame(scene);
      if (!copy) {
        EXPECT_EQ(window(20, 350), Rgba(0x2b, 0x22, 0x33));  // the border beside the game area
        EXPECT_EQ(window(450 - 200, 350), Rgba(255, 0, 0));  // the game area's background
        EXPECT_EQ(window(450, 350), Rgba(0, 0, 255));        // the sprite in the middle of the game area
      }
      display->renderer().Present();
      // The second frame is drawn whole again after the probe of the back buffer; then nothing is drawn.
      system.DrawFrame(scene);
      display->renderer().Present();
      EXPECT_EQ(sdl.CopiesToWindow(), copy);
      const int drawn = sdl.DrawnFrames(), skipped = sdl.SkippedFrames();
      for (int i = 0; i < 3; ++i) {
        system.DrawFrame(scene);
        display->renderer().Present();
      }
      EXPECT_EQ(sdl.DrawnFrames(), drawn);
      EXPECT_EQ(sdl.SkippedFrames(), skipped + 3);
      PixelBuffer px;
      ASSERT_TRUE(display->renderer().ReadPixels(px));
      EXPECT_EQ(px.width, 525);
      EXPECT_EQ(px.At(262, 350), Rgba(0, 0, 255));
      EXPECT_EQ(px.At(10, 10), Rgba(255, 0, 0));
      // A move is drawn where it changed (whole on the software driver), and the picture read back has the
      // dot in its new place only.
      const PartialRedrawRenderer::Stats before = system.redraw().stats();
      dot->transform()->SetPosition({1, 0, 0});
      system.DrawFrame(scene);
      display->renderer().Present();
      EXPECT_EQ(system.redraw().stats().partial, before.partial + (inPart ? 1 : 0));
      EXPECT_EQ(system.redraw().stats().whole, before.whole + (inPart ? 0 : 1));
      ASSERT_TRUE(display->renderer().ReadPixels(px));
      EXPECT_EQ(px.At(262, 350), Rgba(255, 0, 0));
      EXPECT_EQ(px.At(362, 350), Rgba(0, 0, 255));
      // After the window lost its picture the next frame is drawn whole.
      const int whole = system.redraw().stats().whole;
      sdl.ForceRedraw();
      system.DrawFrame(scene);
      display->renderer().Present();
      EXPECT_EQ(system.redraw().stats().whole, whole + 1);
      EXPECT_EQ(sdl.DrawnFrames(), drawn + 2);
    }
    display.reset();
    ResetScreen();
  }
}

// A texture with a 2x file that decodes red and a 1x file that decodes green.
std::shared_ptr<Texture> TwoSetTexture(int* decodes) {
  auto tex = std::make_shared<Texture>();
  tex->width = tex->height = 16;
  auto solid = [decodes](int side, uint8_t r, uint8_t g) {
    return [=](std::vector<uint8_t>& out) {
      ++*decodes;
      out.clear();
      for (int i = 0; i < side * side; ++i) out.insert(out.end(), {r, g, 0, 255});
      return true;
    };
  };
  tex->sets.push_back({2, 16, 16, "red.png", solid(16, 255, 0)});
  tex->sets.push_back({1, 8, 8, "green.png", solid(8, 0, 255)});
  return tex;
}

uint32_t CentreAfterFullQuad(SdlDisplay& display, const Texture& tex) {
  Renderer& r = display.renderer();
  const float w = static_cast<float>(r.Width()), h = static_cast<float>(r.Height());
  const Vertex v[4] = {{0, 0, 255, 255, 255, 255, 0, 0},
                       {w, 0, 255, 255, 255, 255, 1, 0},
                       {w, h, 255, 255, 255, 255, 1, 1},
                       {0, h, 255, 255, 255, 255, 0, 1}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  r.BeginFrame({0, 0, 0, 1});
  r.DrawTriangles(&tex, v, 4, idx, 6);
  r.EndFrame();
  PixelBuffer out;
  if (!r.ReadPixels(out)) return 0;
  return out.At(out.width / 2, out.height / 2);
}

TEST(ArtSets, TheGameAreaPicksTheSetAndTheFullSizeStaysTheFallback) {
  struct Case {
    int width, height;
    uint32_t want;  // red: the 2x set, green: the 1x set
  };
  const Case cases[] = {{540, 960, Rgba(0, 255, 0)},  {640, 1136, Rgba(0, 255, 0)},
                        {432, 960, Rgba(0, 255, 0)},  {641, 1136, Rgba(255, 0, 0)},
                        {540, 1200, Rgba(255, 0, 0)}, {1080, 1920, Rgba(255, 0, 0)}};
  for (const Case& c : cases) {
    DisplayOptions o;
    o.offscreen = true;
    o.width = c.width;
    o.height = c.height;
    std::string error;
    auto display = SdlDisplay::Open(o, &error);
    ASSERT_TRUE(display) << error;
    int decodes = 0;
    auto tex = TwoSetTexture(&decodes);
    EXPECT_EQ(CentreAfterFullQuad(*display, *tex), c.want) << c.width << "x" << c.height;
    EXPECT_EQ(decodes, 1) << "only the set drawn is decoded";
    EXPECT_TRUE(tex->pixels.empty()) << "the CPU copy goes once uploaded";
  }
  ResetScreen();

  // Resized past the design size, the same texture is drawn from the other set at its next draw.
  DisplayOptions o;
  o.offscreen = true;
  o.width = 1080;
  o.height = 1920;
  auto display = SdlDisplay::Open(o, nullptr);
  ASSERT_TRUE(display);
  auto& renderer = static_cast<sdl::SdlRenderer&>(display->renderer());
  int decodes = 0;
  auto tex = TwoSetTexture(&decodes);
  renderer.SetWindowArea({0, 0, 540, 960}, {});
  EXPECT_EQ(CentreAfterFullQuad(*display, *tex), Rgba(0, 255, 0));
  EXPECT_EQ(CentreAfterFullQuad(*display, *tex), Rgba(0, 255, 0));
  renderer.SetWindowArea({0, 0, 1080, 1920}, {});
  EXPECT_EQ(CentreAfterFullQuad(*display, *tex), Rgba(255, 0, 0));
  EXPECT_EQ(decodes, 2);

  // A 1x file that does not decode leaves the 2x one drawn.
  renderer.SetWindowArea({0, 0, 540, 960}, {});
  auto broken = TwoSetTexture(&decodes);
  broken->sets[1].decoder = [](std::vector<uint8_t>&) { return false; };
  EXPECT_EQ(CentreAfterFullQuad(*display, *broken), Rgba(0, 0, 0)) << "the frame whose decode fails";
  EXPECT_EQ(CentreAfterFullQuad(*display, *broken), Rgba(255, 0, 0));
  display.reset();
  ResetScreen();
}

// The software rasteriser's 32-bit texture interpolation overflows for a big tilted sprite cut from the
// far corner of a large atlas (it then reads outside the texture: garbage or a crash); the renderer cuts
// such triangles first, so the sprite keeps its picture.
TEST(SoftwareRendererTest, ABigRotatedSpriteFromALargeAtlasDrawsItsOwnPixels) {
  RegisterRenderTypes();
  DisplayOptions o;
  o.offscreen = true;
  o.width = 1080;
  o.height = 1920;
  std::string error;
  std::unique_ptr<SdlDisplay> display = SdlDisplay::Open(o, &error);
  ASSERT_TRUE(display) << error;
  auto tex = std::make_shared<Texture>();
  tex->width = tex->height = 2048;
  tex->pixels.resize(2048 * 2048 * 4);
  for (int y = 0; y < 2048; ++y)
    for (int x = 0; x < 2048; ++x) {
      uint8_t* p = &tex->pixels[(static_cast<size_t>(y) * 2048 + x) * 4];
      const bool sprite = x >= 1792 && y >= 1792;  // red in the far corner, blue elsewhere
      p[0] = sprite ? 255 : 0;
      p[2] = sprite ? 0 : 255;
      p[3] = 255;
    }
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = tex;
  sprite->rect = {1792, 1792, 256, 256};
  sprite->pixelsPerUnit = 32;  // 8 units: 900 pixels across on this screen
  Scene scene;
  GameObject* camObject = scene.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->transform()->SetPosition({0, 0, -10});
  Camera* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 8.5333f;  // 112.5 pixels per unit
  cam->backgroundColor = {0, 0, 0, 1};
  GameObject* go = scene.CreateObject("Sails");
  go->transform()->SetLocalEulerAngles({0, 0, 30});
  go->AddComponent<SpriteRenderer>()->sprite = sprite;

  RenderSystem system(display->renderer());
  system.DrawFrame(scene);
  PixelBuffer px;
  ASSERT_TRUE(display->renderer().ReadPixels(px));
  int wrong = 0;
  for (int dy = -300; dy <= 300; dy += 25)
    for (int dx = -300; dx <= 300; dx += 25)
      if (px.At(540 + dx, 960 + dy) != Rgba(255, 0, 0)) ++wrong;
  EXPECT_EQ(wrong, 0) << "of 625 points inside the sprite";
  display.reset();
  ResetScreen();
}

// On SDL's "opengl" driver our own GL drawer draws the triangles: into the window's game area (rows
// bottom-up, letterboxed) and into the read-back copy (rows top-down), textured, clipped, and blended.
TEST(WindowTest, OurGlDrawerDrawsWhereSdlWouldInTheWindowAndInItsReadBack) {
  if (!std::getenv("DISPLAY") || std::string(std::getenv("DISPLAY")).empty()) GTEST_SKIP() << "no display";
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the system's GL and D-Bus libraries leak at exit, which the leak checker would report";
#endif
  DisplayOptions o;
  o.width = 900;
  o.height = 700;
  o.driver = "opengl";
  std::string error;
  auto display = SdlDisplay::Open(o, &error);
  if (!display) GTEST_SKIP() << error;
  auto& sdl = static_cast<sdl::SdlRenderer&>(display->renderer());
  if (!sdl.DrawsWithGl()) GTEST_SKIP() << "no GL drawer on this machine";
  Renderer& r = display->renderer();
  const std::shared_ptr<Sprite> blue = SolidSprite(0, 0, 255);
  auto quad = [](float x0, float y0, float x1, float y1, uint8_t g, uint8_t a, std::vector<Vertex>& v) {
    const auto base = static_cast<int>(v.size());
    v.push_back({x0, y0, 255, g, 255, a, 0, 0});
    v.push_back({x1, y0, 255, g, 255, a, 1, 0});
    v.push_back({x1, y1, 255, g, 255, a, 1, 1});
    v.push_back({x0, y1, 255, g, 255, a, 0, 1});
    return base;
  };
  const int quadIdx[6] = {0, 1, 2, 0, 2, 3};
  const int otherIdx[6] = {0, 1, 2, 2, 3, 0};  // not the quad pattern: streamed indices
  auto drawScene = [&] {
    r.BeginFrame({1, 0, 0, 1});
    std::vector<Vertex> v;
    quad(10, 10, 60, 60, 255, 255, v);  // the blue texture, white vertices
    r.DrawTriangles(blue->texture.get(), v.data(), 4, quadIdx, 6);
    v.clear();
    quad(80, 80, 200, 200, 255, 255, v);
    for (Vertex& x : v) x.r = x.b = 0;  // green, untextured, clipped to 100..150
    const RectF clip{100, 100, 50, 50};
    r.SetClipRect(&clip);
    r.DrawTriangles(nullptr, v.data(), 4, quadIdx, 6);
    r.SetClipRect(nullptr);
    v.clear();
    quad(300, 300, 400, 400, 255, 128, v);  // half-transparent white over the red
    r.DrawTriangles(nullptr, v.data(), 4, otherIdx, 6);
    r.EndFrame();
  };
  // A partial frame: the area 20..120 filled with black and a yellow quad over it scissored to the area.
  auto drawPartly = [&] {
    const RectF area{20, 20, 100, 100};
    r.BeginFrameIn({0, 0, 0, 1}, area);
    std::vector<Vertex> v;
    quad(0, 0, 300, 70, 255, 255, v);
    for (Vertex& x : v) x.b = 0;
    r.DrawTriangles(nullptr, v.data(), 4, quadIdx, 6);
    r.EndFrame();
  };

  auto* native = static_cast<SDL_Renderer*>(display->NativeRenderer());
  auto windowPixel = [&](int x, int y) {  // a pixel of the game area as the window shows it
    uint8_t p[4] = {};
    int gx = 0, gy = 0, gw = 0, gh = 0;
    display->GameAreaInWindow(&gx, &gy, &gw, &gh);
    const SDL_Rect one{gx + x, gy + y, 1, 1};
    SDL_SetRenderTarget(native, nullptr);
    SDL_RenderSetViewport(native, nullptr);
    SDL_RenderReadPixels(native, &one, SDL_PIXELFORMAT_RGBA32, p, 4);
    return Rgba(p[0], p[1], p[2]);
  };
  struct Probe {
    int x, y;
    uint32_t rgb;  // 0: half white over red
  };
  const Probe whole[] = {
      {35, 35, Rgba(0, 0, 255)},   {5, 5, Rgba(255, 0, 0)},     {65, 35, Rgba(255, 0, 0)},
      {120, 120, Rgba(0, 255, 0)}, {102, 147, Rgba(0, 255, 0)}, {90, 120, Rgba(255, 0, 0)},
      {160, 120, Rgba(255, 0, 0)}, {120, 155, Rgba(255, 0, 0)}, {350, 350, 0},
      {350, 405, Rgba(255, 0, 0)},
  };
  const Probe partly[] = {
      {35, 35, Rgba(255, 255, 0)},
      {21, 69, Rgba(255, 255, 0)},
      {5, 5, Rgba(255, 0, 0)},
      {19, 35, Rgba(0, 0, 255)},
      {121, 35, Rgba(255, 0, 0)},
      {35, 19, Rgba(0, 0, 255)},
      {35, 90, Rgba(0, 0, 0)},
      {110, 110, Rgba(0, 0, 0)},
      {125, 125, Rgba(0, 255, 0)},
      {120, 120, Rgba(0, 255, 0)},
      {350, 350, 0},
  };
  // The window's pixels are read as the frame is presented, before the swap.
  std::vector<uint32_t> shown;
  const Probe* probes = nullptr;
  size_t probeCount = 0;
  sdl.SetPresenter([&](bool) {
    shown.clear();
    for (size_t i = 0; i < probeCount; ++i) shown.push_back(windowPixel(probes[i].x, probes[i].y));
  });
  auto check = [&](const Probe* ps, size_t count) {
    probes = ps;
    probeCount = count;
    r.Present();
    PixelBuffer px;
    ASSERT_TRUE(r.ReadPixels(px));
    ASSERT_EQ(shown.size(), count);
    for (size_t i = 0; i < count; ++i) {
      const Probe& p = ps[i];
      for (uint32_t got : {shown[i], px.At(p.x, p.y) | 0xff}) {
        if (p.rgb != 0) {
          EXPECT_EQ(got, p.rgb) << "at " << p.x << ", " << p.y;
          continue;
        }
        // Half-white over red: 255, 128, 128 within rounding.
        EXPECT_EQ(got >> 24, 255u) << "at " << p.x << ", " << p.y;
        EXPECT_NEAR(double((got >> 16) & 0xff), 128, 2) << "at " << p.x << ", " << p.y;
        EXPECT_NEAR(double((got >> 8) & 0xff), 128, 2) << "at " << p.x << ", " << p.y;
      }
    }
  };
  for (bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "into the window's own texture" : "straight into the window");
    sdl.SetCopyToWindow(copy);
    drawScene();
    check(whole, std::size(whole));
    drawScene();  // after the probe of the back buffer the frame is drawn whole again
    check(whole, std::size(whole));
    EXPECT_EQ(sdl.CopiesToWindow(), copy);
    ASSERT_TRUE(sdl.KeepsLastFrame());
    drawPartly();
    check(partly, std::size(partly));
  }
  display.reset();
  ResetScreen();
}

// Square quads on whole pixels draw as point sprites; the picture is the one their triangles give, pixel
// for pixel: opaque, translucent and tinted sprites overlapping, magnified ones, quads that stay triangles
// between them (not square, rotated, off whole pixels, centred off the target), text between two runs
// and a clip, straight into the window and into its own texture.
TEST(WindowTest, SquareSpritesDrawnAsPointsGiveThePictureTheirTrianglesGive) {
  if (!std::getenv("DISPLAY") || std::string(std::getenv("DISPLAY")).empty()) GTEST_SKIP() << "no display";
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the system's GL and D-Bus libraries leak at exit, which the leak checker would report";
#endif
  DisplayOptions o;
  o.width = 320;
  o.height = 240;
  o.driver = "opengl";
  std::string error;
  auto display = SdlDisplay::Open(o, &error);
  if (!display) GTEST_SKIP() << error;
  auto& sdl = static_cast<sdl::SdlRenderer&>(display->renderer());
  if (!sdl.gl()) GTEST_SKIP() << "no GL drawer on this machine";
  // Four 16 x 16 cells of soft-edged dots in different colours, so that filtering and blending show.
  auto tex = std::make_shared<Texture>();
  tex->width = tex->height = 32;
  tex->pixels.assign(32 * 32 * 4, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float dx = static_cast<float>(x % 16) + 0.5f - 8, dy = static_cast<float>(y % 16) + 0.5f - 8;
      const float d = std::sqrt(dx * dx + dy * dy);
      uint8_t* p = &tex->pixels[(static_cast<size_t>(y) * 32 + x) * 4];
      p[0] = static_cast<uint8_t>(x * 8);
      p[1] = static_cast<uint8_t>(y * 8);
      p[2] = static_cast<uint8_t>(255 - x * 4);
      p[3] = d < 5 ? 255 : d < 8 ? static_cast<uint8_t>(255 * (8 - d) / 3) : 0;
    }
  Renderer& r = display->renderer();
  std::vector<Vertex> v;
  std::vector<int> idx;
  auto quad = [&](Vec2 tl, Vec2 tr, Vec2 br, Vec2 bl, int cell, Color tint) {
    const float u0 = (cell % 2) * 0.5f, v0 = static_cast<float>(cell / 2) * 0.5f;
    const uint8_t cr = ColorByte(tint.r), cg = ColorByte(tint.g), cb = ColorByte(tint.b),
                  ca = ColorByte(tint.a);
    const int base = static_cast<int>(v.size());
    v.push_back({tl.x, tl.y, cr, cg, cb, ca, u0, v0});
    v.push_back({tr.x, tr.y, cr, cg, cb, ca, u0 + 0.5f, v0});
    v.push_back({br.x, br.y, cr, cg, cb, ca, u0 + 0.5f, v0 + 0.5f});
    v.push_back({bl.x, bl.y, cr, cg, cb, ca, u0, v0 + 0.5f});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  };
  auto square = [&](float x, float y, float size, int cell, Color tint = Color::White()) {
    quad({x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}, cell, tint);
  };
  auto flush = [&] {
    r.DrawTriangles(tex.get(), v.data(), static_cast<int>(v.size()), idx.data(),
                    static_cast<int>(idx.size()));
    v.clear();
    idx.clear();
  };
  auto drawScene = [&] {
    r.BeginFrame({0.2f, 0.3f, 0.5f, 1});
    for (int i = 0; i < 40; ++i)  // overlapping opaque dots
      square(static_cast<float>(10 + (i * 37) % 150), static_cast<float>(10 + (i * 53) % 100), 16, i % 4);
    square(40, 40, 16, 1, {1, 1, 1, 0.5f});                              // translucent
    square(50, 44, 16, 2, {1, 0.4f, 0.2f, 1});                           // tinted
    square(60, 30, 48, 3);                                               // magnified
    quad({70, 70}, {94, 70}, {94, 86}, {70, 86}, 0, Color::White());     // not square
    quad({100, 60}, {116, 68}, {108, 84}, {92, 76}, 1, Color::White());  // rotated
    square(80.5f, 20.25f, 16, 2);                                        // off whole pixels
    square(-10, 100, 16, 3);                                             // centred off the target
    square(308, 228, 16, 0);  // centre inside, the rest off the target
    square(30, 30, 16, 0, {0.5f, 1, 1, 0.75f});
    flush();
    TextRun run;
    run.text = "Ag";
    run.fontSize = 30;
    run.color = {1, 1, 0, 1};
    run.box = {30, 20, 120, 60};
    r.DrawText(run);
    const RectF clip{150, 60, 60, 70};
    r.SetClipRect(&clip);
    for (int i = 0; i < 30; ++i)
      square(static_cast<float>(130 + (i * 29) % 100), static_cast<float>(40 + (i * 41) % 110), 16, i % 4,
             {1, 1, 1, i % 3 == 0 ? 0.6f : 1.0f});
    flush();
    r.SetClipRect(nullptr);
    r.EndFrame();
  };
  sdl::GlQuads& gl = *sdl.gl();
  for (bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "into the window's own texture" : "straight into the window");
    sdl.SetCopyToWindow(copy);
    PixelBuffer asTriangles, asPoints;
    gl.SetPointSprites(false);
    drawScene();
    r.Present();
    drawScene();  // after the probe of the back buffer
    ASSERT_TRUE(r.ReadPixels(asTriangles));
    r.Present();
    gl.SetPointSprites(true);
    const int pointDraws = gl.PointDraws();
    drawScene();
    ASSERT_TRUE(r.ReadPixels(asPoints));
    r.Present();
    if (gl.PointDraws() == pointDraws) GTEST_SKIP() << "the GL driver has no point sprites";
    ASSERT_EQ(asPoints.rgba.size(), asTriangles.rgba.size());
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < asPoints.height; ++y)
      for (int x = 0; x < asPoints.width; ++x)
        if (asPoints.At(x, y) != asTriangles.At(x, y) && differ++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(differ, 0) << "pixels differ, the first at " << firstX << ", " << firstY << ": " << std::hex
                         << asPoints.At(firstX, firstY) << " against " << asTriangles.At(firstX, firstY);
  }
  sdl.gl()->SetPointSprites(true);
  display.reset();
  ResetScreen();
}

}  // namespace
}  // namespace lk
