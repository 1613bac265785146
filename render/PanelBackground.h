#pragma once
// The panel background's face: fill, picture, border and the designer's grid dots.
#include <functional>
#include <QRect>

#include "core/model/Colors.h"
#include "core/objects/kinds/ContainerKinds.h"

class QImage;
class QPainter;

namespace ks {

// Paints the background `back` of a panel whose colour is `panelColor` over `rect` (right and
// bottom exclusive; a negative width or height is turned round first). Nothing is painted outside
// `rect`. The caption is not painted here.
//  1. The fill of FillPanelBackground.
//  2. `picture`, when given and not empty: psNormal at the top left; psCenter at
//     (L + (W - w) / 2, T + (H - h) / 2), division truncating toward zero; psStretch over the
//     whole rectangle; psTile at (L + i * w, T + j * h) for i in 0..W / w and j in 0..H / h, the
//     last row and column cut off at the edge; psAutoSize (or an unknown style) paints nothing.
//  3. Without `paintGrid`: the caption through `paintCaption` (when given), clipped to the
//     rectangle, and over it the border (pbbBox to pbbBottomLine), in one-pixel lines, so a long
//     caption never covers the border. By style:
//     lowered X = highlight, Y = shadow; raised X = shadow, Y = highlight; flat (or an unknown
//     style) X = Y = highlight, and no second line and no mixed pixels. M is the per-channel
//     average of X and Y.
//       pbbBox         Y along the left and top, X along the right and bottom, M at the
//                      bottom-left and top-right corners
//       pbbFrame       outline of (L + 1, T + 1)..(R, B) in X; 3-D: outline of (L, T)..(R - 1,
//                      B - 1) in Y over it
//       pbbLeftLine    x = L in Y; 3-D: x = L + 1 in X, M at (L + 1, T) and (L, B - 1)
//       pbbTopLine     y = T in Y; 3-D: y = T + 1 in X, M at (L, T + 1) and (R - 1, T)
//       pbbRightLine   x = R - 2 in Y; 3-D: x = R - 1 in X, M at (R - 1, T) and (R - 2, B - 1)
//       pbbBottomLine  y = B - 2 in Y; 3-D: y = B - 1 in X, M at (L, B - 1) and (R - 1, B - 2)
//  4. With `paintGrid`: no border; a black pixel at (L + gridX * i, T + gridY * j) for every i
//     and j that stay inside the rectangle. A grid size below 1 paints no dots.
// Tiles and grid dots are only walked where the painter's device and clip can show them, so a
// tiny picture or grid on a huge rectangle costs no more than the pixels it can change.
void PaintPanelBackground(QPainter& painter, const TPanelBack& back, TColor panelColor,
                          const QRect& rect, const QImage* picture, int gridX, int gridY,
                          bool paintGrid,
                          const std::function<void(QPainter&)>& paintCaption = {});

}  // namespace ks
