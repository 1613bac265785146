// How bands are laid out: sub-detail records under each master record, child bands, system
// data, stretching texts, columns, forced pages, empty reports, and circles of masters that
// still end.
#include <gtest/gtest.h>

#include <QStringList>
#include <map>

#include "ReportFixture.h"
#include "core/model/Clock.h"
#include "core/text/Format.h"
#include "db/DataSet.h"
#include "db/DbFixture.h"
#include "render/GuiApp.h"
#include "report/ReportExport.h"
#include "report/ReportPreparer.h"

namespace ks {
namespace {

using test::AddBand;
using test::AddObject;
using test::LastChild;

// Customers 1 to 3, each with two orders; the orders follow the customer as its detail.
class ReportLayoutTest : public test::GuiTest {
 protected:
  // Customers 1 to 3 each get two orders with id c*10+o and item "Itemc.o", so customer 2 owns
  // orders 21 and 22 with items Item2.1 and Item2.2. The expected CSV rows in every test below are
  // built from these exact values.
  void SetUp() override {
    db_.Exec("CREATE TABLE Customers (Id INTEGER PRIMARY KEY, Name VARCHAR(20))");
    db_.Exec("CREATE TABLE Orders (Id INTEGER PRIMARY KEY, CustomerId INTEGER, Item VARCHAR(20))");
    for (int c = 1; c <= 3; ++c) {
      db_.Exec(QStringLiteral("INSERT INTO Customers VALUES (%1, 'Name%1')").arg(c));
      // The ids stay unique and grouped by customer: customer 3 gives 31 and 32, the ids that
      // PrintBeforeAndNestedSubDetails expects after "Name2".
      for (int o = 1; o <= 2; ++o)
        db_.Exec(QStringLiteral("INSERT INTO Orders VALUES (%1, %2, 'Item%2.%3')")
                     .arg(c * 10 + o)
                     .arg(c)
                     .arg(o));
    }
    customers_.SetConnectionName(db_.Name());
    customers_.SetSql(QStringLiteral("SELECT * FROM Customers ORDER BY Id"));
    customers_.Open();
    orders_.SetConnectionName(db_.Name());
    orders_.SetSql(QStringLiteral("SELECT * FROM Orders ORDER BY Id"));
    orders_.Open();
    // Links Orders to the current Customers record through Customers.Id = Orders.CustomerId. The
    // tests' expected rows show only that customer's two orders under each name.
    orders_.SetMaster(&customers_, QStringLiteral("Id"), QStringLiteral("CustomerId"));
    window_.AddTable(u"Customers", &customers_);
    window_.AddTable(u"Orders", &orders_);
    // props_ is kept so tests can change Columns, Options, PrintIfEmpty or DataSetName after
    // SetUp. report_ is the object that owns these props and is the parent of every band added
    // later.
    props_ = &AddObject<TKsReportProps>(*window_.Root, u"Report1");
    props_->DataSetName = u"Customers";
    props_->ReportTitle = u"Sales";
    report_ = &LastChild(*window_.Root);
  }

  // Names the control dataset+field, for example "CustomersName", so fields from different
  // datasets under one band get distinct names.
  TKsRepDBTextProps& AddField(TKsObject& band, const std::u16string& dataset,
                              const std::u16string& field, int left = 0) {
    auto& text = AddObject<TKsRepDBTextProps>(band, dataset + field, left, 0);
    text.DataSetName = dataset;
    text.DataField = field;
    return text;
  }

  // The sub-detail band is added as a 700-wide object of the given height. LastChild returns it
  // because it was just appended to the report.
  TKsObject& AddSubDetail(const std::u16string& name, const std::u16string& dataset,
                          int height = 20) {
    AddObject<TKsRepSubDetailBandProps>(*report_, name, 0, 0, 700, height).DataSetName = dataset;
    return LastChild(*report_);
  }

  // The fixed clock value makes the Date system data match DateToStr(EncodeDate(2026, 3, 4)).
  // BindReport runs on each call, so changes made to props_ or the datasets between calls reach
  // the next preparation.
  TReportDocument Prepare() {
    return PrepareReport(BindReport(*report_, window_.Sources()),
                         EncodeDateTime(2026, 3, 4, 5, 6, 7));
  }

  // Splitting on CRLF and removing empty strings drops blank lines and the trailing terminator, so
  // the expected lists hold only printed rows.
  static QStringList CsvRows(const TReportDocument& document) {
    QStringList rows = ReportCsv(document).split(QStringLiteral("\r\n"));
    rows.removeAll(QString());
    return rows;
  }

  db::test::SqliteDb db_;
  db::DataSet customers_, orders_;
  test::ReportWindow window_;
  TKsReportProps* props_ = nullptr;
  TKsObject* report_ = nullptr;
};

TEST_F(ReportLayoutTest, SubDetailRecordsFollowEachMasterRecord) {
  TKsObject& detail = AddBand(*report_, u"Detail", kBandDetail, 20);
  AddField(detail, u"Customers", u"Name");
  auto& number = AddObject<TKsRepSysDataProps>(detail, u"No", 300, 0);
  number.Data = kSysDataDetailNo;
  number.Text = u"#";
  // HasChild on the detail band makes the Child band that follows print after each detail record,
  // which puts "--" under every name.
  static_cast<TKsRepBandProps&>(*detail.Props).HasChild = true;
  TKsObject& child = AddBand(*report_, u"Child", kBandChild, 20);
  AddObject<TKsRepLabelProps>(child, u"Under", 0, 0).Caption = u"--";
  TKsObject& lines = AddSubDetail(u"Lines", u"Orders");
  AddField(lines, u"Orders", u"Item", 50);
  AddSubDetail(u"NoData", u"Nowhere");  // a sub-detail band without a dataset prints nothing
  TKsObject& summary = AddBand(*report_, u"Summary", kBandSummary, 20);
  auto& count = AddObject<TKsRepSysDataProps>(summary, u"Count", 0, 0);
  count.Data = kSysDataDetailCount;
  count.Text = u"Customers: ";
  auto& title = AddObject<TKsRepSysDataProps>(summary, u"Title", 200, 0);
  title.Data = kSysDataReportTitle;
  auto& date = AddObject<TKsRepSysDataProps>(summary, u"Date", 400, 0);
  date.Data = kSysDataDate;

  // Each customer gives its name with detail number "#n", then the child's "--", then its two
  // orders. The summary then shows a count of 3, the report title and the fixed date.
  const QStringList rows = CsvRows(Prepare());
  const QStringList expected = {
      "Name1,#1", "--", "Item1.1", "Item1.2",  //
      "Name2,#2", "--", "Item2.1", "Item2.2",  //
      "Name3,#3", "--", "Item3.1", "Item3.2",  //
      "Customers: 3,Sales," + QString::fromStdU16String(DateToStr(EncodeDate(2026, 3, 4))),
  };
  EXPECT_EQ(rows, expected);
}

TEST_F(ReportLayoutTest, PrintBeforeAndNestedSubDetails) {
  AddField(AddBand(*report_, u"Detail", kBandDetail), u"Customers", u"Name");
  TKsObject& heading = AddSubDetail(u"Heading", u"Orders");
  // PrintBefore makes Heading print a customer's orders ahead of the detail band for that
  // customer.
  static_cast<TKsRepSubDetailBandProps&>(*heading.Props).PrintBefore = true;
  AddField(heading, u"Orders", u"Id");
  // Nested under Heading, over the customers that the report itself is walking: moving them
  // would start the report's walk over without end, so it prints nothing.
  TKsObject& nested = AddSubDetail(u"Nested", u"Customers");
  static_cast<TKsRepSubDetailBandProps&>(*nested.Props).MasterBandName = u"Heading";
  AddObject<TKsRepLabelProps>(nested, u"Mark", 0, 0).Caption = u"n";

  TReportPreparer preparer(BindReport(*report_, window_.Sources()));
  // Complete shows that preparation ends even though Nested walks the same dataset as the report.
  EXPECT_EQ(preparer.Prepare(), TReportOutcome::Complete);
  // Each customer's orders come before its name.
  EXPECT_EQ(CsvRows(preparer.Document()),
            (QStringList{"11", "12", "Name1", "21", "22", "Name2", "31", "32", "Name3"}));
}

TEST_F(ReportLayoutTest, CirclesOfMastersStillEnd) {
  AddField(AddBand(*report_, u"Detail", kBandDetail), u"Customers", u"Name");
  TKsObject& a = AddSubDetail(u"A", u"Orders");
  TKsObject& b = AddSubDetail(u"B", u"Orders");
  // A and B each name the other as master, forming a two-band circle; preparation must still
  // finish.
  static_cast<TKsRepSubDetailBandProps&>(*a.Props).MasterBandName = u"B";
  static_cast<TKsRepSubDetailBandProps&>(*b.Props).MasterBandName = u"A";
  AddField(a, u"Orders", u"Item");
  AddObject<TKsRepLabelProps>(b, u"Mark", 0, 0).Caption = u"b";
  TReportPreparer preparer(BindReport(*report_, window_.Sources()));
  EXPECT_EQ(preparer.Prepare(), TReportOutcome::Complete);
  const QStringList rows = CsvRows(preparer.Document());
  // A under each customer (its master is now the report); B, under A, walks A's own dataset
  // and so prints nothing.
  EXPECT_EQ(rows, (QStringList{"Name1", "Item1.1", "Item1.2", "Name2", "Item2.1", "Item2.2",
                               "Name3", "Item3.1", "Item3.2"}));
}

TEST_F(ReportLayoutTest, StretchingTextPushesTheNextBandDown) {
  TKsObject& title = AddBand(*report_, u"Title", kBandTitle, 20);
  // The memo is 17 pixels tall inside a 20-pixel band. Four lines fit only when AutoStretch grows
  // it and pushes the band below.
  auto& memo = AddObject<TKsRepMemoProps>(title, u"Memo", 0, 0, 200, 17);
  memo.Lines = u"one\r\ntwo\r\nthree\r\nfour";
  TKsObject& header = AddBand(*report_, u"Header", kBandColumnHeader, 20);
  AddObject<TKsRepLabelProps>(header, u"Below", 0, 0).Caption = u"below";

  // Returns the top of the first item on page one whose shown text equals text, or -1 if no item
  // matches.
  const auto topOf = [](const TReportDocument& document, const QString& text) {
    for (const TReportItem& item : document.Pages[0].Items) {
      QString shown;
      if (ReportItemText(item, shown) && shown == text) return item.Rect.top();
    }
    return -1.0;
  };
  // The same report is prepared first without stretching, then with it; the difference in the top
  // of "below" is the push.
  const double fixed = topOf(Prepare(), QStringLiteral("below"));
  memo.AutoStretch = true;
  const TReportDocument stretched = Prepare();
  const double pushed = topOf(stretched, QStringLiteral("below"));
  // Four lines of 10-point text need about 4 * 11.5 points; the band was 20 pixels (15 points).
  EXPECT_GT(pushed - fixed, 25 * kReportUnitsPerInch / 72);
  // The memo's line breaks stay inside one quoted CSV field.
  EXPECT_EQ(CsvRows(stretched).first(), QStringLiteral("\"one\ntwo\nthree\nfour\""));
}

TEST_F(ReportLayoutTest, ColumnsFillTopToBottomThenLeftToRight) {
  // Two columns with 10 units between them; the detail band's height decides how many records fit
  // in each column.
  props_->Columns = 2;
  props_->ColumnSpace = TExtended::FromDouble(10);
  AddObject<TKsRepLabelProps>(AddBand(*report_, u"Header", kBandPageHeader, 20), u"H", 0, 0)
      .Caption = u"header";
  // Each customer's band is a third of the printable height: two fit in a column.
  TKsObject& detail = AddBand(*report_, u"Detail", kBandDetail, 350);
  AddField(detail, u"Customers", u"Name");
  const TReportDocument document = Prepare();
  ASSERT_EQ(document.Pages.size(), 1u);
  // The setup supplies the printable rectangle and the column left edges that the item positions
  // are compared with.
  const TReportPageSetup setup = ReportPageSetup(*props_);
  std::map<QString, QPointF> at;
  for (const TReportItem& item : document.Pages[0].Items) {
    QString text;
    if (ReportItemText(item, text)) at[text] = item.Rect.topLeft();
  }
  // The page header starts at the printable left edge rather than at a column.
  EXPECT_EQ(at["header"].x(), setup.Printable.left());
  EXPECT_EQ(at["Name1"].x(), setup.ColumnLeft(0));
  EXPECT_EQ(at["Name2"].x(), setup.ColumnLeft(0));
  EXPECT_GT(at["Name2"].y(), at["Name1"].y());
  // Name3 opens the second column at the same top as Name1, showing that a column fills before the
  // next one starts.
  EXPECT_EQ(at["Name3"].x(), setup.ColumnLeft(1));
  EXPECT_EQ(at["Name3"].y(), at["Name1"].y());
}

TEST_F(ReportLayoutTest, ForcedPagesHeadersAndFootersByOption) {
  AddObject<TKsRepLabelProps>(AddBand(*report_, u"Header", kBandPageHeader), u"H", 0, 0).Caption =
      u"header";
  AddField(AddBand(*report_, u"Detail", kBandDetail), u"Customers", u"Name");
  TKsObject& summary = AddBand(*report_, u"Summary", kBandSummary);
  // ForceNewPage moves the summary to a second page, so both option cases give exactly two pages.
  static_cast<TKsRepBandProps&>(*summary.Props).ForceNewPage = true;
  AddObject<TKsRepLabelProps>(summary, u"S", 0, 0).Caption = u"summary";
  AddObject<TKsRepLabelProps>(AddBand(*report_, u"Footer", kBandPageFooter), u"F", 0, 0).Caption =
      u"footer";

  // With both flags, page one gets the header and page two gets the footer. With options 0, page
  // one loses its header and the last page loses its footer.
  struct Case {
    std::uint8_t options;
    QStringList page1, page2;
  } const cases[] = {
      {kReportFirstPageHeader | kReportLastPageFooter,
       {"header", "Name1", "Name2", "Name3", "footer"}, {"header", "summary", "footer"}},
      {0, {"Name1", "Name2", "Name3", "footer"}, {"header", "summary"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    props_->Options = c.options;
    const TReportDocument document = Prepare();
    ASSERT_EQ(document.Pages.size(), 2u);
    // Wrapping one page in its own document lets CsvRows read the pages separately.
    EXPECT_EQ(CsvRows(TReportDocument{{}, {document.Pages[0]}}), c.page1);
    EXPECT_EQ(CsvRows(TReportDocument{{}, {document.Pages[1]}}), c.page2);
  }
}

TEST_F(ReportLayoutTest, EmptyDataAndNoData) {
  AddObject<TKsRepLabelProps>(AddBand(*report_, u"Title", kBandTitle), u"T", 0, 0).Caption =
      u"title";
  AddObject<TKsRepLabelProps>(AddBand(*report_, u"Detail", kBandDetail), u"D", 0, 0).Caption =
      u"detail";
  // After deleting the rows, Refresh leaves Customers open but empty.
  db_.Exec("DELETE FROM Customers");
  customers_.Refresh();
  ASSERT_TRUE(customers_.IsEmpty());
  EXPECT_EQ(CsvRows(Prepare()), QStringList{"title"});  // printed though empty
  // With PrintIfEmpty off, an empty dataset gives no pages at all, not even the title.
  props_->PrintIfEmpty = false;
  EXPECT_TRUE(Prepare().Pages.empty());
  // With PrintIfEmpty still off, a closed dataset also gives no pages.
  customers_.Close();
  EXPECT_TRUE(Prepare().Pages.empty());
  // Without a dataset the detail band prints once.
  props_->DataSetName = u"";
  EXPECT_EQ(CsvRows(Prepare()), (QStringList{"title", "detail"}));
}

}  // namespace
}  // namespace ks
