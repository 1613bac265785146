#pragma once
// The series type picker ("Select Series "): the six series kinds with their icons; "&OK" or a
// double click picks the selected one.
#include <QIcon>
#include <QString>

#include "core/records/ChartParts.h"
#include "designer/OkCancelDialog.h"

class QListWidget;

namespace ks {

// The kind's name as the series editor lists it ("Line", "Bar", "Horiz Bar", "Area", "Point",
// "Pie") and its small picture.
QString SeriesKindName(TChartSeriesKind kind);
QIcon SeriesKindIcon(TChartSeriesKind kind);

class TSelectSeriesForm final : public TOkCancelDialog {
  Q_OBJECT

 public:
  explicit TSelectSeriesForm(QWidget* parent = nullptr);
  QListWidget* Kinds() const { return kinds_; }

 private:
  QListWidget* kinds_;
};

// True with the picked kind in `kind` when the user confirmed a choice.
bool SelectSeriesType(TChartSeriesKind& kind, QWidget* parent = nullptr);

}  // namespace ks
