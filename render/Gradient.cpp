#include "render/Gradient.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/animation/Blend.h"
#include "render/Color.h"

namespace ks {
namespace {

using i64 = std::int64_t;

// Edges of a rectangle, right and bottom exclusive, in 64 bits so that sums cannot overflow.
struct Edges {
  i64 Left, Top, Right, Bottom;
};

Edges EdgesOf(const QRect& r) {
  const i64 x0 = r.x(), y0 = r.y();
  const i64 x1 = x0 + r.width(), y1 = y0 + r.height();
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

std::int32_t ToInt32(i64 v) {
  return static_cast<std::int32_t>(std::clamp<i64>(v, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
}

// BlendColor with the step kept within the way from `from` to `to`: the left half of style 7 on
// an odd width would otherwise reach one step past A in its middle column.
TColor Blend(TColor from, TColor to, i64 count, i64 index) {
  const i64 last = std::max<i64>(count, 1);
  return BlendColor(from, to, ToInt32(count), ToInt32(std::clamp<i64>(index, 0, last)));
}

// Walks the lines of a gradient that fall inside `visible`, calling paint(isRow, position, colour);
// a row runs from Left to Right (exclusive), a column from Top to Bottom (exclusive).
template <class Paint>
void WalkGradient(int style, TColor a, const Edges& e, TColor b, const Edges& visible,
                  Paint&& paint) {
  // "div" truncates toward zero, as C++'s integer division does.
  const i64 h2 = (e.Bottom - e.Top) / 2, w2 = (e.Right - e.Left) / 2;
  const i64 my = (e.Top + e.Bottom) / 2, mx = (e.Left + e.Right) / 2;
  const i64 rowSteps = e.Bottom - e.Top + 1, columnSteps = e.Right - e.Left + 1;
  const bool rowsShow = e.Right > e.Left, columnsShow = e.Bottom > e.Top;
  // Rows y in [from, to], each coloured by colour(y), only those that can be seen.
  auto rows = [&](i64 from, i64 to, auto colour) {
    if (!rowsShow) return;
    for (i64 y = std::max(from, visible.Top); y <= std::min(to, visible.Bottom - 1); ++y)
      paint(true, y, colour(y));
  };
  auto columns = [&](i64 from, i64 to, auto colour) {
    if (!columnsShow) return;
    for (i64 x = std::max(from, visible.Left); x <= std::min(to, visible.Right - 1); ++x)
      paint(false, x, colour(x));
  };
  switch (style) {
    case 1:
      rows(e.Top, e.Bottom, [&](i64 y) { return Blend(a, b, rowSteps, y - e.Top); });
      break;
    case 2:
      rows(e.Top, e.Bottom, [&](i64 y) { return Blend(b, a, rowSteps, y - e.Top); });
      break;
    case 3:
      columns(e.Left, e.Right, [&](i64 x) { return Blend(a, b, columnSteps, x - e.Left); });
      break;
    case 4:
      columns(e.Left, e.Right, [&](i64 x) { return Blend(b, a, columnSteps, x - e.Left); });
      break;
    case 5:
      rows(e.Top, my - 1, [&](i64 y) { return Blend(b, a, h2, y - e.Top); });
      rows(my, e.Bottom - 1, [&](i64 y) { return Blend(a, b, h2, y - my); });
      break;
    case 6:
      rows(e.Top, my - 1, [&](i64 y) { return Blend(a, b, h2, y - e.Top); });
      rows(my, e.Bottom - 1, [&](i64 y) { return Blend(b, a, h2, y - my); });
      break;
    case 7:
      columns(e.Left, mx - 1, [&](i64 x) { return Blend(b, a, w2, x - e.Left); });
      columns(mx, e.Right - 1, [&](i64 x) { return Blend(b, a, w2, e.Right - x); });
      break;
    case 8:
      // The left half counts its steps from the middle outwards, whatever the left edge is.
      columns(e.Left, mx - 1, [&](i64 x) { return Blend(b, a, w2, mx - 1 - x); });
      columns(mx, e.Right - 1, [&](i64 x) { return Blend(b, a, w2, x - mx); });
      break;
    default:
      break;
  }
}

QRect LineRect(const Edges& e, bool isRow, i64 position) {
  return isRow ? QRect(ToInt32(e.Left), ToInt32(position), ToInt32(e.Right - e.Left), 1)
               : QRect(ToInt32(position), ToInt32(e.Top), 1, ToInt32(e.Bottom - e.Top));
}

constexpr Edges kEverywhere{std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max(),
                            std::numeric_limits<std::int32_t>::max()};

// What the painter can reach, in its own coordinates: its clip, else its device. Lines outside it
// are not walked, so a huge rectangle costs no more than the pixels it covers.
Edges VisibleEdges(const QPainter& painter) {
  QRectF area;
  if (painter.hasClipping()) {
    area = painter.clipBoundingRect();
  } else if (const QPaintDevice* device = painter.device()) {
    bool invertible = false;
    const QTransform inverse = painter.combinedTransform().inverted(&invertible);
    if (!invertible) return kEverywhere;
    area = inverse.mapRect(QRectF(0, 0, device->width(), device->height()));
  } else {
    return kEverywhere;
  }
  const QRect r = area.toAlignedRect();
  return {i64(r.x()) - 1, i64(r.y()) - 1, i64(r.x()) + r.width() + 1, i64(r.y()) + r.height() + 1};
}

}  // namespace

void FillGradient(QPainter& painter, int style, TColor a, const QRect& rect, TColor b) {
  const Edges e = EdgesOf(rect);
  WalkGradient(style, a, e, b, VisibleEdges(painter), [&](bool isRow, i64 position, TColor c) {
    painter.fillRect(LineRect(e, isRow, position), ToQColor(c));
  });
}

void FillGradient(QImage& image, int style, TColor a, const QRect& rect, TColor b) {
  if (image.isNull()) return;
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  FillGradient(painter, style, a, rect, b);
}

int PanelGradientFillStyle(TPanelGradientStyle style) {
  switch (style) {
    case gsNone: return 0;
    case gsTopBottom: return 1;
    case gsBottomTop: return 2;
    case gsLeftRight: return 3;
    case gsRightLeft: return 4;
    case gsMiddleTopBottom: return 5;
    case gsMiddleLeftRight: return 7;
    case gsTopBottomMiddle: return 6;
    case gsLeftRightMiddle: return 8;
  }
  return 1;
}

void FillPanelBackground(QPainter& painter, TPanelGradientStyle style, TColor color,
                         TColor gradientColor, const QRect& rect) {
  const int code = PanelGradientFillStyle(style);
  if (code == 0) {
    const Edges e = EdgesOf(rect);
    painter.fillRect(QRect(ToInt32(e.Left), ToInt32(e.Top), ToInt32(e.Right - e.Left),
                           ToInt32(e.Bottom - e.Top)),
                     ToQColor(color));
  } else {
    FillGradient(painter, code, color, rect, gradientColor);
  }
}

}  // namespace ks
