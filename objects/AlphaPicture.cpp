/*
 * Keeps the picture as ARGB32 next to a working copy built from it by ApplyAlphaBlend with the
 * current blend. A new picture or a changed blend rebuilds the copy and schedules a repaint, and
 * painting only draws that copy. TFadePngImage runs the kind's ApplyContent before its BuildImage,
 * so the kind builds from content it has already taken.
 */
#include "objects/AlphaPicture.h"

#include <QPainter>

#include "render/FadeButtonImage.h"

namespace ks {

TAlphaPngImage::TAlphaPngImage(QWidget* parent) : QWidget(parent) {
  // A child widget shows its parent through wherever it does not paint.
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
}

void TAlphaPngImage::SetPNGObject(const QImage& picture) {
  // A null picture stays null, so the working copy is null too and nothing is painted.
  png_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_ARGB32);
  ResetImage();
}

void TAlphaPngImage::SetAlphaBlend(int alphaBlend) {
  // A repeated blend value skips the rebuild and the repaint.
  if (alphaBlend == alphaBlend_) return;
  alphaBlend_ = alphaBlend;
  ResetImage();
}

void TAlphaPngImage::ResetImage() {
  working_ = png_.isNull() ? QImage() : ApplyAlphaBlend(png_, alphaBlend_);
  update();
}

void TAlphaPngImage::PaintImage(QPainter& painter) const {
  if (!working_.isNull()) painter.drawImage(0, 0, working_);
}

void TAlphaPngImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintImage(painter);
}

TFadePngImage::TFadePngImage(TKsObject& object, const TViewContext& context, QWidget* parent)
    : TAlphaPngImage(parent), TFadingControl(object, context) {}

void TFadePngImage::TakeContent(const TContentChange& content) {
  ApplyContent(content);
  BuildImage();
}

}  // namespace ks
