/*
 * Builds an ARGB image of one shape figure from a TShapeLook that ShapeLookOf decodes from a shape
 * record. BuildShapePicture paints each step twice, in step: once on the colour image with the
 * real brush and pen, and once on a black mask with the same geometry in white. The picture and
 * the caption are painted on the colour image only. A final pass turns the mask's red channel into
 * each pixel's alpha, so only the figure's fill and outline stay visible. DrawFigure draws
 * rectangles, ellipses and lines itself and takes every other figure's vertices from ShapePolygon.
 */
#include "render/ShapePicture.h"

#include <QPainter>
#include <QPolygon>
#include <cstdint>

#include "core/objects/kinds/ShapeKinds.h"
#include "render/Caption.h"
#include "render/Color.h"
#include "render/Font.h"
#include "render/Gradient.h"
#include "render/PictureImage.h"

namespace ks {
namespace {

// W * n div d without overflow for any int size.
int Part(int size, int n, int d) { return static_cast<int>(std::int64_t{size} * n / d); }

// Relies on the line figures being one contiguous range of values, from the horizontal line to the
// right-top-to-left-bottom line.
bool IsLine(int figure) { return figure >= shHorizontalLine && figure <= shRightTopLeftBottomLine; }

// shNone counts as drawn because a picture alone can still show. Any value outside these ranges
// gets a fully transparent picture.
bool IsDrawn(int figure) {
  return figure == shNone || (figure >= shRectangle && figure <= shRightLightningBolt) ||
         IsLine(figure);
}

// The left lightning bolt's x coordinates: a fraction of 500 of the width, or one of the inner
// edges, which the right bolt exchanges rather than mirrors.
enum class BoltX { Part, X0, X1 };
// One vertex of the bolt outline: kind picks how x is found, and yPart picks y.
struct BoltPoint {
  BoltX kind;
  int xPart;
  int yPart;  // of 500; -1 for Y0, -2 for Y1
};

// The left bolt's eleven vertices, in order around its outline. Part coordinates are fractions of
// 500 of the width and height. The right bolt measures each Part x from the right edge instead.
constexpr BoltPoint kBolt[] = {
    {BoltX::Part, 195, -1}, {BoltX::X0, 0, 95},     {BoltX::Part, 175, 195},
    {BoltX::Part, 120, 225}, {BoltX::Part, 280, 320}, {BoltX::Part, 235, 345},
    {BoltX::X1, 0, -2},     {BoltX::Part, 340, 295}, {BoltX::Part, 380, 275},
    {BoltX::Part, 260, 160}, {BoltX::Part, 295, 140}};

}  // namespace

// Pictures compare by cacheKey, so copies of one QImage compare equal. Two separately decoded
// images with the same pixels compare unequal.
bool TShapeLook::operator==(const TShapeLook& o) const {
  return Figure == o.Figure && Fill == o.Fill && Color == o.Color &&
         GradientColor == o.GradientColor && BorderColor == o.BorderColor &&
         BorderWidth == o.BorderWidth && Round == o.Round && Caption == o.Caption &&
         Font == o.Font && FontColor == o.FontColor && Alignment == o.Alignment &&
         Layout == o.Layout && Margin == o.Margin && PictureIsPng == o.PictureIsPng &&
         Picture.cacheKey() == o.Picture.cacheKey();
}

// PictureIsPng is set even when decodePicture is false, so a caller can learn the picture's kind
// without decoding it.
TShapeLook ShapeLookOf(const TKsShapeProps& p, bool decodePicture) {
  TShapeLook look;
  look.Figure = p.Shape;
  look.Fill = p.Gradient;
  look.Color = p.Color;
  look.GradientColor = p.GradientColor;
  look.BorderColor = p.BorderColor;
  look.BorderWidth = p.BorderWidth;
  look.Round = p.Round;
  look.Caption = QString::fromStdU16String(p.Caption);
  look.Font = ToQFont(p.Font);
  look.FontColor = FontColor(p.Font);
  look.Alignment = p.Alignment;
  look.Layout = p.Layout;
  look.Margin = p.Margin;
  if (decodePicture) look.Picture = PictureToImage(p.Picture);
  look.PictureIsPng = p.Picture.GraphicClass() == gcPngImage;
  return look;
}

// p is half the border width, so a pen centred on the outline stays inside r. X1 and Y1 are the
// last pixels inside, less p. Example: r=(10,20,100,50) with border 4 gives p=2, X0=12, X1=107,
// Y0=22, Y1=67, Cx=60, Cy=45.
std::vector<QPoint> ShapePolygon(int figure, const QRect& r, int borderWidth) {
  const int L = r.left(), T = r.top(), W = r.width(), H = r.height();
  const int p = borderWidth / 2;
  const int Cx = L + W / 2, Cy = T + H / 2;
  const int X0 = L + p, X1 = L + W - p - 1, Y0 = T + p, Y1 = T + H - p - 1;
  // n/d of the width or height, computed in 64 bits, so large rectangles cannot overflow the
  // product.
  auto w = [&](int n, int d) { return Part(W, n, d); };
  auto h = [&](int n, int d) { return Part(H, n, d); };
  // The quarter lines used by the hexagon and the arrows.
  const int H4 = T + H / 4, H34 = T + Part(H, 3, 4);
  const int W4 = L + W / 4, W34 = L + Part(W, 3, 4);
  switch (figure) {
    case shDiamond: return {{X0, Cy}, {Cx, Y0}, {X1, Cy}, {Cx, Y1}};
    case shTriangle1: return {{X0, Y1}, {Cx, Y0}, {X1, Y1}};
    case shTriangle2: return {{X1, Y1}, {X0, Cy}, {X1, Y0}};
    case shTriangle3: return {{X0, Y0}, {Cx, Y1}, {X1, Y0}};
    case shTriangle4: return {{X0, Y1}, {X1, Cy}, {X0, Y0}};
    case shRightTriangle1: return {{X0, Y1}, {X1, Y1}, {X0, Y0}};
    case shRightTriangle2: return {{X0, Y1}, {X1, Y1}, {X1, Y0}};
    case shRightTriangle3: return {{X1, Y1}, {X1, Y0}, {X0, Y0}};
    case shRightTriangle4: return {{X0, Y1}, {X1, Y0}, {X0, Y0}};
    // The side vertices sit 230/600 of the height down. The bottom corners are set in by 115/600
    // of the width from each side.
    case shPentagon:
      return {{Cx, Y0}, {X0, T + h(230, 600)}, {L + w(115, 600), Y1},
              {L + W - w(115, 600), Y1}, {X1, T + h(230, 600)}};
    case shHexagon: return {{Cx, Y0}, {X0, H4}, {X0, H34}, {Cx, Y1}, {X1, H34}, {X1, H4}};
    case shRightArrow:
      // The shaft runs between the quarter and three-quarter heights as far as Cx, and the head
      // runs from Cx to X1.
      return {{X0, H4}, {X0, H34}, {Cx, H34}, {Cx, Y1}, {X1, Cy}, {Cx, Y0}, {Cx, H4}};
    case shLeftArrow:
      return {{X1, H4}, {X1, H34}, {Cx, H34}, {Cx, Y1}, {X0, Cy}, {Cx, Y0}, {Cx, H4}};
    case shUpArrow:
      return {{Cx, Y0}, {X0, Cy}, {W4, Cy}, {W4, Y1}, {W34, Y1}, {W34, Cy}, {X1, Cy}};
    case shDownArrow:
      return {{Cx, Y1}, {X0, Cy}, {W4, Cy}, {W4, Y0}, {W34, Y0}, {W34, Cy}, {X1, Cy}};
    // The inner corners are set in 380/1000 of the width and height from each edge.
    case shFourPointStar: {
      const int dx = w(380, 1000), dy = h(380, 1000);
      return {{Cx, Y0},          {L + dx, T + dy}, {X0, Cy}, {L + dx, T + H - dy},
              {Cx, Y1},          {L + W - dx, T + H - dy}, {X1, Cy}, {L + W - dx, T + dy}};
    }
    case shFivePointStar:
      return {{Cx, Y0},
              {L + w(190, 500), T + h(190, 500)},
              {X0, T + h(195, 500)},
              {L + w(150, 500), T + h(310, 500)},
              {L + w(95, 500), Y1},
              {Cx, T + h(388, 500)},
              {L + W - w(95, 500), Y1},
              {L + W - w(150, 500), T + h(310, 500)},
              {X1, T + h(195, 500)},
              {L + W - w(190, 500), T + h(190, 500)}};
    case shSixPointStar: {
      const int a = w(160, 500), b = h(125, 500), c = w(80, 500);
      return {{Cx, Y0},         {L + a, T + b},     {X0, T + b},         {L + c, Cy},
              {X0, T + H - b},  {L + a, T + H - b}, {Cx, Y1},            {L + W - a, T + H - b},
              {X1, T + H - b},  {L + W - c, Cy},    {X1, T + b},         {L + W - a, T + b}};
    }
    // The right bolt takes each Part x from the right edge and swaps X0 with X1, so it is the left
    // bolt flipped horizontally.
    case shLeftLightningBolt:
    case shRightLightningBolt: {
      const bool right = figure == shRightLightningBolt;
      std::vector<QPoint> points;
      for (const BoltPoint& b : kBolt) {
        int x = 0;
        switch (b.kind) {
          case BoltX::X0: x = right ? X1 : X0; break;
          case BoltX::X1: x = right ? X0 : X1; break;
          case BoltX::Part: x = right ? L + W - w(b.xPart, 500) : L + w(b.xPart, 500); break;
        }
        const int y = b.yPart == -1 ? Y0 : b.yPart == -2 ? Y1 : T + h(b.yPart, 500);
        points.emplace_back(x, y);
      }
      return points;
    }
    // Rectangles, round rectangles, ellipses, lines, shNone and unknown values have no polygon
    // here.
    default: return {};
  }
}

namespace {

// Draws the figure with the painter's pen and brush. Right and bottom edges of rectangles and
// ellipses are exclusive, as the table gives them.
void DrawFigure(QPainter& painter, int figure, const QRect& r, int borderWidth, int round) {
  const int L = r.left(), T = r.top(), W = r.width(), H = r.height();
  const int p = borderWidth / 2;
  const int X0 = L + p, Y0 = T + p, Cx = L + W / 2, Cy = T + H / 2;
  // (x1, y1)..(x2, y2), right and bottom exclusive.
  auto box = [](int x1, int y1, int x2, int y2) { return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1); };
  switch (figure) {
    case shRectangle: {
      // An even border adds one pixel on the right and bottom. Example: r=(0,0,10,10) with border
      // 2 gives p=1 and QRect(1,1,8,8). Border 3 also gives p=1, but with extra 0 the result is
      // QRect(1,1,7,7).
      const int extra = borderWidth % 2 == 0 ? 1 : 0;
      painter.drawRect(box(X0, Y0, L + W - p + extra, T + H - p + extra));
      return;
    }
    case shRoundRect:
      // Round is the corner's full size, while drawRoundedRect takes radii, so it is halved: 30
      // gives a 15-pixel radius.
      painter.drawRoundedRect(box(X0, Y0, L + W - p, T + H - p), round / 2.0, round / 2.0);
      return;
    // The ellipse is set in one pixel further on each side than the rectangle.
    case shEllipse: painter.drawEllipse(box(X0 + 1, Y0 + 1, L + W - p - 1, T + H - p - 1)); return;
    case shHorizontalLine: painter.drawLine(X0, Cy, L + W - p, Cy); return;
    case shVerticalLine: painter.drawLine(Cx, Y0, Cx, T + H - p); return;
    case shLeftTopRightBottomLine: painter.drawLine(X0, Y0, L + W - p, T + H - p); return;
    case shRightTopLeftBottomLine: painter.drawLine(L + W - p, Y0, X0, T + H - p); return;
    default: break;
  }
  // An unknown figure yields no points and draws nothing.
  const std::vector<QPoint> points = ShapePolygon(figure, r, borderWidth);
  if (!points.empty()) painter.drawPolygon(points.data(), static_cast<int>(points.size()));
}

// Any fill without a hatch pattern maps to NoBrush, which BuildShapePicture reads as having no
// hatch.
Qt::BrushStyle HatchStyle(int fill) {
  switch (fill) {
    case sgHorizontal: return Qt::HorPattern;
    case sgVertical: return Qt::VerPattern;
    case sgFDiagonal: return Qt::FDiagPattern;
    case sgBDiagonal: return Qt::BDiagPattern;
    case sgCross: return Qt::CrossPattern;
    case sgDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
  }
}

// `image` with its red, green and blue made pure red where it has any alpha, its alpha kept.
QImage RedWithAlpha(const QImage& image) {
  // Conversion to non-premultiplied ARGB32 lets every scanline be read as QRgb with its true
  // alpha, whatever the source format.
  QImage red = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < red.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(red.scanLine(y));
    // When this image is drawn over the black mask, each pixel's red ends up equal to the
    // picture's alpha. The final pass then reads that red as coverage.
    for (int x = 0; x < red.width(); ++x) line[x] = qRgba(255, 0, 0, qAlpha(line[x]));
  }
  return red;
}

}  // namespace

QImage BuildShapePicture(QSize size, const QRect& figureRect, const TShapeLook& look) {
  if (size.isEmpty()) return QImage();
  QImage picture(size, QImage::Format_ARGB32);
  // Zero is fully transparent, so a figure that is not drawn returns a clear image of the full
  // size.
  picture.fill(0);
  if (!IsDrawn(look.Figure)) return picture;
  // Black means not covered. White in the red channel marks where the figure shows.
  QImage mask(size, QImage::Format_RGB32);
  mask.fill(Qt::black);
  const QRect& R = figureRect;
  {
    // Both painters live in this block, so they finish before the pixel pass reads the images.
    QPainter colour(&picture);
    QPainter shape(&mask);
    // Fill.
    QBrush colourBrush(Qt::NoBrush), maskBrush(Qt::NoBrush);
    if (look.Fill == sgSolid) {
      colourBrush = QBrush(ToQColor(look.Color));
      maskBrush = QBrush(Qt::white);
    } else if (look.Fill >= sgGradientTopBottom && look.Fill <= sgGradientLeftRightMiddle) {
      // The gradient is painted across all of R directly. colourBrush stays empty so drawing the
      // figure does not cover it, and the white mask brush limits what shows to the figure.
      FillGradient(colour, look.Fill, look.Color, R, look.GradientColor);
      maskBrush = QBrush(Qt::white);
    } else if (const Qt::BrushStyle hatch = HatchStyle(look.Fill); hatch != Qt::NoBrush) {
      colourBrush = QBrush(ToQColor(look.Color), hatch);
      maskBrush = QBrush(Qt::white, hatch);
    }
    // Pen.
    if (look.BorderWidth > 0) {
      // The mask gets the same pen in white, so the outline's coverage matches the coloured
      // outline exactly.
      QPen pen(ToQColor(look.BorderColor), look.BorderWidth, Qt::SolidLine, Qt::SquareCap,
               Qt::MiterJoin);
      colour.setPen(pen);
      pen.setColor(Qt::white);
      shape.setPen(pen);
    } else {
      colour.setPen(Qt::NoPen);
      shape.setPen(Qt::NoPen);
    }
    // Line figures have no inside to fill.
    if (IsLine(look.Figure)) {
      colourBrush = maskBrush = QBrush(Qt::NoBrush);
    }
    colour.setBrush(colourBrush);
    shape.setBrush(maskBrush);
    // Without a figure, a PNG's alpha becomes the shape. Any other picture shows over a full
    // rectangle of Color. With no picture, the mask stays black and nothing shows, not even the
    // caption.
    if (look.Figure == shNone) {
      if (!look.Picture.isNull()) {
        if (look.PictureIsPng) {
          shape.drawImage(R, RedWithAlpha(look.Picture));
        } else {
          colour.fillRect(R, ToQColor(look.Color));
          shape.fillRect(R, Qt::white);
        }
      }
    } else {
      DrawFigure(colour, look.Figure, R, look.BorderWidth, look.Round);
      DrawFigure(shape, look.Figure, R, look.BorderWidth, look.Round);
    }
    // The picture and caption paint colours only: the figure's mask decides what shows.
    if (!look.Picture.isNull()) {
      // The picture is stretched to R, so smooth scaling is used.
      colour.setRenderHint(QPainter::SmoothPixmapTransform);
      colour.drawImage(R, look.Picture);
    }
    if (!look.Caption.isEmpty()) {
      const int m = look.Margin;
      // A QRect built from two corner points includes both corners, hence the -1. Example:
      // R=(0,0,200,100) with margin 10 gives (10,10) to (189,89), which is 180 by 80.
      const QRect text(QPoint(R.left() + m, R.top() + m),
                       QPoint(R.left() + R.width() - m - 1, R.top() + R.height() - m - 1));
      DrawCaption(colour, look.Caption, text, true, look.Layout, look.Alignment, look.Font,
                  look.FontColor);
    }
  }
  // Each pixel takes the mask's red as its alpha and keeps its colour channels, which is valid
  // because the format is not premultiplied. Zero coverage clears the pixel entirely.
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const int a = qRed(m[x]);
      line[x] = a == 0 ? 0 : qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), a);
    }
  }
  return picture;
}

}  // namespace ks
