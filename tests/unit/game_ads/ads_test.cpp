// The native bridge's set-up, reward codes, refused shows and replies; the desktop placeholder network's
// loading, countdown, skip and no fill; banner sizes; the interstitial reload cycle and the SDK event queue
// fed from a second thread; the rewarded-video service path.
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/atomic_file.h"
#include "engine/platform/native_ad_bridge.h"
#include "game/ads/ad_sizes.h"
#include "game/ads/desktop_ad_network.h"
#include "game/ads/google_mobile_ads_mgr.h"
#include "game/ads/reward_steps.h"
#include "game/ads/video_ads_mgr.h"
#include "game/localization/lt_localization.h"
#include "support/game_scene.h"

namespace lk::game::test {
namespace {

/// A bridge class that records every call; showRewardVideoAd answers `fill`.
struct FakeBridge : NativeAdBridge {
  // calls keeps the order of the requests. The eight set-up arguments go to initArgs and leave no
  // entry in calls, so tests can compare the whole list without them.
  std::vector<std::string> calls, initArgs;
  bool fill = true;
  // The arguments are kept in the order received, which lets a test compare them as one list.
  void InitAdsArg(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                  const std::string& e, const std::string& f, const std::string& g,
                  const std::string& h) override {
    initArgs = {a, b, c, d, e, f, g, h};
  }
  void showBannerAd() override { calls.push_back("showBannerAd"); }
  void hideBannerAd() override { calls.push_back("hideBannerAd"); }
  void showInterteristalAd() override { calls.push_back("showInterteristalAd"); }
  void loadInterteristalAd() override { calls.push_back("loadInterteristalAd"); }
  void showCubeAd() override { calls.push_back("showCubeAd"); }
  void hideCubeAd() override { calls.push_back("hideCubeAd"); }
  void loadCubeAd() override { calls.push_back("loadCubeAd"); }
  void loadRewardVideoAd() override { calls.push_back("loadRewardVideoAd"); }
  // The kind is added after a space, so a test can count "showRewardVideoAd 0" apart from other
  // kinds. The request is recorded even when it is refused.
  bool showRewardVideoAd(const std::string& kind) override {
    calls.push_back("showRewardVideoAd " + kind);
    return fill;
  }
  // Counts whole entries only: "showRewardVideoAd" without its kind would match nothing.
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
};

// Hands out one bridge that the test can reach as well, so a test may set its answer beforehand
// and read its calls afterwards. The name asked for is kept for checking.
struct FakeClass : NativeAdClass {
  std::shared_ptr<FakeBridge> bridge = std::make_shared<FakeBridge>();
  std::string objectName;
  std::shared_ptr<NativeAdBridge> GetInstance(const std::string& name) override {
    objectName = name;
    return bridge;
  }
};

// A toast is recognised by its line in the log, so tests clear the log before an action that
// should or should not raise one.
constexpr const char* kToast =
    "toast: The advertisement failed, please try again later or check the network.";

// Builds on the game scene with hint data for two levels and one line of texts. Tests install a
// bridge or an SDK first and call Build afterwards, so that the game finds it during set-up.
class AdsTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    SettingsStore::Global().SetInt("_FirstEnterLevel", 1);
    // Level 1 has one text hint and two answer hints; level 2 has a text hint only, which serves
    // to show that rewards stay within their level.
    Write(res / "Jsons" / "TextTip.json", R"([{"Id":1,"Level":1},{"Id":2,"Level":2}])");
    Write(res / "Jsons" / "AnswerTip.json",
          R"([{"Id":101,"Level":1,"TipImg":"a1"},{"Id":102,"Level":1,"TipImg":"a2"}])");
    LTLocalization::ResetInstance();
    // The hint with Id 1 takes its text from key t1; a test expects the English column, "Light".
    LTLocalization::Instance().ReadDataFrom("KEY,CN,EN,JP,KR\nt1,灯,Light,光,빛\n");
  }
  // The bridge class, the SDK, the video service and the texts are global, so they are removed
  // here or they would reach into the next test.
  void TearDown() override {
    UnregisterNativeAdClass(TouTiaoAdsMgr::kBridgeClass);
    MobileAdsSdk::Install(nullptr);
    RewardedVideoService::Install(nullptr);
    LTLocalization::ResetInstance();
    GameSceneTest::TearDown();
  }
  // Registers under the name the game looks up. The class is returned so the test can keep hold of
  // the bridge.
  std::shared_ptr<FakeClass> InstallFake() {
    auto cls = std::make_shared<FakeClass>();
    RegisterNativeAdClass(TouTiaoAdsMgr::kBridgeClass, cls);
    return cls;
  }
  // A panel counts as shown only when it is fully opaque and also takes input; a null group counts
  // as hidden.
  static bool Shown(const CanvasGroup* g) { return g && g->alpha == 1 && g->blocksRaycasts; }
  // The scene's time scale: 0 while the game is frozen, 1 when it runs normally.
  float Speed() { return scene.clock().timeScale(); }
  /// Frames of real time (the game may be frozen).
  void RealSeconds(float s) { Frames(static_cast<int>(s / kDt) + 2); }
};

// Checks that set-up passes the account data at once but asks for the first video only after a
// delay, and that the facade's calls arrive at the bridge in order.
TEST_F(AdsTest, SetUpOpensTheBridgeWithTheAccountAndPreloadsAVideoASecondLater) {
  auto cls = InstallFake();
  Build();
  TouTiaoAdsMgr* ads = TouTiaoAdsMgr::Instance();
  ASSERT_TRUE(ads);
  EXPECT_EQ(cls->objectName, "TouTiaoAdsMgr");
  EXPECT_EQ(cls->bridge->initArgs, (std::vector<std::string>{"0000000", "000000000", "000000000", "000000000",
                                                             "000000000", "320", "180000", "1136"}));
  // Set-up alone loads nothing; the request appears once 1.1 s have passed.
  EXPECT_EQ(cls->bridge->Count("loadRewardVideoAd"), 0);
  Seconds(1.1f);
  EXPECT_EQ(cls->bridge->Count("loadRewardVideoAd"), 1);
  facade->ShowBannerAds();
  facade->LoadCubeAd();
  facade->ShowCubeAd();
  facade->HideCubeAd();
  facade->HideBannerAds();
  // Comparing the full list also proves that no other request slipped in, such as a second
  // preload.
  EXPECT_EQ(cls->bridge->calls, (std::vector<std::string>{"loadRewardVideoAd", "showBannerAd", "loadCubeAd",
                                                          "showCubeAd", "hideCubeAd", "hideBannerAd"}));
}

// Sends result codes by message name, as text. Code "0" unlocks the text hint and "1" the answer
// hints; "2" and the empty text unlock nothing and leave the game frozen.
TEST_F(AdsTest, RewardCodesUnlockTheirKindForTheCurrentLevelAndRestoreTheSpeed) {
  InstallFake();
  Build();
  facade->LoadLevel(LevelAt(0), false);
  TouTiaoAdsMgr* ads = TouTiaoAdsMgr::Instance();
  struct Case {
    std::string code;
    bool textUnlocked, answersUnlocked;
    float speed;
  };
  // The order matters, because unlocks stay: the two codes without a reward come first, and the
  // text hint is still unlocked in the last case from the one before it.
  const Case cases[] = {
      {"2", false, false, 0}, {"", false, false, 0}, {"0", true, false, 1}, {"1", true, true, 1}};
  for (const Case& c : cases) {
    // By the "0" case the game has been paused three times, and a single reward still brings the
    // speed back to 1, so pauses do not add up.
    ads->gameObject()->SendMessage("PauseGame");
    ads->gameObject()->SendMessage("RewardAdResultCallBack", c.code);
    EXPECT_EQ(tips->TextTips[0]->UnLock, c.textUnlocked) << c.code;
    // Both answer hints of the level must be unlocked together by one reward.
    EXPECT_EQ(tips->AnwserTips[0]->UnLock && tips->AnwserTips[1]->UnLock, c.answersUnlocked) << c.code;
    EXPECT_FALSE(tips->TextTips[1]->UnLock);  // level 2 untouched
    EXPECT_EQ(Speed(), c.speed) << c.code;
    if (c.code == "0") {
      EXPECT_TRUE(Shown(tipPanel->TextTip_Panel.Get()));
      EXPECT_EQ(tipPanel->TextTip_Text->text, "Light");
      EXPECT_EQ(top->TiShi_Bt->sprite->Name(), "youtishi");
      // The unlock must be in the saved file as well, not only in memory.
      EXPECT_NE(ReadTextFile((data / "TextTip.json").string()).value_or("").find("\"UnLock\":true"),
                std::string::npos);
    }
    if (c.code == "1") {
      EXPECT_TRUE(Shown(tipPanel->AnwserTip_Panel.Get()));
    }
  }
  // Resuming a game that already runs leaves its speed at 1.
  ads->ResumeGame();
  EXPECT_EQ(Speed(), 1);
}

// The reward has several steps, and a failure to save must not keep the later ones from running.
TEST_F(AdsTest, TheRewardStepsShowTheHintAndRestoreTheSpeedWhenSavingFails) {
  InstallFake();
  Build();
  fs::remove_all(data);
  // A plain file now stands where the save folder was, so no file can be written below it.
  Write(data, "not a folder");
  TouTiaoAdsMgr* ads = TouTiaoAdsMgr::Instance();
  // Frozen first, so that the speed of 1 at the end shows a real change.
  ads->PauseGame();
  ads->RewardAdResultCallBack("0");
  EXPECT_TRUE(tips->TextTips[0]->UnLock);
  EXPECT_TRUE(Shown(tipPanel->TextTip_Panel.Get()));
  EXPECT_EQ(Speed(), 1);
  // The folder is put back before the fixture cleans up.
  fs::remove(data);
  fs::create_directories(data);
}

// Two ways for an offer to fail: the bridge has no video, or there is no bridge at all. Either way
// the player gets the toast.
TEST_F(AdsTest, ARefusedShowToastsAndReloadsAndWithoutTheClassEveryCallIsSilent) {
  auto cls = InstallFake();
  // Set before Build, so that even the earliest show request would be refused.
  cls->bridge->fill = false;
  Build();
  log::ClearRecords();
  tipPanel->GetTextTip_Bt->Press();  // the offer button goes through the facade
  EXPECT_EQ(cls->bridge->Count("showRewardVideoAd 0"), 1);
  // No game time has been run on since Build, so the delayed preload is not due yet and this one
  // load comes from the refusal.
  EXPECT_EQ(cls->bridge->Count("loadRewardVideoAd"), 1);
  EXPECT_TRUE(log::Contains(kToast));
  EXPECT_FALSE(tips->TextTips[0]->UnLock);
  // A refused show must not leave the game frozen.
  EXPECT_EQ(Speed(), 1);

  // No bridge class on this platform: set-up is silent, requests do nothing, a hint offer toasts.
  scene.Destroy(TouTiaoAdsMgr::Instance()->gameObject());
  // Runs a frame after destroying the manager, before the bridge class is removed and the manager
  // is asked for again.
  Frames(1);
  UnregisterNativeAdClass(TouTiaoAdsMgr::kBridgeClass);
  log::ClearRecords();
  // Asking for the instance creates a new manager, which now finds no bridge class.
  TouTiaoAdsMgr* bare = TouTiaoAdsMgr::Instance();
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->mAndroidJavaObject);
  EXPECT_EQ(log::Count("error"), 0);
  // Only the hint offer below is expected to toast; the log must hold no error from set-up up to
  // here.
  facade->ShowBannerAds();
  facade->OnWatchAd_ByGetAnswerTipBtn();
  EXPECT_TRUE(log::Contains(kToast));
}

// Runs the offer three times against the placeholder network: before a video has loaded, closed
// half-way, and watched to the end. Only the last may unlock the hint.
TEST_F(AdsTest, ThePlaceholderNetworkLoadsCountsDownAndRewardsOnlyAWatchedVideo) {
  // Installed under the same class name as a real bridge, so the game goes through its usual
  // calls.
  DesktopAdNetwork::Install(TouTiaoAdsMgr::kBridgeClass);
  Build();
  facade->LoadLevel(LevelAt(0), false);
  DesktopAdNetwork* network = DesktopAdNetwork::Current();
  ASSERT_TRUE(network);
  EXPECT_TRUE(network->BannerShowing());  // the level load shows the banner
  // Cleared so that the toast found below belongs to the offer made too early.
  log::ClearRecords();
  facade->OnWatchAd_ByGetTextTipBtn();  // nothing loaded yet
  EXPECT_TRUE(log::Contains(kToast));
  // Waiting is done in real time throughout, since the countdown has to go on while the game is
  // frozen by the video.
  RealSeconds(DesktopAdNetwork::kLoadDelay);
  ASSERT_TRUE(network->VideoReady());

  // Closed before the countdown ran out: skipped, no reward, the game runs again.
  facade->OnWatchAd_ByGetTextTipBtn();
  EXPECT_TRUE(network->VideoShowing());
  EXPECT_EQ(Speed(), 0);
  // Half of the countdown, so closing now counts as skipping.
  RealSeconds(network->VideoSeconds() / 2);
  network->CloseVideo();
  EXPECT_FALSE(network->VideoShowing());
  EXPECT_FALSE(tips->TextTips[0]->UnLock);
  EXPECT_EQ(Speed(), 1);

  // Watched to the end: the reward, then the close.
  RealSeconds(DesktopAdNetwork::kLoadDelay);
  facade->OnWatchAd_ByGetTextTipBtn();
  RealSeconds(network->VideoSeconds());
  EXPECT_FALSE(tips->TextTips[0]->UnLock);  // nothing before the close
  network->CloseVideo();
  // The countdown alone gives nothing; the reward is handed out when the finished video is closed.
  EXPECT_TRUE(tips->TextTips[0]->UnLock);
  EXPECT_EQ(Speed(), 1);

  std::string error;
  // Without a video on show there is nothing to answer, so even a valid word is refused.
  EXPECT_FALSE(network->Answer("watched", &error));  // no video showing
  EXPECT_FALSE(network->Answer("maybe", &error));
}

TEST_F(AdsTest, ThePlaceholderBannerSpansAPhonesWidthOnEveryScreenShape) {
  // A 320-unit banner on a 360-unit-wide phone: the same share of the width at 9:16 and on a taller
  // screen, where the canvas keeps its height and loses width, and again after a resize.
  DesktopAdNetwork::Install(TouTiaoAdsMgr::kBridgeClass);
  Build();
  facade->LoadLevel(LevelAt(0), false);
  GameObject* root = scene.Find(DesktopAdNetwork::kCanvasName);
  GameObject* banner = scene.Find("AdBanner");
  ASSERT_TRUE(root && banner);
  // The first shape comes back at the end, so a width that was worked out once and then kept would
  // fail at the second or third step.
  for (const auto& [w, h] : {std::pair{640, 1136}, std::pair{432, 960}, std::pair{640, 1136}}) {
    SetScreenSize(w, h);
    // Lets the layout follow the new size before it is measured.
    Frames(2);
    const float canvasWidth = root->GetComponent<RectTransform>()->size().x;
    const float bannerWidth = banner->GetComponent<RectTransform>()->size().x;
    // Compared as a share of the canvas, 320 / 360 or about 0.889, because the canvas width itself
    // differs between the shapes.
    EXPECT_NEAR(bannerWidth / canvasWidth, 320.0f / 360.0f, 1e-3f) << w << "x" << h;
  }
}

// A rate of 1 makes loading fail without depending on chance, so the result is the same on every
// run.
TEST_F(AdsTest, AFullNoFillRateMakesEveryLoadFail) {
  // Stored before the network is installed, so the rate is in place for the first load.
  SettingsStore::Global().SetFloat(DesktopAdNetwork::kNoFillRateKey, 1.0f);
  DesktopAdNetwork::Install(TouTiaoAdsMgr::kBridgeClass);
  Build();
  // Called for its side effect: creating the manager starts the delayed preload that is to fail.
  TouTiaoAdsMgr::Instance();
  // Long enough for the preload one second in and for its answer, as the log line checked below
  // confirms.
  RealSeconds(3);
  DesktopAdNetwork* network = DesktopAdNetwork::Current();
  ASSERT_TRUE(network);
  EXPECT_FALSE(network->VideoReady());
  EXPECT_TRUE(log::Contains("ads: no fill for the rewarded video"));
}

// The width in pixels is divided by a whole density factor, and the result picks the banner: 1080
// at 420 dpi gives 1080 / 3 = 360, a standard banner.
TEST(AdSizes, TheBannerFollowsTheScreenWidthInDensityIndependentUnits) {
  struct Case {
    int width;
    float dpi;
    int factor;
    AdSize size;
  };
  // The factor is dpi / 160 rounded to the nearest whole number, with halves going to the even
  // one: 1.5 gives 2, 2.5 gives 2 and 0.5 gives 0. The widths 727 and 728 lie on both sides of the
  // leaderboard's limit, and the last row checks that a factor of 0 still yields a size.
  const Case cases[] = {{1080, 420, 3, kStandardBanner}, {1600, 240, 2, kLeaderboard},
                        {1440, 480, 3, kFullBanner},     {1200, 400, 2, kFullBanner},
                        {727, 160, 1, kFullBanner},      {728, 160, 1, kLeaderboard},
                        {467, 160, 1, kStandardBanner},  {800, 80, 0, kLeaderboard}};
  for (const Case& c : cases) {
    EXPECT_EQ(DensityFactor(c.dpi), c.factor) << c.width << "@" << c.dpi;
    EXPECT_EQ(BannerSizeFor(c.width, c.dpi), c.size) << c.width << "@" << c.dpi;
  }
}

/// An SDK whose interstitials the test drives by hand.
struct ScriptedSdk : MobileAdsSdk {
  // Does nothing by itself: the test sets loaded and calls the handlers when it wants an event to
  // happen.
  struct Ad : InterstitialAd {
    // Counts are kept in the SDK because this object is freed when the game replaces it.
    ScriptedSdk* sdk;
    InterstitialHandlers handlers;
    bool loaded = false, shown = false;
    explicit Ad(ScriptedSdk* s) : sdk(s) {}
    void SetHandlers(InterstitialHandlers h) override { handlers = std::move(h); }
    // Only counts the request. No answer follows until the test gives one.
    void LoadAd(const AdRequest&) override { ++sdk->loads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
      shown = true;
      ++sdk->shows;
    }
    void Destroy() override {}
  };
  struct Banner : AdBannerView {
    void LoadAd(const AdRequest&) override {}
    void Hide() override {}
    void Destroy() override {}
  };
  int loads = 0;
  int shows = 0;  // counted here: a replaced interstitial is freed
  std::vector<AdSize> bannerSizes;
  // Not owned: the game holds the interstitial, and the pointer is good only until that one is
  // replaced. Tests read it again after each new request.
  Ad* last = nullptr;
  std::unique_ptr<AdBannerView> CreateBanner(const std::string&, AdSize size, AdPosition) override {
    bannerSizes.push_back(size);
    return std::make_unique<Banner>();
  }
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
    auto ad = std::make_unique<Ad>(this);
    last = ad.get();
    return ad;
  }
};

// Plays through the life of an interstitial by hand: three failures in a row, one that is shown
// and closed, and a trigger that comes too early.
TEST_F(AdsTest, FailedInterstitialsRetryEvery30sAndAClosedOneIsReplaced120sLater) {
  auto sdk = std::make_shared<ScriptedSdk>();
  MobileAdsSdk::Install(sdk);
  SetScreenSize(1080, 1920);
  // With 1080 pixels at 420 dpi the width comes to 360 units, which gives the standard banner
  // expected below.
  SetScreenDpi(420);
  Build();
  auto* ads = scene.CreateObject("GoogleMobileAdsMgr")->AddComponent<GoogleMobileAdsMgr>();
  Frames(1);
  EXPECT_EQ(sdk->bannerSizes, (std::vector<AdSize>{kStandardBanner, kMediumRectangle}));
  ASSERT_EQ(sdk->loads, 1);
  // The retry number equals the total of loads expected once that retry has been made; the first
  // load came from set-up.
  for (int retry = 2; retry <= 4; ++retry) {
    sdk->last->handlers.onFailedToLoad();
    // SDK events are queued and handled in a frame, so the 30 s start here and not at the call
    // above.
    Frames(1);
    // Stops just short of 30 s to show that the retry does not come early; one more second then
    // passes the mark.
    Seconds(29.5f);
    EXPECT_EQ(sdk->loads, retry - 1);
    Seconds(1.0f);
    EXPECT_EQ(sdk->loads, retry);
  }

  // Loaded, shown (frozen), closed: exactly one new request, 120 s later.
  sdk->last->loaded = true;
  ads->InterstitialAdsShow();
  EXPECT_TRUE(sdk->last->shown);
  EXPECT_EQ(Speed(), 0);
  sdk->last->handlers.onOpening();
  // Opening and closing are reported without a frame between them, so both are handled in the next
  // one, after which the game runs again.
  sdk->last->handlers.onClosed();
  Frames(1);
  EXPECT_EQ(Speed(), 1);
  // Four loads by now: the first and three retries.
  const int before = sdk->loads;
  Seconds(119.0f);
  EXPECT_EQ(sdk->loads, before);
  Seconds(2.0f);
  EXPECT_EQ(sdk->loads, before + 1);
  // Another four minutes without a request: closing schedules one replacement, not a repeating
  // timer.
  Seconds(240.0f);
  EXPECT_EQ(sdk->loads, before + 1);

  // The trigger before the interstitial loaded shows nothing and replaces it at once.
  const int shownBefore = sdk->shows;
  ads->OnInterstitialAdsClick();
  EXPECT_EQ(sdk->shows, shownBefore);
  // The fifth load was the replacement after closing; the sixth is made directly by this trigger,
  // with no delay and no frame in between.
  EXPECT_EQ(sdk->loads, before + 2);
}

// The handlers may be called on any thread. They put work into a queue that the main thread
// empties during its frames.
TEST_F(AdsTest, SdkEventsFromAnotherThreadRunOnTheMainThreadEachFrame) {
  MobileAdsSdk::Install(std::make_shared<ScriptedSdk>());
  Build();
  auto* ads = scene.CreateObject("GoogleMobileAdsMgr")->AddComponent<GoogleMobileAdsMgr>();
  Frames(1);
  log::ClearRecords();
  constexpr int kEvents = 200;
  // The thread uses the component by plain pointer, so it has to be joined before the scene is
  // taken down.
  std::thread sdkThread([ads] {
    for (int i = 0; i < kEvents; ++i) {
      ads->HandleCubeAdLoad();
      ads->HandleBannerAdLoad();
    }
  });
  for (int i = 0; i < 20; ++i) Frames(1);  // the main thread drains while events arrive
  // Once the thread has ended nothing more can be queued, so the one frame after this takes
  // whatever is left.
  sdkThread.join();
  Frames(1);
  // The 200 banner events went through the same queue, which the empty size below covers.
  EXPECT_EQ(log::Count("CubeAdLoad"), kEvents);
  EXPECT_EQ(ads->callbackQueue.Size(), 0u);
}

// The second way to a rewarded video, through a service that reports its result by callback.
TEST_F(AdsTest, TheRewardedVideoServicePathFreezesShowsAndRewards) {
  struct Service : RewardedVideoService {
    bool ready = true;
    // Show keeps the options without answering, so the test can look at the frozen game first and
    // then deliver a result.
    ShowOptions pending;
    void Initialize(const std::string&, bool) override {}
    // Ready for one placement name only, so an offer for any other would be treated as not loaded.
    bool IsReady(const std::string& p) const override { return ready && p == "rewardedVideo"; }
    void Show(const std::string&, ShowOptions o) override { pending = std::move(o); }
  };
  auto service = std::make_shared<Service>();
  RewardedVideoService::Install(service);
  Build();
  auto* videos = scene.CreateObject("VideoAdsMgr")->AddComponent<VideoAdsMgr>();
  EXPECT_EQ(videos->gameId, "0000000");
  const struct {
    ShowResult result;
    // Skipping is the player's choice and stays silent, while a failed video brings the toast.
    bool unlocked, toast;
  } cases[] = {{ShowResult::Skipped, false, false},
               {ShowResult::Failed, false, true},
               {ShowResult::Finished, true, false}};
  // Finished comes last because its unlock remains, and the two results before it must find the
  // answer hint still locked.
  for (const auto& c : cases) {
    log::ClearRecords();
    videos->OnWatchAd_ByGetAnswerTipBtn();
    EXPECT_EQ(Speed(), 0);
    // Calling an empty callback would throw, so the test stops here if none was passed.
    ASSERT_TRUE(service->pending.resultCallback);
    service->pending.resultCallback(c.result);
    // The game runs again after all three results, not only after a reward.
    EXPECT_EQ(Speed(), 1);
    EXPECT_EQ(tips->AnwserTips[0]->UnLock, c.unlocked);
    EXPECT_EQ(log::Contains(kToast), c.toast);
  }
  service->ready = false;
  log::ClearRecords();
  videos->OnWatchAd_ByGetTextTipBtn();
  EXPECT_TRUE(log::Contains(kToast));
  // With no video ready the offer ends in the toast, and the game is not left frozen.
  EXPECT_EQ(Speed(), 1);
}

}  // namespace
}  // namespace lk::game::test
