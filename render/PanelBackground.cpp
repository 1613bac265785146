/*
 * Paints a panel background in order: fill, then picture, then either grid dots or the caption
 * followed by the border. All geometry is done in 64-bit Box edges and converted back to QRect
 * only through clamped ints. VisiblePart limits each step to what the painter's device and clip
 * can show, so tile and dot loops walk only reachable indices. The painter's state is saved on
 * entry and restored on exit.
 */
#include "render/PanelBackground.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "render/Color.h"
#include "render/Gradient.h"

namespace ks {
namespace {

using i64 = std::int64_t;

// Edges, right and bottom exclusive, in 64 bits so that sums and products cannot overflow.
struct Box {
  i64 Left, Top, Right, Bottom;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
};

// A negative extent is turned round; for example, x=10 and width=-4 gives 6..10.
Box BoxOf(const QRect& r) {
  const i64 x0 = r.x(), y0 = r.y();
  const i64 x1 = x0 + r.width(), y1 = y0 + r.height();
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// The result may be empty, with Right <= Left; callers test Empty.
Box Intersect(const Box& a, const Box& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
}

// The clamp uses half the int range, so `ToInt(Right) - left` in ToQRect cannot overflow int.
int ToInt(i64 v) {
  return static_cast<int>(
      std::clamp<i64>(v, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}

QRect ToQRect(const Box& b) {
  const int left = ToInt(b.Left), top = ToInt(b.Top);
  return QRect(left, top, ToInt(b.Right) - left, ToInt(b.Bottom) - top);
}

// The clamp keeps the value inside the 64-bit range before the cast.
i64 Floor(double v) { return static_cast<i64>(std::clamp(std::floor(v), -4e18, 4e18)); }
i64 Ceil(double v) { return static_cast<i64>(std::clamp(std::ceil(v), -4e18, 4e18)); }

// The part of `client` the painter can change: its device's area in the painter's coordinates and
// its clip, if any.
Box VisiblePart(const QPainter& painter, const Box& client) {
  Box visible = client;
  if (const QPaintDevice* device = painter.device()) {
    bool invertible = false;
    // The device rectangle is mapped back into painter coordinates. A non-invertible transform,
    // such as a zero scale, skips this bound.
    const QTransform inverse = painter.transform().inverted(&invertible);
    if (invertible) {
      const QRectF r = inverse.mapRect(QRectF(0, 0, device->width(), device->height()));
      visible = Intersect(visible, {Floor(r.left()), Floor(r.top()), Ceil(r.right()),
                                    Ceil(r.bottom())});
    }
  }
  if (painter.hasClipping()) {
    const QRectF r = painter.clipBoundingRect();
    visible = Intersect(visible, {Floor(r.left()), Floor(r.top()), Ceil(r.right()),
                                  Ceil(r.bottom())});
  }
  return visible;
}

// Index range [first, last] of the steps `origin + step * i` (i from 0 to count) that fall in
// [from, to). `step` is at least 1.
struct Steps {
  i64 First, Last;
};
// Example: origin 10, step 4, count 5 and range [17, 30) give first = (7+3)/4 = 2 (x=18) and last
// = min(5, 19/4) = 4 (x=26). When `to` is not past the origin, last is -1 and the range is empty.
Steps StepsWithin(i64 origin, i64 step, i64 count, i64 from, i64 to) {
  const i64 first = std::max<i64>(0, (std::max(from, origin) - origin + step - 1) / step);
  const i64 last = std::min(count, to <= origin ? i64{-1} : (to - 1 - origin) / step);
  return {first, last};
}

void PaintPicture(QPainter& painter, TPictureStyle style, const QImage& picture,
                  const Box& client, const Box& visible) {
  const i64 w = picture.width(), h = picture.height();
  const i64 width = client.Right - client.Left, height = client.Bottom - client.Top;
  switch (style) {
    case psNormal:
      painter.drawImage(QPoint(ToInt(client.Left), ToInt(client.Top)), picture);
      break;
    // A picture larger than the rectangle gets a negative offset and is centred over it.
    case psCenter:
      painter.drawImage(
          QPoint(ToInt(client.Left + (width - w) / 2), ToInt(client.Top + (height - h) / 2)),
          picture);
      break;
    case psStretch:
      painter.drawImage(ToQRect(client), picture);
      break;
    case psTile: {
      // The count width / w lets the index reach a last partial tile. Example: with w=32, Left=0
      // and visible Left=40, first = 71/32 = 2; tile 1 at 32..63 still covers 40, hence the step
      // back below.
      const Steps columns = StepsWithin(client.Left, w, width / w, visible.Left, visible.Right);
      const Steps rows = StepsWithin(client.Top, h, height / h, visible.Top, visible.Bottom);
      // A tile that starts left of or above the visible part may still reach into it.
      const i64 firstColumn = std::max<i64>(0, columns.First - 1);
      const i64 firstRow = std::max<i64>(0, rows.First - 1);
      for (i64 j = firstRow; j <= rows.Last; ++j)
        for (i64 i = firstColumn; i <= columns.Last; ++i)
          painter.drawImage(QPoint(ToInt(client.Left + i * w), ToInt(client.Top + j * h)),
                            picture);
      break;
    }
    default:  // psAutoSize and unknown styles
      break;
  }
}

// One-pixel-wide pieces of the border, inclusive coordinates, cut to the visible part.
class BorderPen {
 public:
  // The pen holds the painter by reference, so it must not outlive it.
  BorderPen(QPainter& painter, const Box& visible) : painter_(painter), visible_(visible) {}

  void Span(i64 x0, i64 y0, i64 x1, i64 y1, QRgb color) const {
    // Inclusive ends become exclusive by adding one, and anything outside the visible part is
    // dropped before filling.
    const Box b = Intersect({x0, y0, x1 + 1, y1 + 1}, visible_);
    if (!b.Empty()) painter_.fillRect(ToQRect(b), QColor::fromRgba(color));
  }
  void Pixel(i64 x, i64 y, QRgb color) const { Span(x, y, x, y, color); }
  void Outline(i64 left, i64 top, i64 right, i64 bottom, QRgb color) const {
    // GDI-style outline of left..right-1 x top..bottom-1.
    if (right <= left || bottom <= top) return;
    // The top, bottom, left and right edges are drawn in that order; the corners are painted twice
    // in the same colour.
    Span(left, top, right - 1, top, color);
    Span(left, bottom - 1, right - 1, bottom - 1, color);
    Span(left, top, left, bottom - 1, color);
    Span(right - 1, top, right - 1, bottom - 1, color);
  }

 private:
  QPainter& painter_;
  Box visible_;
};

// Each channel is averaged with truncation; 255 and 0 give 127. Alpha is not carried over.
QRgb Average(QRgb a, QRgb b) {
  return qRgb((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2, (qBlue(a) + qBlue(b)) / 2);
}

void PaintBorder(QPainter& painter, const TPanelBack& back, const Box& c, const Box& visible) {
  const QRgb highlight = ToQRgb(back.HighlightColor), shadow = ToQRgb(back.ShadowColor);
  const bool lowered = back.BorderStyle == pbbsLowered, raised = back.BorderStyle == pbbsRaised;
  const bool deep = lowered || raised;
  // For flat or unknown styles, both colours are the highlight, so M equals it too and no corner
  // pixels stand out.
  const QRgb x = raised ? shadow : highlight;
  const QRgb y = lowered ? shadow : highlight;
  const QRgb m = Average(x, y);
  const BorderPen pen(painter, visible);
  const i64 L = c.Left, T = c.Top, R = c.Right, B = c.Bottom;
  switch (back.Border) {
    case pbbBox:
      // For L=T=0 and R=B=10, the left and top run 0..8 in Y, and the right (x=9) and bottom (y=9,
      // from x=1) run in X. The M pixels come last, so (9,0) overwrites the right line's end, and
      // (0,9) was left unpainted until then.
      pen.Span(L, T, L, B - 2, y);
      pen.Span(L, T, R - 2, T, y);
      pen.Span(R - 1, T, R - 1, B - 1, x);
      pen.Span(L + 1, B - 1, R - 1, B - 1, x);
      pen.Pixel(L, B - 1, m);
      pen.Pixel(R - 1, T, m);
      break;
    case pbbFrame:
      // The X outline is moved one pixel down-right and the Y outline one pixel up-left and drawn
      // over it, giving a two-tone etched edge.
      pen.Outline(L + 1, T + 1, R, B, x);
      if (deep) pen.Outline(L, T, R - 1, B - 1, y);
      break;
    case pbbLeftLine:
      pen.Span(L, T, L, B - 1, y);
      if (deep) {
        pen.Span(L + 1, T, L + 1, B - 1, x);
        pen.Pixel(L + 1, T, m);
        pen.Pixel(L, B - 1, m);
      }
      break;
    case pbbTopLine:
      pen.Span(L, T, R - 1, T, y);
      if (deep) {
        pen.Span(L, T + 1, R - 1, T + 1, x);
        pen.Pixel(L, T + 1, m);
        pen.Pixel(R - 1, T, m);
      }
      break;
    case pbbRightLine:
      // The line sits at R - 2, so the 3-D line at R - 1 still falls inside the rectangle.
      pen.Span(R - 2, T, R - 2, B - 1, y);
      if (deep) {
        pen.Span(R - 1, T, R - 1, B - 1, x);
        pen.Pixel(R - 1, T, m);
        pen.Pixel(R - 2, B - 1, m);
      }
      break;
    case pbbBottomLine:
      pen.Span(L, B - 2, R - 1, B - 2, y);
      if (deep) {
        pen.Span(L, B - 1, R - 1, B - 1, x);
        pen.Pixel(L, B - 1, m);
        pen.Pixel(R - 1, B - 2, m);
      }
      break;
    default:  // pbbNone and unknown values
      break;
  }
}

void PaintGridDots(QPainter& painter, const Box& c, const Box& visible, i64 gx, i64 gy) {
  // The guard also keeps the divisions below away from zero.
  if (gx < 1 || gy < 1) return;
  // A dot at exactly L + count*gx = R is excluded because the visible bound is exclusive.
  const Steps columns = StepsWithin(c.Left, gx, (c.Right - c.Left) / gx, visible.Left,
                                    visible.Right);
  const Steps rows = StepsWithin(c.Top, gy, (c.Bottom - c.Top) / gy, visible.Top,
                                 visible.Bottom);
  if (columns.Last < columns.First || rows.Last < rows.First) return;
  const QColor black(0, 0, 0);
  for (i64 j = rows.First; j <= rows.Last; ++j)
    for (i64 i = columns.First; i <= columns.Last; ++i)
      painter.fillRect(QRect(ToInt(c.Left + i * gx), ToInt(c.Top + j * gy), 1, 1), black);
}

}  // namespace

void PaintPanelBackground(QPainter& painter, const TPanelBack& back, TColor panelColor,
                          const QRect& rect, const QImage* picture, int gridX, int gridY,
                          bool paintGrid, const std::function<void(QPainter&)>& paintCaption) {
  // An inactive painter has nothing to draw on.
  if (!painter.isActive()) return;
  const Box client = BoxOf(rect);
  if (client.Empty()) return;
  // This is the normalised rectangle, so the gradient gets the same orientation the Box uses.
  const QRect clientRect = ToQRect(client);
  painter.save();
  // Antialiasing is off so the one-pixel spans and dots land on whole pixels.
  painter.setRenderHint(QPainter::Antialiasing, false);
  const Box visible = VisiblePart(painter, client);
  if (!visible.Empty()) {
    // The existing clip is kept and narrowed. This clip also cuts off the extra row or column that
    // the full-range gradient styles paint past the edge.
    painter.setClipRect(ToQRect(visible),
                        painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    FillPanelBackground(painter, back.GradientStyle, panelColor, back.GradientColor, clientRect);
    // A zero-size picture is skipped, which keeps width / w and height / h in tiling well defined.
    if (picture != nullptr && picture->width() > 0 && picture->height() > 0)
      PaintPicture(painter, back.BackImageStyle, *picture, client, visible);
    if (paintGrid) {
      PaintGridDots(painter, client, visible, gridX, gridY);
    } else {
      if (paintCaption) {
        // The inner save keeps the callback's pen, clip or transform changes away from the border
        // painted next.
        painter.save();
        paintCaption(painter);
        painter.restore();
      }
      // The border is painted after the caption, so it stays on top.
      PaintBorder(painter, back, client, visible);
    }
  }
  painter.restore();
}

}  // namespace ks
