// The chart dialogs, driven through their real modal windows: series of every kind are added and
// edited, the data source page follows its type and checks a data set before listing its fields,
// the calculation and single-record dialogs write the value sources, and the title, wall, axis,
// legend and 3-D dialogs change the chart live (record and picture) and report it.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdlib>
#include <tuple>

#include "DialogScript.h"
#include "core/model/Project.h"
#include "core/objects/NewObject.h"
#include "core/objects/kinds/DBConnection.h"
#include "core/objects/kinds/DataKinds.h"
#include "designer/PenBrushDialogs.h"
#include "designer/Prompts.h"
#include "designer/TextEditorDialog.h"
#include "designer/chart/Chart3DDialog.h"
#include "designer/chart/ChartAxisDialog.h"
#include "designer/chart/ChartCalcDialog.h"
#include "designer/chart/ChartInspectorRows.h"
#include "designer/chart/ChartLegendDialog.h"
#include "designer/chart/ChartSeriesDialog.h"
#include "designer/chart/ChartTitleDialog.h"
#include "designer/chart/ChartWallDialog.h"
#include "designer/chart/SelectSeriesDialog.h"
#include "designer/chart/SingleRecordFieldsDialog.h"
#include "render/ChartRenderer.h"

namespace ks {
namespace {

using test::WhenShown;

// Every render uses one fixed size, so two pictures compare pixel by pixel, and any edit that
// changes the drawing makes them differ.
QImage Picture(const TKsDBChartProps& chart) { return RenderChartImage(chart, QSize(361, 201)); }

// The chart's parts that the dialogs edit.
bool SameChart(const TKsDBChartProps& a, const TKsDBChartProps& b) {
  // std::tie makes tuples of references, so == compares these members one by one; members left out
  // of the list are ignored by the comparison.
  auto parts = [](const TKsDBChartProps& c) {
    return std::tie(c.View3D, c.Orthogonal, c.ZoomText, c.Chart3DPercent, c.Zoom, c.Rotation,
                    c.Elevation, c.HorizOffset, c.VertOffset, c.Perspective, c.Legend, c.Title,
                    c.Foot, c.LeftWall, c.BottomWall, c.BackWall, c.LeftAxis, c.RightAxis,
                    c.TopAxis, c.BottomAxis, c.Series);
  };
  return parts(a) == parts(b);
}

// The widget is found by its object name. A missing widget is recorded as a failure naming it, but
// the null pointer is still returned.
template <class W>
W* Named(QWidget& parent, const QString& name) {
  W* w = parent.findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name.toStdString();
  return w;
}

// A form with a chart, three queries (on a known connection, on none, on an unknown one) and a
// DBText, over a project that has the connection "Shop".
class ChartDialogs : public ::testing::Test {
 protected:
  // Children are added in order, and the cases below refer to them as DBQuery1 (on Shop), DBQuery2
  // (no database), DBQuery3 (on Gone) and DBText1.
  ChartDialogs() {
    test::EnsureQtApp();
    root_ = NewKsObject();
    root_->ObjectName = u"PagePanel";
    chartObject_ = &AddNewObject(*root_, otDBChart);
    // chart_ points into the chart object's properties, which root_ owns for the fixture's whole
    // life.
    chart_ = dynamic_cast<TKsDBChartProps*>(chartObject_->Props.get());
    AddQuery(u"Shop");
    AddQuery(u"");
    AddQuery(u"Gone");
    AddNewObject(*root_, otDBText);
    TKsDBConnectionProps shop;
    shop.DBConnectionName = u"Shop";
    connections_.push_back(shop);
    // The link's callbacks read the fixture's flags, so a test can change the connection state
    // without rebuilding anything. A successful open makes later Connected calls answer true.
    link_.Connected = [this](std::u16string_view) { return connected_; };
    link_.OpenConnection = [this](std::u16string_view name) {
      opened_.push_back(std::u16string(name));
      connected_ = openWorks_;
      return openWorks_;
    };
    link_.Active = [this](const TKsObject&) { return active_; };
    // Every data set offers the same three fields; the flag marks date fields, so Day is the only
    // date.
    link_.Fields = [](const TKsObject&) {
      return std::vector<TChartField>{{u"Amount", false}, {u"Day", true}, {u"Name", false}};
    };
  }

  void AddQuery(std::u16string database) {
    TKsObject& query = AddNewObject(*root_, otDBQuery);
    dynamic_cast<TKsDBQueryProps&>(*query.Props).DatabaseName = std::move(database);
  }

  // Each call builds a new view over the current objects, connections, link and prompts.
  TChartDataSets DataSets() { return TChartDataSets(root_.get(), &connections_, link_, prompts_); }
  TChartDialogEnv Env() {
    // The repaint callback only counts, so tests can check that the chart was redrawn.
    return {prompts_, [this] { ++repaints_; }};
  }
  TDBChartSeries& AddSeries(TChartSeriesKind kind) {
    // A source that always answers 500 gives every new series fixed point values.
    return AddChartSeries(*chart_, kind, [](int) { return 500; });
  }

  std::unique_ptr<TKsObject> root_;
  TKsObject* chartObject_ = nullptr;
  TKsDBChartProps* chart_ = nullptr;
  std::vector<TKsDBConnectionProps> connections_;
  TChartDataLink link_;
  TScriptedPrompts prompts_;
  // All three start in the working state; the data set cases switch them per case.
  bool connected_ = true;
  bool openWorks_ = true;
  bool active_ = true;
  std::vector<std::u16string> opened_;
  int repaints_ = 0;
};

// Clicks "&Add..." and picks `row` in the type picker (or cancels it).
void AddThroughPicker(TChartSeriesForm& form, int row, bool ok = true) {
  // The script must be registered before the click, because the picker runs modally inside it.
  WhenShown<TSelectSeriesForm>([row, ok](TSelectSeriesForm& picker) {
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select Series "));
    // The six rows are in the same order as the series kinds, so row k adds kind k.
    EXPECT_EQ(picker.Kinds()->count(), 6);
    picker.Kinds()->setCurrentRow(row);
    (ok ? picker.OkButton() : picker.CancelButton())->click();
  });
  form.AddButton()->click();
}

TEST_F(ChartDialogs, SeriesOfEveryKindAreAddedWithTheirPages) {
  const QImage before = Picture(*chart_);
  const TChartDataSets dataSets = DataSets();
  // EditChartSeries runs the form modally, so the script is set up before the call.
  WhenShown<TChartSeriesForm>([](TChartSeriesForm& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Chart Series"));
    EXPECT_FALSE(form.Pages()->isVisibleTo(&form));  // nothing selected yet
    AddThroughPicker(form, 0, false);                // cancelled: nothing added
    EXPECT_EQ(form.SeriesList()->topLevelItemCount(), 0);
    struct Kind {
      const char* type;
      std::vector<const char*> ownPages;
    };
    const Kind kinds[] = {{"Line", {"Point", "LineSeries"}}, {"Bar", {"BarSeries"}},
                          {"Horiz Bar", {"BarSeries"}},      {"Area", {"Point", "AreaSeries"}},
                          {"Point", {"Point"}},              {"Pie", {"PieSeries"}}};
    // Adding each kind in picker order puts it at list index k and names it Series k+1.
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE(kinds[k].type);
      AddThroughPicker(form, k);
      QTreeWidgetItem* item = form.SeriesList()->topLevelItem(k);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->text(0), QStringLiteral("Series %1").arg(k + 1));
      EXPECT_EQ(item->text(1), QString::fromLatin1(kinds[k].type));
      EXPECT_EQ(form.SeriesList()->currentItem(), item);  // the new series is selected
      QStringList pages;
      // Tabs are read in order: the three common pages come first, then the pages of the selected
      // kind.
      for (int i = 0; i < form.Pages()->count(); ++i) pages << form.Pages()->tabText(i);
      QStringList expected{QStringLiteral("General"), QStringLiteral("Marks"),
                           QStringLiteral("DataSource")};
      for (const char* own : kinds[k].ownPages) expected << QString::fromLatin1(own);
      EXPECT_EQ(pages, expected);
    }
    form.CloseButton()->click();
  });
  // True is returned because the edits changed the chart.
  EXPECT_TRUE(EditChartSeries(*chart_, dataSets, Env()));
  ASSERT_EQ(chart_->Series.size(), 6u);
  for (int k = 0; k < 6; ++k) {
    // New series default to a data-string source with seven points.
    EXPECT_EQ(chart_->Series[k].Kind(), k);
    EXPECT_EQ(chart_->Series[k].DataSourceType, dstDataString);
    EXPECT_EQ(chart_->Series[k].Points.size(), 7u);
  }
  EXPECT_NE(Picture(*chart_), before);
  EXPECT_GT(repaints_, 0);
}

TEST_F(ChartDialogs, ClosingWithoutAnEditReportsNoChange) {
  AddSeries(skBar);
  const TKsDBChartProps before = *chart_;
  const TChartDataSets dataSets = DataSets();
  WhenShown<TChartSeriesForm>([](TChartSeriesForm& form) { form.CloseButton()->click(); });
  // With nothing edited, the call returns false and nothing is repainted.
  EXPECT_FALSE(EditChartSeries(*chart_, dataSets, Env()));
  EXPECT_TRUE(SameChart(*chart_, before));
  EXPECT_EQ(repaints_, 0);
}

TEST_F(ChartDialogs, SeriesPagesWriteTheSelectedSeries) {
  AddSeries(skBar);
  AddSeries(skPie);
  const QImage before = Picture(*chart_);
  const TChartDataSets dataSets = DataSets();
  WhenShown<TChartSeriesForm>([](TChartSeriesForm& form) {
    // Series 1 is the pie. Its pages are rebuilt per kind, which is why PieSeries is gone once the
    // bar is selected.
    form.SelectSeries(1);
    QWidget* general = form.Page(QStringLiteral("General"));
    ASSERT_NE(general, nullptr);
    auto* title = Named<QLineEdit>(*general, QStringLiteral("Title:"));
    title->setText(QStringLiteral("Sales"));
    // setText does not emit textEdited, which only user edits raise, so the signal is emitted by
    // hand.
    emit title->textEdited(title->text());
    EXPECT_EQ(form.SeriesList()->topLevelItem(1)->text(0), QStringLiteral("Sales"));
    QWidget* pie = form.Page(QStringLiteral("PieSeries"));
    ASSERT_NE(pie, nullptr);
    Named<QSpinBox>(*pie, QStringLiteral("Rotation:"))->setValue(90);
    form.SelectSeries(0);
    QWidget* bar = form.Page(QStringLiteral("BarSeries"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(form.Page(QStringLiteral("PieSeries")), nullptr);
    // Stacked is stored as MultiBar 2, as checked below.
    Named<QComboBox>(*bar, QStringLiteral("Multiple Bar:"))->setCurrentText(
        QStringLiteral("Stacked"));
    QWidget* marks = form.Page(QStringLiteral("Marks"));
    Named<QCheckBox>(*marks, QStringLiteral("Visible"))->setChecked(true);
    form.CloseButton()->click();
  });
  EXPECT_TRUE(EditChartSeries(*chart_, dataSets, Env()));
  EXPECT_EQ(chart_->Series[1].Common.Title, u"Sales");
  EXPECT_EQ(std::get<TChartPieSeries>(chart_->Series[1].Part).RotationAngle, 90);
  EXPECT_EQ(std::get<TChartBarSeries>(chart_->Series[0].Part).MultiBar, 2);
  EXPECT_TRUE(chart_->Series[0].Common.Marks.Visible);
  EXPECT_NE(Picture(*chart_), before);
}

TEST_F(ChartDialogs, DeleteAndClearRemoveSeriesClearOnlyAfterYes) {
  for (TChartSeriesKind kind : {skLine, skBar, skPie}) AddSeries(kind);
  const TChartDataSets dataSets = DataSets();
  // Answers are used in order: the first Clear gets No, the second gets Yes. Delete asks nothing.
  prompts_.Answers = {TMessageAnswer::No, TMessageAnswer::Yes};
  WhenShown<TChartSeriesForm>([this](TChartSeriesForm& form) {
    form.SelectSeries(1);
    // Delete removes the selected bar at once, so the pie moves to index 1.
    form.DeleteButton()->click();
    ASSERT_EQ(chart_->Series.size(), 2u);
    EXPECT_EQ(chart_->Series[1].Kind(), skPie);
    EXPECT_EQ(form.SeriesList()->topLevelItemCount(), 2);
    form.ClearButton()->click();  // No
    EXPECT_EQ(chart_->Series.size(), 2u);
    form.ClearButton()->click();  // Yes
    EXPECT_TRUE(chart_->Series.empty());
    // With no series left, the pages are hidden as before any selection.
    EXPECT_FALSE(form.Pages()->isVisibleTo(&form));
    form.CloseButton()->click();
  });
  EXPECT_TRUE(EditChartSeries(*chart_, dataSets, Env()));
  // Only the two Clear clicks asked anything.
  EXPECT_EQ(prompts_.Asked,
            std::vector<QString>(2, QStringLiteral(
                                        "Confirm: Are you sure you want to delete all the series?")));
}

TEST_F(ChartDialogs, SourceTypeDecidesTheControlsAndClearsTheSources) {
  TDBChartSeries& series = AddSeries(skLine);
  // The series starts as a data set source with every source filled and no points, so each switch
  // below has something to clear.
  series.DataSourceType = dstDataSet;
  series.DataSetName = u"Query1";
  series.DataFileName = u"points.txt";
  series.Common.XLabelsSource = u"Name";
  series.Common.YValues.ValueSource = u"Amount";
  series.Points.clear();
  const TChartDataSets dataSets = DataSets();
  WhenShown<TChartSeriesForm>([this](TChartSeriesForm& form) {
    EXPECT_EQ(form.SourceTypeBox()->currentText(), QStringLiteral("DataSet"));
    EXPECT_EQ(form.DataSetBox()->currentText(), QStringLiteral("Query1"));
    EXPECT_EQ(form.YFieldBox()->currentText(), QStringLiteral("Amount"));
    EXPECT_TRUE(form.LabelsFieldBox()->isEnabled());
    EXPECT_FALSE(form.GroupButton()->isEnabled());
    EXPECT_FALSE(form.DataButton()->isEnabled());
    struct Case {
      const char* type;
      bool fields;  // the field lists are enabled
      const char* groupButton;
      bool groupButtonEnabled;
      bool dataSetEnabled;
      bool dataButton;
    };
    // Fields are: field lists enabled, group button text, group button enabled, data set box
    // enabled, Data button enabled.
    const Case cases[] = {{"SingleRecord", false, "Fields...", true, true, false},
                          {"Calculated", false, "Calculation...", true, true, false},
                          {"Data", false, "Data...", false, false, true},
                          {"DataSet", true, "Data...", false, true, false}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.type);
      // The sources are refilled before each switch, so every case proves on its own that
      // switching clears them.
      TDBChartSeries& s = chart_->Series[0];
      s.DataSetName = u"Query1";
      s.Common.YValues.ValueSource = u"Amount";
      const int index = form.SourceTypeBox()->findText(QString::fromLatin1(c.type));
      form.SourceTypeBox()->setCurrentIndex(index);
      // setCurrentIndex does not emit activated, which only a user choice raises, so the form's
      // handler is triggered by hand.
      emit form.SourceTypeBox()->activated(index);
      EXPECT_TRUE(s.DataSetName.empty());
      EXPECT_TRUE(s.DataFileName.empty());
      EXPECT_TRUE(s.Common.XLabelsSource.empty());
      EXPECT_TRUE(s.Common.YValues.ValueSource.empty());
      EXPECT_EQ(form.YFieldBox()->currentText(), QString());
      EXPECT_EQ(form.LabelsFieldBox()->isEnabled(), c.fields);
      EXPECT_EQ(form.GroupButton()->text(), QString::fromLatin1(c.groupButton));
      EXPECT_EQ(form.GroupButton()->isEnabled(), c.groupButtonEnabled);
      EXPECT_EQ(form.DataSetBox()->isEnabled(), c.dataSetEnabled);
      EXPECT_EQ(form.DataButton()->isEnabled(), c.dataButton);
      // Data text shows its points again; the other sources wait for their data set.
      EXPECT_EQ(s.Points.size(), std::string_view(c.type) == "Data" ? 7u : 0u);
    }
    form.CloseButton()->click();
  });
  EXPECT_TRUE(EditChartSeries(*chart_, dataSets, Env()));
  // The last case switches back to DataSet, which is the type left stored.
  EXPECT_EQ(chart_->Series[0].DataSourceType, dstDataSet);
}

TEST_F(ChartDialogs, DataTextIsEditedAndReloaded) {
  AddSeries(skLine);
  const TChartDataSets dataSets = DataSets();
  WhenShown<TChartSeriesForm>([](TChartSeriesForm& form) {
    // The editor's script is registered inside the form's script, before the click that opens the
    // editor modally.
    WhenShown<TTextEditorForm>([](TTextEditorForm& editor) {
      // The third line has no third value and a non-numeric first one, so reading stops there.
      editor.Memo()->setPlainText(QStringLiteral("1,10,A\n2,20,B\nx,3"));
      editor.OkButton()->click();
    });
    form.DataButton()->click();
    form.CloseButton()->click();
  });
  EXPECT_TRUE(EditChartSeries(*chart_, dataSets, Env()));
  const TDBChartSeries& s = chart_->Series[0];
  // The stored text uses CR LF line endings.
  EXPECT_EQ(s.DataString, u"1,10,A\r\n2,20,B\r\nx,3");
  ASSERT_EQ(s.Points.size(), 2u);  // up to the bad third line, which is reported
  EXPECT_EQ(s.Points[1], (TChartPoint{2, 20, u"B"}));
  EXPECT_EQ(prompts_.Asked, std::vector<QString>{QStringLiteral("Information: Chart data error. (Line 3)")});
}

TEST_F(ChartDialogs, DataSetChecksComeBeforeTheFields) {
  // connected, openWorks and active set the fixture's flags; needActive is passed to Fields.
  struct Case {
    const char* name;
    std::u16string dataSet;
    bool connected, openWorks, active, needActive;
    std::vector<TMessageAnswer> answers;
    const char* asked;  // "" when nothing is asked
    bool fields;
  };
  // The checks run in order: name, existence, object kind, database, connection, connected state,
  // then activity. Each case fails at a different one.
  const Case cases[] = {
      {"no name", u"", true, true, true, false, {}, "Information: DataSet property is missing.", false},
      {"unknown", u"Nope", true, true, true, false, {},
       "Information: DataSet \"Nope\" can not be found.", false},
      {"not a data set", u"DBText1", true, true, true, false, {},
       "Information: DataSet \"DBText1\" can not be found.", false},
      {"no database", u"DBQuery2", true, true, true, false, {},
       "Information: Database property of the DataSet is missing.", false},
      {"unknown connection", u"DBQuery3", true, true, true, false, {},
       "Information: Database connection \"Gone\" can not be found.", false},
      {"closed, not opened", u"DBQuery1", false, true, true, false, {TMessageAnswer::No},
       "Information: The database connection \"Shop\" is not connected. Open it?", false},
      {"closed, fails to open", u"DBQuery1", false, false, true, false, {TMessageAnswer::Yes},
       "Information: The database connection \"Shop\" is not connected. Open it?", false},
      {"closed, opened", u"DBQuery1", false, true, true, false, {TMessageAnswer::Yes},
       "Information: The database connection \"Shop\" is not connected. Open it?", true},
      {"inactive for the list", u"DBQuery1", true, true, false, false, {}, "", true},
      {"inactive for a dialog", u"DBQuery1", true, true, false, true, {},
       "Information: The dataset is not active.", false},
      {"open", u"DBQuery1", true, true, true, true, {}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts_.Asked.clear();
    prompts_.Answers.assign(c.answers.begin(), c.answers.end());
    connected_ = c.connected;
    openWorks_ = c.openWorks;
    active_ = c.active;
    opened_.clear();
    // A new view is built for each case; Fields returns no value when any check fails.
    const auto fields = DataSets().Fields(c.dataSet, c.needActive);
    EXPECT_EQ(fields.has_value(), c.fields);
    if (fields) {
      EXPECT_EQ(fields->size(), 3u);
    }
    EXPECT_EQ(prompts_.Asked, *c.asked ? std::vector<QString>{QString::fromUtf8(c.asked)}
                                       : std::vector<QString>{});
    // The connection is opened only when it was closed and the answer was Yes. The failed open is
    // still recorded.
    const bool mayOpen = !c.connected && !c.answers.empty() && c.answers[0] == TMessageAnswer::Yes;
    EXPECT_EQ(opened_, mayOpen ? std::vector<std::u16string>{u"Shop"}
                               : std::vector<std::u16string>{});
  }
  // Only the queries are listed as data sets; the chart and DBText1 are not.
  EXPECT_EQ(DataSets().Names(),
            (std::vector<std::u16string>{u"DBQuery1", u"DBQuery2", u"DBQuery3"}));
}

TEST_F(ChartDialogs, WithoutALiveLinkTheRecordsAnswer) {
  // FieldType 11 makes Since a date field; Total is a calculated field.
  auto& query = dynamic_cast<TKsDBQueryProps&>(*GetKsObjectFromName(*root_, u"DBQuery1")->Props);
  query.CalFields.push_back({});
  query.CalFields.back().FieldName = u"Total";
  query.Fields.push_back({});
  query.Fields.back().FieldName = u"Since";
  query.Fields.back().FieldType = 11;  // date-time
  // With an empty link, activity and fields come from the stored query.
  const TChartDataSets records(root_.get(), &connections_, {}, prompts_);
  // A query is not active unless its stored record says so.
  EXPECT_FALSE(records.Fields(u"DBQuery1", true));  // not stored active
  EXPECT_EQ(prompts_.Asked, std::vector<QString>{QStringLiteral("Information: The dataset is not active.")});
  query.Active = true;
  EXPECT_EQ(records.Fields(u"DBQuery1", true),
            (std::vector<TChartField>{{u"Since", true}, {u"Total", false}}));
}

TEST_F(ChartDialogs, FieldListsAreAskedForWhenTheyDrop) {
  TDBChartSeries& series = AddSeries(skBar);
  series.DataSourceType = dstDataSet;
  const TChartDataSets dataSets = DataSets();
  WhenShown<TChartSeriesForm>([this](TChartSeriesForm& form) {
    // The data set list holds the form's data sets.
    EXPECT_EQ(form.DataSetBox()->count(), 3);
    // Opening the field list runs the data set checks. With no name set, the missing-property
    // message is asked and the list stays empty.
    form.YFieldBox()->showPopup();  // no data set yet
    form.YFieldBox()->hidePopup();
    EXPECT_EQ(prompts_.Asked,
              std::vector<QString>{QStringLiteral("Information: DataSet property is missing.")});
    form.DataSetBox()->setCurrentIndex(0);
    // Activation writes the chosen name into the series.
    emit form.DataSetBox()->activated(0);
    EXPECT_EQ(chart_->Series[0].DataSetName, u"DBQuery1");
    // With a data set now set, opening the list fetches the link's three fields.
    form.YFieldBox()->showPopup();
    form.YFieldBox()->hidePopup();
    ASSERT_EQ(form.YFieldBox()->count(), 3);
    // Index 0 is Amount, the first field.
    form.YFieldBox()->setCurrentIndex(0);
    emit form.YFieldBox()->activated(0);
    form.CloseButton()->click();
  });
  EXPECT_TRUE(EditChartSeries(*chart_, dataSets, Env()));
  EXPECT_EQ(chart_->Series[0].Common.YValues.ValueSource, u"Amount");
}

TEST_F(ChartDialogs, CalculationWritesTheSummarySources) {
  TDBChartSeries& series = AddSeries(skBar);
  // A calculated source turns the group button into Calculation...
  series.DataSourceType = dstCalculated;
  series.DataSetName = u"DBQuery1";
  const TChartDataSets dataSets = DataSets();
  WhenShown<TChartSeriesForm>([](TChartSeriesForm& form) {
    EXPECT_EQ(form.GroupButton()->text(), QStringLiteral("Calculation..."));
    WhenShown<TChartCalcForm>([](TChartCalcForm& calc) {
      EXPECT_EQ(calc.windowTitle(), QStringLiteral("Calculation"));
      calc.ValueFieldBox()->setCurrentText(QStringLiteral("Amount"));
      calc.FunctionBox()->setCurrentText(QStringLiteral("SUM"));
      // Day is a date field, so a period can be chosen and sorting is disabled.
      calc.GroupFieldBox()->setCurrentText(QStringLiteral("Day"));  // a date field
      EXPECT_TRUE(calc.PeriodBox()->isEnabled());
      EXPECT_FALSE(calc.SortBox()->isEnabled());
      calc.PeriodBox()->setCurrentText(QStringLiteral("MONTH"));
      calc.OkButton()->click();
    });
    form.GroupButton()->click();
    form.CloseButton()->click();
  });
  EXPECT_TRUE(EditChartSeries(*chart_, dataSets, Env()));
  // The function and value field combine as #SUM#Amount; the period and group field combine as
  // #MONTH#Day.
  EXPECT_EQ(chart_->Series[0].Common.YValues.ValueSource, u"#SUM#Amount");
  EXPECT_EQ(chart_->Series[0].Common.XLabelsSource, u"#MONTH#Day");
}

TEST(ChartCalc, SourcesAreReadBackAndRewritten) {
  test::EnsureQtApp();
  // The same list serves both as value fields and as group fields.
  const std::vector<TChartField> fields{{u"Amount", false}, {u"Day", true}, {u"Name", false}};
  struct Case {
    const char* name;
    // y and x are the stored sources; value through sort are the texts expected when the dialog
    // opens; newY and newX are the sources afterwards; ok picks OK or Cancel; expected is the
    // return value.
    std::u16string y, x;
    const char* value; const char* function; const char* group; const char* period;
    const char* sort;
    std::function<void(TChartCalcForm&)> edit;
    std::u16string newY, newX;
    bool ok, expected;
  };
  // Reopening without changes returns false even after OK. A text group disables the period and
  // sorts as #SORTDES#Name. Index 0 clears the function, leaving plain Amount. An empty value
  // field clears y. Cancel keeps both sources.
  const Case cases[] = {
      {"reopened unchanged", u"#SUM#Amount", u"#MONTH#Day", "Amount", "SUM", "Day", "MONTH",
       "None", nullptr, u"#SUM#Amount", u"#MONTH#Day", true, false},
      {"text group sorted descending", u"Amount", u"", "Amount", "", "", "", "None",
       [](TChartCalcForm& f) {
         f.GroupFieldBox()->setCurrentText(QStringLiteral("Name"));
         EXPECT_FALSE(f.PeriodBox()->isEnabled());
         f.SortBox()->setCurrentText(QStringLiteral("Descending"));
       },
       u"Amount", u"#SORTDES#Name", true, true},
      {"sorted ascending read back", u"#AVG#Amount", u"#SORTASC#Name", "Amount", "AVG", "Name",
       "", "Ascending",
       [](TChartCalcForm& f) { f.FunctionBox()->setCurrentIndex(0); },  // no function
       u"Amount", u"#SORTASC#Name", true, true},
      {"no value field", u"#COUNT#Amount", u"Day", "Amount", "COUNT", "Day", "", "None",
       [](TChartCalcForm& f) { f.ValueFieldBox()->setCurrentIndex(0); },
       u"", u"Day", true, true},
      {"cancelled", u"#SUM#Amount", u"#MONTH#Day", "Amount", "SUM", "Day", "MONTH", "None",
       [](TChartCalcForm& f) { f.FunctionBox()->setCurrentText(QStringLiteral("LOW")); },
       u"#SUM#Amount", u"#MONTH#Day", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string y = c.y;
    std::u16string x = c.x;
    // The script runs during GetChartCalc in the same iteration, so capturing c by reference is
    // enough.
    WhenShown<TChartCalcForm>([&c](TChartCalcForm& f) {
      EXPECT_EQ(f.ValueFieldBox()->currentText(), QString::fromLatin1(c.value));
      EXPECT_EQ(f.FunctionBox()->currentText(), QString::fromLatin1(c.function));
      EXPECT_EQ(f.GroupFieldBox()->currentText(), QString::fromLatin1(c.group));
      EXPECT_EQ(f.PeriodBox()->currentText(), QString::fromLatin1(c.period));
      EXPECT_EQ(f.SortBox()->currentText(), QString::fromLatin1(c.sort));
      if (c.edit) c.edit(f);
      (c.ok ? f.OkButton() : f.CancelButton())->click();
    });
    // GetChartCalc rewrites y and x in place.
    EXPECT_EQ(GetChartCalc(fields, fields, y, x), c.expected);
    EXPECT_EQ(y, c.newY);
    EXPECT_EQ(x, c.newX);
  }
}

TEST(ChartSingleRecordFields, StoredNamesTheDataSetLacksAreDropped) {
  test::EnsureQtApp();
  const std::vector<std::u16string> names{u"Amount", u"Price", u"Qty"};
  // Entries are separated by semicolons; Gone is not among the names and the empty entry has no
  // name, so only Price and Amount are kept, in their stored order.
  std::u16string fields = u"Price;Gone;;Amount";
  WhenShown<TChartSingleRecordFieldsForm>([](TChartSingleRecordFieldsForm& f) {
    ASSERT_EQ(f.Selected()->count(), 2);
    EXPECT_EQ(f.Selected()->item(0)->text(), QStringLiteral("Price"));
    EXPECT_EQ(f.Selected()->item(1)->text(), QStringLiteral("Amount"));
    ASSERT_EQ(f.Available()->count(), 1);
    EXPECT_EQ(f.Available()->item(0)->text(), QStringLiteral("Qty"));
    f.OkButton()->click();
  });
  // Only the dropped name differs: the new list is returned.
  EXPECT_TRUE(GetChartSingleRecordFields(names, fields));
  EXPECT_EQ(fields, u"Price;Amount");

  WhenShown<TChartSingleRecordFieldsForm>([](TChartSingleRecordFieldsForm& f) {
    f.RemoveButton()->click();  // nothing selected: nothing moves
    EXPECT_EQ(f.Selected()->count(), 2);
    // Removing Price returns it to the available list after Qty, so Add All appends Qty and then
    // Price.
    f.Selected()->item(0)->setSelected(true);
    f.RemoveButton()->click();
    f.AddAllButton()->click();
    f.OkButton()->click();
  });
  EXPECT_TRUE(GetChartSingleRecordFields(names, fields));
  EXPECT_EQ(fields, u"Amount;Qty;Price");

  WhenShown<TChartSingleRecordFieldsForm>([](TChartSingleRecordFieldsForm& f) {
    f.RemoveAllButton()->click();
    f.CancelButton()->click();
  });
  // Cancel returns false and leaves the stored list as it was.
  EXPECT_FALSE(GetChartSingleRecordFields(names, fields));
  EXPECT_EQ(fields, u"Amount;Qty;Price");
}

// Each part dialog: one edit changes the record and the picture and is reported.
TEST_F(ChartDialogs, PartDialogsEditTheChartLive) {
  AddSeries(skBar).Common.HorizAxis = 1;  // along the bottom axis
  // A title text makes the title part of the drawing.
  chart_->Title.Text = u"Sales";
  struct Case {
    const char* name;
    std::function<bool()> open;  // runs the dialog; its script is set first
    std::function<void(QDialog&)> edit;
    std::function<bool()> changed;  // the record holds the edit
  };
  // One environment serves every case; the repaint counter is reset per case.
  TChartDialogEnv env = Env();
  const Case cases[] = {
      {"title text",
       [&] { return EditChartTitle(*chart_, chart_->Title, QStringLiteral("Chart Title"), env); },
       [](QDialog& d) {
         Named<QPlainTextEdit>(d, QStringLiteral("Text:"))->setPlainText(
             QStringLiteral("Sales\nby month"));
       },
       [&] { return chart_->Title.Text == u"Sales\r\nby month"; }},
      {"title alignment",
       [&] { return EditChartTitle(*chart_, chart_->Title, QStringLiteral("Chart Title"), env); },
       [](QDialog& d) {
         Named<QComboBox>(d, QStringLiteral("Alignment:"))->setCurrentText(QStringLiteral("Left"));
       },
       [&] { return chart_->Title.Alignment == 0; }},
      {"back wall colour",
       [&] {
         return EditChartWall(*chart_, chart_->BackWall, QStringLiteral("Chart Back Wall"), env);
       },
       [](QDialog& d) {
         auto* box = Named<QComboBox>(d, QStringLiteral("Color:"));
         const int navy = box->findText(QStringLiteral("Navy"));
         box->setCurrentIndex(navy);
         // The colour is only stored when activated is emitted, which is done here by hand.
         emit box->activated(navy);
       },
       [&] { return chart_->BackWall.Color == 0x800000; }},
      {"left axis hidden",
       [&] {
         return EditChartAxis(*chart_, chart_->LeftAxis, QStringLiteral("Chart Left Axis"), env);
       },
       [](QDialog& d) { Named<QCheckBox>(d, QStringLiteral("Axis Visible"))->setChecked(false); },
       [&] { return !chart_->LeftAxis.Visible; }},
      {"axis title and labels",
       [&] {
         return EditChartAxis(*chart_, chart_->BottomAxis, QStringLiteral("Chart Bottom Axis"),
                              env);
       },
       [](QDialog& d) {
         // Title and Labels each have their own controls, so each one is looked up inside its
         // group box.
         auto* text = Named<QLineEdit>(*Named<QGroupBox>(d, QStringLiteral("Title")),
                                       QStringLiteral("Text:"));
         text->setText(QStringLiteral("Month"));
         emit text->textEdited(text->text());
         Named<QCheckBox>(*Named<QGroupBox>(d, QStringLiteral("Labels")),
                          QStringLiteral("Visible"))
             ->setChecked(false);
       },
       [&] { return chart_->BottomAxis.Title.Caption == u"Month" && !chart_->BottomAxis.Labels; }},
      {"legend at the bottom",
       [&] { return EditChartLegend(*chart_, env); },
       [](QDialog& d) {
         Named<QComboBox>(d, QStringLiteral("Position:"))->setCurrentText(QStringLiteral("Bottom"));
       },
       [&] { return chart_->Legend.Alignment == 3; }},
      {"flat chart",
       [&] { return EditChart3D(*chart_, env); },
       [](QDialog& d) { Named<QCheckBox>(d, QStringLiteral("3D"))->setChecked(false); },
       [&] { return !chart_->View3D; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage before = Picture(*chart_);
    repaints_ = 0;
    QImage preview;
    // The script matches whichever dialog the case opens. The preview is grabbed before closing to
    // show that the dialog drew the chart itself.
    WhenShown<QDialog>([&](QDialog& d) {
      c.edit(d);
      preview = d.findChild<TChartPreview*>()->grab().toImage();
      // Every part dialog is closed through its shared base.
      static_cast<TChartDialogBase&>(d).CloseButton()->click();
    });
    // The dialog returns true because the record was edited.
    EXPECT_TRUE(c.open());
    EXPECT_TRUE(c.changed());
    EXPECT_NE(Picture(*chart_), before);
    EXPECT_GT(repaints_, 0);
    EXPECT_FALSE(preview.isNull());
  }
}

TEST_F(ChartDialogs, CancelledPenAndUneditedDialogsChangeNothing) {
  const TKsDBChartProps before = *chart_;
  const TChartDialogEnv env = Env();
  // The border pen is cancelled, so the wall stays unchanged and the call returns false.
  WhenShown<TChartWallForm>([](TChartWallForm& form) {
    WhenShown<TChartPenForm>([](TChartPenForm& pen) {
      EXPECT_EQ(pen.windowTitle(), QStringLiteral("Wall Border"));
      pen.WidthEdit()->setValue(5);
      pen.CancelButton()->click();
    });
    Named<QPushButton>(form, QStringLiteral("Border..."))->click();
    form.CloseButton()->click();
  });
  EXPECT_FALSE(EditChartWall(*chart_, chart_->LeftWall, QStringLiteral("Chart Left Wall"), env));
  WhenShown<TChartAxisForm>([](TChartAxisForm& form) {
    WhenShown<TChartPenForm>([](TChartPenForm& pen) {
      EXPECT_EQ(pen.windowTitle(), QStringLiteral("Chart Grid"));
      pen.WidthEdit()->setValue(3);
      // The grid pen is accepted, so the axis dialog reports a change.
      pen.OkButton()->click();
    });
    Named<QPushButton>(form, QStringLiteral("Grid..."))->click();
    form.CloseButton()->click();
  });
  EXPECT_TRUE(EditChartAxis(*chart_, chart_->LeftAxis, QStringLiteral("Chart Left Axis"), env));
  EXPECT_EQ(chart_->LeftAxis.Grid.Width, 3);
  TKsDBChartProps expected = before;
  expected.LeftAxis.Grid.Width = 3;
  // Only the grid width differs from the chart before.
  EXPECT_TRUE(SameChart(*chart_, expected));
}

TEST_F(ChartDialogs, OrthogonalViewDisablesTheFreeAngles) {
  // The chart starts non-orthogonal, so the free-angle sliders begin enabled.
  chart_->Orthogonal = false;
  WhenShown<TChart3DForm>([](TChart3DForm& form) {
    const QStringList free{QStringLiteral("Rotation:"), QStringLiteral("Elevation:"),
                           QStringLiteral("Perspective:")};
    for (const QString& s : free) EXPECT_TRUE(form.SliderOf(s)->isEnabled()) << s.toStdString();
    Named<QCheckBox>(form, QStringLiteral("Orthogonal"))->setChecked(true);
    for (const QString& s : free) EXPECT_FALSE(form.SliderOf(s)->isEnabled()) << s.toStdString();
    EXPECT_TRUE(form.SliderOf(QStringLiteral("Zoom:"))->isEnabled());
    // Moving the slider updates the label next to it.
    form.SliderOf(QStringLiteral("Zoom:"))->setValue(150);
    EXPECT_EQ(Named<QLabel>(form, QStringLiteral("Zoom: value"))->text(), QStringLiteral("150"));
    form.CloseButton()->click();
  });
  EXPECT_TRUE(EditChart3D(*chart_, Env()));
  EXPECT_TRUE(chart_->Orthogonal);
  EXPECT_EQ(chart_->Zoom, 150);
}

TEST_F(ChartDialogs, InspectorRowsOpenTheDialogs) {
  TKsContext context;
  // The context carries the project's connections.
  context.Project.DBConnections = connections_;
  TInspectTarget target{&context, nullptr, nullptr, chartObject_};
  const TRowDef series = ChartDialogRow(u"Series");
  EXPECT_EQ(series.Kind, TRowKind::Editor);
  EXPECT_EQ(series.Editor, TRowEditor::Chart);
  // With no series the getter answers false, shown as [None]; once a series is added it answers
  // true and shows [Series].
  EXPECT_EQ(series.Get(target).Value, TNamedValue{false}.Value);  // "[None]"
  EXPECT_EQ(series.EmptyText, u"[None]");
  EXPECT_EQ(series.Filled, u"[Series]");
  WhenShown<TChartSeriesForm>([](TChartSeriesForm& form) {
    // Before any series exists there are no pages, so the data set box does not exist yet.
    EXPECT_EQ(form.DataSetBox(), nullptr);  // no series, no pages
    // Row 5 adds a pie series.
    AddThroughPicker(form, 5);
    EXPECT_EQ(form.DataSetBox()->count(), 3);  // the form's data sets
    form.CloseButton()->click();
  });
  EXPECT_TRUE(EditChartRow(u"Series", target, prompts_));
  EXPECT_EQ(series.Get(target).Value, TNamedValue{true}.Value);

  const TRowDef foot = ChartDialogRow(u"Foot");
  // The Foot row has no getter and only names its dialog.
  EXPECT_FALSE(foot.Get);
  EXPECT_EQ(foot.Filled, u"[Foot]");
  WhenShown<TChartTitleForm>([](TChartTitleForm& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Chart Foot"));
    Named<QCheckBox>(form, QStringLiteral("Transparent"))->setChecked(false);
    form.CloseButton()->click();
  });
  EXPECT_TRUE(EditChartRow(u"Foot", target, prompts_));
  EXPECT_FALSE(chart_->Foot.Transparent);

  for (const char16_t* row : {u"LeftWall", u"BottomAxis", u"Legend", u"3DOptions"}) {
    // Each of these dialogs is closed unedited, so each call returns false.
    WhenShown<TChartDialogBase>([](TChartDialogBase& form) { form.CloseButton()->click(); });
    EXPECT_FALSE(EditChartRow(row, target, prompts_));
  }
  // Another kind's object opens nothing.
  TInspectTarget text{&context, nullptr, nullptr, GetKsObjectFromName(*root_, u"DBText1")};
  // DBText1 is not a chart, so no dialog opens and false is returned.
  EXPECT_FALSE(EditChartRow(u"Title", text, prompts_));
}

// The series editor with a bar series selected, with KS_SCREENSHOT_DIR set.
TEST_F(ChartDialogs, Screenshot) {
  const char* dir = std::getenv("KS_SCREENSHOT_DIR");
  // Without the directory there is nothing to save the picture to, so the test is skipped.
  if (!dir || !*dir) GTEST_SKIP() << "KS_SCREENSHOT_DIR is not set";
  const QString folder = QString::fromLocal8Bit(dir);
  QDir().mkpath(folder);
  int next = 0;
  // Each call advances next. The values run 150, 420, 690, then 150 + 810 % 700 = 260, giving bars
  // of uneven height.
  const TRandomSource values = [&next](int) { return 150 + (next++ * 270) % 700; };
  for (auto [kind, title] : {std::pair{skBar, u"Sales"}, std::pair{skLine, u"Target"}}) {
    TDBChartSeries& series = AddChartSeries(*chart_, kind, values);
    series.Common.Title = title;
    series.Common.HorizAxis = 1;  // the bottom axis
  }
  chart_->Title.Text = u"Sales by month";
  const TChartDataSets dataSets = DataSets();
  // The form is built and shown directly instead of modally, so no script is needed before the
  // grab.
  TChartSeriesForm form(*chart_, dataSets, Env());
  form.resize(1100, 520);
  form.show();
  // The bar series is selected first, so its BarSeries page exists and is brought to the front.
  form.Pages()->setCurrentIndex(form.Pages()->indexOf(form.Page(QStringLiteral("BarSeries"))));
  EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/chart-series-editor.png")));
}

}  // namespace
}  // namespace ks
