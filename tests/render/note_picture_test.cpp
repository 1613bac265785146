// Note pictures: the arrow table, the body and text rectangles, and the shadow, bevel and flat
// looks of the built picture.
#include <gtest/gtest.h>

#include "GuiApp.h"
#include "core/objects/kinds/ShapeKinds.h"
#include "render/NotePicture.h"

namespace ks {
namespace {

TEST(NoteGeometry, ArrowVertices) {
  // W = 200, H = 150: Q = 75, S = (75 - 7) * 50 div 100 + 15 = 49.
  const QSize size(200, 150);
  struct Case {
    int graphic;
    int layer;
    std::array<QPoint, 3> v;
  };
  const Case cases[] = {
      {0, 0, {QPoint(15, 135), QPoint(49, 67), QPoint(83, 101)}},
      {0, 1, {QPoint(17, 133), QPoint(51, 65), QPoint(85, 99)}},
      {3, 0, {QPoint(15, 15), QPoint(83, 49), QPoint(49, 83)}},
      {5, 2, {QPoint(183, 9), QPoint(183, 83), QPoint(109, 83)}},
      {8, 1, {QPoint(193, 134), QPoint(119, 134), QPoint(119, 60)}},
      {9, 0, {QPoint(185, 135), QPoint(151, 67), QPoint(117, 101)}},
      {11, 3, {QPoint(18, 139), QPoint(18, 65), QPoint(92, 65)}},
  };
  for (const Case& c : cases) EXPECT_EQ(NoteArrow(c.graphic, size, c.layer), c.v) << c.graphic;
}

TEST(NoteGeometry, BodyAndText) {
  const QSize size(200, 150);
  // Arrow 0 decorates the left and the bottom; layer 1 at the shadow's offset 4.
  EXPECT_EQ(NoteBody(size, 0, 1, 4), QRect(27, 10, 171, 121));
  EXPECT_EQ(NoteBody(size, ngNone, 0, 0), QRect(5, 5, 190, 140));
  EXPECT_EQ(NoteBody(size, ngBind, 3, 0), QRect(8, 25, 184, 117));
  EXPECT_EQ(NoteTextRect(size, ngNone, 20), QRect(20, 20, 160, 110));
  EXPECT_EQ(NoteTextRect(size, ngArrowLeftTopCorner, 20), QRect(37, 37, 143, 93));
  EXPECT_EQ(NoteTextRect(size, ngArrowRightBottomCorner, 20), QRect(20, 20, 143, 93));
  EXPECT_EQ(LightenColor(0xFF3E00, -10), TColor(0xFF2B00));
  EXPECT_EQ(LightenColor(0x000000, 50), TColor(0x7F7F7F));
}

class NotePicture : public test::GuiTest {};

TEST_F(NotePicture, ShadowIsTranslucentBlackRightAndDown) {
  TNoteLook look;
  look.Graphic = ngNone;
  const QImage image = BuildNotePicture({200, 150}, look);
  // The body (x 5..194) is opaque; past it only the shadow layers at offset 4: layer 1 reaches
  // x 197 (grey 0x40), layer 0 x 198 (0x20).
  EXPECT_EQ(qAlpha(image.pixel(100, 75)), 255);
  EXPECT_EQ(image.pixel(197, 75), qRgba(0, 0, 0, 0x40));
  EXPECT_EQ(image.pixel(198, 75), qRgba(0, 0, 0, 0x20));
  EXPECT_EQ(qAlpha(image.pixel(199, 75)), 0);
  EXPECT_EQ(qAlpha(image.pixel(2, 75)), 0);
  // Without the shadow nothing shows past the body.
  look.Shadow = false;
  EXPECT_EQ(qAlpha(BuildNotePicture({200, 150}, look).pixel(197, 75)), 0);
}

TEST_F(NotePicture, BevelOrFlat) {
  TNoteLook look;
  look.Graphic = ngNone;
  look.Shadow = false;
  const QImage bevel = BuildNotePicture({200, 150}, look);
  // Back 0xFF3E00 is red 0, green 62, blue 255: the outer layer is 10 % darker, the face is it.
  EXPECT_EQ(bevel.pixel(5, 75), qRgba(0, 43, 255, 255));
  EXPECT_EQ(bevel.pixel(100, 75), qRgba(0, 62, 255, 255));
  look.Flat = true;
  EXPECT_EQ(BuildNotePicture({200, 150}, look).pixel(5, 75), qRgba(0, 62, 255, 255));
}

TEST_F(NotePicture, ArrowAndDecoration) {
  TNoteLook look;
  look.Shadow = false;
  look.Graphic = ngArrowLeftBottomCorner;
  const QImage arrow = BuildNotePicture({200, 150}, look);
  // Inside the arrow triangle, in the left band that the body leaves free.
  EXPECT_EQ(qAlpha(arrow.pixel(18, 130)), 255);
  EXPECT_EQ(qAlpha(arrow.pixel(10, 20)), 0);
  // The binding sits centred at the top, over the band the body leaves free.
  look.Graphic = ngBind;
  const QImage bind = BuildNotePicture({200, 150}, look);
  const QRect ink = test::InkBounds(bind.copy(0, 0, 200, 20));
  ASSERT_FALSE(ink.isNull());
  EXPECT_GE(ink.left(), 70);
  EXPECT_LT(ink.right(), 130);
}

}  // namespace
}  // namespace ks
