// The FadeButton's face and the overall alpha blend of pictures.
#include <gtest/gtest.h>

#include <QImage>

#include "render/FadeButtonImage.h"

namespace ks {
namespace {

// Back 0xFFC080 and border 0xFFEEDD are stored blue-green-red.
constexpr QRgb kBack = qRgb(0x80, 0xC0, 0xFF);
constexpr QRgb kBorder = qRgb(0xDD, 0xEE, 0xFF);
constexpr QRgb kMixed = qRgb(174, 215, 255);  // (128 + 221) div 2, (192 + 238) div 2

TEST(FadeButtonImage, Face) {
  const QImage image = BuildFadeButtonImage(10, 8, 0xFFC080, 0xFFEEDD);
  ASSERT_EQ(image.size(), QSize(10, 8));
  ASSERT_EQ(image.format(), QImage::Format_ARGB32);
  struct Case {
    int x, y;
    QRgb colour;
    int alpha;
  };
  const Case cases[] = {
      // Top left corner, by distance from the edges.
      {0, 0, kBack, 0}, {1, 0, kBack, 45}, {2, 0, kBack, 80}, {0, 1, kBack, 45},
      {0, 2, kBack, 80}, {1, 1, kBorder, 150}, {2, 1, kBorder, 210}, {1, 2, kBorder, 210},
      {2, 2, kMixed, 230},
      // The other corners mirror it.
      {9, 0, kBack, 0}, {8, 0, kBack, 45}, {9, 7, kBack, 0}, {7, 7, kBack, 80},
      {0, 7, kBack, 0}, {0, 5, kBack, 80}, {8, 6, kBorder, 150}, {1, 5, kBorder, 210},
      {7, 2, kMixed, 230}, {2, 5, kMixed, 230}, {7, 5, kMixed, 230},
      // Outermost rows and columns away from the corners.
      {3, 0, kBack, 100}, {6, 7, kBack, 100}, {0, 3, kBack, 100}, {9, 4, kBack, 100},
      // The border rectangle away from the corners, and the inside.
      {4, 1, kBorder, 255}, {4, 6, kBorder, 255}, {1, 3, kBorder, 255}, {8, 4, kBorder, 255},
      {3, 3, kBack, 255}, {6, 4, kBack, 255}, {3, 2, kBack, 255},
  };
  for (const Case& c : cases) {
    const QRgb pixel = image.pixel(c.x, c.y);
    EXPECT_EQ(pixel & 0xFFFFFF, c.colour & 0xFFFFFF) << c.x << "," << c.y;
    EXPECT_EQ(qAlpha(pixel), c.alpha) << c.x << "," << c.y;
  }
}

TEST(FadeButtonImage, SmallFaces) {
  // 4 x 4 is not larger than 4: no mixed pixels; the border rectangle is x and y 1..2.
  const QImage four = BuildFadeButtonImage(4, 4, 0xFFC080, 0xFFEEDD);
  EXPECT_EQ(four.pixel(2, 2), qRgba(0xDD, 0xEE, 0xFF, 150));
  EXPECT_EQ(four.pixel(3, 0), qRgba(0x80, 0xC0, 0xFF, 0));
  // Too small for the rectangle: the back colour with the corner alphas.
  const QImage two = BuildFadeButtonImage(2, 1, 0xFFC080, 0xFFEEDD);
  EXPECT_EQ(two.pixel(1, 0), qRgba(0x80, 0xC0, 0xFF, 0));
  EXPECT_TRUE(BuildFadeButtonImage(0, 10, 0, 0).isNull());
  EXPECT_TRUE(BuildFadeButtonImage(10, -1, 0, 0).isNull());
}

TEST(AlphaBlend, ScalesEveryPixel) {
  QImage picture(3, 1, QImage::Format_ARGB32);
  picture.setPixel(0, 0, qRgba(10, 20, 30, 255));
  picture.setPixel(1, 0, qRgba(40, 50, 60, 101));
  picture.setPixel(2, 0, qRgba(70, 80, 90, 0));
  struct Case {
    int blend;
    int alpha0, alpha1;
  };
  const Case cases[] = {{0, 0, 0}, {50, 127, 50}, {100, 255, 101}, {150, 255, 101},
                        {-5, 0, 0},  {1, 2, 1}};
  for (const Case& c : cases) {
    const QImage faded = ApplyAlphaBlend(picture, c.blend);
    ASSERT_EQ(faded.format(), QImage::Format_ARGB32);
    EXPECT_EQ(faded.pixel(0, 0), qRgba(10, 20, 30, c.alpha0)) << c.blend;
    EXPECT_EQ(faded.pixel(1, 0), qRgba(40, 50, 60, c.alpha1)) << c.blend;
    EXPECT_EQ(qAlpha(faded.pixel(2, 0)), 0) << c.blend;
  }
  // The picture itself is left as it was.
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 255);
  EXPECT_TRUE(ApplyAlphaBlend(QImage(), 50).isNull());
}

}  // namespace
}  // namespace ks
