/*
 * Draws text with an effect: overall alpha, blur, spray, noise, outline-only glyphs, a turn and
 * mirrors, a drop shadow, and a gradient or texture fill. ValuesOf clamps the settings, and
 * TTextRows lays out paragraphs with QTextLayout and places each row in the box. BuildTextMask
 * paints the rows into an 8-bit coverage mask and applies outline, spray and blur; BuildFill gives
 * each pixel its colour. Compose multiplies fill by coverage over the blurred shadow, and
 * DrawEffectText paints the result through the transform. All work is limited to what the painter
 * can show and to kMaxWorkPixels, while RenderEffectText and MeasureEffectText wrap this for a
 * standalone image and a size.
 */
#include "render/TextEffect.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <list>
#include <memory>
#include <vector>

#include "render/Color.h"
#include "render/PictureImage.h"

namespace ks {
namespace {

using i64 = std::int64_t;

// The most pixels one working image may hold; a painter whose device or clip is larger than this
// gets no effect text rather than gigabytes of masks.
constexpr i64 kMaxWorkPixels = i64{32} * 1024 * 1024;

// A rectangle with 64-bit edges (right and bottom exclusive), so that offsets cannot overflow.
struct TArea {
  // Right and Bottom are exclusive; an area whose Right or Bottom is not past its Left or Top is
  // empty.
  i64 Left = 0, Top = 0, Right = 0, Bottom = 0;

  // A negative width or height is clamped to zero, giving an empty area.
  static TArea Of(const QRect& r) {
    return {r.x(), r.y(), i64{r.x()} + std::max(r.width(), 0),
            i64{r.y()} + std::max(r.height(), 0)};
  }
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  i64 Width() const { return Right - Left; }
  i64 Height() const { return Bottom - Top; }
  TArea Grown(i64 by) const { return {Left - by, Top - by, Right + by, Bottom + by}; }
  TArea Moved(i64 dx, i64 dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
  // Disjoint areas give an inverted result, which Empty reports as empty.
  TArea Intersected(const TArea& o) const {
    return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
            std::min(Bottom, o.Bottom)};
  }
  // An empty area acts as the identity, so unions can start from a default TArea.
  TArea United(const TArea& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right),
            std::max(Bottom, o.Bottom)};
  }
  // Only for areas already cut down to what a painter can show.
  QRect ToRect() const { return {int(Left), int(Top), int(Width()), int(Height())}; }
};

// The effect's values within their ranges.
struct TEffectValues {
  int Alpha;
  double BlurReach;
  double SprayReach;
  int Noise;
  bool Outline;
  int Angle;
  bool HorzMirror, VertMirror;
  bool Shadow;
  int ShadowAlpha;
  double ShadowBlurReach;
  i64 ShadowX, ShadowY;
};

// Percentages are clamped to 0..100. Blur and spray become pixel reaches of 0..10, for example
// Blur 35 gives 3.5 pixels. Shadow offsets are not clamped.
TEffectValues ValuesOf(const TTextEffect& e) {
  auto percent = [](std::int32_t v) { return std::clamp(v, 0, 100); };
  // Angle is read as a signed 16-bit value and brought into 0..359. Example: 0xFFA6 reads as -90,
  // which becomes 270.
  const int angle = static_cast<std::int16_t>(static_cast<std::uint16_t>(e.Angle)) % 360;
  return {percent(e.Alpha),
          percent(e.Blur) / 10.0,
          percent(e.Spray) / 10.0,
          percent(e.Noise),
          e.Outline,
          angle < 0 ? angle + 360 : angle,
          e.HorzMirror,
          e.VertMirror,
          e.ShadowEnabled && e.ShadowAlpha > 0,
          percent(e.ShadowAlpha),
          percent(e.ShadowBlur) / 10.0,
          e.ShadowOffsetX,
          e.ShadowOffsetY};
}

// ---------------------------------------------------------------------------------------------
// Rows

// The text broken into rows and placed in its box.
class TTextRows {
 public:
  TTextRows(const QString& text, const QFont& font, const TTextLayoutOptions& options,
            const TArea& box, i64 wrapWidth);

  // The rectangle the rows' advances cover (not their ink), empty when there are no rows.
  const TArea& Bounds() const { return bounds_; }
  // How far ink may reach beyond Bounds (italic overhangs, accents, underlines).
  i64 InkSlack() const { return rowHeight_; }
  // Draws the rows that can reach `area` with the painter's pen.
  void Draw(QPainter& painter, const TArea& area) const;

 private:
  // Line is a handle into one of the layouts in paragraphs_. Those layouts stay on the heap for
  // this object's lifetime. X and Y are the row's top left in box coordinates.
  struct TRow {
    QTextLine Line;
    i64 X = 0, Y = 0;
  };
  std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
  std::vector<TRow> rows_;
  TArea bounds_;
  // The font's line height, at least 1.
  i64 rowHeight_ = 0;
};

// Splits on CR, LF or CRLF, counting CRLF as one break. A trailing break adds an empty last
// paragraph, and empty text gives one empty paragraph. Example: "a\r\nb\n" gives "a", "b", "".
std::vector<QString> Paragraphs(const QString& text) {
  std::vector<QString> result;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    result.push_back(text.mid(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  result.push_back(text.mid(start));
  return result;
}

TTextRows::TTextRows(const QString& text, const QFont& font, const TTextLayoutOptions& options,
                     const TArea& box, i64 wrapWidth) {
  const QFontMetrics metrics(font);
  rowHeight_ = std::max(metrics.height(), 1);
  // RowPitch is a signed 16-bit gap added to the row height. advance stays at least 1: height 16
  // with pitch -20 still moves each row down 1 pixel.
  const i64 pitch = static_cast<std::int16_t>(static_cast<std::uint16_t>(options.RowPitch));
  const i64 advance = std::max<i64>(rowHeight_ + pitch, 1);
  // Line widths are fixed-point in Qt; this is wider than any row it can lay out.
  constexpr qreal kUnbounded = 1e6;
  // Without wrapping, each paragraph is one row, because lines are given a width no row reaches.
  const bool wrap = options.WordWrap && wrapWidth > 0;
  const qreal lineWidth = wrap ? qreal(std::min<i64>(wrapWidth, i64(kUnbounded))) : kUnbounded;

  // Rows are laid out left-aligned at x 0. Alignment is applied below through row.X, using each
  // row's natural width.
  QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
  option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
  option.setTabStopDistance(std::max(metrics.averageCharWidth(), 1) * 8);
  std::vector<i64> widths;
  for (const QString& paragraph : Paragraphs(text)) {
    auto& layout = paragraphs_.emplace_back(std::make_unique<QTextLayout>(paragraph, font));
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    // Every line sits at the layout's origin, because its place is given as the draw offset in
    // Draw. Widths are rounded up to whole pixels.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      line.setLineWidth(lineWidth);
      line.setPosition(QPointF(0, 0));
      rows_.push_back({line, 0, 0});
      widths.push_back(i64(std::ceil(line.naturalTextWidth())));
    }
    layout->endLayout();
  }
  // If no line was made, bounds_ stays empty, which callers treat as nothing to draw.
  if (rows_.empty()) return;

  const i64 border = std::max(options.Border, 0);
  // The box less the border on each side, never inverted.
  const TArea inner{box.Left + border, box.Top + border,
                    std::max(box.Right - border, box.Left + border),
                    std::max(box.Bottom - border, box.Top + border)};
  // The last row's top plus one row height. Example: 3 rows, advance 20, height 16 gives 56.
  const i64 textHeight = i64(rows_.size() - 1) * advance + rowHeight_;
  i64 top = inner.Top;
  // Layout 1 centres vertically and 2 aligns to the bottom; other values keep the top. Text taller
  // than the box starts above it when centred or bottom-aligned.
  if (options.Layout == 1) top += (inner.Height() - textHeight) / 2;
  if (options.Layout == 2) top = inner.Bottom - textHeight;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    TRow& row = rows_[i];
    const i64 width = widths[i];
    // Alignment 1 is right, 2 is centre, and others are left. Example: inner 10..110 with width 40
    // gives X=70 on the right and 40 centred.
    switch (options.Alignment) {
      case 1: row.X = inner.Right - width; break;
      case 2: row.X = inner.Left + (inner.Width() - width) / 2; break;
      default: row.X = inner.Left; break;
    }
    row.Y = top + i64(i) * advance;
    // Rows of zero width still count one pixel, so an empty line adds to the bounds.
    bounds_ = bounds_.United({row.X, row.Y, row.X + std::max<i64>(width, 1), row.Y + rowHeight_});
  }
}

void TTextRows::Draw(QPainter& painter, const TArea& area) const {
  for (const TRow& row : rows_) {
    // Skips rows whose ink, allowing a row height of slack, cannot reach the area's rows.
    if (row.Y + 2 * rowHeight_ <= area.Top || row.Y - rowHeight_ >= area.Bottom) continue;
    // Rows far outside the area in x are cut off by the painter's device.
    row.Line.draw(&painter, QPointF(qreal(row.X), qreal(row.Y)));
  }
}

// ---------------------------------------------------------------------------------------------
// Masks: one byte of coverage per pixel over an area.

struct TMask {
  // Area is in the painter's logical coordinates; Image holds one coverage byte per pixel of it.
  TArea Area;
  QImage Image;  // Format_Alpha8, Area's size

  // Coverage at (x, y), 0 outside the area.
  int At(i64 x, i64 y) const {
    if (x < Area.Left || y < Area.Top || x >= Area.Right || y >= Area.Bottom) return 0;
    return Image.constScanLine(int(y - Area.Top))[x - Area.Left];
  }
};

// A random number in 0..2^32-1 for a pixel, the same for the same pixel and salt.
std::uint32_t PixelHash(i64 x, i64 y, std::uint64_t salt) {
  // Depends only on x, y and salt, so each redraw produces the same spray and noise pattern.
  std::uint64_t h = std::uint64_t(x) * 0x9E3779B97F4A7C15ull;
  h ^= (std::uint64_t(y) + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  h ^= salt;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 31;
  return std::uint32_t(h >> 32);
}

// A random value in -1..1 for a pixel.
double PixelRandom(i64 x, i64 y, std::uint64_t salt) {
  // Maps 0 to -1 and 2^32-1 to exactly 1.
  return PixelHash(x, y, salt) / 2147483647.5 - 1.0;
}

// Separate salts give a pixel unrelated values for the spray's x offset, its y offset and the
// noise.
constexpr std::uint64_t kSpraySaltX = 0x5350524159ull;
constexpr std::uint64_t kSpraySaltY = 0x5350524160ull;
constexpr std::uint64_t kNoiseSalt = 0x4E4F495345ull;

// Keeps the edge of each glyph: a pixel's coverage less the least coverage around it.
void KeepOutline(QImage& mask) {
  // The copy lets every pixel read its neighbours' original values. Pixels beyond the image count
  // as 0. Example: a 255 pixel with four 255 neighbours becomes 0, and a 255 pixel next to a 0
  // stays 255.
  const QImage source = mask.copy();
  const int w = source.width(), h = source.height();
  for (int y = 0; y < h; ++y) {
    const uchar* above = y > 0 ? source.constScanLine(y - 1) : nullptr;
    const uchar* line = source.constScanLine(y);
    const uchar* below = y + 1 < h ? source.constScanLine(y + 1) : nullptr;
    uchar* out = mask.scanLine(y);
    for (int x = 0; x < w; ++x) {
      int least = line[x];
      least = std::min<int>(least, x > 0 ? line[x - 1] : 0);
      least = std::min<int>(least, x + 1 < w ? line[x + 1] : 0);
      least = std::min<int>(least, above ? above[x] : 0);
      least = std::min<int>(least, below ? below[x] : 0);
      out[x] = uchar(line[x] - least);
    }
  }
}

// Each pixel takes the coverage of a pixel up to `reach` away, picked at random by its place
// relative to `origin`.
void Spray(TMask& mask, double reach, i64 originX, i64 originY) {
  // Offsets are keyed to the place relative to origin, so the pattern moves with the box. Each
  // offset is rounded into -reach..reach, and sources outside the area read as 0.
  const TMask source{mask.Area, mask.Image.copy()};
  for (i64 y = mask.Area.Top; y < mask.Area.Bottom; ++y) {
    uchar* out = mask.Image.scanLine(int(y - mask.Area.Top));
    for (i64 x = mask.Area.Left; x < mask.Area.Right; ++x) {
      const i64 rx = x - originX, ry = y - originY;
      const i64 dx = std::lround(PixelRandom(rx, ry, kSpraySaltX) * reach);
      const i64 dy = std::lround(PixelRandom(rx, ry, kSpraySaltY) * reach);
      out[x - mask.Area.Left] = uchar(source.At(x + dx, y + dy));
    }
  }
}

// One box blur of radius `whole` + `part` / 256 along `count` values `stride` apart, outside
// values 0: the two values at distance whole + 1 count with weight part / 256.
void BoxBlurLine(uchar* values, int count, std::ptrdiff_t stride, int whole, int part,
                 std::vector<int>& scratch) {
  // The line is copied first because results are written back in place.
  scratch.assign(std::size_t(count), 0);
  for (int i = 0; i < count; ++i) scratch[std::size_t(i)] = values[i * stride];
  auto at = [&](i64 i) { return i >= 0 && i < count ? scratch[std::size_t(i)] : 0; };
  // Each whole sample weighs 256 and the two edge samples weigh part each. Example: whole 1, part
  // 128, all values 100 gives divisor 1024 and total 76800+25600, so the result is 100.
  const i64 divisor = i64{256} * (2 * whole + 1) + 2 * part;
  i64 sum = 0;
  for (i64 j = -whole; j <= whole; ++j) sum += at(j);
  for (int i = 0; i < count; ++i) {
    const i64 edges = at(i64{i} - whole - 1) + at(i64{i} + whole + 1);
    const i64 total = sum * 256 + edges * part;
    values[i * stride] = uchar((total + divisor / 2) / divisor);
    // Slides the window one place: adds the value entering on the right and drops the one leaving
    // on the left.
    sum += at(i64{i} + whole + 1) - at(i64{i} - whole);
  }
}

// Three box blurs each way, which together come close to a Gaussian reaching `reach` pixels.
void Blur(QImage& mask, double reach) {
  // Each of the three passes uses a third of the reach, split into whole pixels and 256ths.
  // Example: reach 3.5 gives radius 1.167, whole 1, part 43. Each pass blurs rows first, then
  // columns spaced bytesPerLine apart.
  if (reach <= 0 || mask.isNull()) return;
  const double radius = reach / 3;
  const int whole = int(radius);
  const int part = int(std::lround((radius - whole) * 256));
  if (whole == 0 && part == 0) return;
  std::vector<int> scratch;
  const int w = mask.width(), h = mask.height();
  const std::ptrdiff_t stride = mask.bytesPerLine();
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) BoxBlurLine(mask.scanLine(y), w, 1, whole, part, scratch);
    uchar* bits = mask.bits();
    for (int x = 0; x < w; ++x) BoxBlurLine(bits + x, h, stride, whole, part, scratch);
  }
}

// Whole pixels, rounded up.
i64 Reach(double pixels) { return i64(std::ceil(pixels)); }

// How far the text's final mask may reach beyond the glyphs' own pixels.
i64 TextReach(const TEffectValues& v) { return Reach(v.BlurReach) + Reach(v.SprayReach) + 1; }

// The text's final coverage (outline, spray and blur applied) over at least `needed`, which
// must hold no more than kMaxWorkPixels with its margin. `origin` is the box's top left.
TMask BuildTextMask(const TTextRows& rows, const TArea& needed, const TEffectValues& v,
                    i64 originX, i64 originY) {
  // The mask extends past needed by the effect's reach, so spray and blur can draw on glyph pixels
  // outside it. A failed allocation returns an empty mask, which reads as 0 everywhere.
  TMask mask{needed.Grown(TextReach(v) + 1), {}};
  mask.Image = QImage(int(mask.Area.Width()), int(mask.Area.Height()), QImage::Format_Alpha8);
  if (mask.Image.isNull()) return {};
  mask.Image.fill(0);
  {
    QPainter painter(&mask.Image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(255, 255, 255));
    // The shift lets rows draw in logical coordinates. The painter is closed before the pixel
    // steps below.
    painter.translate(-qreal(mask.Area.Left), -qreal(mask.Area.Top));
    rows.Draw(painter, mask.Area);
  }
  // Order matters: the outline is taken from sharp glyphs, then sprayed, then blurred.
  if (v.Outline) KeepOutline(mask.Image);
  if (v.SprayReach > 0) Spray(mask, v.SprayReach, originX, originY);
  Blur(mask.Image, v.BlurReach);
  return mask;
}

// ---------------------------------------------------------------------------------------------
// Fills: the colour of the glyphs at each pixel, premultiplied.

QRgb Mix(QRgb from, QRgb to, double t) {
  // Interpolates each channel linearly, from `from` at t=0 to `to` at t=1; the result is opaque.
  auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
  return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)),
              channel(qBlue(from), qBlue(to)));
}

// The gradient's colours along one direction: `count` values from `first` on, over the text's
// rows from `low` to `high` (exclusive). `fromCentre`: the start colour in the middle.
std::vector<QRgb> GradientColors(QRgb start, QRgb end, bool reversed, bool fromCentre, i64 first,
                                 i64 count, i64 low, i64 high) {
  // t runs from 0 at low to 1 at high-1. With fromCentre, it is 0 in the middle and 1 at either
  // end, and values outside the text are clamped. Example: low 0, high 11 gives middle 5, so p=5
  // yields 0.5 linear and 0 from centre.
  std::vector<QRgb> colors(std::size_t(std::max<i64>(count, 0)));
  const double span = double(std::max<i64>(high - low - 1, 1));
  const double middle = (low + high - 1) / 2.0;
  for (i64 i = 0; i < count; ++i) {
    const i64 p = first + i;
    double t = fromCentre ? std::abs(p - middle) / (span / 2) : (p - low) / span;
    t = std::clamp(t, 0.0, 1.0);
    colors[std::size_t(i)] = Mix(start, end, reversed ? 1 - t : t);
  }
  return colors;
}

void FillWithGradient(QImage& fill, const TArea& area, const TTextEffect& e, const TArea& text) {
  const QRgb start = ToQRgb(e.GradientStartColor), end = ToQRgb(e.GradientEndColor);
  const TGradientStyle style = e.GradientStyle;
  // The three top-to-bottom styles vary by row; every other style varies by column.
  const bool vertical = style == gsTopToBottom || style == gsBottomToTop || style == gsCenterToTB;
  const bool reversed = style == gsRightToLeft || style == gsBottomToTop;
  const bool fromCentre = style == gsCenterToLR || style == gsCenterToTB;
  if (vertical) {
    // One colour per row of the area, indexed from area.Top, since the fill is area-sized.
    const auto colors = GradientColors(start, end, reversed, fromCentre, area.Top, area.Height(),
                                       text.Top, text.Bottom);
    for (int y = 0; y < fill.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(fill.scanLine(y));
      std::fill(line, line + fill.width(), colors[std::size_t(y)]);
    }
  } else {
    const auto colors = GradientColors(start, end, reversed, fromCentre, area.Left, area.Width(),
                                       text.Left, text.Right);
    for (int y = 0; y < fill.height(); ++y)
      std::copy(colors.begin(), colors.end(), reinterpret_cast<QRgb*>(fill.scanLine(y)));
  }
}

// Decoded texture pictures, a few per thread, so that a text redrawn every few milliseconds does
// not decode its picture each time. Large pictures are decoded every time rather than kept.
QImage TextureImage(const TPicture& picture) {
  // A per-thread most-recently-used list. A hit moves to the front, new pictures go to the front,
  // and entries beyond four drop from the back. Pictures above four million pixels are not kept.
  struct TEntry {
    TPicture Picture;
    QImage Image;
  };
  constexpr std::size_t kEntries = 4;
  constexpr i64 kMaxKeptPixels = i64{4} * 1024 * 1024;
  thread_local std::list<TEntry> cache;
  for (auto it = cache.begin(); it != cache.end(); ++it) {
    if (it->Picture != picture) continue;
    cache.splice(cache.begin(), cache, it);
    return cache.front().Image;
  }
  QImage image = PictureToImage(picture);
  if (i64{image.width()} * image.height() <= kMaxKeptPixels) {
    cache.push_front({picture, image});
    if (cache.size() > kEntries) cache.pop_back();
  }
  return image;
}

void PaintTexture(QImage& fill, const TArea& area, const QImage& texture, TTextureMode mode,
                  const TArea& text) {
  QPainter painter(&fill);
  // Shifted so the texture is placed relative to the text's bounds in logical coordinates.
  painter.translate(-qreal(area.Left), -qreal(area.Top));
  const QRectF textRect(qreal(text.Left), qreal(text.Top), qreal(text.Width()),
                        qreal(text.Height()));
  switch (mode) {
    case tmStretched:
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(textRect, texture);
      break;
    // Centred on the text's bounds, using integer halves.
    case tmCenter:
      painter.drawImage(QPointF(qreal(text.Left + (text.Width() - texture.width()) / 2),
                                qreal(text.Top + (text.Height() - texture.height()) / 2)),
                        texture);
      break;
    case tmNormal:
      painter.drawImage(textRect.topLeft(), texture);
      break;
    // Tiles are anchored at the bounds' top left and cover the whole area; unknown modes tile too.
    case tmTiled:
    default: {
      QBrush brush(texture);
      brush.setTransform(QTransform::fromTranslate(textRect.left(), textRect.top()));
      painter.fillRect(QRectF(qreal(area.Left), qreal(area.Top), qreal(area.Width()),
                              qreal(area.Height())),
                       brush);
      break;
    }
  }
}

void AddNoise(QImage& fill, const TArea& area, int noise, i64 originX, i64 originY) {
  // Up to 255 at 100 percent, for example 50 gives 127.5. The same shift goes to all three
  // channels and is clamped to 0..alpha, keeping the colour a valid premultiplied value.
  const double amplitude = noise * 255 / 100.0;
  for (int y = 0; y < fill.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(fill.scanLine(y));
    for (int x = 0; x < fill.width(); ++x) {
      const QRgb c = line[x];
      const int alpha = qAlpha(c);
      const int delta = int(std::lround(
          PixelRandom(area.Left + x - originX, area.Top + y - originY, kNoiseSalt) * amplitude));
      auto shifted = [&](int channel) { return std::clamp(channel + delta, 0, alpha); };
      line[x] = qRgba(shifted(qRed(c)), shifted(qGreen(c)), shifted(qBlue(c)), alpha);
    }
  }
}

// The glyphs' colours over `area`, Format_ARGB32_Premultiplied.
QImage BuildFill(const TArea& area, const QColor& fontColor, const TTextEffect& e,
                 const TEffectValues& v, const TArea& text, i64 originX, i64 originY) {
  // Opaque colour first, then the texture on top, then noise. A failed allocation returns the null
  // image.
  QImage fill(int(area.Width()), int(area.Height()), QImage::Format_ARGB32_Premultiplied);
  if (fill.isNull()) return fill;
  if (e.GradientEnabled)
    FillWithGradient(fill, area, e, text);
  else
    fill.fill(qPremultiply(fontColor.rgba()));
  if (e.TextureEnabled) {
    const QImage texture = TextureImage(e.TexturePicture);
    if (!texture.isNull()) PaintTexture(fill, area, texture, e.TextureMode, text);
  }
  if (v.Noise > 0) AddNoise(fill, area, v.Noise, originX, originY);
  return fill;
}

// ---------------------------------------------------------------------------------------------
// Painting

int Times(int a, int b) {  // a * b / 255, rounded
  // Example: 255*255 gives t=65153, then 65407>>8 = 255; 128*255 gives 128.
  const int t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// Text over its shadow over `area`, Format_ARGB32_Premultiplied.
QImage Compose(const TArea& area, const QImage& fill, const TMask& text, const TMask* shadow,
               QRgb shadowColor, const TEffectValues& v) {
  // Text colour is scaled by its coverage. Shadow coverage is read back at the offset and scaled
  // by ShadowAlpha. Only the text's remaining transparency lets it through, so a stays within 255
  // and the result stays premultiplied.
  QImage out(int(area.Width()), int(area.Height()), QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return out;
  for (int y = 0; y < out.height(); ++y) {
    const i64 py = area.Top + y;
    const auto* colors = reinterpret_cast<const QRgb*>(fill.constScanLine(y));
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const i64 px = area.Left + x;
      const int coverage = text.At(px, py);
      const QRgb c = colors[x];
      int a = Times(qAlpha(c), coverage), r = Times(qRed(c), coverage),
          g = Times(qGreen(c), coverage), b = Times(qBlue(c), coverage);
      if (shadow && a < 255) {
        const int sa = shadow->At(px - v.ShadowX, py - v.ShadowY) * v.ShadowAlpha / 100;
        const int under = Times(sa, 255 - a);
        r += Times(qRed(shadowColor), under);
        g += Times(qGreen(shadowColor), under);
        b += Times(qBlue(shadowColor), under);
        a += under;
      }
      line[x] = qRgba(r, g, b, a);
    }
  }
  return out;
}

// The mirrors and the turn, about the box's centre.
QTransform EffectTransform(const QRect& box, const TEffectValues& v) {
  // Turns by -Angle, then mirrors, both about the box's centre. Qt's y axis points down, so a
  // positive Angle turns the text anticlockwise on screen.
  QTransform t;
  if (v.Angle == 0 && !v.HorzMirror && !v.VertMirror) return t;
  const qreal cx = box.x() + box.width() / 2.0, cy = box.y() + box.height() / 2.0;
  t.translate(cx, cy);
  t.rotate(-v.Angle);
  t.scale(v.HorzMirror ? -1 : 1, v.VertMirror ? -1 : 1);
  t.translate(-cx, -cy);
  return t;
}

// What the painter can change (its device within its clip), in its logical coordinates; empty
// when it cannot tell.
TArea PaintableArea(const QPainter& painter) {
  // Maps the device's rectangle back through the inverse transform and cuts it to the clip bounds.
  // It is grown by one pixel for rounding. With no device or a transform that cannot be inverted,
  // the result is empty and nothing is drawn.
  const QPaintDevice* device = painter.device();
  bool invertible = false;
  const QTransform inverse = painter.combinedTransform().inverted(&invertible);
  if (!device || !invertible) return {};
  QRectF area = inverse.mapRect(QRectF(0, 0, device->width(), device->height()));
  if (painter.hasClipping()) area = area.intersected(painter.clipBoundingRect());
  return TArea::Of(area.toAlignedRect()).Grown(1);
}

}  // namespace

void DrawEffectText(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                    const QColor& fontColor, const TTextEffect& effect,
                    const TTextLayoutOptions& options) {
  const TEffectValues v = ValuesOf(effect);
  // Zero alpha or empty text draws nothing.
  if (v.Alpha == 0 || text.isEmpty()) return;
  const TArea boxArea = TArea::Of(box);
  const TArea visible = boxArea.Intersected(PaintableArea(painter));
  if (visible.Empty()) return;
  const QTransform transform = EffectTransform(box, v);

  // The part of the unturned picture that lands in the visible part of the box.
  TArea needed = visible;
  // The picture is built unturned and turned when painted, so the region to build is the visible
  // part mapped back through the inverse transform.
  if (!transform.isIdentity())
    needed = TArea::Of(transform.inverted().mapRect(QRectF(visible.ToRect())).toAlignedRect())
                 .Grown(1);

  // The box less both borders, at least 1.
  const i64 wrapWidth = boxArea.Width() - 2 * i64{std::max(options.Border, 0)};
  const TTextRows rows(text, font, options, boxArea, std::max<i64>(wrapWidth, 1));
  if (rows.Bounds().Empty()) return;
  // Row bounds cover advances only, so they are grown by one row height to hold overhanging ink.
  const TArea ink = rows.Bounds().Grown(rows.InkSlack());
  // Only where the text's ink and its effect reach can land needs building; the shadow part adds
  // the shadow's blur and offset.
  const TArea textPart = needed.Intersected(ink.Grown(TextReach(v)));
  const i64 shadowReach = Reach(v.ShadowBlurReach);
  const TArea shadowPart =
      v.Shadow
          ? needed.Intersected(ink.Grown(TextReach(v) + shadowReach).Moved(v.ShadowX, v.ShadowY))
          : TArea{};
  const TArea area = textPart.United(shadowPart);
  if (area.Empty()) return;
  const i64 margin = TextReach(v) + shadowReach + 4;
  // Counts the same margin BuildTextMask adds, so the masks stay near the pixel limit; larger work
  // draws nothing.
  if ((area.Width() + 2 * margin) * (area.Height() + 2 * margin) > kMaxWorkPixels) return;

  TMask textMask;
  // The box's top left anchors the spray and noise patterns.
  if (!textPart.Empty()) textMask = BuildTextMask(rows, textPart, v, boxArea.Left, boxArea.Top);
  TMask shadowMask;
  if (!shadowPart.Empty()) {
    // The shadow's mask is built where the text itself lies, grown by the shadow's blur. It gets
    // the text effects and then the shadow blur on top.
    shadowMask = BuildTextMask(rows, shadowPart.Moved(-v.ShadowX, -v.ShadowY).Grown(shadowReach),
                               v, boxArea.Left, boxArea.Top);
    Blur(shadowMask.Image, v.ShadowBlurReach);
  }
  // Gradients and textures are placed against the rows' bounds.
  const QImage fill =
      BuildFill(area, fontColor, effect, v, rows.Bounds(), boxArea.Left, boxArea.Top);
  if (fill.isNull()) return;
  const QImage picture = Compose(area, fill, textMask, shadowPart.Empty() ? nullptr : &shadowMask,
                                 ToQRgb(effect.ShadowColor), v);
  if (picture.isNull()) return;

  painter.save();
  // save and restore keep the clip, opacity and transform changes local. The effect transform is
  // combined with the painter's own.
  painter.setClipRect(box, Qt::IntersectClip);
  painter.setOpacity(painter.opacity() * v.Alpha / 100.0);
  if (!transform.isIdentity()) {
    painter.setTransform(transform, true);
    // Turns that are not multiples of 90 degrees resample pixels, so they are smoothed.
    if (v.Angle % 90 != 0) painter.setRenderHint(QPainter::SmoothPixmapTransform);
  }
  painter.drawImage(QPointF(qreal(area.Left), qreal(area.Top)), picture);
  painter.restore();
}

QImage RenderEffectText(QSize size, const QString& text, const QFont& font,
                        const QColor& fontColor, const TTextEffect& effect,
                        const TTextLayoutOptions& options) {
  // An empty size gives a null image.
  if (size.isEmpty()) return {};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    // The whole image is the box; the result is returned without premultiplication.
    DrawEffectText(painter, QRect(QPoint(0, 0), size), text, font, fontColor, effect, options);
  }
  return image.convertToFormat(QImage::Format_ARGB32);
}

QSize MeasureEffectText(const QString& text, const QFont& font, const TTextLayoutOptions& options,
                        int width) {
  const i64 border = std::max(options.Border, 0);
  // Zero disables wrapping when word wrap is off or no positive width is given.
  const i64 wrapWidth = options.WordWrap && width > 0 ? std::max<i64>(width - 2 * border, 1) : 0;
  // Empty text is measured as a single space, so the size still holds one row. Only the bounds'
  // width and height are used, so the box is left empty.
  const TTextRows rows(text.isEmpty() ? QStringLiteral(" ") : text, font, options, TArea{},
                       wrapWidth);
  const TArea& bounds = rows.Bounds();
  auto size = [&](i64 extent) {
    // Adds the border on both sides and clamps into int.
    return int(std::clamp<i64>(extent + 2 * border, 0, std::numeric_limits<int>::max()));
  };
  return {size(bounds.Width()), size(bounds.Height())};
}

}  // namespace ks
