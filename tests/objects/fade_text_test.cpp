// Label and Text: the text animation stepped by its ticks on the view's own font and effect (the
// record stays as stored), nothing moving while designing, the fade on the effect's alpha with
// captions that wait for the fade-out, AutoSize, and extreme settings that must neither crash
// nor hang.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <climits>

#include "core/objects/kinds/ContainerKinds.h"
#include "objects/FadeTextControls.h"
#include "render/Font.h"
#include "tests/objects/ViewFixture.h"

namespace ks {
namespace {

using test::ViewForm;

template <class View, class Props>
struct TextObject {
  // Pairs a form with one text object of `kind`; the `running` flag goes to the form, and bounds
  // default to 120 x 40 at (10, 10). Form is set up in the initialiser list, before the body adds
  // the object and keeps a pointer to it.
  TextObject(bool running, TObjectType kind, QRect bounds = {10, 10, 120, 40}) : Form(running) {
    Object = &Form.Add(kind, u"T", bounds);
  }
  View& view() { return ViewForm::ViewOf<View>(*Object); }
  Props& props() { return ViewForm::PropsOf<Props>(*Object); }
  // The font size after each of `n` animation ticks.
  std::vector<int> Sizes(int n) {
    // Calls AnimTick directly rather than waiting for the timer, so each step is deterministic. It
    // reads the view's working font, not the stored record.
    return test::AfterEach(
        n, [this] { view().AnimTick(); }, [this] { return view().WorkingFont().Size; });
  }
  // The effect's alpha after each of `n` fade ticks.
  std::vector<int> Alphas(int n) {
    // Reads the alpha of the view's working effect, which may differ from the record's
    // FontEffect.Alpha.
    return test::AfterEach(
        n, [this] { view().FadeTick(); }, [this] { return view().WorkingEffect().Alpha; });
  }

  ViewForm Form;
  TKsObject* Object;
};
using Label = TextObject<TKsLabel, TKsLabelProps>;
using Text = TextObject<TKsText, TKsTextProps>;

// from, from +- step, ... to.
std::vector<int> Range(int from, int to, int step = 1) {
  // Both ends are inclusive, and the direction comes from comparing `from` with `to`. For example,
  // Range(2, 20) gives 19 values, and Range(90, 0, 10) gives 90, 80, ... 0, which is ten values.
  // `step` must be positive for the loop to reach `to`.
  std::vector<int> v;
  for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? step : -step)
    v.push_back(i);
  return v;
}

void GrowingLabel(Label& l, int repeat) {
  // Size 20 is where the growth ends. A repeat count of 0 means the animation runs forever, as the
  // next test shows.
  l.props().Font.Size = 20;
  l.props().Animation.AnimActive = true;
  l.props().Animation.AnimRepeatCount = repeat;
}

TEST(FadeLabel, GrowsOnePointPerTickAfterTheDelayThenShrinksOnce) {
  Label l(true, otLabel);
  GrowingLabel(l, 1);
  // A copy taken before Build, to show later that the animation left the stored font and effect
  // alone.
  const TKsLabelProps stored = l.props();
  ASSERT_TRUE(l.Form.Build());
  // Right after Build the view starts at size 1 and waits out the 2000 ms in-delay.
  EXPECT_EQ(l.view().WorkingFont().Size, 1);
  EXPECT_TRUE(l.view().AnimTimerActive());
  EXPECT_EQ(l.view().AnimTimerInterval(), 2000);
  // In: 2 .. 20 every 25 ms, then the out delay.
  EXPECT_EQ(l.Sizes(19), Range(2, 20));
  // After reaching 20, the timer waits out the 2000 ms out-delay.
  EXPECT_EQ(l.view().AnimTimerInterval(), 2000);
  // Out: 19 .. 1, then the in delay; the one in-phase has run, so it rests at 1.
  EXPECT_EQ(l.Sizes(1), std::vector<int>{19});
  // The first tick after the delay already steps down to 19 and returns to 25 ms ticks.
  EXPECT_EQ(l.view().AnimTimerInterval(), 25);
  EXPECT_EQ(l.Sizes(18), Range(18, 1));
  EXPECT_TRUE(l.view().AnimTimerActive());
  // With repeat count 1 spent, further ticks hold at 1 and the timer stops.
  EXPECT_EQ(l.Sizes(3), (std::vector<int>{1, 1, 1}));
  EXPECT_FALSE(l.view().AnimTimerActive());
  // The record re-saves as it was loaded.
  EXPECT_EQ(l.props().Font, stored.Font);
  EXPECT_EQ(l.props().FontEffect, stored.FontEffect);
}

TEST(FadeLabel, RepeatsForeverWithoutARepeatCount) {
  Label l(true, otLabel);
  GrowingLabel(l, 0);
  ASSERT_TRUE(l.Form.Build());
  for (int cycle = 0; cycle < 3; ++cycle) {
    // One cycle is 19 ticks up (2..20) and 19 down (19..1). After three cycles the timer still
    // runs.
    EXPECT_EQ(l.Sizes(19), Range(2, 20)) << cycle;
    EXPECT_EQ(l.Sizes(19), Range(19, 1)) << cycle;
  }
  EXPECT_TRUE(l.view().AnimTimerActive());
}

TEST(FadeLabel, NothingAnimatesWhileDesigning) {
  Label l(false, otLabel);
  GrowingLabel(l, 0);
  ASSERT_TRUE(l.Form.Build());
  // While designing, the view keeps the stored size 20, and ticks change nothing.
  EXPECT_EQ(l.view().WorkingFont().Size, 20);
  EXPECT_FALSE(l.view().AnimTimerActive());
  EXPECT_FALSE(l.view().FadeTimerActive());
  EXPECT_EQ(l.Sizes(5), std::vector<int>(5, 20));
  // The design frame shows where the label is.
  const QImage image = l.view().grab().toImage();
  // RGB_MASK drops the alpha byte, leaving only the grey of the design frame in the corner.
  EXPECT_EQ(image.pixel(0, 0) & RGB_MASK, 0x808080u);
}

TEST(FadeLabel, AnimatesTheEffectWithoutTouchingTheRecord) {
  struct Case {
    int style, from, toward;
  };
  // Angle from 0 toward 30; spray, blur and alpha kept within 0..100.
  for (const Case c : {Case{tasAngle, 0, 30}, Case{tasSpray, 200, 10}, Case{tasBlur, -5, 10},
                       Case{tasAlpha, 50, 100}}) {
    Label l(true, otLabel);
    TTextAnimation& a = l.props().Animation;
    a.AnimActive = true;
    a.AnimInStyle = c.style;
    a.AnimInFromValue = c.from;
    a.AnimInStep = 5;
    l.props().FontEffect.Angle = 30;
    l.props().FontEffect.Spray = 10;
    l.props().FontEffect.Blur = 10;
    const TTextEffect stored = l.props().FontEffect;
    ASSERT_TRUE(l.Form.Build());
    // To the end of the in phase.
    for (int i = 0; i < 100 && l.view().Animator().State() != tasWaitOut; ++i) l.view().AnimTick();
    const TTextEffect& e = l.view().WorkingEffect();
    const int value = c.style == tasAngle ? e.Angle : c.style == tasSpray ? e.Spray
                      : c.style == tasBlur ? e.Blur : e.Alpha;
    EXPECT_EQ(value, c.toward) << c.style;
    // The whole effect record compares equal to its copy from before Build.
    EXPECT_EQ(l.props().FontEffect, stored) << c.style;
  }
}

TEST(FadeLabel, ExtremeAnimationSettingsNeitherCrashNorHang) {
  struct Case {
    int from, step, interval, delay, size;
  };
  const Case cases[] = {
      {-50, 1, 25, 2000, 20},                // a negative size counts as 0
      {INT_MAX, INT_MAX, 25, 2000, INT_MAX},  // huge sizes and steps
      {INT_MIN, INT_MIN, 25, 2000, INT_MIN},
      {1, 1, 0, 0, 20},                      // no interval: the animation stands
      {1, 1, -7, INT_MAX, 20},
  };
  for (const Case& c : cases) {
    Label l(true, otLabel);
    TTextAnimation& a = l.props().Animation;
    a.AnimActive = true;
    a.AnimInFromValue = c.from;
    a.AnimInStep = a.AnimOutStep = c.step;
    a.AnimInInterval = a.AnimOutInterval = c.interval;
    a.AnimInDelay = a.AnimOutDelay = c.delay;
    // The out phase aims back at the start value.
    a.AnimOutToValue = c.from;
    l.props().Font.Size = c.size;
    ASSERT_TRUE(l.Form.Build());
    for (int i = 0; i < 50; ++i) {
      l.view().AnimTick();
      EXPECT_GE(l.view().WorkingFont().Size, 0);
      if (i % 10 == 0) l.view().grab();
    }
    // The timer stays active only when both interval and delay are positive. Case 4 (0, 0) and
    // case 5 (-7, INT_MAX) stop it.
    EXPECT_EQ(l.view().AnimTimerActive(), c.interval > 0 && c.delay > 0) << c.interval;
  }
}

TEST(FadeLabel, CaptionWaitsForTheFadeOutAndTheFadeOverIsReported) {
  Label l(true, otLabel);
  l.props().Caption = u"Old";
  ASSERT_TRUE(l.Form.Build());
  EXPECT_EQ(l.view().WorkingEffect().Alpha, 100);
  l.props().Caption = u"New";
  RefreshObjectControl(*l.Object);
  // With fading on while running, the new caption waits and the old text stays.
  EXPECT_EQ(l.view().ShownText(), u"Old");
  // Ten ticks take the alpha from 100 to 0, 10 points per tick, with the old text still shown.
  EXPECT_EQ(l.Alphas(10), Range(90, 0, 10));
  EXPECT_EQ(l.view().ShownText(), u"Old");
  // The tick after alpha 0 swaps in the new text and reports FadeOver once. The next ten ticks
  // climb back to 100.
  l.Alphas(1);
  EXPECT_EQ(l.view().ShownText(), u"New");
  EXPECT_EQ(l.Form.Events.Lines, std::vector<std::string>{"FadeOver:T"});
  EXPECT_EQ(l.Alphas(10).back(), 100);
  // The record's effect alpha is not the view's.
  EXPECT_EQ(l.props().FontEffect.Alpha, 100);
}

TEST(FadeLabel, CaptionChangesAtOnceWithFadeOffOrWhileDesigning) {
  for (bool running : {true, false}) {
    Label l(running, otLabel);
    // `!running` pairs running with fade off and designing with fade on, so each case shows one
    // reason the caption changes at once.
    l.props().FadeParam.Fade = !running;
    ASSERT_TRUE(l.Form.Build());
    l.props().Caption = u"New";
    RefreshObjectControl(*l.Object);
    EXPECT_EQ(l.view().ShownText(), u"New") << running;
    EXPECT_TRUE(l.Form.Events.Lines.empty());
  }
}

TEST(FadeText, MouseAlphaThroughTheFormsHandlers) {
  Text t(true, otText);
  t.props().FadeParam.MouseAlphaEnabled = true;
  t.props().FadeParam.MouseOverAlpha = 70;
  t.props().FadeParam.MouseDownAlpha = 40;
  ASSERT_TRUE(t.Form.Build());
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(&t.view(), &enter);
  // Entering fades from 100 down to MouseOverAlpha 70; the fourth tick holds there.
  EXPECT_EQ(t.Alphas(4), (std::vector<int>{90, 80, 70, 70}));
  test::SendMouse(&t.view(), QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(t.Alphas(3), (std::vector<int>{60, 50, 40}));
  // Unlike the effect alpha, the record's Alpha follows the mouse alpha.
  EXPECT_EQ(t.props().Alpha, 40);
}

TEST(FadeLabel, AutoSizeTakesTheMeasuredTextAndRightAlignedKeepsItsRightEdge) {
  for (int alignment : {0, 1}) {
    // Bounds 300 wide at left 100, so the right edge is at 400.
    Label l(true, otLabel, {100, 10, 300, 80});
    l.props().AutoSize = true;
    l.props().Alignment = std::uint8_t(alignment);
    l.props().Caption = u"Hello";
    ASSERT_TRUE(l.Form.Build());
    TTextLayoutOptions options;
    options.Alignment = alignment;
    // Measured with the same font and alignment the label uses, so the sizes must match exactly.
    const QSize measured = MeasureEffectText("Hello", ToQFont(l.props().Font), options);
    EXPECT_EQ(QSize(l.Object->Width, l.Object->Height), measured);
    EXPECT_EQ(WidgetOf(*l.Object)->size(), measured);
    // Right alignment (1) moves Left so the right edge stays at 400; left alignment keeps 100.
    EXPECT_EQ(l.Object->Left, alignment == 1 ? 400 - measured.width() : 100);
  }
}

TEST(FadeText, PaintsItsBackgroundUnlessTransparent) {
  for (bool transparent : {true, false}) {
    Text t(true, otText, {0, 0, 60, 40});
    // TColor keeps red in the low byte, so 0x0000FF is red and 0x00FF00 is green.
    ViewForm::PropsOf<TKsPanelProps>(*t.Form.Root).Color = 0x0000FF;  // red
    ViewForm::PropsOf<TKsPanelProps>(*t.Form.Root).Back.Border = pbbNone;
    t.props().Transparent = transparent;
    t.props().BackColor = 0x00FF00;  // green
    // An empty text leaves the sampled pixel (50, 30), inside the 60 x 40 object, to the
    // background alone.
    t.props().Text = u"";
    ASSERT_TRUE(t.Form.Build());
    const QImage image =
        WidgetOf(*t.Form.Root)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(50, 30), transparent ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
  }
}

}  // namespace
}  // namespace ks
