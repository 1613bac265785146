#pragma once
// DBChart: the chart picture of its record, drawn by the chart renderer. When the form's
// datasets are prepared every series finds the dataset it names and loads its points (one pass
// over the records); it then follows that dataset through a data link: a change of the rows (a
// post, a delete, a refresh, a reopen) loads the series again, and a move to another record
// loads a single-record series again. The chart repaints after each load. While designing it
// draws the points a series holds, and sample values for a data-bound series that holds none
// (its dataset is not open in the designer).
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/objects/kinds/DataKinds.h"
#include "db/DataSet.h"
#include "objects/ObjectControl.h"

namespace ks {

class TKsDBChart final : public QWidget, public TKsControl {
 public:
  TKsDBChart(TKsObject& object, const TViewContext& context, QWidget* parent);
  ~TKsDBChart() override;

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;
  void BindChartDataSets(const std::function<db::DataSet*(std::u16string_view)>& find) override;

  // The record as the picture shows it: while designing, data-bound series without points
  // carry sample values.
  TKsDBChartProps ShownChart() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  class SeriesLink;
  TKsDBChartProps& Props() const { return PropsAs<TKsDBChartProps>(); }
  // Loads series `index` from its link's dataset and repaints.
  void LoadSeries(std::size_t index);

  // One per series, in the series' order.
  std::vector<std::unique_ptr<SeriesLink>> links_;
};

}  // namespace ks
