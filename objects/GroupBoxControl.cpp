/*
 * Draws a group box by hand. PaintGroupBox fills the area, draws two offset frames that start half
 * a text line down, and paints the caption over the frame's top edge. TKsGroupBox applies font and
 * colour, reserves a top margin for the caption, and paints through PaintGroupBox.
 */
#include "objects/GroupBoxControl.h"

#include <QFontMetrics>
#include <QPainter>

#include "render/Color.h"
#include "render/Font.h"

namespace ks {
void PaintGroupBox(QPainter& painter, const QRect& rect, const QString& caption, const QFont& font,
                   const QColor& textColor, const QColor& color) {
  painter.save();
  painter.fillRect(rect, color);
  const int h = QFontMetrics(font).height();
  // Frame rectangles as left, top, right and bottom with right and bottom exclusive.
  auto frame = [&painter](int l, int t, int r, int b, QColor c) {
    // The -1 makes drawRect cover exactly l..r-1. For l=0, r=10 it draws width 9 over pixels 0 to
    // 9. Frames thinner than a pixel are skipped.
    if (r - l < 1 || b - t < 1) return;
    painter.setPen(c);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(l, t, r - l - 1, b - t - 1);
  };
  // For a font height of 16 the frame's top is 8 pixels down, through the middle of the caption
  // line.
  const int top = rect.top() + h / 2;
  // QRect's right and bottom are inclusive, so +1 makes them exclusive. For a box spanning x
  // 0..99, the light frame covers 1..99 and the dark one, drawn after it, covers 0..98.
  frame(rect.left() + 1, top, rect.right() + 1, rect.bottom() + 1, ToQColor(clBtnHighlight));
  frame(rect.left(), top - 1, rect.right(), rect.bottom(), ToQColor(clBtnShadow));
  if (!caption.isEmpty()) {
    painter.setFont(font);
    const QRect text = painter.fontMetrics().boundingRect(
        QRect(rect.left() + 8, rect.top(), rect.width(), h), Qt::TextSingleLine, caption);
    // The box colour behind the text breaks the frame line under the caption.
    painter.fillRect(QRect(text.left(), rect.top(), text.width(), h), color);
    painter.setPen(textColor);
    painter.drawText(QRect(text.left(), rect.top(), text.width(), h),
                     Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignTop, caption);
  }
  painter.restore();
}

TKsGroupBox::TKsGroupBox(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent), TKsControl(object, context) {
  // paintEvent fills the whole rect, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}


void TKsGroupBox::ApplyProperties() {
  const TKsGroupBoxProps& p = Props();
  setFont(ToQFont(p.Font));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(p.Color));
  setPalette(palette);
  // Aligned children fill what lies inside the frame, below the caption.
  setContentsMargins(2, QFontMetrics(font()).height() + 2, 2, 2);
  update();
}

void TKsGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const TKsGroupBoxProps& p = Props();
  PaintGroupBox(painter, rect(), QString::fromStdU16String(p.Caption), font(),
                FontColor(p.Font), ToQColor(p.Color));
}

}  // namespace ks
