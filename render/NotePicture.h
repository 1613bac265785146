#pragma once
// The Note's picture: a rounded note body in layers (a bevel, or flat), a translucent shadow, a
// callout arrow on one of twelve places or a binding or pad decoration at the top, and the caption.
// QtGui only, any thread.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>

#include "core/model/Colors.h"

namespace ks {

struct TKsNoteProps;

struct TNoteLook {
  TColor BackColor = 0xFF3E00;
  int Graphic = 13;
  int Round = 3;
  bool Flat = false;
  bool Shadow = true;
  int Margin = 20;
  int Alignment = 0;
  QString Caption;
  QFont Font;
  QColor FontColor = Qt::white;

  bool operator==(const TNoteLook&) const = default;
};

TNoteLook NoteLookOf(const TKsNoteProps& props);

// `color` with every channel c moved to c + percent * (255 - c) div 100, within 0..255.
TColor LightenColor(TColor color, int percent);

// The body's rounded rectangle of layer `layer` (0..3) moved by `offset`, right and bottom
// exclusive.
QRect NoteBody(QSize size, int graphic, int layer, int offset);
// The arrow triangle of `graphic` (0..11) at `layer`, before the offset.
std::array<QPoint, 3> NoteArrow(int graphic, QSize size, int layer);
// Where the caption goes.
QRect NoteTextRect(QSize size, int graphic, int margin);

QImage BuildNotePicture(QSize size, const TNoteLook& look);

}  // namespace ks
