/*
 * Shows a record's picture. ApplyProperties decodes again only when the picture or the Transparent
 * flag differs from the last one decoded, and with AutoSize resizes the object. LoadPicture fills
 * image_ and starts movie_, whose callback repaints. ShownImage prefers the movie's current frame,
 * and PictureRect places it through ImagePlacement.
 */
#include "objects/ImageControl.h"

#include <QPainter>

#include "core/layout/ImagePlacement.h"
#include "objects/DesignFrame.h"
#include "render/PictureImage.h"

namespace ks {

TKsImage::TKsImage(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent), TKsControl(object, context) {}

void TKsImage::ApplyProperties() {
  const auto& p = PropsAs<const TKsImageProps>();
  // When neither changed, decoding and Play are skipped, so repeated applies leave a running
  // animation alone.
  if (!(p.Picture == shown_) || p.Transparent != shownTransparent_) {
    LoadPicture(p.Picture, p.Transparent);
    FitToPicture();
  }
  update();
}

void TKsImage::LoadPicture(const TPicture& picture, bool transparent) {
  shown_ = picture;
  shownTransparent_ = transparent;
  image_ = PictureToImage(picture);
  // A transparent bitmap keys out the colour of its bottom-left pixel; other graphics carry
  // their own transparency.
  if (transparent && PictureIsBitmap(picture)) image_ = WithTransparentColor(image_);
  // A picture that decodes to nothing stops any earlier animation, and nothing is drawn.
  if (image_.isNull()) {
    movie_.Stop();
    return;
  }
  // Each new animation frame requests a repaint.
  movie_.Play(picture, [this] { update(); });
}

void TKsImage::FitToPicture() {
  const auto& p = PropsAs<const TKsImageProps>();
  if (!p.AutoSize || image_.isNull()) return;
  TKsObject& o = KsObject();
  // Both the record and the widget take the size; a 32x24 image makes Width 32 and Height 24.
  if (o.Width == image_.width() && o.Height == image_.height()) return;
  o.Width = image_.width();
  o.Height = image_.height();
  resize(image_.size());
}

QImage TKsImage::ShownImage() const {
  const QImage frame = movie_.Frame();
  return frame.isNull() ? image_ : frame;
}

QRect TKsImage::PictureRect() const {
  const QImage image = ShownImage();
  if (image.isNull()) return {};
  const TRect r = ImagePlacement(PropsAs<const TKsImageProps>(), image.width(), image.height(),
                                 width(), height());
  return QRect(r.Left, r.Top, r.Width, r.Height);
}

void TKsImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QImage image = ShownImage();
  if (!image.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(PictureRect(), image);
  }
  // While designing, a frame is drawn over the picture.
  if (!Context().Running) DrawDesignFrame(painter, rect());
}

}  // namespace ks
