#include "render/BalloonPicture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/objects/kinds/ShapeKinds.h"
#include "render/Caption.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {
namespace {

constexpr int kBand = 18;
constexpr std::uint32_t kBorder = 0x8F;  // palette entry 143
constexpr std::uint32_t kFace = 0x40;    // palette entry 64: the fill itself

constexpr std::uint32_t Cell(int alpha, std::uint32_t code) {
  return (static_cast<std::uint32_t>(alpha) << 16) | code;
}

// Straight edges, by depth from the body's outer line: the light bevel of the left and top
// sides, and the dark bevel of the right and bottom sides (whose outer two lines carry the border
// colour but stay transparent).
std::uint32_t LightEdge(int depth) {
  static constexpr std::uint32_t kCells[] = {Cell(0, kFace), Cell(255, kBorder), Cell(255, 125),
                                             Cell(255, 112), Cell(255, 92),      Cell(255, 70)};
  return depth < 6 ? kCells[depth] : Cell(255, kFace);
}

std::uint32_t DarkEdge(int depth) {
  static constexpr std::uint32_t kCells[] = {Cell(0, kBorder), Cell(0, kBorder), Cell(255, kBorder),
                                             Cell(255, 38),    Cell(255, 19),    Cell(255, 6),
                                             Cell(255, 2)};
  return depth < 7 ? kCells[depth] : Cell(255, kFace);
}

// Corner cells by distance from the quarter circle's centre: the rim antialiased over the
// transparent outside, then the bevel continuing the straight lines round the curve.
struct Ring {
  double from;
  std::uint32_t cell;
};
constexpr Ring kLightRings[] = {
    {11.3, Cell(0, 0)},        {10.9, Cell(79, kBorder)}, {10.3, Cell(255, kBorder)},
    {9.95, Cell(255, 0x8F7F)}, {9.0, Cell(255, 0x7F)},    {8.0, Cell(255, 0x72)},
    {7.3, Cell(255, 0x5D)},    {6.8, Cell(255, 0x4E)},    {6.6, Cell(255, 0x48)},
    {6.3, Cell(255, 0x47)},    {5.9, Cell(255, 0x42)},    {5.3, Cell(255, 0x41)}};
constexpr Ring kDarkRings[] = {
    {10.9, Cell(0, 0)},     {10.3, Cell(79, kBorder)}, {9.3, Cell(255, kBorder)},
    {8.3, Cell(255, 38)},   {7.3, Cell(255, 19)},      {6.3, Cell(255, 6)},
    {5.3, Cell(255, 2)}};

template <std::size_t N>
std::uint32_t RingCell(const Ring (&rings)[N], double distance) {
  for (const Ring& r : rings)
    if (distance >= r.from) return r.cell;
  return Cell(255, kFace);
}

TBalloonTile MakeCorner(int corner) {
  TBalloonTile tile{12, 12, std::vector<std::uint32_t>(144)};
  const bool right = corner == 1 || corner == 2, bottom = corner == 2 || corner == 3;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      // In the top-left corner's frame; the centre sits just right of the tile's corner.
      const int mx = right ? 11 - x : x, my = bottom ? 11 - y : y;
      const double dx = 12.1 - (mx + 0.5), dy = 12.0 - (my + 0.5);
      const double distance = std::hypot(dx, dy);
      // Outward direction in the picture: up and left is the light side.
      const double ox = right ? dx : -dx, oy = bottom ? dy : -dy;
      tile.Cells[static_cast<std::size_t>(y * 12 + x)] =
          ox + oy < 0 ? RingCell(kLightRings, distance) : RingCell(kDarkRings, distance);
    }
  }
  return tile;
}

// Arrow tiles are generated in (a, t): a runs 0..17 along the body's edge, t is the depth into
// the body (0 its outer line, negative outside). The wedge has a straight edge across the band at
// the far end of a ("far" arrows) or the near end, and a diagonal from the body to its tip.
struct Wedge {
  double depth;
  bool light;
};

TBalloonTile MakeArrow(int arrow) {
  const bool vertical = arrow == baTopLeft || arrow == baTopRight || arrow == baBottomRight ||
                        arrow == baBottomLeft;
  const bool far = arrow == baTopRight || arrow == baBottomRight || arrow == baLeftDown ||
                   arrow == baRightDown;
  // The body side the arrow leaves from: bottom and right are dark, top and left light.
  const bool outward = arrow == baBottomRight || arrow == baBottomLeft || arrow == baRightUp ||
                       arrow == baRightDown;
  const bool bodyLight = !outward;
  TBalloonTile tile;
  tile.Width = vertical ? kBand : 22;
  tile.Height = vertical ? 22 : kBand;
  tile.Cells.assign(static_cast<std::size_t>(tile.Width * tile.Height), 0);
  // A normal in (a, o) (o = outward) as a picture direction; light when it points up or left.
  auto isLight = [&](double na, double no) {
    double nx = 0, ny = 0;
    switch (arrow) {
      case baBottomRight: case baBottomLeft: nx = na; ny = no; break;
      case baTopLeft: case baTopRight: nx = na; ny = -no; break;
      case baRightUp: case baRightDown: nx = no; ny = na; break;
      default: nx = -no; ny = na; break;
    }
    return nx + ny < 0;
  };
  const double sign = far ? 1.0 : -1.0;
  const bool straightLight = isLight(sign, 0), diagonalLight = isLight(-18 * sign, 17);
  const double norm = std::hypot(18.0, 17.0);
  auto wedge = [&](int a, int t) {
    const double ac = (far ? a : 17 - a) + 0.5, oc = 0.5 - t;
    const double straight = 16.8 - ac;
    const double diagonal = (18 * ac - 17 * oc - 34) / norm;
    return straight < diagonal ? Wedge{straight, straightLight} : Wedge{diagonal, diagonalLight};
  };
  auto wedgeCell = [](const Wedge& w) -> std::uint32_t {
    if (w.depth < -0.5) return Cell(0, 0);
    if (w.depth < 0) return Cell(127, kBorder);
    if (w.depth < 1) return Cell(255, kBorder);
    static constexpr std::uint32_t kLight[] = {125, 112, 92, 70};
    static constexpr std::uint32_t kDark[] = {38, 19, 6, 2};
    const int step = static_cast<int>(w.depth) - 1;
    if (step < 4) return Cell(255, w.light ? kLight[step] : kDark[step]);
    return Cell(255, kFace);
  };
  for (int a = 0; a < kBand; ++a) {
    for (int i = 0; i < 22; ++i) {
      // i runs away from the body for bottom and right arrows, toward it for top and left.
      const int t = outward ? 6 - i : i - 16;
      const Wedge w = wedge(a, t);
      std::uint32_t cell;
      if (t >= 0 && (t > 2 || w.depth < 1))
        cell = bodyLight ? LightEdge(t) : DarkEdge(t);
      else
        cell = wedgeCell(w);
      const int x = vertical ? a : i, y = vertical ? i : a;
      tile.Cells[static_cast<std::size_t>(y * tile.Width + x)] = cell;
    }
  }
  return tile;
}

int Clamp255(int v) { return std::clamp(v, 0, 255); }

class Canvas {
 public:
  Canvas(QImage& image, const std::array<QRgb, 256>& palette) : image_(image), palette_(palette) {}

  void Put(int x, int y, std::uint32_t cell) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    const std::uint32_t code = cell & 0xFFFF;
    QRgb c = palette_[code & 0xFF];
    if (code >= 256) {
      const QRgb d = palette_[(code >> 8) & 0xFF];
      c = qRgb((qRed(c) + qRed(d)) / 2, (qGreen(c) + qGreen(d)) / 2, (qBlue(c) + qBlue(d)) / 2);
    }
    const int alpha = static_cast<int>(std::min<std::uint32_t>(cell >> 16, 255));
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = qRgba(qRed(c), qGreen(c), qBlue(c), alpha);
  }

  void Tile(int left, int top, const TBalloonTile& tile) {
    for (int y = 0; y < tile.Height; ++y)
      for (int x = 0; x < tile.Width; ++x) Put(left + x, top + y, tile.At(x, y));
  }

 private:
  QImage& image_;
  const std::array<QRgb, 256>& palette_;
};

}  // namespace

std::array<QRgb, 256> BalloonPalette(TColor fill, TColor border) {
  const QRgb f = ToQRgb(fill), b = ToQRgb(border);
  std::array<QRgb, 256> palette{};
  for (int i = 0; i < 64; ++i)
    palette[i] = qRgb(Clamp255(qRed(f) - 2 * i), Clamp255(qGreen(f) - 2 * i),
                      Clamp255(qBlue(f) - 2 * i));
  for (int k = 0; k < 64; ++k) {
    const int add = qRed(f) < 64 ? 2 * k : qRed(f) >= 192 ? k / 2 : k;
    palette[64 + k] =
        qRgb(Clamp255(qRed(f) + add), Clamp255(qGreen(f) + add), Clamp255(qBlue(f) + add));
  }
  for (int i = 128; i < 256; ++i) palette[i] = qRgb(qRed(b), qGreen(b), qBlue(b));
  return palette;
}

QRect BalloonBody(QSize size, int arrow) {
  const int w = size.width(), h = size.height();
  switch (arrow) {
    case baLeftDown: case baLeftUp: return QRect(QPoint(kBand, 0), QPoint(w - 1, h - 1));
    case baTopLeft: case baTopRight: return QRect(QPoint(0, kBand), QPoint(w - 1, h - 1));
    case baRightUp: case baRightDown: return QRect(QPoint(0, 0), QPoint(w - 19, h - 1));
    case baBottomRight: case baBottomLeft: return QRect(QPoint(0, 0), QPoint(w - 1, h - 19));
    default: return QRect(QPoint(0, 0), QPoint(w - 1, h - 1));
  }
}

QRect BalloonTextRect(QSize size, int arrow, int margin) {
  QRect r(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin);
  switch (arrow) {
    case baLeftDown: case baLeftUp: r.setLeft(r.left() + kBand); break;
    case baTopLeft: case baTopRight: r.setTop(r.top() + kBand); break;
    case baRightUp: case baRightDown: r.setWidth(r.width() - kBand); break;
    case baBottomRight: case baBottomLeft: r.setHeight(r.height() - kBand); break;
    default: break;
  }
  return r;
}

const TBalloonTile& BalloonCornerTile(int corner) {
  static const std::array<TBalloonTile, 4> kTiles = {MakeCorner(0), MakeCorner(1), MakeCorner(2),
                                                     MakeCorner(3)};
  return kTiles[static_cast<std::size_t>(std::clamp(corner, 0, 3))];
}

const TBalloonTile& BalloonArrowTile(int arrow) {
  static const std::array<TBalloonTile, 8> kTiles = {
      MakeArrow(1), MakeArrow(2), MakeArrow(3), MakeArrow(4),
      MakeArrow(5), MakeArrow(6), MakeArrow(7), MakeArrow(8)};
  return kTiles[static_cast<std::size_t>(std::clamp(arrow, 1, 8) - 1)];
}

TBalloonLook BalloonLookOf(const TKsBalloonProps& p) {
  TBalloonLook look;
  look.Fill = p.Color;
  look.Border = p.BorderColor;
  look.Arrow = p.Arrow;
  look.Margin = p.Margin;
  look.Alignment = p.Alignment;
  look.Layout = p.Layout;
  look.Caption = QString::fromStdU16String(p.Caption);
  look.Font = ToQFont(p.Font);
  look.FontColor = FontColor(p.Font);
  return look;
}

QImage BuildBalloonPicture(QSize size, const TBalloonLook& look) {
  if (size.isEmpty()) return QImage();
  QImage image(size, QImage::Format_ARGB32);
  image.fill(0);
  const std::array<QRgb, 256> palette = BalloonPalette(look.Fill, look.Border);
  Canvas canvas(image, palette);
  const QRect body = BalloonBody(size, look.Arrow);
  const int left = body.left(), top = body.top(), right = body.right(), bottom = body.bottom();
  // Each body pixel shows the last line drawn through it: light rows and columns, dark rows and
  // columns, then the border rows and columns.
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      std::uint32_t code = kFace;
      auto line = [&](int depth, bool light) {
        const std::uint32_t c = (light ? LightEdge(depth) : DarkEdge(depth)) & 0xFFFF;
        if (c != kFace) code = c;
      };
      line(y - top, true);
      line(x - left, true);
      if (bottom - y >= 3) line(bottom - y, false);
      if (right - x >= 3) line(right - x, false);
      // The border lines come last and win.
      if (y == top + 1 || x == left + 1 || bottom - y == 1 || bottom - y == 2 || right - x == 1 ||
          right - x == 2)
        code = kBorder;
      const bool opaque = y >= top + 1 && y <= bottom - 2 && x >= left + 1 && x <= right - 2;
      canvas.Put(x, y, Cell(opaque ? 255 : 0, code));
    }
  }
  canvas.Tile(left, top, BalloonCornerTile(0));
  canvas.Tile(right - 11, top, BalloonCornerTile(1));
  canvas.Tile(right - 11, bottom - 11, BalloonCornerTile(2));
  canvas.Tile(left, bottom - 11, BalloonCornerTile(3));
  const int a = look.Arrow;
  if (a >= baLeftDown && a <= baBottomLeft) {
    QPoint at;
    switch (a) {
      case baBottomRight: at = {right - 13 - 17, bottom - 6}; break;
      case baBottomLeft: at = {left + 12, bottom - 6}; break;
      case baTopLeft: at = {left + 12, top - 16}; break;
      case baTopRight: at = {right - 13 - 17, top - 16}; break;
      case baLeftDown: at = {left - 16, bottom - 13 - 17}; break;
      case baLeftUp: at = {left - 16, top + 12}; break;
      case baRightUp: at = {right - 6, top + 12}; break;
      default: at = {right - 6, bottom - 13 - 17}; break;
    }
    canvas.Tile(at.x(), at.y(), BalloonArrowTile(a));
  }
  if (!look.Caption.isEmpty()) {
    QPainter painter(&image);
    DrawCaption(painter, look.Caption, BalloonTextRect(size, a, look.Margin), true, look.Layout,
                look.Alignment, look.Font, look.FontColor);
  }
  return image;
}

}  // namespace ks
