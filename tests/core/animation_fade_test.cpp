// The fade state machine of the fading objects: mouse alphas, clamping, the fade out and back that
// carries a caption or picture change, and that such a change is delivered however the fade ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/animation/FadeMachine.h"
#include "core/objects/kinds/AnimatedKinds.h"

namespace ks {
namespace {

// The alpha shown after each of `ticks` ticks, and the ticks (1-based) that fired the fade-over.
struct TTrace {
  std::vector<std::int32_t> Shown;
  std::vector<int> FadeOvers;
  std::vector<TContentChange> Taken;
};

TTrace Ticks(TFadeMachine& m, int ticks) {
  TTrace trace;
  for (int i = 1; i <= ticks; ++i) {
    const TFadeStep step = m.Tick();
    if (step.ShowAlpha) {
      EXPECT_EQ(*step.ShowAlpha, m.FadeAlpha());
    }
    trace.Shown.push_back(m.FadeAlpha());
    if (step.FadeOver) trace.FadeOvers.push_back(i);
    if (!step.Content.Empty()) trace.Taken.push_back(step.Content);
  }
  return trace;
}

TContentChange Caption(std::u16string text) {
  TContentChange change;
  change.Caption = std::move(text);
  return change;
}

TEST(FadeMachine, FadeButtonMouseAlphas) {
  TFadeMachine m;
  const TFadeStep loaded = m.Load(TKsFadeButtonProps().FadeParam);
  ASSERT_EQ(loaded.ShowAlpha, 20);
  EXPECT_EQ(m.FadeTarget(), 20);
  EXPECT_FALSE(m.TimerEnabled());  // at rest no tick would change anything

  enum TEvent { Enter, EnterDisabled, Leave, Down, DownDisabled, Up };
  struct Case {
    TEvent event;
    std::vector<std::int32_t> shown;  // after each tick
  };
  const std::vector<Case> cases = {
      {Enter, {30, 40, 50, 50}},
      {Down, {40, 30, 30}},
      {Up, {40, 50, 50}},
      {DownDisabled, {50, 50}},
      {Leave, {40, 30, 20, 20}},
      {Up, {20, 20}},  // released away from the button: stays at rest
      {EnterDisabled, {20, 20}},
      {Leave, {20}},
      {Enter, {30}},
      {Leave, {20, 20}},  // turns back in mid-fade
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    switch (cases[i].event) {
      case Enter: m.MouseEnter(true); break;
      case EnterDisabled: m.MouseEnter(false); break;
      case Leave: m.MouseLeave(); break;
      case Down: m.MouseDown(true); break;
      case DownDisabled: m.MouseDown(false); break;
      case Up: m.MouseUp(); break;
    }
    // The timer runs exactly while the shown alpha still moves.
    EXPECT_EQ(m.TimerEnabled(), m.FadeAlpha() != m.FadeTarget());
    const TTrace trace = Ticks(m, static_cast<int>(cases[i].shown.size()));
    EXPECT_EQ(trace.Shown, cases[i].shown);
    EXPECT_TRUE(trace.FadeOvers.empty());
    EXPECT_EQ(m.TimerEnabled(), m.FadeAlpha() != m.FadeTarget());
  }
}

TEST(FadeMachine, MouseAlphaDisabledKeepsAlpha) {
  TFadeParam param;
  param.NormalAlpha = 70;
  TFadeMachine m(param);
  m.MouseEnter(true);
  m.MouseDown(true);
  EXPECT_EQ(m.Alpha(), 70);
  m.MouseUp();
  m.MouseLeave();
  EXPECT_EQ(m.Alpha(), 70);
  EXPECT_EQ(Ticks(m, 2).Shown, (std::vector<std::int32_t>{70, 70}));
}

TEST(FadeMachine, SetAlphaClampsAndShowsAtOnceOnlyWithFadeOff) {
  struct Case {
    std::int32_t value, stored;
  };
  for (const bool fade : {false, true}) {
    for (const Case c : {Case{150, 100}, Case{-5, 0}, Case{0, 0}, Case{100, 100}, Case{37, 37}}) {
      SCOPED_TRACE(testing::Message() << "fade " << fade << " value " << c.value);
      TFadeParam param;
      param.NormalAlpha = 50;
      param.Fade = fade;
      TFadeMachine m(param);
      const TFadeStep step = m.SetAlpha(c.value);
      EXPECT_EQ(m.Alpha(), c.stored);
      EXPECT_EQ(m.FadeTarget(), c.stored);
      if (fade) {
        EXPECT_FALSE(step.ShowAlpha);
        EXPECT_EQ(m.FadeAlpha(), 50);
      } else {
        EXPECT_EQ(step.ShowAlpha, c.stored);
        EXPECT_EQ(m.FadeAlpha(), c.stored);
      }
    }
  }
}

TEST(FadeMachine, LoadRestsAtNormalAlphaClamped) {
  struct Case {
    std::int32_t normal, rest;
  };
  for (const Case c : {Case{100, 100}, Case{35, 35}, Case{250, 100}, Case{-20, 0}}) {
    TFadeParam param;
    param.NormalAlpha = c.normal;
    TFadeMachine m;
    EXPECT_EQ(m.Load(param).ShowAlpha, c.rest) << c.normal;
    EXPECT_EQ(m.Alpha(), c.rest);
    EXPECT_EQ(m.FadeTarget(), c.rest);
    EXPECT_EQ(m.FadeAlpha(), c.rest);
  }
}

TEST(FadeMachine, TurningFadeOffShowsAlphaAtOnce) {
  TFadeMachine m;
  m.SetAlpha(40);
  Ticks(m, 2);
  ASSERT_EQ(m.FadeAlpha(), 80);
  const TFadeStep step = m.SetFade(false);
  EXPECT_EQ(step.ShowAlpha, 40);
  EXPECT_FALSE(m.TimerEnabled());
  EXPECT_EQ(Ticks(m, 1).Shown, std::vector<std::int32_t>{40});
  EXPECT_FALSE(m.SetFade(false).ShowAlpha);
  m.SetFade(true);
  EXPECT_FALSE(m.TimerEnabled());  // back on, but at rest
  EXPECT_EQ(m.FadeAlpha(), 40);
  m.SetAlpha(60);
  EXPECT_TRUE(m.TimerEnabled());
}

TEST(FadeMachine, StepsBelowOneStillArrive) {
  TFadeParam param;
  param.FadeInStep = 0;
  param.FadeOutStep = -3;
  TFadeMachine m(param);
  m.SetAlpha(97);
  EXPECT_EQ(Ticks(m, 3).Shown, (std::vector<std::int32_t>{99, 98, 97}));
  m.SetAlpha(99);
  EXPECT_EQ(Ticks(m, 3).Shown, (std::vector<std::int32_t>{98, 99, 99}));
}

TEST(FadeMachine, CaptionChangeAtOnceOrThroughAFade) {
  {
    TFadeParam param;
    param.Fade = false;
    TFadeMachine m(param);
    const TFadeStep step = m.ChangeContent(Caption(u"now"));
    EXPECT_EQ(step.Content.Caption, u"now");
    EXPECT_FALSE(m.HasPending());
  }
  {
    // Fade on, but nothing shows: no fade to wait for.
    TFadeParam param;
    param.NormalAlpha = 0;
    TFadeMachine m(param);
    EXPECT_EQ(m.ChangeContent(Caption(u"now")).Content.Caption, u"now");
    EXPECT_FALSE(m.HasPending());
  }
  TFadeParam param;
  param.NormalAlpha = 60;
  param.FadeOutStep = 20;
  param.FadeInStep = 25;
  TFadeMachine m(param);
  EXPECT_TRUE(m.ChangeContent(Caption(u"later")).Content.Empty());
  EXPECT_TRUE(m.HasPending());
  EXPECT_EQ(m.Alpha(), 60);
  const TTrace trace = Ticks(m, 8);
  EXPECT_EQ(trace.Shown, (std::vector<std::int32_t>{40, 20, 0, 0, 25, 50, 60, 60}));
  EXPECT_EQ(trace.FadeOvers, std::vector<int>{4});
  ASSERT_EQ(trace.Taken.size(), 1u);
  EXPECT_EQ(trace.Taken[0], Caption(u"later"));
  EXPECT_FALSE(m.HasPending());
}

TEST(FadeMachine, CirculateForwardAndBack) {
  TFadeParam param;
  param.NormalAlpha = 80;
  TFadeMachine m(param);
  m.DoFadeCirculate(true);
  EXPECT_EQ(m.Alpha(), 80);
  const TTrace trace = Ticks(m, 5);
  EXPECT_EQ(trace.Shown, (std::vector<std::int32_t>{90, 100, 100, 90, 80}));
  EXPECT_EQ(trace.FadeOvers, std::vector<int>{3});
  EXPECT_TRUE(trace.Taken.empty());
}

// However a fade out for a content change ends, its end fires and the waiting change is taken;
// once only.
TEST(FadeMachine, FadeEndAlwaysDeliversWhatWaits) {
  TFadeParam base;
  base.FadeInStep = 50;
  base.FadeOutStep = 50;
  base.MouseAlphaEnabled = true;
  base.MouseOverAlpha = 100;
  base.NormalAlpha = 100;

  struct Case {
    const char* name;
    void (*act)(TFadeMachine&);
    std::vector<std::int32_t> shown;
    std::vector<int> fadeOvers;
  };
  const std::vector<Case> cases = {
      // The object heads for 0 anyway: the fade ends at the alpha it rests at.
      {"resting alpha 0",
       [](TFadeMachine& m) {
         m.SetAlpha(0);
         m.ChangeContent(Caption(u"new"));
       },
       {50, 0, 0, 0}, {3}},
      // Forward at full alpha: already where the fade turns back.
      {"forward at 100",
       [](TFadeMachine& m) {
         m.ChangeContent(Caption(u"new"));
         m.DoFadeCirculate(true);
       },
       {100, 100, 100, 100}, {1}},
      // The mouse leaves during the fade out: the fade still finishes, then heads for the new
      // resting alpha.
      {"alpha set mid-fade",
       [](TFadeMachine& m) {
         m.ChangeContent(Caption(u"new"));
         m.Tick();
         m.SetAlpha(50);
       },
       {0, 0, 50, 50}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFadeMachine m(base);
    c.act(m);
    const TTrace trace = Ticks(m, static_cast<int>(c.shown.size()));
    EXPECT_EQ(trace.Shown, c.shown);
    EXPECT_EQ(trace.FadeOvers, c.fadeOvers);
    ASSERT_EQ(trace.Taken.size(), 1u);
    EXPECT_EQ(trace.Taken[0].Caption, u"new");
    EXPECT_FALSE(m.HasPending());
  }
}

TEST(FadeMachine, TurningFadeOffMidFadeDeliversWhatWaits) {
  TFadeMachine m;
  m.ChangeContent(Caption(u"new"));
  Ticks(m, 3);
  const TFadeStep step = m.SetFade(false);
  EXPECT_EQ(step.ShowAlpha, 100);
  EXPECT_TRUE(step.FadeOver);
  EXPECT_EQ(step.Content.Caption, u"new");
  EXPECT_FALSE(m.HasPending());
}

TEST(FadeMachine, ChangesWhileFadingOutJoinTheWaitingOne) {
  TFadeParam param;
  param.FadeOutStep = 100;
  TFadeMachine m(param);
  m.ChangeContent(Caption(u"first"));
  TContentChange picture;
  picture.PictureFile = u"face.png";
  picture.Picture = TPicture{u"TPngImage", {1, 2, 3}};
  m.ChangeContent(picture);
  Ticks(m, 1);
  ASSERT_EQ(m.FadeAlpha(), 0);
  // Shown alpha 0, but the fade has not ended: the newer caption must not be overwritten.
  EXPECT_TRUE(m.ChangeContent(Caption(u"second")).Content.Empty());
  const TTrace trace = Ticks(m, 1);
  ASSERT_EQ(trace.Taken.size(), 1u);
  TContentChange expected = picture;
  expected.Caption = u"second";
  EXPECT_EQ(trace.Taken[0], expected);
}

TEST(FadeMachine, CirculateDoesNothingWithFadeOff) {
  TFadeParam param;
  param.Fade = false;
  TFadeMachine m(param);
  m.DoFadeCirculate(false);
  EXPECT_EQ(m.FadeTarget(), 100);
  m.SetFade(true);
  EXPECT_TRUE(Ticks(m, 2).FadeOvers.empty());
}

}  // namespace
}  // namespace ks
