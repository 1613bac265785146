/*
 * Builds the "Chart Series" dialog: a list of the chart's series with Add, Delete and Clear
 * buttons, and a tab set for the selected series. Selection runs SelectSeries, then BuildPages,
 * which drops the old binder loaders and tabs and binds new pages to the selected series. Each
 * edit reaches Touched, which refreshes list titles, reloads controls shared by two pages and
 * re-enables the data source controls. The DataSource page asks TChartDataSets for data set and
 * field lists only when a box drops down. selected_ indexes Chart().Series, and -1 means no
 * series.
 */
#include "designer/chart/ChartSeriesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/objects/kinds/DataKinds.h"
#include "designer/ColorBox.h"
#include "designer/InspectorRows.h"
#include "designer/Prompts.h"
#include "designer/TextEditorDialog.h"
#include "designer/chart/ChartCalcDialog.h"
#include "designer/chart/SelectSeriesDialog.h"
#include "designer/chart/SingleRecordFieldsDialog.h"
#include "designer/database/DatabaseTools.h"

namespace ks {

namespace {

// "DataSource Type:" lists the source types in this order.
const TDataSourceType kSourceTypes[] = {dstDataSet, dstSingleRecord, dstCalculated,
                                        dstDataString};

// The form is returned through `form`; the page has no parent until it is added to the tab widget.
QWidget* NewPage(QFormLayout*& form) {
  auto* page = new QWidget;
  form = new QFormLayout(page);
  return page;
}

// The point markers of a line, area or point series; null for the other kinds.
TChartPointer* PointerOf(TChartSeriesPart& part) {
  // Any alternative that has a Pointer member yields it; the requires check is made for each
  // alternative at compile time.
  return std::visit(
      [](auto& p) -> TChartPointer* {
        if constexpr (requires { p.Pointer; }) return &p.Pointer;
        return nullptr;
      },
      part);
}

// Both bar kinds share TChartBarFields; any other kind gives null.
TChartBarFields* BarOf(TChartSeriesPart& part) {
  if (auto* bar = std::get_if<TChartBarSeries>(&part)) return bar;
  return std::get_if<TChartHorizBarSeries>(&part);
}

QStringList Names(const std::vector<TChartField>& fields) {
  QStringList names;
  for (const TChartField& f : fields) names << ChartText(f.Name);
  return names;
}

// Shows `text` as the box's only entry (the stored choice, before the list is asked for).
void ShowOnly(QComboBox& box, std::u16string_view text) {
  // An empty stored text leaves the box with no entries and no current index.
  box.clear();
  if (!text.empty()) box.addItem(ChartText(text));
  box.setCurrentIndex(text.empty() ? -1 : 0);
}

}  // namespace

// `random` is passed on to AddChartSeries when a series is added.
TChartSeriesForm::TChartSeriesForm(TKsDBChartProps& chart, const TChartDataSets& dataSets,
                                   const TChartDialogEnv& env, TRandomSource random)
    : TChartDialogBase(chart, QStringLiteral("Chart Series"), env, QStringLiteral("Close")),
      dataSets_(dataSets),
      random_(std::move(random)) {
  auto* controls = new QWidget(this);
  auto* layout = new QHBoxLayout(controls);
  auto* left = new QVBoxLayout;
  list_ = new QTreeWidget(controls);
  list_->setHeaderLabels({QStringLiteral("Title"), QStringLiteral("Series Type")});
  list_->setRootIsDecorated(false);
  list_->setMinimumWidth(220);
  left->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  add_ = new QPushButton(QStringLiteral("&Add..."), controls);
  delete_ = new QPushButton(QStringLiteral("&Delete"), controls);
  clear_ = new QPushButton(QStringLiteral("&Clear"), controls);
  // The buttons are not auto-default, so Enter in an edit field does not trigger Add, Delete or
  // Clear.
  for (QPushButton* b : {add_, delete_, clear_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  left->addLayout(buttons);
  layout->addLayout(left);
  auto* holder = new QWidget(controls);
  // BuildPages finds this holder again by its object name to put each new tab widget in it.
  holder->setObjectName(QStringLiteral("pages"));
  new QVBoxLayout(holder);
  holder->setMinimumWidth(360);
  layout->addWidget(holder, 1);
  SetControls(controls);

  connect(add_, &QPushButton::clicked, this, [this] { AddSeries(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteSeries(); });
  connect(clear_, &QPushButton::clicked, this, [this] { ClearSeries(); });
  // A user selection rebuilds the pages for that series; a click on no item gives index -1 and
  // hides the pages.
  connect(list_, &QTreeWidget::currentItemChanged, this,
          [this] { SelectSeries(list_->indexOfTopLevelItem(list_->currentItem())); });
  FillList();
  // The first series is selected when there is one, so the pages show at once.
  SelectSeries(Chart().Series.empty() ? -1 : 0);
}

TDBChartSeries* TChartSeriesForm::Selected() {
  auto& series = Chart().Series;
  // Null whenever selected_ is -1 or past the end, for instance after the series were cleared.
  return selected_ >= 0 && selected_ < static_cast<int>(series.size()) ? &series[selected_]
                                                                       : nullptr;
}

// Finds a tab by its title; null when no pages exist or no tab has that title.
QWidget* TChartSeriesForm::Page(const QString& title) const {
  if (!pages_) return nullptr;
  for (int i = 0; i < pages_->count(); ++i)
    if (pages_->tabText(i) == title) return pages_->widget(i);
  return nullptr;
}

void TChartSeriesForm::FillList() {
  // Blocked so that clearing and refilling do not fire currentItemChanged and rebuild the pages
  // midway.
  const QSignalBlocker block(list_);
  list_->clear();
  // One item per series in the same order, so item i always stands for Series[i], which Touched
  // relies on.
  for (const TDBChartSeries& series : Chart().Series) {
    auto* item = new QTreeWidgetItem(
        list_, {ChartText(series.Common.Title), SeriesKindName(series.Kind())});
    item->setIcon(1, SeriesKindIcon(series.Kind()));
  }
  // topLevelItem gives null for -1 or an index past the end, which leaves no item current.
  if (QTreeWidgetItem* item = list_->topLevelItem(selected_)) list_->setCurrentItem(item);
  // Delete and Clear are enabled only while there are series.
  delete_->setEnabled(!Chart().Series.empty());
  clear_->setEnabled(!Chart().Series.empty());
}

void TChartSeriesForm::SelectSeries(int index) {
  // An index past the end is treated as no selection.
  if (index >= static_cast<int>(Chart().Series.size())) index = -1;
  selected_ = index;
  {
    // Blocked so that setting the item does not come back through currentItemChanged and build the
    // pages twice.
    const QSignalBlocker block(list_);
    list_->setCurrentItem(index >= 0 ? list_->topLevelItem(index) : nullptr);
  }
  BuildPages();
}

void TChartSeriesForm::Touched() {
  // The list shows the titles as they are typed.
  for (int i = 0; i < list_->topLevelItemCount(); ++i)
    list_->topLevelItem(i)->setText(0, ChartText(Chart().Series[i].Common.Title));
  // Some fields show on two pages (the date-time flags of the values).
  Binder().Reload();
  // A change of source type alters which data source controls are enabled.
  if (TDBChartSeries* series = Selected()) EnableDataSource(*series);
  // The base marks the dialog changed and repaints the preview and design surface.
  TChartDialogBase::Touched();
}

void TChartSeriesForm::AddSeries() {
  TChartSeriesKind kind = skLine;
  // The type dialog starts on skLine; cancelling it adds nothing.
  if (!SelectSeriesType(kind, this)) return;
  AddChartSeries(Chart(), kind, random_);
  // The new series goes to the end, so it is the one selected.
  selected_ = static_cast<int>(Chart().Series.size()) - 1;
  FillList();
  SelectSeries(selected_);
  Touched();
}

void TChartSeriesForm::DeleteSeries() {
  if (!Selected()) return;
  auto& series = Chart().Series;
  series.erase(series.begin() + selected_);
  // Keeps the same position, or the new last one: deleting index 2 of 3 selects 1, and deleting
  // the only series gives -1.
  const int next = std::min(selected_, static_cast<int>(series.size()) - 1);
  selected_ = next;
  FillList();
  SelectSeries(next);
  Touched();
}

void TChartSeriesForm::ClearSeries() {
  // With no series the question is never asked.
  if (Chart().Series.empty()) return;
  const TMessageAnswer answer =
      Prompts().Message(QStringLiteral("Confirm"),
                        QStringLiteral("Are you sure you want to delete all the series?"),
                        msQuestionYesNo);
  if (answer != TMessageAnswer::Yes) return;
  auto& series = Chart().Series;
  while (!series.empty()) series.pop_back();  // last first
  // Nothing is left to select, so the pages are hidden.
  selected_ = -1;
  FillList();
  SelectSeries(-1);
  Touched();
}

void TChartSeriesForm::BuildPages() {
  // The old pages' controls are bound to the series shown before; they go first.
  Binder().Clear();
  sourceType_ = nullptr;
  // Nulling these lets EnableDataSource, which checks group_, skip safely while no DataSource page
  // exists.
  dataSet_ = labelsField_ = xField_ = yField_ = nullptr;
  group_ = nullptr;
  groupButton_ = dataButton_ = nullptr;
  auto* holder = findChild<QWidget*>(QStringLiteral("pages"));
  // Deleting the old tab widget deletes every page and control bound to the series shown before.
  delete pages_;
  pages_ = new QTabWidget(holder);
  holder->layout()->addWidget(pages_);
  TDBChartSeries* series = Selected();
  // With no series selected an empty, hidden tab widget is left in place.
  pages_->setVisible(series != nullptr);
  if (!series) return;
  pages_->addTab(GeneralPage(*series), QStringLiteral("General"));
  pages_->addTab(MarksPage(*series), QStringLiteral("Marks"));
  pages_->addTab(DataSourcePage(*series), QStringLiteral("DataSource"));
  const TChartSeriesKind kind = series->Kind();
  // Line, area and point series also get the point markers page, which KindPage fills from
  // PointerOf.
  if (kind == skLine || kind == skArea || kind == skPoint)
    pages_->addTab(KindPage(*series, QStringLiteral("Point")), QStringLiteral("Point"));
  // Indexed by the kind's value; kinds 1 and 2 share the bar page, and the null entry adds no own
  // page.
  static const char* const kOwnPages[] = {"LineSeries", "BarSeries",   "BarSeries",
                                          "AreaSeries", nullptr,       "PieSeries"};
  if (const char* own = kOwnPages[kind])
    pages_->addTab(KindPage(*series, QString::fromLatin1(own)), QString::fromLatin1(own));
}

QWidget* TChartSeriesForm::GeneralPage(TDBChartSeries& series) {
  TChartBinder& b = Binder();
  TChartSeriesCommon& common = series.Common;
  QFormLayout* form = nullptr;
  QWidget* page = NewPage(form);
  LabelledRow(*form, QStringLiteral("Title:"), b.Line(common.Title));
  form->addRow(b.Check(QStringLiteral("Show In Legend"), common.ShowInLegend));
  // The cursor list is bound by hand, because its entries carry cursor codes as item data rather
  // than positions.
  auto* cursor = LabelledRow(*form, QStringLiteral("Cursor:"), new QComboBox(page));
  for (const TCursorName& c : CursorNames()) cursor->addItem(ChartText(c.Name), c.Value);
  // A stored cursor missing from the list gives index -1, so nothing is shown.
  b.AddLoader([cursor, &common] { cursor->setCurrentIndex(cursor->findData(common.Cursor)); });
  connect(cursor, &QComboBox::currentIndexChanged, this, [this, cursor, &common](int index) {
    // Loading the stored cursor also fires this handler; the equality check keeps that from
    // counting as an edit.
    if (index < 0 || cursor->itemData(index).toInt() == common.Cursor) return;
    common.Cursor = static_cast<TCursor>(cursor->itemData(index).toInt());
    Binder().Changed();
  });
  auto* formats = new QGroupBox(QStringLiteral("Formats"), page);
  auto* formatsForm = new QFormLayout(formats);
  LabelledRow(*formatsForm, QStringLiteral("Values:"), b.Line(common.ValueFormat));
  LabelledRow(*formatsForm, QStringLiteral("Percents:"), b.Line(common.PercentFormat));
  form->addRow(formats);
  struct Axis {
    const char* title;
    QStringList names;
    std::uint8_t& field;
    bool& dateTime;
  };
  // The members are references, so each Choice and Check writes straight into the series' axis and
  // date-time fields.
  const Axis axes[] = {
      {"Horizontal Axis", {QStringLiteral("Top"), QStringLiteral("Bottom"), QStringLiteral("Both")},
       common.HorizAxis, common.XValues.DateTime},
      {"Vertical Axis", {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Both")},
       common.VertAxis, common.YValues.DateTime}};
  for (const Axis& axis : axes) {
    auto* group = new QGroupBox(QString::fromLatin1(axis.title), page);
    // Each group is named after its title, so it can be found by name.
    group->setObjectName(group->title());
    auto* row = new QHBoxLayout(group);
    row->addWidget(b.Choice(axis.names, axis.field));
    // These date-time flags also show on the DataSource page, which is why Touched reloads every
    // control.
    row->addWidget(b.Check(QStringLiteral("DataTime"), axis.dateTime));
    form->addRow(group);
  }
  return page;
}

QWidget* TChartSeriesForm::MarksPage(TDBChartSeries& series) {
  TChartBinder& b = Binder();
  TChartMarks& marks = series.Common.Marks;
  QFormLayout* form = nullptr;
  QWidget* page = NewPage(form);
  form->addRow(b.Check(QStringLiteral("Visible"), marks.Visible));
  LabelledRow(
      *form, QStringLiteral("Style:"),
      b.Choice({QStringLiteral("Value"), QStringLiteral("Percent"), QStringLiteral("Label"),
                QStringLiteral("Label and Percent"), QStringLiteral("Label and Value"),
                QStringLiteral("Legend"), QStringLiteral("Percent Total"),
                QStringLiteral("Label and Percent Total"), QStringLiteral("X Value")},
               marks.Style));
  form->addRow(b.FontButton(QStringLiteral("Font..."), marks.Font));
  LabelledRow(*form, QStringLiteral("Back Color:"), b.Color(marks.BackColor));
  form->addRow(b.PenButton(QStringLiteral("Border..."), QStringLiteral("Marks Border"),
                           marks.Frame));
  form->addRow(b.Check(QStringLiteral("Transparent"), marks.Transparent));
  form->addRow(b.Check(QStringLiteral("Clipped"), marks.Clip));
  auto* arrow = new QGroupBox(QStringLiteral("Arrow"), page);
  auto* arrowForm = new QFormLayout(arrow);
  // The arrow length may be negative, from -9999 to 9999.
  LabelledRow(*arrowForm, QStringLiteral("Arrow Length:"),
              b.Spin(-9999, 9999, marks.ArrowLength));
  arrowForm->addRow(
      b.PenButton(QStringLiteral("Arrow..."), QStringLiteral("Marks Arrow"), marks.Arrow));
  form->addRow(arrow);
  return page;
}

QWidget* TChartSeriesForm::DataSourcePage(TDBChartSeries& series) {
  TChartBinder& b = Binder();
  QFormLayout* form = nullptr;
  QWidget* page = NewPage(form);
  // The entries follow kSourceTypes, so entry n stands for kSourceTypes[n], and "Data" for data
  // text.
  sourceType_ = LabelledRow(*form, QStringLiteral("DataSource Type:"), new QComboBox(page));
  sourceType_->addItems({QStringLiteral("DataSet"), QStringLiteral("SingleRecord"),
                         QStringLiteral("Calculated"), QStringLiteral("Data")});
  group_ = new QGroupBox(QStringLiteral("DataSet and Fields"), page);
  auto* groupForm = new QFormLayout(group_);
  dataSet_ = LabelledRow(*groupForm, QStringLiteral("DataSet:"), new TDropComboBox(group_));
  labelsField_ =
      LabelledRow(*groupForm, QStringLiteral("Labels Field:"), new TDropComboBox(group_));
  auto* xRow = new QHBoxLayout;
  xField_ = new TDropComboBox(group_);
  xField_->setObjectName(QStringLiteral("X Field:"));
  xRow->addWidget(xField_, 1);
  xRow->addWidget(b.Check(QStringLiteral("DataTime"), series.Common.XValues.DateTime));
  groupForm->addRow(QStringLiteral("X Field:"), xRow);
  auto* yRow = new QHBoxLayout;
  yField_ = new TDropComboBox(group_);
  yField_->setObjectName(QStringLiteral("Y Field:"));
  yRow->addWidget(yField_, 1);
  yRow->addWidget(b.Check(QStringLiteral("DataTime"), series.Common.YValues.DateTime));
  groupForm->addRow(QStringLiteral("Y Field:"), yRow);
  groupButton_ = new QPushButton(QStringLiteral("Data..."), group_);
  groupButton_->setAutoDefault(false);
  groupForm->addRow(groupButton_);
  form->addRow(group_);
  dataButton_ = new QPushButton(QStringLiteral("Data..."), page);
  dataButton_->setAutoDefault(false);
  form->addRow(dataButton_);

  // The stored choices show before any list is asked for.
  b.AddLoader([this, &series] {
    // A stored type not in kSourceTypes shows no entry.
    const auto at = std::find(std::begin(kSourceTypes), std::end(kSourceTypes),
                              series.DataSourceType);
    sourceType_->setCurrentIndex(at == std::end(kSourceTypes)
                                     ? -1
                                     : static_cast<int>(at - std::begin(kSourceTypes)));
    // Shows only the stored field names until a field list drops down, so opening the page asks
    // nothing of the data sets.
    ShowOnly(*labelsField_, series.Common.XLabelsSource);
    ShowOnly(*xField_, series.Common.XValues.ValueSource);
    ShowOnly(*yField_, series.Common.YValues.ValueSource);
  });
  // The data set list holds the form's data sets, asked for now and whenever it drops down.
  auto fillDataSets = [this, &series] {
    const QSignalBlocker block(dataSet_);
    dataSet_->clear();
    for (const std::u16string& name : dataSets_.Names()) dataSet_->addItem(ChartText(name));
    // A stored name the form no longer lists is appended, so it still shows: with names A and B
    // and a stored Q, the list reads A, B, Q and Q is current.
    int at = dataSet_->findText(ChartText(series.DataSetName));
    // An empty stored name with no match leaves index -1.
    if (at < 0 && !series.DataSetName.empty()) {
      dataSet_->addItem(ChartText(series.DataSetName));
      at = dataSet_->count() - 1;
    }
    dataSet_->setCurrentIndex(at);
  };
  // Filled once now and again on each drop-down, so data sets added meanwhile appear.
  fillDataSets();
  dataSet_->BeforeDrop = fillDataSets;
  // Called here, once the DataSource controls exist, so their enabled state fits the stored type.
  EnableDataSource(series);

  // activated fires on user choices only, so the loader's setCurrentIndex never writes back, and
  // re-choosing the same type clears nothing.
  connect(sourceType_, &QComboBox::activated, this, [this, &series](int index) {
    if (index >= 0 && kSourceTypes[index] != series.DataSourceType)
      SetSourceType(series, kSourceTypes[index]);
  });
  // Choosing the current data set again keeps the chosen fields.
  connect(dataSet_, &QComboBox::activated, this, [this, &series](int index) {
    const std::u16string name = ChartText(dataSet_->itemText(index));
    if (name != series.DataSetName) SetDataSet(series, name);
  });
  struct FieldBox {
    TDropComboBox* box;
    std::u16string& source;
  };
  for (const FieldBox& f : {FieldBox{labelsField_, series.Common.XLabelsSource},
                            FieldBox{xField_, series.Common.XValues.ValueSource},
                            FieldBox{yField_, series.Common.YValues.ValueSource}}) {
    // Each field list is asked for only as it drops down, which runs the data set checks and their
    // messages at that time.
    f.box->BeforeDrop = [this, box = f.box, &series] { FillFieldList(*box, series); };
    // The source reference is bound to the series field, so the chosen text goes straight into the
    // record.
    connect(f.box, &QComboBox::activated, this, [this, box = f.box, &source = f.source](int i) {
      const std::u16string field = ChartText(box->itemText(i));
      if (field == source) return;
      source = field;
      Binder().Changed();
    });
  }
  connect(groupButton_, &QPushButton::clicked, this, [this, &series] { PressGroupButton(series); });
  connect(dataButton_, &QPushButton::clicked, this, [this, &series] { PressDataButton(series); });
  return page;
}

QWidget* TChartSeriesForm::KindPage(TDBChartSeries& series, const QString& title) {
  TChartBinder& b = Binder();
  TChartSeriesCommon& common = series.Common;
  QFormLayout* form = nullptr;
  QWidget* page = NewPage(form);
  if (title == QLatin1String("Point")) {
    // Only called for kinds that have point markers, so PointerOf is not null here.
    TChartPointer& pointer = *PointerOf(series.Part);
    form->addRow(b.Check(QStringLiteral("Visible"), pointer.Visible));
    form->addRow(b.Check(QStringLiteral("3D"), pointer.Draw3D));
    form->addRow(b.Check(QStringLiteral("Inflate Margins"), pointer.InflateMargins));
    form->addRow(b.Check(QStringLiteral("Dark 3D"), pointer.Dark3D));
    LabelledRow(*form, QStringLiteral("Width:"), b.Spin(1, 9999, pointer.HorizSize));
    LabelledRow(*form, QStringLiteral("Height:"), b.Spin(1, 9999, pointer.VertSize));
    LabelledRow(*form, QStringLiteral("Style:"),
                b.Choice({QStringLiteral("Square"), QStringLiteral("Circle"),
                          QStringLiteral("Triangle"), QStringLiteral("Down Triangle"),
                          QStringLiteral("Cross"), QStringLiteral("Diagonal Cross"),
                          QStringLiteral("Star"), QStringLiteral("Diamond"),
                          QStringLiteral("Small Dot")},
                         pointer.Style));
    // Only the marker brush's colour is offered here.
    LabelledRow(*form, QStringLiteral("Color:"), b.Color(pointer.Brush.Color));
    form->addRow(b.PenButton(QStringLiteral("Border..."), QStringLiteral("Point Border"),
                             pointer.Pen));
  } else if (auto* line = std::get_if<TChartLineSeries>(&series.Part)) {
    form->addRow(b.Check(QStringLiteral("Dark 3D"), line->Dark3D));
    form->addRow(b.Check(QStringLiteral("Color Each Point"), common.ColorEachPoint));
    form->addRow(
        b.PenButton(QStringLiteral("Border..."), QStringLiteral("Line series"), line->LinePen));
    // The line's pattern is a brush style; its colour is the series' own.
    form->addRow(b.BrushButton(QStringLiteral("Pattern..."), QStringLiteral("Line series"),
                               line->LineBrush, common.SeriesColor));
    form->addRow(b.Check(QStringLiteral("Stairs"), line->Stairs));
    form->addRow(b.Check(QStringLiteral("Inverted Stairs"), line->InvertedStairs));
  } else if (TChartBarFields* bar = BarOf(series.Part)) {
    // Serves both vertical and horizontal bars through their shared fields.
    LabelledRow(*form, QStringLiteral("Style:"),
                b.Choice({QStringLiteral("Rectangle"), QStringLiteral("Rect Gradient"),
                          QStringLiteral("Pyramid"), QStringLiteral("Invert Pyramid"),
                          QStringLiteral("Cilinder"), QStringLiteral("Ellipse"),
                          QStringLiteral("Arrow")},
                         bar->BarStyle));
    LabelledRow(*form, QStringLiteral("Color:"), b.Color(common.SeriesColor));
    form->addRow(b.Check(QStringLiteral("Color Each Point"), common.ColorEachPoint));
    form->addRow(
        b.PenButton(QStringLiteral("Border..."), QStringLiteral("Bar Border"), bar->BarPen));
    form->addRow(b.BrushButton(QStringLiteral("Pattern..."), QStringLiteral("Bar Pattern"),
                               bar->BarBrush));
    form->addRow(b.Check(QStringLiteral("Use Origin"), bar->UseYOrigin));
    // The origin and the pie's group value range from -1e9 to 1e9.
    LabelledRow(*form, QStringLiteral("Origin:"), b.Number(-1e9, 1e9, bar->YOrigin));
    form->addRow(b.Check(QStringLiteral("Dark 3D"), bar->Dark3D));
    form->addRow(b.Check(QStringLiteral("Bar Side Margins"), bar->SideMargins));
    LabelledRow(*form, QStringLiteral("Multiple Bar:"),
                b.Choice({QStringLiteral("None"), QStringLiteral("Side"),
                          QStringLiteral("Stacked"), QStringLiteral("Stacked 100%")},
                         bar->MultiBar));
    LabelledRow(*form, QStringLiteral("Bar Width (%):"), b.Spin(1, 100, bar->BarWidthPercent));
    LabelledRow(*form, QStringLiteral("Bar Offset (%):"),
                b.Spin(-100, 100, bar->OffsetPercent));
  } else if (auto* area = std::get_if<TChartAreaSeries>(&series.Part)) {
    LabelledRow(*form, QStringLiteral("Multiple Area:"),
                b.Choice({QStringLiteral("None"), QStringLiteral("Stacked"),
                          QStringLiteral("Stacked 100%")},
                         area->MultiArea));
    form->addRow(b.Check(QStringLiteral("Color Each Point"), common.ColorEachPoint));
    form->addRow(b.Check(QStringLiteral("Stairs"), area->Stairs));
    form->addRow(b.Check(QStringLiteral("Inverted Stairs"), area->InvertedStairs));
    form->addRow(b.PenButton(QStringLiteral("Border..."), QStringLiteral("Area series border"),
                             area->LinePen));
    form->addRow(b.PenButton(QStringLiteral("Line..."), QStringLiteral("Area series lines"),
                             area->AreaLinesPen));
    form->addRow(b.BrushButton(QStringLiteral("Pattern..."), QStringLiteral("Area series"),
                               area->AreaBrush, area->AreaColor));
  } else if (auto* pie = std::get_if<TChartPieSeries>(&series.Part)) {
    LabelledRow(*form, QStringLiteral("Explode Biggest:"), b.Spin(0, 9999, pie->ExplodeBiggest));
    // The rotation is kept within 0 to 359 degrees.
    LabelledRow(*form, QStringLiteral("Rotation:"), b.Spin(0, 359, pie->RotationAngle));
    // As the labels say, a radius of 0 stands for an automatic one.
    LabelledRow(*form, QStringLiteral("X Radius (0-auto):"), b.Spin(0, 9999, pie->CustomXRadius));
    LabelledRow(*form, QStringLiteral("Y Radius (0-auto):"), b.Spin(0, 9999, pie->CustomYRadius));
    form->addRow(b.Check(QStringLiteral("Circled Pie"), pie->Circled));
    form->addRow(b.Check(QStringLiteral("Dark 3D"), pie->Dark3D));
    LabelledRow(*form, QStringLiteral("Group Slices:"),
                b.Choice({QStringLiteral("None"), QStringLiteral("Below Percent"),
                          QStringLiteral("Below Value")},
                         pie->OtherSlice.Style));
    LabelledRow(*form, QStringLiteral("Group Slices Value:"),
                b.Number(-1e9, 1e9, pie->OtherSlice.Value));
    LabelledRow(*form, QStringLiteral("Group Slices Label:"), b.Line(pie->OtherSlice.Text));
    form->addRow(
        b.PenButton(QStringLiteral("Border..."), QStringLiteral("Pie series"), pie->PiePen));
  }
  return page;
}

void TChartSeriesForm::EnableDataSource(const TDBChartSeries& series) {
  // Nothing to do while the DataSource page does not exist.
  if (!group_) return;
  const TDataSourceType type = series.DataSourceType;
  const bool fromDataSet = type == dstDataSet;
  const bool withButton = type == dstSingleRecord || type == dstCalculated;
  // The group stays usable for data sets, single records and calculations, and for data text only
  // the "Data..." button outside it is enabled.
  group_->setEnabled(fromDataSet || withButton);
  // Within the group, the field boxes and their date-time checks work only for the data set type,
  // while the data set box and the group button follow their own rules below.
  for (QWidget* w : group_->findChildren<QWidget*>())
    if (w != dataSet_ && w != groupButton_) w->setEnabled(fromDataSet);
  dataSet_->setEnabled(fromDataSet || withButton);
  // The one group button opens the single-record fields dialog, the calculation dialog or,
  // otherwise, is labelled "Data...".
  groupButton_->setText(type == dstSingleRecord ? QStringLiteral("Fields...")
                        : type == dstCalculated ? QStringLiteral("Calculation...")
                                                : QStringLiteral("Data..."));
  groupButton_->setEnabled(withButton);
  // The button outside the group edits the data text and works only for that type.
  dataButton_->setEnabled(type == dstDataString);
}

void TChartSeriesForm::SetSourceType(TDBChartSeries& series, TDataSourceType type) {
  series.DataSourceType = type;
  // The data set, data file and chosen fields belong to the old type, so they are all cleared.
  series.DataSetName.clear();
  series.DataFileName.clear();
  series.Common.XLabelsSource.clear();
  series.Common.XValues.ValueSource.clear();
  series.Common.YValues.ValueSource.clear();
  // Points read from data text are dropped or re-read to fit the new type.
  ReloadPoints(series);
  // The box is emptied by hand because its loader does not show the data set name.
  if (dataSet_) dataSet_->setCurrentIndex(-1);
  // Changed reaches Touched, which reloads the fields' boxes and re-enables the controls for the
  // new type.
  Binder().Changed();
}

void TChartSeriesForm::SetDataSet(TDBChartSeries& series, const std::u16string& name) {
  // Fields chosen for the old data set are cleared along with the change of data set.
  series.Common.XLabelsSource.clear();
  series.Common.XValues.ValueSource.clear();
  series.Common.YValues.ValueSource.clear();
  series.DataSetName = name;
  ReloadPoints(series);
  Binder().Changed();
}

void TChartSeriesForm::FillFieldList(TDropComboBox& box, const TDBChartSeries& series) {
  const std::optional<std::vector<TChartField>> fields =
      dataSets_.Fields(series.DataSetName, false);
  // After a failed check, whose message Fields has shown, the box keeps what it showed before.
  if (!fields) return;
  const QString current = box.currentText();
  const QSignalBlocker block(&box);
  box.clear();
  box.addItems(Names(*fields));
  // The chosen text stays current if the new list still holds it, otherwise nothing is current.
  box.setCurrentIndex(box.findText(current));
}

void TChartSeriesForm::PressGroupButton(TDBChartSeries& series) {
  // Here the data set must also be active.
  const std::optional<std::vector<TChartField>> fields = dataSets_.Fields(series.DataSetName, true);
  if (!fields) return;
  TChartSeriesCommon& common = series.Common;
  bool changed = false;
  if (series.DataSourceType == dstSingleRecord) {
    std::vector<std::u16string> names;
    for (const TChartField& f : *fields) names.push_back(f.Name);
    // The single-record dialog picks by name, so only the field names are passed, and the choice
    // is stored in the Y value source.
    changed = GetChartSingleRecordFields(names, common.YValues.ValueSource, this);
  } else if (series.DataSourceType == dstCalculated) {
    // The calculation dialog gets the fields twice and writes its result into the Y value and
    // label sources.
    changed =
        GetChartCalc(*fields, *fields, common.YValues.ValueSource, common.XLabelsSource, this);
  }
  // The dialog's answer decides whether an edit is reported.
  if (changed) Binder().Changed();
}

void TChartSeriesForm::PressDataButton(TDBChartSeries& series) {
  QString text = ChartText(series.DataString);
  // A cancelled text editor leaves the data text as it was.
  if (!EditText(text, Prompts(), this)) return;
  series.DataString = ChartText(text);
  ReloadPoints(series);
  Binder().Changed();
}

void TChartSeriesForm::ReloadPoints(TDBChartSeries& series) {
  // Points are cleared for every type and refilled here only from data text.
  series.Points.clear();
  // The records of a data set are read when the form's objects are bound to their data; data
  // text is read here, and a bad line is told through the designer's prompts.
  if (series.DataSourceType != dstDataString) return;
  // The scope is held while the text is parsed, so parse messages go through the designer's
  // prompts.
  const TPromptsMessageScope scope(Prompts());
  series.Points = ParseChartData(series.DataString).Points;
}

bool EditChartSeries(TKsDBChartProps& chart, const TChartDataSets& dataSets,
                     const TChartDialogEnv& env) {
  // Modal; the result is whether any edit was made, not how the dialog closed.
  TChartSeriesForm form(chart, dataSets, env);
  form.exec();
  return form.Changed();
}

}  // namespace ks
