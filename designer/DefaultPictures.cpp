/*
 * Draws the ImageButton's default arrow glyphs into 20-pixel images. Each picture is kept in a
 * function-local static, drawn on first use and shared after that.
 */
#include "designer/DefaultPictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "render/PictureImage.h"

namespace ks {
namespace {

constexpr int kGlyphSize = 20;

// A shaded disc with a white arrow pointing right.
TPicture ArrowGlyph(QColor light, QColor dark) {
  QImage image(kGlyphSize, kGlyphSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The gradient's centre sits above and left of the disc's middle, so the disc is lit from the
  // top left.
  QRadialGradient shade(QPointF(7, 6), kGlyphSize * 0.75);
  shade.setColorAt(0, light);
  shade.setColorAt(1, dark);
  painter.setPen(QPen(dark.darker(130), 1));
  painter.setBrush(shade);
  // The disc is inset by half a pixel so the one-pixel antialiased outline stays inside the image.
  painter.drawEllipse(QRectF(0.5, 0.5, kGlyphSize - 1, kGlyphSize - 1));
  QPainterPath arrow;
  // The triangle runs from (7.5, 5) to (14.5, 10) and back to (7.5, 15), pointing right across the
  // disc's middle.
  arrow.moveTo(7.5, 5);
  arrow.lineTo(14.5, 10);
  arrow.lineTo(7.5, 15);
  arrow.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawPath(arrow);
  // The painter is ended before the image is turned into a picture, so all drawing is finished.
  painter.end();
  return ImagePicture(image);
}

}  // namespace

const TPicture& DefaultButtonPicture() {
  static const TPicture picture = ArrowGlyph(QColor(150, 170, 200), QColor(70, 90, 130));
  return picture;
}

const TPicture& DefaultButtonHoverPicture() {
  static const TPicture picture = ArrowGlyph(QColor(120, 190, 255), QColor(20, 90, 200));
  return picture;
}

}  // namespace ks
