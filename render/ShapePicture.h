#pragma once
// The Shape's picture: one figure of the shape table filled solid, with a gradient or a hatch (or
// left clear), outlined with the border pen, with an optional picture stretched into it and the
// caption on top. Everything outside the figure is transparent. QtGui only, any thread.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

#include "core/model/Colors.h"

namespace ks {

struct TKsShapeProps;

// What a shape picture is built from (the record's settings, decoded).
struct TShapeLook {
  int Figure = 0;
  int Fill = 0;
  TColor Color = 0x00FFFF;
  TColor GradientColor = 0xFFFFFF;
  TColor BorderColor = 0x02C5FD;
  int BorderWidth = 2;
  int Round = 30;
  QString Caption;
  QFont Font;
  QColor FontColor = Qt::black;
  int Alignment = 2;
  int Layout = 1;
  int Margin = 10;
  // The picture stretched into the figure; a PNG's own alpha is the figure -1's outline.
  QImage Picture;
  bool PictureIsPng = false;

  // The same settings; pictures compare by identity (a view keeps its decoded picture).
  bool operator==(const TShapeLook& other) const;
};

// The record's settings; the picture is decoded only with `decodePicture`.
TShapeLook ShapeLookOf(const TKsShapeProps& props, bool decodePicture = true);

// The closed polygon of a polygon figure (3 to 22) in the rectangle `r` (absolute coordinates)
// with a border `borderWidth` wide; empty for every other figure.
std::vector<QPoint> ShapePolygon(int figure, const QRect& r, int borderWidth);

// The picture of `size` with the figure drawn in `figureRect` (the shape's place, which moves and
// grows while it animates). Figures 23 to 33 and unknown values build an empty (transparent)
// picture, as does an empty size.
QImage BuildShapePicture(QSize size, const QRect& figureRect, const TShapeLook& look);

}  // namespace ks
