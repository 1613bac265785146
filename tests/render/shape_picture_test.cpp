// Shape pictures: the figure table's vertices, and what the built pictures show.
#include <gtest/gtest.h>

#include <QPainter>
#include <vector>

#include "GuiApp.h"
#include "core/objects/kinds/ShapeKinds.h"
#include "render/ShapePicture.h"

namespace ks {
namespace {

using test::GuiTest;

// Vertices worked by hand from the table, for a 100 x 60 figure at (10, 20).
TEST(ShapePolygon, TableVertices) {
  const QRect r(10, 20, 100, 60);
  struct Case {
    int figure;
    int border;
    std::vector<QPoint> points;
  };
  // p = border div 2; X0 = 10 + p, X1 = 109 - p, Y0 = 20 + p, Y1 = 79 - p; Cx = 60, Cy = 50.
  const Case cases[] = {
      {shDiamond, 1, {{10, 50}, {60, 20}, {109, 50}, {60, 79}}},
      {shDiamond, 2, {{11, 50}, {60, 21}, {108, 50}, {60, 78}}},
      {shTriangle1, 3, {{11, 78}, {60, 21}, {108, 78}}},
      {shRightTriangle3, 4, {{107, 77}, {107, 22}, {12, 22}}},
      // h%230/600 = 23; w%115/600 = 19.
      {shPentagon, 2, {{60, 21}, {11, 43}, {29, 78}, {91, 78}, {108, 43}}},
      // H div 4 = 15, H*3 div 4 = 45.
      {shHexagon, 0, {{60, 20}, {10, 35}, {10, 65}, {60, 79}, {109, 65}, {109, 35}}},
      {shRightArrow, 2, {{11, 35}, {11, 65}, {60, 65}, {60, 78}, {108, 50}, {60, 21}, {60, 35}}},
      // W div 4 = 25, W*3 div 4 = 75.
      {shDownArrow, 2, {{60, 78}, {11, 50}, {35, 50}, {35, 21}, {85, 21}, {85, 50}, {108, 50}}},
      // w%380/1000 = 38, h%380/1000 = 22.
      {shFourPointStar, 1,
       {{60, 20}, {48, 42}, {10, 50}, {48, 58}, {60, 79}, {72, 58}, {109, 50}, {72, 42}}},
      // w%190/500 = 38, h%190/500 = 22, h%195/500 = 23, w%150/500 = 30, h%310/500 = 37,
      // w%95/500 = 19, h%388/500 = 46.
      {shFivePointStar, 2,
       {{60, 21}, {48, 42}, {11, 43}, {40, 57}, {29, 78}, {60, 66}, {91, 78}, {80, 57},
        {108, 43}, {72, 42}}},
      // x: 195->39, 175->35, 120->24, 280->56, 235->47, 340->68, 380->76, 260->52, 295->59;
      // y: 95->11, 195->23, 225->27, 320->38, 345->41, 295->35, 275->33, 160->19, 140->16.
      {shLeftLightningBolt, 2,
       {{49, 21}, {11, 31}, {45, 43}, {34, 47}, {66, 58}, {57, 61}, {108, 78}, {78, 55},
        {86, 53}, {62, 39}, {69, 36}}},
      // Mirrored: x -> 110 - (x - 10) = 120 - x, with X0 and X1 exchanged.
      {shRightLightningBolt, 2,
       {{71, 21}, {108, 31}, {75, 43}, {86, 47}, {54, 58}, {63, 61}, {11, 78}, {42, 55},
        {34, 53}, {58, 39}, {51, 36}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShapePolygon(c.figure, r, c.border), c.points) << "figure " << c.figure;
  // Figures that are not polygons.
  for (int figure : {shNone, shRectangle, shRoundRect, shEllipse, shPolygon12, shHorizontalLine})
    EXPECT_TRUE(ShapePolygon(figure, r, 2).empty()) << figure;
}

class ShapePicture : public GuiTest {};

constexpr TColor kBlue = 0xFF0000;  // stored colours are 0x00BBGGRR
constexpr TColor kRed = 0x0000FF;

TShapeLook Plain(int figure, int fill, int border) {
  TShapeLook look;
  look.Figure = figure;
  look.Fill = fill;
  look.Color = kBlue;
  look.BorderColor = kRed;
  look.BorderWidth = border;
  return look;
}

TEST_F(ShapePicture, FilledEllipseIsOpaqueInsideAndTransparentOutside) {
  const QImage image =
      BuildShapePicture({200, 150}, QRect(0, 0, 200, 150), Plain(shEllipse, sgSolid, 0));
  ASSERT_EQ(image.size(), QSize(200, 150));
  EXPECT_EQ(image.pixel(100, 75), qRgba(0, 0, 255, 255));
  EXPECT_EQ(image.pixel(100, 3), qRgba(0, 0, 255, 255));
  for (QPoint corner : {QPoint(2, 2), QPoint(197, 2), QPoint(2, 147), QPoint(197, 147)})
    EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << corner.x() << "," << corner.y();
}

TEST_F(ShapePicture, RectangleCoversTheTableEdgesOnly) {
  // Odd border 1: (0, 0)..(W, H) exclusive; the pen is inside the picture.
  const QImage image =
      BuildShapePicture({40, 30}, QRect(0, 0, 40, 30), Plain(shRectangle, sgSolid, 1));
  EXPECT_EQ(image.pixel(0, 0), qRgba(255, 0, 0, 255));
  EXPECT_EQ(image.pixel(39, 29), qRgba(255, 0, 0, 255));
  EXPECT_EQ(image.pixel(20, 15), qRgba(0, 0, 255, 255));
  // Moved by the animation: nothing left of the figure's rectangle.
  const QImage moved =
      BuildShapePicture({40, 30}, QRect(10, 0, 40, 30), Plain(shRectangle, sgSolid, 1));
  EXPECT_EQ(qAlpha(moved.pixel(9, 15)), 0);
  EXPECT_EQ(moved.pixel(10, 15), qRgba(255, 0, 0, 255));
}

TEST_F(ShapePicture, ClearFillShowsOnlyTheBorder) {
  TShapeLook look = Plain(shRectangle, sgClear, 3);
  look.Caption = QStringLiteral("Hidden");
  const QImage image = BuildShapePicture({60, 40}, QRect(0, 0, 60, 40), look);
  EXPECT_EQ(image.pixel(1, 20), qRgba(255, 0, 0, 255));
  EXPECT_EQ(qAlpha(image.pixel(30, 20)), 0);
  // No border either: nothing at all, caption included.
  look.BorderWidth = 0;
  const QImage none = BuildShapePicture({60, 40}, QRect(0, 0, 60, 40), look);
  EXPECT_TRUE(test::InkBounds(none).isNull());
}

TEST_F(ShapePicture, GradientFillsInsideTheFigureOnly) {
  TShapeLook look = Plain(shDiamond, sgGradientTopBottom, 0);
  look.GradientColor = 0x000000;
  const QImage image = BuildShapePicture({101, 101}, QRect(0, 0, 101, 101), look);
  // Top to bottom from blue to black, and nothing in the corners.
  EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);
  EXPECT_GT(qBlue(image.pixel(50, 10)), qBlue(image.pixel(50, 90)));
  EXPECT_EQ(qAlpha(image.pixel(50, 50)), 255);
}

TEST_F(ShapePicture, PngAlphaIsTheOutlineOfThePictureOnlyShape) {
  // A green picture with a transparent hole in its middle.
  QImage png(20, 20, QImage::Format_ARGB32);
  png.fill(qRgba(0, 255, 0, 255));
  for (int y = 5; y < 15; ++y)
    for (int x = 5; x < 15; ++x) png.setPixel(x, y, 0);
  TShapeLook look = Plain(shNone, sgSolid, 0);
  look.Picture = png;
  look.PictureIsPng = true;
  const QImage image = BuildShapePicture({40, 40}, QRect(0, 0, 40, 40), look);
  EXPECT_EQ(image.pixel(3, 3), qRgba(0, 255, 0, 255));
  EXPECT_EQ(qAlpha(image.pixel(20, 20)), 0);
  // Without a picture the shape shows nothing.
  look.Picture = QImage();
  EXPECT_TRUE(test::InkBounds(BuildShapePicture({40, 40}, QRect(0, 0, 40, 40), look)).isNull());
}

TEST_F(ShapePicture, CaptionStaysInsideTheMargins) {
  TShapeLook look = Plain(shRectangle, sgSolid, 0);
  look.FontColor = Qt::white;
  look.Caption = QStringLiteral("Long caption words that wrap over several lines");
  look.Margin = 15;
  const QImage image = BuildShapePicture({120, 90}, QRect(0, 0, 120, 90), look);
  // Only the caption differs from the blue fill.
  const QRect ink = test::InkBounds(image, qRgba(0, 0, 255, 255));
  ASSERT_FALSE(ink.isNull());
  EXPECT_TRUE(QRect(15, 15, 90, 60).contains(ink)) << ink.x() << "," << ink.y() << " "
                                                    << ink.width() << "x" << ink.height();
}

TEST_F(ShapePicture, UndrawnFiguresAndLines) {
  // The designer's extra values build nothing.
  EXPECT_TRUE(test::InkBounds(BuildShapePicture({30, 30}, QRect(0, 0, 30, 30),
                                                Plain(sh3DBoxRaised, sgSolid, 2)))
                  .isNull());
  // A line shows only its pen: its middle row and nothing above.
  const QImage line = BuildShapePicture({30, 30}, QRect(0, 0, 30, 30),
                                        Plain(shHorizontalLine, sgSolid, 1));
  EXPECT_EQ(line.pixel(10, 15), qRgba(255, 0, 0, 255));
  EXPECT_EQ(qAlpha(line.pixel(10, 10)), 0);
}

}  // namespace
}  // namespace ks
