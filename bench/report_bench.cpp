// The report engine against its floor: a 10,000-record report (a page header and footer, a
// detail band with five fields, a group footer with two totals) bound, prepared and written as
// PDF, beside QPdfWriter alone drawing the same texts at the same positions in the same fonts.
// The records come from an SQLite file through the dataset engine, opened before timing. Rounds
// are interleaved and timed in the thread's processor time; the medians are printed.
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "ProcessorTime.h"
#include "db/DataSet.h"
#include "report/ReportBinding.h"
#include "report/ReportExport.h"
#include "report/ReportPreparer.h"
#include "tests/report/ReportFixture.h"

namespace {

using namespace ks;

// Rows get Ids 1 to 10,000, and the printed header reports this count.
constexpr int kRecords = 10'000;
// Each round times the engine once and then the floor once, so each list of times ends with this
// many entries.
constexpr int kRounds = 5;

using test::AddBand;
using test::AddObject;

// Every data-bound object names the dataset "Orders", which the lambdas in main resolve. Detail
// fields sit at x = i * 130 with width 120, so Id starts at 0 and Total at 520. The two
// group-footer sums sit at 390 and 520, under Quantity and Total.
std::unique_ptr<TKsObject> MakeReport() {
  auto report = NewKsObject();
  report->ObjectName = u"Report1";
  report->ObjectType = otReport;
  auto props = std::make_unique<TKsReportProps>();
  props->DataSetName = u"Orders";
  report->Props = std::move(props);

  TKsObject& header = AddBand(*report, u"Header", kBandPageHeader, 30);
  AddObject<TKsRepLabelProps>(header, u"Title", 0, 5, 300).Caption = u"Orders by customer";
  TKsObject& detail = AddBand(*report, u"Detail", kBandDetail, 20);
  const char16_t* fields[] = {u"Id", u"Customer", u"Item", u"Quantity", u"Total"};
  for (int i = 0; i < 5; ++i) {
    auto& text =
        AddObject<TKsRepDBTextProps>(detail, std::u16string(u"F") + fields[i], i * 130, 2, 120);
    text.DataSetName = u"Orders";
    text.DataField = fields[i];
    // Only Total, the fifth field, gets the "0.00" mask.
    if (i == 4) text.Mask = u"0.00";
  }
  TKsObject& footer = AddBand(*report, u"Totals", kBandGroupFooter, 30);
  for (int i = 0; i < 2; ++i) {
    auto& sum =
        AddObject<TKsRepExprProps>(footer, i == 0 ? u"SumQ" : u"SumT", (3 + i) * 130, 5, 120);
    sum.DataSetName = u"Orders";
    sum.DataFieldName = i == 0 ? u"Quantity" : u"Total";
    sum.Mask = u"0.00";
  }
  TKsObject& pageFooter = AddBand(*report, u"Footer", kBandPageFooter, 25);
  auto& page = AddObject<TKsRepSysDataProps>(pageFooter, u"Page", 300, 5);
  page.Data = kSysDataPageNumber;
  page.Text = u"Page ";
  return report;
}

// One text as the engine placed it, with a 0-based page index, kept so the floor can draw it
// again.
struct PlacedText {
  int page;
  QRectF rect;
  QString text;
  QFont font;
  int flags;
};

// The floor: the same texts drawn straight onto the PDF.
void WriteFloor(const std::vector<PlacedText>& texts, int pages, const QString& path) {
  QPdfWriter writer(path);
  // With the resolution set to kReportUnitsPerInch, painter coordinates count in the units the
  // engine's rects use. Zero margins keep the positions from shifting.
  writer.setResolution(static_cast<int>(kReportUnitsPerInch));
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter(&writer);
  int page = 0;
  for (const PlacedText& t : texts) {
    // The texts were collected in page order, so the page index only moves forward. Pages that
    // have no text are still created on the way.
    while (page < t.page) {
      writer.newPage();
      ++page;
    }
    painter.setFont(t.font);
    painter.drawText(t.rect, t.flags, t.text);
  }
  // Trailing pages without text are still emitted, so the floor writes as many pages as the
  // engine. For example, with pages = 3 and the last text on page 1, one more newPage is added.
  while (page + 1 < pages) {
    writer.newPage();
    ++page;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The platform must be set before QGuiApplication is built, so the benchmark and its fonts work
  // without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  {
    // The connection is registered under "bench", the name later given to db::DataSet. The local
    // handle leaves scope after the block, but the connection stays registered.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(dir.filePath(QStringLiteral("orders.db")));
    db.open();
    QSqlQuery q(db);
    q.exec(QStringLiteral("CREATE TABLE Orders (Id INTEGER PRIMARY KEY, Customer VARCHAR(40), "
                          "Item VARCHAR(40), Quantity INTEGER, Total FLOAT)"));
    // A single transaction wraps all 10,000 inserts, so SQLite commits once instead of once per
    // row.
    db.transaction();
    q.prepare(QStringLiteral("INSERT INTO Orders VALUES (?, ?, ?, ?, ?)"));
    for (int i = 1; i <= kRecords; ++i) {
      q.addBindValue(i);
      // Customers cycle over 97 names, items over 13, quantities run from 1 to 7, and the total is
      // i * 0.25. For example, i = 10 gives Customer 10, Item 10, quantity 4 and total 2.5.
      q.addBindValue(QStringLiteral("Customer %1").arg(i % 97));
      q.addBindValue(QStringLiteral("Item %1").arg(i % 13));
      q.addBindValue(i % 7 + 1);
      q.addBindValue(i * 0.25);
      q.exec();
    }
    db.commit();
  }
  db::DataSet orders(QStringLiteral("bench"));
  orders.SetSql(QStringLiteral("SELECT * FROM Orders ORDER BY Id"));
  // The dataset is opened here, outside the timed rounds.
  orders.Open();
  const auto report = MakeReport();
  TReportSources sources;
  // The lambda captures by reference, so orders must outlive every use of sources. Any name other
  // than "Orders" yields null.
  sources.DataSetOf = [&](std::u16string_view name) {
    return name == u"Orders" ? &orders : nullptr;
  };
  // A bare otDBTable object named Orders, returned by ObjectOf for that name only.
  TKsObject orderObject;
  orderObject.ObjectName = u"Orders";
  orderObject.ObjectType = otDBTable;
  sources.ObjectOf = [&](std::u16string_view name) -> const TKsObject* {
    return name == u"Orders" ? &orderObject : nullptr;
  };

  // The floor's texts: what the engine placed, taken out once before timing.
  std::vector<PlacedText> texts;
  int pages = 0;
  {
    // One untimed bind and prepare yields the page count and the texts that the floor replays.
    const TReportDocument document = PrepareReport(BindReport(*report, sources));
    pages = static_cast<int>(document.Pages.size());
    // Only TReportText items are kept. Their alignment becomes AlignTop combined with AlignRight
    // for Right, and AlignLeft for anything else.
    for (int p = 0; p < pages; ++p)
      for (const TReportItem& item : document.Pages[p].Items)
        if (const auto* run = std::get_if<TReportText>(&item.Content))
          texts.push_back({p, item.Rect, run->Text, run->Font,
                           static_cast<int>(Qt::AlignTop | (run->Align == TReportAlign::Right
                                                                ? Qt::AlignRight
                                                                : Qt::AlignLeft))});
  }

  std::vector<double> engine, floor;
  const QString enginePath = dir.filePath(QStringLiteral("engine.pdf"));
  const QString floorPath = dir.filePath(QStringLiteral("floor.pdf"));
  for (int round = 0; round < kRounds; ++round) {
    double start = bench::ThreadCpuUs();
    // The engine's time includes binding and preparing, not just writing the PDF.
    const TReportDocument document = PrepareReport(BindReport(*report, sources));
    WriteReportPdf(document, enginePath);
    engine.push_back(bench::ThreadCpuUs() - start);

    start = bench::ThreadCpuUs();
    WriteFloor(texts, pages, floorPath);
    floor.push_back(bench::ThreadCpuUs() - start);
  }
  // Times are taken in microseconds, so dividing by 1e3 gives milliseconds.
  const double e = bench::Median(engine) / 1e3, f = bench::Median(floor) / 1e3;
  std::printf("report of %d records, %d pages, %zu texts, median of %d rounds (thread CPU)\n",
              kRecords, pages, texts.size(), kRounds);
  std::printf("  engine (bind + prepare + PDF): %8.1f ms\n", e);
  std::printf("  floor (QPdfWriter, same texts): %7.1f ms\n", f);
  // If the floor median is 0, the ratio prints as 0 instead of dividing.
  std::printf("  ratio engine / floor:          %8.2f (goal: within 2)\n", f > 0 ? e / f : 0.0);
  // The sizes are those of the files written in the last round.
  std::printf("  PDF sizes: engine %lld bytes, floor %lld bytes\n",
              static_cast<long long>(QFileInfo(enginePath).size()),
              static_cast<long long>(QFileInfo(floorPath).size()));
  return 0;
}
