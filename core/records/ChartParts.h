/*
 * Plain records for the stored parts of a chart. Each record has field defaults and a defaulted
 * ==, and a visit template hands every field and its property name to an archive, in stored order.
 * Whatever archive type is passed in uses the same visit. The top-level parts (series parts,
 * title, wall, axis, legend) carry kStreamCodes and begin with ar.Version(0). The small groups
 * (pen, brush, pointer, marks, value list, shadow, axis title, other slice) have neither and are
 * stored inline inside their parent's visit. The named Write and Read functions at the end are the
 * entry points for the top-level parts.
 */
#pragma once
// The stored parts of a chart: series (each kind's own part, then the part every series shares),
// titles, walls, axes and the legend, with the pen and brush groups they are made of. The field
// names are the chart's property names. Byte-sized styles, modes and alignments are kept as the
// stored ordinals of the charting layer; the records only carry them. The defaults are a plain
// new part; the chart object fills the records from its chart.
#include <concepts>
#include <cstdint>
#include <string>

#include "core/model/Enums.h"
#include "core/stream/Archive.h"
#include "core/stream/Font.h"

namespace ks {

// The numbers by which a chart stores the kind of each series. A series of any other kind is
// stored as skLine.
enum TChartSeriesKind : std::uint8_t { skLine, skBar, skHorizBar, skArea, skPoint, skPie };
// kCount is the number of enumerators, 6 for skLine through skPie; it has to change whenever a
// kind is added to the enum.
template <>
struct TEnumTraits<TChartSeriesKind> {
  static constexpr int kCount = 6;
};

// A pen group, reused for lines, frames, ticks and grids. The defaults give a visible black pen of
// width 1.
struct TChartPen {
  TColor Color = clBlack;
  std::uint8_t Mode = 0;
  std::uint8_t Style = 0;
  bool Visible = true;
  std::int32_t Width = 1;
  bool operator==(const TChartPen&) const = default;
};

// A pen has no version of its own. A field added here changes the layout of every part holding a
// pen: marks, pointer, each series part, title, wall, axis and legend.
template <class Ar>
void visit(Ar& ar, TChartPen& p) {
  ar("Color", p.Color);
  ar("Mode", p.Mode);
  ar("Style", p.Style);
  ar("Visible", p.Visible);
  ar("Width", p.Width);
}

// A brush group of colour plus style ordinal, white by default.
struct TChartBrush {
  TColor Color = clWhite;
  std::uint8_t Style = 0;
  bool operator==(const TChartBrush&) const = default;
};

// Like the pen, stored inline with no version, so its two fields sit wherever the owning part
// visits it.
template <class Ar>
void visit(Ar& ar, TChartBrush& b) {
  ar("Color", b.Color);
  ar("Style", b.Style);
}

// The point markers of line, area and point series.
struct TChartPointer {
  TChartBrush Brush;
  bool Draw3D = true;
  bool Dark3D = true;
  // HorizSize and VertSize both start at 4, so a new marker is square.
  std::int32_t HorizSize = 4;
  bool InflateMargins = true;
  TChartPen Pen;
  std::uint8_t Style = 0;
  std::int32_t VertSize = 4;
  // Markers start hidden, so a new line or area series shows no markers until this is set.
  bool Visible = false;
  bool operator==(const TChartPointer&) const = default;
};

// Brush and Pen are nested groups written at their place among the scalars, not at the end.
template <class Ar>
void visit(Ar& ar, TChartPointer& p) {
  ar("Brush", p.Brush);
  ar("Draw3D", p.Draw3D);
  ar("Dark3D", p.Dark3D);
  ar("HorizSize", p.HorizSize);
  ar("InflateMargins", p.InflateMargins);
  ar("Pen", p.Pen);
  ar("Style", p.Style);
  ar("VertSize", p.VertSize);
  ar("Visible", p.Visible);
}

// Point labels of a series, hidden by default. They hold two separate pens, Arrow and Frame, plus
// a font.
struct TChartMarks {
  TChartPen Arrow;
  std::int32_t ArrowLength = 8;
  TColor BackColor = clWhite;
  bool Clip = false;
  TFont Font;
  TChartPen Frame;
  std::uint8_t Style = 0;
  bool Transparent = false;
  // Off by default, so a new series draws no marks.
  bool Visible = false;
  bool operator==(const TChartMarks&) const = default;
};

template <class Ar>
void visit(Ar& ar, TChartMarks& m) {
  ar("Arrow", m.Arrow);
  ar("ArrowLength", m.ArrowLength);
  ar("BackColor", m.BackColor);
  ar("Clip", m.Clip);
  ar("Font", m.Font);
  ar("Frame", m.Frame);
  ar("Style", m.Style);
  ar("Transparent", m.Transparent);
  ar("Visible", m.Visible);
}

// The X or Y values of a series.
struct TChartValueList {
  bool DateTime = false;
  std::u16string Name;
  std::uint8_t Order = 0;
  std::u16string ValueSource;
  bool operator==(const TChartValueList&) const = default;
};

// One layout serves both XValues and YValues of the series common part.
template <class Ar>
void visit(Ar& ar, TChartValueList& v) {
  ar("DateTime", v.DateTime);
  ar("Name", v.Name);
  ar("Order", v.Order);
  ar("ValueSource", v.ValueSource);
}

// What every series stores after its kind's own part.
struct TChartSeriesCommon {
  // Ties this part to its stream codes constant; the other top-level parts each name their own
  // constant the same way.
  static constexpr TStreamCodes kStreamCodes = kChartSeriesCommonCodes;

  bool Active = true;
  bool ColorEachPoint = false;
  std::u16string ColorSource;
  TCursor Cursor = 0;
  // 0 top, 1 bottom, 2 both: a new series draws against the bottom axis.
  std::uint8_t HorizAxis = 1;
  TChartMarks Marks;
  std::u16string PercentFormat;
  TColor SeriesColor = clNone;
  bool ShowInLegend = true;
  std::u16string Title;
  std::u16string ValueFormat;
  // Unlike HorizAxis, this starts at 0.
  std::uint8_t VertAxis = 0;
  std::u16string XLabelsSource;
  TChartValueList XValues;
  TChartValueList YValues;
  bool operator==(const TChartSeriesCommon&) const = default;
};

// Version 0 comes first. Marks, XValues and YValues follow inline at their places, so this
// record's size depends on those groups and on the string lengths.
template <class Ar>
void visit(Ar& ar, TChartSeriesCommon& s) {
  ar.Version(0);
  ar("Active", s.Active);
  ar("ColorEachPoint", s.ColorEachPoint);
  ar("ColorSource", s.ColorSource);
  ar("Cursor", s.Cursor);
  ar("HorizAxis", s.HorizAxis);
  ar("Marks", s.Marks);
  ar("PercentFormat", s.PercentFormat);
  ar("SeriesColor", s.SeriesColor);
  ar("ShowInLegend", s.ShowInLegend);
  ar("Title", s.Title);
  ar("ValueFormat", s.ValueFormat);
  ar("VertAxis", s.VertAxis);
  ar("XLabelsSource", s.XLabelsSource);
  ar("XValues", s.XValues);
  ar("YValues", s.YValues);
}

// The line kind's own part. It holds a whole pointer group, which comes last in its stored order.
struct TChartLineSeries {
  static constexpr TStreamCodes kStreamCodes = kChartLineSeriesCodes;

  std::uint8_t LineBrush = 0;  // the style of the line's brush
  TChartPen LinePen;
  bool Dark3D = true;
  bool InvertedStairs = false;
  bool Stairs = false;
  TChartPointer Pointer;
  bool operator==(const TChartLineSeries&) const = default;
};

// Version 0, then five scalars and pens, then the pointer group inline.
template <class Ar>
void visit(Ar& ar, TChartLineSeries& s) {
  ar.Version(0);
  ar("LineBrush", s.LineBrush);
  ar("LinePen", s.LinePen);
  ar("Dark3D", s.Dark3D);
  ar("InvertedStairs", s.InvertedStairs);
  ar("Stairs", s.Stairs);
  ar("Pointer", s.Pointer);
}

// The area kind's own part. It has two distinct pens: AreaLinesPen and LinePen.
struct TChartAreaSeries {
  static constexpr TStreamCodes kStreamCodes = kChartAreaSeriesCodes;

  std::uint8_t AreaBrush = 0;  // the style of the area's brush
  TColor AreaColor = clNone;
  TChartPen AreaLinesPen;
  bool DrawArea = true;
  TChartPen LinePen;
  bool InvertedStairs = false;
  std::uint8_t MultiArea = 0;
  bool Stairs = false;
  TChartPointer Pointer;
  bool operator==(const TChartAreaSeries&) const = default;
};

// LinePen is stored after DrawArea, not next to AreaLinesPen, and the pointer group comes last.
template <class Ar>
void visit(Ar& ar, TChartAreaSeries& s) {
  ar.Version(0);
  ar("AreaBrush", s.AreaBrush);
  ar("AreaColor", s.AreaColor);
  ar("AreaLinesPen", s.AreaLinesPen);
  ar("DrawArea", s.DrawArea);
  ar("LinePen", s.LinePen);
  ar("InvertedStairs", s.InvertedStairs);
  ar("MultiArea", s.MultiArea);
  ar("Stairs", s.Stairs);
  ar("Pointer", s.Pointer);
}

// The point kind's own part is just a pointer group.
struct TChartPointSeries {
  static constexpr TStreamCodes kStreamCodes = kChartPointSeriesCodes;

  TChartPointer Pointer;
  bool operator==(const TChartPointSeries&) const = default;
};

// The whole record is Version 0 followed by one pointer group.
template <class Ar>
void visit(Ar& ar, TChartPointSeries& s) {
  ar.Version(0);
  ar("Pointer", s.Pointer);
}

// What bar and horizontal bar series both store.
struct TChartBarFields {
  bool AutoMarkPosition = true;
  TChartBrush BarBrush;
  TChartPen BarPen;
  std::uint8_t BarStyle = 0;
  // A new bar takes 70 percent of its slot width.
  std::int32_t BarWidthPercent = 70;
  bool Dark3D = true;
  std::uint8_t MultiBar = 0;
  std::int32_t OffsetPercent = 0;
  bool SideMargins = true;
  bool UseYOrigin = true;
  double YOrigin = 0;
  bool operator==(const TChartBarFields&) const = default;
};

// Adds CustomBarWidth to the shared bar fields. Although declared in the derived struct, it is
// stored in the middle of the bar layout.
struct TChartBarSeries : TChartBarFields {
  static constexpr TStreamCodes kStreamCodes = kChartBarSeriesCodes;
  std::int32_t CustomBarWidth = 0;
  bool operator==(const TChartBarSeries&) const = default;
};

// A horizontal bar series has no CustomBarWidth.
struct TChartHorizBarSeries : TChartBarFields {
  // Adds nothing to the shared bar fields.
  static constexpr TStreamCodes kStreamCodes = kChartHorizBarSeriesCodes;
  bool operator==(const TChartHorizBarSeries&) const = default;
};

// The constraint limits this overload to bar records. Without it, this template would accept any
// record type and compete with every other visit overload.
template <class Ar, class Bar>
  requires std::derived_from<Bar, TChartBarFields>
void visit(Ar& ar, Bar& s) {
  ar.Version(0);
  ar("AutoMarkPosition", s.AutoMarkPosition);
  ar("BarBrush", s.BarBrush);
  ar("BarPen", s.BarPen);
  ar("BarStyle", s.BarStyle);
  ar("BarWidthPercent", s.BarWidthPercent);
  // The requires-expression is true only for types with a CustomBarWidth member. TChartBarSeries
  // stores it right after BarWidthPercent; TChartHorizBarSeries skips it, so its record is four
  // bytes shorter for the int32.
  if constexpr (requires { s.CustomBarWidth; }) ar("CustomBarWidth", s.CustomBarWidth);
  ar("Dark3D", s.Dark3D);
  ar("MultiBar", s.MultiBar);
  ar("OffsetPercent", s.OffsetPercent);
  ar("SideMargins", s.SideMargins);
  ar("UseYOrigin", s.UseYOrigin);
  ar("YOrigin", s.YOrigin);
}

// The slice that gathers a pie's small values.
struct TChartOtherSlice {
  std::uint8_t Style = 0;
  std::u16string Text;
  double Value = 0;
  bool operator==(const TChartOtherSlice&) const = default;
};

template <class Ar>
void visit(Ar& ar, TChartOtherSlice& o) {
  ar("Style", o.Style);
  ar("Text", o.Text);
  ar("Value", o.Value);
}

// The pie kind's own part. OtherSlice is a nested group, and every custom radius and angle starts
// at 0.
struct TChartPieSeries {
  static constexpr TStreamCodes kStreamCodes = kChartPieSeriesCodes;

  bool Dark3D = true;
  std::int32_t ExplodeBiggest = 0;
  TChartPen PiePen;
  TChartOtherSlice OtherSlice;
  bool UsePatterns = false;
  bool Circled = false;
  std::int32_t CustomXRadius = 0;
  std::int32_t CustomYRadius = 0;
  std::int32_t RotationAngle = 0;
  bool operator==(const TChartPieSeries&) const = default;
};

// OtherSlice is stored inline right after PiePen.
template <class Ar>
void visit(Ar& ar, TChartPieSeries& s) {
  ar.Version(0);
  ar("Dark3D", s.Dark3D);
  ar("ExplodeBiggest", s.ExplodeBiggest);
  ar("PiePen", s.PiePen);
  ar("OtherSlice", s.OtherSlice);
  ar("UsePatterns", s.UsePatterns);
  ar("Circled", s.Circled);
  ar("CustomXRadius", s.CustomXRadius);
  ar("CustomYRadius", s.CustomYRadius);
  ar("RotationAngle", s.RotationAngle);
}

// A shadow group of size and colour. A size of 0 is the default of a new title.
struct TChartShadow {
  std::int32_t Size = 0;
  TColor Color = clBlack;
  bool operator==(const TChartShadow&) const = default;
};

template <class Ar>
void visit(Ar& ar, TChartShadow& s) {
  ar("Size", s.Size);
  ar("Color", s.Color);
}

// The chart's title or foot.
struct TChartTitle {
  // Serves both the title and the foot; both use the same codes constant.
  static constexpr TStreamCodes kStreamCodes = kChartTitleCodes;

  // A title starts transparent, unlike the wall, whose Transparent starts false.
  bool Transparent = true;
  bool AdjustFrame = true;
  std::uint8_t Alignment = 0;
  TChartBrush Brush;
  TColor Color = clNone;
  TFont Font;
  TChartPen Frame;
  // The lines joined with line breaks.
  std::u16string Text;
  bool Visible = true;
  TChartShadow Shadow;
  bool operator==(const TChartTitle&) const = default;
};

// Version 0, then scalars mixed with three nested groups (Brush, Font, Frame) and the Shadow group
// last.
template <class Ar>
void visit(Ar& ar, TChartTitle& t) {
  ar.Version(0);
  ar("Transparent", t.Transparent);
  ar("AdjustFrame", t.AdjustFrame);
  ar("Alignment", t.Alignment);
  ar("Brush", t.Brush);
  ar("Color", t.Color);
  ar("Font", t.Font);
  ar("Frame", t.Frame);
  ar("Text", t.Text);
  ar("Visible", t.Visible);
  ar("Shadow", t.Shadow);
}

// A chart wall part, drawn with Dark3D on by default.
struct TChartWall {
  static constexpr TStreamCodes kStreamCodes = kChartWallCodes;

  bool Transparent = false;
  TChartBrush Brush;
  TColor Color = clNone;
  std::int32_t Size = 0;
  bool Dark3D = true;
  TChartPen Pen;
  bool operator==(const TChartWall&) const = default;
};

template <class Ar>
void visit(Ar& ar, TChartWall& w) {
  ar.Version(0);
  ar("Transparent", w.Transparent);
  ar("Brush", w.Brush);
  ar("Color", w.Color);
  ar("Size", w.Size);
  ar("Dark3D", w.Dark3D);
  ar("Pen", w.Pen);
}

// An axis title group with no version, stored inline as the axis's Title field.
struct TChartAxisTitle {
  std::int32_t Angle = 0;
  std::u16string Caption;
  TFont Font;
  bool operator==(const TChartAxisTitle&) const = default;
};

template <class Ar>
void visit(Ar& ar, TChartAxisTitle& t) {
  ar("Angle", t.Angle);
  ar("Caption", t.Caption);
  ar("Font", t.Font);
}

// One axis part. Each axis of a chart fills its own record of this type.
struct TChartAxis {
  static constexpr TStreamCodes kStreamCodes = kChartAxisCodes;

  // All three automatic flags start true, so Maximum and Minimum start at 0 alongside them.
  bool Automatic = true;
  bool AutomaticMaximum = true;
  bool AutomaticMinimum = true;
  TChartPen Axis;
  std::u16string AxisValuesFormat;
  std::u16string DateTimeFormat;
  bool ExactDateTime = true;
  TChartPen Grid;
  double Increment = 0;
  bool Inverted = false;
  bool Labels = true;
  std::int32_t LabelsAngle = 0;
  bool GridCentered = false;
  double PositionPercent = 0;
  TFont LabelsFont;
  bool LabelsOnAxis = true;
  std::int32_t LabelsSeparation = 10;
  std::int32_t LabelsSize = 0;
  std::uint8_t LabelStyle = 0;
  bool Logarithmic = false;
  double Maximum = 0;
  double Minimum = 0;
  std::int32_t MinorTickCount = 3;
  std::int32_t MinorTickLength = 2;
  TChartPen MinorTicks;
  // The grid between the labels is off until asked for.
  TChartPen MinorGrid{clBlack, 0, 0, false, 1};
  double StartPosition = 0;
  bool RoundFirstLabel = true;
  std::int32_t TickInnerLength = 0;
  std::int32_t TickLength = 4;
  bool TickOnLabelsOnly = true;
  TChartPen Ticks;
  TChartPen TicksInner;
  TChartAxisTitle Title;
  std::int32_t TitleSize = 0;
  bool Visible = true;
  bool LabelsMultiLine = false;
  // With StartPosition 0, a new axis spans 0 to 100.
  double EndPosition = 100;
  bool operator==(const TChartAxis&) const = default;
};

// Version 0, then 38 entries in exactly the declaration order. Five pens, two fonts and the axis
// title group are stored inline among them.
template <class Ar>
void visit(Ar& ar, TChartAxis& a) {
  ar.Version(0);
  ar("Automatic", a.Automatic);
  ar("AutomaticMaximum", a.AutomaticMaximum);
  ar("AutomaticMinimum", a.AutomaticMinimum);
  ar("Axis", a.Axis);
  ar("AxisValuesFormat", a.AxisValuesFormat);
  ar("DateTimeFormat", a.DateTimeFormat);
  ar("ExactDateTime", a.ExactDateTime);
  ar("Grid", a.Grid);
  ar("Increment", a.Increment);
  ar("Inverted", a.Inverted);
  ar("Labels", a.Labels);
  ar("LabelsAngle", a.LabelsAngle);
  // GridCentered and PositionPercent sit between LabelsAngle and LabelsFont in both the struct and
  // the stored order. Reordering either one changes the layout.
  ar("GridCentered", a.GridCentered);
  ar("PositionPercent", a.PositionPercent);
  ar("LabelsFont", a.LabelsFont);
  ar("LabelsOnAxis", a.LabelsOnAxis);
  ar("LabelsSeparation", a.LabelsSeparation);
  ar("LabelsSize", a.LabelsSize);
  ar("LabelStyle", a.LabelStyle);
  ar("Logarithmic", a.Logarithmic);
  ar("Maximum", a.Maximum);
  ar("Minimum", a.Minimum);
  ar("MinorTickCount", a.MinorTickCount);
  ar("MinorTickLength", a.MinorTickLength);
  ar("MinorTicks", a.MinorTicks);
  ar("MinorGrid", a.MinorGrid);
  ar("StartPosition", a.StartPosition);
  ar("RoundFirstLabel", a.RoundFirstLabel);
  ar("TickInnerLength", a.TickInnerLength);
  ar("TickLength", a.TickLength);
  ar("TickOnLabelsOnly", a.TickOnLabelsOnly);
  ar("Ticks", a.Ticks);
  ar("TicksInner", a.TicksInner);
  ar("Title", a.Title);
  ar("TitleSize", a.TitleSize);
  ar("Visible", a.Visible);
  // LabelsMultiLine and EndPosition are the last two stored entries.
  ar("LabelsMultiLine", a.LabelsMultiLine);
  ar("EndPosition", a.EndPosition);
}

// The legend part. Its shadow is two flat fields (ShadowColor, ShadowSize) rather than a
// TChartShadow group.
struct TChartLegend {
  static constexpr TStreamCodes kStreamCodes = kChartLegendCodes;

  std::uint8_t Alignment = 0;
  TColor Color = clWhite;
  std::int32_t ColorWidth = 25;
  TChartPen DividingLines;
  std::int32_t FirstValue = 0;
  TFont Font;
  TChartPen Frame;
  std::int32_t HorizMargin = 0;
  bool Inverted = false;
  std::uint8_t LegendStyle = 0;
  bool ResizeChart = true;
  TColor ShadowColor = clBlack;
  std::int32_t ShadowSize = 3;
  std::uint8_t TextStyle = 0;
  std::int32_t TopPos = 10;
  bool Visible = true;
  bool operator==(const TChartLegend&) const = default;
};

// Version 0, then 16 entries in declaration order. DividingLines, Font and Frame are stored
// inline.
template <class Ar>
void visit(Ar& ar, TChartLegend& l) {
  ar.Version(0);
  ar("Alignment", l.Alignment);
  ar("Color", l.Color);
  ar("ColorWidth", l.ColorWidth);
  ar("DividingLines", l.DividingLines);
  ar("FirstValue", l.FirstValue);
  ar("Font", l.Font);
  ar("Frame", l.Frame);
  ar("HorizMargin", l.HorizMargin);
  ar("Inverted", l.Inverted);
  ar("LegendStyle", l.LegendStyle);
  ar("ResizeChart", l.ResizeChart);
  ar("ShadowColor", l.ShadowColor);
  ar("ShadowSize", l.ShadowSize);
  ar("TextStyle", l.TextStyle);
  ar("TopPos", l.TopPos);
  ar("Visible", l.Visible);
}

// Each Write/Read pair handles one top-level part and returns a bool result. The kind-specific
// part and the common part of a series are separate calls.
bool WriteChartSeriesCommon(TStreamWriter& writer, const TChartSeriesCommon& part);
bool ReadChartSeriesCommon(TStreamReader& reader, TChartSeriesCommon& part);
bool WriteChartLineSeries(TStreamWriter& writer, const TChartLineSeries& part);
bool ReadChartLineSeries(TStreamReader& reader, TChartLineSeries& part);
bool WriteChartAreaSeries(TStreamWriter& writer, const TChartAreaSeries& part);
bool ReadChartAreaSeries(TStreamReader& reader, TChartAreaSeries& part);
bool WriteChartPointSeries(TStreamWriter& writer, const TChartPointSeries& part);
bool ReadChartPointSeries(TStreamReader& reader, TChartPointSeries& part);
bool WriteChartBarSeries(TStreamWriter& writer, const TChartBarSeries& part);
bool ReadChartBarSeries(TStreamReader& reader, TChartBarSeries& part);
bool WriteChartHorizBarSeries(TStreamWriter& writer, const TChartHorizBarSeries& part);
bool ReadChartHorizBarSeries(TStreamReader& reader, TChartHorizBarSeries& part);
bool WriteChartPieSeries(TStreamWriter& writer, const TChartPieSeries& part);
bool ReadChartPieSeries(TStreamReader& reader, TChartPieSeries& part);
bool WriteChartTitle(TStreamWriter& writer, const TChartTitle& title);
bool ReadChartTitle(TStreamReader& reader, TChartTitle& title);
bool WriteChartWall(TStreamWriter& writer, const TChartWall& wall);
bool ReadChartWall(TStreamReader& reader, TChartWall& wall);
bool WriteChartAxis(TStreamWriter& writer, const TChartAxis& axis);
bool ReadChartAxis(TStreamReader& reader, TChartAxis& axis);
bool WriteChartLegend(TStreamWriter& writer, const TChartLegend& legend);
bool ReadChartLegend(TStreamReader& reader, TChartLegend& legend);

}  // namespace ks
