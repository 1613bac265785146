/*
 * Draws a page's display list with a QPainter already scaled to page units, one visitor call per
 * item in list order, so later items paint over earlier ones. ItemPainter holds the painter and
 * the item's rectangle and has one overload per kind of content; ReportPageImage scales a painter
 * on a white image and hands it to PaintReportPage.
 */
#include "report/ReportPainter.h"

#include <QPainter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "render/ChartRenderer.h"
#include "report/ReportDocument.h"

namespace ks {

namespace {

int AlignFlags(const TReportText& text) {
  // Text always starts at the top of its rectangle; only the horizontal alignment and wrapping
  // vary.
  int flags = Qt::AlignTop;
  switch (text.Align) {
    case TReportAlign::Right: flags |= Qt::AlignRight; break;
    case TReportAlign::Center: flags |= Qt::AlignHCenter; break;
    default: flags |= Qt::AlignLeft; break;
  }
  if (text.WordWrap) flags |= Qt::TextWordWrap;
  return flags;
}

struct ItemPainter {
  QPainter& painter;
  const QRectF& rect;

  // Text that does not fit its rectangle is cut at it by drawText itself.
  void operator()(const TReportText& text) const {
    // The font and pen change only when they differ from the painter's, so a run of items with the
    // same font and colour skips the change.
    if (painter.font() != text.Font) painter.setFont(text.Font);
    if (painter.pen() != QPen(text.Color)) painter.setPen(text.Color);
    painter.drawText(rect, AlignFlags(text), text.Text);
  }
  void operator()(const TReportFill& fill) const { painter.fillRect(rect, fill.Color); }
  void operator()(const TReportFrameLines& frame) const {
    // Flat caps end each side exactly at the corners; the sides lie on the rectangle's edges, so
    // half of a wide pen falls outside it.
    painter.setPen(QPen(frame.Color, frame.Width, frame.Style, Qt::FlatCap));
    if (frame.Top) painter.drawLine(rect.topLeft(), rect.topRight());
    if (frame.Bottom) painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (frame.Left) painter.drawLine(rect.topLeft(), rect.bottomLeft());
    if (frame.Right) painter.drawLine(rect.topRight(), rect.bottomRight());
  }
  void operator()(const TReportShape& shape) const {
    painter.setPen(shape.PenStyle == Qt::NoPen
                       ? QPen(Qt::NoPen)
                       : QPen(shape.PenColor, shape.PenWidth, shape.PenStyle));
    painter.setBrush(QBrush(shape.BrushColor, shape.BrushStyle));
    // The outline is inset by half the pen width so the whole stroke stays inside the item's
    // rectangle: a 10-unit pen on 0,0,100,50 draws from 5,5 to 95,45.
    const QRectF r = rect.adjusted(shape.PenWidth / 2, shape.PenWidth / 2, -shape.PenWidth / 2,
                                   -shape.PenWidth / 2);
    switch (shape.Shape) {
      case TReportShape::Ellipse: painter.drawEllipse(r); break;
      case TReportShape::VerticalLine:
        painter.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        break;
      case TReportShape::HorizontalLine:
        painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
      case TReportShape::TopAndBottom:
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        break;
      case TReportShape::RightAndLeft:
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.drawLine(r.topRight(), r.bottomRight());
        break;
      case TReportShape::RoundRectangle: {
        // A 400×200 round rectangle gets corners of radius 50, a quarter of its shorter side.
        const double radius = std::min(r.width(), r.height()) / 4;
        painter.drawRoundedRect(r, radius, radius);
        break;
      }
      case TReportShape::LeftDiagonal: painter.drawLine(r.topLeft(), r.bottomRight()); break;
      case TReportShape::RightDiagonal: painter.drawLine(r.topRight(), r.bottomLeft()); break;
      default: painter.drawRect(r); break;
    }
    // The brush is cleared so the painter is left with no fill for whatever draws next.
    painter.setBrush(Qt::NoBrush);
  }
  void operator()(const TReportPicture& picture) const {
    painter.drawImage(rect, picture.Image);
  }
  void operator()(const TReportRichText& rich) const {
    if (!rich.Document) return;
    painter.save();
    painter.translate(rect.topLeft());
    painter.scale(rich.Scale, rich.Scale);
    // Moved to the item's corner and scaled to page units, the document is drawn clipped to the
    // item's size in its own layout units.
    rich.Document->drawContents(&painter, QRectF(QPointF(0, 0), rect.size() / rich.Scale));
    painter.restore();
  }
  void operator()(const TReportChart& chart) const {
    if (!chart.Chart || chart.FormSize.isEmpty()) return;
    // The chart lays out at its size on the form and is scaled to its place, so it looks as
    // drawn there.
    painter.save();
    painter.translate(rect.topLeft());
    // A 3000×1500 rectangle for a chart 400×200 pixels on its form scales by 7.5 both ways.
    painter.scale(rect.width() / chart.FormSize.width(), rect.height() / chart.FormSize.height());
    RenderChart(*chart.Chart, painter, QRect(QPoint(0, 0), chart.FormSize.toSize()));
    painter.restore();
  }
};

}  // namespace

void PaintReportPage(QPainter& painter, const TReportPage& page) {
  painter.save();
  for (const TReportItem& item : page.Items)
    std::visit(ItemPainter{painter, item.Rect}, item.Content);
  painter.restore();
}

QImage ReportPageImage(const TReportPage& page, double dotsPerInch) {
  const double scale = dotsPerInch / kReportUnitsPerInch;
  // At 96 dots per inch the scale is 96/720 = 0.1333, so an A4 page 5953.5 units wide becomes
  // ceil(793.8) = 794 pixels; an empty size still gives a 1×1 image.
  const QSize size(std::max(1, static_cast<int>(std::ceil(page.Size.width() * scale))),
                   std::max(1, static_cast<int>(std::ceil(page.Size.height() * scale))));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(scale, scale);
  PaintReportPage(painter, page);
  return image;
}

}  // namespace ks
