#include "objects/FadeButtonControl.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cstdint>

#include "objects/DesignFrame.h"
#include "render/Caption.h"
#include "render/FadeButtonImage.h"
#include "render/Font.h"
#include "render/PictureImage.h"

namespace ks {
namespace {

// Edges far beyond any screen, small enough that a rectangle's edges and size stay within int.
constexpr std::int64_t kFarEdge = std::int64_t{1} << 29;

int Held(std::int64_t v) { return static_cast<int>(std::clamp(v, -kFarEdge, kFarEdge)); }

// The rectangle from (l, t) to (r, b), right and bottom exclusive; never of negative size.
QRect Edges(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
  const int left = Held(l), top = Held(t);
  return QRect(left, top, std::max(Held(r) - left, 0), std::max(Held(b) - top, 0));
}

}  // namespace

TFadeButtonLayout FadeButtonLayout(QSize size, QSize picture, int imageLayout, int margin,
                                   int space) {
  const std::int64_t w = size.width(), h = size.height(), m = margin, s = space;
  const bool has = !picture.isEmpty();
  const std::int64_t pw = has ? picture.width() : 0, ph = has ? picture.height() : 0;
  TFadeButtonLayout l;
  switch (imageLayout) {
    case 1:  // top
      l.Picture = Edges((w - pw) / 2, m, (w - pw) / 2 + pw, m + ph);
      l.Caption = Edges(m, has ? m + ph + s : m, w - m, h - m);
      l.CaptionLayout = 0;
      l.CaptionAlignment = 2;
      break;
    case 2:  // right
      l.Picture = Edges(w - m - pw, (h - ph) / 2, w - m, (h - ph) / 2 + ph);
      l.Caption = Edges(m, m, has ? w - m - pw - s : w - m, h - m);
      l.CaptionLayout = 1;
      l.CaptionAlignment = 1;
      break;
    case 3:  // bottom
      l.Picture = Edges((w - pw) / 2, h - m - ph, (w - pw) / 2 + pw, h - m);
      l.Caption = Edges(m, m, w - m, has ? h - m - ph - s : h - m);
      l.CaptionLayout = 2;
      l.CaptionAlignment = 2;
      break;
    case 4:  // centre
      l.Picture = Edges((w - pw) / 2, (h - ph) / 2, (w - pw) / 2 + pw, (h - ph) / 2 + ph);
      l.Caption = Edges(m, m, w - m, h - m);
      l.CaptionLayout = 1;
      l.CaptionAlignment = 2;
      break;
    case 5:  // stretched inside the margin
      l.Picture = Edges(m, m, w - m, h - m);
      l.Caption = l.Picture;
      l.CaptionLayout = 1;
      l.CaptionAlignment = 2;
      break;
    default:  // left
      l.Picture = Edges(m, (h - ph) / 2, m + pw, (h - ph) / 2 + ph);
      l.Caption = Edges(has ? m + pw + s : m, m, w - m, h - m);
      l.CaptionLayout = 1;
      l.CaptionAlignment = 0;
      break;
  }
  if (!has) l.Picture = QRect();
  return l;
}

TKsFadeButton::TKsFadeButton(TKsObject& object, const TViewContext& context, QWidget* parent)
    : TFadePngImage(object, context, parent) {}

void TKsFadeButton::ShowPicture(const TPicture& picture) {
  picture_ = picture;
  const QImage image = PictureToImage(picture);
  // Drawn transparent: a bitmap through its transparent colour, the others by their alpha.
  pictureImage_ = PictureIsBitmap(picture) ? WithTransparentColor(image) : image;
}

void TKsFadeButton::ApplyProperties() {
  const TKsFadeButtonProps& p = Props();
  font_ = ToQFont(p.Font);
  if (!loaded_) {
    loaded_ = true;
    caption_ = p.Caption;
    ShowPicture(p.Picture);
    LoadFade();
  } else {
    SyncFade();
    // A button takes a new caption or picture at once: only the fading texts and pictures
    // (labels, texts, shapes, slide shows) fade out and back in for a change.
    if (p.Caption != caption_) caption_ = p.Caption;
    if (p.Picture != picture_) ShowPicture(p.Picture);
  }
  BuildImage();
}

void TKsFadeButton::ApplyContent(const TContentChange& content) {
  if (content.Caption) caption_ = *content.Caption;
  if (content.Picture) ShowPicture(*content.Picture);
}

void TKsFadeButton::BuildImage() {
  const TKsFadeButtonProps& p = Props();
  SetPNGObject(BuildFadeButtonImage(width(), height(), p.BackColor, p.BorderColor));
}

void TKsFadeButton::resizeEvent(QResizeEvent* event) {
  TFadePngImage::resizeEvent(event);
  if (loaded_ && event->size() != event->oldSize()) BuildImage();
}

void TKsFadeButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintImage(painter);
  const TKsFadeButtonProps& p = Props();
  const TFadeButtonLayout layout =
      FadeButtonLayout(size(), pictureImage_.size(), p.ImageLayout, p.Margin, p.Space);
  if (!pictureImage_.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(layout.Picture, pictureImage_);
  }
  DrawCaption(painter, QString::fromStdU16String(caption_), layout.Caption, true,
              layout.CaptionLayout, layout.CaptionAlignment, font_, FontColor(p.Font));
  if (!Context().Running) DrawDesignFrame(painter, rect());
}

}  // namespace ks
