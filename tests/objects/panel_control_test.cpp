// The Panel control: its face as the background painter draws it, the caption over it, the
// designer's grid only while designing, and a change of the record shown after a refresh.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>

#include "core/objects/PropertyRecord.h"
#include "objects/ObjectFactory.h"
#include "objects/PanelControl.h"
#include "render/Color.h"
#include "support/QtApp.h"

namespace ks {
namespace {

struct Built {
  std::unique_ptr<QWidget> Window = std::make_unique<QWidget>();
  std::unique_ptr<TKsObject> Root = NewKsObject();
  TViewContext Context;

  TKsPanelProps& Props() { return static_cast<TKsPanelProps&>(*Root->Props); }
  TKsPanel& Panel() { return static_cast<TKsPanel&>(*ControlOf(*Root)); }
  QImage Grab() { return Panel().grab().toImage().convertToFormat(QImage::Format_RGB32); }
  ~Built() { Root.reset(); }
};

std::unique_ptr<Built> MakePanel(bool running, TPanelBack back, std::u16string caption = u"") {
  test::EnsureQtApp();
  auto b = std::make_unique<Built>();
  b->Context.Running = running;
  b->Root->Props = NewPropertyRecord(otPanel);
  b->Root->Width = 60;
  b->Root->Height = 40;
  back.Caption = std::move(caption);
  b->Props().Back = back;
  b->Props().Color = 0x0000FF;  // red
  EXPECT_TRUE(CreateObjectControls(*b->Root, b->Window.get(), b->Context));
  return b;
}

QRgb Rgb(TColor c) { return ToQRgb(c) | 0xFF000000u; }

TEST(PanelControl, PaintsItsBackgroundCaptionAndBorder) {
  TPanelBack back;
  back.GradientStyle = gsLeftRight;
  back.GradientColor = 0xFF0000;  // blue
  back.Border = pbbBox;
  back.BorderStyle = pbbsRaised;
  auto b = MakePanel(true, back, u"Hi");
  const QImage image = b->Grab();
  ASSERT_EQ(image.size(), QSize(60, 40));
  if (!qEnvironmentVariableIsEmpty("KS_SCREENSHOT_DIR"))
    image.save(qEnvironmentVariable("KS_SCREENSHOT_DIR") + "/panel.png");
  // Raised box: highlight on the left and top, shadow on the right and bottom.
  EXPECT_EQ(image.pixel(0, 20), Rgb(clBtnHighlight));
  EXPECT_EQ(image.pixel(30, 0), Rgb(clBtnHighlight));
  EXPECT_EQ(image.pixel(59, 20), Rgb(clBtnShadow));
  EXPECT_EQ(image.pixel(30, 39), Rgb(clBtnShadow));
  // Red at the left fading to blue at the right, away from the caption.
  EXPECT_GT(qRed(image.pixel(2, 5)), 200);
  EXPECT_GT(qBlue(image.pixel(57, 5)), 200);
  // The caption is drawn in the font colour (black) in the middle.
  int dark = 0;
  for (int y = 12; y < 28; ++y)
    for (int x = 20; x < 40; ++x)
      if (qGray(image.pixel(x, y)) < 60) ++dark;
  EXPECT_GT(dark, 5);
}

TEST(PanelControl, GridOnlyWhileDesigning) {
  TPanelBack back;
  back.Border = pbbNone;
  for (bool running : {false, true}) {
    auto b = MakePanel(running, back, u"Caption");
    b->Context.GridX = b->Context.GridY = 8;
    b->Panel().SetPaintGrid(true);
    const QImage image = b->Grab();
    // Grid dots at multiples of 8 and no caption while designing; the caption when running.
    EXPECT_EQ(image.pixel(8, 8) == qRgb(0, 0, 0), !running) << running;
    EXPECT_EQ(image.pixel(9, 8), Rgb(0x0000FF)) << running;
  }
}

TEST(PanelControl, ShowsARecordChangedByAnAction) {
  TPanelBack back;
  back.Border = pbbNone;
  auto b = MakePanel(true, back);
  EXPECT_EQ(b->Grab().pixel(30, 20), Rgb(0x0000FF));
  b->Props().Color = 0x00FF00;
  b->Root->Width = 70;
  RefreshObjectControl(*b->Root);
  const QImage image = b->Grab();
  EXPECT_EQ(image.width(), 70);
  EXPECT_EQ(image.pixel(30, 20), Rgb(0x00FF00));
}

}  // namespace
}  // namespace ks
