// The panel background: every border kind and style, picture placement and the grid dots, as
// pixel maps worked out by hand.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "render/Color.h"
#include "render/PanelBackground.h"

namespace ks {
namespace {

constexpr QRgb kUntouched = 0xFF123456;
constexpr TColor kFill = 0x00FF00;       // green
constexpr TColor kHighlight = 0x0000FF;  // red
constexpr TColor kShadow = 0xFF0000;     // blue

QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(kUntouched);
  return image;
}

// '.' untouched, 'f' fill, 'H' highlight, 'S' shadow, 'M' their average, 'P' the picture's top
// left pixel, 'g' its other pixels, 'k' black.
const std::map<char, QRgb>& Legend() {
  static const std::map<char, QRgb> legend = {
      {'.', kUntouched},         {'f', qRgb(0, 255, 0)},     {'H', qRgb(255, 0, 0)},
      {'S', qRgb(0, 0, 255)},    {'M', qRgb(127, 0, 127)},   {'P', qRgb(200, 100, 50)},
      {'g', qRgb(10, 20, 30)},   {'k', qRgb(0, 0, 0)}};
  return legend;
}

void ExpectArt(const QImage& image, const std::vector<std::string>& art, const std::string& what) {
  ASSERT_EQ(image.height(), int(art.size())) << what;
  for (int y = 0; y < image.height(); ++y) {
    ASSERT_EQ(image.width(), int(art[std::size_t(y)].size())) << what;
    for (int x = 0; x < image.width(); ++x)
      EXPECT_EQ(image.pixel(x, y), Legend().at(art[std::size_t(y)][std::size_t(x)]))
          << what << " at " << x << "," << y;
  }
}

// 3 x 2: 'P' at the top left, 'g' elsewhere.
QImage Picture(int width = 3, int height = 2) {
  QImage picture(width, height, QImage::Format_ARGB32);
  picture.fill(Legend().at('g'));
  picture.setPixel(0, 0, Legend().at('P'));
  return picture;
}

TPanelBack Back(TPanelBackBorder border, TPanelBackBorderStyle style) {
  TPanelBack back;
  back.Border = border;
  back.BorderStyle = style;
  back.HighlightColor = kHighlight;
  back.ShadowColor = kShadow;
  return back;
}

QImage Paint(const TPanelBack& back, int width, int height, const QRect& rect,
             const QImage* picture = nullptr, int gridX = 0, int gridY = 0, bool grid = false) {
  QImage image = Blank(width, height);
  QPainter painter(&image);
  PaintPanelBackground(painter, back, kFill, rect, picture, gridX, gridY, grid);
  return image;
}

// The rectangle (1, 1)..(7, 5) on an 8 x 6 image: L = 1, T = 1, R = 7, B = 5.
TEST(PanelBackground, Borders) {
  struct Case {
    int border;
    TPanelBackBorderStyle style;
    std::vector<std::string> art;
  };
  const std::string edge = "........";
  const Case cases[] = {
      {pbbBox, pbbsRaised, {edge, ".HHHHHM.", ".HffffS.", ".HffffS.", ".MSSSSS.", edge}},
      {pbbBox, pbbsLowered, {edge, ".SSSSSM.", ".SffffH.", ".SffffH.", ".MHHHHH.", edge}},
      {pbbBox, pbbsFlat, {edge, ".HHHHHH.", ".HffffH.", ".HffffH.", ".HHHHHH.", edge}},
      {pbbFrame, pbbsRaised, {edge, ".HHHHHf.", ".HSSSHS.", ".HHHHHS.", ".fSSSSS.", edge}},
      {pbbFrame, pbbsLowered, {edge, ".SSSSSf.", ".SHHHSH.", ".SSSSSH.", ".fHHHHH.", edge}},
      {pbbFrame, pbbsFlat, {edge, ".ffffff.", ".fHHHHH.", ".fHfffH.", ".fHHHHH.", edge}},
      {pbbLeftLine, pbbsLowered, {edge, ".SMffff.", ".SHffff.", ".SHffff.", ".MHffff.", edge}},
      {pbbLeftLine, pbbsFlat, {edge, ".Hfffff.", ".Hfffff.", ".Hfffff.", ".Hfffff.", edge}},
      {pbbTopLine, pbbsRaised, {edge, ".HHHHHM.", ".MSSSSS.", ".ffffff.", ".ffffff.", edge}},
      {pbbTopLine, pbbsFlat, {edge, ".HHHHHH.", ".ffffff.", ".ffffff.", ".ffffff.", edge}},
      {pbbRightLine, pbbsRaised, {edge, ".ffffHM.", ".ffffHS.", ".ffffHS.", ".ffffMS.", edge}},
      {pbbRightLine, pbbsFlat, {edge, ".ffffHf.", ".ffffHf.", ".ffffHf.", ".ffffHf.", edge}},
      {pbbBottomLine, pbbsLowered, {edge, ".ffffff.", ".ffffff.", ".SSSSSM.", ".MHHHHH.", edge}},
      {pbbBottomLine, pbbsFlat, {edge, ".ffffff.", ".ffffff.", ".HHHHHH.", ".ffffff.", edge}},
      {pbbNone, pbbsRaised, {edge, ".ffffff.", ".ffffff.", ".ffffff.", ".ffffff.", edge}},
      {9, pbbsRaised, {edge, ".ffffff.", ".ffffff.", ".ffffff.", ".ffffff.", edge}},
  };
  for (const Case& c : cases) {
    const std::string what = "border " + std::to_string(c.border) + " style " +
                             std::to_string(int(c.style));
    const TPanelBack back = Back(TPanelBackBorder(c.border), c.style);
    ExpectArt(Paint(back, 8, 6, QRect(1, 1, 6, 4)), c.art, what);
    // The same rectangle given the other way round.
    ExpectArt(Paint(back, 8, 6, QRect(7, 5, -6, -4)), c.art, what + " turned");
  }
}

// A caption as long as the panel: the border is drawn over it, and grid mode draws neither.
TEST(PanelBackground, CaptionLiesUnderTheBorder) {
  const TPanelBack back = Back(pbbBox, pbbsRaised);
  int captions = 0;
  const auto caption = [&](QPainter& painter) {
    ++captions;
    painter.fillRect(QRect(0, 0, 8, 6), QColor::fromRgb(Legend().at('P')));
  };
  for (const bool grid : {false, true}) {
    QImage image = Blank(8, 6);
    QPainter painter(&image);
    PaintPanelBackground(painter, back, kFill, QRect(1, 1, 6, 4), nullptr, 0, 0, grid, caption);
    painter.end();
    const std::string edge = "........";
    if (grid)
      ExpectArt(image, {edge, ".ffffff.", ".ffffff.", ".ffffff.", ".ffffff.", edge}, "grid");
    else  // clipped to the rectangle, under the border
      ExpectArt(image, {edge, ".HHHHHM.", ".HPPPPS.", ".HPPPPS.", ".MSSSSS.", edge}, "caption");
  }
  EXPECT_EQ(captions, 1);
}

// The default colours draw the classic raised edge: light left and top, dark right and bottom.
TEST(PanelBackground, DefaultRaisedBox) {
  const QImage image = Paint(TPanelBack{}, 6, 6, QRect(0, 0, 6, 6));
  const QRgb light = ToQRgb(clBtnHighlight), dark = ToQRgb(clBtnShadow);
  const QRgb mixed = qRgb((qRed(light) + qRed(dark)) / 2, (qGreen(light) + qGreen(dark)) / 2,
                          (qBlue(light) + qBlue(dark)) / 2);
  EXPECT_EQ(image.pixel(0, 0), light);
  EXPECT_EQ(image.pixel(0, 3), light);
  EXPECT_EQ(image.pixel(3, 0), light);
  EXPECT_EQ(image.pixel(5, 3), dark);
  EXPECT_EQ(image.pixel(3, 5), dark);
  EXPECT_EQ(image.pixel(5, 5), dark);
  EXPECT_EQ(image.pixel(0, 5), mixed);
  EXPECT_EQ(image.pixel(5, 0), mixed);
}

// A 3 x 2 picture over (1, 1)..(9, 6) on an 11 x 7 image, no border.
TEST(PanelBackground, PictureStyles) {
  struct Case {
    TPictureStyle style;
    std::vector<std::string> art;
  };
  const std::string edge = "...........";
  const Case cases[] = {
      // Tiles at x 1, 4, 7 and y 1, 3, 5; the last column and row cut at the edge.
      {psTile, {edge, ".PggPggPg..", ".gggggggg..", ".PggPggPg..", ".gggggggg..", ".PggPggPg..",
                edge}},
      // (1 + (8 - 3) / 2, 1 + (5 - 2) / 2) = (3, 2).
      {psCenter, {edge, ".ffffffff..", ".ffPggfff..", ".ffgggfff..", ".ffffffff..",
                  ".ffffffff..", edge}},
      {psNormal, {edge, ".Pggfffff..", ".gggfffff..", ".ffffffff..", ".ffffffff..",
                  ".ffffffff..", edge}},
      {psAutoSize, {edge, ".ffffffff..", ".ffffffff..", ".ffffffff..", ".ffffffff..",
                    ".ffffffff..", edge}},
  };
  const QImage picture = Picture();
  for (const Case& c : cases) {
    TPanelBack back = Back(pbbNone, pbbsFlat);
    back.BackImageStyle = c.style;
    ExpectArt(Paint(back, 11, 7, QRect(1, 1, 8, 5), &picture), c.art,
              "style " + std::to_string(int(c.style)));
  }
}

TEST(PanelBackground, StretchCoversTheRectangle) {
  TPanelBack back = Back(pbbNone, pbbsFlat);
  back.BackImageStyle = psStretch;
  const QImage picture = Picture();
  const QImage image = Paint(back, 11, 7, QRect(1, 1, 8, 5), &picture);
  EXPECT_EQ(image.pixel(1, 1), Legend().at('P'));
  EXPECT_EQ(image.pixel(8, 5), Legend().at('g'));
  EXPECT_EQ(image.pixel(9, 5), kUntouched);
  EXPECT_EQ(image.pixel(8, 6), kUntouched);
}

// 50 x 50 on 120 x 80: 3 x 2 tiles, the last column and row cut off.
TEST(PanelBackground, TileCountsAndClipping) {
  TPanelBack back = Back(pbbNone, pbbsFlat);
  back.BackImageStyle = psTile;
  const QImage picture = Picture(50, 50);
  const QImage image = Paint(back, 130, 90, QRect(0, 0, 120, 80), &picture);
  for (const QPoint p : {QPoint(0, 0), QPoint(50, 0), QPoint(100, 0), QPoint(0, 50),
                         QPoint(50, 50), QPoint(100, 50)})
    EXPECT_EQ(image.pixel(p), Legend().at('P')) << p.x() << "," << p.y();
  EXPECT_EQ(image.pixel(119, 79), Legend().at('g'));
  EXPECT_EQ(image.pixel(120, 79), kUntouched);
  EXPECT_EQ(image.pixel(119, 80), kUntouched);
}

// Dots at (1 + 3i, 1 + 2j) over (1, 1)..(10, 7) on a 12 x 8 image, no border.
TEST(PanelBackground, GridDots) {
  const std::string edge = "............";
  const std::string dots = ".kffkffkff..", plain = ".fffffffff..";
  const std::vector<std::string> art = {edge, dots, plain, dots, plain, dots, plain, edge};
  ExpectArt(Paint(Back(pbbBox, pbbsRaised), 12, 8, QRect(1, 1, 9, 6), nullptr, 3, 2, true), art,
            "grid 3 x 2");
  // With the whole image, the dots reach the last row and column that are multiples.
  const QImage image = Paint(Back(pbbBox, pbbsRaised), 7, 5, QRect(0, 0, 7, 5), nullptr, 2, 2,
                             true);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(image.pixel(x, y), Legend().at(x % 2 == 0 && y % 2 == 0 ? 'k' : 'f'))
          << x << "," << y;
}

// Empty pictures, grid sizes below 1 and empty rectangles paint what they can and nothing more.
TEST(PanelBackground, ZeroSizesAreSafe) {
  const std::vector<std::string> filled = {"....", ".ff.", ".ff.", "...."};
  const QImage none;
  const QImage empty(0, 5, QImage::Format_ARGB32);
  for (const TPictureStyle style : {psNormal, psCenter, psStretch, psTile}) {
    TPanelBack back = Back(pbbNone, pbbsFlat);
    back.BackImageStyle = style;
    ExpectArt(Paint(back, 4, 4, QRect(1, 1, 2, 2), &none), filled, "null picture");
    ExpectArt(Paint(back, 4, 4, QRect(1, 1, 2, 2), &empty), filled, "zero-width picture");
  }
  struct Grid {
    int x, y;
  };
  for (const Grid g : {Grid{0, 2}, Grid{2, 0}, Grid{0, 0}, Grid{-3, 2}, Grid{2, INT_MIN}})
    ExpectArt(Paint(Back(pbbBox, pbbsRaised), 4, 4, QRect(1, 1, 2, 2), nullptr, g.x, g.y, true),
              filled, "grid " + std::to_string(g.x) + " x " + std::to_string(g.y));
  for (const QRect& r : {QRect(1, 1, 0, 2), QRect(1, 1, 2, 0), QRect()})
    ExpectArt(Paint(Back(pbbBox, pbbsRaised), 4, 4, r), {"....", "....", "....", "...."},
              "empty rectangle");
  // One pixel wide: the border's pieces that fall outside are cut off.
  ExpectArt(Paint(Back(pbbRightLine, pbbsRaised), 4, 4, QRect(1, 1, 1, 2)),
            {"....", ".M..", ".S..", "...."}, "one pixel wide");
}

// A one-pixel picture or grid on a huge rectangle only walks the pixels the image can show.
TEST(PanelBackground, HugeRectanglesStayCheap) {
  const QImage dot = Picture(1, 1);
  TPanelBack back = Back(pbbNone, pbbsFlat);
  back.BackImageStyle = psTile;
  const QRect huge(-INT_MAX / 2, -INT_MAX / 2, INT_MAX, INT_MAX);
  const QImage tiled = Paint(back, 16, 16, huge, &dot);
  EXPECT_EQ(tiled.pixel(0, 0), Legend().at('P'));
  EXPECT_EQ(tiled.pixel(15, 15), Legend().at('P'));
  const QImage grid = Paint(back, 16, 16, huge, nullptr, 1, 1, true);
  EXPECT_EQ(grid.pixel(0, 0), Legend().at('k'));
  EXPECT_EQ(grid.pixel(15, 15), Legend().at('k'));
}

}  // namespace
}  // namespace ks
