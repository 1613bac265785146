// The vocabulary's rows of the data kinds: datasets, data-aware controls and the chart.
#include <algorithm>

#include "core/interpreter/PropertyRows.h"
#include "core/objects/kinds/DataKinds.h"

namespace ks::rows {
namespace {

using TQuery = TKsDBQueryProps;
using TTable = TKsDBTableProps;
using TGrid = TKsDBGridProps;
using TDBTextP = TKsDBTextProps;
using TDBEditP = TKsDBEditProps;
using TDBMemoP = TKsDBMemoProps;
using TDBList = TKsDBListBoxProps;
using TDBCombo = TKsDBComboBoxProps;
using TDBRadio = TKsDBRadioGroupProps;
using TDBCheck = TKsDBCheckBoxProps;
using TLookList = TKsDBLookupListBoxProps;
using TLookCombo = TKsDBLookupComboBoxProps;
using TDBRich = TKsDBRichTextProps;
using TDBImg = TKsDBImageProps;

// Chart titles and the current point.
using TChart = TKsDBChartProps;
// The member pointer selects which title is read, so the [Title] and [Foot] rows share one body.
// Without a chart record, the read yields no value.
template <TChartTitle TChart::*T>
std::optional<TKsValue> ReadChartText(TPropertyCall& c) {
  TChart* r = Rec<TChart>(c);
  if (!r) return std::nullopt;
  return TKsValue::OfString((r->*T).Text);
}
// Writes the text into the title that the member pointer selects. Without a chart record, the
// write does nothing.
template <TChartTitle TChart::*T>
void WriteChartText(TPropertyCall& c, const TKsValue& v) {
  if (TChart* r = Rec<TChart>(c)) (r->*T).Text = v.String;
}
// The value carries the address of the font inside the chart record, so it points into that
// record's title.
template <TChartTitle TChart::*T>
std::optional<TKsValue> ReadChartFont(TPropertyCall& c) {
  TChart* r = Rec<TChart>(c);
  if (!r) return std::nullopt;
  return TKsValue::OfReference(vkFont, &(r->*T).Font);
}
// Assign decides how the value is copied into the selected title's font. Without a record, nothing
// changes.
template <TChartTitle TChart::*T>
void WriteChartFont(TPropertyCall& c, const TKsValue& v) {
  if (TChart* r = Rec<TChart>(c)) Assign((r->*T).Font, v);
}

// A SeriesIndex that is negative or not below the series count gives null. For example, index 2
// with two series gives null. Every point reader and writer below then does nothing.
TDBChartSeries* CurrentSeries(TChart& chart) {
  if (chart.SeriesIndex < 0 || chart.SeriesIndex >= static_cast<int>(chart.Series.size())) {
    return nullptr;
  }
  return &chart.Series[chart.SeriesIndex];
}
// Needs a valid series and a ValueIndex inside that series' points. Either failing gives null.
TChartPoint* CurrentPoint(TChart& chart) {
  TDBChartSeries* s = CurrentSeries(chart);
  if (!s || chart.ValueIndex < 0 || chart.ValueIndex >= static_cast<int>(s->Points.size())) {
    return nullptr;
  }
  return &s->Points[chart.ValueIndex];
}
// The member pointer picks X or Y of the current point. With no current point, the read yields no
// value.
template <double TChartPoint::*M>
std::optional<TKsValue> ReadPointValue(TPropertyCall& c) {
  TChart* r = Rec<TChart>(c);
  TChartPoint* p = r ? CurrentPoint(*r) : nullptr;
  if (!p) return std::nullopt;
  return TKsValue::OfFloat(p->*M);
}
// With no chart or no current point, the write is dropped without notice.
template <double TChartPoint::*M>
void WritePointValue(TPropertyCall& c, const TKsValue& v) {
  TChart* r = Rec<TChart>(c);
  if (TChartPoint* p = r ? CurrentPoint(*r) : nullptr) Assign(p->*M, v);
}
// A label adds a point of value 0 with that label, a number a point of that value; the new
// point becomes the current one.
void AddChartValue(TPropertyCall& c, const TKsValue& v) {
  TChart* r = Rec<TChart>(c);
  TDBChartSeries* s = r ? CurrentSeries(*r) : nullptr;
  if (!s) return;
  TChartPoint p;
  // X is the point count before the append, so points get X values 0, 1, 2 in the order they were
  // added. A series holding 3 points gives the new point X 3.
  p.X = static_cast<double>(s->Points.size());
  if (v.Kind == vkString) p.Label = v.String;
  else p.Y = IsIntegerLike(v.Kind) ? v.Integer : v.Float;
  s->Points.push_back(std::move(p));
  // Moving ValueIndex to the new last point lets the next [YValue] or [XValue] write address the
  // point just added.
  r->ValueIndex = static_cast<std::int32_t>(s->Points.size() - 1);
}
// The value's Integer is a 0-based point index, and an index outside the points is ignored.
// ValueIndex is not moved, so it can end up past the end, and CurrentPoint then returns null until
// it is set again.
void DeleteChartValue(TPropertyCall& c, const TKsValue& v) {
  TChart* r = Rec<TChart>(c);
  TDBChartSeries* s = r ? CurrentSeries(*r) : nullptr;
  if (s && v.Integer >= 0 && v.Integer < static_cast<int>(s->Points.size())) {
    s->Points.erase(s->Points.begin() + v.Integer);
  }
}

// A table's filter is on exactly while it is not empty.
void WriteFilter(TPropertyCall& c, const TKsValue& v) {
  // Both the record and, when the host offers live values, the open dataset receive the new
  // filter.
  if (auto* r = Rec<TTable>(c)) {
    r->Filter = v.String;
    r->Filtered = !v.String.empty();
    // The open dataset filters at once.
    if (ILiveValues* live = LiveValues(c.Interpreter.Host()))
      live->WriteLiveValue(c.Object, u"[Filter]", v);
  }
}
// These four read-only live rows are copied element by element into both dataset tables. Query and
// table therefore list the same state rows in the same order.
constexpr TPropertyInfo kDataSetStateRows[] = {
    LiveRow(u"[RecordCount]", vkInteger, kRO, WebR),
    LiveRow(u"[IsFirstRecord]", vkBoolean, kRO, WebR),
    LiveRow(u"[IsLastRecord]", vkBoolean, kRO, WebR),
    LiveRow(u"[IsActive]", vkBoolean, kRO, WebR),
};
// The query's SQL is a plain field of its record. The state rows follow it.
constexpr TPropertyInfo kDBQueryRows[] = {
    Row(u"[SQL]", vkString, kStr, WebRW, Field<TQuery, &TQuery::SQLText>),
    kDataSetStateRows[0], kDataSetStateRows[1], kDataSetStateRows[2], kDataSetStateRows[3],
};
// The read goes straight to the field, but the write goes through WriteFilter so that Filtered and
// the live dataset follow the text.
constexpr TPropertyInfo kDBTableRows[] = {
    Row(u"[Filter]", vkString, kStr, WebRW, {ReadField<TTable, &TTable::Filter>, WriteFilter}),
    kDataSetStateRows[0], kDataSetStateRows[1], kDataSetStateRows[2], kDataSetStateRows[3],
};
constexpr TPropertyInfo kDBGridRows[] = {
    FontRow<TGrid>(),
    ReadOnlyRow<TGrid>(),
    ColorRow<TGrid, &TGrid::FixedColor>(u"[FixedColor]", WebRW),
    BackColorRow<TGrid>(WebRW),
};
constexpr TPropertyInfo kDBTextRows[] = {FontRow<TDBTextP>(WebRW), BackColorRow<TDBTextP>(WebRW)};
constexpr TPropertyInfo kDBLookupListBoxRows[] = {FontRow<TLookList>(WebRW),
                                                  BackColorRow<TLookList>(WebRW),
                                                  ReadOnlyRow<TLookList>()};
constexpr TPropertyInfo kDBLookupComboBoxRows[] = {FontRow<TLookCombo>(WebRW),
                                                   BackColorRow<TLookCombo>(WebRW),
                                                   ReadOnlyRow<TLookCombo>()};
constexpr TPropertyInfo kDBEditRows[] = {
    LiveRow(u"[Text]", vkString, kStr, Desk),
    ReadOnlyRow<TDBEditP>(WebRW),
    FontRow<TDBEditP>(WebRW),
    BackColorRow<TDBEditP>(WebRW),
};
constexpr TPropertyInfo kDBMemoRows[] = {
    LiveRow(u"[Text]", vkString, kStr, Desk),
    LiveRow(u"[Add Line]", vkString, kStr, Desk),
    LiveRow(u"[LineCount]", vkInteger, kRO, Desk),
    ReadOnlyRow<TDBMemoP>(),
    FontRow<TDBMemoP>(WebRW),
    BackColorRow<TDBMemoP>(WebRW),
};
// One table is instantiated per item-list kind. It serves the list box and the combo box, whose
// records each keep Items as lines.
template <class R>
constexpr TPropertyInfo kDBItemRows[] = {
    Row(u"[Items]", vkString, kStr, WebRW, Lines<R, &R::Items>),
    Row(u"[Add Item]", vkString, kStr, WebRW, AddLineTo<R, &R::Items>),
    Row(u"[Count]", vkInteger, kRO, WebR, LinesCount<R, &R::Items>),
    ReadOnlyRow<R>(),
    FontRow<R>(WebRW),
    BackColorRow<R>(WebRW),
};
// Items and Values are two separate line lists, each with its own add and count rows. [Count]
// counts only Items.
constexpr TPropertyInfo kDBRadioGroupRows[] = {
    Row(u"[Items]", vkString, kStr, WebRW, Lines<TDBRadio, &TDBRadio::Items>),
    Row(u"[Values]", vkString, kStr, WebRW, Lines<TDBRadio, &TDBRadio::Values>),
    Row(u"[Add Item]", vkString, kStr, WebRW, AddLineTo<TDBRadio, &TDBRadio::Items>),
    Row(u"[Add Value]", vkString, kStr, WebRW, AddLineTo<TDBRadio, &TDBRadio::Values>),
    Row(u"[Count]", vkInteger, kRO, WebR, LinesCount<TDBRadio, &TDBRadio::Items>),
    Row(u"[ValueCount]", vkInteger, kRO, WebR, LinesCount<TDBRadio, &TDBRadio::Values>),
    ReadOnlyRow<TDBRadio>(),
    FontRow<TDBRadio>(WebRW),
    BackColorRow<TDBRadio>(),
};
constexpr TPropertyInfo kDBCheckBoxRows[] = {CaptionRow<TDBCheck>(WebRW), ReadOnlyRow<TDBCheck>(),
                                             FontRow<TDBCheck>(WebRW), BackColorRow<TDBCheck>()};
constexpr TPropertyInfo kDBRichTextRows[] = {
    LiveRow(u"[RichText]", vkDBRichText, kRich, Desk),
    ReadOnlyRow<TDBRich>(),
    BackColorRow<TDBRich>(),
};
constexpr TPropertyInfo kDBImageRows[] = {
    LiveRow(u"[Image]", vkPicture, kPic, Desk),
    ReadOnlyRow<TDBImg>(),
    Row(u"[AutoDisplay]", vkBoolean, kBool, Desk, Field<TDBImg, &TDBImg::AutoDisplay>),
    FontRow<TDBImg>(),
    BackColorRow<TDBImg>(),
};
// [SeriesIndex] and [ValueIndex] choose the point that [YValue] and [XValue] address. [Add Value]
// and [Delete Value] read as empty text and act only when written.
constexpr TPropertyInfo kDBChartRows[] = {
    Row(u"[Title]", vkString, kStr, WebRW,
        {ReadChartText<&TChart::Title>, WriteChartText<&TChart::Title>}),
    Row(u"[Foot]", vkString, kStr, WebRW,
        {ReadChartText<&TChart::Foot>, WriteChartText<&TChart::Foot>}),
    Row(u"[TitleFont]", vkFont, kFont, Desk,
        {ReadChartFont<&TChart::Title>, WriteChartFont<&TChart::Title>}),
    Row(u"[FootFont]", vkFont, kFont, Desk,
        {ReadChartFont<&TChart::Foot>, WriteChartFont<&TChart::Foot>}),
    BackColorRow<TChart>(WebRW),
    ColorRow<TChart, &TChart::GradientStartColor>(u"[GradientStartColor]", WebRW),
    ColorRow<TChart, &TChart::GradientEndColor>(u"[GradientEndColor]", WebRW),
    IntRow<TChart, &TChart::SeriesIndex>(u"[SeriesIndex]", WebRW),
    IntRow<TChart, &TChart::ValueIndex>(u"[ValueIndex]", WebRW),
    Row(u"[YValue]", vkFloat, kNum, WebRW,
        {ReadPointValue<&TChartPoint::Y>, WritePointValue<&TChartPoint::Y>}),
    Row(u"[XValue]", vkFloat, kNum, WebRW,
        {ReadPointValue<&TChartPoint::X>, WritePointValue<&TChartPoint::X>}),
    Row(u"[Add Value]", vkString, kStrNum, WebRW, {ReadEmptyText, AddChartValue}),
    Row(u"[Delete Value]", vkString, kInt, WebRW, {ReadEmptyText, DeleteChartValue}),
};
// Pairs an object kind with the table of rows it exposes.
struct TDataKindRows {
  TObjectType Kind;
  std::span<const TPropertyInfo> Rows;
};
// Scanned in order by DataKindRows, so a kind listed twice would be served by its first entry.
constexpr TDataKindRows kDataKinds[] = {
    {otDBQuery, kDBQueryRows},
    {otDBTable, kDBTableRows},
    {otDBGrid, kDBGridRows},
    {otDBText, kDBTextRows},
    {otDBEdit, kDBEditRows},
    {otDBMemo, kDBMemoRows},
    {otDBListBox, kDBItemRows<TDBList>},
    {otDBComboBox, kDBItemRows<TDBCombo>},
    {otDBRadioGroup, kDBRadioGroupRows},
    {otDBCheckBox, kDBCheckBoxRows},
    {otDBLookupListBox, kDBLookupListBoxRows},
    {otDBLookupComboBox, kDBLookupComboBoxRows},
    {otDBRichText, kDBRichTextRows},
    {otDBImage, kDBImageRows},
    {otDBChart, kDBChartRows},
};

}  // namespace

// Searches kDataKinds linearly. A kind that is not listed gets an empty span, so a caller sees no
// data rows for it.
std::span<const TPropertyInfo> DataKindRows(TObjectType kind) {
  for (const TDataKindRows& entry : kDataKinds) {
    if (entry.Kind == kind) return entry.Rows;
  }
  return {};
}

}  // namespace ks::rows
