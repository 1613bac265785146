/*
 * Measures and draws plain captions through Qt's text layout. MeasureCaption and DrawCaption share
 * one Measure helper and one flag builder, so the height DrawCaption uses for centre and bottom
 * layout comes from the same flags it draws with. The one difference is horizontal alignment,
 * which Measure always leaves at left.
 */
#include "render/Caption.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace ks {
namespace {

// Neither Qt::TextShowMnemonic nor Qt::TextHideMnemonic: '&' stays a character of the text.
int TextFlags(bool wordWrap, int alignment) {
  int flags = Qt::AlignTop | Qt::TextExpandTabs;
  switch (alignment) {
    case 1: flags |= Qt::AlignRight; break;
    case 2: flags |= Qt::AlignHCenter; break;
    default: flags |= Qt::AlignLeft; break;
  }
  // Wrapping breaks only between words, so one word longer than the width still sets the measured
  // width.
  if (wordWrap) flags |= Qt::TextWordWrap;
  return flags;
}

QSize Measure(const QFontMetrics& metrics, const QString& text, bool wordWrap, int width) {
  // Without a width to wrap at, the lines are as long as they are.
  const int frameWidth = wordWrap ? std::max(width, 1) : std::numeric_limits<int>::max() / 2;
  // Half of the int range leaves room for Qt to add to the frame's edges without overflowing int.
  const QRect frame(0, 0, frameWidth, std::numeric_limits<int>::max() / 2);
  // An empty caption is measured as one blank, so it still takes one line of the font's height.
  const QString measured = text.isEmpty() ? QStringLiteral(" ") : text;
  return metrics.boundingRect(frame, TextFlags(wordWrap, 0), measured).size();
}

}  // namespace

QSize MeasureCaption(const QString& text, const QFont& font, bool wordWrap, int width) {
  return Measure(QFontMetrics(font), text, wordWrap, width);
}

void DrawCaption(QPainter& painter, const QString& text, const QRect& rect, bool wordWrap,
                 int layout, int alignment, const QFont& font, const QColor& color) {
  painter.save();
  painter.setFont(font);
  painter.setPen(color);
  painter.setBackgroundMode(Qt::TransparentMode);
  QRect target = rect;
  if (layout == 1 || layout == 2) {
    // The text is measured at the rectangle's own width, so it wraps at the same places as the
    // drawn text.
    const int textHeight = Measure(painter.fontMetrics(), text, wordWrap, rect.width()).height();
    if (layout == 2)
      target.setTop(rect.bottom() + 1 - textHeight);
    else
      target.setTop(rect.top() + (rect.height() - textHeight) / 2);
  }
  // The target keeps the rectangle's bottom, so for bottom layout the height is exactly the text's
  // height.
  painter.drawText(target, TextFlags(wordWrap, alignment), text);
  painter.restore();
}

}  // namespace ks
