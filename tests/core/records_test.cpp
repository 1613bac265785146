/*
 * Tests the binary serialization of composite records: fade parameters, text effects, table fields
 * and chart parts. Each record type carries kStreamCodes, and WriteRecord and ReadRecord use them
 * generically, while named functions such as ReadChartLegend wrap them for each type. The tests
 * check round trips, the exact fade layout, rejection of unknown versions, truncated data, nested
 * failures, out-of-range enumeration ordinals, bad list counts and nesting that is too deep. Each
 * failure must produce exactly one stream error, carrying an errno value and the read code of the
 * record that failed.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <tuple>
#include <vector>

#include "core/records/ChartParts.h"
#include "core/records/FadeParam.h"
#include "core/records/TableField.h"
#include "core/records/TextEffect.h"
#include "stream_test_support.h"

namespace ks {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::ExpectOneStreamError;

// The seed changes both the colour and the last field, so each pen in the samples differs from the
// others.
TChartPen Pen(int seed) { return TChartPen{0x102030 + seed, 5, 2, false, 3 + seed}; }

TFont Font(int seed) {
  TFont f;
  f.Name = u"Arial";
  f.Color = 0x00AA00 + seed;
  f.Size = 11 + seed;
  f.Charset = 0xA1;
  f.Style = {fsItalic, fsUnderline};
  return f;
}

TChartPointer Pointer() {
  return TChartPointer{{0x112233, 4}, false, false, 7, false, Pen(1), 3, 9, true};
}

// One value of every composite record, with values other than the defaults throughout.
auto Samples() {
  TFadeParam fade{20, true, 50, 30, false, 7, 9};

  TTextEffect effect;
  effect = {80, -30, 4, true, 12, true, 15, true, true, 0xFFFFFF, 0x123456, gsCenterToTB,
            60, 3, 0x010203, true, -4, 5, true, tmNormal, TPicture{u"TJPEGImage", {0xFF, 0xD8}}};

  TTableField field{u"Customer", 24, 40, u"CustID", u"DBQuery1", u"ID", u"Name"};
  TTableCalField cal{u"Total", 6, 8,
                     {{u"2", u"Price", u""}, {u"", u"Tax", u"100"}},
                     {{u"", u"Discount", u""}}};

  TChartSeriesCommon common;
  common.Active = false;
  common.ColorEachPoint = true;
  common.ColorSource = u"Colour";
  common.Cursor = -21;
  common.HorizAxis = 2;
  common.Marks = {Pen(2), 12, 0x00FFFF, true, Font(1), Pen(3), 4, true, true};
  common.PercentFormat = u"##0.## %";
  common.SeriesColor = 0x0000FF;
  common.ShowInLegend = false;
  common.Title = u"Sales";
  common.ValueFormat = u"#,##0.###";
  common.VertAxis = 1;
  common.XLabelsSource = u"Month";
  common.XValues = {true, u"X", 1, u"Date"};
  common.YValues = {false, u"Bar", 2, u"Amount"};

  TChartLineSeries line{3, Pen(4), false, true, true, Pointer()};
  TChartAreaSeries area{2, 0x445566, Pen(5), false, Pen(6), true, 3, true, Pointer()};
  TChartPointSeries point{Pointer()};
  TChartBarSeries bar;
  // Fills the shared bar fields through the base part. CustomBarWidth is set apart, and hbar
  // copies only the base part.
  static_cast<TChartBarFields&>(bar) = {false, {0x778899, 6}, Pen(7), 4, 55, false, 2, 15,
                                        false, false, -2.5};
  bar.CustomBarWidth = 33;
  TChartHorizBarSeries hbar;
  static_cast<TChartBarFields&>(hbar) = static_cast<const TChartBarFields&>(bar);
  TChartPieSeries pie{false, 25, Pen(8), {2, u"Other", 1.25}, true, true, 80, 90, 45};
  TChartTitle title{false, false, 2, {0x1F1F1F, 1}, 0x00FF00, Font(2), Pen(9),
                    u"Line 1\r\nLine 2", false, {4, 0x808080}};
  TChartWall wall{true, {0x2F2F2F, 3}, 0x0F0F0F, 6, false, Pen(10)};

  TChartAxis axis;
  axis.Automatic = false;
  axis.AutomaticMaximum = false;
  axis.Axis = Pen(11);
  axis.AxisValuesFormat = u"0.00";
  axis.DateTimeFormat = u"dd/mm";
  axis.Grid = Pen(12);
  axis.Increment = 0.5;
  axis.LabelsAngle = 90;
  axis.PositionPercent = 12.5;
  axis.LabelsFont = Font(3);
  axis.LabelStyle = 3;
  axis.Maximum = 1e6;
  axis.Minimum = -1e-3;
  axis.MinorTicks = Pen(13);
  axis.MinorGrid = Pen(14);
  axis.Ticks = Pen(15);
  axis.TicksInner = Pen(16);
  axis.Title = {270, u"Amount", Font(4)};
  axis.TitleSize = 14;
  axis.LabelsMultiLine = true;
  axis.EndPosition = 87.5;

  TChartLegend legend{3, 0xABCDEF, 30, Pen(17), 2, Font(5), Pen(18), 6, true, 2, false,
                      0x999999, 5, 1, 20, false};

  return std::make_tuple(fade, effect, field, cal, common, line, area, point, bar, hbar, pie,
                         title, wall, axis, legend);
}

TEST(StreamRecords, EveryCompositeRecordRoundTrips) {
  std::apply(
      [](const auto&... sample) {
        (
            [&] {
              using T = std::decay_t<decltype(sample)>;
              SCOPED_TRACE(T::kStreamCodes.Read);
              test::RecordingSink sink;
              TStreamWriter w;
              ASSERT_TRUE(WriteRecord(w, sample));
              TStreamReader r(w.Bytes());
              T back{};
              ASSERT_TRUE(ReadRecord(r, back));
              EXPECT_EQ(back, sample);
              // The reader consumes exactly what the writer produced, with no bytes left over.
              EXPECT_EQ(r.Remaining(), 0u);
              EXPECT_TRUE(sink.messages.empty());
            }(),
            ...);
      },
      Samples());
}

TEST(StreamRecords, NamedFunctionsUseTheirRecordsLayout) {
  // The named writers and readers are the generic ones under the record's own name.
  const auto samples = Samples();
  TStreamWriter w;
  ASSERT_TRUE(WriteChartLegend(w, std::get<TChartLegend>(samples)));
  ASSERT_TRUE(WriteTableCalField(w, std::get<TTableCalField>(samples)));
  TStreamReader r(w.Bytes());
  TChartLegend legend;
  TTableCalField cal;
  ASSERT_TRUE(ReadChartLegend(r, legend));
  ASSERT_TRUE(ReadTableCalField(r, cal));
  EXPECT_EQ(legend, std::get<TChartLegend>(samples));
  EXPECT_EQ(cal, std::get<TTableCalField>(samples));
}

TEST(StreamRecords, FadeParamIsThirtyBytesEndingWithFadeOutStepAgain) {
  TFadeParam fade{0x11, true, 0x22, 0x33, false, 0x44, 0x55, 0x66};
  TStreamWriter w;
  ASSERT_TRUE(WriteFadeParam(w, fade));
  // Layout: version 0, NormalAlpha 0x11, MouseAlphaEnabled as one byte, MouseOverAlpha 0x22, Fade
  // as one byte, FadeInStep 0x44, FadeOutStep 0x55, MouseDownAlpha 0x33, then FadeOutStep again.
  // That is 4+4+1+4+1+4+4+4+4 = 30 bytes. FadeTarget (0x66) is not written.
  EXPECT_EQ(w.Bytes(), (Bytes{0, 0, 0, 0, 0x11, 0, 0, 0, 1, 0x22, 0, 0, 0, 0, 0x44, 0, 0, 0,
                              0x55, 0, 0, 0, 0x33, 0, 0, 0, 0x55, 0, 0, 0}));

  // A reader takes FadeOutStep from the last field; FadeTarget is not stored.
  Bytes bytes = w.Bytes();
  // Offset 26 = 30 − 4 is the first byte of the second FadeOutStep. Reading back gives 0x77, not
  // 0x55.
  bytes[26] = 0x77;
  TStreamReader r(bytes);
  TFadeParam back;
  ASSERT_TRUE(ReadFadeParam(r, back));
  EXPECT_EQ(back.FadeOutStep, 0x77);
  EXPECT_EQ(back.MouseDownAlpha, 0x33);
  // FadeTarget comes back as 100, not the 0x66 that was written.
  EXPECT_EQ(back.FadeTarget, 100);
}

TEST(StreamRecords, UnknownVersionReportsOnlyTheDataVersionErrorAndReadsNoFurther) {
  const struct {
    const char* what;
    std::int32_t version;
  } cases[] = {{"newer", 1}, {"negative", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TStreamWriter w;
    w.WriteInt32(c.version);
    w.WriteInt32(5);
    test::RecordingSink sink;
    TStreamReader r(w.Bytes());
    TFadeParam fade;
    EXPECT_FALSE(ReadFadeParam(r, fade));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].title, u"Data Error");
    EXPECT_EQ(sink.messages[0].text, u"Invalid data, maybe software version problem.");
    EXPECT_EQ(sink.messages[0].icon, TMessageIcon::Information);
    // Only the four version bytes are consumed, and the record is left at its defaults.
    EXPECT_EQ(r.Position(), 4u);
    EXPECT_EQ(fade, TFadeParam{});
  }
}

TEST(StreamRecords, TruncatedRecordFailsWithItsOwnCode) {
  const auto samples = Samples();
  TStreamWriter w;
  ASSERT_TRUE(WriteRecord(w, std::get<TTableField>(samples)));
  Bytes bytes = w.Bytes();
  // Dropping one byte makes the last field short, so the error is ENODATA.
  bytes.resize(bytes.size() - 1);
  test::RecordingSink sink;
  TStreamReader r(bytes);
  TTableField field;
  EXPECT_FALSE(ReadTableField(r, field));
  ExpectOneStreamError(sink, ENODATA, kTableFieldCodes.Read);
}

TEST(StreamRecords, NestedRecordReportsOnceWithItsOwnCode) {
  // A chart title whose font is cut short: the font reports, the title only fails.
  const auto samples = Samples();
  TStreamWriter w;
  ASSERT_TRUE(WriteChartTitle(w, std::get<TChartTitle>(samples)));
  // The version and the fields before Font take 4+1+1+1+5+4 = 16 bytes. The cut keeps 6 bytes of
  // the font.
  const std::size_t fontStart = 4 + 1 + 1 + 1 + 5 + 4;
  Bytes bytes(w.Bytes().begin(), w.Bytes().begin() + fontStart + 6);
  test::RecordingSink sink;
  TStreamReader r(bytes);
  TChartTitle title;
  EXPECT_FALSE(ReadChartTitle(r, title));
  // Only the font reports, with its own code. The title fails without a second message.
  ExpectOneStreamError(sink, ENODATA, kFontCodes.Read);

  // A text effect whose texture picture names an unknown class: the picture's code.
  TTextEffect effect = std::get<TTextEffect>(samples);
  effect.TexturePicture.ClassName = u"TJPEGImage";
  TStreamWriter e;
  ASSERT_TRUE(WriteTextEffect(e, effect));
  Bytes effectBytes = e.Bytes();
  // Counting back from the end: the 2 picture data bytes, their 4-byte count, then the 10-unit
  // class name in 20 bytes. So the name starts 26 bytes before the end.
  const std::size_t nameAt = effectBytes.size() - 2 - 4 - 20;  // the T of "TJPEGImage"
  ASSERT_EQ(effectBytes[nameAt], 'T');
  effectBytes[nameAt] = 'X';
  test::RecordingSink sink2;
  TStreamReader re(effectBytes);
  TTextEffect back;
  EXPECT_FALSE(ReadTextEffect(re, back));
  // A class name other than "TJPEGImage" is reported with EBADMSG under the picture's code.
  ExpectOneStreamError(sink2, EBADMSG, kPictureCodes.Read);
}

TEST(StreamRecords, OrdinalsOutsideTheirEnumerationFail) {
  TStreamWriter w;
  ASSERT_TRUE(WriteTextEffect(w, TTextEffect{}));
  Bytes bytes = w.Bytes();
  // The version and two other int32 fields (12 bytes), then the byte and int32 fields up to the
  // gradient style: 12+1+4+1+4+1+1+4+4 = 36.
  const std::size_t gradientStyleAt = 4 * 3 + 1 + 4 + 1 + 4 + 1 + 1 + 4 + 4;
  ASSERT_EQ(bytes[gradientStyleAt], gsLeftToRight);
  // 6 is outside the gradient style ordinals, so the text effect fails with EBADMSG under its own
  // code.
  bytes[gradientStyleAt] = 6;
  test::RecordingSink sink;
  TStreamReader r(bytes);
  TTextEffect effect;
  EXPECT_FALSE(ReadTextEffect(r, effect));
  ExpectOneStreamError(sink, EBADMSG, kTextEffectCodes.Read);
}

TEST(StreamRecords, CalculatedFieldCountsAreChecked) {
  const struct {
    const char* what;
    std::int32_t plusCount;
    int errnum;
  } cases[] = {{"negative", -1, EBADMSG}, {"more than the bytes hold", 0x10000000, ENODATA}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TStreamWriter w;
    // Version 0, the name "F", a byte and an int32, then the count of plus fields and the count of
    // minus fields.
    w.WriteInt32(0);
    w.WriteString(u"F");
    w.WriteByte(1);
    w.WriteInt32(4);
    w.WriteInt32(c.plusCount);
    w.WriteInt32(0);
    test::RecordingSink sink;
    TStreamReader r(w.Bytes());
    TTableCalField field;
    EXPECT_FALSE(ReadTableCalField(r, field));
    ExpectOneStreamError(sink, c.errnum, kTableCalFieldCodes.Read);
    // A failed count leaves the list empty instead of partly filled.
    EXPECT_TRUE(field.PlusFields.empty());
  }
}

// A recursive layout, as object trees are: nesting is capped instead of exhausting the stack.
struct TNode {
  // The second code is the read code, the one the cap failure reports below.
  static constexpr TStreamCodes kStreamCodes{1, 2};
  std::vector<TNode> Children;
};

template <class Ar>
void visit(Ar& ar, TNode& node) {
  ar("Children", node.Children);
}

TEST(StreamRecords, NestingDeeperThanTheCapFails) {
  // Each level is a one-element count followed by its child, ending in a count of 0, so depth n
  // nests n children.
  auto chain = [](int depth) {
    TStreamWriter w;
    for (int i = 0; i < depth; ++i) w.WriteInt32(1);
    w.WriteInt32(0);
    return w.TakeBytes();
  };
  {
    test::RecordingSink sink;
    // One level under kMaxNestingDepth still reads.
    const Bytes bytes = chain(kMaxNestingDepth - 1);
    TStreamReader r(bytes);
    TNode root;
    EXPECT_TRUE(ReadRecord(r, root));
    EXPECT_TRUE(sink.messages.empty());
  }
  {
    test::RecordingSink sink;
    const Bytes bytes = chain(100000);
    TStreamReader r(bytes);
    TNode root;
    EXPECT_FALSE(ReadRecord(r, root));
    // Far past the cap, reading fails with EBADMSG under the node's read code instead of
    // overflowing the stack.
    ExpectOneStreamError(sink, EBADMSG, 2);
  }
}

}  // namespace
}  // namespace ks
