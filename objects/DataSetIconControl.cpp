/*
 * Draws the designer's icon for the dataset objects, which have no look of their own.
 * TKsDataSetIcon is a fixed 24 x 24 widget that is hidden and never repainted while the form runs.
 * Its paintEvent passes the whole widget to PaintDataSetIcon, which the designer can also call
 * with any rectangle.
 */
#include "objects/DataSetIconControl.h"

#include <QPainter>
#include <QPainterPath>

namespace ks {

TKsDataSetIcon::TKsDataSetIcon(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent), TKsControl(object, context) {
  // The drum geometry below is tuned to this size; with a 24 x 24 rect the body is 15 x 17 and
  // each cap ellipse about 4 high.
  setFixedSize(24, 24);
}

void TKsDataSetIcon::setVisible(bool visible) {
  // A running form passes false whatever `visible` asked for.
  QWidget::setVisible(visible && !Context().Running);
}

void TKsDataSetIcon::ApplyProperties() {
  if (!Context().Running) update();
}

void TKsDataSetIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Only a DBQuery gets the "SQL" label; every other object type is drawn as a plain table drum.
  PaintDataSetIcon(painter, rect(), KsObject().ObjectType == otDBQuery);
}

void PaintDataSetIcon(QPainter& painter, const QRect& rect, bool query) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect, QColor(0xF0, 0xF0, 0xF0));
  painter.setPen(QColor(0x80, 0x80, 0x80));
  // Shrunk by one pixel on the right and bottom so the one-pixel border stays inside `rect`.
  painter.drawRect(rect.adjusted(0, 0, -1, -1));

  // The drum: a cylinder standing in the icon, its top an ellipse, two bands round its side.
  const QRectF body = QRectF(rect).adjusted(4.5, 3.5, -4.5, -3.5);
  // The ellipses take 24% of the body height, so 17 * 0.24 = 4.08 pixels in the 24 x 24 icon.
  const qreal cap = body.height() * 0.24;
  const QRectF top(body.left(), body.top(), body.width(), cap);
  const QRectF bottom(body.left(), body.bottom() - cap, body.width(), cap);
  // The outline runs down the left side, round the lower half of the bottom ellipse, up the right
  // side and back along the lower half of the top ellipse, which the lid drawn next covers.
  QPainterPath side;
  side.moveTo(top.left(), top.center().y());
  side.lineTo(bottom.left(), bottom.center().y());
  side.arcTo(bottom, 180, 180);
  side.lineTo(top.right(), top.center().y());
  side.arcTo(top, 0, -180);
  QLinearGradient shade(body.topLeft(), body.topRight());
  shade.setColorAt(0, QColor(0x3A, 0x6E, 0xC8));
  shade.setColorAt(0.45, QColor(0x9C, 0xC2, 0xF4));
  shade.setColorAt(1, QColor(0x2A, 0x52, 0x9C));
  const QPen outline(QColor(0x1A, 0x33, 0x66), 1);
  painter.setPen(outline);
  painter.setBrush(shade);
  painter.drawPath(side);
  painter.setBrush(QColor(0xC8, 0xDC, 0xF8));
  painter.drawEllipse(top);
  painter.setBrush(Qt::NoBrush);
  for (const qreal at : {0.36, 0.62}) {
    // Each band copies the lid moved down 36% or 62% of the way to the bottom cap, and only its
    // lower half is drawn (angles in sixteenths of a degree).
    const QRectF band = top.translated(0, (body.height() - cap) * at);
    painter.drawArc(band, 180 * 16, 180 * 16);
  }

  if (query) {
    // "SQL" on a label across the drum.
    const QRectF label(rect.left() + 1.5, body.center().y() - 3.5, rect.width() - 3.0, 9.0);
    painter.setPen(QPen(QColor(0x80, 0x40, 0x00), 1));
    painter.setBrush(QColor(0xFF, 0xE8, 0x90));
    painter.drawRoundedRect(label, 2, 2);
    QFont font = painter.font();
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x60, 0x20, 0x00));
    painter.drawText(label, Qt::AlignCenter, QStringLiteral("SQL"));
  }
  // Undoes the save at the top, so the caller's pen, brush, font and hints are left as they were.
  painter.restore();
}

}  // namespace ks
