/*
 * Runs a QTimer only while the form runs, the record is enabled and its Interval is above zero,
 * and each timeout calls Tick, which reports a change. ApplyProperties is the only place the timer
 * is started or stopped, so property changes take effect only when it is called. While designing,
 * the widget stays 24 x 24 and paints the clock icon.
 */
#include "objects/TimerControl.h"

#include <QPainter>

namespace ks {

TKsTimer::TKsTimer(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent), TKsControl(object, context) {
  setFixedSize(24, 24);
  // The connection is tied to this widget, so no tick reaches it once it is destroyed.
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void TKsTimer::setVisible(bool visible) { QWidget::setVisible(visible && !Context().Running); }

void TKsTimer::ApplyProperties() {
  const TKsTimerProps& p = Props();
  // An Interval of 0 or below never starts the timer, even when enabled and running.
  const bool run = Context().Running && p.Enabled && p.Interval > 0;
  // Setting the interval or switching it on starts the count anew, as the platform timer did.
  if (!run) {
    timer_.stop();
  } else if (!timer_.isActive() || timer_.interval() != p.Interval) {
    timer_.start(p.Interval);
  }
  // Only the design-time icon needs repainting.
  if (!Context().Running) update();
}

void TKsTimer::Tick() { ReportChange(); }

void PaintClockIcon(QPainter& painter, const QRect& rect) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect, QColor(0xF0, 0xF0, 0xF0));
  painter.setPen(QColor(0x80, 0x80, 0x80));
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  // For a 24 x 24 rect the face spans 3.5 to 20.5, 17 pixels across, so the long hand is about 6
  // pixels.
  const QRectF face = QRectF(rect).adjusted(3.5, 3.5, -3.5, -3.5);
  painter.setPen(QPen(QColor(0x20, 0x20, 0x60), 1.5));
  painter.setBrush(Qt::white);
  painter.drawEllipse(face);
  const QPointF c = face.center();
  painter.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(c, c + QPointF(0, -face.height() * 0.36));  // minutes at twelve
  painter.drawLine(c, c + QPointF(face.width() * 0.26, 0));    // hours at three
  painter.setPen(QPen(Qt::red, 1));
  painter.drawLine(c, c + QPointF(-face.width() * 0.22, face.height() * 0.25));
  painter.restore();
}

void TKsTimer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintClockIcon(painter, rect());
}

}  // namespace ks
