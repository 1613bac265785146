#pragma once
// The property records of the report, its two band kinds and the eleven report controls. The
// byte-sized settings (band type, alignment, system data, shape, pen and brush, paper) are the
// ordinals of the reporting platform's types and are kept exactly as stored; the page measures
// are 10-byte extended values kept bit for bit. Dataset names are the names of DBQuery or
// DBTable objects, resolved when the window's objects are bound.
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/Enums.h"
#include "core/objects/PropertyRecord.h"
#include "core/objects/kinds/PlatformBytes.h"
#include "core/objects/kinds/ExtendedFloat.h"
#include "core/objects/kinds/MediaImageEx.h"
#include "core/stream/Font.h"

namespace ks {

// Band types.
inline constexpr std::uint8_t kBandTitle = 0;
inline constexpr std::uint8_t kBandPageHeader = 1;
inline constexpr std::uint8_t kBandDetail = 2;
inline constexpr std::uint8_t kBandPageFooter = 3;
inline constexpr std::uint8_t kBandSummary = 4;
inline constexpr std::uint8_t kBandGroupHeader = 5;
inline constexpr std::uint8_t kBandGroupFooter = 6;
inline constexpr std::uint8_t kBandSubDetail = 7;
inline constexpr std::uint8_t kBandColumnHeader = 8;
inline constexpr std::uint8_t kBandOverlay = 9;
inline constexpr std::uint8_t kBandChild = 11;

// Text alignment: kAlignLeft, kAlignRight, kAlignCenter.

// What a system data control prints.
inline constexpr std::uint8_t kSysDataTime = 0;
inline constexpr std::uint8_t kSysDataDate = 1;
inline constexpr std::uint8_t kSysDataDateTime = 2;
inline constexpr std::uint8_t kSysDataPageNumber = 3;
inline constexpr std::uint8_t kSysDataReportTitle = 4;
inline constexpr std::uint8_t kSysDataDetailCount = 5;
inline constexpr std::uint8_t kSysDataDetailNo = 6;

// Report shapes (6 to 8 exist in the platform's type and are kept as stored).
inline constexpr std::uint8_t kRepShapeRectangle = 0;
inline constexpr std::uint8_t kRepShapeCircle = 1;
inline constexpr std::uint8_t kRepShapeVertLine = 2;
inline constexpr std::uint8_t kRepShapeHorLine = 3;
inline constexpr std::uint8_t kRepShapeTopAndBottom = 4;
inline constexpr std::uint8_t kRepShapeRightAndLeft = 5;

// Pen and brush.
inline constexpr std::uint8_t kPenStyleSolid = 0;
inline constexpr std::uint8_t kPenModeCopy = 4;
inline constexpr std::uint8_t kBrushStyleSolid = 0;

// Report options, as bits.
inline constexpr std::uint8_t kReportFirstPageHeader = 1 << 0;
inline constexpr std::uint8_t kReportLastPageFooter = 1 << 1;
inline constexpr std::uint8_t kReportCompression = 1 << 2;

// Units of the page measures.
inline constexpr std::uint8_t kUnitsMillimetres = 0;
inline constexpr std::uint8_t kUnitsInches = 1;
inline constexpr std::uint8_t kUnitsPixels = 2;
inline constexpr std::uint8_t kUnitsCharacters = 3;
inline constexpr std::uint8_t kUnitsNative = 4;

inline constexpr std::uint8_t kOrientationPortrait = 0;
inline constexpr std::uint8_t kOrientationLandscape = 1;

// Paper sizes: the platform's list from 0 "Default"; A4 is the tenth.
inline constexpr std::uint8_t kPaperDefault = 0;
inline constexpr std::uint8_t kPaperLetter = 1;
inline constexpr std::uint8_t kPaperA4 = 9;

// The font that reports and their bands and controls start with.
inline TFont ReportFont() {
  TFont font;
  font.Name = u"Arial";
  font.Size = 10;
  return font;
}

// The frame of a report element: which sides are drawn and with what pen.
struct TReportFrame {
  TColor Color = clBlack;
  bool DrawBottom = false;
  bool DrawLeft = false;
  bool DrawRight = false;
  bool DrawTop = false;
  std::uint8_t Style = kPenStyleSolid;  // kept as stored
  std::int32_t Width = 1;

  bool operator==(const TReportFrame&) const = default;
};

// Colour; the four sides (bottom, left, right, top); Byte pen style; Int32 width.
template <class Ar>
void visit(Ar& ar, TReportFrame& f) {
  ar("Color", f.Color);
  ar("DrawBottom", f.DrawBottom);
  ar("DrawLeft", f.DrawLeft);
  ar("DrawRight", f.DrawRight);
  ar("DrawTop", f.DrawTop);
  ar("Style", f.Style);
  ar("Width", f.Width);
}

// What every printed element shows itself with.
struct TReportLook {
  TColor Color = clWhite;
  TFont Font = ReportFont();
  TReportFrame Frame;
};

// Colour; Font; frame group.
template <class Ar>
void VisitColorFontFrame(Ar& ar, TReportLook& look) {
  ar("Color", look.Color);
  ar("Font", look.Font);
  ar("Frame", look.Frame);
}

// The settings that the label, data text, expression and memo controls share. Automatic sizing
// starts off for every report control.
struct TReportTextLook : TReportLook {
  std::uint8_t Alignment = kAlignLeft;  // kept as stored
  bool AlignToBand = false;
  bool AutoSize = false;
  bool AutoStretch = false;
  bool Transparent = false;
  bool WordWrap = true;
};

// Byte Alignment; Boolean AlignToBand; Boolean AutoSize; Boolean AutoStretch.
template <class Ar>
void VisitTextPlacement(Ar& ar, TReportTextLook& p) {
  ar("Alignment", p.Alignment);
  ar("AlignToBand", p.AlignToBand);
  ar("AutoSize", p.AutoSize);
  ar("AutoStretch", p.AutoStretch);
}

// Colour; Font; frame group; Boolean Transparent; Boolean WordWrap.
template <class Ar>
void VisitTextLook(Ar& ar, TReportTextLook& p) {
  VisitColorFontFrame(ar, p);
  ar("Transparent", p.Transparent);
  ar("WordWrap", p.WordWrap);
}

// The report. Version 1 added an orientation byte at the head of the block; the page orientation
// is stored again among the page settings, and a reader applies both, the later one last. The
// page measures are in the units stored after them (`Units`): whoever lays out the page reads
// them in those units, not in the millimetres a new report starts with, so a report kept in
// inches keeps its size.
struct TKsReportProps : TPropertyRecordOf<TKsReportProps, otReport> {
  std::u16string DataSetName;  // the detail dataset
  TFont Font = ReportFont();
  TReportFrame Frame;
  std::uint8_t Options = kReportFirstPageHeader | kReportLastPageFooter;
  TExtended BottomMargin = TExtended::FromDouble(10);
  std::int32_t Columns = 1;
  TExtended ColumnSpace = TExtended::FromDouble(0);
  TExtended LeftMargin = TExtended::FromDouble(10);
  TExtended Length = TExtended::FromDouble(297);
  std::uint8_t Orientation = kOrientationPortrait;
  std::uint8_t PaperSize = kPaperA4;
  TExtended RightMargin = TExtended::FromDouble(10);
  bool Ruler = true;
  TExtended TopMargin = TExtended::FromDouble(10);
  TExtended Width = TExtended::FromDouble(210);
  bool PrintIfEmpty = true;
  std::u16string ReportTitle;
  bool ShowProgress = true;
  bool SnapToGrid = true;
  std::uint8_t Units = kUnitsMillimetres;
  std::int32_t Zoom = 100;  // percent
};

template <class Ar>
void visit(Ar& ar, TKsReportProps& p, std::int32_t version) {
  if (version >= 1) ar("Orientation", p.Orientation);
  ar("DataSetName", p.DataSetName);
  ar("Font", p.Font);
  ar("Frame", p.Frame);
  ar("Options", p.Options);
  ar("BottomMargin", p.BottomMargin);
  ar("Columns", p.Columns);
  ar("ColumnSpace", p.ColumnSpace);
  ar("LeftMargin", p.LeftMargin);
  ar("Length", p.Length);
  ar("Orientation", p.Orientation);
  ar("PaperSize", p.PaperSize);
  ar("RightMargin", p.RightMargin);
  ar("Ruler", p.Ruler);
  ar("TopMargin", p.TopMargin);
  ar("Width", p.Width);
  ar("PrintIfEmpty", p.PrintIfEmpty);
  ar("ReportTitle", p.ReportTitle);
  ar("ShowProgress", p.ShowProgress);
  ar("SnapToGrid", p.SnapToGrid);
  ar("Units", p.Units);
  ar("Zoom", p.Zoom);
}

// A band of the report.
struct TKsRepBandProps : TPropertyRecordOf<TKsRepBandProps, otRepBand>, TReportLook {
  bool AlignToBottom = false;
  std::uint8_t BandType = kBandTitle;  // kept as stored
  bool ForceNewColumn = false;
  bool ForceNewPage = false;
  bool HasChild = false;
  std::u16string LinkBandName;  // stored only
};

template <class Ar>
void visit(Ar& ar, TKsRepBandProps& p, std::int32_t /*version*/) {
  ar("AlignToBottom", p.AlignToBottom);
  ar("BandType", p.BandType);
  ar("Color", p.Color);
  ar("Font", p.Font);
  ar("ForceNewColumn", p.ForceNewColumn);
  ar("ForceNewPage", p.ForceNewPage);
  ar("Frame", p.Frame);
  ar("HasChild", p.HasChild);
  ar("LinkBandName", p.LinkBandName);
}

// A band printed once for every record of its own dataset.
struct TKsRepSubDetailBandProps : TPropertyRecordOf<TKsRepSubDetailBandProps, otRepSubDetailBand>,
                                  TReportLook {
  bool AlignToBottom = false;
  bool HasFooter = false;
  bool HasHeader = false;
  std::u16string DataSetName;
  bool ForceNewColumn = false;
  bool ForceNewPage = false;
  bool HasChild = false;
  std::u16string LinkBandName;    // stored only
  std::u16string MasterBandName;  // the sub-detail band that is its master; none: the report
  bool PrintBefore = false;
};

template <class Ar>
void visit(Ar& ar, TKsRepSubDetailBandProps& p, std::int32_t /*version*/) {
  ar("AlignToBottom", p.AlignToBottom);
  ar("HasFooter", p.HasFooter);
  ar("HasHeader", p.HasHeader);
  ar("Color", p.Color);
  ar("DataSetName", p.DataSetName);
  ar("Font", p.Font);
  ar("ForceNewColumn", p.ForceNewColumn);
  ar("ForceNewPage", p.ForceNewPage);
  ar("Frame", p.Frame);
  ar("HasChild", p.HasChild);
  ar("LinkBandName", p.LinkBandName);
  ar("MasterBandName", p.MasterBandName);
  ar("PrintBefore", p.PrintBefore);
}

struct TKsRepLabelProps : TPropertyRecordOf<TKsRepLabelProps, otRepLabel>, TReportTextLook {
  std::u16string Caption;
  void SetNewObjectContent(const TNewObjectContent& content) override { Caption = content.Name; }
};

template <class Ar>
void visit(Ar& ar, TKsRepLabelProps& p, std::int32_t /*version*/) {
  VisitTextPlacement(ar, p);
  ar("Caption", p.Caption);
  VisitTextLook(ar, p);
}

// A field of a dataset. Its caption is kept besides the field.
struct TKsRepDBTextProps : TPropertyRecordOf<TKsRepDBTextProps, otRepDBText>, TReportTextLook {
  std::u16string Caption;
  std::u16string DataField;
  std::u16string DataSetName;
  std::u16string Mask;
  void SetNewObjectContent(const TNewObjectContent& content) override { Caption = content.Name; }
};

template <class Ar>
void visit(Ar& ar, TKsRepDBTextProps& p, std::int32_t /*version*/) {
  VisitTextPlacement(ar, p);
  ar("Caption", p.Caption);
  ar("DataField", p.DataField);
  ar("DataSetName", p.DataSetName);
  ar("Mask", p.Mask);
  VisitTextLook(ar, p);
}

struct TKsRepDBRichTextProps : TPropertyRecordOf<TKsRepDBRichTextProps, otRepDBRichText>,
                               TReportLook {
  std::u16string DataSetName;
  std::u16string DataField;
  std::uint8_t Alignment = kAlignLeft;  // kept as stored
  bool AutoStretch = false;
};

template <class Ar>
void visit(Ar& ar, TKsRepDBRichTextProps& p, std::int32_t /*version*/) {
  ar("DataSetName", p.DataSetName);
  ar("DataField", p.DataField);
  ar("Alignment", p.Alignment);
  ar("AutoStretch", p.AutoStretch);
  VisitColorFontFrame(ar, p);
}

struct TKsRepDBImageProps : TPropertyRecordOf<TKsRepDBImageProps, otRepDBImage> {
  std::u16string DataSetName;
  std::u16string DataField;
  bool Center = true;
  bool Stretch = false;
  TReportFrame Frame;
};

template <class Ar>
void visit(Ar& ar, TKsRepDBImageProps& p, std::int32_t /*version*/) {
  ar("DataSetName", p.DataSetName);
  ar("DataField", p.DataField);
  ar("Center", p.Center);
  ar("Stretch", p.Stretch);
  ar("Frame", p.Frame);
}

// The total of a dataset's field. The expression is not stored: binding builds it as
// "SUM(" + dataset object + "." + field + ")", and until then it is what the object was given.
struct TKsRepExprProps : TPropertyRecordOf<TKsRepExprProps, otRepExpr>, TReportTextLook {
  std::u16string DataSetName;
  std::u16string DataFieldName;  // the field to total
  std::u16string Mask;
  // Run time only. Never stored.
  std::u16string Expression;
  void SetNewObjectContent(const TNewObjectContent&) override { Expression = u"SUM()"; }
};

template <class Ar>
void visit(Ar& ar, TKsRepExprProps& p, std::int32_t /*version*/) {
  ar("DataSetName", p.DataSetName);
  ar("DataFieldName", p.DataFieldName);
  ar("Mask", p.Mask);
  VisitTextPlacement(ar, p);
  VisitTextLook(ar, p);
}

// Time, date, page number, report title or record counts.
struct TKsRepSysDataProps : TPropertyRecordOf<TKsRepSysDataProps, otRepSysData>, TReportLook {
  std::uint8_t Alignment = kAlignLeft;  // kept as stored
  bool AlignToBand = false;
  bool AutoSize = false;
  std::uint8_t Data = kSysDataTime;  // kept as stored
  std::u16string Text;               // printed before the data
  bool Transparent = false;
};

template <class Ar>
void visit(Ar& ar, TKsRepSysDataProps& p, std::int32_t /*version*/) {
  ar("Alignment", p.Alignment);
  ar("AlignToBand", p.AlignToBand);
  ar("AutoSize", p.AutoSize);
  ar("Data", p.Data);
  VisitColorFontFrame(ar, p);
  ar("Text", p.Text);
  ar("Transparent", p.Transparent);
}

struct TKsRepMemoProps : TPropertyRecordOf<TKsRepMemoProps, otRepMemo>, TReportTextLook {
  std::u16string Lines;  // as stored: carriage return and line feed between lines
  void SetNewObjectContent(const TNewObjectContent& content) override { Lines = content.Name; }
};

template <class Ar>
void visit(Ar& ar, TKsRepMemoProps& p, std::int32_t /*version*/) {
  VisitTextPlacement(ar, p);
  ar("Lines", p.Lines);
  VisitTextLook(ar, p);
}

struct TKsRepRichTextProps : TPropertyRecordOf<TKsRepRichTextProps, otRepRichText>, TReportLook {
  // The text as the rich-edit control saves it, formatting included; kept byte for byte.
  std::vector<std::uint8_t> RichText;
  std::uint8_t Alignment = kAlignLeft;  // kept as stored
  bool AutoStretch = false;
};

template <class Ar>
void visit(Ar& ar, TKsRepRichTextProps& p, std::int32_t /*version*/) {
  ar("RichText", p.RichText);
  ar("Alignment", p.Alignment);
  ar("AutoStretch", p.AutoStretch);
  VisitColorFontFrame(ar, p);
}

// A picture in a band.
struct TKsRepImageProps : TPropertyRecordOf<TKsRepImageProps, otRepImage>, TImageEx {};

template <class Ar>
void visit(Ar& ar, TKsRepImageProps& p, std::int32_t /*version*/) {
  ar("Picture", p.Picture);
  VisitImagePlacement(ar, p);
}

struct TKsRepShapeProps : TPropertyRecordOf<TKsRepShapeProps, otRepShape> {
  TColor BrushColor = clWhite;
  std::uint8_t BrushStyle = kBrushStyleSolid;  // kept as stored
  TReportFrame Frame;
  TColor PenColor = clBlack;
  std::uint8_t PenMode = kPenModeCopy;     // kept as stored
  std::uint8_t PenStyle = kPenStyleSolid;  // kept as stored
  std::int32_t PenWidth = 1;
  std::uint8_t Shape = kRepShapeRectangle;  // kept as stored
};

template <class Ar>
void visit(Ar& ar, TKsRepShapeProps& p, std::int32_t /*version*/) {
  ar("BrushColor", p.BrushColor);
  ar("BrushStyle", p.BrushStyle);
  ar("Frame", p.Frame);
  ar("PenColor", p.PenColor);
  ar("PenMode", p.PenMode);
  ar("PenStyle", p.PenStyle);
  ar("PenWidth", p.PenWidth);
  ar("Shape", p.Shape);
}

// Puts the look of a Panel or DBChart object of the window into the report. Its picture is
// painted when the report is printed and is not stored.
struct TKsRepContainerProps : TPropertyRecordOf<TKsRepContainerProps, otRepContainer>, TImageEx {
  std::u16string ContainedObject;
};

template <class Ar>
void visit(Ar& ar, TKsRepContainerProps& p, std::int32_t /*version*/) {
  ar("ContainedObject", p.ContainedObject);
  VisitImagePlacement(ar, p);
}

}  // namespace ks
