/*
 * Plays the part of an ad network on the desktop, with placeholder views on a canvas of its own.
 * Attach resets the load and show states and builds the views; a driver component on the canvas
 * then calls Tick to advance load timers and the video countdown. A load goes from None through
 * Loading to Ready or back to None, and playing a video or interstitial uses it up. RefreshViews
 * derives what is visible from these states. Outcomes leave through callbacks, which the bridge
 * methods turn into messages to a named scene object.
 */
#include "game/ads/desktop_ad_network.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/res/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_sizes.h"

namespace lk::game {
namespace {

constexpr const char* kAtlas = "Sprites/Ads#";
constexpr Color kShade{0.09f, 0.07f, 0.11f, 0.86f};
constexpr Color kInk{0.17f, 0.13f, 0.2f, 1};
constexpr Color kPaper{1, 0.97f, 0.9f, 1};
constexpr const char* kMark = "Advertisement placeholder";

// The most recently constructed network, not owned here.
DesktopAdNetwork* g_current = nullptr;

class DesktopAdClass : public NativeAdClass {
 public:
  std::shared_ptr<NativeAdBridge> GetInstance(const std::string& objectName) override {
    // One network serves every call, and asking again attaches it anew, which clears its states
    // and rebuilds its views. Attach has to wait until make_shared is done, because BuildViews
    // uses weak_from_this, which is still empty inside the constructor.
    if (!network_) network_ = std::make_shared<DesktopAdNetwork>();
    network_->Attach(objectName);
    return network_;
  }

 private:
  std::shared_ptr<DesktopAdNetwork> network_;
};

// With equal anchors, size is the box's own size. With anchors from 0 to 1, as in the full-screen
// view, it is added to the parent's size, so 0 by 0 fills the parent.
GameObject* Box(Scene& s, const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax,
                Vec2 pivot, Vec2 position, Vec2 size) {
  GameObject* go = s.CreateObject(name, parent);
  RectTransform* rt = EnsureRectTransform(go);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->pivot = pivot;
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return go;
}

Image* AddImage(GameObject* go, const std::string& sprite, Color color, bool blocks) {
  Image* image = go->AddComponent<Image>();
  // "close" is loaded as "Sprites/Ads#close". An empty name skips the load, which is how the shade
  // is made from its color alone.
  if (!sprite.empty()) image->sprite = Resources::Global().LoadSprite(kAtlas + sprite);
  image->color = color;
  image->raycastTarget = blocks;
  return image;
}

Text* AddLabel(Scene& s, const std::string& name, Transform* parent, Vec2 position, Vec2 size,
               const std::string& text, float fontSize, Color color) {
  GameObject* go = Box(s, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  Text* label = go->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = TextAlign::MiddleCenter;
  label->color = color;
  // A label over a button or the shade must not take the pointer hit from it.
  label->raycastTarget = false;
  return label;
}

// A full-screen shade with a sponsor card, its placeholder mark and a close button.
GameObject* FullScreenCard(Scene& s, const std::string& name, Transform* parent, const std::string& closeName,
                           std::function<void()> onClose) {
  GameObject* view = Box(s, name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The shade takes pointer hits so that clicks beside the close button do not reach the game
  // beneath.
  AddImage(view, "", kShade, true);
  GameObject* card =
      Box(s, "Card", view->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {500, 660});
  AddImage(card, "sponsor_card", Color::White(), false);
  AddLabel(s, "Mark", view->transform(), {0, 410}, {560, 44}, kMark, 28, kPaper);
  GameObject* close =
      Box(s, closeName, view->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {250, 400}, {72, 72});
  AddImage(close, "close", Color::White(), true);
  close->AddComponent<Button>()->AddListener(std::move(onClose));
  // Starts hidden; RefreshViews activates it once the matching state is set.
  view->SetActive(false);
  return view;
}

}  // namespace

void AdPlaceholderDriver::Update() {
  Scene* s = scene();
  // The locked pointer keeps the network alive for the whole tick. When the network is gone, the
  // driver does nothing.
  std::shared_ptr<DesktopAdNetwork> n = network.lock();
  // Unscaled time lets loads and the countdown go on when the game's time scale is zero, as it may
  // be while an ad is up.
  if (n && s) n->Tick(s->clock().unscaledDeltaTime());
}

void DesktopAdNetwork::Install(const std::string& className) {
  RegisterNativeAdClass(className, std::make_shared<DesktopAdClass>());
}

DesktopAdNetwork* DesktopAdNetwork::Current() {
  return g_current;
}

DesktopAdNetwork::DesktopAdNetwork() {
  g_current = this;
}

DesktopAdNetwork::~DesktopAdNetwork() {
  // A newer network may have taken the pointer since, and its entry must survive this one's end.
  if (g_current == this) g_current = nullptr;
}

void DesktopAdNetwork::Attach(const std::string& objectName) {
  objectName_ = objectName;
  SettingsStore& settings = SettingsStore::Global();
  videoSeconds_ = settings.GetFloat(kVideoSecondsKey, 5.0f);
  // Written as a negated test so that NaN is refused as well. Zero is allowed and makes a video
  // count as finished from the moment it opens.
  if (!(videoSeconds_ >= 0) || videoSeconds_ > 600) {
    log::Warning("ads: AdVideoSeconds must be 0 to 600 seconds; using 5", log::Channel::Game);
    videoSeconds_ = 5;
  }
  noFillRate_ = settings.GetFloat(kNoFillRateKey, 0.0f);
  if (!(noFillRate_ >= 0 && noFillRate_ <= 1)) {
    log::Warning("ads: AdNoFillRate must be between 0 and 1; using 0", log::Channel::Game);
    noFillRate_ = 0;
  }
  forcedNoFill_ = false;
  video_ = cube_ = interstitial_ = Load::None;
  bannerWanted_ = cubeWanted_ = interstitialShown_ = playing_ = false;
  // Callbacks still waiting from an earlier attachment are dropped without being called.
  onEnd_ = nullptr;
  interstitialLoaded_ = nullptr;
  interstitialClosed_ = nullptr;
  // The old canvas goes before the new one is built, or a second attachment would leave two of
  // them. It is destroyed through its own scene, which need not be the current one.
  if (GameObject* old = root_.Get())
    if (Scene* s = old->scene()) s->Destroy(old);
  BuildViews();
}

void DesktopAdNetwork::BuildViews() {
  Scene* s = Scene::Current();
  if (!s) return;
  GameObject* root = s->CreateObject(kCanvasName);
  EnsureRectTransform(root);
  // The scaler goes first: the canvas lays itself out as it is added. Drawn by the main camera like the
  // game's interface, above everything the game draws.
  CanvasScaler* scaler = root->AddComponent<CanvasScaler>();
  scaler->matchWidthOrHeight = 1;
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  canvas->sortingOrder = 500;
  // The driver and the close buttons hold weak pointers, so the views do not keep the network
  // alive.
  root->AddComponent<AdPlaceholderDriver>()->network = weak_from_this();
  root_ = root;
  Transform* parent = root->transform();
  const float k = DpToCanvas();

  // Anchor and pivot both sit at the middle of the bottom edge, so the banner grows upward from
  // there. The zero sizes of the box and its mark are filled in by SizeBanner below.
  GameObject* b = Box(*s, "AdBanner", parent, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 0});
  AddImage(b, "banner", Color::White(), false);
  AddLabel(*s, "Mark", b->transform(), {0, 0}, {0, 0}, std::string(kMark) + "  320 x 50", 20, kInk);
  b->SetActive(false);
  bannerView_ = b;
  bannerCanvasWidth_ = -1;  // sized now, whether or not the canvas has been laid out
  SizeBanner();

  const AdSize cube = kMediumRectangle;
  GameObject* c = Box(*s, "AdCube", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                      {cube.width * k, cube.height * k});
  AddImage(c, "cube", Color::White(), false);
  // The mark sits 26 units above the cube's lower edge. On a canvas 640 wide, k is about 1.78, the
  // cube about 533 by 444, and the mark's center about 196 below the middle.
  AddLabel(*s, "Mark", c->transform(), {0, -cube.height * k / 2 + 26}, {cube.width * k, 40},
           std::string(kMark) + "  300 x 250", 20, kInk);
  c->SetActive(false);
  cubeView_ = c;

  interstitialView_ =
      FullScreenCard(*s, "AdInterstitial", parent, "AdInterstitialClose_Bt", [weak = weak_from_this()] {
        if (auto n = weak.lock()) n->CloseInterstitial();
      });
  GameObject* v = FullScreenCard(*s, "AdVideo", parent, "AdVideoClose_Bt", [weak = weak_from_this()] {
    if (auto n = weak.lock()) n->CloseVideo();
  });
  countdown_ = AddLabel(*s, "Countdown", v->transform(), {0, -360}, {560, 48}, "", 30, kPaper);
  videoView_ = v;
}

float DesktopAdNetwork::DpToCanvas() const {
  // A phone is about 360 density-independent units wide whatever its shape, so the canvas's width (640
  // units at 9:16, fewer on a taller screen, where the canvas keeps its height) stands for 360 of them.
  constexpr float kPhoneWidthDp = 360;
  constexpr float kReferenceWidth = 640;
  const GameObject* root = root_.Get();
  const RectTransform* rt = root ? root->GetComponent<RectTransform>() : nullptr;
  const float width = rt ? rt->size().x : 0;
  // A width of 0, before layout or without a canvas, falls back to the reference. A canvas 540
  // wide gives 1.5 canvas units per density-independent unit.
  return (width > 0 ? width : kReferenceWidth) / kPhoneWidthDp;
}

void DesktopAdNetwork::SizeBanner() {
  GameObject* b = bannerView_.Get();
  const GameObject* root = root_.Get();
  const RectTransform* canvas = root ? root->GetComponent<RectTransform>() : nullptr;
  // Tick calls this every time, so it stops here unless the canvas width has changed. The exact
  // comparison works because the stored width is a copy of an earlier reading, and the -1 set by
  // BuildViews matches no real width.
  if (!b || !canvas || canvas->size().x == bannerCanvasWidth_) return;
  bannerCanvasWidth_ = canvas->size().x;
  const float k = DpToCanvas();
  // At a canvas width of 540 the factor is 1.5 and the banner becomes 480 by 75.
  const Vec2 size{kStandardBanner.width * k, kStandardBanner.height * k};
  if (RectTransform* rt = b->GetComponent<RectTransform>()) rt->SetSizeDelta(size);
  // Child 0 is the mark, which BuildViews adds first; another child placed before it would be
  // resized in its stead.
  if (Transform* mark = b->transform()->GetChild(0))
    if (RectTransform* rt = mark->gameObject()->GetComponent<RectTransform>()) rt->SetSizeDelta(size);
}

void DesktopAdNetwork::RefreshViews() {
  if (GameObject* b = bannerView_.Get()) b->SetActive(bannerWanted_);
  // The cube needs both a request and a finished load, so asking early is fine: it appears on the
  // tick that completes the load. The banner has no load and follows its request directly.
  if (GameObject* c = cubeView_.Get()) c->SetActive(cubeWanted_ && cube_ == Load::Ready);
  if (GameObject* i = interstitialView_.Get()) i->SetActive(interstitialShown_);
  if (GameObject* v = videoView_.Get()) v->SetActive(playing_);
  if (Text* t = countdown_.Get()) {
    // Rounding up shows 4.2 seconds as 5 and keeps 1 on screen until the time is really over. The
    // clamp covers a countdown that has run below zero.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, remaining_)));
    t->SetText(remaining_ > 0 ? "Reward in " + std::to_string(left) + " s"
                              : "Reward earned: close the video");
  }
}

void DesktopAdNetwork::Send(const std::string& method, const std::string& argument) {
  Scene* s = Scene::Current();
  // The receiver is looked up by name for each message, so it may be recreated or belong to a
  // newer scene than the one at Attach.
  GameObject* target = s ? s->Find(objectName_) : nullptr;
  if (!target) {
    log::Warning("ads: no scene object " + objectName_ + " for the reply " + method, log::Channel::Game);
    return;
  }
  target->SendMessage(method, argument);
}

bool DesktopAdNetwork::Fills() {
  if (forcedNoFill_) return false;
  if (noFillRate_ <= 0) return true;
  // At a rate of 0.25, a draw of 0.1 means no ad and a draw of 0.6 fills.
  return std::uniform_real_distribution<float>(0, 1)(random_) >= noFillRate_;
}

void DesktopAdNetwork::StartLoad(Load& state, float& timer) {
  // A request during a load, or with an ad ready, changes nothing; in particular it does not
  // restart the timer.
  if (state != Load::None) return;
  state = Load::Loading;
  timer = kLoadDelay;
}

bool DesktopAdNetwork::TickLoad(Load& state, float& timer, float dt, const char* what) {
  // True is returned only on the tick that ends a load, filled or not, so the caller reads state
  // to learn which. A load without an ad returns to None, from where StartLoad can try again.
  if (state != Load::Loading) return false;
  timer -= dt;
  if (timer > 0) return false;
  if (Fills()) {
    state = Load::Ready;
    log::Info(std::string("ads: ") + what + " loaded", log::Channel::Game);
  } else {
    state = Load::None;
    log::Info(std::string("ads: no fill for the ") + what, log::Channel::Game);
  }
  return true;
}

void DesktopAdNetwork::Tick(float dt) {
  TickLoad(video_, videoTimer_, dt, "rewarded video");
  TickLoad(cube_, cubeTimer_, dt, "cube");
  // TickLoad stands first in the condition so that the timer runs even when no callback is
  // waiting.
  if (TickLoad(interstitial_, interstitialTimer_, dt, "interstitial") && interstitialLoaded_) {
    // The callback is moved out and the member cleared before the call, because it may request
    // another load and store a new callback, which clearing afterwards would erase.
    std::function<void(bool)> done = std::move(interstitialLoaded_);
    interstitialLoaded_ = nullptr;
    done(interstitial_ == Load::Ready);
  }
  // Reaching zero does not close the video; it only changes what CloseVideo will report.
  if (playing_) remaining_ -= dt;
  SizeBanner();
  RefreshViews();
}

void DesktopAdNetwork::InitAdsArg(const std::string& appId, const std::string&, const std::string&,
                                  const std::string&, const std::string&, const std::string& cubeAdHeight,
                                  const std::string&, const std::string& screenHeight) {
  log::Info("ads: placeholder network for app " + appId + ", screen height " + screenHeight,
            log::Channel::Game);
  // The cube is drawn that many canvas units high (a medium rectangle's shape), over the result picture.
  int height = 0;
  const auto [end, ec] =
      std::from_chars(cubeAdHeight.data(), cubeAdHeight.data() + cubeAdHeight.size(), height);
  // Comparing end with the end of the text refuses trailing characters: "320px" parses as 320 but
  // stops at the p. Empty or overflowing text is caught by ec.
  if (ec != std::errc() || end != cubeAdHeight.data() + cubeAdHeight.size() || height < 50 || height > 1000) {
    log::Warning("ads: cube height \"" + cubeAdHeight + "\" is not 50 to 1000; using 320",
                 log::Channel::Game);
    height = 320;
  }
  SizeCube(static_cast<float>(height));
}

void DesktopAdNetwork::SizeCube(float height) {
  GameObject* c = cubeView_.Get();
  if (!c) return;
  // Keeps the 300 to 250 shape: a height of 320 gives a width of 384, and the mark's center lands
  // 138 below the middle.
  const float width =
      height * static_cast<float>(kMediumRectangle.width) / static_cast<float>(kMediumRectangle.height);
  if (RectTransform* rt = c->GetComponent<RectTransform>()) rt->SetSizeDelta({width, height});
  if (Transform* mark = c->transform()->GetChild(0)) {
    if (RectTransform* rt = mark->gameObject()->GetComponent<RectTransform>()) {
      rt->SetAnchoredPosition({0, -height / 2 + 22});
      rt->SetSizeDelta({width, 36});
    }
  }
}

void DesktopAdNetwork::showBannerAd() {
  bannerWanted_ = true;
  RefreshViews();
}

void DesktopAdNetwork::hideBannerAd() {
  bannerWanted_ = false;
  RefreshViews();
}

void DesktopAdNetwork::showInterteristalAd() {
  PlayInterstitial([this] { Send("PauseGame"); }, [this] { Send("ResumeGame"); });
}

void DesktopAdNetwork::loadInterteristalAd() {
  LoadInterstitial(nullptr);
}

void DesktopAdNetwork::LoadInterstitial(std::function<void(bool)> done) {
  // One callback is kept at a time; a new request replaces a waiting one, which is then not
  // called. If a load is already running, the new callback waits for that load.
  interstitialLoaded_ = std::move(done);
  // With an ad ready, the answer comes inside this call, before LoadInterstitial returns.
  if (interstitial_ == Load::Ready && interstitialLoaded_) {
    std::function<void(bool)> ready = std::move(interstitialLoaded_);
    interstitialLoaded_ = nullptr;
    ready(true);
    return;
  }
  StartLoad(interstitial_, interstitialTimer_);
}

bool DesktopAdNetwork::PlayInterstitial(std::function<void()> onOpen, std::function<void()> onClose) {
  if (!InterstitialReady()) return false;
  // A loaded ad is good for one showing, so the next one needs a new load.
  interstitial_ = Load::None;
  interstitialShown_ = true;
  interstitialClosed_ = std::move(onClose);
  // The view is up before onOpen runs, so the callback already finds the ad showing.
  RefreshViews();
  if (onOpen) onOpen();
  return true;
}

void DesktopAdNetwork::CloseInterstitial() {
  // A second close must not run the callback again.
  if (!interstitialShown_) return;
  interstitialShown_ = false;
  RefreshViews();
  std::function<void()> closed = std::move(interstitialClosed_);
  interstitialClosed_ = nullptr;
  if (closed) closed();
}

void DesktopAdNetwork::showCubeAd() {
  cubeWanted_ = true;
  RefreshViews();
}

void DesktopAdNetwork::hideCubeAd() {
  cubeWanted_ = false;
  RefreshViews();
}

void DesktopAdNetwork::loadCubeAd() {
  // Hiding the cube leaves it Ready, so it can be shown again without another load.
  StartLoad(cube_, cubeTimer_);
}

void DesktopAdNetwork::loadRewardVideoAd() {
  LoadVideo();
}

void DesktopAdNetwork::LoadVideo() {
  StartLoad(video_, videoTimer_);
}

bool DesktopAdNetwork::showRewardVideoAd(const std::string& kind) {
  return PlayVideo([this] { Send("PauseGame"); },
                   [this, kind](VideoEnd end) {
                     if (end == VideoEnd::Finished) Send("RewardAdResultCallBack", kind);
                     Send("ResumeGame");
                   });
}

bool DesktopAdNetwork::PlayVideo(std::function<void()> onOpen, std::function<void(VideoEnd)> onEnd) {
  // On refusal neither callback is kept or called; the return value is the only sign.
  if (!VideoReady()) return false;
  video_ = Load::None;
  playing_ = true;
  remaining_ = videoSeconds_;
  onEnd_ = std::move(onEnd);
  RefreshViews();
  if (onOpen) onOpen();
  return true;
}

void DesktopAdNetwork::CloseVideo() {
  if (!playing_) return;
  // Any time left means skipped, so closing at 0.2 seconds gives no reward.
  const VideoEnd end = remaining_ <= 0 ? VideoEnd::Finished : VideoEnd::Skipped;
  playing_ = false;
  RefreshViews();
  log::Info(
      end == VideoEnd::Finished ? "ads: video watched to the end" : "ads: video closed early, no reward",
      log::Channel::Game);
  // A network keeps one video ready: the next one loads as this one closes.
  LoadVideo();
  // Runs last, with the video closed and the next load begun, so the callback sees settled state
  // and can itself start something new.
  std::function<void(VideoEnd)> onEnd = std::move(onEnd_);
  onEnd_ = nullptr;
  if (onEnd) onEnd(end);
}

bool DesktopAdNetwork::Answer(const std::string& word, std::string* error) {
  if (word == "nofill") {
    // Stays in force until the next Attach, so later loads of every kind end without an ad.
    forcedNoFill_ = true;
    if (video_ != Load::Loading || !playing_) video_ = Load::None;
    return true;
  }
  if (word != "watched" && word != "skipped") {
    if (error) *error = "ad: expected watched, skipped or nofill, got \"" + word + "\"";
    return false;
  }
  if (!playing_) {
    if (error) *error = "ad " + word + ": no video is showing";
    return false;
  }
  // The answer works by setting the countdown that CloseVideo judges. Zero reads as finished,
  // while the floor of 0.001 makes even a video whose time had run out count as skipped.
  if (word == "watched")
    remaining_ = 0;
  else
    remaining_ = std::max(remaining_, 0.001f);
  CloseVideo();
  return true;
}

bool DesktopAdNetwork::BannerShowing() const {
  const GameObject* b = bannerView_.Get();
  return b && b->activeSelf();
}

bool DesktopAdNetwork::CubeShowing() const {
  // Reads the view rather than the request, so a cube that is wanted but not loaded reports false,
  // as does one whose view no longer exists.
  const GameObject* c = cubeView_.Get();
  return c && c->activeSelf();
}

bool DesktopAdNetwork::InterstitialShowing() const {
  const GameObject* i = interstitialView_.Get();
  return i && i->activeSelf();
}

}  // namespace lk::game
