/*
 * Names and draws the series kinds and offers them in a modal list. The constructor fills one row
 * per kind in enum order, so a row index and a kind value coincide. SelectSeriesType relies on
 * this to turn the current row back into a kind.
 */
#include "designer/chart/SelectSeriesDialog.h"

#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

QString SeriesKindName(TChartSeriesKind kind) {
  static const char* const names[] = {"Line", "Bar", "Horiz Bar", "Area", "Point", "Pie"};
  // A value at or past kCount falls back to entry 0, so it is named "Line".
  return QString::fromLatin1(names[kind < TEnumTraits<TChartSeriesKind>::kCount ? kind : 0]);
}

// Each kind drawn the way its series looks, in the colours of the chart's first series.
QIcon SeriesKindIcon(TChartSeriesKind kind) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor red(0xE0, 0x30, 0x30);
  const QColor green(0x30, 0xA0, 0x30);
  p.setPen(QPen(Qt::black, 1));
  // Any kind without its own case, skLine included, gets the red polyline.
  switch (kind) {
    case skBar:
      p.setBrush(red);
      p.drawRect(2, 7, 3, 8);
      p.drawRect(7, 3, 3, 12);
      p.drawRect(12, 9, 3, 6);
      break;
    case skHorizBar:
      p.setBrush(red);
      p.drawRect(1, 2, 8, 3);
      p.drawRect(1, 7, 13, 3);
      p.drawRect(1, 12, 5, 3);
      break;
    case skArea:
      p.setBrush(green);
      p.drawPolygon(QPolygon({QPoint(1, 15), QPoint(1, 9), QPoint(6, 4), QPoint(10, 8),
                              QPoint(15, 3), QPoint(15, 15)}));
      break;
    case skPoint:
      p.setBrush(red);
      for (QPoint c : {QPoint(3, 11), QPoint(7, 5), QPoint(11, 9), QPoint(13, 3)})
        p.drawRect(c.x() - 1, c.y() - 1, 3, 3);
      break;
    case skPie:
      p.setBrush(red);
      // Angles are in sixteenths of a degree. The red slice spans 0 to 120 degrees, and the green
      // one starts there and spans 240 more, closing the circle.
      p.drawPie(1, 1, 14, 14, 0, 120 * 16);
      p.setBrush(green);
      p.drawPie(1, 1, 14, 14, 120 * 16, 240 * 16);
      break;
    case skLine:
    default:
      p.setPen(QPen(red, 2));
      p.drawPolyline(QPolygon({QPoint(1, 13), QPoint(5, 6), QPoint(10, 10), QPoint(15, 2)}));
      break;
  }
  return QIcon(pixmap);
}

TSelectSeriesForm::TSelectSeriesForm(QWidget* parent) : TOkCancelDialog(parent) {
  setWindowTitle(QStringLiteral("Select Series "));
  auto* layout = new QVBoxLayout(this);
  kinds_ = new QListWidget(this);
  for (int k = 0; k < TEnumTraits<TChartSeriesKind>::kCount; ++k) {
    const auto kind = static_cast<TChartSeriesKind>(k);
    kinds_->addItem(new QListWidgetItem(SeriesKindIcon(kind), SeriesKindName(kind)));
  }
  // Starting on row 0 gives OK a current row to return even without a click.
  kinds_->setCurrentRow(0);
  layout->addWidget(kinds_);
  AddButtons();
  connect(kinds_, &QListWidget::itemDoubleClicked, this, [this] { OkButton()->click(); });
}

bool SelectSeriesType(TChartSeriesKind& kind, QWidget* parent) {
  TSelectSeriesForm form(parent);
  form.exec();
  const int row = form.Kinds()->currentRow();
  // Cancel, or a list with no current row, leaves `kind` as it was.
  if (!form.Ok() || row < 0) return false;
  kind = static_cast<TChartSeriesKind>(row);
  return true;
}

}  // namespace ks
