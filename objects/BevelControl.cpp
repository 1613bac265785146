/*
 * Paints bevels with antialiasing off, so one-pixel lines fall on whole pixels. PaintBevel picks
 * the two colours from the style and draws the shape. The widget's paint handler first adds a
 * design frame for a spacer while designing.
 */
#include "objects/BevelControl.h"

#include <QPainter>

#include "objects/DesignFrame.h"
#include "render/Color.h"

namespace ks {
namespace {

// Lines from (x1, y1) to (x2, y2) with the end point left out, as the platform draws them.
void Line(QPainter& painter, const QColor& color, int x1, int y1, int x2, int y2) {
  // A zero-length line has nothing left once its end point is dropped.
  if (x1 == x2 && y1 == y2) return;
  // dx and dy are the sign of each step (-1, 0 or 1), so the line stops one pixel short: from
  // (0,0) to (10,0) it covers x 0 through 9.
  const int dx = (x2 > x1) - (x2 < x1), dy = (y2 > y1) - (y2 < y1);
  painter.setPen(color);
  painter.drawLine(x1, y1, x2 - dx, y2 - dy);
}

// The rectangle's top and left in `first`, its right and bottom in `second`; corners included.
void BevelRect(QPainter& painter, const QColor& first, const QColor& second, int left, int top,
               int right, int bottom) {
  // An inverted rectangle, as on a face too small for its lines, draws nothing.
  if (right < left || bottom < top) return;
  painter.setPen(first);
  painter.drawLine(left, bottom, left, top);
  painter.drawLine(left, top, right, top);
  painter.setPen(second);
  painter.drawLine(right, top, right, bottom);
  painter.drawLine(right, bottom, left, bottom);
}

}  // namespace

void PaintBevel(QPainter& painter, QSize size, const TKsBevelProps& props) {
  const int w = size.width(), h = size.height();
  if (w <= 0 || h <= 0) return;
  QColor first = ToQColor(props.ShadowColor);
  QColor second = ToQColor(props.HighlightColor);
  // Only a stored lowered style keeps the shadow first; every other value is drawn raised, with
  // the highlight on top and left.
  if (props.Style != kBevelLowered) std::swap(first, second);
  // Saving and restoring gives the caller back its pen and render hints.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  switch (props.Shape) {
    case bvSpacer:
      break;
    case bvFrame:
      // Frame: the second colour offset one pixel under the first makes a double line; on a 10x10
      // face the outer rectangle spans 0..8 and the inner one 1..9.
      BevelRect(painter, second, second, 1, 1, w - 1, h - 1);
      BevelRect(painter, first, first, 0, 0, w - 2, h - 2);
      break;
    case bvTopLine:
      Line(painter, first, 0, 0, w, 0);
      Line(painter, second, 0, 1, w, 1);
      break;
    case bvBottomLine:
      // The bottom line takes the last two rows, with the first colour above.
      Line(painter, first, 0, h - 2, w, h - 2);
      Line(painter, second, 0, h - 1, w, h - 1);
      break;
    case bvLeftLine:
      Line(painter, first, 0, 0, 0, h);
      Line(painter, second, 1, 0, 1, h);
      break;
    case bvRightLine:
      Line(painter, first, w - 2, 0, w - 2, h);
      Line(painter, second, w - 1, 0, w - 1, h);
      break;
    case bvBox:
    default:
      BevelRect(painter, first, second, 0, 0, w - 1, h - 1);
      break;
  }
  painter.restore();
}

void TKsBevel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto& p = PropsAs<const TKsBevelProps>();
  // A spacer is only seen while designing.
  if (p.Shape == bvSpacer && !Context().Running) DrawDesignFrame(painter, rect());
  PaintBevel(painter, size(), p);
}

}  // namespace ks
