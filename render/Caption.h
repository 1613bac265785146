#pragma once
// Plain captions: text drawn into a rectangle with the stored alignment and vertical layout.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace ks {

// Draws `text` into `rect` in `font` and `color`, with no background, tabs expanded and '&'
// shown as it is (no mnemonic prefix). `alignment`: 0 left, 1 right, 2 centre (any other value
// left). With `wordWrap` lines break between words at the rectangle's width. `layout`: 0 top
// (or any other value), 1 centre, 2 bottom. For centre and bottom the text is measured first
// (empty text measures as one blank): bottom puts the text's bottom on the rectangle's bottom;
// centre moves the rectangle's top down by (height - text height) div 2, which is negative when
// the text is taller, so such text grows above the rectangle as much as it grows below. The text
// is clipped to the rectangle as moved.
void DrawCaption(QPainter& painter, const QString& text, const QRect& rect, bool wordWrap,
                 int layout, int alignment, const QFont& font, const QColor& color);

// The size `text` takes in `font`; with `wordWrap` broken into lines no wider than `width` (a long
// word still takes its own width). Empty text measures as one blank.
QSize MeasureCaption(const QString& text, const QFont& font, bool wordWrap, int width);

}  // namespace ks
