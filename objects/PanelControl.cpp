/*
 * Paints a panel. ApplyProperties turns the props into a font, a palette, a decoded picture and
 * contents margins, and drops the cached grid image. paintEvent draws the face either from that
 * cache (while the designer shows the grid) or directly, then draws the sunken border. The cache
 * is rebuilt only when its size differs from the contents rect, and not at all while the shared
 * frozen flag is set and a cache already exists. Property changes, resizes and grid switches all
 * clear the cache.
 */
#include "objects/PanelControl.h"

#include <QPaintEvent>
#include <QPainter>

#include "render/Caption.h"
#include "render/Color.h"
#include "render/Font.h"
#include "render/PanelBackground.h"
#include "render/PictureImage.h"

namespace ks {
namespace {

// One flag shared by all panels. SetGridFrozen sets it for every panel at once.
bool gGridFrozen = false;

QString Text(const std::u16string& s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

TKsPanel::TKsPanel(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent), TKsControl(object, context) {
  // Qt does not erase the background before painting, so paintEvent must cover every pixel of the
  // widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

const TKsPanelProps& TKsPanel::Props() const {
  return static_cast<const TKsPanelProps&>(*KsObject().Props);
}

void TKsPanel::ApplyProperties() {
  const TKsPanelProps& p = Props();
  setFont(ToQFont(p.Font));
  // Objects on the panel that paint their parent's colour (an opaque Label) find it here.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(p.Color));
  setPalette(palette);
  picture_ = PictureToImage(p.Back.Picture);
  // The window border takes two pixels on every side, inside which children are laid out.
  const int border = p.BorderStyle == 1 ? 2 : 0;
  setContentsMargins(border, border, border, border);
  // An empty image counts as stale, so the next grid paint rebuilds it with the new look.
  gridImage_ = QImage();
  update();
}

void TKsPanel::SetPaintGrid(bool paintGrid) {
  if (paintGrid_ == paintGrid) return;
  paintGrid_ = paintGrid;
  gridImage_ = QImage();
  update();
}

void TKsPanel::SetGridFrozen(bool frozen) { gGridFrozen = frozen; }

void TKsPanel::resizeEvent(QResizeEvent* event) {
  gridImage_ = QImage();
  QWidget::resizeEvent(event);
}

void TKsPanel::PaintFace(QPainter& painter, const QRect& rect, bool grid) {
  const TKsPanelProps& p = Props();
  // The caption lies between the picture and the border.
  const auto caption = [&](QPainter& on) {
    if (!p.Back.Caption.empty())
      DrawCaption(on, Text(p.Back.Caption), rect, true, p.Back.Layout, p.Back.Alignment, font(),
                  ToQColor(p.Font.Color));
  };
  // A panel without a decoded picture passes null rather than an empty image.
  PaintPanelBackground(painter, p.Back, p.Color, rect, picture_.isNull() ? nullptr : &picture_,
                       Context().GridX, Context().GridY, grid, caption);
}

void TKsPanel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const TKsPanelProps& p = Props();
  const QRect face = contentsRect();
  if (paintGrid_ && !Context().Running) {
    const bool stale = gridImage_.size() != face.size();
    // While frozen, an existing cache is drawn even at the wrong size. A new cache is built only
    // if none exists yet.
    if (stale && !(gGridFrozen && !gridImage_.isNull())) {
      gridImage_ = QImage(face.size(), QImage::Format_RGB32);
      QPainter gp(&gridImage_);
      PaintFace(gp, QRect(QPoint(0, 0), face.size()), true);
    }
    painter.drawImage(face.topLeft(), gridImage_);
  } else {
    // The direct path repaints only the updated region. The grid path always copies the whole
    // cached image.
    painter.setClipRegion(event->region());
    PaintFace(painter, face, false);
  }
  if (p.BorderStyle == 1) {
    // The sunken window edge: shadow and dark shadow outside, highlight and light inside.
    const QRect r = rect();
    // Clipping is turned off so that both rings are drawn in full, whatever region was updated.
    painter.setClipping(false);
    auto edge = [&painter](const QRect& q, QColor topLeft, QColor bottomRight) {
      painter.setPen(topLeft);
      painter.drawLine(q.left(), q.bottom(), q.left(), q.top());
      painter.drawLine(q.left(), q.top(), q.right(), q.top());
      painter.setPen(bottomRight);
      painter.drawLine(q.right(), q.top(), q.right(), q.bottom());
      painter.drawLine(q.right(), q.bottom(), q.left(), q.bottom());
    };
    edge(r, ToQColor(clBtnShadow), ToQColor(clBtnHighlight));
    edge(r.adjusted(1, 1, -1, -1), ToQColor(cl3DDkShadow), ToQColor(cl3DLight));
  }
}

}  // namespace ks
