// The text animation of Label and Text, stepped tick by tick with the timer's intervals added up
// as time: the in and out phases, their waits, AnimRepeatCount, the styles' ranges and designing.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/animation/TextAnimation.h"

namespace ks {
namespace {

// One tick seen from the view: when it fired (ms after loading) and what it applied.
struct TApplied {
  std::int32_t At;
  std::optional<TTextAnimValue> Restore, Value;
};

// Runs `ticks` ticks, each after the interval the animation asked for.
std::vector<TApplied> Play(TTextAnimator& a, int ticks) {
  std::vector<TApplied> out;
  std::int32_t now = 0;
  for (int i = 0; i < ticks; ++i) {
    now += a.Interval();
    const TTextAnimTick tick = a.Tick();
    out.push_back({now, tick.Restore, tick.Value});
  }
  return out;
}

TTextAnimation Active() {
  TTextAnimation s;
  s.AnimActive = true;
  return s;
}

TTextAnimSource FontSize(std::int32_t size) {
  TTextAnimSource source;
  source.FontSize = size;
  return source;
}

TEST(TextAnimation, FontSizeInWaitOutWaitAgain) {
  TTextAnimator a;
  EXPECT_EQ(a.Load(Active(), FontSize(20), true), (TTextAnimValue{tasFontSize, 1}));
  EXPECT_EQ(a.State(), tasWaitIn);
  EXPECT_EQ(a.Interval(), 2000);
  EXPECT_EQ(a.InOrgValue(), 20);
  EXPECT_EQ(a.OutOrgValue(), 20);

  const std::vector<TApplied> ticks = Play(a, 19 + 19 + 1);
  // In: sizes 2..20, the first after the 2-s wait, then one every 25 ms; the first tick of the
  // phase restores what the out style drives.
  EXPECT_EQ(ticks[0].Restore, (TTextAnimValue{tasFontSize, 20}));
  for (int i = 0; i < 19; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ticks[i].At, 2000 + 25 * i);
    EXPECT_EQ(ticks[i].Value, (TTextAnimValue{tasFontSize, 2 + i}));
    if (i > 0) {
      EXPECT_FALSE(ticks[i].Restore);
    }
  }
  // Out after a 2-s wait: 19 down to 1.
  for (int i = 0; i < 19; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ticks[19 + i].At, 2450 + 2000 + 25 * i);
    EXPECT_EQ(ticks[19 + i].Value, (TTextAnimValue{tasFontSize, 19 - i}));
    EXPECT_FALSE(ticks[19 + i].Restore);
  }
  // Then it waits 2 s, restores the size and grows again.
  EXPECT_EQ(ticks[38].At, 4900 + 2000);
  EXPECT_EQ(ticks[38].Restore, (TTextAnimValue{tasFontSize, 20}));
  EXPECT_EQ(ticks[38].Value, (TTextAnimValue{tasFontSize, 2}));
  EXPECT_EQ(a.Count(), 0);  // not counted when repeating forever
  EXPECT_FALSE(a.Finished());
}

TEST(TextAnimation, RepeatCountStartsThatManyInPhases) {
  struct Case {
    std::int32_t repeat;
    int inPhases;  // within 200 ticks: 38 ticks per cycle
  };
  for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{0, 6}, Case{-1, 6}}) {
    SCOPED_TRACE(c.repeat);
    TTextAnimation s = Active();
    s.AnimRepeatCount = c.repeat;
    TTextAnimator a;
    a.Load(s, FontSize(20), true);
    int inPhases = 0;
    std::int32_t size = 1;
    for (const TApplied& t : Play(a, 200)) {
      if (t.Restore) ++inPhases;
      if (t.Value) size = t.Value->Value;
    }
    EXPECT_EQ(inPhases, c.inPhases);
    EXPECT_EQ(a.Finished(), c.repeat > 0);
    if (c.repeat > 0) {
      // Rests where the last out phase left it, and further ticks change nothing.
      EXPECT_EQ(size, 1);
      EXPECT_EQ(a.State(), tasWaitIn);
      const TTextAnimTick more = a.Tick();
      EXPECT_FALSE(more.Restore || more.Value);
    }
  }
}

TEST(TextAnimation, StylesOfInAndOutDiffer) {
  // In: spray from 0 back to 30 by 10; out: angle from 0 to 45 by 20.
  TTextAnimation s = Active();
  s.AnimInStyle = tasSpray;
  s.AnimInFromValue = 0;
  s.AnimInStep = 10;
  s.AnimInInterval = 40;
  s.AnimInDelay = 100;
  s.AnimOutStyle = tasAngle;
  s.AnimOutToValue = 45;
  s.AnimOutStep = 20;
  s.AnimOutInterval = 50;
  s.AnimOutDelay = 300;
  TTextAnimSource source;
  source.Spray = 30;
  source.Angle = 0;
  TTextAnimator a;
  EXPECT_EQ(a.Load(s, source, true), (TTextAnimValue{tasSpray, 0}));
  const std::vector<TApplied> ticks = Play(a, 7);
  struct Expected {
    std::int32_t at, style, value;
  };
  const Expected expected[] = {{100, tasSpray, 10}, {140, tasSpray, 20}, {180, tasSpray, 30},
                               {480, tasAngle, 20}, {530, tasAngle, 40}, {580, tasAngle, 45},
                               {680, tasSpray, 10}};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ticks[i].At, expected[i].at);
    EXPECT_EQ(ticks[i].Value, (TTextAnimValue{expected[i].style, expected[i].value}));
  }
  EXPECT_EQ(ticks[0].Restore, (TTextAnimValue{tasAngle, 0}));
  EXPECT_EQ(ticks[6].Restore, (TTextAnimValue{tasAngle, 0}));
}

TEST(TextAnimation, LoadTakesOriginalValuesOfTheStyles) {
  TTextAnimSource source{14, -30, 25, 7, 60};
  struct Case {
    std::int32_t style, org;
  };
  for (const Case c : {Case{tasNone, 0}, Case{tasFontSize, 14}, Case{tasAngle, -30},
                       Case{tasSpray, 25}, Case{tasBlur, 7}, Case{tasAlpha, 60}, Case{9, 0}}) {
    TTextAnimation s = Active();
    s.AnimInStyle = c.style;
    s.AnimOutStyle = c.style;
    TTextAnimator a;
    a.Load(s, source, true);
    EXPECT_EQ(a.InOrgValue(), c.org) << c.style;
    EXPECT_EQ(a.OutOrgValue(), c.org) << c.style;
  }
  TFont font;
  font.Size = 14;
  TTextEffect effect;
  effect.Angle = -30;
  effect.Spray = 25;
  effect.Blur = 7;
  TFadeParam fade;
  fade.NormalAlpha = 60;
  const TTextAnimSource taken = TextAnimSourceOf(font, effect, fade);
  EXPECT_EQ((std::vector{taken.FontSize, taken.Angle, taken.Spray, taken.Blur, taken.NormalAlpha}),
            (std::vector{14, -30, 25, 7, 60}));
}

TEST(TextAnimation, ValuesKeptInTheStylesRange) {
  struct Case {
    std::int32_t style, value;
    std::optional<std::int32_t> applied;
  };
  const Case cases[] = {
      {tasNone, 5, std::nullopt},  {tasFontSize, -5, 0},  {tasFontSize, 72, 72},
      {tasAngle, -400, -400},      {tasSpray, 150, 100},  {tasSpray, -1, 0},
      {tasBlur, 101, 100},         {tasAlpha, -20, 0},    {tasAlpha, 55, 55},
      {6, 5, std::nullopt},        {-1, 5, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.value);
    const std::optional<TTextAnimValue> v = TextAnimValue(c.style, c.value);
    ASSERT_EQ(v.has_value(), c.applied.has_value());
    if (v) {
      EXPECT_EQ(v->Value, *c.applied);
    }
  }
  // The in-from value at load is brought into range the same way.
  TTextAnimation s = Active();
  s.AnimInStyle = tasBlur;
  s.AnimInFromValue = 250;
  TTextAnimator a;
  EXPECT_EQ(a.Load(s, {}, true), (TTextAnimValue{tasBlur, 100}));
}

TEST(TextAnimation, ApplyingSetsTheDrivenProperty) {
  TFont font;
  TTextEffect effect;
  ApplyTextAnimValue({tasFontSize, 31}, font, effect);
  ApplyTextAnimValue({tasAngle, 90}, font, effect);
  ApplyTextAnimValue({tasSpray, 12}, font, effect);
  ApplyTextAnimValue({tasBlur, 3}, font, effect);
  ApplyTextAnimValue({tasAlpha, 44}, font, effect);
  EXPECT_EQ(font.Size, 31);
  EXPECT_EQ((std::vector{effect.Angle, effect.Spray, effect.Blur, effect.Alpha}),
            (std::vector{90, 12, 3, 44}));
  const TTextEffect before = effect;
  ApplyTextAnimValue({tasNone, 7}, font, effect);
  EXPECT_EQ(effect, before);
}

TEST(TextAnimation, NothingMovesWhileDesigningOrInactive) {
  struct Case {
    bool active, running;
  };
  for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << c.active << c.running);
    TTextAnimation s = Active();
    s.AnimActive = c.active;
    TTextAnimator a;
    EXPECT_FALSE(a.Load(s, FontSize(20), c.running));
    EXPECT_EQ(a.TimerEnabled(), c.running);
    for (const TApplied& t : Play(a, 50)) EXPECT_FALSE(t.Restore || t.Value);
    EXPECT_EQ(a.State(), tasWaitIn);
    EXPECT_EQ(a.Position(), 0);
  }
}

TEST(TextAnimation, EdgesOfAPhase) {
  // From equal to the loaded value: the in phase ends on its first step.
  TTextAnimation s = Active();
  s.AnimInFromValue = 20;
  TTextAnimator a;
  a.Load(s, FontSize(20), true);
  EXPECT_EQ(a.Tick().Value, (TTextAnimValue{tasFontSize, 20}));
  EXPECT_EQ(a.State(), tasWaitOut);
  EXPECT_EQ(a.Interval(), 2000);

  // A step below 1 counts as 1 (a phase would never end); growing from above the loaded value
  // shrinks toward it.
  s.AnimInFromValue = 23;
  s.AnimInStep = 0;
  a.Load(s, FontSize(20), true);
  std::vector<std::int32_t> sizes;
  for (const TApplied& t : Play(a, 3)) sizes.push_back(t.Value->Value);
  EXPECT_EQ(sizes, (std::vector{22, 21, 20}));
  EXPECT_EQ(a.State(), tasWaitOut);

  // SetAnimState takes the state's interval.
  struct Case {
    std::int32_t state, interval;
  };
  s = Active();
  s.AnimInInterval = 11;
  s.AnimInDelay = 22;
  s.AnimOutInterval = 33;
  s.AnimOutDelay = 44;
  a.Load(s, FontSize(20), true);
  for (const Case c : {Case{tasIn, 11}, Case{tasWaitIn, 22}, Case{tasOut, 33},
                       Case{tasWaitOut, 44}, Case{7, 44}}) {
    a.SetAnimState(c.state);
    EXPECT_EQ(a.State(), c.state);
    EXPECT_EQ(a.Interval(), c.interval) << c.state;
  }
}

}  // namespace
}  // namespace ks
