// Stored fonts as Qt fonts, and plain captions: alignment, vertical layout, measuring, '&'.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <limits>

#include "GuiApp.h"
#include "core/model/Colors.h"
#include "render/Caption.h"
#include "render/Font.h"

namespace ks {
namespace {

using test::GuiTest;
using test::InkBounds;

TEST(FontPixelSize, PointsAt96DotsPerInch) {
  struct Case {
    std::int32_t stored;
    int pixels;
  };
  const Case cases[] = {
      {8, 11},  {9, 12},  {10, 13}, {11, 15}, {12, 16}, {1, 1},  {72, 96},
      {0, 11},  // the default 8 points
      {-20, 20}, {-1, 1},  // pixel heights
      {750, 1000}, {751, 1000}, {-5000, 1000},
      {std::numeric_limits<std::int32_t>::max(), 1000},
      {std::numeric_limits<std::int32_t>::min(), 1000},
  };
  for (const Case& c : cases) EXPECT_EQ(FontPixelSize(c.stored), c.pixels) << c.stored;
}

TEST_F(GuiTest, FontFromTheStoredRecord) {
  TFont stored;
  stored.Name = u"DejaVu Sans";
  stored.Size = 12;
  stored.Color = clRed;
  stored.Style = {fsBold, fsUnderline};
  const QFont font = ToQFont(stored);
  EXPECT_EQ(font.family(), "DejaVu Sans");
  EXPECT_EQ(font.pixelSize(), 16);
  EXPECT_TRUE(font.bold());
  EXPECT_FALSE(font.italic());
  EXPECT_TRUE(font.underline());
  EXPECT_FALSE(font.strikeOut());
  EXPECT_TRUE(font.styleStrategy() & QFont::PreferAntialias);
  EXPECT_EQ(FontColor(stored), QColor(255, 0, 0));

  stored.Style = {fsItalic, fsStrikeOut};
  const QFont other = ToQFont(stored);
  EXPECT_FALSE(other.bold());
  EXPECT_TRUE(other.italic());
  EXPECT_FALSE(other.underline());
  EXPECT_TRUE(other.strikeOut());
}

constexpr QRgb kPaper = 0xFFFFFFFF;

class CaptionTest : public GuiTest {
 protected:
  static QFont Font() {
    QFont font("DejaVu Sans");
    font.setPixelSize(15);
    return font;
  }
  // The caption drawn in black on white; the image is 200 x 160.
  static QImage Draw(const QString& text, const QRect& rect, int layout, int alignment = 0,
                     bool wordWrap = false) {
    QImage image(200, 160, QImage::Format_ARGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    DrawCaption(painter, text, rect, wordWrap, layout, alignment, Font(), Qt::black);
    return image;
  }
};

TEST_F(CaptionTest, Layouts) {
  const int h = MeasureCaption("Xg", Font(), false, 0).height();
  ASSERT_GT(h, 4);
  const int inkTop = InkBounds(Draw("Xg", QRect(10, 0, 100, 100), 0), kPaper).top();
  struct Case {
    QRect rect;
    int layout;
    int top;  // where the text's top lands
  };
  const Case cases[] = {
      {{10, 20, 100, 100}, 0, 20},
      {{10, 20, 100, 100}, 1, 20 + (100 - h) / 2},
      {{10, 20, 100, 100}, 2, 120 - h},
      {{10, 20, 100, 100}, 7, 20},  // unknown: top
      // Taller than the rectangle: the top moves up by half the difference, truncated.
      {{10, 60, 100, 4}, 1, 60 - (h - 4) / 2},
      {{10, 60, 100, 4}, 2, 64 - h},
  };
  for (const Case& c : cases) {
    const QRect ink = InkBounds(Draw("Xg", c.rect, c.layout), kPaper);
    ASSERT_FALSE(ink.isEmpty()) << c.layout;
    EXPECT_EQ(ink.top(), c.top + inkTop) << "layout " << c.layout << " rect height "
                                         << c.rect.height();
    // Nothing below the rectangle.
    EXPECT_LE(ink.bottom(), c.rect.bottom()) << c.layout;
  }
}

TEST_F(CaptionTest, EmptyTextMeasuresAsOneBlank) {
  const QSize blank = MeasureCaption(" ", Font(), false, 0);
  EXPECT_EQ(MeasureCaption("", Font(), false, 0), blank);
  EXPECT_EQ(MeasureCaption("", Font(), true, 50), blank);
  EXPECT_EQ(blank.height(), QFontMetrics(Font()).height());
  // Drawn empty, bottom or centre: nothing, and no crash.
  EXPECT_TRUE(InkBounds(Draw("", QRect(0, 0, 100, 100), 2), kPaper).isEmpty());
}

TEST_F(CaptionTest, AmpersandStaysLiteral) {
  const QRect one = InkBounds(Draw("&", QRect(0, 0, 200, 40), 0), kPaper);
  const QRect two = InkBounds(Draw("&&", QRect(0, 0, 200, 40), 0), kPaper);
  ASSERT_FALSE(one.isEmpty());
  // Two ampersands are two characters, not an escaped one.
  EXPECT_GT(two.width(), one.width() * 3 / 2);
  EXPECT_GT(MeasureCaption("A&B", Font(), false, 0).width(),
            MeasureCaption("AB", Font(), false, 0).width() + 5);
}

TEST_F(CaptionTest, AlignmentTabsAndWrapping) {
  const QRect rect(20, 10, 160, 100);
  const QRect left = InkBounds(Draw("Wide", rect, 0, 0), kPaper);
  const QRect right = InkBounds(Draw("Wide", rect, 0, 1), kPaper);
  const QRect centre = InkBounds(Draw("Wide", rect, 0, 2), kPaper);
  EXPECT_LE(std::abs(left.left() - rect.left()), 2);
  EXPECT_LE(std::abs(right.right() - rect.right()), 2);
  EXPECT_LE(std::abs((centre.left() - rect.left()) - (rect.right() - centre.right())), 2);
  EXPECT_EQ(InkBounds(Draw("Wide", rect, 0, 9), kPaper), left);  // unknown: left

  // A tab is expanded to its stop, far wider than no gap.
  EXPECT_GT(InkBounds(Draw("a\tb", rect, 0), kPaper).width(),
            InkBounds(Draw("ab", rect, 0), kPaper).width() + 20);

  // Each word wider than the rectangle: one row each, and a word is never split.
  const QRect narrow(20, 10, 30, 140);
  const QString words = "aaaa bbbb cccc";
  const int row = QFontMetrics(Font()).height();
  const QRect wrapped = InkBounds(Draw(words, narrow, 0, 0, true), kPaper);
  const QRect single = InkBounds(Draw(words, narrow, 0, 0, false), kPaper);
  EXPECT_GT(wrapped.height(), 2 * row);
  EXPECT_LT(single.height(), row);
  // Cut off at the rectangle's edge either way.
  EXPECT_LE(wrapped.right(), narrow.right());
  EXPECT_LE(single.right(), narrow.right());
  EXPECT_EQ(MeasureCaption(words, Font(), true, 30).height(), 3 * row);
  EXPECT_EQ(MeasureCaption(words, Font(), false, 30).height(), row);
}

TEST_F(CaptionTest, NoBackground) {
  QImage image(60, 30, QImage::Format_ARGB32);
  image.fill(0xFF336699);
  {
    QPainter painter(&image);
    painter.setBackground(Qt::red);
    painter.setBackgroundMode(Qt::OpaqueMode);
    DrawCaption(painter, "a b", QRect(0, 0, 60, 30), false, 0, 0, Font(), Qt::white);
  }
  EXPECT_EQ(image.pixel(59, 29), 0xFF336699u);
  EXPECT_EQ(image.pixel(0, 0), 0xFF336699u);
}

}  // namespace
}  // namespace ks
