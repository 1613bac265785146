/*
 * Tests for the report kinds' property records and for TExtended, the 10-byte extended float used
 * for the report's margins and sizes. The Layout here adds Ext and shorthand for the font, frame
 * and look groups that many report kinds share, and FilledFont, kFilledFrame and Fill set the
 * matching non-default values on records. Each kind's default and filled blocks are checked
 * against hand-built layouts. Further tests cover the factory, the report's doubled orientation
 * byte, version checks, truncation codes, oversized rich-text counts and the content a new object
 * receives.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/objects/PropertyRecord.h"
#include "core/objects/kinds/KindGroups.h"
#include "core/objects/kinds/ReportKinds.h"
#include "kinds_test_support.h"

namespace ks {
namespace {

using namespace test;

// Stored bytes written out by hand, field by field.
struct Layout : TLayoutOf<Layout> {
  // An extended value: the 64-bit mantissa, then sign and exponent, little-endian.
  Layout& Ext(std::uint64_t mantissa, std::uint16_t signExponent) {
    // Ten bytes in all: the 64-bit mantissa with its explicit integer bit, then a word with the
    // sign in its top bit and the exponent, biased by 16383 (0x3FFF), below it.
    Le(mantissa, 8);
    return Le(signExponent, 2);
  }

  // Arial 10 in window text colour, default character set, no style.
  Layout& DefaultFont() { return Str(u"Arial").I32(0xFF000008).I32(10).U8(1).U8(0); }
  // Black, no sides, solid, width 1.
  Layout& DefaultFrame() { return I32(0).U8(0).U8(0).U8(0).U8(0).U8(0).I32(1); }
  // A look is the colour, white by default, followed by the font and then the frame.
  Layout& DefaultLook() { return I32(0xFFFFFF).DefaultFont().DefaultFrame(); }
  // The values of Filled() below.
  Layout& FilledFont() { return Str(u"Courier New").I32(0x800000).I32(12).U8(0xEE).U8(5); }
  // Green, sides true, false, true, false, the byte 2 and width 3, the same values as
  // kFilledFrame.
  Layout& FilledFrame() { return I32(0x00FF00).U8(1).U8(0).U8(1).U8(0).U8(2).I32(3); }
  Layout& FilledLook() { return I32(0x00C0FF).FilledFont().FilledFrame(); }
};

// Builds the font that Layout::FilledFont writes; its style set {fsBold, fsUnderline} is stored as
// the single byte 5 after the charset 0xEE.
TFont FilledFont() {
  TFont f;
  f.Name = u"Courier New";
  f.Color = 0x800000;
  f.Size = 12;
  f.Charset = 0xEE;
  f.Style = {fsBold, fsUnderline};
  return f;
}
const TReportFrame kFilledFrame{0x00FF00, true, false, true, false, 2, 3};

// Gives any record holding a TReportLook the values that Layout::FilledLook writes.
void Fill(TReportLook& look) {
  look.Color = 0x00C0FF;
  look.Font = FilledFont();
  look.Frame = kFilledFrame;
}

// Writes one value through the binary archive; the field name does not reach the bytes, since the
// cases compare against the bare 10 bytes of Ext.
Bytes WriteExtended(TExtended x) {
  TStreamWriter w;
  TBinaryWriteArchive ar(w);
  ar("Value", x);
  return w.Bytes();
}

template <class T>
std::unique_ptr<TPropertyRecord> New() {
  return std::make_unique<T>();
}

TEST(ExtendedValue, ConvertsHandMadeValuesBothWays) {
  // For example, -2.5 is -1.25 × 2^1, so the mantissa is binary 1.01 (0xA000…) and the word is the
  // sign bit plus 0x3FFF + 1, giving 0xC000. Likewise 72 is 1.125 × 2^6, giving 0x9000… with
  // 0x4005.
  const struct {
    double value;
    Bytes stored;
  } cases[] = {
      {1.0, Layout().Ext(0x8000000000000000, 0x3FFF).bytes},
      {-2.5, Layout().Ext(0xA000000000000000, 0xC000).bytes},
      {0.0, Layout().Ext(0, 0).bytes},
      {72.0, Layout().Ext(0x9000000000000000, 0x4005).bytes},
      {-0.0, Layout().Ext(0, 0x8000).bytes},
      {std::numeric_limits<double>::infinity(), Layout().Ext(0x8000000000000000, 0x7FFF).bytes},
      // The smallest subnormal double, 2^-1074, is a normal extended value.
      {std::numeric_limits<double>::denorm_min(),
       Layout().Ext(0x8000000000000000, 16383 - 1074).bytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Each value must write its hand-made bytes, convert back to the same double and keep its
    // sign; the signbit check is what separates -0.0 from 0.0, which compare equal.
    const TExtended x = TExtended::FromDouble(c.value);
    EXPECT_EQ(WriteExtended(x), c.stored);
    EXPECT_EQ(x.ToDouble(), c.value);
    EXPECT_EQ(std::signbit(x.ToDouble()), std::signbit(c.value));
  }
  // NaN is checked with isnan because it never compares equal to itself.
  EXPECT_TRUE(std::isnan(TExtended::FromDouble(std::nan("")).ToDouble()));
  // Beyond the range of a double.
  EXPECT_EQ(TExtended::FromParts(false, 0x7000, 0x8000000000000000).ToDouble(),
            std::numeric_limits<double>::infinity());
  // The exponent 0x7000 above lies 12289 over the bias, past a double's largest exponent of 1023.
  // The exponent 0x0100 lies 16127 under it, far below a double's range, so the negative value
  // becomes -0.0.
  EXPECT_EQ(TExtended::FromParts(true, 0x0100, 0x8000000000000000).ToDouble(), -0.0);
  // 1 + 2^-63 has no double: it converts to the nearest one, and its bits stay as they are.
  const TExtended fine = TExtended::FromParts(false, 0x3FFF, 0x8000000000000001);
  EXPECT_EQ(fine.ToDouble(), 1.0);
  // Equality compares the stored bits, so a value that converts to 1.0 still differs from
  // FromDouble(1.0).
  EXPECT_NE(fine, TExtended::FromDouble(1.0));
}

// Each kind's new record and a record with its fields changed write the layout computed by hand,
// and reading that layout into a fresh record writes it again unchanged.
TEST(ReportKinds, RecordsWriteAndReadTheirLayout) {
  // The mantissa of 10 = 1.25 × 2^3: with exponent 0x4002 it is 10, with 0x4003 it is 20 and with
  // 0xC003 it is -20.
  const std::uint64_t kTen = 0xA000000000000000;
  // Report blocks are version 1 and open with a leading orientation byte. The filled case shows
  // the order: data set name, font, frame, options, bottom margin, columns, column space, left
  // margin, length, the later orientation, paper size, right margin, ruler, top margin, width,
  // print-if-empty, title, a byte no case changes, snap to grid, units and zoom. The default 297
  // is 1.16015625 × 2^8: binary 1.0010100100 gives 0x9480… and 0x3FFF + 8 gives 0x4007.
  const LayoutCase cases[] = {
      {"Report defaults: A4 portrait in millimetres", New<TKsReportProps>,
       Layout()
           .I32(1)
           .U8(0)
           .Str(u"")
           .DefaultFont()
           .DefaultFrame()
           .U8(3)
           .Ext(kTen, 0x4002)
           .I32(1)
           .Ext(0, 0)
           .Ext(kTen, 0x4002)
           .Ext(0x9480000000000000, 0x4007)  // 297
           .U8(0)
           .U8(9)
           .Ext(kTen, 0x4002)
           .U8(1)
           .Ext(kTen, 0x4002)
           .Ext(0xD200000000000000, 0x4006)  // 210
           .U8(1)
           .Str(u"")
           .U8(1)
           .U8(1)
           .U8(0)
           .I32(100)
           .bytes},
      {"Report",
       [] {
         // Landscape is written as 1 in both orientation bytes, and these two options together as
         // the byte 5.
         return Make<TKsReportProps>([](TKsReportProps& p) {
           p.Orientation = kOrientationLandscape;
           p.DataSetName = u"Orders";
           p.Font = FilledFont();
           p.Frame = kFilledFrame;
           p.Options = kReportCompression | kReportFirstPageHeader;
           // 1 + 2^-63: no double holds it.
           p.BottomMargin = TExtended::FromParts(false, 0x3FFF, 0x8000000000000001);
           p.Columns = 2;
           // 1.5 is binary 1.1, so its mantissa is 0xC000… with the bare bias 0x3FFF as exponent.
           p.ColumnSpace = TExtended::FromDouble(1.5);
           p.LeftMargin = TExtended::FromDouble(20);
           p.Length = TExtended::FromDouble(11);
           p.PaperSize = kPaperLetter;
           p.RightMargin = TExtended::FromDouble(-20);
           p.Ruler = false;
           p.TopMargin = TExtended::FromDouble(25);
           // 8.5 = 1.0625 × 2^3, binary 1.0001, giving 0x8800… and 0x4002; 11 = 1.375 × 2^3 and 25
           // = 1.5625 × 2^4 follow the same way.
           p.Width = TExtended::FromDouble(8.5);
           p.PrintIfEmpty = false;
           p.ReportTitle = u"Sales";
           p.SnapToGrid = false;
           p.Units = kUnitsInches;
           p.Zoom = 75;
         });
       },
       Layout()
           .I32(1)
           .U8(1)
           .Str(u"Orders")
           .FilledFont()
           .FilledFrame()
           .U8(5)
           .Ext(0x8000000000000001, 0x3FFF)
           .I32(2)
           .Ext(0xC000000000000000, 0x3FFF)  // 1.5
           .Ext(kTen, 0x4003)                // 20
           .Ext(0xB000000000000000, 0x4002)  // 11
           .U8(1)
           .U8(1)
           .Ext(kTen, 0xC003)                // -20
           .U8(0)
           .Ext(0xC800000000000000, 0x4003)  // 25
           .Ext(0x8800000000000000, 0x4002)  // 8.5
           .U8(0)
           .Str(u"Sales")
           .U8(1)
           .U8(0)
           .U8(1)
           .I32(75)
           .bytes},
      {"RepBand defaults", New<TKsRepBandProps>,
       Layout().I32(0).U8(0).U8(0).I32(0xFFFFFF).DefaultFont().U8(0).U8(0).DefaultFrame().U8(0)
           .Str(u"").bytes},
      {"RepBand",
       [] {
         // A band stores AlignToBottom, BandType, the look's colour and font, ForceNewColumn, a
         // byte no case changes, the frame, HasChild and LinkBandName. Its look is split around
         // those two bytes, so the layout cannot use FilledLook.
         return Make<TKsRepBandProps>([](TKsRepBandProps& p) {
           p.AlignToBottom = true;
           p.BandType = 10;  // the platform's wild value, kept as stored
           Fill(p);
           p.ForceNewColumn = true;
           p.HasChild = true;
           p.LinkBandName = u"RepBand2";
         });
       },
       Layout().I32(0).U8(1).U8(10).I32(0x00C0FF).FilledFont().U8(1).U8(0).FilledFrame().U8(1)
           .Str(u"RepBand2").bytes},
      {"RepSubDetailBand defaults", New<TKsRepSubDetailBandProps>,
       Layout().I32(0).U8(0).U8(0).U8(0).I32(0xFFFFFF).Str(u"").DefaultFont().U8(0).U8(0)
           .DefaultFrame().U8(0).Str(u"").Str(u"").U8(0).bytes},
      {"RepSubDetailBand",
       [] {
         // A sub-detail band stores DataSetName between the colour and the font. Its leading bytes
         // are AlignToBottom, HasFooter and HasHeader, and the bytes after the font are
         // ForceNewColumn and ForceNewPage.
         return Make<TKsRepSubDetailBandProps>([](TKsRepSubDetailBandProps& p) {
           p.HasFooter = true;
           Fill(p);
           p.DataSetName = u"Lines";
           p.ForceNewPage = true;
           p.LinkBandName = u"Link";
           p.MasterBandName = u"RepSubDetail1";
           p.PrintBefore = true;
         });
       },
       Layout().I32(0).U8(0).U8(1).U8(0).I32(0x00C0FF).Str(u"Lines").FilledFont().U8(0).U8(1)
           .FilledFrame().U8(0).Str(u"Link").Str(u"RepSubDetail1").U8(1).bytes},
      {"RepSubDetailBand, other flags",
       [] {
         return Make<TKsRepSubDetailBandProps>([](TKsRepSubDetailBandProps& p) {
           // The chained assignment sets all four flags true, filling the bytes the previous case
           // leaves at zero.
           p.AlignToBottom = p.HasHeader = p.ForceNewColumn = p.HasChild = true;
         });
       },
       Layout().I32(0).U8(1).U8(0).U8(1).I32(0xFFFFFF).Str(u"").DefaultFont().U8(1).U8(0)
           .DefaultFrame().U8(1).Str(u"").Str(u"").U8(0).bytes},
      {"RepLabel defaults", New<TKsRepLabelProps>,
       Layout().I32(0).U8(0).U8(0).U8(0).U8(0).Str(u"").DefaultLook().U8(0).U8(1).bytes},
      {"RepLabel",
       [] {
         // kAlignCenter is stored as the byte 2, and kAlignRight in the cases below as 1.
         return Make<TKsRepLabelProps>([](TKsRepLabelProps& p) {
           p.Alignment = kAlignCenter;
           p.AlignToBand = true;
           p.AutoStretch = true;
           p.Caption = u"Total:";
           Fill(p);
           p.Transparent = true;
           p.WordWrap = false;
         });
       },
       Layout().I32(0).U8(2).U8(1).U8(0).U8(1).Str(u"Total:").FilledLook().U8(1).U8(0).bytes},
      {"RepDBText defaults", New<TKsRepDBTextProps>,
       Layout().I32(0).U8(0).U8(0).U8(0).U8(0).Str(u"").Str(u"").Str(u"").Str(u"")
           .DefaultLook().U8(0).U8(1).bytes},
      {"RepDBText",
       [] {
         return Make<TKsRepDBTextProps>([](TKsRepDBTextProps& p) {
           p.Alignment = kAlignRight;
           p.AutoSize = true;
           p.Caption = u"Name";
           p.DataField = u"CustName";
           p.DataSetName = u"Customers";
           p.Mask = u"@";
           Fill(p);
           p.WordWrap = false;
         });
       },
       Layout().I32(0).U8(1).U8(0).U8(1).U8(0).Str(u"Name").Str(u"CustName").Str(u"Customers")
           .Str(u"@").FilledLook().U8(0).U8(0).bytes},
      {"RepDBRichText defaults", New<TKsRepDBRichTextProps>,
       Layout().I32(0).Str(u"").Str(u"").U8(0).U8(0).DefaultLook().bytes},
      {"RepDBRichText",
       [] {
         return Make<TKsRepDBRichTextProps>([](TKsRepDBRichTextProps& p) {
           p.DataSetName = u"Notes";
           p.DataField = u"Body";
           p.Alignment = kAlignCenter;
           p.AutoStretch = true;
           Fill(p);
         });
       },
       Layout().I32(0).Str(u"Notes").Str(u"Body").U8(2).U8(1).FilledLook().bytes},
      {"RepDBImage defaults", New<TKsRepDBImageProps>,
       Layout().I32(0).Str(u"").Str(u"").U8(1).U8(0).DefaultFrame().bytes},
      {"RepDBImage",
       [] {
         return Make<TKsRepDBImageProps>([](TKsRepDBImageProps& p) {
           p.DataSetName = u"Goods";
           p.DataField = u"Photo";
           p.Center = false;
           p.Stretch = true;
           p.Frame = kFilledFrame;
         });
       },
       Layout().I32(0).Str(u"Goods").Str(u"Photo").U8(0).U8(1).FilledFrame().bytes},
      {"RepExpr defaults", New<TKsRepExprProps>,
       Layout().I32(0).Str(u"").Str(u"").Str(u"").U8(0).U8(0).U8(0).U8(0).DefaultLook().U8(0)
           .U8(1).bytes},
      {"RepExpr",
       [] {
         return Make<TKsRepExprProps>([](TKsRepExprProps& p) {
           p.DataSetName = u"Orders";
           p.DataFieldName = u"Total";
           p.Mask = u"#,##0.00";
           p.Alignment = kAlignRight;
           p.AlignToBand = true;
           p.AutoSize = true;
           Fill(p);
           p.Transparent = true;
           p.WordWrap = false;
           p.Expression = u"SUM(Orders.Total)";  // not stored
         });
       },
       Layout().I32(0).Str(u"Orders").Str(u"Total").Str(u"#,##0.00").U8(1).U8(1).U8(1).U8(0)
           .FilledLook().U8(1).U8(0).bytes},
      {"RepSysData defaults", New<TKsRepSysDataProps>,
       Layout().I32(0).U8(0).U8(0).U8(0).U8(0).DefaultLook().Str(u"").U8(0).bytes},
      {"RepSysData",
       [] {
         return Make<TKsRepSysDataProps>([](TKsRepSysDataProps& p) {
           p.Alignment = kAlignRight;
           p.AutoSize = true;
           // kSysDataPageNumber is stored as the byte 3.
           p.Data = kSysDataPageNumber;
           Fill(p);
           p.Text = u"Page ";
           p.Transparent = true;
         });
       },
       Layout().I32(0).U8(1).U8(0).U8(1).U8(3).FilledLook().Str(u"Page ").U8(1).bytes},
      {"RepMemo defaults", New<TKsRepMemoProps>,
       Layout().I32(0).U8(0).U8(0).U8(0).U8(0).Str(u"").DefaultLook().U8(0).U8(1).bytes},
      {"RepMemo",
       [] {
         return Make<TKsRepMemoProps>([](TKsRepMemoProps& p) {
           p.AlignToBand = true;
           p.AutoSize = true;
           // Lines is one string with its CR LF kept inside it.
           p.Lines = u"One\r\nTwo";
           Fill(p);
           p.Transparent = true;
         });
       },
       Layout().I32(0).U8(0).U8(1).U8(1).U8(0).Str(u"One\r\nTwo").FilledLook().U8(1).U8(1).bytes},
      {"RepRichText defaults", New<TKsRepRichTextProps>,
       Layout().I32(0).I32(0).U8(0).U8(0).DefaultLook().bytes},
      {"RepRichText",
       [] {
         return Make<TKsRepRichTextProps>([](TKsRepRichTextProps& p) {
           // Rich text is raw bytes: their count, 9, goes first as a 32-bit word, and the zero and
           // 0xFF bytes pass unchanged.
           p.RichText = {'{', '\\', 'r', 't', 'f', '1', 0, 0xFF, '}'};
           p.Alignment = kAlignRight;
           p.AutoStretch = true;
           Fill(p);
         });
       },
       Layout().I32(0).I32(9).Raw({'{', '\\', 'r', 't', 'f', '1', 0, 0xFF, '}'}).U8(1).U8(1)
           .FilledLook().bytes},
      {"RepImage defaults", New<TKsRepImageProps>, Layout().I32(0).I32(0).U8(0).U8(0).U8(0).bytes},
      {"RepImage",
       [] {
         return Make<TKsRepImageProps>([](TKsRepImageProps& p) {
           // A report picture is stored like the image's: class name, a data length of 3, then the
           // data.
           p.Picture = TPicture{u"TJPEGImage", {0xFF, 0xD8, 0xFF}};
           p.AutoSize = true;
           p.Stretch = true;
           p.Transparent = true;  // not stored for a report image
         });
       },
       Layout().I32(0).Str(u"TJPEGImage").I32(3).Raw({0xFF, 0xD8, 0xFF}).U8(1).U8(0).U8(1).bytes},
      {"RepShape defaults", New<TKsRepShapeProps>,
       Layout().I32(0).I32(0xFFFFFF).U8(0).DefaultFrame().I32(0).U8(4).U8(0).I32(1).U8(0).bytes},
      {"RepShape",
       [] {
         // Stored order: brush colour and style, frame, pen colour, mode, style and width, then
         // the figure.
         return Make<TKsRepShapeProps>([](TKsRepShapeProps& p) {
           p.BrushColor = 0x00FFFF;
           p.BrushStyle = 1;
           p.Frame = kFilledFrame;
           p.PenColor = 0xFF0000;
           p.PenMode = 6;
           p.PenStyle = 2;
           p.PenWidth = 4;
           p.Shape = 7;  // a figure the designer does not offer, kept as stored
         });
       },
       Layout().I32(0).I32(0x00FFFF).U8(1).FilledFrame().I32(0xFF0000).U8(6).U8(2).I32(4).U8(7)
           .bytes},
      {"RepContainer defaults", New<TKsRepContainerProps>,
       Layout().I32(0).Str(u"").U8(0).U8(0).U8(0).bytes},
      {"RepContainer",
       [] {
         return Make<TKsRepContainerProps>([](TKsRepContainerProps& p) {
           p.ContainedObject = u"DBChart1";
           p.Center = true;
           p.Stretch = true;
         });
       },
       Layout().I32(0).Str(u"DBChart1").U8(0).U8(1).U8(1).bytes},
  };
  ExpectLayouts(cases);
}

TEST(ReportKinds, GroupMakesOnlyItsOwnKinds) {
  // The loop walks the enumerators from otReport to otRepContainer as one run of report kinds;
  // each must come back from the common factory with its own kind, while NewReportKindProps
  // declines a media kind and a scroll bar.
  for (int k = otReport; k <= otRepContainer; ++k) {
    const auto kind = static_cast<TObjectType>(k);
    const auto record = NewPropertyRecord(kind);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Kind(), kind);
  }
  EXPECT_EQ(NewReportKindProps(otImage), nullptr);
  EXPECT_EQ(NewReportKindProps(otScrollBar), nullptr);
}

TEST(ReportKinds, OrientationIsAppliedInStoredOrder) {
  // Version 0 has no leading orientation; version 1 stores it twice and the later one wins.
  const struct {
    std::int32_t version;
    std::uint8_t leading, later;
  } cases[] = {{0, 0, 1}, {1, 1, 0}, {1, 0, 1}};
  // Writing the report puts Orientation into both bytes; byte 4, just after the version word, is
  // the leading one.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << ", later " << int(c.later));
    TKsReportProps report;
    report.Orientation = c.later;
    Bytes block = WriteBlock(report);
    // For version 0 the leading byte is removed and the first byte of the little-endian version
    // word is cleared, turning 1 into 0. For version 1 only the leading byte is overwritten, so in
    // {1, 1, 0} it disagrees with the later byte.
    if (c.version == 0) {
      block.erase(block.begin() + 4);
      block[0] = 0;
    } else {
      block[4] = c.leading;
    }
    RecordingSink sink;
    const auto back = ReadBlock(otReport, block);
    ASSERT_TRUE(back);
    // Whatever the leading byte holds, the later byte decides the result.
    EXPECT_EQ(static_cast<const TKsReportProps&>(*back).Orientation, c.later);
    EXPECT_TRUE(sink.messages.empty());
  }
}

TEST(ReportKinds, UnknownVersionFailsAndMakesNoObject) {
  // The report reads versions 0 and 1, and every other report kind reads only 0, so the loop adds
  // each of those with version 1.
  std::vector<std::pair<TObjectType, std::int32_t>> cases = {{otReport, 2}, {otReport, -1}};
  for (int k = otRepBand; k <= otRepContainer; ++k) cases.emplace_back(TObjectType(k), 1);
  for (const auto& [kind, version] : cases) ExpectVersionRejected(kind, version);
}

TEST(ReportKinds, TruncatedBlockFailsWithTheCodeOfWhatWasBeingRead) {
  // Cut by one byte, every block fails in its last field, which is the kind's own.
  const std::pair<TObjectType, int> lastByte[] = {
      {otReport, 4030},       {otRepBand, 4028},    {otRepSubDetailBand, 4026},
      {otRepLabel, 4024},     {otRepDBText, 4022},  {otRepDBRichText, 4010},
      {otRepDBImage, 4006},   {otRepExpr, 4014},    {otRepSysData, 4020},
      {otRepMemo, 4012},      {otRepRichText, 4008}, {otRepImage, 4004},
      {otRepShape, 4018},     {otRepContainer, 4004}};
  // Each default block loses its final byte, so the read runs out of data (ENODATA) in the last
  // field; the image and the container expect the same code.
  for (const auto& [kind, code] : lastByte) {
    SCOPED_TRACE(int(kind));
    Bytes block = NewBlock(kind);
    block.pop_back();
    ExpectReadFails(kind, block, ENODATA, code);
  }

  // A nested font or picture reports with its own code, once.
  const struct {
    TObjectType kind;
    std::size_t keep;
    int code;
  } nested[] = {{otReport, 12, 5208}, {otRepBand, 20, 5208}, {otRepImage, 6, 5206}};
  // The band's font starts at byte 10, after version, AlignToBottom, BandType and colour, so
  // keeping 20 ends inside it, as keeping 12 does for the report. The report image's picture class
  // name starts at byte 4, so 6 ends inside it.
  for (const auto& c : nested) ExpectCutFails(c.kind, c.keep, c.code);
}

TEST(ReportKinds, RichTextCountBeyondTheBlockFailsBeforeReading) {
  // Neither count fits in the two bytes that follow, so the read must fail short of data with the
  // rich text's own code.
  for (std::int32_t count : {1000000, 0x7FFFFFFF}) {
    ExpectReadFails(otRepRichText, Layout().I32(0).I32(count).Raw({'{', '}'}).bytes, ENODATA,
                    4008);
  }
  // A negative count is malformed rather than short, so the error is EBADMSG, still with code
  // 4008.
  ExpectReadFails(otRepRichText, Layout().I32(0).I32(-1).bytes, EBADMSG, 4008);
}

TEST(ReportKinds, NewObjectsGetTheirContent) {
  // The content carries the new object's name, which label, DB text and memo take as their text.
  const TNewObjectContent content{u"RepLabel1"};
  TKsRepLabelProps label;
  label.SetNewObjectContent(content);
  EXPECT_EQ(label.Caption, u"RepLabel1");

  TKsRepDBTextProps dbText;
  dbText.SetNewObjectContent(content);
  EXPECT_EQ(dbText.Caption, u"RepLabel1");

  TKsRepMemoProps memo;
  memo.SetNewObjectContent(content);
  EXPECT_EQ(memo.Lines, u"RepLabel1");  // one line, no line break after it

  // The expression is not stored: a new RepExpr writes the same block as a default one.
  TKsRepExprProps expr;
  // From the name RepSUM1 the expression becomes SUM().
  expr.SetNewObjectContent({u"RepSUM1"});
  EXPECT_EQ(expr.Expression, u"SUM()");
  EXPECT_EQ(WriteBlock(expr), WriteBlock(TKsRepExprProps{}));

  // A new report's invisibility belongs to its object record, not to its properties.
  TKsReportProps report;
  report.SetNewObjectContent({u"Report1"});
  EXPECT_EQ(WriteBlock(report), WriteBlock(TKsReportProps{}));
}

}  // namespace
}  // namespace ks
