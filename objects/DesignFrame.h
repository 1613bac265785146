#pragma once
// The dotted frame that objects without a visible edge of their own (texts, fade buttons,
// splitters) show while designing, so that they can be found and selected.
#include <QRect>

class QPainter;

namespace ks {

// A one-pixel dotted rectangle in 0x808080 along the inside of `rect`.
void DrawDesignFrame(QPainter& painter, const QRect& rect);

}  // namespace ks
