#pragma once
// Two-colour gradient fills painted with one-pixel solid lines, and the panel background's styles.
#include <QRect>

#include "core/model/Colors.h"
#include "core/objects/kinds/ContainerKinds.h"

class QImage;
class QPainter;

namespace ks {

// Fills `rect` (left = x, right = x + width, exclusive; a negative width or height is turned
// round first) with a gradient between `a` and `b`, one solid line per row or column:
//   1 rows A at the top to B at the bottom      2 rows B at the top to A at the bottom
//   3 columns A at the left to B at the right   4 columns B at the left to A at the right
//   5 rows, A in the middle, B at top and bottom
//   6 rows, B in the middle, A at top and bottom
//   7 columns, A in the middle, B at both sides
//   8 columns, B in the middle, A at both sides
// Any other style paints nothing. The full-range styles 1 to 4 also paint the row or column just
// past the bottom or right edge (steps of height + 1 or width + 1); a painter's clip or an image's
// edge cuts it off as usual. Colours come from BlendColor.
void FillGradient(QPainter& painter, int style, TColor a, const QRect& rect, TColor b);
void FillGradient(QImage& image, int style, TColor a, const QRect& rect, TColor b);

// The gradient style code the panel background paints with for its stored style: 0 for gsNone
// (plain fill), 1 to 8 otherwise; gsMiddleLeftRight and gsTopBottomMiddle swap (7 and 6), and an
// unknown stored value paints as 1.
int PanelGradientFillStyle(TPanelGradientStyle style);

// The panel background's first step: `rect` filled with `color`, or the gradient from `color` to
// `gradientColor` in the panel's stored style.
void FillPanelBackground(QPainter& painter, TPanelGradientStyle style, TColor color,
                         TColor gradientColor, const QRect& rect);

}  // namespace ks
