// Anti-aliased effect text: each effect at the pixels it changes, placement in the box, measuring,
// and values far out of range.
#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <limits>
#include <vector>

#include "GuiApp.h"
#include "core/model/Colors.h"
#include "render/TextEffect.h"

namespace ks {
namespace {

using test::InkBounds;

// Checks effect text against the pixels each effect should change. Most tests draw red text
// through `Render` and compare the result with a plain render of the same text, a mirrored copy, a
// shifted copy or a second render. The solid block glyph gives large fully opaque areas, so
// shadow, outline and texture pixels can be told apart from the glyph itself. Other tests draw
// straight onto a painter to check placement in the box, clipping to the box and what
// `MeasureEffectText` reports. Out-of-range inputs are expected to act like the nearest valid
// value or to have no effect.
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kGreen = qRgb(0, 255, 0);
// U+2588, a glyph that fills its whole cell: solid inside, so fills and outlines show.
const QString kBlock = QString(QChar(0x2588));
// These push fields to the ends of the 32-bit range, where sums or negations inside the renderer
// would overflow if the values were not limited first.
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

// The size is set in pixels rather than points, so glyph sizes and the pixel counts the tests
// expect do not depend on the screen's resolution.
QFont Font(int pixels) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixels);
  return font;
}

// Encodes the image as PNG bytes and tags them `TPngImage`, which is the form `TexturePicture`
// takes. The texture cases also build pictures with other tags and bytes that do not decode.
TPicture Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "png");
  return {u"TPngImage", std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

// `Format_RGB32` has no alpha channel, so every pixel of the picture is fully opaque.
QImage Solid(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Compares each channel, alpha included, within `margin`. For example, with a margin of 1,
// qRgba(0,0,254,102) matches qRgba(0,0,255,102), which allows for rounding when colours are
// blended.
bool Near(QRgb a, QRgb b, int margin) {
  return std::abs(qRed(a) - qRed(b)) <= margin && std::abs(qGreen(a) - qGreen(b)) <= margin &&
         std::abs(qBlue(a) - qBlue(b)) <= margin && std::abs(qAlpha(a) - qAlpha(b)) <= margin;
}

class TextEffectTest : public test::GuiTest {
 protected:
  // The defaults are a 40-pixel font and a 200x80 box, with the text centred both ways and drawn
  // in pure red.
  static QImage Render(const QString& text, const TTextEffect& effect, int pixels = 40,
                       QSize size = {200, 80}, const TTextLayoutOptions& options = Centred()) {
    return RenderEffectText(size, text, Font(pixels), QColor(kRed), effect, options);
  }
  // The placement test shows that Alignment 2 centres the text across the box and Layout 1 centres
  // it down the box.
  static TTextLayoutOptions Centred() {
    TTextLayoutOptions options;
    options.Alignment = 2;
    options.Layout = 1;
    return options;
  }
  // The middle of the ink.
  static QPoint Middle(const QImage& image) { return InkBounds(image).center(); }
};

// Plain text: every fully opaque pixel is exactly the font colour, and the partly covered pixels
// come from anti-aliasing.
TEST_F(TextEffectTest, PlainTextInTheFontColour) {
  const QImage image = Render("Hi", {});
  ASSERT_EQ(image.size(), QSize(200, 80));
  ASSERT_EQ(image.format(), QImage::Format_ARGB32);
  const QRect ink = InkBounds(image);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_TRUE(QRect(0, 0, 200, 80).contains(ink));
  int opaque = 0, partial = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qAlpha(pixel) == 255) {
        ++opaque;
        EXPECT_EQ(pixel, qRgba(255, 0, 0, 255));
      } else if (qAlpha(pixel) > 0) {
        ++partial;
      }
    }
  EXPECT_GT(opaque, 100);
  EXPECT_GT(partial, 10);  // antialiased edges
  // A box with no width gives a null image rather than an empty one.
  EXPECT_TRUE(RenderEffectText({0, 10}, "Hi", Font(10), Qt::red, {}, {}).isNull());
  EXPECT_TRUE(InkBounds(Render("", {})).isEmpty());
}

// Alpha is a percentage limited to 0..100. With 50, a fully opaque pixel is expected to become
// 255*50/100 = 127. With -7 it becomes 0, and with 1000 it stays 255. The check allows 1 either
// way for rounding.
TEST_F(TextEffectTest, OverallAlpha) {
  const QImage full = Render("Hi", {});
  struct Case {
    std::int32_t alpha;
    int percent;
  };
  for (const Case c : {Case{50, 50}, Case{25, 25}, Case{0, 0}, Case{-7, 0}, Case{1000, 100}}) {
    TTextEffect effect;
    effect.Alpha = c.alpha;
    const QImage image = Render("Hi", effect);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const int expected = qAlpha(full.pixel(x, y)) * c.percent / 100;
        ASSERT_LE(std::abs(qAlpha(image.pixel(x, y)) - expected), 1)
            << "alpha " << c.alpha << " at " << x << "," << y;
      }
  }
}

TEST_F(TextEffectTest, ShadowUnderTheTextAtItsOffset) {
  const QImage plain = Render(kBlock, {});
  struct Case {
    std::int32_t dx, dy, alpha;
  };
  const Case cases[] = {{10, 6, 100}, {-8, -5, 100}, {7, 0, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " alpha " << c.alpha);
    TTextEffect effect;
    effect.ShadowEnabled = true;
    effect.ShadowColor = clBlue;
    effect.ShadowOffsetX = c.dx;
    effect.ShadowOffsetY = c.dy;
    effect.ShadowAlpha = c.alpha;
    const QImage image = Render(kBlock, effect);
    // Converts the percentage to an 8-bit alpha. For example, 40 gives 255*40/100 = 102.
    const int shadowAlpha = 255 * c.alpha / 100;
    int shadowPixels = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb text = plain.pixel(x, y);
        // This is the text pixel whose shadow would land on (x, y).
        const QPoint from(x - c.dx, y - c.dy);
        // Only fully opaque source pixels count as casting. Partly covered edge pixels would give
        // a partial shadow, so those spots are not checked.
        const bool cast = plain.rect().contains(from) && qAlpha(plain.pixel(from)) == 255;
        // The pixels fall into three groups: under the text, in a full shadow, or with no source
        // in the image. Pixels on anti-aliased edges belong to none of them and are left
        // unchecked.
        if (qAlpha(text) == 255) {
          ASSERT_EQ(image.pixel(x, y), text) << x << "," << y;  // the text covers its shadow
        } else if (qAlpha(text) == 0 && cast) {
          ++shadowPixels;
          ASSERT_TRUE(Near(image.pixel(x, y), qRgba(0, 0, 255, shadowAlpha), 1)) << x << "," << y;
        } else if (qAlpha(text) == 0 && !plain.rect().contains(from)) {
          ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
        }
      }
    // This fails the case if the shadow is missing, which would otherwise pass all the checks
    // above.
    EXPECT_GT(shadowPixels, 20);
  }
  // Switched off, or with no alpha: no shadow.
  TTextEffect off;
  // The shadow has an offset and a colour but stays disabled, so the image must match the plain
  // render exactly.
  off.ShadowOffsetX = 5;
  off.ShadowColor = clBlue;
  EXPECT_EQ(Render(kBlock, off), plain);
  off.ShadowEnabled = true;
  off.ShadowAlpha = 0;
  EXPECT_EQ(Render(kBlock, off), plain);
}

// Blur widens the shadow. Because the offset is +4,+4, the shadow's ink sets the right and bottom
// edges, and blur must push both more than 2 pixels further out.
TEST_F(TextEffectTest, BlurredShadowSpreads) {
  TTextEffect sharp;
  sharp.ShadowEnabled = true;
  sharp.ShadowColor = clBlue;
  sharp.ShadowOffsetX = sharp.ShadowOffsetY = 4;
  TTextEffect soft = sharp;
  soft.ShadowBlur = 60;
  const QRect sharpInk = InkBounds(Render(kBlock, sharp));
  const QRect softInk = InkBounds(Render(kBlock, soft));
  EXPECT_GT(softInk.right(), sharpInk.right() + 2);
  EXPECT_GT(softInk.bottom(), sharpInk.bottom() + 2);
}

// A 60-pixel block in a 120x100 box is large enough for an inside well away from the edges.
TEST_F(TextEffectTest, OutlineLeavesTheInsideEmpty) {
  TTextEffect effect;
  effect.Outline = true;
  const QImage plain = Render(kBlock, {}, 60, {120, 100});
  const QImage outline = Render(kBlock, effect, 60, {120, 100});
  const QRect ink = InkBounds(plain);
  ASSERT_GT(ink.width(), 10);
  // This confirms that the plain block really is solid in the middle, so an empty middle in the
  // outline render shows that the fill was removed.
  EXPECT_EQ(qAlpha(plain.pixel(ink.center())), 255);
  // The whole inside, two pixels in from the edge, is empty.
  for (int y = ink.top() + 2; y <= ink.bottom() - 2; ++y)
    for (int x = ink.left() + 2; x <= ink.right() - 2; ++x)
      ASSERT_EQ(qAlpha(outline.pixel(x, y)), 0) << x << "," << y;
  // The edge stays, in the font's colour, about one pixel's worth across the two outer columns
  // (a glyph edge between pixels shares it out).
  EXPECT_EQ(InkBounds(outline), ink);
  // Across the two outer columns on the middle row, the alpha values should add up to about one
  // opaque pixel (255). For example, an edge falling between pixels might split it as 180 and 75.
  const int middleY = ink.center().y();
  int edge = 0;
  for (int x = ink.left(); x <= ink.left() + 1; ++x) {
    const QRgb pixel = outline.pixel(x, middleY);
    edge += qAlpha(pixel);
    // `RGB_MASK` drops alpha. The image is not premultiplied, so even a faint edge pixel keeps the
    // pure red colour.
    EXPECT_EQ(pixel & RGB_MASK, kRed & RGB_MASK) << x;
  }
  EXPECT_GE(edge, 230);
  EXPECT_LE(edge, 280);
}

// The default options put the text at the top left, so a mirror moves the ink across the box. The
// result must equal `QImage::mirrored` of the plain render, which means the whole box is flipped,
// not each glyph in place.
TEST_F(TextEffectTest, Mirrors) {
  const QImage plain = Render("Fg", {}, 40, {200, 80}, {});  // top left, away from the centre
  struct Case {
    bool horz, vert;
  };
  for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    TTextEffect effect;
    effect.HorzMirror = c.horz;
    effect.VertMirror = c.vert;
    EXPECT_EQ(Render("Fg", effect, 40, {200, 80}, {}), plain.mirrored(c.horz, c.vert))
        << c.horz << c.vert;
  }
}

// A square box lets the turned text fit in the same image as the unturned text.
TEST_F(TextEffectTest, AngleTurnsCounterClockwise) {
  const QSize square(120, 120);
  const QRect wide = InkBounds(Render("WWWW", {}, 24, square, {}));
  // These checks establish that the unturned text is wide and lies along the top, so the checks
  // after turning really show a change.
  ASSERT_GT(wide.width(), 2 * wide.height());
  ASSERT_LT(wide.bottom(), 40);  // along the top
  TTextEffect turned;
  turned.Angle = 90;
  const QImage image = Render("WWWW", turned, 24, square, {});
  const QRect tall = InkBounds(image);
  EXPECT_GT(tall.height(), 2 * tall.width());
  // Counter-clockwise: the top row goes to the left side, its start to the bottom.
  EXPECT_LT(tall.right(), 40);
  // Turning keeps the text's length: the ink's height after turning is within 2 pixels of its
  // width before.
  EXPECT_LE(std::abs(tall.height() - wide.width()), 2);

  // 180 degrees is both mirrors; the angle is a 16-bit value of whole turns.
  TTextEffect half;
  half.Angle = 180;
  TTextEffect both;
  both.HorzMirror = both.VertMirror = true;
  EXPECT_EQ(Render("Fg", half, 40, {200, 80}, {}), Render("Fg", both, 40, {200, 80}, {}));
  // 450 and -630 differ from 90 by whole turns. 90 + 65536 has the same low 16 bits as 90. Each
  // must give exactly the same image as 90.
  for (std::int32_t same : {90 + 360, 90 - 720, 90 + 65536}) {
    TTextEffect again;
    again.Angle = same;
    EXPECT_EQ(Render("WWWW", again, 24, square, {}), image) << same;
  }
  TTextEffect large, wrapped;
  large.Angle = 100000;
  wrapped.Angle = 100000 - 2 * 65536;  // -31072, the same 16 bits
  EXPECT_EQ(Render("Fg", large), Render("Fg", wrapped));
  // A wrapped angle must still draw something, not an empty box.
  EXPECT_FALSE(InkBounds(Render("Fg", large)).isEmpty());
}

// For each style, pixels one inside the ink at the start side should be near red and those at the
// end side near blue. A margin of 40 allows for the gradient having moved slightly off its end
// colour one pixel in.
TEST_F(TextEffectTest, GradientEnds) {
  // Start red, end blue (stored blue-green-red).
  enum Where { kLeft, kRight, kTop, kBottom, kMiddle };
  struct Case {
    TGradientStyle style;
    std::vector<Where> start, end;
  };
  const Case cases[] = {
      {gsLeftToRight, {kLeft}, {kRight}},
      {gsRightToLeft, {kRight}, {kLeft}},
      {gsTopToBottom, {kTop}, {kBottom}},
      {gsBottomToTop, {kBottom}, {kTop}},
      {gsCenterToLR, {kMiddle}, {kLeft, kRight}},
      {gsCenterToTB, {kMiddle}, {kTop, kBottom}},
  };
  // Six blocks make one wide solid run, so every sampled point, horizontal or vertical, lands on
  // ink.
  const QString text = kBlock.repeated(6);
  const QRect ink = InkBounds(Render(text, {}));
  const QPoint mid = ink.center();
  auto at = [&](Where where) {
    switch (where) {
      // The sample points stay one pixel inside the ink, off the anti-aliased edge.
      case kLeft: return QPoint(ink.left() + 1, mid.y());
      case kRight: return QPoint(ink.right() - 1, mid.y());
      case kTop: return QPoint(mid.x(), ink.top() + 1);
      case kBottom: return QPoint(mid.x(), ink.bottom() - 1);
      // The middle falls through to `mid` below.
      case kMiddle: break;
    }
    return mid;
  };
  for (const Case& c : cases) {
    TTextEffect effect;
    effect.GradientEnabled = true;
    effect.GradientStartColor = clRed;
    effect.GradientEndColor = clBlue;
    effect.GradientStyle = c.style;
    const QImage image = Render(text, effect);
    for (Where w : c.start)
      EXPECT_TRUE(Near(image.pixel(at(w)), kRed, 40)) << "style " << int(c.style) << " at " << w;
    for (Where w : c.end)
      EXPECT_TRUE(Near(image.pixel(at(w)), kBlue, 40)) << "style " << int(c.style) << " at " << w;
  }
}

TEST_F(TextEffectTest, TextureFillsTheGlyphs) {
  const QString text = kBlock.repeated(3);
  const QImage plain = Render(text, {}, 60, {200, 100});
  const QRect ink = InkBounds(plain);
  // Where the text's rows start (the block fills its cell, so its ink starts there too).
  const QPoint nearStart = ink.topLeft() + QPoint(3, 3);
  const QPoint middle = ink.center();
  struct Case {
    const char* what;
    bool enabled;
    TTextureMode mode;
    TPicture picture;
    bool gradient;
    QRgb atStart, atMiddle;
  };
  // A picture drawn once covers only the corner where it sits, or only the centre, and the rest
  // stays the font's red. A picture that is switched off, missing, undecodable or a metafile
  // leaves all the text red.
  const Case cases[] = {
      {"tiled", true, tmTiled, Png(Solid(2, 2, kGreen)), false, kGreen, kGreen},
      {"stretched", true, tmStretched, Png(Solid(3, 1, kGreen)), false, kGreen, kGreen},
      {"top left only", true, tmNormal, Png(Solid(12, 12, kGreen)), false, kGreen, kRed},
      {"centred only", true, tmCenter, Png(Solid(12, 12, kGreen)), false, kRed, kGreen},
      {"over a gradient", true, tmTiled, Png(Solid(2, 2, kGreen)), true, kGreen, kGreen},
      {"switched off", false, tmTiled, Png(Solid(2, 2, kGreen)), false, kRed, kRed},
      {"no picture", true, tmTiled, {}, false, kRed, kRed},
      {"bytes that do not decode", true, tmTiled, {u"TPngImage", {1, 2, 3}}, false, kRed, kRed},
      {"a metafile", true, tmTiled, {u"TMetafile", {1, 2, 3}}, false, kRed, kRed},
  };
  for (const Case& c : cases) {
    TTextEffect effect;
    effect.TextureEnabled = c.enabled;
    effect.TextureMode = c.mode;
    effect.TexturePicture = c.picture;
    effect.GradientEnabled = c.gradient;
    // The gradient is plain blue, so if it showed through the texture, the sample would read blue
    // instead of green.
    effect.GradientStartColor = effect.GradientEndColor = clBlue;
    const QImage image = Render(text, effect, 60, {200, 100});
    // These are exact matches, so texture pixels inside the glyph are expected to be fully opaque.
    EXPECT_EQ(image.pixel(nearStart), c.atStart) << c.what;
    EXPECT_EQ(image.pixel(middle), c.atMiddle) << c.what;
    // The texture changes colours only: the glyphs' coverage stays.
    EXPECT_EQ(InkBounds(image), ink) << c.what;
  }
}

TEST_F(TextEffectTest, NoiseAndSprayAreTheSameOnEveryPaint) {
  const QImage plain = Render("Noise", {});
  TTextEffect noise;
  noise.Noise = 60;
  TTextEffect spray;
  spray.Spray = 30;
  TTextEffect both = spray;
  both.Noise = 60;
  // Noise, spray and both together must each give the same image on every paint, and the image
  // must differ from the plain render.
  for (const TTextEffect& effect : {noise, spray, both}) {
    const QImage first = Render("Noise", effect);
    EXPECT_EQ(Render("Noise", effect), first);
    EXPECT_NE(first, plain);

    // The same wherever the box is, whether placed by the box or by the painter.
    QImage wider(320, 200, QImage::Format_ARGB32_Premultiplied);
    wider.fill(0);
    {
      QPainter painter(&wider);
      DrawEffectText(painter, QRect(57, 33, 200, 80), "Noise", Font(40), QColor(kRed), effect,
                     Centred());
      painter.translate(90, 110);
      DrawEffectText(painter, QRect(0, 0, 200, 80), "Noise", Font(40), QColor(kRed), effect,
                     Centred());
    }
    // This converts to the unpremultiplied format that `Render` returns, so `copy` can be compared
    // with `first`.
    wider.convertTo(QImage::Format_ARGB32);
    EXPECT_EQ(wider.copy(57, 33, 200, 80), first);
    EXPECT_EQ(wider.copy(90, 110, 200, 80), first);
  }
  // Noise changes brightness only; the glyphs' coverage stays.
  const QImage noisy = Render("Noise", noise);
  for (int y = 0; y < noisy.height(); ++y)
    for (int x = 0; x < noisy.width(); ++x)
      ASSERT_EQ(qAlpha(noisy.pixel(x, y)), qAlpha(plain.pixel(x, y))) << x << "," << y;
  // Spray scatters pixels by at most 3 here.
  const QRect sprayed = InkBounds(Render("Noise", spray));
  const QRect ink = InkBounds(plain);
  // With a spray of 30 and this 40-pixel font, every sprayed pixel must lie within 3 pixels of the
  // plain ink.
  EXPECT_TRUE(ink.adjusted(-3, -3, 3, 3).contains(sprayed));
}

TEST_F(TextEffectTest, BlurSoftensAndSpreads) {
  const QImage plain = Render(kBlock, {});
  TTextEffect effect;
  effect.Blur = 50;
  const QImage blurred = Render(kBlock, effect);
  const QRect ink = InkBounds(plain), soft = InkBounds(blurred);
  // A blur of 50 spreads the ink by at least 2 pixels on every side, but by no more than 6.
  EXPECT_TRUE(soft.contains(ink.adjusted(-2, -2, 2, 2)));
  EXPECT_TRUE(ink.adjusted(-6, -6, 6, 6).contains(soft));
  EXPECT_EQ(qAlpha(blurred.pixel(ink.center())), 255);  // the middle of a large glyph stays solid
  // The outermost ink column becomes partly transparent, and the column just outside it gains some
  // ink.
  EXPECT_LT(qAlpha(blurred.pixel(ink.left(), ink.center().y())), 200);
  EXPECT_GT(qAlpha(blurred.pixel(ink.left() - 1, ink.center().y())), 0);
}

TEST_F(TextEffectTest, OutOfRangeValuesActAsTheNearestEnd) {
  struct Case {
    const char* what;
    TTextEffect given, same;
  };
  std::vector<Case> cases;
  // Each case pairs an edited effect with the effect it must render exactly like. `nothing` leaves
  // the default effect, so the edit must have no visible result.
  auto add = [&](const char* what, auto change, auto changeSame) {
    Case c{what, {}, {}};
    change(c.given);
    changeSame(c.same);
    cases.push_back(c);
  };
  auto nothing = [](TTextEffect&) {};
  // Blur and spray above 100 act like 100, and negative values act like 0.
  add("blur", [](TTextEffect& e) { e.Blur = 1000; }, [](TTextEffect& e) { e.Blur = 100; });
  add("spray", [](TTextEffect& e) { e.Spray = 5000; }, [](TTextEffect& e) { e.Spray = 100; });
  add("negative spray", [](TTextEffect& e) { e.Spray = -5; }, nothing);
  add("noise", [](TTextEffect& e) { e.Noise = kMaxInt; }, [](TTextEffect& e) { e.Noise = 100; });
  add("negative noise", [](TTextEffect& e) { e.Noise = kMinInt; }, nothing);
  add("negative blur", [](TTextEffect& e) { e.Blur = -1; }, nothing);
  // A shadow moved by the largest offset lands entirely outside the box, so only the plain text
  // remains, and the offset must not wrap around into view.
  add("shadow far right",
      [](TTextEffect& e) {
        e.ShadowEnabled = true;
        e.ShadowOffsetX = kMaxInt;
        e.ShadowOffsetY = kMaxInt;
      },
      nothing);
  add("shadow far left",
      [](TTextEffect& e) {
        e.ShadowEnabled = true;
        e.ShadowOffsetX = kMinInt;
        e.ShadowOffsetY = kMinInt;
        e.ShadowBlur = kMaxInt;
        e.ShadowAlpha = 1000;
      },
      nothing);
  // A shadow's blur and alpha above 100 act like 100.
  add("shadow values",
      [](TTextEffect& e) {
        e.ShadowEnabled = true;
        e.ShadowOffsetX = 3;
        e.ShadowBlur = 900;
        e.ShadowAlpha = 900;
      },
      [](TTextEffect& e) {
        e.ShadowEnabled = true;
        e.ShadowOffsetX = 3;
        e.ShadowBlur = 100;
        e.ShadowAlpha = 100;
      });
  for (const Case& c : cases) EXPECT_EQ(Render("Fg", c.given), Render("Fg", c.same)) << c.what;

  // Everything at once stays within the box and ends.
  TTextEffect wild;
  wild.Alpha = kMaxInt;
  wild.Angle = kMinInt;
  wild.Blur = wild.Spray = wild.Noise = wild.ShadowBlur = kMaxInt;
  wild.ShadowEnabled = wild.Outline = wild.GradientEnabled = wild.TextureEnabled = true;
  wild.ShadowOffsetX = kMinInt;
  wild.ShadowOffsetY = 20;
  wild.GradientStyle = static_cast<TGradientStyle>(200);
  wild.TextureMode = static_cast<TTextureMode>(200);
  wild.TexturePicture = Png(Solid(3, 3, kGreen));
  TTextLayoutOptions options;
  options.RowPitch = kMinInt;
  options.Alignment = options.Layout = kMaxInt;
  options.WordWrap = true;
  const QImage image = RenderEffectText({150, 90}, "Wild\r\nvalues", Font(1000), Qt::red, wild,
                                        options);
  EXPECT_EQ(image.size(), QSize(150, 90));
}

// A turned, blurred text with a shadow moved far up and right must still leave every pixel outside
// the box untouched.
TEST_F(TextEffectTest, OnlyTheBoxIsPainted) {
  constexpr QRgb kPaper = 0xFF808080;
  QImage image(300, 200, QImage::Format_ARGB32);
  image.fill(kPaper);
  const QRect box(50, 50, 120, 60);
  TTextEffect effect;
  effect.Angle = 45;
  effect.Blur = 30;
  effect.ShadowEnabled = true;
  effect.ShadowOffsetX = 40;
  effect.ShadowOffsetY = -30;
  effect.ShadowBlur = 50;
  {
    QPainter painter(&image);
    DrawEffectText(painter, box, "Box text", Font(30), Qt::black, effect, Centred());
  }
  // The grey paper is passed as the background, so any pixel that differs from it counts as ink.
  const QRect ink = InkBounds(image, kPaper);
  EXPECT_FALSE(ink.isEmpty());
  EXPECT_TRUE(box.contains(ink));

  // A box far larger than the device costs only what the device shows.
  QImage small(100, 60, QImage::Format_ARGB32);
  small.fill(kPaper);
  {
    QPainter painter(&small);
    // The box is far larger than the image. The huge string and the box reaching to `kMaxInt`
    // check that drawing depends only on what the image shows.
    const QRect huge(-1000000000, -1000000000, 2000000000, 2000000000);
    DrawEffectText(painter, huge, QString("x").repeated(2000), Font(40), Qt::black, effect,
                   Centred());
    DrawEffectText(painter, QRect(0, 0, kMaxInt, kMaxInt), "Top left", Font(20), Qt::black,
                   effect, {});
  }
  EXPECT_FALSE(InkBounds(small, kPaper).isEmpty());
}

TEST_F(TextEffectTest, PlacementInTheBox) {
  const QFont font = Font(20);
  const QSize box(200, 100);
  auto ink = [&](const QString& text, const TTextLayoutOptions& options) {
    return InkBounds(RenderEffectText(box, text, font, Qt::black, {}, options));
  };
  // The reference position uses the default options: no border, top left.
  const QRect topLeft = ink("Ab", {});
  const QSize text = MeasureEffectText("Ab", font, {});
  struct Case {
    int alignment, layout, border;
    QPoint moved;  // from the top left without a border
  };
  // Alignment 1 puts the text at the right and 2 centres it across. Layout 1 centres it down and 2
  // puts it at the bottom. A border shrinks the box on each side. For example, border 7 leaves a
  // 186x86 box starting at (7, 7), and the text is centred within that.
  const Case cases[] = {
      {1, 0, 0, {200 - text.width(), 0}},
      {2, 0, 0, {(200 - text.width()) / 2, 0}},
      {0, 1, 0, {0, (100 - text.height()) / 2}},
      {0, 2, 0, {0, 100 - text.height()}},
      {0, 0, 10, {10, 10}},
      {1, 2, 10, {190 - text.width(), 90 - text.height()}},
      {2, 1, 7, {7 + (186 - text.width()) / 2, 7 + (86 - text.height()) / 2}},
      {0, 0, -20, {0, 0}},  // a negative border counts as none
      {5, 9, 0, {0, 0}},    // unknown values: left, top
  };
  for (const Case& c : cases) {
    TTextLayoutOptions options;
    options.Alignment = c.alignment;
    options.Layout = c.layout;
    options.Border = c.border;
    EXPECT_EQ(ink("Ab", options).topLeft(), topLeft.topLeft() + c.moved)
        << c.alignment << " " << c.layout << " " << c.border;
  }

  // Rows: line breaks of every kind, the pitch between them as a 16-bit value.
  const int rowHeight = QFontMetrics(font).height();
  // CR LF, LF and CR alone each start a second row exactly one font height below the first.
  for (const QString& rows : {QString("A\r\nA"), QString("A\nA"), QString("A\rA")})
    EXPECT_EQ(ink(rows, {}).height(), ink("A", {}).height() + rowHeight);
  // Only the low 16 bits of the pitch count: 7 + 65536 acts like 7, and -3 brings the rows 3
  // pixels closer together.
  for (int pitch : {7, 7 + 65536, -3}) {
    TTextLayoutOptions options;
    options.RowPitch = pitch;
    EXPECT_EQ(ink("A\nA", options).height(), ink("A\nA", {}).height() + std::int16_t(pitch))
        << pitch;
  }
  TTextLayoutOptions together;
  // A large negative pitch cannot move a row above the one before: the second row ends up only one
  // pixel below the first.
  together.RowPitch = -30000;  // rows never go back up
  EXPECT_EQ(ink("A\nA", together).height(), ink("A", {}).height() + 1);

  // With word wrap and a 5-pixel border, the words break into several rows that stay inside the
  // box less its border.
  TTextLayoutOptions wrapped;
  wrapped.WordWrap = true;
  wrapped.Border = 5;
  const QString words = "one two three four five six seven";
  const QRect wrappedInk = ink(words, wrapped);
  EXPECT_GT(wrappedInk.height(), rowHeight);
  EXPECT_LE(wrappedInk.right(), 200 - 5);
  // Unwrapped, the words stay on one row, whose ink is shorter than a full row's height.
  EXPECT_LT(ink(words, {}).height(), rowHeight);
}

TEST_F(TextEffectTest, Measuring) {
  const QFont font = Font(20);
  const QFontMetrics metrics(font);
  const QSize one = MeasureEffectText("Hello", font, {});
  // One row is exactly the font's height, and its width is within a pixel of the font's advance
  // for the text.
  EXPECT_EQ(one.height(), metrics.height());
  EXPECT_LE(std::abs(one.width() - metrics.horizontalAdvance("Hello")), 1);
  // Empty text measures like a single space, so it never has zero height.
  EXPECT_EQ(MeasureEffectText("", font, {}), MeasureEffectText(" ", font, {}));
  EXPECT_GT(MeasureEffectText("", font, {}).height(), 0);

  TTextLayoutOptions options;
  options.Border = 5;
  options.RowPitch = 4;
  options.Alignment = 2;
  options.Layout = 2;
  // A border of 5 adds 10 in each direction. Alignment, layout and pitch do not change the size of
  // a single row.
  EXPECT_EQ(MeasureEffectText("Hello", font, options), one + QSize(10, 10));
  const QSize rows = MeasureEffectText("Hello\r\nworld, wider", font, options);
  // Two rows take two font heights plus one pitch of 4, plus 10 for the borders. The width is the
  // wider row's plus 10.
  EXPECT_EQ(rows.height(), 2 * metrics.height() + 4 + 10);
  EXPECT_EQ(rows.width(), MeasureEffectText("world, wider", font, {}).width() + 10);

  // Wrapped at a width, less the borders; a width of 0 wraps nothing.
  options.WordWrap = true;
  // Wrapping at 60 leaves 50 for the text once the borders are taken off, so each word takes its
  // own row: 3 heights + 2 pitches of 4 + 10.
  const QSize wrapped = MeasureEffectText("aaa bbb ccc", font, options, 60);
  EXPECT_EQ(wrapped.height(), 3 * metrics.height() + 2 * 4 + 10);
  EXPECT_LE(wrapped.width(), 60);
  EXPECT_EQ(MeasureEffectText("aaa bbb ccc", font, options, 0).height(), metrics.height() + 10);
  // A negative width, like a width of 0, wraps nothing.
  EXPECT_EQ(MeasureEffectText("x", font, options, kMinInt).height(), metrics.height() + 10);
}

}  // namespace
}  // namespace ks
