#include "objects/DesignFrame.h"

#include <QPainter>
#include <QPolygon>

namespace ks {

void DrawDesignFrame(QPainter& painter, const QRect& rect) {
  if (rect.width() < 1 || rect.height() < 1) return;
  // Every other pixel along the edges, counted from the top-left corner.
  QPolygon dots;
  const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
  for (int x = l; x <= r; x += 2) dots << QPoint(x, t) << QPoint(x, b);
  for (int y = t; y <= b; y += 2) dots << QPoint(l, y) << QPoint(r, y);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QColor(0x80, 0x80, 0x80));
  painter.drawPoints(dots);
  painter.restore();
}

}  // namespace ks
