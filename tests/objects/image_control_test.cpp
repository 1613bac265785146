// The Image object: its picture drawn where the placement puts it, a transparent bitmap keyed
// by its bottom-left colour, AutoSize taking the picture's size, an animated GIF playing, and
// the design frame only while designing.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "core/objects/kinds/MediaKinds.h"
#include "objects/ImageControl.h"
#include "render/PictureImage.h"
#include "tests/objects/ViewFixture.h"

namespace ks {
namespace {

using test::ViewForm;

QImage Filled(int w, int h, QColor color) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

TPicture Encoded(const QImage& image, const char* format, std::u16string className) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format));
  return {std::move(className), std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

QImage Grab(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST(ImageControl, DrawsThePictureWhereThePlacementPutsIt) {
  ViewForm form(true);
  TKsObject& o = form.Add(otImage, u"Image1", {0, 0, 100, 100});
  auto& p = ViewForm::PropsOf<TKsImageProps>(o);
  p.Picture = ImagePicture(Filled(400, 200, Qt::red));
  p.Proportional = true;
  p.Center = true;
  ASSERT_TRUE(form.Build());
  auto& view = ViewForm::ViewOf<TKsImage>(o);
  EXPECT_EQ(view.PictureRect(), QRect(0, 25, 100, 50));
  const QImage shot = Grab(view);
  EXPECT_EQ(shot.pixelColor(50, 50), QColor(Qt::red));
  EXPECT_NE(shot.pixelColor(50, 10), QColor(Qt::red));  // above the picture
  EXPECT_NE(shot.pixelColor(50, 90), QColor(Qt::red));  // below it

  // A change of the record shows after the control takes it.
  p.Stretch = true;
  p.Proportional = false;
  view.ApplyProperties();
  EXPECT_EQ(view.PictureRect(), QRect(0, 0, 100, 100));
}

TEST(ImageControl, TransparentBitmapsKeyOutTheirBottomLeftColour) {
  QImage bitmap = Filled(10, 10, Qt::green);
  bitmap.setPixelColor(5, 5, Qt::blue);
  for (bool transparent : {false, true}) {
    ViewForm form(true);
    TKsObject& o = form.Add(otImage, u"Image1", {0, 0, 10, 10});
    auto& p = ViewForm::PropsOf<TKsImageProps>(o);
    p.Picture = Encoded(bitmap, "BMP", u"TBitmap");
    p.Transparent = transparent;
    ASSERT_TRUE(form.Build());
    const QImage shown = ViewForm::ViewOf<TKsImage>(o).ShownImage();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), transparent ? 0 : 255);
    EXPECT_EQ(qAlpha(shown.pixel(5, 5)), 255);
  }
}

TEST(ImageControl, AutoSizeTakesThePicturesSize) {
  ViewForm form(false);
  TKsObject& o = form.Add(otImage, u"Image1", {10, 10, 100, 100});
  auto& p = ViewForm::PropsOf<TKsImageProps>(o);
  p.AutoSize = true;
  p.Picture = ImagePicture(Filled(37, 21, Qt::blue));
  ASSERT_TRUE(form.Build());
  auto& view = ViewForm::ViewOf<TKsImage>(o);
  EXPECT_EQ(QSize(o.Width, o.Height), QSize(37, 21));
  EXPECT_EQ(view.size(), QSize(37, 21));
  // Without a picture the size stays.
  p.Picture = {};
  view.ApplyProperties();
  EXPECT_EQ(QSize(o.Width, o.Height), QSize(37, 21));
}

TEST(ImageControl, DesignFrameShowsOnlyWhileDesigning) {
  for (bool running : {false, true}) {
    ViewForm form(running);
    TKsObject& o = form.Add(otImage, u"Image1", {0, 0, 40, 40});
    ASSERT_TRUE(form.Build());
    const QImage shot = Grab(ViewForm::ViewOf<TKsImage>(o));
    // The dotted frame runs along the inside edge; somewhere on the top row it is grey.
    bool grey = false;
    for (int x = 0; x < 40; ++x) grey |= shot.pixelColor(x, 0) == QColor(0x80, 0x80, 0x80);
    EXPECT_EQ(grey, !running);
  }
}

TEST(ImageControl, AnimatedGifsPlayAndStillOnesDoNot) {
  ViewForm form(true);
  // Qt writes no GIFs: a two-frame animation by hand (2 x 1 pixels, two colours).
  const std::vector<std::uint8_t> gif = {
      'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,      // screen 2x1, 2-colour table
      0xFF, 0, 0, 0, 0xFF, 0,                                      // red, green
      0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0,
      0x21, 0xF9, 4, 0, 10, 0, 0, 0,                               // 100 ms
      0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0,        // frame 1: two red pixels
      0x21, 0xF9, 4, 0, 10, 0, 0, 0,
      0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x8C, 0x05, 0,        // frame 2: two green
      0x3B};
  TKsObject& animated = form.Add(otImage, u"Animated", {0, 0, 20, 20});
  ViewForm::PropsOf<TKsImageProps>(animated).Picture = {u"TGIFImage", gif};
  TKsObject& still = form.Add(otImage, u"Still", {30, 0, 20, 20});
  ViewForm::PropsOf<TKsImageProps>(still).Picture = ImagePicture(Filled(2, 2, Qt::red));
  ASSERT_TRUE(form.Build());
  EXPECT_FALSE(ViewForm::ViewOf<TKsImage>(animated).ShownImage().isNull());
  EXPECT_TRUE(ViewForm::ViewOf<TKsImage>(animated).Animated());
  EXPECT_FALSE(ViewForm::ViewOf<TKsImage>(still).Animated());
}

}  // namespace
}  // namespace ks
