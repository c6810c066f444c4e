#include "engine/backend/sdl/sdl_display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "engine/backend/sdl/sdl_inspector.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"

namespace lk {

namespace {
// The game area takes the window's shape between the narrowest and the widest phone shapes it is made for.
constexpr double kNarrowestAspect = 9.0 / 21.0;
constexpr double kWidestAspect = 3.0 / 4.0;
constexpr SDL_Color kBorder{0x2b, 0x22, 0x33, 255};  // beside the game area in a window of another shape
constexpr double kFrameSeconds = 1.0 / 60.0;

// The window's rectangle stays as asked when its centre is on some display; otherwise it is centred.
void KeepOnADisplay(int* x, int* y, int w, int h) {
  if (*x == kWindowCentered || *y == kWindowCentered) {
    *x = *y = SDL_WINDOWPOS_CENTERED;
    return;
  }
  const SDL_Point centre{*x + w / 2, *y + h / 2};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&centre, &bounds)) return;
  }
  *x = *y = SDL_WINDOWPOS_CENTERED;
}
}  // namespace

struct SdlDisplay::Impl {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // offscreen
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<sdl::SdlRenderer> lk;
  std::unique_ptr<sdl::SdlInspector> inspector;
  SDL_Rect letterbox{0, 0, 0, 0};
  int outputW = 0, outputH = 0;
  bool videoStarted = false;
  bool mouseDown = false;
  bool fingerDown = false;
  SDL_FingerID finger = 0;
  Uint64 lastFrame = 0;  // when the last frame ended (pacing without vsync, and after unchanged frames)

  ~Impl() {
    inspector.reset();
    lk.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<SdlDisplay> SdlDisplay::Open(const DisplayOptions& options, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<SdlDisplay> {
    const std::string msg = what + ": " + SDL_GetError();
    log::Error(msg, log::Channel::General);
    if (error) *error = msg;
    return nullptr;
  };
  std::unique_ptr<SdlDisplay> d(new SdlDisplay());
  d->options_ = options;
  d->impl_ = std::make_unique<Impl>();
  Impl& m = *d->impl_;
  const int w = std::max(1, options.width), h = std::max(1, options.height);
  if (options.offscreen) {
    // No video subsystem at all: the software renderer draws straight into memory.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    m.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!m.surface) return fail("cannot make the offscreen surface");
    m.renderer = SDL_CreateSoftwareRenderer(m.surface);
    if (!m.renderer) return fail("cannot make the software renderer");
    m.lk = std::make_unique<sdl::SdlRenderer>(m.renderer, w, h);
    m.letterbox = {0, 0, w, h};
    m.outputW = w;
    m.outputH = h;
    SetScreenSize(w, h);
    return d;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are read as fingers, once
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");
  m.videoStarted = true;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  int x = options.x, y = options.y;
  KeepOnADisplay(&x, &y, w, h);
  m.window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
  if (!m.window) return fail("cannot open the window");
  d->RememberWindowGeometry();
  if (!options.driver.empty()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.driver.c_str());
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");  // forcing a driver turns SDL's batching off unless asked
  }
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  m.renderer =
      SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
  if (!m.renderer) {
    log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software",
                 log::Channel::General);
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!m.renderer) return fail("cannot make a renderer");
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(m.renderer, &info);
  d->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  m.lk = std::make_unique<sdl::SdlRenderer>(m.renderer, w, h);
  m.lk->SetPresenter([raw = d.get()](bool changed) { raw->PresentFrame(changed); });
  d->Layout();
  if (options.fullscreen) d->ToggleFullscreen();
  float ddpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m.window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
    SetScreenDpi(ddpi);
  return d;
}

SdlDisplay::~SdlDisplay() = default;

Renderer& SdlDisplay::renderer() {
  return *impl_->lk;
}
int SdlDisplay::Width() const {
  return impl_->letterbox.w;
}
int SdlDisplay::Height() const {
  return impl_->letterbox.h;
}

void SdlDisplay::GameAreaInWindow(int* x, int* y, int* width, int* height) const {
  const Impl& m = *impl_;
  int winW = m.outputW, winH = m.outputH;
  if (m.window) SDL_GetWindowSize(m.window, &winW, &winH);
  // Output pixels to window points (they differ on high-density screens).
  const double sx = static_cast<double>(winW) / std::max(1, m.outputW);
  const double sy = static_cast<double>(winH) / std::max(1, m.outputH);
  *x = static_cast<int>(m.letterbox.x * sx);
  *y = static_cast<int>(m.letterbox.y * sy);
  *width = static_cast<int>(m.letterbox.w * sx);
  *height = static_cast<int>(m.letterbox.h * sy);
}

WindowGeometry SdlDisplay::Geometry() const {
  WindowGeometry g = geometry_;
  g.fullscreen = IsFullscreen();
  return g;
}

bool SdlDisplay::IsFullscreen() const {
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlDisplay::RememberWindowGeometry() {
  Impl& m = *impl_;
  if (!m.window || IsFullscreen()) return;
  const Uint32 flags = SDL_GetWindowFlags(m.window);
  if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  SDL_GetWindowPosition(m.window, &geometry_.x, &geometry_.y);
  SDL_GetWindowSize(m.window, &geometry_.width, &geometry_.height);
}

void SdlDisplay::ToggleFullscreen() {
  Impl& m = *impl_;
  if (!m.window) return;
  const bool toFullscreen = !IsFullscreen();
  if (toFullscreen) RememberWindowGeometry();
  const WindowGeometry windowed = geometry_;
  if (SDL_SetWindowFullscreen(m.window, toFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warning(std::string("fullscreen switch refused: ") + SDL_GetError(), log::Channel::General);
    return;
  }
  if (!toFullscreen) {
    // Not every window manager gives the window its old place and size back; ask for them.
    SDL_SetWindowSize(m.window, windowed.width, windowed.height);
    if (windowed.x != kWindowCentered) SDL_SetWindowPosition(m.window, windowed.x, windowed.y);
    geometry_ = windowed;
  }
  Layout();
}

std::string SdlDisplay::DriverName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(impl_->renderer, &info) != 0 || !info.name) return "";
  return info.name;
}

void SdlDisplay::Layout() {
  Impl& m = *impl_;
  if (!m.window || !m.renderer || !m.lk) return;
  SDL_GetRendererOutputSize(m.renderer, &m.outputW, &m.outputH);
  m.outputW = std::max(1, m.outputW);
  m.outputH = std::max(1, m.outputH);
  // The whole window when it has a phone's shape; else the nearest phone shape that fits, centred.
  int w = m.outputW, h = m.outputH;
  const double aspect = static_cast<double>(w) / h;
  if (aspect > kWidestAspect) w = static_cast<int>(h * kWidestAspect);
  if (aspect < kNarrowestAspect) h = static_cast<int>(w / kNarrowestAspect);
  w = std::max(1, w);
  h = std::max(1, h);
  const SDL_Rect box{(m.outputW - w) / 2, (m.outputH - h) / 2, w, h};
  const bool resized = box.w != m.letterbox.w || box.h != m.letterbox.h;
  m.letterbox = box;
  // The game draws straight into its area of the window; the rest is the border.
  m.lk->SetWindowArea(box, Color{kBorder.r / 255.0f, kBorder.g / 255.0f, kBorder.b / 255.0f, 1});
  if (resized) SetScreenSize(w, h);
}

void SdlDisplay::PresentFrame(bool changed) {
  Impl& m = *impl_;
  if (!m.window) return;
  // The inspector is drawn over every frame while it is open, and a capture needs a frame drawn: both
  // keep the next frame drawn, whatever it holds.
  const bool inspecting = m.inspector && m.inspector->open();
  if (inspecting || !capturePath_.empty()) m.lk->ForceRedraw();
  if (changed) {
    if (inspecting) {
      sdl::GameArea area{
          m.letterbox.x, m.letterbox.y, m.letterbox.w, m.letterbox.h, m.outputW, m.outputH, 1, 1};
      SDL_GetWindowSize(m.window, &area.windowWidth, &area.windowHeight);
      m.inspector->Draw(area);
    }
    if (!capturePath_.empty()) {
      PixelBuffer pixels;
      pixels.width = m.outputW;
      pixels.height = m.outputH;
      pixels.rgba.resize(static_cast<size_t>(m.outputW) * m.outputH * 4);
      SDL_RenderSetViewport(m.renderer, nullptr);  // SDL reads only inside the viewport
      if (SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(),
                               m.outputW * 4) == 0)
        SavePng(pixels, capturePath_);
      else
        log::Error("window capture failed: " + std::string(SDL_GetError()), log::Channel::General);
      capturePath_.clear();
    }
    SDL_RenderPresent(m.renderer);
  }
  if (!options_.paced || (changed && vsync_)) return;  // unpaced, or the present waited for the display
  // Keep to 60 frames a second rather than spinning. After a frame with nothing new the wait ends at
  // the first event, so a tap is answered at once.
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 frame = static_cast<Uint64>(kFrameSeconds * static_cast<double>(freq));
  const Uint64 now = SDL_GetPerformanceCounter();
  if (m.lastFrame != 0 && now - m.lastFrame < frame) {
    const Uint64 waitMs = (frame - (now - m.lastFrame)) * 1000 / freq;
    if (waitMs > 0 && changed) SDL_Delay(static_cast<Uint32>(waitMs));
    if (waitMs > 0 && !changed) SDL_WaitEventTimeout(nullptr, static_cast<int>(waitMs));
  }
  m.lastFrame = SDL_GetPerformanceCounter();
}

void SdlDisplay::HandleEvents(std::vector<PointerInput>* out) {
  Impl& m = *impl_;
  if (!m.videoStarted) return;
  int winW = 1, winH = 1;
  SDL_GetWindowSize(m.window, &winW, &winH);
  // Window points to pixels of the game area, origin bottom-left.
  auto toGame = [&](float px, float py) {
    const float x = px - static_cast<float>(m.letterbox.x);
    const float y = py - static_cast<float>(m.letterbox.y);
    return Vec2{x, static_cast<float>(m.letterbox.h) - y};
  };
  auto fromPoints = [&](int x, int y) {
    return toGame(static_cast<float>(x) * m.outputW / std::max(1, winW),
                  static_cast<float>(y) * m.outputH / std::max(1, winH));
  };
  auto push = [&](PointerAction a, Vec2 p) { pending_.push_back({a, p}); };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      const SDL_Keycode key = e.key.keysym.sym;
      const bool typing = m.inspector && m.inspector->WantsText();
      if (m.inspector && (key == SDLK_F1 || (key == SDLK_BACKQUOTE && !typing))) {
        m.inspector->SetOpen(!m.inspector->open());
        continue;
      }
      if (key == SDLK_F5) reloadRequested_ = true;
    }
    // The inspector, when open, keeps the input aimed at it: the game never sees those clicks and keys.
    if (m.inspector && m.inspector->HandleEvent(e, m.mouseDown || m.fingerDown)) continue;
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Layout();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN)
          m.lk->ForceRedraw();  // the window lost its picture: the next frame draws and presents
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED)
          RememberWindowGeometry();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && (m.mouseDown || m.fingerDown)) {
          push(PointerAction::Cancel, pending_.empty() ? Vec2{} : pending_.back().position);
          m.mouseDown = m.fingerDown = false;
        }
        // A desktop window losing focus pauses the game like a phone app going to the background.
        if (background_ && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) background_(true);
        if (background_ && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) background_(false);
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11 ||
            ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
             (e.key.keysym.mod & KMOD_ALT)))
          ToggleFullscreen();
        else if (keys_)
          keys_(SDL_GetKeyName(e.key.keysym.sym));
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        if (background_) background_(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (background_) background_(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m.fingerDown) break;
        m.mouseDown = true;
        push(PointerAction::Down, fromPoints(e.button.x, e.button.y));
        if (m.inspector) m.inspector->NotePress(pending_.back().position);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || m.fingerDown) break;
        push(PointerAction::Move, fromPoints(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m.mouseDown) break;
        m.mouseDown = false;
        push(PointerAction::Up, fromPoints(e.button.x, e.button.y));
        break;
      case SDL_FINGERDOWN:
        // Only the first finger counts; others are ignored until it lifts.
        if (m.fingerDown || m.mouseDown) break;
        m.fingerDown = true;
        m.finger = e.tfinger.fingerId;
        push(PointerAction::Down, toGame(e.tfinger.x * m.outputW, e.tfinger.y * m.outputH));
        break;
      case SDL_FINGERMOTION:
        if (m.fingerDown && e.tfinger.fingerId == m.finger)
          push(PointerAction::Move, toGame(e.tfinger.x * m.outputW, e.tfinger.y * m.outputH));
        break;
      case SDL_FINGERUP:
        if (m.fingerDown && e.tfinger.fingerId == m.finger) {
          m.fingerDown = false;
          push(PointerAction::Up, toGame(e.tfinger.x * m.outputW, e.tfinger.y * m.outputH));
        }
        break;
      default:
        break;
    }
  }
  if (out) {
    out->insert(out->end(), pending_.begin(), pending_.end());
    pending_.clear();
  }
}

void SdlDisplay::Poll(std::vector<PointerInput>& out) {
  HandleEvents(&out);
}

void SdlDisplay::PumpEvents() {
  HandleEvents(nullptr);
}

bool SdlDisplay::Screenshot(const std::string& path) {
  PixelBuffer pixels;
  if (!impl_->lk->ReadPixels(pixels)) return false;
  return SavePng(pixels, path);
}

void SdlDisplay::SetInspector(InspectorSource* source, EventSystem* events) {
  Impl& m = *impl_;
  if (!m.window) return;
  m.inspector.reset();
  if (source) m.inspector = std::make_unique<sdl::SdlInspector>(m.window, m.renderer, source, events);
}

bool SdlDisplay::SetInspectorOpen(bool open) {
  if (!impl_->inspector) return false;
  impl_->inspector->SetOpen(open);
  return true;
}

bool SdlDisplay::InspectorOpen() const {
  return impl_->inspector && impl_->inspector->open();
}

bool SdlDisplay::TakeReloadRequest() {
  const bool asked = reloadRequested_;
  reloadRequested_ = false;
  return asked;
}

void* SdlDisplay::NativeRenderer() const {
  return impl_->renderer;
}

int SdlDisplay::MissingGlyphs(const std::string& utf8) {
  return impl_->lk->text().MissingGlyphs(utf8);
}

std::vector<std::string> SdlDisplay::FontFamilies() const {
  std::vector<std::string> out;
  for (const sdl::FontFace& f : impl_->lk->text().faces()) out.push_back(f.family);
  return out;
}

bool SavePng(const PixelBuffer& pixels, const std::string& path) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() < static_cast<size_t>(pixels.width) * pixels.height * 4) {
    log::Error("screenshot " + path + ": no picture to save", log::Channel::General);
    return false;
  }
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()), pixels.width,
                                         pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    log::Error("screenshot " + path + ": " + SDL_GetError(), log::Channel::General);
    return false;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) log::Error("screenshot " + path + " not written: " + IMG_GetError(), log::Channel::General);
  return ok;
}

bool LoadPng(const std::string& path, PixelBuffer& out) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    log::Error("cannot read " + path + ": " + IMG_GetError(), log::Channel::General);
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return false;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < out.height; ++y)
    std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(out.width) * 4, &out.rgba[static_cast<size_t>(y) * out.width * 4]);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace lk
