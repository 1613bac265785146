// The fading picture base through the FadeButton: its alpha at rest, under the mouse and pressed,
// stepped 10 points per tick; captions and pictures changed at once; the face
// painted at its alpha over what lies behind; the picture and caption layouts.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <climits>

#include "core/objects/kinds/ContainerKinds.h"
#include "objects/FadeButtonControl.h"
#include "render/Color.h"
#include "render/PictureImage.h"
#include "tests/objects/ViewFixture.h"

namespace ks {
namespace {

using test::SendMouse;
using test::ViewForm;

struct Button {
  explicit Button(bool running) : Form(running) {
    ViewForm::PropsOf<TKsPanelProps>(*Form.Root).Color = clWhite;
    ViewForm::PropsOf<TKsPanelProps>(*Form.Root).Back.Border = pbbNone;
    ViewForm::PropsOf<TKsPanelProps>(*Form.Root).Back.Caption.clear();
    Object = &Form.Add(otFadeButton, u"FB", QRect(10, 10, 193, 49));
    Props().Caption = u"A";
  }
  TKsFadeButton& View() { return ViewForm::ViewOf<TKsFadeButton>(*Object); }
  TKsFadeButtonProps& Props() { return ViewForm::PropsOf<TKsFadeButtonProps>(*Object); }
  // The alphas shown after each of `n` ticks.
  std::vector<int> Ticks(int n) {
    return test::AfterEach(
        n, [this] { View().FadeTick(); }, [this] { return View().AlphaBlend(); });
  }

  ViewForm Form;
  TKsObject* Object;
};

void Enter(QWidget* w) {
  QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(w, &e);
}
void Leave(QWidget* w) {
  QEvent e(QEvent::Leave);
  QApplication::sendEvent(w, &e);
}

TEST(FadeButton, FollowsTheMouseTenPointsPerTick) {
  Button b(true);
  ASSERT_TRUE(b.Form.Build());
  EXPECT_EQ(b.View().AlphaBlend(), 20);
  // The fade timer runs only while the button moves towards an alpha.
  EXPECT_FALSE(b.View().FadeTimerActive());
  using V = std::vector<int>;
  Enter(&b.View());
  EXPECT_EQ(b.Props().Alpha, 50);
  EXPECT_TRUE(b.View().FadeTimerActive());
  EXPECT_EQ(b.Ticks(4), (V{30, 40, 50, 50}));
  EXPECT_FALSE(b.View().FadeTimerActive());
  SendMouse(&b.View(), QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(b.Ticks(3), (V{40, 30, 30}));
  SendMouse(&b.View(), QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(b.Ticks(2), (V{40, 50}));
  Leave(&b.View());
  EXPECT_EQ(b.Ticks(4), (V{40, 30, 20, 20}));
  EXPECT_EQ(b.Props().Alpha, 20);
  EXPECT_EQ(b.Form.Events.Lines,
            (std::vector<std::string>{"Enter:FB", "Down:FB", "Up:FB", "Click:FB", "Leave:FB"}));
}

TEST(FadeButton, AnActionsAlphaFadesThereAndFadeOffShowsAtOnce) {
  Button b(true);
  ASSERT_TRUE(b.Form.Build());
  b.Props().Alpha = 45;
  RefreshObjectControl(*b.Object);
  EXPECT_EQ(b.Ticks(3), (std::vector<int>{30, 40, 45}));
  b.Props().FadeParam.Fade = false;
  b.Props().Alpha = 150;
  RefreshObjectControl(*b.Object);
  EXPECT_EQ(b.View().AlphaBlend(), 100);
  EXPECT_EQ(b.Props().Alpha, 100);
  EXPECT_FALSE(b.View().FadeTimerActive());
}

TEST(FadeButton, CaptionAndPictureChangeAtOnceEvenWhenFading) {
  struct Case {
    bool fade;
    int normalAlpha;
  };
  for (const Case c : {Case{true, 20}, Case{false, 20}, Case{true, 0}}) {
    Button b(true);
    b.Props().FadeParam.Fade = c.fade;
    b.Props().FadeParam.NormalAlpha = c.normalAlpha;
    ASSERT_TRUE(b.Form.Build());
    const int rest = b.View().AlphaBlend();
    b.Props().Caption = u"B";
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    b.Props().Picture = ImagePicture(red);
    RefreshObjectControl(*b.Object);
    EXPECT_EQ(b.View().ShownCaption(), u"B");
    EXPECT_EQ(b.View().ShownPicture(), b.Props().Picture);
    // No fade out and back, and no fade-over.
    EXPECT_EQ(b.Ticks(3), std::vector<int>(3, rest));
    EXPECT_TRUE(b.Form.Events.Lines.empty());
    b.Props().Caption = u"A";
    RefreshObjectControl(*b.Object);
    EXPECT_EQ(b.View().ShownCaption(), u"A");
  }
}

TEST(FadeButton, NothingFadesWhileDesigning) {
  Button b(false);
  ASSERT_TRUE(b.Form.Build());
  EXPECT_FALSE(b.View().FadeTimerActive());
  Enter(&b.View());
  EXPECT_EQ(b.View().AlphaBlend(), 20);
  b.Props().Caption = u"B";
  RefreshObjectControl(*b.Object);
  EXPECT_EQ(b.View().ShownCaption(), u"B");
  EXPECT_EQ(b.View().AlphaBlend(), 20);
}

// The face's colour channel `back` at `alpha` percent over white.
int OverWhite(int back, int alpha) {
  const int a = 255 * alpha / 100;
  return (back * a + 255 * (255 - a)) / 255;
}

TEST(FadeButton, PaintsTheFaceAtItsAlphaOverWhatLiesBehind) {
  for (bool running : {true, false}) {
    Button b(running);
    b.Props().Caption.clear();
    ASSERT_TRUE(b.Form.Build());
    const QImage image =
        WidgetOf(*b.Form.Root)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Back colour 0xFFC080: red 0x80, green 0xC0, blue 0xFF, at 20 %.
    const QRgb face = image.pixel(10 + 100, 10 + 25);
    EXPECT_NEAR(qRed(face), OverWhite(0x80, 20), 1);
    EXPECT_NEAR(qGreen(face), OverWhite(0xC0, 20), 1);
    EXPECT_NEAR(qBlue(face), OverWhite(0xFF, 20), 1);
    // The rounded corner leaves the background; the design frame only while designing.
    EXPECT_EQ(image.pixel(10, 10), running ? qRgb(255, 255, 255) : qRgb(0x80, 0x80, 0x80));
  }
}

TEST(FadeButton, CaptionIsDrawnAtFullStrength) {
  Button b(true);
  b.Props().Caption = u"WWWWWW";
  b.Props().Font.Color = 0;
  b.Props().Font.Size = 20;
  ASSERT_TRUE(b.Form.Build());
  const QImage image = b.View().grab().toImage();
  int black = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == qRgb(0, 0, 0)) ++black;
  EXPECT_GT(black, 20);
}

TEST(FadeButton, RebuildsItsFaceWhenResized) {
  Button b(true);
  ASSERT_TRUE(b.Form.Build());
  b.Form.Window->show();
  EXPECT_EQ(b.View().PNGObject().size(), QSize(193, 49));
  b.Object->Width = 120;
  b.Object->Height = 30;
  RefreshObjectControl(*b.Object);
  EXPECT_EQ(b.View().PNGObject().size(), QSize(120, 30));
  EXPECT_EQ(b.View().WorkingImage().size(), QSize(120, 30));
}

TEST(FadeButtonLayout, PlacesPictureAndCaptionByImageLayout) {
  struct Case {
    int layout;
    QRect picture, caption;
    int captionLayout, alignment;
  };
  // A 20 x 10 picture on a 100 x 40 button, margin 5, space 5.
  const Case cases[] = {
      {0, {5, 15, 20, 10}, {30, 5, 65, 30}, 1, 0},
      {1, {40, 5, 20, 10}, {5, 20, 90, 15}, 0, 2},
      {2, {75, 15, 20, 10}, {5, 5, 65, 30}, 1, 1},
      {3, {40, 25, 20, 10}, {5, 5, 90, 15}, 2, 2},
      {4, {40, 15, 20, 10}, {5, 5, 90, 30}, 1, 2},
      {5, {5, 5, 90, 30}, {5, 5, 90, 30}, 1, 2},
      {9, {5, 15, 20, 10}, {30, 5, 65, 30}, 1, 0},
  };
  for (const Case& c : cases) {
    const TFadeButtonLayout l = FadeButtonLayout({100, 40}, {20, 10}, c.layout, 5, 5);
    EXPECT_EQ(l.Picture, c.picture) << c.layout;
    EXPECT_EQ(l.Caption, c.caption) << c.layout;
    EXPECT_EQ(l.CaptionLayout, c.captionLayout) << c.layout;
    EXPECT_EQ(l.CaptionAlignment, c.alignment) << c.layout;
  }
  // Without a picture the caption takes the whole inside of the margin.
  for (int layout = 0; layout < 6; ++layout) {
    const TFadeButtonLayout l = FadeButtonLayout({100, 40}, {}, layout, 5, 5);
    EXPECT_EQ(l.Caption, QRect(5, 5, 90, 30)) << layout;
    EXPECT_TRUE(l.Picture.isNull()) << layout;
  }
  // Margins and spaces at the ends of the range give empty rectangles, never negative ones.
  for (int m : {INT_MAX, INT_MIN}) {
    const TFadeButtonLayout l = FadeButtonLayout({100, 40}, {20, 10}, 0, m, m);
    EXPECT_GE(l.Caption.width(), 0);
    EXPECT_GE(l.Caption.height(), 0);
  }
}

}  // namespace
}  // namespace ks
