#pragma once
// The FadeButton's face and the alpha-per-pixel picture base that fades pictures as a whole.
#include <QImage>

#include "core/model/Colors.h"

namespace ks {

// The FadeButton's face, `width` x `height`, ARGB32 (not premultiplied): filled with `backColor`,
// a one-pixel rectangle in `borderColor` one pixel in from every edge, and, when the face is wider
// and taller than 4 pixels, the pixels (2, 2), (2, H - 3), (W - 3, 2) and (W - 3, H - 3) in the
// per-channel average of the two colours. Alpha is 255 inside, 100 on the outermost rows and
// columns, and rounds off the corners by the distance r from the nearer top or bottom edge and c
// from the nearer left or right edge:
//   r\c  0   1   2
//   0    0  45  80
//   1   45 150 210
//   2   80 210 230
// A face too small for a part (the rectangle below 3 x 3, corners that meet) keeps what its
// pixels' distances give. A width or height below 1 gives a null image.
QImage BuildFadeButtonImage(int width, int height, TColor backColor, TColor borderColor);

// The picture as painted with an overall blend: ARGB32 (not premultiplied), every pixel's alpha
// times `alphaBlend` / 100 (integer division), with `alphaBlend` taken as 0 below 0 and 100 above
// 100. Colours are kept as they are.
QImage ApplyAlphaBlend(const QImage& picture, int alphaBlend);

}  // namespace ks
