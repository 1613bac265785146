// A report over an SQLite Orders table prepared and written as PDF, text and CSV: pages, paper,
// the rows in order, the group total and the page footers; preparation handing on pages one by
// one and stopping when asked or when its dataset closes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ReportFixture.h"
#include "core/model/Clock.h"
#include "core/objects/kinds/ContainerKinds.h"
#include "core/objects/kinds/DataKinds.h"
#include "db/DataSet.h"
#include "db/DbFixture.h"
#include "render/GuiApp.h"
#include "report/ReportExport.h"
#include "report/ReportPainter.h"
#include "report/ReportPreparer.h"

namespace ks {
namespace {

using test::AddBand;
using test::AddObject;
using test::LastChild;

constexpr int kOrders = 25;

// Orders 1 to 25, customer "Customer n", total n * 1.5; a report with a page header, a detail
// band with the three fields, a group footer with the sum and a page footer with the page
// number. The detail band is tall enough that the rows take two A4 pages.
class ReportExportTest : public test::GuiTest {
 protected:
  void SetUp() override {
    db_.Exec("CREATE TABLE Orders (Id INTEGER PRIMARY KEY, Customer VARCHAR(40), Total FLOAT)");
    for (int i = 1; i <= kOrders; ++i)
      db_.Exec(QStringLiteral("INSERT INTO Orders VALUES (%1, 'Customer %1', %2)")
                   .arg(i)
                   .arg(i * 1.5));
    orders_.SetConnectionName(db_.Name());
    orders_.SetSql(QStringLiteral("SELECT Id, Customer, Total FROM Orders ORDER BY Id"));
    orders_.Open();
    window_.AddTable(u"Orders", &orders_);

    auto& props = AddObject<TKsReportProps>(*window_.Root, u"Report1");
    props.DataSetName = u"Orders";
    props.ReportTitle = u"Orders";
    TKsObject& report = LastChild(*window_.Root);

    TKsObject& header = AddBand(report, u"PageHeader", kBandPageHeader, 40);
    AddObject<TKsRepLabelProps>(header, u"Heading", 0, 5, 300).Caption = u"Orders report";
    auto& line = AddObject<TKsRepShapeProps>(header, u"Rule", 0, 30, 700, 4);
    line.Shape = kRepShapeHorLine;

    TKsObject& detail = AddBand(report, u"Detail", kBandDetail, 40);
    AddDBText(detail, u"Id", 0, u"");
    AddDBText(detail, u"Customer", 150, u"");
    AddDBText(detail, u"Total", 400, u"0.00").Alignment = kAlignRight;

    TKsObject& footer = AddBand(report, u"GroupFooter", kBandGroupFooter, 30);
    AddObject<TKsRepLabelProps>(footer, u"TotalLabel", 150, 5).Caption = u"Total";
    auto& sum = AddObject<TKsRepExprProps>(footer, u"Sum", 400, 5);
    sum.DataSetName = u"Orders";
    sum.DataFieldName = u"Total";
    sum.Mask = u"0.00";
    sum.Alignment = kAlignRight;

    TKsObject& pageFooter = AddBand(report, u"PageFooter", kBandPageFooter, 30);
    auto& page = AddObject<TKsRepSysDataProps>(pageFooter, u"PageNo", 300, 5);
    page.Data = kSysDataPageNumber;
    page.Text = u"Page ";

    report_ = &report;
  }

  TKsRepDBTextProps& AddDBText(TKsObject& band, const std::u16string& field, int left,
                               const std::u16string& mask) {
    auto& text = AddObject<TKsRepDBTextProps>(band, u"DB" + field, left, 10);
    text.DataSetName = u"Orders";
    text.DataField = field;
    text.Mask = mask;
    return text;
  }

  TReportBinding Bind() { return BindReport(*report_, window_.Sources()); }

  static QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  db::test::SqliteDb db_;
  db::DataSet orders_;
  test::ReportWindow window_;
  TKsObject* report_ = nullptr;
};

// The positions of "Customer 1" .. "Customer 25" in `text` rise, each found exactly once.
void ExpectRowsInOrder(const QString& text) {
  qsizetype last = -1;
  for (int i = 1; i <= kOrders; ++i) {
    const QRegularExpression row(QStringLiteral("\\b%1\\s+Customer %1\\s+%2\\b")
                                     .arg(i)
                                     .arg(QString::number(i * 1.5, 'f', 2)));
    const auto match = row.match(text);
    ASSERT_TRUE(match.hasMatch()) << "row " << i;
    EXPECT_GT(match.capturedStart(), last) << "row " << i;
    EXPECT_FALSE(row.match(text, match.capturedEnd()).hasMatch()) << "row " << i << " twice";
    last = match.capturedStart();
  }
}

TEST_F(ReportExportTest, PdfHasTwoA4PagesWithTheRowsTotalAndFooters) {
  const TReportDocument document = PrepareReport(Bind(), EncodeDateTime(2026, 1, 2, 3, 4, 5));
  ASSERT_EQ(document.Pages.size(), 2u);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("orders.pdf"));
  ASSERT_TRUE(ExportReport(document, TReportFormat::Pdf, path));

  const QString info = Run(QStringLiteral("pdfinfo"), {path});
  ASSERT_FALSE(info.isEmpty()) << "pdfinfo failed (poppler-utils is installed by install-deps)";
  const auto infoHas = [&](const char* pattern) {
    return info.contains(QRegularExpression(QString::fromLatin1(pattern)));
  };
  EXPECT_TRUE(infoHas("Pages:\\s+2\\n")) << qPrintable(info);
  EXPECT_TRUE(infoHas("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))
      << qPrintable(info);
  EXPECT_TRUE(infoHas("Title:\\s+Orders\\n")) << qPrintable(info);

  const QString text =
      Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  ExpectRowsInOrder(text);
  const QStringList pages = text.split(u'\f');
  ASSERT_GE(pages.size(), 2);
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(p + 1);
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Orders report")));
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1").arg(p + 1)));
  }
  // The total once, after the last row, on the last page.
  EXPECT_TRUE(pages[1].contains(
      QRegularExpression(QStringLiteral("Customer 25[^\\n]*\\n[\\s\\S]*Total\\s+487\\.50"))));
  EXPECT_FALSE(pages[0].contains(QStringLiteral("Total")));
}

TEST_F(ReportExportTest, TextAndCsvCarryTheSameValues) {
  const TReportDocument document = PrepareReport(Bind());
  QTemporaryDir dir;
  const QString txtPath = dir.filePath(QStringLiteral("orders.txt"));
  const QString csvPath = dir.filePath(QStringLiteral("orders.csv"));
  ASSERT_TRUE(ExportReport(document, TReportFormat::Text, txtPath));
  ASSERT_TRUE(ExportReport(document, TReportFormat::Csv, csvPath));
  EXPECT_FALSE(ExportReport(document, TReportFormat::Wmf, dir.filePath(QStringLiteral("x.wmf"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.wmf"))));

  QFile txt(txtPath);
  ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(txt.readAll());
  ExpectRowsInOrder(text);
  EXPECT_EQ(text.count(u'\f'), 2);
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Total\\s+487\\.50"))));
  EXPECT_TRUE(text.contains(QStringLiteral("Page 2")));

  QFile csv(csvPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QStringList rows = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"));
  qsizetype previous = -1;
  for (int i = 1; i <= kOrders; ++i) {
    const qsizetype index = rows.indexOf(
        QStringLiteral("%1,Customer %1,%2").arg(i).arg(QString::number(i * 1.5, 'f', 2)));
    EXPECT_GT(index, previous) << "row " << i;
    previous = index;
  }
  EXPECT_EQ(rows.filter(QStringLiteral("Orders report")).size(), 2);
  EXPECT_TRUE(rows.contains(QStringLiteral("Total,487.50")));
  EXPECT_TRUE(rows.contains(QStringLiteral("Page 1")));
  EXPECT_TRUE(rows.contains(QStringLiteral("Page 2")));
}

TEST_F(ReportExportTest, PagesArriveOneByOneAndPreparationStops) {
  const TReportBinding binding = Bind();
  {
    TReportPreparer preparer(binding);
    std::vector<int> seen;
    preparer.OnPage = [&](const TReportPage& page, int index) {
      EXPECT_FALSE(page.Items.empty());
      seen.push_back(index);
      return true;
    };
    EXPECT_EQ(preparer.Prepare(), TReportOutcome::Complete);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  }
  {
    TReportPreparer preparer(binding);
    preparer.OnPage = [](const TReportPage&, int) { return false; };  // the preview closed
    EXPECT_EQ(preparer.Prepare(), TReportOutcome::Cancelled);
    EXPECT_EQ(preparer.Document().Pages.size(), 1u);
  }
  {
    TReportPreparer preparer(binding);
    preparer.OnPage = [this](const TReportPage&, int) {
      orders_.Close();  // an action closed the dataset while the first page was shown
      return true;
    };
    EXPECT_EQ(preparer.Prepare(), TReportOutcome::DataSetClosed);
    const TReportDocument& document = preparer.Document();
    ASSERT_EQ(document.Pages.size(), 2u);
    EXPECT_FALSE(ReportCsv(TReportDocument{{}, {document.Pages[1]}}).contains(u"Customer"));
    EXPECT_FALSE(ReportCsv(document).contains(u"Total"));
  }
  orders_.Open();
  // A dataset destroyed while the report is prepared stops it too, without touching it again.
  {
    auto doomed = std::make_unique<db::DataSet>(db_.Name());
    doomed->SetSql(QStringLiteral("SELECT Id, Customer, Total FROM Orders ORDER BY Id"));
    doomed->Open();
    window_.DataSets[u"Orders"] = doomed.get();
    const TReportBinding other = Bind();
    TReportPreparer preparer(other);
    preparer.OnPage = [&](const TReportPage&, int) {
      doomed.reset();
      return true;
    };
    EXPECT_EQ(preparer.Prepare(), TReportOutcome::DataSetClosed);
  }
}

// The first page as an image, with a title band of the other controls: a shape, rich text, a
// chart and a panel put in by containers, and a framed, coloured label. It is the screenshot of
// reports (written where KS_REPORT_PAGE_PNG says).
TEST_F(ReportExportTest, FirstPageRendersToAnImage) {
  TKsDBChartProps& chart = AddObject<TKsDBChartProps>(*window_.Root, u"Chart1", 0, 0, 200, 140);
  chart.Legend.Visible = false;
  chart.View3D = false;
  TDBChartSeries& series = chart.Series.emplace_back();
  series.Part = NewChartSeriesPart(skBar);
  series.Common.SeriesColor = 0x0000FF;  // red
  series.Common.HorizAxis = 1;
  series.Points = {{0, 10, u"Q1"}, {1, 25, u"Q2"}, {2, 18, u"Q3"}, {3, 30, u"Q4"}};
  AddObject<TKsPanelProps>(*window_.Root, u"Panel1", 0, 0, 170, 60).Color = 0xFFCC99;

  TKsObject& title = AddBand(*report_, u"Title", kBandTitle, 160);
  auto& shape = AddObject<TKsRepShapeProps>(title, u"Back", 0, 0, 700, 155);
  shape.BrushColor = 0xE0FFFF;  // light yellow
  shape.PenColor = 0x808080;
  auto& rich = AddObject<TKsRepRichTextProps>(title, u"Intro", 10, 10, 250, 60);
  const std::string rtf = "{\\rtf1 {\\b\\fs32 Quarterly} sales\\par {\\i by quarter, all regions}}";
  rich.RichText.assign(rtf.begin(), rtf.end());
  rich.Color = clNone;
  AddObject<TKsRepContainerProps>(title, u"ChartBox", 290, 8, 200, 140).ContainedObject = u"Chart1";
  AddObject<TKsRepContainerProps>(title, u"PanelBox", 510, 10, 170, 60).ContainedObject = u"Panel1";
  auto& note = AddObject<TKsRepLabelProps>(title, u"Note", 510, 100, 170, 20);
  note.Caption = u"Framed note";
  note.Color = 0xF0D0B0;
  note.Alignment = kAlignCenter;
  note.Frame.DrawLeft = note.Frame.DrawTop = note.Frame.DrawRight = note.Frame.DrawBottom = true;

  const TReportDocument document = PrepareReport(Bind(), EncodeDateTime(2026, 1, 2, 3, 4, 5));
  ASSERT_FALSE(document.Pages.empty());
  EXPECT_TRUE(ReportCsv(document).contains(QStringLiteral("Quarterly sales\nby quarter")));
  const QImage image = ReportPageImage(document.Pages[0], 96);
  EXPECT_EQ(image.size(), QSize(794, 1123));
  const QRect ink = test::InkBounds(image, qRgb(255, 255, 255));
  // Ink inside the margins (10 mm = 38 pixels) only.
  EXPECT_GE(ink.left(), 37);
  EXPECT_GE(ink.top(), 37);
  EXPECT_LE(ink.right(), 794 - 37);
  EXPECT_LE(ink.bottom(), 1123 - 37);
  // Where the title band is on the page: below the page header (40 pixels) inside the margins.
  const QPoint band(38, 38 + 40);
  const auto count = [&](QRect area, QRgb rgb) {
    int n = 0;
    area.translate(band);
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        n += (image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
    return n;
  };
  EXPECT_GT(count(QRect(2, 2, 5, 140), qRgb(255, 255, 224)), 500);  // the shape's brush
  EXPECT_GT(count(QRect(290, 8, 200, 140), qRgb(255, 0, 0)), 300);   // the chart's bars
  EXPECT_GT(count(QRect(515, 15, 160, 50), qRgb(0x99, 0xCC, 0xFF)), 2000);  // the panel
  EXPECT_GT(count(QRect(512, 102, 166, 16), qRgb(0xB0, 0xD0, 0xF0)), 500);  // the label's colour
  const QByteArray out = qgetenv("KS_REPORT_PAGE_PNG");
  if (!out.isEmpty()) image.save(QString::fromLocal8Bit(out));
}

}  // namespace
}  // namespace ks
