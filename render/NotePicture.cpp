/*
 * Builds a note's ARGB picture from a TNoteLook. The body layers and the arrow are painted three
 * times: onto the picture, onto a black mask and onto a white mask, and the shadow goes onto the
 * black mask only. Where the two masks agree, the pixel is opaque body. Where they differ, the
 * black mask's blue level becomes the alpha, so the background is clear and the shadow is a
 * translucent black. The caption is then drawn over that, and the binding or pad decoration is
 * blended in at the top centre. NoteBody, NoteArrow and NoteTextRect share the side tests below,
 * so the body, arrow and text agree on which sides give up 22 pixels instead of 5.
 */
#include "render/NotePicture.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "core/objects/kinds/ShapeKinds.h"
#include "render/Caption.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {
namespace {

// Graphics 0 to 11 are arrow places; 0, 3, 6 and 9 are corners and so reserve two sides each (0:
// left and bottom, 3: left and top, 6: top and right, 9: right and bottom).
bool DecoratedLeft(int g) { return g >= 0 && g <= 3; }
bool DecoratedTop(int g) { return (g >= 3 && g <= 6) || g == ngBind || g == ngPad; }
bool DecoratedRight(int g) { return g >= 6 && g <= 9; }
bool DecoratedBottom(int g) { return g == 0 || (g >= 9 && g <= 11); }
bool HasArrow(int g) { return g >= 0 && g <= 11; }

// The two decorations: a binding strip of rings and a pad's torn-off sheet edge, both with alpha.
QImage MakeBinding() {
  // The picture is fully transparent before drawing, so only the rings and holes carry alpha.
  QImage image(60, 37, QImage::Format_ARGB32);
  image.fill(0);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 5; ++i) {
    // Five rings 11.5 apart span x from 4 to about 58, inside the 60-pixel width.
    const qreal x = 4 + i * 11.5;
    // The hole in the sheet, then the ring through it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 160));
    p.drawEllipse(QRectF(x + 1, 25, 6, 6));
    p.setPen(QPen(QColor(90, 90, 96), 3.0));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree; starting at 30 and sweeping 300 leaves a 60-degree gap
    // on the ring's right side.
    p.drawArc(QRectF(x, 2, 8, 30), 30 * 16, 300 * 16);
    p.setPen(QPen(QColor(220, 220, 228), 1.2));
    p.drawArc(QRectF(x + 1, 3, 6, 28), 60 * 16, 120 * 16);
  }
  return image;
}

QImage MakePad() {
  QImage image(70, 33, QImage::Format_ARGB32);
  image.fill(0);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient runs top to bottom, from near-opaque light to a darker, more translucent tone.
  QLinearGradient g(0, 0, 0, 33);
  g.setColorAt(0, QColor(250, 250, 245, 230));
  g.setColorAt(1, QColor(200, 200, 190, 200));
  QPainterPath strip;
  strip.addRoundedRect(QRectF(1, 4, 68, 26), 3, 3);
  p.setPen(QPen(QColor(120, 120, 110, 220), 1));
  p.setBrush(g);
  p.drawPath(strip);
  // A strip of tape with its two short edges cut in zigzags.
  p.setPen(QPen(QColor(160, 160, 150, 200), 1));
  // This draws rules at y = 8, 13, 18 and 23.
  for (int y = 8; y < 28; y += 5) p.drawLine(QPointF(6, y), QPointF(64, y));
  return image;
}

// Both images are function-local statics, built once on the first call. Every graphic other than
// ngPad gets the binding.
const QImage& Decoration(int graphic) {
  static const QImage kBind = MakeBinding();
  static const QImage kPad = MakePad();
  return graphic == ngPad ? kPad : kBind;
}

// The layer shift of each arrow, per layer step.
constexpr int kShift[12][2] = {{2, -2}, {2, -1}, {2, 1},  {2, 2},  {1, 2},  {-1, 2},
                               {-2, 2}, {-2, 1}, {-2, -1}, {-2, -2}, {-1, -2}, {1, -2}};

}  // namespace

TNoteLook NoteLookOf(const TKsNoteProps& p) {
  TNoteLook look;
  look.BackColor = p.BackColor;
  look.Graphic = p.Graphic;
  look.Round = p.Round;
  look.Flat = p.Flat;
  look.Shadow = p.Shadow;
  look.Margin = p.Margin;
  look.Alignment = p.Alignment;
  look.Caption = QString::fromStdU16String(p.Caption);
  look.Font = ToQFont(p.Font);
  look.FontColor = FontColor(p.Font);
  return look;
}

// The three low bytes are processed and the top byte is dropped. For example, a channel of 100 at
// +50 gives 100 + 50*155/100 = 177, and at -10 gives 100 - 15 = 85 (division truncates). A channel
// of 0 at -10 would be -25 and is clamped to 0.
TColor LightenColor(TColor color, int percent) {
  const auto c = static_cast<std::uint32_t>(ResolveColor(color));
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int v = static_cast<int>((c >> shift) & 0xFF);
    const int moved = std::clamp(v + percent * (255 - v) / 100, 0, 255);
    out |= static_cast<std::uint32_t>(moved) << shift;
  }
  return static_cast<TColor>(out);
}

// Each layer step pulls all four sides in by one, and `offset` shifts the whole box. For size
// 100x80, graphic 0 and layer 1, the sides are l=23, t=6, r=94 and b=57, giving QRect(23, 6, 71,
// 51).
QRect NoteBody(QSize size, int graphic, int layer, int offset) {
  const int l = (DecoratedLeft(graphic) ? 22 : 5) + layer + offset;
  const int t = (DecoratedTop(graphic) ? 22 : 5) + layer + offset;
  const int r = size.width() - (DecoratedRight(graphic) ? 22 : 5) - layer + offset;
  const int b = size.height() - (DecoratedBottom(graphic) ? 22 : 5) - layer + offset;
  return QRect(l, t, r - l, b - t);
}

// Q is half the shorter side, and S is a point halfway along the corner diagonal. For 100x80: Q=40
// and S=33*50/100+15=31, so graphic 3 gives (15,15), (48,31), (31,48). kShift moves the triangle
// with each shrinking layer.
std::array<QPoint, 3> NoteArrow(int graphic, QSize size, int layer) {
  const int W = size.width(), H = size.height();
  const int Q = std::min(W / 2, H / 2);
  const int S = (Q - 7) * 50 / 100 + 15;
  std::array<QPoint, 3> v;
  switch (graphic) {
    case 0: v = {QPoint(15, H - 15), QPoint(S, H - Q - 8), QPoint(Q + 8, H - S)}; break;
    case 1: v = {QPoint(5, H - 15), QPoint(Q + 4, H - 15), QPoint(Q + 4, H - 14 - Q)}; break;
    case 2: v = {QPoint(5, 15), QPoint(Q + 4, 15), QPoint(Q + 4, Q + 14)}; break;
    case 3: v = {QPoint(15, 15), QPoint(Q + 8, S), QPoint(S, Q + 8)}; break;
    case 4: v = {QPoint(15, 5), QPoint(15, Q + 4), QPoint(Q + 14, Q + 4)}; break;
    case 5: v = {QPoint(W - 15, 5), QPoint(W - 15, Q + 4), QPoint(W - 14 - Q, Q + 4)}; break;
    case 6: v = {QPoint(W - 15, 15), QPoint(W - Q - 8, S), QPoint(W - S, Q + 8)}; break;
    case 7: v = {QPoint(W - 5, 15), QPoint(W - 4 - Q, 15), QPoint(W - 4 - Q, Q + 14)}; break;
    case 8:
      v = {QPoint(W - 5, H - 15), QPoint(W - 4 - Q, H - 15), QPoint(W - 4 - Q, H - 14 - Q)};
      break;
    case 9: v = {QPoint(W - 15, H - 15), QPoint(W - S, H - Q - 8), QPoint(W - Q - 8, H - S)}; break;
    case 10:
      v = {QPoint(W - 15, H - 5), QPoint(W - 15, H - 4 - Q), QPoint(W - 14 - Q, H - 4 - Q)};
      break;
    case 11: v = {QPoint(15, H - 5), QPoint(15, H - 4 - Q), QPoint(Q + 14, H - 4 - Q)}; break;
    // Outside 0 to 11 the result is three zero points, and kShift is never indexed.
    default: return {};
  }
  const QPoint shift(kShift[graphic][0] * layer, kShift[graphic][1] * layer);
  for (QPoint& p : v) p += shift;
  return v;
}

// `setWidth` and `setHeight` keep the left and top, so they pull in the right and bottom edges.
QRect NoteTextRect(QSize size, int graphic, int margin) {
  QRect r(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin);
  if (DecoratedLeft(graphic)) r.setLeft(r.left() + 17);
  if (DecoratedTop(graphic)) r.setTop(r.top() + 17);
  if (DecoratedRight(graphic)) r.setWidth(r.width() - 17);
  if (DecoratedBottom(graphic)) r.setHeight(r.height() - 17);
  return r;
}

QImage BuildNotePicture(QSize size, const TNoteLook& look) {
  // An empty size gives a null image.
  if (size.isEmpty()) return QImage();
  QImage picture(size, QImage::Format_ARGB32);
  picture.fill(0);
  QImage m1(size, QImage::Format_RGB32), m2(size, QImage::Format_RGB32);
  m1.fill(Qt::black);
  m2.fill(Qt::white);
  {
    // The painters live only in this block, so they have finished before the scan lines below are
    // read and rewritten.
    QPainter pp(&picture), p1(&m1), p2(&m2);
    for (QPainter* p : {&pp, &p1, &p2}) p->setPen(Qt::NoPen);
    const qreal radius = look.Round / 2.0;
    // One layer of body and arrow at `offset` in `color` on the given pictures.
    auto layer = [&](std::initializer_list<QPainter*> on, int k, int offset, QColor color) {
      for (QPainter* p : on) {
        p->setBrush(color);
        p->drawRoundedRect(NoteBody(size, look.Graphic, k, offset), radius, radius);
        if (HasArrow(look.Graphic)) {
          std::array<QPoint, 3> v = NoteArrow(look.Graphic, size, k);
          for (QPoint& pt : v) pt += QPoint(offset, offset);
          p->drawPolygon(v.data(), 3);
        }
      }
    };
    // The four shadow layers are offset by 4 and shrink as they darken, so the grey on the black
    // mask rises from 0x20 at the rim to 0x80 inside.
    if (look.Shadow) {
      static constexpr int kGreys[] = {0x20, 0x40, 0x60, 0x80};
      for (int k = 0; k < 4; ++k) layer({&p1}, k, 4, QColor(kGreys[k], kGreys[k], kGreys[k]));
    }
    if (look.Flat) {
      layer({&pp, &p1, &p2}, 0, 0, ToQColor(look.BackColor));
    } else {
      // The four layers shrink by one pixel each, leaving one-pixel rings: 10% darker, then 50%
      // lighter, then 25% lighter, then the plain colour filling the middle.
      layer({&pp, &p1, &p2}, 0, 0, ToQColor(LightenColor(look.BackColor, -10)));
      layer({&pp, &p1, &p2}, 1, 0, ToQColor(LightenColor(look.BackColor, 50)));
      layer({&pp, &p1, &p2}, 2, 0, ToQColor(LightenColor(look.BackColor, 25)));
      layer({&pp, &p1, &p2}, 3, 0, ToQColor(look.BackColor));
    }
  }
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    const auto* a = reinterpret_cast<const QRgb*>(m1.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(m2.constScanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      // Body pixels are the same on both masks and become opaque. A background pixel is black on
      // one mask and white on the other, giving alpha 0. A shadow pixel is black versus white too,
      // so its grey becomes the alpha. The picture's colour is 0 there, so the shadow is black.
      const int alpha = (a[x] & 0xFFFFFF) == (b[x] & 0xFFFFFF) ? 255 : qBlue(a[x]);
      line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
    }
  }
  // The caption is drawn after the alpha pass, so that pass cannot overwrite it.
  if (!look.Caption.isEmpty()) {
    QPainter painter(&picture);
    DrawCaption(painter, look.Caption, NoteTextRect(size, look.Graphic, look.Margin), true, 0,
                look.Alignment, look.Font, look.FontColor);
  }
  if (look.Graphic == ngBind || look.Graphic == ngPad) {
    const QImage& deco = Decoration(look.Graphic);
    // A decoration wider than the picture gives a negative `left`; the columns outside the picture
    // are skipped below.
    const int left = (size.width() - deco.width()) / 2;
    for (int y = 0; y < deco.height() && y < size.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
      const auto* d = reinterpret_cast<const QRgb*>(deco.constScanLine(y));
      for (int x = 0; x < deco.width(); ++x) {
        const int px = left + x;
        if (px < 0 || px >= size.width()) continue;
        const QRgb under = line[px], over = d[x];
        const int da = qAlpha(over);
        if (da == 0) continue;
        // The decoration over the note; where it is more opaque its alpha is the pixel's.
        auto mix = [&](int o, int u) { return (o * da + u * (255 - da)) / 255; };
        line[px] = qRgba(mix(qRed(over), qRed(under)), mix(qGreen(over), qGreen(under)),
                         mix(qBlue(over), qBlue(under)), std::max(da, qAlpha(under)));
      }
    }
  }
  return picture;
}

}  // namespace ks
