// Loading chart series from a 100,000-row dataset (SQLite in memory): a series of every record
// (labels and values), a sum by customer sorted by name and a count by month, each beside its
// floor: one walk over the same rows reading the same cells into a vector. Each load is one pass
// over the buffered rows, so the ratios to the floor stay small and flat as the rows grow.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <memory>
#include <vector>

#include "db/ChartSeriesData.h"
#include "db/DataSet.h"

namespace {

using namespace ks;

constexpr int kRows = 100'000;
const QString kConnection = QStringLiteral("chart_series_bench");

db::DataSet& Sales() {
  static std::unique_ptr<db::DataSet> sales = [] {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    database.setDatabaseName(QStringLiteral(":memory:"));
    database.open();
    QSqlQuery q(database);
    q.exec("CREATE TABLE sales (id INTEGER PRIMARY KEY, customer VARCHAR(20), amount REAL, "
           "day DATE)");
    database.transaction();
    q.prepare("INSERT INTO sales VALUES (?, ?, ?, ?)");
    for (int i = 1; i <= kRows; ++i) {
      q.bindValue(0, i);
      q.bindValue(1, QStringLiteral("Customer %1").arg(i * 7919 % 500));
      q.bindValue(2, (i * 31 % 1000) * 0.5);
      q.bindValue(3, QDate(2020, 1, 1).addDays(i % 1500).toString(Qt::ISODate));
      q.exec();
    }
    database.commit();
    auto ds = std::make_unique<db::DataSet>(kConnection);
    ds->SetSql(QStringLiteral("SELECT * FROM sales"));
    ds->Open();
    return ds;
  }();
  return *sales;
}

TDBChartSeries Series(TDataSourceType type, std::u16string y, std::u16string labels) {
  TDBChartSeries s;
  s.DataSourceType = type;
  s.Common.YValues.ValueSource = std::move(y);
  s.Common.XLabelsSource = std::move(labels);
  return s;
}

void LoadSeries(benchmark::State& state, const TDBChartSeries& series) {
  db::DataSet& sales = Sales();
  for (auto _ : state) {
    std::vector<TChartPoint> points = db::SeriesPointsOf(series, sales);
    benchmark::DoNotOptimize(points.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The floor: the cells a load reads, walked once into a vector.
void WalkCells(benchmark::State& state, int first, int second) {
  db::DataSet& sales = Sales();
  for (auto _ : state) {
    std::vector<QVariant> cells;
    cells.reserve(2 * kRows);
    for (int row = 0; row < sales.GridRowCount(); ++row) {
      cells.push_back(sales.GridValue(row, first));
      cells.push_back(sales.GridValue(row, second));
    }
    benchmark::DoNotOptimize(cells.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_EveryRecord(benchmark::State& state) {
  LoadSeries(state, Series(dstDataSet, u"amount", u"customer"));
}
void BM_SumByCustomerSorted(benchmark::State& state) {
  LoadSeries(state, Series(dstCalculated, u"#SUM#amount", u"#SORTASC#customer"));
}
void BM_CountByMonth(benchmark::State& state) {
  LoadSeries(state, Series(dstCalculated, u"#COUNT#amount", u"#MONTH#day"));
}
void BM_FloorAmountCustomer(benchmark::State& state) { WalkCells(state, 2, 1); }
void BM_FloorAmountDay(benchmark::State& state) { WalkCells(state, 2, 3); }

BENCHMARK(BM_EveryRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumByCustomerSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountByMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorAmountCustomer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorAmountDay)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
