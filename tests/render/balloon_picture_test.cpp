// Balloon pictures: the palette, the body and text rectangles, the tiles and the built picture.
#include <gtest/gtest.h>

#include "GuiApp.h"
#include "core/objects/kinds/ShapeKinds.h"
#include "render/BalloonPicture.h"

namespace ks {
namespace {

TEST(BalloonPalette, Entries) {
  // Fill 0x02C5FD is red 253, green 197, blue 2; red 192 or more lightens by k div 2.
  const auto p = BalloonPalette(0x02C5FD, 0x112233);
  struct Case {
    int index;
    QRgb rgb;
  };
  const Case cases[] = {
      {0, qRgb(253, 197, 2)},   {10, qRgb(233, 177, 0)},   {63, qRgb(127, 71, 0)},
      {64, qRgb(253, 197, 2)},  {100, qRgb(255, 215, 20)}, {127, qRgb(255, 228, 33)},
      {128, qRgb(0x33, 0x22, 0x11)}, {143, qRgb(0x33, 0x22, 0x11)}, {255, qRgb(0x33, 0x22, 0x11)},
  };
  for (const Case& c : cases) EXPECT_EQ(p[c.index], c.rgb) << c.index;
  // Red below 64 lightens by 2k, between by k.
  EXPECT_EQ(BalloonPalette(0x000020, 0)[74], qRgb(52, 20, 20));
  EXPECT_EQ(BalloonPalette(0x000064, 0)[74], qRgb(110, 10, 10));
  EXPECT_EQ(BalloonPalette(0x000064, 0)[127], qRgb(163, 63, 63));
}

TEST(BalloonBody, EveryArrow) {
  const QSize size(193, 65);
  const QRect full(QPoint(0, 0), QPoint(192, 64));
  const QRect expected[] = {
      full,                                  // none
      QRect(QPoint(18, 0), QPoint(192, 64)), QRect(QPoint(18, 0), QPoint(192, 64)),
      QRect(QPoint(0, 18), QPoint(192, 64)), QRect(QPoint(0, 18), QPoint(192, 64)),
      QRect(QPoint(0, 0), QPoint(174, 64)),  QRect(QPoint(0, 0), QPoint(174, 64)),
      QRect(QPoint(0, 0), QPoint(192, 46)),  QRect(QPoint(0, 0), QPoint(192, 46)),
  };
  for (int arrow = 0; arrow <= 8; ++arrow)
    EXPECT_EQ(BalloonBody(size, arrow), expected[arrow]) << arrow;
  // Text: the full size less the margins, less the band on the arrow's side.
  EXPECT_EQ(BalloonTextRect(size, baNone, 12), QRect(12, 12, 169, 41));
  EXPECT_EQ(BalloonTextRect(size, baLeftUp, 12), QRect(30, 12, 151, 41));
  EXPECT_EQ(BalloonTextRect(size, baTopRight, 12), QRect(12, 30, 169, 23));
  EXPECT_EQ(BalloonTextRect(size, baRightDown, 12), QRect(12, 12, 151, 41));
  EXPECT_EQ(BalloonTextRect(size, baBottomLeft, 12), QRect(12, 12, 169, 23));
}

TEST(BalloonTiles, TopLeftCornerRows) {
  const TBalloonTile& tile = BalloonCornerTile(0);
  ASSERT_EQ(tile.Width, 12);
  ASSERT_EQ(tile.Height, 12);
  auto c = [](int alpha, std::uint32_t code) { return (std::uint32_t(alpha) << 16) | code; };
  const std::uint32_t o = 0;
  const std::vector<std::pair<int, std::vector<std::uint32_t>>> rows = {
      {0, std::vector<std::uint32_t>(12, o)},
      {1, {o, o, o, o, o, o, o, o, c(79, 0x8f), c(255, 0x8f), c(255, 0x8f), c(255, 0x8f)}},
      {2, {o, o, o, o, o, o, c(79, 0x8f), c(255, 0x8f), c(255, 0x8f7f), c(255, 0x7f),
           c(255, 0x7f), c(255, 0x7f)}},
      {6, {o, o, c(79, 0x8f), c(255, 0x8f7f), c(255, 0x7f), c(255, 0x72), c(255, 0x5d),
           c(255, 0x4e), c(255, 0x47), c(255, 0x42), c(255, 0x41), c(255, 0x41)}},
      {11, {o, c(255, 0x8f), c(255, 0x7f), c(255, 0x72), c(255, 0x5d), c(255, 0x48),
            c(255, 0x41), c(255, 0x40), c(255, 0x40), c(255, 0x40), c(255, 0x40), c(255, 0x40)}},
  };
  for (const auto& [y, cells] : rows)
    for (int x = 0; x < 12; ++x) EXPECT_EQ(tile.At(x, y), cells[x]) << x << "," << y;
  // The opposite corner is the dark bevel's: its outer two lines transparent like the straight
  // right and bottom edges.
  const TBalloonTile& br = BalloonCornerTile(2);
  EXPECT_EQ(br.At(11, 0) >> 16, 0u);
  EXPECT_EQ(br.At(0, 0), c(255, 0x40));
  for (int arrow = 1; arrow <= 8; ++arrow) {
    const TBalloonTile& t = BalloonArrowTile(arrow);
    const bool vertical = arrow == 3 || arrow == 4 || arrow >= 7;
    EXPECT_EQ(t.Width, vertical ? 18 : 22) << arrow;
    EXPECT_EQ(t.Height, vertical ? 22 : 18) << arrow;
  }
}

class BalloonPicture : public test::GuiTest {};

TEST_F(BalloonPicture, BodyArrowAndTransparentBand) {
  TBalloonLook look;
  look.Fill = 0x02C5FD;
  look.Arrow = baBottomRight;
  const QImage image = BuildBalloonPicture({193, 65}, look);
  ASSERT_EQ(image.size(), QSize(193, 65));
  EXPECT_EQ(image.pixel(96, 23), qRgba(253, 197, 2, 255));
  // Outside the rounded corner, and in the band away from the arrow.
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(image.pixel(20, 55)), 0);
  // The arrow's wedge below the body, near its straight right edge.
  EXPECT_EQ(qAlpha(image.pixel(174, 50)), 255);
  // No arrow: no band, the body reaches the bottom.
  look.Arrow = baNone;
  const QImage plain = BuildBalloonPicture({193, 65}, look);
  EXPECT_EQ(qAlpha(plain.pixel(96, 62)), 255);
  EXPECT_EQ(qAlpha(plain.pixel(96, 64)), 0);
}

TEST_F(BalloonPicture, TinySizesStayInsideThePicture) {
  // At the minimum and below it the tiles overlap and reach past the edges; every write is
  // clipped (AddressSanitizer runs this too).
  TBalloonLook look;
  look.Caption = QStringLiteral("Hi");
  for (QSize size : {QSize(40, 40), QSize(20, 20), QSize(1, 1), QSize(41, 100), QSize(100, 3)}) {
    for (int arrow = 0; arrow <= 8; ++arrow) {
      look.Arrow = arrow;
      EXPECT_EQ(BuildBalloonPicture(size, look).size(), size) << arrow;
    }
  }
  EXPECT_TRUE(BuildBalloonPicture({0, 10}, look).isNull());
}

}  // namespace
}  // namespace ks
