/*
 * Draws a chart whose series may be fed from datasets. BindChartDataSets makes one SeriesLink per
 * series, in series order; each link observes its dataset and calls LoadSeries for its own index
 * when the data changes, and LoadSeries refills that series and schedules a repaint. Outside
 * running mode, paintEvent draws a copy in which empty dataset series get sample points.
 */
#include "objects/DBChartControl.h"

#include <QPaintEvent>
#include <QPainter>

#include "db/ChartSeriesData.h"
#include "render/ChartRenderer.h"

namespace ks {

// A series' data link: the dataset its DataSetName found, observed until the series is bound
// again or the dataset goes away.
class TKsDBChart::SeriesLink final : public db::DataSetObserver {
 public:
  SeriesLink(TKsDBChart& chart, std::size_t index, db::DataSet* dataset)
      : chart_(chart), index_(index), dataset_(dataset) {
    // Registering here and unregistering in the destructor means that links_.clear() stops every
    // notification from the old datasets.
    if (dataset_) dataset_->AddObserver(this);
  }
  ~SeriesLink() override {
    if (dataset_) dataset_->RemoveObserver(this);
  }
  SeriesLink(const SeriesLink&) = delete;
  SeriesLink& operator=(const SeriesLink&) = delete;

  db::DataSet* DataSet() const { return dataset_; }

  // Any change to the dataset reloads the whole series.
  void DataSetChanged() override { chart_.LoadSeries(index_); }
  // The current record is what a single-record series shows.
  void Scrolled() override { ReloadSingleRecord(); }
  void RecordChanged(db::Field* /*field*/) override { ReloadSingleRecord(); }
  void DataSetDestroyed() override {
    // The pointer is cleared first so LoadSeries reads no dataset and the destructor makes no call
    // on a freed one.
    dataset_ = nullptr;
    chart_.LoadSeries(index_);
  }

 private:
  void ReloadSingleRecord() {
    const auto& series = chart_.Props().Series;
    // The index check covers a series list that has become shorter than the links.
    if (index_ < series.size() && series[index_].DataSourceType == dstSingleRecord)
      chart_.LoadSeries(index_);
  }

  TKsDBChart& chart_;
  std::size_t index_;
  db::DataSet* dataset_;
};

TKsDBChart::TKsDBChart(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QWidget(parent), TKsControl(object, context) {
  // Qt does not erase the background before painting; paintEvent hands RenderChart the whole
  // rect().
  setAttribute(Qt::WA_OpaquePaintEvent);
  ApplyProperties();
}

TKsDBChart::~TKsDBChart() = default;

void TKsDBChart::ApplyProperties() { update(); }

void TKsDBChart::BindChartDataSets(const std::function<db::DataSet*(std::u16string_view)>& find) {
  // Clearing drops the old links, and each one unregisters itself.
  links_.clear();
  auto& series = Props().Series;
  for (std::size_t i = 0; i < series.size(); ++i) {
    const bool fromDataSet = series[i].DataSourceType != dstDataString;
    db::DataSet* dataset = fromDataSet && find ? find(series[i].DataSetName) : nullptr;
    // A link is made even with no dataset, so that links_[i] always belongs to series i.
    links_.push_back(std::make_unique<SeriesLink>(*this, i, dataset));
    LoadSeries(i);
  }
}

void TKsDBChart::LoadSeries(std::size_t index) {
  auto& series = Props().Series;
  if (index >= series.size()) return;
  // Before any binding, links_ is empty and the series loads with no dataset.
  const db::DataSet* dataset = index < links_.size() ? links_[index]->DataSet() : nullptr;
  // A web-server player shows no message boxes.
  db::LoadSeriesData(series[index], dataset, !Context().WebProject);
  update();
}

TKsDBChartProps TKsDBChart::ShownChart() const {
  TKsDBChartProps shown = Props();
  // While running, the stored series are shown unaltered; the copy is only changed in design mode.
  if (Context().Running) return shown;
  for (std::size_t i = 0; i < shown.Series.size(); ++i) {
    TDBChartSeries& s = shown.Series[i];
    // Data-string series and series that already have points keep them.
    if (s.DataSourceType == dstDataString || !s.Points.empty()) continue;
    // The same sample values at every repaint: numbers drawn from the series' index.
    unsigned seed = static_cast<unsigned>(i) * 2654435761u + 12345u;
    // Each call advances the seed and returns (seed >> 8) modulo bound, a value from 0 to bound -
    // 1 for a positive bound. Seeding from i gives every repaint the same samples, and each series
    // different ones.
    s.Points = ParseChartData(SampleChartData([&seed](int bound) {
                                seed = seed * 1103515245u + 12345u;
                                return static_cast<int>((seed >> 8) % static_cast<unsigned>(bound));
                              }),
                              false)
                   .Points;
  }
  return shown;
}

void TKsDBChart::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // Running paints Props() directly, which avoids copying the series at every repaint.
  if (Context().Running) {
    RenderChart(Props(), painter, rect());
  } else {
    RenderChart(ShownChart(), painter, rect());
  }
}

}  // namespace ks
