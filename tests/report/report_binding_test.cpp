// Binding a report to its window: which dataset the report, its sub-detail bands and its
// controls read, the totals' expressions, masters, and what a container shows.
#include <gtest/gtest.h>

#include <functional>

#include "ReportFixture.h"
#include "core/objects/kinds/DataKinds.h"
#include "core/objects/kinds/ContainerKinds.h"
#include "core/objects/kinds/ControlKinds.h"
#include "report/ReportBinding.h"
#include "report/ReportPageSetup.h"
#include "report/ReportDocument.h"

namespace ks {
namespace {

using test::AddBand;
using test::AddObject;
using test::LastChild;

// Checks `BindReport` and `ReportPageSetup`. For each binding case, a fresh window gets the
// DBTables Orders and Lines and a report named Report1 that reads Orders. Then `build` adds bands
// and controls, and `check` inspects the binding returned for the window's sources. The two
// dataset addresses are passed to `check` so it can compare pointers. The page setup test turns
// stored paper sizes, margins and columns into report units, including for values out of range.
struct BindingCase {
  const char* name;
  std::function<void(test::ReportWindow&, TKsObject& report)> build;
  std::function<void(const TReportBinding&, db::DataSet* orders, db::DataSet* lines)> check;
};

TEST(ReportBinding, Cases) {
  db::DataSet orders, lines;  // never opened: binding only hands out the pointers
  const BindingCase cases[] = {
      {"a report with a detail band reads its dataset",
       [](test::ReportWindow&, TKsObject& report) { AddBand(report, u"Detail", kBandDetail); },
       [](const TReportBinding& b, db::DataSet* o, db::DataSet*) { EXPECT_EQ(b.DataSet, o); }},
      {"no detail band: no dataset, even when the name finds one",
       [](test::ReportWindow&, TKsObject& report) { AddBand(report, u"Title", kBandTitle); },
       [](const TReportBinding& b, db::DataSet*, db::DataSet*) {
         // The report reads nothing, but its title band is still listed in the binding.
         EXPECT_EQ(b.DataSet, nullptr);
         ASSERT_EQ(b.Bands.size(), 1u);
       }},
      {"a name that finds no dataset leaves the report without one",
       [](test::ReportWindow&, TKsObject& report) {
         // This overrides the Orders name set on every report before `build` runs, so the report's
         // name now finds no dataset.
         static_cast<TKsReportProps&>(*report.Props).DataSetName = u"Missing";
         AddBand(report, u"Detail", kBandDetail);
       },
       [](const TReportBinding& b, db::DataSet*, db::DataSet*) { EXPECT_EQ(b.DataSet, nullptr); }},
      {"an unknown or empty master makes the report the master",
       [](test::ReportWindow&, TKsObject& report) {
         // Sub1 names a band that does not exist, and Sub2 names no master. Sub2 still reads Lines
         // through its own dataset name.
         AddObject<TKsRepSubDetailBandProps>(report, u"Sub1").MasterBandName = u"Nowhere";
         AddObject<TKsRepSubDetailBandProps>(report, u"Sub2").DataSetName = u"Lines";
       },
       [](const TReportBinding& b, db::DataSet*, db::DataSet* l) {
         ASSERT_EQ(b.Bands.size(), 2u);
         EXPECT_EQ(b.Bands[0].Master, kMasterIsReport);
         EXPECT_EQ(b.Bands[1].Master, kMasterIsReport);
         EXPECT_EQ(b.Bands[1].DataSet, l);
       }},
      {"a master that is a plain band, not a sub-detail band, is not taken",
       [](test::ReportWindow&, TKsObject& report) {
         AddBand(report, u"Detail", kBandDetail);
         AddObject<TKsRepSubDetailBandProps>(report, u"Sub1").MasterBandName = u"Detail";
       },
       [](const TReportBinding& b, db::DataSet*, db::DataSet*) {
         // Plain bands are listed too, so the sub-detail band is at index 1, after Detail.
         EXPECT_EQ(b.Bands[1].Master, kMasterIsReport);
       }},
      {"a master by name",
       [](test::ReportWindow&, TKsObject& report) {
         AddObject<TKsRepSubDetailBandProps>(report, u"Sub1");
         AddObject<TKsRepSubDetailBandProps>(report, u"Sub2").MasterBandName = u"Sub1";
       },
       [](const TReportBinding& b, db::DataSet*, db::DataSet*) {
         EXPECT_EQ(b.Bands[0].Master, kMasterIsReport);
         // `Master` is an index into `Bands`: 0 here means Sub1.
         EXPECT_EQ(b.Bands[1].Master, 0);
       }},
      {"a band naming itself as master gets the report",
       [](test::ReportWindow&, TKsObject& report) {
         AddObject<TKsRepSubDetailBandProps>(report, u"Sub1").MasterBandName = u"Sub1";
       },
       [](const TReportBinding& b, db::DataSet*, db::DataSet*) {
         EXPECT_EQ(b.Bands[0].Master, kMasterIsReport);
       }},
      {"a circle of masters is broken, the bands after it keep their masters",
       [](test::ReportWindow&, TKsObject& report) {
         // A, C and B name each other in a circle. Only A, the first band, loses its master. B
         // keeps A (0), C keeps B (1), and D, outside the circle, keeps C (2).
         AddObject<TKsRepSubDetailBandProps>(report, u"A").MasterBandName = u"C";
         AddObject<TKsRepSubDetailBandProps>(report, u"B").MasterBandName = u"A";
         AddObject<TKsRepSubDetailBandProps>(report, u"C").MasterBandName = u"B";
         AddObject<TKsRepSubDetailBandProps>(report, u"D").MasterBandName = u"C";
       },
       [](const TReportBinding& b, db::DataSet*, db::DataSet*) {
         ASSERT_EQ(b.Bands.size(), 4u);
         EXPECT_EQ(b.Bands[0].Master, kMasterIsReport);
         EXPECT_EQ(b.Bands[1].Master, 0);
         EXPECT_EQ(b.Bands[2].Master, 1);
         EXPECT_EQ(b.Bands[3].Master, 2);
       }},
      {"SUM(Orders.Total) from a DBTable named Orders",
       [](test::ReportWindow&, TKsObject& report) {
         TKsObject& band = AddBand(report, u"Footer", kBandGroupFooter);
         auto& expr = AddObject<TKsRepExprProps>(band, u"Expr1");
         expr.DataSetName = u"Orders";
         expr.DataFieldName = u"Total";
       },
       [](const TReportBinding& b, db::DataSet* o, db::DataSet*) {
         const TBoundControl& c = b.Bands[0].Controls[0];
         // The expression is built from the dataset and field names, and the sum reads the Orders
         // dataset that the name resolves to.
         EXPECT_EQ(c.Expression, u"SUM(Orders.Total)");
         EXPECT_EQ(c.Sum.DataSet, o);
         EXPECT_EQ(c.Sum.FieldName, u"Total");
       }},
      {"an expression whose dataset name is no dataset object stays as it was",
       [](test::ReportWindow&, TKsObject& report) {
         TKsObject& band = AddBand(report, u"Footer", kBandGroupFooter);
         auto& expr = AddObject<TKsRepExprProps>(band, u"Expr1");
         // Label1 resolves to a label, not a dataset, so the given expression is kept and the sum
         // has no dataset.
         expr.DataSetName = u"Label1";
         expr.DataFieldName = u"Total";
         expr.Expression = u"SUM()";
         AddObject<TKsRepLabelProps>(band, u"Label1");
       },
       [](const TReportBinding& b, db::DataSet*, db::DataSet*) {
         const TBoundControl& c = b.Bands[0].Controls[0];
         EXPECT_EQ(c.Expression, u"SUM()");
         EXPECT_EQ(c.Sum.DataSet, nullptr);
       }},
      {"a container naming a Memo stays empty; one naming a Panel or DBChart shows it",
       [](test::ReportWindow& window, TKsObject& report) {
         // These objects sit on the window root, where the sources' `ObjectOf` finds them by name.
         AddObject<TKsMemoProps>(*window.Root, u"Memo1");
         AddObject<TKsPanelProps>(*window.Root, u"Panel1");
         AddObject<TKsDBChartProps>(*window.Root, u"Chart1");
         TKsObject& band = AddBand(report, u"Title", kBandTitle);
         AddObject<TKsRepContainerProps>(band, u"C1").ContainedObject = u"Memo1";
         AddObject<TKsRepContainerProps>(band, u"C2").ContainedObject = u"Panel1";
         AddObject<TKsRepContainerProps>(band, u"C3").ContainedObject = u"Chart1";
         AddObject<TKsRepContainerProps>(band, u"C4").ContainedObject = u"Nothing";
       },
       [](const TReportBinding& b, db::DataSet*, db::DataSet*) {
         const auto& controls = b.Bands[0].Controls;
         ASSERT_EQ(controls.size(), 4u);
         EXPECT_EQ(controls[0].Contained, nullptr);
         ASSERT_NE(controls[1].Contained, nullptr);
         EXPECT_EQ(controls[1].Contained->ObjectType, otPanel);
         ASSERT_NE(controls[2].Contained, nullptr);
         EXPECT_EQ(controls[2].Contained->ObjectType, otDBChart);
         EXPECT_EQ(controls[3].Contained, nullptr);
       }},
  };
  // Every case gets its own window and report, so objects built for one case never reach the next.
  for (const BindingCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::ReportWindow window;
    window.AddTable(u"Orders", &orders);
    window.AddTable(u"Lines", &lines);
    auto& props = AddObject<TKsReportProps>(*window.Root, u"Report1");
    props.DataSetName = u"Orders";
    TKsObject& report = LastChild(*window.Root);
    c.build(window, report);
    c.check(BindReport(report, window.Sources()), &orders, &lines);
  }
}

// The page from the stored settings: the orientation a block of either version ends with
// decides, whichever way round the paper's sides are stored; margins and columns in the units
// stored with them.
TEST(ReportPageSetup, PaperOrientationMarginsAndColumns) {
  struct Case {
    const char* name;
    std::uint8_t orientation;
    double width, length;  // stored, millimetres
    bool landscape;
  } const cases[] = {
      {"portrait A4", kOrientationPortrait, 210, 297, false},
      {"landscape A4 stored portrait", kOrientationLandscape, 210, 297, true},
      {"portrait with the sides stored the other way", kOrientationPortrait, 297, 210, false},
      {"landscape stored landscape", kOrientationLandscape, 297, 210, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKsReportProps props;
    props.Orientation = c.orientation;
    props.Width = TExtended::FromDouble(c.width);
    props.Length = TExtended::FromDouble(c.length);
    const TReportPageSetup setup = ReportPageSetup(props);
    EXPECT_EQ(setup.Paper.width() > setup.Paper.height(), c.landscape);
    EXPECT_NEAR(setup.Paper.width() + setup.Paper.height(), 507 * kReportUnitsPerMm, 1e-6);
  }

  // The expected values use 720 report units to the inch. The printable area starts 1 inch in and
  // 0.5 inch down, and it is 8.5 - 2 = 6.5 inches wide and 11 - 1 = 10 inches tall.
  TKsReportProps inches;
  inches.Units = kUnitsInches;
  inches.Width = TExtended::FromDouble(8.5);
  inches.Length = TExtended::FromDouble(11);
  inches.LeftMargin = inches.RightMargin = TExtended::FromDouble(1);
  inches.TopMargin = inches.BottomMargin = TExtended::FromDouble(0.5);
  inches.Columns = 2;
  inches.ColumnSpace = TExtended::FromDouble(0.5);
  const TReportPageSetup setup = ReportPageSetup(inches);
  EXPECT_EQ(setup.Paper, QSizeF(8.5 * 720, 11 * 720));
  EXPECT_EQ(setup.Printable, QRectF(720, 360, 6.5 * 720, 10 * 720));
  // Each column is (6.5 - 0.5 spacing) / 2 = 3 inches wide. The second column starts at the 1-inch
  // margin plus one column width plus one spacing, 3.5 inches in all.
  EXPECT_DOUBLE_EQ(setup.ColumnWidth(), 3 * 720);
  EXPECT_DOUBLE_EQ(setup.ColumnLeft(1), 720 + 3.5 * 720);

  // A negative width falls back to 210x297 mm paper. Margins wider than the paper are dropped, so
  // the printable width equals the paper width, and a negative column count becomes 1.
  TKsReportProps nonsense;
  nonsense.Width = TExtended::FromDouble(-5);
  nonsense.LeftMargin = nonsense.RightMargin = TExtended::FromDouble(500);
  nonsense.Columns = -3;
  const TReportPageSetup fallback = ReportPageSetup(nonsense);
  EXPECT_EQ(fallback.Paper, QSizeF(210 * kReportUnitsPerMm, 297 * kReportUnitsPerMm));
  EXPECT_EQ(fallback.Printable.width(), fallback.Paper.width());
  EXPECT_EQ(fallback.Columns, 1);
}

}  // namespace
}  // namespace ks
