#pragma once
// The Balloon's picture: a speech balloon painted pixel by pixel from a 256-colour palette, with
// straight bevel lines along the body's edges, antialiased corner tiles and an arrow tile on one
// of eight places. QtGui only, any thread.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "core/model/Colors.h"

namespace ks {

struct TKsBalloonProps;

// The picture's palette: 0..63 the fill darkened by 2 per step, 64..127 the fill lightened, and
// 128..255 the border colour. Entries are opaque QRgb.
std::array<QRgb, 256> BalloonPalette(TColor fill, TColor border);

// The body rectangle (right and bottom inclusive) of a `size` balloon for `arrow`: the side that
// carries the arrow gives up an 18-pixel band.
QRect BalloonBody(QSize size, int arrow);
// Where the caption goes.
QRect BalloonTextRect(QSize size, int arrow, int margin);

// A tile: cells row by row, each the alpha in its high 16 bits and a colour code in its low 16
// bits (below 256 a palette entry, otherwise the average of the entries in its two bytes).
struct TBalloonTile {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Cells;
  std::uint32_t At(int x, int y) const { return Cells[static_cast<std::size_t>(y * Width + x)]; }
};

// The 12 x 12 corner tiles: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
const TBalloonTile& BalloonCornerTile(int corner);
// The arrow tiles of arrows 1 to 8: 18 x 22 above or below the body, 22 x 18 beside it.
const TBalloonTile& BalloonArrowTile(int arrow);

struct TBalloonLook {
  TColor Fill = 0x02C5FD;
  TColor Border = 0;
  int Arrow = 7;
  int Margin = 12;
  int Alignment = 2;
  int Layout = 1;
  QString Caption;
  QFont Font;
  QColor FontColor = Qt::black;

  bool operator==(const TBalloonLook&) const = default;
};

TBalloonLook BalloonLookOf(const TKsBalloonProps& props);

// The balloon of `size`. Every pixel write is clipped to the picture, so a balloon at (or below)
// its 40 x 40 minimum, where the tiles overlap, stays within it.
QImage BuildBalloonPicture(QSize size, const TBalloonLook& look);

}  // namespace ks
