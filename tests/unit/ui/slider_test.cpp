/*
 * Drives one slider by pointer and by code, checking its value, the fill's anchors and the flag
 * that tells listeners where a change came from.
 */
#include "engine/ui/slider.h"

#include <vector>

#include "ui_fixture.h"

namespace lk::test {
namespace {

TEST_F(UiFixture, SliderFollowsThePointerAndTellsDragFromCode) {
  Image* track = AddImage("Volume", {320, 568}, {400, 40});
  Slider* slider = track->gameObject()->AddComponent<Slider>();
  GameObject* fill = scene.CreateObject("Fill", track->transform());
  RectTransform* fillRect = EnsureRectTransform(fill);
  // With no extra size, the fill's extent comes from its anchors alone.
  fillRect->SetSizeDelta({0, 0});
  slider->fillRect = fillRect;
  std::vector<std::pair<float, bool>> changes;
  slider->AddListener([&](float v, bool fromDrag) { changes.emplace_back(v, fromDrag); });

  // The track spans x 120..520: press at three quarters, drag to the end and past it.
  Down({420, 568});
  Move({470, 568});
  Move({600, 568});
  Up({600, 568});
  // (420 - 120) / 400 = 0.75, 470 gives 0.875, and 600 is clamped to 1. The release there changes
  // nothing and adds no fourth entry.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_NEAR(changes[0].first, 0.75f, 1e-5f);
  EXPECT_NEAR(changes[1].first, 0.875f, 1e-5f);
  EXPECT_EQ(changes[2].first, 1.0f);
  for (const auto& c : changes) EXPECT_TRUE(c.second);
  EXPECT_EQ(fillRect->anchorMax.x, 1.0f);

  changes.clear();
  slider->SetValue(0.25f);
  slider->SetValue(0.25f);  // no change, no event
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FALSE(changes[0].second);
  EXPECT_EQ(fillRect->anchorMax.x, 0.25f);

  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  changes.clear();
  // 0.33 of the range 0..10 is 3.3, which becomes 3.
  Tap({120 + 400 * 0.33f, 568});
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(slider->value(), 3.0f);

  slider->interactable = false;
  Tap({500, 568});
  EXPECT_EQ(slider->value(), 3.0f);
}

}  // namespace
}  // namespace lk::test
