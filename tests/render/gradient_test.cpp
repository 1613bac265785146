// Gradient fills: every style's lines at hand-worked pixels, and the panel background's styles.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "render/Gradient.h"

namespace ks {
namespace {

constexpr QRgb kUntouched = 0xFF123456;
constexpr TColor kRed = 0x0000FF;

QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(kUntouched);
  return image;
}

// Red channel of black-to-red fills, or the untouched colour (-1).
QRgb Red(int red) { return red < 0 ? kUntouched : qRgb(red, 0, 0); }

// From black (A) to red (B) over the rectangle (1, 1)..(5, 5), right and bottom exclusive, on an
// 8 x 8 image. Steps: 5 for the full-range styles (255 * i / 5), 2 for the split ones.
TEST(FillGradient, EveryStyle) {
  struct Case {
    int style;
    bool rows;            // the values below run down column 2, else along row 2
    std::vector<int> at;  // positions 0..6 of that line
  };
  const Case cases[] = {
      // The full-range styles also paint the line just past the bottom or right edge.
      {1, true, {-1, 0, 51, 102, 153, 204, -1}},
      {2, true, {-1, 255, 204, 153, 102, 51, -1}},
      {3, false, {-1, 0, 51, 102, 153, 204, -1}},
      {4, false, {-1, 255, 204, 153, 102, 51, -1}},
      // my = 3, h2 = 2: 127.5 rounds away from zero both ways.
      {5, true, {-1, 255, 127, 0, 128, -1, -1}},
      {6, true, {-1, 0, 128, 255, 127, -1, -1}},
      // mx = 3, w2 = 2.
      {7, false, {-1, 255, 127, 0, 127, -1, -1}},
      {8, false, {-1, 127, 255, 255, 127, -1, -1}},
      {0, true, {-1, -1, -1, -1, -1, -1, -1}},
      {9, true, {-1, -1, -1, -1, -1, -1, -1}},
      {-1, false, {-1, -1, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    for (const QRect& rect : {QRect(1, 1, 4, 4), QRect(5, 5, -4, -4)}) {
      QImage image = Blank(8, 8);
      FillGradient(image, c.style, clBlack, rect, kRed);
      for (int i = 0; i < 7; ++i) {
        const int x = c.rows ? 2 : i, y = c.rows ? i : 2;
        EXPECT_EQ(image.pixel(x, y), Red(c.at[std::size_t(i)]))
            << "style " << c.style << " at " << x << "," << y << " rect w " << rect.width();
      }
      // A line covers the rectangle's width or height, and no more.
      if (c.rows) {
        EXPECT_EQ(image.pixel(0, 3), kUntouched) << c.style;
        EXPECT_EQ(image.pixel(5, 3), kUntouched) << c.style;
        EXPECT_EQ(image.pixel(4, 3), image.pixel(1, 3)) << c.style;
      } else {
        EXPECT_EQ(image.pixel(3, 0), kUntouched) << c.style;
        EXPECT_EQ(image.pixel(3, 5), kUntouched) << c.style;
        EXPECT_EQ(image.pixel(3, 4), image.pixel(3, 1)) << c.style;
      }
    }
  }
}

// Style 8 on x = 3..9: mx = 6, w2 = 3; the left half counts from the middle column outwards.
TEST(FillGradient, LeftRightMiddleAwayFromTheOrigin) {
  QImage image = Blank(10, 1);
  FillGradient(image, 8, clBlack, QRect(3, 0, 6, 1), kRed);
  const int expected[] = {-1, -1, -1, 85, 170, 255, 255, 170, 85, -1};
  for (int x = 0; x < 10; ++x) EXPECT_EQ(image.pixel(x, 0), Red(expected[x])) << x;
}

// Style 7 on an odd width reaches its middle column one step late; that column stays at A
// instead of going past it (A = red 128, B = red 255; mx = 2, w2 = 2).
TEST(FillGradient, MiddleColumnOfAnOddWidthStaysAtA) {
  QImage image = Blank(5, 1);
  FillGradient(image, 7, 0x000080, QRect(0, 0, 5, 1), kRed);
  const int expected[] = {255, 191, 128, 128, 191};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(image.pixel(x, 0), Red(expected[x])) << x;
}

// A rectangle far larger than the image paints only what the image holds, with the steps of the
// whole rectangle: row y of 0..1999 is 255 * y / 2001.
TEST(FillGradient, HugeRectangleIsCutToThePainter) {
  QImage image = Blank(4, 4);
  FillGradient(image, 1, clBlack, QRect(-1000000, -1000, 2000000, 2000), kRed);
  EXPECT_EQ(image.pixel(0, 0), Red(127));  // 255 * 1000 / 2001 = 127.44
  EXPECT_EQ(image.pixel(3, 3), Red(128));  // 255 * 1003 / 2001 = 127.82
}

TEST(PanelBackground, StyleCodes) {
  const std::pair<int, int> cases[] = {{gsNone, 0},           {gsTopBottom, 1},
                                       {gsBottomTop, 2},      {gsLeftRight, 3},
                                       {gsRightLeft, 4},      {gsMiddleTopBottom, 5},
                                       {gsMiddleLeftRight, 7}, {gsTopBottomMiddle, 6},
                                       {gsLeftRightMiddle, 8}, {9, 1},
                                       {255, 1}};
  for (const auto& [stored, code] : cases)
    EXPECT_EQ(PanelGradientFillStyle(static_cast<TPanelGradientStyle>(stored)), code) << stored;
}

// The panel's colour is black, its gradient colour red, on a 4 x 4 face.
TEST(PanelBackground, Fill) {
  struct Case {
    TPanelGradientStyle style;
    bool rows;
    int at[4];
  };
  const Case cases[] = {
      {gsNone, true, {0, 0, 0, 0}},
      {gsMiddleLeftRight, false, {255, 127, 0, 127}},  // the colour in the middle column
      {gsTopBottomMiddle, true, {0, 128, 255, 127}},   // the gradient colour across the middle
  };
  for (const Case& c : cases) {
    QImage image = Blank(4, 4);
    QPainter painter(&image);
    FillPanelBackground(painter, c.style, clBlack, kRed, QRect(0, 0, 4, 4));
    painter.end();
    for (int i = 0; i < 4; ++i) {
      const int x = c.rows ? 1 : i, y = c.rows ? i : 1;
      EXPECT_EQ(image.pixel(x, y), Red(c.at[i])) << int(c.style) << " at " << i;
    }
  }
}

}  // namespace
}  // namespace ks
