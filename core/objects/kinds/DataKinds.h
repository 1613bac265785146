#pragma once
// The property records of the data objects: the two dataset objects (DBQuery, DBTable), the
// data-aware controls and the chart. References to other objects and connections are names,
// resolved when a window's objects are bound. Byte fields of the platform controls (alignment,
// border style, character case, scroll bars, combo box style, drop-down alignment) keep the
// stored ordinal; the constants below name the ones the defaults use.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "core/model/Colors.h"
#include "core/objects/PropertyRecord.h"
#include "core/objects/kinds/PlatformBytes.h"
#include "core/records/ChartData.h"
#include "core/records/ChartParts.h"
#include "core/records/TableField.h"
#include "core/stream/Font.h"

namespace ks {

// Ordinals of the platform controls' byte fields.
inline constexpr std::uint8_t kCharCaseNormal = 0, kCharCaseUpper = 1, kCharCaseLower = 2;
inline constexpr std::uint8_t kScrollNone = 0, kScrollHorizontal = 1, kScrollVertical = 2,
                              kScrollBoth = 3;
inline constexpr std::uint8_t kComboDropDown = 0, kComboSimple = 1, kComboDropDownList = 2,
                              kComboOwnerDrawFixed = 3, kComboOwnerDrawVariable = 4;

// ---- Datasets -------------------------------------------------------------------------------

// How a dataset locks the records it edits.
enum TLockType : std::uint8_t {
  ltUnspecified, ltReadOnly, ltPessimistic, ltOptimistic, ltBatchOptimistic
};
template <>
struct TEnumTraits<TLockType> {
  static constexpr int kCount = 5;
};

// The display and edit format of one field. No version word.
struct TFieldFormat {
  static constexpr std::size_t kMinStoredBytes = 8;
  std::u16string FieldName;
  std::u16string Format;
  bool operator==(const TFieldFormat&) const = default;
};

template <class Ar>
void visit(Ar& ar, TFieldFormat& f) {
  ar("FieldName", f.FieldName);
  ar("Format", f.Format);
}

// A parameter of a query's SQL: Name is the placeholder replaced in the SQL text by the value of
// the object ObjectName (its field FieldName when that object is a dataset). No version word.
struct TSQLParam {
  static constexpr std::size_t kMinStoredBytes = 12;
  std::u16string Name;
  std::u16string ObjectName;
  std::u16string FieldName;
  bool operator==(const TSQLParam&) const = default;
};

template <class Ar>
void visit(Ar& ar, TSQLParam& p) {
  ar("Name", p.Name);
  ar("ObjectName", p.ObjectName);
  ar("FieldName", p.FieldName);
}

// What both dataset objects hold.
struct TDataSetFields {
  std::vector<TFieldFormat> FieldFormats;
  TLockType LockType = ltOptimistic;
  std::vector<TTableCalField> CalFields;
  // DBConnectionName of the connection to use.
  std::u16string DatabaseName;
  // Whether the dataset is opened when its window's objects are bound. Whoever holds the live
  // dataset sets it to the open state before saving, so an open dataset is stored as active.
  bool Active = false;
  // Lookup field definitions.
  std::vector<TTableField> Fields;
};

// The fields both layouts begin with.
template <class Ar>
void VisitDataSetHead(Ar& ar, TDataSetFields& d) {
  ar("FieldFormats", d.FieldFormats);
  ar("LockType", d.LockType);
  ar("CalFields", d.CalFields);
}

struct TKsDBTableProps : TPropertyRecordOf<TKsDBTableProps, otDBTable>, TDataSetFields {
  std::u16string Filter;
  bool Filtered = false;
  std::u16string IndexFieldNames;
  std::u16string IndexName;
  std::u16string MasterFields;
  std::u16string TableName;
  // The name of the master dataset object.
  std::u16string MasterSource;
};

template <class Ar>
void visit(Ar& ar, TKsDBTableProps& p, std::int32_t /*version*/) {
  VisitDataSetHead(ar, p);
  ar("DatabaseName", p.DatabaseName);
  ar("Active", p.Active);
  ar("Filter", p.Filter);
  ar("Filtered", p.Filtered);
  ar("IndexFieldNames", p.IndexFieldNames);
  ar("IndexName", p.IndexName);
  ar("MasterFields", p.MasterFields);
  ar("TableName", p.TableName);
  ar("MasterSource", p.MasterSource);
  ar("Fields", p.Fields);
}

struct TKsDBQueryProps : TPropertyRecordOf<TKsDBQueryProps, otDBQuery>, TDataSetFields {
  std::vector<TSQLParam> Params;
  // The SQL as the user wrote it, parameter names in it.
  std::u16string SQLText;
};

template <class Ar>
void visit(Ar& ar, TKsDBQueryProps& p, std::int32_t /*version*/) {
  VisitDataSetHead(ar, p);
  ar("Params", p.Params);
  ar("DatabaseName", p.DatabaseName);
  ar("Active", p.Active);
  ar("SQLText", p.SQLText);
  ar("Fields", p.Fields);
}

// ---- Data-aware controls --------------------------------------------------------------------

// The navigator's buttons, as bits of VisibleButtons.
enum TNavigateButton : std::uint8_t {
  nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh
};
inline constexpr std::int16_t kAllNavigateButtons = 0x03FF;

struct TKsDBNavigatorProps : TPropertyRecordOf<TKsDBNavigatorProps, otDBNavigator> {
  bool ConfirmDelete = true;
  std::u16string DataSetName;
  // One hint per button, as lines.
  std::u16string Hints;
  bool TabStop = false;
  // Bit n shows the button of TNavigateButton n; other bits are kept as stored.
  std::int16_t VisibleButtons = kAllNavigateButtons;
};

template <class Ar>
void visit(Ar& ar, TKsDBNavigatorProps& p, std::int32_t /*version*/) {
  ar("ConfirmDelete", p.ConfirmDelete);
  ar("DataSetName", p.DataSetName);
  ar("Hints", p.Hints);
  ar("TabStop", p.TabStop);
  ar("VisibleButtons", p.VisibleButtons);
}

// What most data-aware controls hold, with their usual defaults (each layout has its own order).
struct TDataControlFields {
  TColor Color = clWindow;
  std::u16string DataField;
  // The name of a DBQuery or DBTable object of the same window.
  std::u16string DataSetName;
  TFont Font;
  bool ReadOnly = false;
  bool TabStop = true;
};

// The grid's options, as bits of Options.
enum TDBGridOption : std::uint8_t {
  dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines,
  dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect,
  dgTitleClick, dgTitleHotTrack
};
constexpr std::int16_t GridOptionBits(std::initializer_list<TDBGridOption> options) {
  unsigned bits = 0;
  for (TDBGridOption option : options) bits |= 1u << option;
  return static_cast<std::int16_t>(bits);
}
inline constexpr std::int16_t kDefaultGridOptions =
    GridOptionBits({dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines,
                    dgTabs, dgConfirmDelete, dgCancelOnExit, dgTitleClick, dgTitleHotTrack});

// A column of a grid whose columns were customised. No version word.
struct TDBGridColumn {
  static constexpr TStreamCodes kStreamCodes{4055, 4057};
  // Bytes, numbers, four empty strings and two fonts with empty names.
  static constexpr std::size_t kMinStoredBytes = 1 + 4 + 4 + 4 + 14 + 4 + 1 + 4 + 1 + 4 + 4 + 14;

  std::uint8_t Alignment = kAlignLeft;
  TColor Color = clWindow;
  std::int32_t DropDownRows = 7;
  std::u16string FieldName;
  TFont Font;
  // The pick list, as lines.
  std::u16string PickList;
  bool ReadOnly = false;
  std::int32_t Width = 64;
  std::uint8_t TitleAlignment = kAlignLeft;
  std::u16string TitleCaption;
  TColor TitleColor = clBtnFace;
  TFont TitleFont;

  bool operator==(const TDBGridColumn&) const = default;
};

template <class Ar>
void visit(Ar& ar, TDBGridColumn& c) {
  ar("Alignment", c.Alignment);
  ar("Color", c.Color);
  ar("DropDownRows", c.DropDownRows);
  ar("FieldName", c.FieldName);
  ar("Font", c.Font);
  ar("PickList", c.PickList);
  ar("ReadOnly", c.ReadOnly);
  ar("Width", c.Width);
  ar("Title.Alignment", c.TitleAlignment);
  ar("Title.Caption", c.TitleCaption);
  ar("Title.Color", c.TitleColor);
  ar("Title.Font", c.TitleFont);
}

struct TKsDBGridProps : TPropertyRecordOf<TKsDBGridProps, otDBGrid> {
  // Used only by the web runtime.
  std::int32_t WebRowLimit = 10;
  TColor WebRowCurrentColor = 0xFFFF00;
  TColor WebRowAlternateColor = 0xF2F2F2;
  TColor WebRollOverColor = clNone;
  bool WebRowClick = false;
  bool WebFromStart = false;
  bool WebUseFrame = false;
  bool WebUseSize = true;
  bool WebGridLines = false;

  std::uint8_t BorderStyle = kBorderSingle;
  TColor Color = clWindow;
  std::u16string DataSetName;
  TColor FixedColor = clBtnFace;
  TFont Font;
  // Bit n holds TDBGridOption n; other bits are kept as stored.
  std::int16_t Options = kDefaultGridOptions;
  bool ReadOnly = false;
  bool TabStop = true;
  TFont TitleFont;
  // Empty: the default columns (the grid shows every field of its dataset); otherwise the
  // customised columns.
  std::vector<TDBGridColumn> Columns;
};

template <class Ar>
void visit(Ar& ar, TKsDBGridProps& p, std::int32_t /*version*/) {
  ar("WebRowLimit", p.WebRowLimit);
  ar("WebRowCurrentColor", p.WebRowCurrentColor);
  ar("WebRowAlternateColor", p.WebRowAlternateColor);
  ar("WebRollOverColor", p.WebRollOverColor);
  ar("WebRowClick", p.WebRowClick);
  ar("WebFromStart", p.WebFromStart);
  ar("WebUseFrame", p.WebUseFrame);
  ar("WebUseSize", p.WebUseSize);
  ar("WebGridLines", p.WebGridLines);
  ar("BorderStyle", p.BorderStyle);
  ar("Color", p.Color);
  ar("DataSetName", p.DataSetName);
  ar("FixedColor", p.FixedColor);
  ar("Font", p.Font);
  ar("Options", p.Options);
  ar("ReadOnly", p.ReadOnly);
  ar("TabStop", p.TabStop);
  ar("TitleFont", p.TitleFont);
  ar("Columns", p.Columns);
}

struct TKsDBTextProps : TPropertyRecordOf<TKsDBTextProps, otDBText> {
  std::uint8_t Alignment = kAlignLeft;
  bool AutoSize = false;
  TColor Color = clBtnFace;
  std::u16string DataField;
  std::u16string DataSetName;
  TFont Font;
  bool Transparent = false;
  bool WordWrap = false;
};

template <class Ar>
void visit(Ar& ar, TKsDBTextProps& p, std::int32_t /*version*/) {
  ar("Alignment", p.Alignment);
  ar("AutoSize", p.AutoSize);
  ar("Color", p.Color);
  ar("DataField", p.DataField);
  ar("DataSetName", p.DataSetName);
  ar("Font", p.Font);
  ar("Transparent", p.Transparent);
  ar("WordWrap", p.WordWrap);
}

struct TKsDBEditProps : TPropertyRecordOf<TKsDBEditProps, otDBEdit>, TDataControlFields {
  bool AutoSize = true;
  std::uint8_t BorderStyle = kBorderSingle;
  std::uint8_t CharCase = kCharCaseNormal;
  std::int32_t MaxLength = 0;
};

template <class Ar>
void visit(Ar& ar, TKsDBEditProps& p, std::int32_t /*version*/) {
  ar("AutoSize", p.AutoSize);
  ar("BorderStyle", p.BorderStyle);
  ar("CharCase", p.CharCase);
  ar("Color", p.Color);
  ar("DataField", p.DataField);
  ar("DataSetName", p.DataSetName);
  ar("Font", p.Font);
  ar("MaxLength", p.MaxLength);
  ar("ReadOnly", p.ReadOnly);
  ar("TabStop", p.TabStop);
}

struct TKsDBMemoProps : TPropertyRecordOf<TKsDBMemoProps, otDBMemo>, TDataControlFields {
  std::uint8_t Alignment = kAlignLeft;
  bool AutoDisplay = true;
  std::uint8_t BorderStyle = kBorderSingle;
  std::int32_t MaxLength = 0;
  std::uint8_t ScrollBars = kScrollVertical;
  bool WordWrap = true;
};

template <class Ar>
void visit(Ar& ar, TKsDBMemoProps& p, std::int32_t /*version*/) {
  ar("Alignment", p.Alignment);
  ar("AutoDisplay", p.AutoDisplay);
  ar("BorderStyle", p.BorderStyle);
  ar("Color", p.Color);
  ar("DataField", p.DataField);
  ar("DataSetName", p.DataSetName);
  ar("Font", p.Font);
  ar("MaxLength", p.MaxLength);
  ar("ReadOnly", p.ReadOnly);
  ar("ScrollBars", p.ScrollBars);
  ar("TabStop", p.TabStop);
  ar("WordWrap", p.WordWrap);
}

struct TKsDBListBoxProps : TPropertyRecordOf<TKsDBListBoxProps, otDBListBox>,
                           TDataControlFields {
  std::uint8_t BorderStyle = kBorderSingle;
  // The items, as lines.
  std::u16string Items;
};

template <class Ar>
void visit(Ar& ar, TKsDBListBoxProps& p, std::int32_t /*version*/) {
  ar("BorderStyle", p.BorderStyle);
  ar("Color", p.Color);
  ar("DataField", p.DataField);
  ar("DataSetName", p.DataSetName);
  ar("Font", p.Font);
  ar("Items", p.Items);
  ar("ReadOnly", p.ReadOnly);
  ar("TabStop", p.TabStop);
}

struct TKsDBComboBoxProps : TPropertyRecordOf<TKsDBComboBoxProps, otDBComboBox>,
                            TDataControlFields {
  std::int32_t DropDownCount = 8;
  std::u16string Items;  // lines
  std::uint8_t Style = kComboDropDownList;
};

template <class Ar>
void visit(Ar& ar, TKsDBComboBoxProps& p, std::int32_t /*version*/) {
  ar("Color", p.Color);
  ar("DataField", p.DataField);
  ar("DataSetName", p.DataSetName);
  ar("DropDownCount", p.DropDownCount);
  ar("Font", p.Font);
  ar("Items", p.Items);
  ar("ReadOnly", p.ReadOnly);
  ar("Style", p.Style);
  ar("TabStop", p.TabStop);
}

struct TKsDBRadioGroupProps : TPropertyRecordOf<TKsDBRadioGroupProps, otDBRadioGroup>,
                              TDataControlFields {
  TKsDBRadioGroupProps();
  std::u16string Caption;
  std::u16string Items;   // the captions, as lines
  std::u16string Values;  // the field value of each item, as lines
  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsDBRadioGroupProps& p, std::int32_t /*version*/) {
  ar("Caption", p.Caption);
  ar("Color", p.Color);
  ar("DataField", p.DataField);
  ar("DataSetName", p.DataSetName);
  ar("Font", p.Font);
  ar("Items", p.Items);
  ar("ReadOnly", p.ReadOnly);
  ar("TabStop", p.TabStop);
  ar("Values", p.Values);
}

struct TKsDBCheckBoxProps : TPropertyRecordOf<TKsDBCheckBoxProps, otDBCheckBox>,
                            TDataControlFields {
  TKsDBCheckBoxProps();
  // The field values that mean checked and unchecked.
  std::u16string ValueChecked = u"True";
  std::u16string ValueUnchecked = u"False";
  std::uint8_t Alignment = kAlignRight;
  std::u16string Caption;
  bool WordWrap = false;
  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsDBCheckBoxProps& p, std::int32_t /*version*/) {
  ar("ValueChecked", p.ValueChecked);
  ar("ValueUnchecked", p.ValueUnchecked);
  ar("Alignment", p.Alignment);
  ar("Caption", p.Caption);
  ar("Color", p.Color);
  ar("DataField", p.DataField);
  ar("DataSetName", p.DataSetName);
  ar("Font", p.Font);
  ar("ReadOnly", p.ReadOnly);
  ar("TabStop", p.TabStop);
  ar("WordWrap", p.WordWrap);
}

// What both lookup controls add: the list comes from the dataset object ListDataSetName.
struct TLookupFields {
  std::u16string KeyField;
  std::u16string ListField;
  std::int32_t ListFieldIndex = 0;
  std::u16string ListDataSetName;
  // A shortcut value that clears the field.
  std::int16_t NullValueKey = 0;
};

template <class Ar>
void VisitLookupFields(Ar& ar, TLookupFields& p) {
  ar("KeyField", p.KeyField);
  ar("ListField", p.ListField);
  ar("ListFieldIndex", p.ListFieldIndex);
  ar("ListDataSetName", p.ListDataSetName);
  ar("NullValueKey", p.NullValueKey);
}

struct TKsDBLookupListBoxProps : TPropertyRecordOf<TKsDBLookupListBoxProps, otDBLookupListBox>,
                                 TDataControlFields,
                                 TLookupFields {
  std::uint8_t BorderStyle = kBorderSingle;
};

template <class Ar>
void visit(Ar& ar, TKsDBLookupListBoxProps& p, std::int32_t /*version*/) {
  ar("BorderStyle", p.BorderStyle);
  ar("Color", p.Color);
  ar("DataField", p.DataField);
  ar("DataSetName", p.DataSetName);
  ar("Font", p.Font);
  VisitLookupFields(ar, p);
  ar("ReadOnly", p.ReadOnly);
  ar("TabStop", p.TabStop);
}

struct TKsDBLookupComboBoxProps
    : TPropertyRecordOf<TKsDBLookupComboBoxProps, otDBLookupComboBox>,
      TDataControlFields,
      TLookupFields {
  std::uint8_t DropDownAlign = kAlignLeft;  // left, right, centre
  std::int32_t DropDownRows = 7;
  std::int32_t DropDownWidth = 0;
};

template <class Ar>
void visit(Ar& ar, TKsDBLookupComboBoxProps& p, std::int32_t /*version*/) {
  ar("Color", p.Color);
  ar("DataField", p.DataField);
  ar("DataSetName", p.DataSetName);
  ar("DropDownAlign", p.DropDownAlign);
  ar("DropDownRows", p.DropDownRows);
  ar("DropDownWidth", p.DropDownWidth);
  ar("Font", p.Font);
  VisitLookupFields(ar, p);
  ar("ReadOnly", p.ReadOnly);
  ar("TabStop", p.TabStop);
}

// No font: the rich text in the field carries its own formatting.
struct TKsDBRichTextProps : TPropertyRecordOf<TKsDBRichTextProps, otDBRichText> {
  std::uint8_t Alignment = kAlignLeft;
  bool AutoDisplay = true;
  std::uint8_t BorderStyle = kBorderSingle;
  TColor Color = clWindow;
  std::u16string DataField;
  std::u16string DataSetName;
  bool HideScrollBars = true;
  bool HideSelection = true;
  bool ReadOnly = false;
  std::uint8_t ScrollBars = kScrollNone;
  bool TabStop = true;
  bool WordWrap = true;
};

template <class Ar>
void visit(Ar& ar, TKsDBRichTextProps& p, std::int32_t /*version*/) {
  ar("Alignment", p.Alignment);
  ar("AutoDisplay", p.AutoDisplay);
  ar("BorderStyle", p.BorderStyle);
  ar("Color", p.Color);
  ar("DataField", p.DataField);
  ar("DataSetName", p.DataSetName);
  ar("HideScrollBars", p.HideScrollBars);
  ar("HideSelection", p.HideSelection);
  ar("ReadOnly", p.ReadOnly);
  ar("ScrollBars", p.ScrollBars);
  ar("TabStop", p.TabStop);
  ar("WordWrap", p.WordWrap);
}

struct TKsDBImageProps : TPropertyRecordOf<TKsDBImageProps, otDBImage>, TDataControlFields {
  bool AutoDisplay = true;
  std::uint8_t BorderStyle = kBorderSingle;
  bool Center = true;
  bool QuickDraw = true;
  bool Stretch = false;
};

template <class Ar>
void visit(Ar& ar, TKsDBImageProps& p, std::int32_t /*version*/) {
  ar("AutoDisplay", p.AutoDisplay);
  ar("BorderStyle", p.BorderStyle);
  ar("Center", p.Center);
  ar("Color", p.Color);
  ar("DataField", p.DataField);
  ar("DataSetName", p.DataSetName);
  ar("Font", p.Font);
  ar("QuickDraw", p.QuickDraw);
  ar("ReadOnly", p.ReadOnly);
  ar("Stretch", p.Stretch);
  ar("TabStop", p.TabStop);
}

// ---- Chart ----------------------------------------------------------------------------------

// Where a chart series takes its points from.
enum TDataSourceType : std::uint8_t {
  dstDataSet,       // the records of the dataset object DataSetName
  dstDataString,    // the text DataString, one point a line
  dstSingleRecord,  // the fields of the current record of DataSetName
  dstCalculated     // the records of DataSetName, through the value sources
};
template <>
struct TEnumTraits<TDataSourceType> {
  static constexpr int kCount = 4;
};

// A series' own part; the alternative's index is the stored kind (TChartSeriesKind).
using TChartSeriesPart = std::variant<TChartLineSeries, TChartBarSeries, TChartHorizBarSeries,
                                      TChartAreaSeries, TChartPointSeries, TChartPieSeries>;

// The own part of a new series of `kind`.
TChartSeriesPart NewChartSeriesPart(TChartSeriesKind kind);

struct TDBChartSeries {
  // The kind, three empty strings, the source type and two version words at the least.
  static constexpr std::size_t kMinStoredBytes = 1 + 4 + 4 + 4 + 1 + 4 + 4;

  std::u16string DataSetName;
  // The points as chart data text.
  std::u16string DataString;
  // Stored with the series; loading the data does not use it.
  std::u16string DataFileName;
  TDataSourceType DataSourceType = dstDataSet;
  TChartSeriesPart Part;
  TChartSeriesCommon Common;

  // Run time only, never stored: the points the series shows now.
  std::vector<TChartPoint> Points;

  TChartSeriesKind Kind() const { return static_cast<TChartSeriesKind>(Part.index()); }
  bool operator==(const TDBChartSeries&) const = default;
};

// Reading a kind above the six shows "Failed to create chart series!" and fails.
[[noreturn]] void FailUnknownChartSeries();

template <class Ar>
void visit(Ar& ar, TDBChartSeries& s) {
  std::uint8_t kind = static_cast<std::uint8_t>(s.Part.index());
  ar("Kind", kind);
  if constexpr (Ar::kIsReading) {
    if (kind >= TEnumTraits<TChartSeriesKind>::kCount) FailUnknownChartSeries();
    s.Part = NewChartSeriesPart(static_cast<TChartSeriesKind>(kind));
  }
  ar("DataSetName", s.DataSetName);
  ar("DataString", s.DataString);
  ar("DataFileName", s.DataFileName);
  ar("DataSourceType", s.DataSourceType);
  static constexpr const char* kPartNames[] = {"LineSeries",  "BarSeries",   "HorizBarSeries",
                                               "AreaSeries",  "PointSeries", "PieSeries"};
  std::visit([&](auto& part) { ar(kPartNames[s.Part.index()], part); }, s.Part);
  ar("Common", s.Common);
}

struct TKsDBChartProps : TPropertyRecordOf<TKsDBChartProps, otDBChart> {
  TKsDBChartProps();

  bool View3DWalls = true;
  bool AxisVisible = true;
  TColor Color = clBtnFace;
  bool GradientVisible = true;
  // Top-bottom, bottom-top, left-right, right-left, from centre, from top left, from bottom left.
  std::uint8_t GradientDirection = 0;
  TColor GradientStartColor = clYellow;
  TColor GradientEndColor = clWhite;
  std::uint8_t BorderStyle = kBorderSingle;
  bool View3D = true;
  bool Orthogonal = true;
  bool ZoomText = true;
  std::int32_t Chart3DPercent = 15;
  std::int32_t Zoom = 100;
  std::int32_t Rotation = 345;
  std::int32_t Elevation = 345;
  std::int32_t HorizOffset = 0;
  std::int32_t VertOffset = 0;
  std::int32_t Perspective = 15;
  std::int32_t Tilt = 0;
  TChartLegend Legend;
  TChartTitle Title;
  TChartTitle Foot;
  TChartWall LeftWall;
  TChartWall BottomWall;
  TChartWall BackWall;
  TChartAxis LeftAxis;
  TChartAxis RightAxis;
  TChartAxis TopAxis;
  TChartAxis BottomAxis;
  std::vector<TDBChartSeries> Series;

  // Run time only, never stored: the series and point that property access works on.
  std::int32_t SeriesIndex = -1;
  std::int32_t ValueIndex = -1;

  // A new chart's title is the object's name.
  void SetNewObjectContent(const TNewObjectContent& content) override;
};

template <class Ar>
void visit(Ar& ar, TKsDBChartProps& p, std::int32_t /*version*/) {
  ar("View3DWalls", p.View3DWalls);
  ar("AxisVisible", p.AxisVisible);
  ar("Color", p.Color);
  ar("Gradient.Visible", p.GradientVisible);
  ar("Gradient.Direction", p.GradientDirection);
  ar("Gradient.StartColor", p.GradientStartColor);
  ar("Gradient.EndColor", p.GradientEndColor);
  ar("BorderStyle", p.BorderStyle);
  ar("View3D", p.View3D);
  ar("View3DOptions.Orthogonal", p.Orthogonal);
  ar("View3DOptions.ZoomText", p.ZoomText);
  ar("Chart3DPercent", p.Chart3DPercent);
  ar("View3DOptions.Zoom", p.Zoom);
  ar("View3DOptions.Rotation", p.Rotation);
  ar("View3DOptions.Elevation", p.Elevation);
  ar("View3DOptions.HorizOffset", p.HorizOffset);
  ar("View3DOptions.VertOffset", p.VertOffset);
  ar("View3DOptions.Perspective", p.Perspective);
  ar("View3DOptions.Tilt", p.Tilt);
  ar("Legend", p.Legend);
  ar("Title", p.Title);
  ar("Foot", p.Foot);
  ar("LeftWall", p.LeftWall);
  ar("BottomWall", p.BottomWall);
  ar("BackWall", p.BackWall);
  ar("LeftAxis", p.LeftAxis);
  ar("RightAxis", p.RightAxis);
  ar("TopAxis", p.TopAxis);
  ar("BottomAxis", p.BottomAxis);
  ar("Series", p.Series);
}

// Adds a new series of `kind` to the chart, as the designer does: its data is the sample text
// (numbers from `random`), already parsed into its points, its source is that text, and its title
// is "Series " with the smallest number from 1 that no series of the chart has as its title.
TDBChartSeries& AddChartSeries(TKsDBChartProps& chart, TChartSeriesKind kind,
                               const TRandomSource& random = {});

// The dataset objects a data-aware object reads, by name: its data set, the field it shows (none
// for the navigator and the grid) and, for the two lookup kinds, the list's data set. All empty
// for every other kind.
struct TKsObject;

// A DBQuery or DBTable object with its record.
bool IsDataSetObject(const TKsObject& object);
// What both dataset objects hold; null for any other object.
TDataSetFields* DataSetFieldsOf(TKsObject& object);
const TDataSetFields* DataSetFieldsOf(const TKsObject& object);

struct TDataSourceNames {
  std::u16string DataSet;
  std::u16string ListDataSet;
  std::u16string DataField;
};
TDataSourceNames DataSourceNamesOf(const TKsObject& object);

}  // namespace ks
