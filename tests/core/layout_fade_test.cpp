/*
 * Checks the opacity steps of a window fade. FadeInSequence climbs from 1 to a target of alpha
 * percent of 255, FadeOutSequence descends from the present opacity to 1, and TWindowFade walks
 * such steps one Tick at a time. The opacity and blending a window starts with are checked last.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/layout/WindowFade.h"

namespace ks {
namespace {

using Steps = std::vector<std::int32_t>;

// The step is a percentage of 255 rounded down, so 10 adds 25 each time. The target is rounded the
// same way, so 50 gives 127 and 1 gives 2. The last entry is cut to the target once a step reaches
// or passes it.
TEST(WindowFade, FadeInSequences) {
  const struct {
    const char* what;
    std::int32_t alpha, step;
    Steps expected;
  } cases[] = {
      {"full opacity in tenths", 100, 10, {1, 26, 51, 76, 101, 126, 151, 176, 201, 226, 251, 255}},
      {"half opacity stops at the first step past it", 50, 10, {1, 26, 51, 76, 101, 126, 127}},
      {"alpha above 100 counts as 100", 150, 10,
       {1, 26, 51, 76, 101, 126, 151, 176, 201, 226, 251, 255}},
      {"alpha 0 ends invisible at once", 0, 10, {0}},
      {"negative alpha counts as 0", -20, 10, {0}},
      {"alpha 1 reaches its opacity 2 after one step", 1, 10, {1, 2}},
      {"one step of the full range", 100, 100, {1, 255}},
      {"a huge step neither overflows nor overshoots", 100, INT_MAX, {1, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FadeInSequence(c.alpha, c.step), c.expected);
  }
}

// Steps of 25 go down while they stay above 1, then a final 1: both 5 - 25 and 2 - 25 end at 1.
TEST(WindowFade, FadeOutSequences) {
  const struct {
    const char* what;
    std::int32_t present, step;
    Steps expected;
  } cases[] = {
      {"from opaque in tenths, left at 1", 255, 10,
       {255, 230, 205, 180, 155, 130, 105, 80, 55, 30, 5, 1}},
      {"from half opacity", 127, 10, {127, 102, 77, 52, 27, 2, 1}},
      {"an invisible window is only set to 1", 0, 10, {1}},
      {"an opacity above the range starts opaque", 300, 100, {255, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FadeOutSequence(c.present, c.step), c.expected);
  }
}

// A step of zero or less moves by one unit, so both sequences still end; fading out repeats the 1
// after reaching it.
TEST(WindowFade, StepZeroOrNegativeStillEnds) {
  for (std::int32_t step : {0, -5}) {
    SCOPED_TRACE(step);
    const Steps in = FadeInSequence(100, step);
    ASSERT_EQ(in.size(), 255u);  // 1, 2, ..., 254, then 255
    EXPECT_EQ(in[1], 2);
    EXPECT_EQ(in.back(), 255);
    const Steps out = FadeOutSequence(255, step);
    ASSERT_EQ(out.size(), 256u);  // 255, 254, ..., 1, then left at 1
    EXPECT_EQ(out[1], 254);
    EXPECT_EQ(Steps(out.end() - 3, out.end()), (Steps{2, 1, 1}));
  }
}

TEST(WindowFade, MachineHoldsItsEndOnceDone) {
  TWindowFade fade = TWindowFade::In(50, 50);  // 1, 128 >= 127: done at 127
  EXPECT_FALSE(fade.Done());
  EXPECT_EQ(fade.Opacity(), 1);
  fade.Tick();
  EXPECT_TRUE(fade.Done());
  EXPECT_EQ(fade.Opacity(), 127);
  fade.Tick();
  EXPECT_EQ(fade.Opacity(), 127);
}

// A fading window starts at opacity 0, and any other starts at its target. Blending is needed when
// it fades or when the target is below 255, as the -3 clamped to 0 shows.
TEST(WindowFade, OpacityWhenLoaded) {
  const struct {
    std::int32_t alpha;
    bool fade;
    std::int32_t opacity;
    bool blending;
  } cases[] = {
      {100, true, 0, true},   {100, false, 255, false}, {50, false, 127, true},
      {150, false, 255, false}, {-3, false, 0, true},   {0, true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alpha << (c.fade ? " fading" : ""));
    EXPECT_EQ(InitialOpacity(c.alpha, c.fade), c.opacity);
    EXPECT_EQ(NeedsAlphaBlending(c.alpha, c.fade), c.blending);
  }
}

}  // namespace
}  // namespace ks
