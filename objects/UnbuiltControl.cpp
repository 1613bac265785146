/*
 * Paints a placeholder for an object with no control class of its own: a dashed grey frame with
 * the kind's class name and a note centred inside it. ApplyProperties does nothing but ask for
 * this repaint.
 */
#include "objects/UnbuiltControl.h"

#include <QPainter>

namespace ks {

TKsUnbuiltControl::TKsUnbuiltControl(TKsObject& object, const TViewContext& context,
                                     QWidget* parent)
    : QWidget(parent), TKsControl(object, context) {}

void TKsUnbuiltControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Shrinking by one keeps the frame's right and bottom lines inside the widget.
  const QRect r = rect().adjusted(0, 0, -1, -1);
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
  p.drawRect(r);
  const std::u16string_view name = Kind().ClassName;
  const QString text =
      QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())) +
      QStringLiteral("\n(not shown by this version)");
  p.setPen(QColor(0x60, 0x60, 0x60));
  p.drawText(r.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, text);
}

}  // namespace ks
