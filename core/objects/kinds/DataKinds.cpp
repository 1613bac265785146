// The data objects' records: what their constructors and the designer give a new object, and the
// maker of the group.
#include "core/objects/kinds/DataKinds.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/model/KsObject.h"
#include "core/objects/kinds/KindGroups.h"
#include "core/report/Messages.h"
#include "core/stream/StreamError.h"

namespace ks {

// Replaces two of the TDataControlFields defaults: the button-face colour instead of clWindow, and
// no tab stop.
TKsDBRadioGroupProps::TKsDBRadioGroupProps() {
  Color = clBtnFace;
  TabStop = false;
}

// A new radio group shows the object's name as its caption.
void TKsDBRadioGroupProps::SetNewObjectContent(const TNewObjectContent& content) {
  Caption = content.Name;
}

// Only the colour differs from the data-control defaults; TabStop stays true.
TKsDBCheckBoxProps::TKsDBCheckBoxProps() { Color = clBtnFace; }

void TKsDBCheckBoxProps::SetNewObjectContent(const TNewObjectContent& content) {
  Caption = content.Name;
}

// Each case returns the alternative that matches the kind, so Part.index() and Kind() give back
// the same kind; every part starts default-constructed.
TChartSeriesPart NewChartSeriesPart(TChartSeriesKind kind) {
  switch (kind) {
    case skLine: return TChartLineSeries{};
    case skBar: return TChartBarSeries{};
    case skHorizBar: return TChartHorizBarSeries{};
    case skArea: return TChartAreaSeries{};
    case skPoint: return TChartPointSeries{};
    case skPie: return TChartPieSeries{};
  }
  // Reached only for a value outside the six kinds; the result is then a line series.
  return TChartLineSeries{};
}

// Shows the error box first, then throws TAlreadyReported instead of returning, as the noreturn
// declaration requires.
void FailUnknownChartSeries() {
  ShowMessageBox(u"Error", u"Failed to create chart series!", TMessageIcon::Error);
  throw TAlreadyReported();
}

TKsDBChartProps::TKsDBChartProps() {
  // The chart's own look of its parts, where it differs from a plain part.
  Title.Alignment = kAlignCenter;
  Title.Font.Color = clBlue;
  Foot.Alignment = kAlignCenter;
  Foot.Font.Color = clRed;
  Foot.Font.Style = {fsItalic};
  Legend.Alignment = 1;  // at the right
  Legend.TextStyle = 1;  // the value left of the label
}

void TKsDBChartProps::SetNewObjectContent(const TNewObjectContent& content) {
  Title.Text = content.Name;
}

namespace {

// Tries "Series 1", "Series 2", … and returns the first title no series has; with titles "Series
// 1" and "Series 3" it returns "Series 2". Among n+1 numbers at least one is free, so the loop
// stops.
std::u16string FreeSeriesTitle(const std::vector<TDBChartSeries>& series) {
  for (int n = 1;; ++n) {
    std::u16string title = u"Series ";
    // std::to_string gives ASCII digits, so each char widens to one char16_t.
    for (char c : std::to_string(n)) title += static_cast<char16_t>(c);
    const bool taken = std::any_of(series.begin(), series.end(), [&](const TDBChartSeries& s) {
      return s.Common.Title == title;
    });
    if (!taken) return title;
  }
}

}  // namespace

// The title is chosen before the new series is appended, so the series does not count against
// itself. The returned reference points into chart.Series and becomes invalid if that vector grows
// again.
TDBChartSeries& AddChartSeries(TKsDBChartProps& chart, TChartSeriesKind kind,
                               const TRandomSource& random) {
  TDBChartSeries series;
  series.Part = NewChartSeriesPart(kind);
  series.DataString = SampleChartData(random);
  series.DataSourceType = dstDataString;
  series.Common.Title = FreeSeriesTitle(chart.Series);
  // Only the parsed points are kept from the parse result.
  series.Points = ParseChartData(series.DataString, false).Points;
  return chart.Series.emplace_back(std::move(series));
}

namespace {

// The fold over || stops at the first record whose kKind matches and makes only that record; if no
// kind matches, the pointer stays null. For otDBTable, the TKsDBQueryProps test fails,
// TKsDBTableProps is made, and the rest are skipped.
template <class... Records>
std::unique_ptr<TPropertyRecord> MakeOneOf(TObjectType kind) {
  std::unique_ptr<TPropertyRecord> record;
  (void)((kind == Records::kKind ? (record = std::make_unique<Records>(), true) : false) || ...);
  return record;
}

}  // namespace

// Any kind not in this list, such as otListView, gives a null pointer.
std::unique_ptr<TPropertyRecord> NewDataKindProps(TObjectType kind) {
  return MakeOneOf<TKsDBQueryProps, TKsDBTableProps, TKsDBNavigatorProps, TKsDBGridProps,
                   TKsDBTextProps, TKsDBEditProps, TKsDBMemoProps, TKsDBListBoxProps,
                   TKsDBComboBoxProps, TKsDBRadioGroupProps, TKsDBCheckBoxProps,
                   TKsDBLookupListBoxProps, TKsDBLookupComboBoxProps, TKsDBRichTextProps,
                   TKsDBImageProps, TKsDBChartProps>(kind);
}

// An object without a record does not count as a dataset, so callers may dereference Props after
// this test.
bool IsDataSetObject(const TKsObject& object) {
  return (object.ObjectType == otDBQuery || object.ObjectType == otDBTable) && object.Props;
}

const TDataSetFields* DataSetFieldsOf(const TKsObject& object) {
  if (!IsDataSetObject(object)) return nullptr;
  // The cast to the derived record depends on Props holding the record type that matches
  // ObjectType.
  if (object.ObjectType == otDBQuery) return &static_cast<const TKsDBQueryProps&>(*object.Props);
  return &static_cast<const TKsDBTableProps&>(*object.Props);
}

TDataSetFields* DataSetFieldsOf(TKsObject& object) {
  // Calls the const overload and removes only the const that std::as_const added.
  return const_cast<TDataSetFields*>(DataSetFieldsOf(std::as_const(object)));
}

// An object without a record, and any kind without a case here (the two datasets and the chart
// among them), yields three empty names.
TDataSourceNames DataSourceNamesOf(const TKsObject& object) {
  if (!object.Props) return {};
  const TPropertyRecord& props = *object.Props;
  auto one = [](const auto& p) { return TDataSourceNames{p.DataSetName, {}, p.DataField}; };
  auto lookup = [](const auto& p) {
    return TDataSourceNames{p.DataSetName, p.ListDataSetName, p.DataField};
  };
  switch (object.ObjectType) {
    case otDBNavigator:
      return {static_cast<const TKsDBNavigatorProps&>(props).DataSetName, {}, {}};
    case otDBGrid: return {static_cast<const TKsDBGridProps&>(props).DataSetName, {}, {}};
    case otDBText: return one(static_cast<const TKsDBTextProps&>(props));
    case otDBEdit: return one(static_cast<const TKsDBEditProps&>(props));
    case otDBMemo: return one(static_cast<const TKsDBMemoProps&>(props));
    case otDBListBox: return one(static_cast<const TKsDBListBoxProps&>(props));
    case otDBComboBox: return one(static_cast<const TKsDBComboBoxProps&>(props));
    case otDBRadioGroup: return one(static_cast<const TKsDBRadioGroupProps&>(props));
    case otDBCheckBox: return one(static_cast<const TKsDBCheckBoxProps&>(props));
    case otDBRichText: return one(static_cast<const TKsDBRichTextProps&>(props));
    case otDBImage: return one(static_cast<const TKsDBImageProps&>(props));
    case otDBLookupListBox: return lookup(static_cast<const TKsDBLookupListBoxProps&>(props));
    case otDBLookupComboBox: return lookup(static_cast<const TKsDBLookupComboBoxProps&>(props));
    default: return {};
  }
}

}  // namespace ks
