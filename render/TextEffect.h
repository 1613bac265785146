#pragma once
// Anti-aliased text with effects, as the Label, Text and scrolling text objects draw it: overall
// alpha, rotation, blur, mirrors, brightness noise, outline, spray, a colour gradient, a shadow and
// a texture picture (TTextEffect).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include "core/records/TextEffect.h"

class QPainter;

namespace ks {

// Where the text sits in its box.
struct TTextLayoutOptions {
  // Break lines between words at the box's inner width. Line breaks (CR LF, LF or CR) always
  // start a new row.
  bool WordWrap = false;
  // 0 left, 1 right, 2 centre, as the objects store it; any other value left.
  int Alignment = 0;
  // 0 top, 1 centre, 2 bottom; any other value top. Centre moves the top down by (inner height -
  // text height) div 2, which is negative when the text is taller than the box.
  int Layout = 0;
  // Extra pixels between rows, applied as a 16-bit value; a negative pitch pulls rows together,
  // though a row never starts above the one before it.
  int RowPitch = 0;
  // Inner margin on every side, in pixels; below 0 counts as 0.
  int Border = 0;
};

// Paints `text` with `effect` into `box` of `painter`, clipped to the box; nothing else is
// touched. In order:
//  - the rows are laid out in the box as `options` say and drawn, antialiased, into a coverage
//    mask; Outline keeps only a one-pixel edge of each glyph; Spray (0..100) moves each pixel of
//    the mask by up to Spray / 10 pixels in both directions; Blur (0..100) blurs the mask over
//    up to Blur / 10 pixels;
//  - the glyphs are filled with the texture picture when Texture is enabled and the picture
//    decodes (tiled, stretched, centred or at the top left of the text's rows; where a centred or
//    top-left picture does not reach, the fill below shows), else with the gradient when enabled
//    (between the two colours across the text's rows in its style), else with `fontColor`;
//    Noise (0..100) changes each glyph pixel's brightness by up to +-Noise * 255 / 100;
//  - with Shadow enabled, the mask in the shadow colour, its alpha times Shadow.Alpha / 100
//    (0..100), moved by Shadow.OffsetX and OffsetY and blurred over up to Shadow.Blur / 10
//    (0..100) pixels, goes under the text;
//  - the picture is mirrored left-right (HorzMirror) and up-down (VertMirror) inside the box,
//    then turned by Angle degrees (as a 16-bit value) counter-clockwise around the box's centre,
//    and painted with the painter's opacity times Alpha / 100 (0..100).
// Values outside their ranges are taken as the nearest end. Noise and spray are random but the
// same on every paint of the same text in the same box, wherever the box is. Only what the
// painter's clip (or, without one, its device) can show of the box is computed, plus a margin of
// at most a few dozen pixels, so offsets and angles of any size cost no more than the box. A text
// whose visible part would need working images of more than 32 million pixels is not painted.
void DrawEffectText(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                    const QColor& fontColor, const TTextEffect& effect,
                    const TTextLayoutOptions& options);

// The text painted by DrawEffectText into a box of `size` at (0, 0) of a transparent image in
// Format_ARGB32 (not premultiplied). A null image for an empty size.
QImage RenderEffectText(QSize size, const QString& text, const QFont& font,
                        const QColor& fontColor, const TTextEffect& effect,
                        const TTextLayoutOptions& options);

// The box the text needs, its Border included on every side: as wide as its longest row and as
// tall as its rows with their pitch. With WordWrap and a `width` above 0, rows break at `width`
// less the borders; otherwise only line breaks end rows. Empty text measures as one blank. The
// effects paint inside this box (a shadow or a turned text may reach beyond it and be clipped).
QSize MeasureEffectText(const QString& text, const QFont& font, const TTextLayoutOptions& options,
                        int width = 0);

}  // namespace ks
