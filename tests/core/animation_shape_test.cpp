// The Shape's animation stepped tick by tick: moves with and without the margin start, zoom,
// fade, the repeat count, and an out phase followed by the next in phase.
#include <gtest/gtest.h>

#include "core/animation/ShapeAnimation.h"

namespace ks {
namespace {

constexpr int kW = 100, kH = 50;

TShapeAnimation Active(int in, int out) {
  TShapeAnimation a;
  a.AnimActive = true;
  a.AnimInStyle = in;
  a.AnimOutStyle = out;
  a.AnimInStep = 10;
  a.AnimOutStep = 10;
  return a;
}

// Ticks until the state leaves `from` (at most 1000); how many it took.
int TicksWhile(TShapeAnimator& an, int from) {
  int n = 0;
  do {
    an.Tick(kW, kH);
    ++n;
  } while (an.State() == from && n < 1000);
  return n;
}

TEST(ShapeAnimation, MoveFromLeftWithAndWithoutTheMargin) {
  // R0 = (10, 0, 90 x 50). From outside: offset -(10 + 90) up to 0 in steps of 10.
  TShapeAnimation a = Active(sasMoveLeft, sasNone);
  a.LeftMargin = 10;
  TShapeAnimator an;
  EXPECT_EQ(an.Load(a, 100, true), std::nullopt);
  EXPECT_EQ(an.Interval(), 2000);
  EXPECT_EQ(an.Figure(kW, kH), std::nullopt);  // invisible while waiting
  EXPECT_TRUE(an.Tick(kW, kH).Rebuild);
  EXPECT_EQ(an.Figure(kW, kH), (TShapeRect{-80, 0, 90, 50}));
  EXPECT_EQ(an.Interval(), 25);
  EXPECT_EQ(TicksWhile(an, tasIn), 9);
  EXPECT_EQ(an.State(), tasWaitOut);
  EXPECT_EQ(an.Figure(kW, kH), (TShapeRect{10, 0, 90, 50}));
  EXPECT_EQ(an.Interval(), 2000);
  // From the margin: waits drawn at the object's edge, arrives in ceil(10 / 3) ticks.
  a.AnimInFromMargin = true;
  a.AnimInStep = 3;
  an.Load(a, 100, true);
  EXPECT_EQ(an.Figure(kW, kH), (TShapeRect{0, 0, 90, 50}));
  EXPECT_EQ(TicksWhile(an, tasWaitIn) + TicksWhile(an, tasIn), 4);
  // While designing nothing moves and the figure is R0.
  an.Load(a, 100, false);
  EXPECT_EQ(an.Figure(kW, kH), (TShapeRect{10, 0, 90, 50}));
  EXPECT_FALSE(an.Tick(kW, kH).Rebuild);
}

TEST(ShapeAnimation, ZoomInAndOut) {
  // Margins 10, 20, 10, 0: m = 20; each edge moves position * margin div 20.
  TShapeAnimation a = Active(sasZoom, sasZoom);
  a.LeftMargin = 10;
  a.TopMargin = 20;
  a.RightMargin = 10;
  a.AnimInStep = 5;
  a.AnimOutStep = 5;
  TShapeAnimator an;
  an.Load(a, 100, true);
  an.Tick(kW, kH);
  EXPECT_EQ(an.Figure(kW, kH), (TShapeRect{2, 5, 96, 45}));
  EXPECT_EQ(TicksWhile(an, tasIn), 3);
  EXPECT_EQ(an.Figure(kW, kH), (TShapeRect{10, 20, 80, 30}));
  an.Tick(kW, kH);  // waiting over: the out phase starts
  EXPECT_EQ(an.State(), tasOut);
  EXPECT_EQ(an.Figure(kW, kH), (TShapeRect{8, 15, 84, 35}));
  EXPECT_EQ(TicksWhile(an, tasOut), 3);
  EXPECT_EQ(an.State(), tasWaitIn);
  // No margins: R0 is the whole object, reached at the first tick.
  an.Load(Active(sasZoom, sasNone), 100, true);
  an.Tick(kW, kH);
  EXPECT_EQ(an.State(), tasWaitOut);
}

TEST(ShapeAnimation, FadeInAndOutNeverRebuild) {
  TShapeAnimation a = Active(sasFade, sasFade);
  a.AnimInStep = 30;
  a.AnimOutStep = 40;
  TShapeAnimator an;
  EXPECT_EQ(an.Load(a, 80, true), 0);
  EXPECT_EQ(an.Figure(kW, kH), (TShapeRect{0, 0, kW, kH}));
  std::vector<int> alphas;
  for (int i = 0; i < 3; ++i) {
    const TShapeAnimTick t = an.Tick(kW, kH);
    EXPECT_FALSE(t.Rebuild);
    alphas.push_back(t.AlphaBlend.value_or(-1));
  }
  // The first in tick also restores the out fade's alpha (80) before stepping to 30.
  EXPECT_EQ(alphas, (std::vector<int>{30, 60, 80}));
  EXPECT_EQ(an.State(), tasWaitOut);
  an.Tick(kW, kH);
  EXPECT_EQ(an.Tick(kW, kH).AlphaBlend, 0);  // 80 - 80
  EXPECT_EQ(an.State(), tasWaitIn);
  EXPECT_EQ(an.Tick(kW, kH).AlphaBlend, 30);
}

TEST(ShapeAnimation, RepeatCountAndOutThenIn) {
  TShapeAnimation a = Active(sasNone, sasMoveRight);
  a.AnimRepeatCount = 2;
  a.RightMargin = 10;
  a.AnimOutStep = 50;
  TShapeAnimator an;
  an.Load(a, 100, true);
  int inPhases = 0;
  for (int i = 0; i < 100 && !an.Finished(); ++i) {
    const int before = an.State();
    an.Tick(kW, kH);
    if (before == tasWaitIn && an.State() != tasWaitIn) ++inPhases;
    if (an.State() == tasOut) {
      // Out to the right, past the margin: offset min(position, 10 + 90).
      EXPECT_EQ(an.Figure(kW, kH)->Left, std::min(an.Position(), 100));
    }
  }
  EXPECT_TRUE(an.Finished());
  EXPECT_EQ(inPhases, 2);
  EXPECT_EQ(an.Count(), 3);
  // Finished: ticks change nothing.
  const TShapeAnimTick t = an.Tick(kW, kH);
  EXPECT_FALSE(t.Rebuild);
  EXPECT_FALSE(t.AlphaBlend);
}

}  // namespace
}  // namespace ks
