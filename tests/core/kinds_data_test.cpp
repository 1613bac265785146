/*
 * Checks how the data-aware property records are written and read back. Every kind in
 * DataKindRecords must round-trip with its defaults and with every field set, where TFillArchive
 * sets the fields through visit. Selected kinds are compared byte for byte against layouts built
 * with BlockBuilder, whose Part splices in nested records from their own writers. The failure
 * cases are a wrong version, truncation, impossible counts, an unknown chart series kind and a bad
 * connection type; each must leave exactly the message that RecordingSink captures.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <tuple>
#include <vector>

#include "core/objects/KindTable.h"
#include "core/objects/kinds/DBConnection.h"
#include "core/objects/kinds/DataKinds.h"
#include "kinds_test_support.h"

namespace ks {
namespace {

using namespace test;

using DataKindRecords =
    std::tuple<TKsDBQueryProps, TKsDBTableProps, TKsDBNavigatorProps, TKsDBGridProps,
               TKsDBTextProps, TKsDBEditProps, TKsDBMemoProps, TKsDBListBoxProps,
               TKsDBComboBoxProps, TKsDBRadioGroupProps, TKsDBCheckBoxProps,
               TKsDBLookupListBoxProps, TKsDBLookupComboBoxProps, TKsDBRichTextProps,
               TKsDBImageProps, TKsDBChartProps>;

// Calls `each` once for every record type in DataKindRecords, in tuple order, and passes it a
// value-initialised record it may change freely.
template <class F>
void ForEachDataKind(F each) {
  // The comma fold makes the calls run left to right, so a failure trace follows the order of the
  // tuple.
  std::apply([&](auto... records) { (each(records), ...); }, DataKindRecords{});
}

// Gives every field a visit reaches a value other than its default, each number and string a
// different one, and every list two items; a series' kind comes out from 1 to 5.
class TFillArchive : public TArchiveBase<TFillArchive> {
 public:
  // Marked as reading because its Field overloads assign into the record rather than take values
  // from it.
  static constexpr bool kIsReading = true;
  std::int32_t Version(std::int32_t current) { return current; }

  // The counter is shared by every overload, so the first int32 visited becomes 1001, and a later
  // one at counter 5 becomes 1005; no two numeric fields get the same value.
  void Field(const char*, std::int32_t& v) { v = 1000 + Next(); }
  void Field(const char*, std::uint32_t& v) { v = 2000u + static_cast<unsigned>(Next()); }
  // Negated counter values (-1, -2, ...) keep each int16 distinct from the other fields and
  // non-zero.
  void Field(const char*, std::int16_t& v) { v = static_cast<std::int16_t>(-Next()); }
  // 1 + n % 5 stays in 1..5; for example, counter 7 gives 1 + 2 = 3.
  void Field(const char*, std::uint8_t& v) { v = static_cast<std::uint8_t>(1 + Next() % 5); }
  // Flipping rather than setting guarantees the bool differs from whatever it held before.
  void Field(const char*, bool& v) { v = !v; }
  void Field(const char*, double& v) { v = Next() + 0.25; }
  // Builds "v" plus the counter's decimal digits, for example u"v12" for counter 12; the digits
  // are ASCII, so widening each char to char16_t keeps them.
  void Field(const char*, std::u16string& v) {
    v = u"v";
    for (char c : std::to_string(Next())) v += static_cast<char16_t>(c);
  }
  void Field(const char*, std::vector<std::uint8_t>& v) {
    // Three bytes, the last being the counter cut to 8 bits.
    v = {1, 2, static_cast<std::uint8_t>(Next())};
  }
  template <StoredEnum E>
  void Field(const char*, E& v) {
    // Steps to the next enumerator and wraps to 0 after kCount - 1, so the value changes whenever
    // the enum has more than one member.
    v = static_cast<E>((static_cast<int>(v) + 1) % TEnumTraits<E>::kCount);
  }
  template <StoredEnum E>
  void Field(const char*, TSmallSet<E>& v) {
    // Complements the set's bit pattern, so every member that was present is removed and the rest
    // are added.
    v = TSmallSet<E>::FromBits(static_cast<std::uint8_t>(~v.Bits()));
  }
  template <class T>
  void Field(const char* name, std::vector<T>& items) {
    // Two items per list; each item goes back through the archive's call operator, so its own
    // fields are filled too.
    items.resize(2);
    for (T& item : items) (*this)(name, item);
  }

 private:
  int Next() { return ++counter_; }
  // One archive is used per record, so the numbering restarts at 1 for each kind.
  int counter_ = 0;
};

// Reads `bytes` into a fresh record of `kind` and writes it, and a copy of it, again: the same
// bytes, with no message.
void ExpectStableRoundTrip(TObjectType kind, const Bytes& bytes) {
  // Declared before the reread so that any message raised while reading or writing lands in it and
  // is checked at the end.
  RecordingSink sink;
  const auto back = RereadBlock(kind, bytes);
  ASSERT_TRUE(back);
  // Writing a clone rather than `back` itself also shows that Clone carries over every stored
  // field.
  EXPECT_EQ(WriteBlock(*back->Clone()), bytes);
  EXPECT_TRUE(sink.messages.empty());
}

TEST(DataKinds, EveryKindRoundTripsWithDefaultsAndWithEveryFieldSet) {
  ForEachDataKind([](auto record) {
    using R = decltype(record);
    SCOPED_TRACE(static_cast<int>(R::kKind));
    // The factory record and the default-constructed tuple record must write the same bytes, so
    // the factory applies no defaults of its own.
    auto made = NewPropertyRecord(R::kKind);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Kind(), R::kKind);
    const Bytes defaults = WriteBlock(*made);
    EXPECT_EQ(WriteBlock(record), defaults);
    ExpectStableRoundTrip(R::kKind, defaults);

    TFillArchive fill;
    // PropertyBlockVersion supplies the version under which visit selects the fields; the fill
    // then sets each of them.
    visit(fill, record, PropertyBlockVersion(R::kKind));
    const Bytes filled = WriteBlock(record);
    // A difference here proves the fill reached stored fields, so the second round trip is not
    // just a repeat of the first.
    EXPECT_NE(filled, defaults);
    ExpectStableRoundTrip(R::kKind, filled);
  });
}

// ---- Hand-computed blocks ----

struct BlockBuilder : TLayoutOf<BlockBuilder> {
  // The default font, spelled out: "Tahoma", window text, 8 points, default character set, plain.
  BlockBuilder& DefaultFont() { return Str(u"Tahoma").I32(0xFF000008).I32(8).U8(1).U8(0); }
  // A nested record, as its own writer writes it.
  template <class T, class Writer>
  BlockBuilder& Part(Writer write, const T& part) {
    // The nested part is written by its real writer and spliced in as raw bytes, so these tests
    // check where a part goes, not its inner layout.
    TStreamWriter w;
    // EXPECT rather than ASSERT: a failing nested writer is reported, but the outer layout is
    // still built and compared.
    EXPECT_TRUE(write(w, part));
    return Raw(w.TakeBytes());
  }
};

// Each leading I32(0) is the block version; OnlyVersionZeroIsRead shows that a reader rejects any
// other value after consuming those 4 bytes.
TEST(DataKinds, NewControlBlocksMatchTheirLayouts) {
  const struct {
    TObjectType kind;
    Bytes expected;
  } cases[] = {
      {otDBEdit,  // AutoSize, single border, normal case, window colour, no field or dataset
       BlockBuilder{}.I32(0).U8(1).U8(1).U8(0).I32(0xFF000005).Str(u"").Str(u"")
           .DefaultFont().I32(0).U8(0).U8(1).bytes},
      {otDBNavigator,  // confirm delete, no hints, no tab stop, all ten buttons
       BlockBuilder{}.I32(0).U8(1).Str(u"").Str(u"").U8(0).I16(0x03FF).bytes},
      {otDBMemo,  // vertical scroll bar and word wrap
       BlockBuilder{}.I32(0).U8(0).U8(1).U8(1).I32(0xFF000005).Str(u"").Str(u"")
           .DefaultFont().I32(0).U8(0).U8(2).U8(1).U8(1).bytes},
      {otDBComboBox,  // eight rows, drop-down list style
       BlockBuilder{}.I32(0).I32(0xFF000005).Str(u"").Str(u"").I32(8).DefaultFont().Str(u"")
           .U8(0).U8(2).U8(1).bytes},
      {otDBCheckBox,  // "True"/"False", check box at the left of a right-aligned caption
       BlockBuilder{}.I32(0).Str(u"True").Str(u"False").U8(1).Str(u"").I32(0xFF00000F)
           .Str(u"").Str(u"").DefaultFont().U8(0).U8(1).U8(0).bytes},
      {otDBGrid,
       BlockBuilder{}.I32(0).I32(10).I32(0xFFFF00).I32(0xF2F2F2).I32(0x1FFFFFFF)
           .U8(0).U8(0).U8(0).U8(1).U8(0)               // row click .. grid lines
           .U8(1).I32(0xFF000005).Str(u"").I32(0xFF00000F).DefaultFont()
           .I16(0x6CFD)                                 // editing, titles, indicator, ...
           .U8(0).U8(1).DefaultFont().I32(0).bytes},  // default columns: count 0
      {otDBQuery,  // every list stored with its count, also when empty
       BlockBuilder{}.I32(0).I32(0).U8(3).I32(0).I32(0).Str(u"").U8(0).Str(u"").I32(0).bytes},
      {otDBTable,
       BlockBuilder{}.I32(0).I32(0).U8(3).I32(0).Str(u"").U8(0).Str(u"").U8(0).Str(u"")
           .Str(u"").Str(u"").Str(u"").Str(u"").I32(0).bytes},
  };
  // The kind number in the trace tells which case failed.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(NewBlock(c.kind), c.expected);
  }
}

TEST(DataKinds, DataSetListsAreStoredInTheirPlaces) {
  TKsDBTableProps table;
  table.FieldFormats = {{u"Price", u"#,##0.00"}};
  table.LockType = ltBatchOptimistic;
  table.CalFields = {{u"Total", 6, 8, {{u"2", u"Price", u""}}, {}}};
  table.DatabaseName = u"Database1";
  table.Active = true;
  table.Filter = u"Price > 2";
  table.Filtered = true;
  table.IndexFieldNames = u"Name";
  table.IndexName = u"ByName";
  table.MasterFields = u"ID";
  table.TableName = u"Items";
  table.MasterSource = u"DBTable1";
  table.Fields = {{u"Customer", 24, 40, u"CustID", u"DBQuery1", u"ID", u"Name"}};

  // Table order: the formats list with its count, then the lock type (ltBatchOptimistic stored as
  // 4), then the calculated fields with their count. After those come the database name, the
  // Active flag, the filter text and its flag, the index, master and table names, and the fields
  // list last.
  const Bytes expected = BlockBuilder{}
                             .I32(0).I32(1).Str(u"Price").Str(u"#,##0.00").U8(4).I32(1)
                             .Part(WriteTableCalField, table.CalFields[0])
                             .Str(u"Database1").U8(1).Str(u"Price > 2").U8(1).Str(u"Name")
                             .Str(u"ByName").Str(u"ID").Str(u"Items").Str(u"DBTable1").I32(1)
                             .Part(WriteTableField, table.Fields[0])
                             .bytes;
  EXPECT_EQ(WriteBlock(table), expected);

  TKsDBQueryProps query;
  query.FieldFormats = table.FieldFormats;
  query.CalFields = table.CalFields;
  query.Params = {{u":cust", u"Edit1", u""}, {u":id", u"DBTable1", u"ID"}};
  query.DatabaseName = u"Database1";
  query.SQLText = u"select * from Items\r\nwhere Name = :cust";
  query.Fields = table.Fields;
  // The query stores lock type 3, which it was never given. Its parameters are a count followed by
  // three strings each. The byte after the database name is 0 here, where the table's set Active
  // wrote 1, and the SQL text follows it.
  const Bytes expectedQuery = BlockBuilder{}
                                  .I32(0).I32(1).Str(u"Price").Str(u"#,##0.00").U8(3).I32(1)
                                  .Part(WriteTableCalField, query.CalFields[0])
                                  .I32(2).Str(u":cust").Str(u"Edit1").Str(u"")
                                  .Str(u":id").Str(u"DBTable1").Str(u"ID")
                                  .Str(u"Database1").U8(0).Str(query.SQLText).I32(1)
                                  .Part(WriteTableField, query.Fields[0])
                                  .bytes;
  EXPECT_EQ(WriteBlock(query), expectedQuery);
}

TEST(DataKinds, GridColumnsFollowTheirLayoutAndReportWithTheirOwnCode) {
  TKsDBGridProps grid;
  TDBGridColumn column;
  column.Alignment = kAlignCenter;
  column.Color = 0x00FFEE;
  column.DropDownRows = 12;
  column.FieldName = u"Name";
  column.PickList = u"A\r\nB";
  column.ReadOnly = true;
  column.Width = 120;
  column.TitleAlignment = kAlignRight;
  column.TitleCaption = u"Customer";
  column.TitleColor = 0x808080;
  grid.Columns = {column};
  // Columns are written last, after a count, so the column's bytes form the tail of the block.
  const Bytes block = WriteBlock(grid);
  // Alignment center is stored as 2 and title alignment right as 1.
  const Bytes columnBytes = BlockBuilder{}
                                .U8(2).I32(0x00FFEE).I32(12).Str(u"Name").DefaultFont()
                                .Str(u"A\r\nB").U8(1).I32(120).U8(1).Str(u"Customer")
                                .I32(0x808080).DefaultFont()
                                .bytes;
  // Keeps the subtraction below inside the block.
  ASSERT_GT(block.size(), columnBytes.size());
  EXPECT_EQ(Bytes(block.end() - static_cast<std::ptrdiff_t>(columnBytes.size()), block.end()),
            columnBytes);

  // A column cut short (in its title caption, before the title's colour and font) reports the
  // column's read code; the grid only fails.
  {
    RecordingSink sink;
    // Drops the title font (a 4-byte length and 6 UTF-16 characters make 16, plus 4 + 4 + 1 + 1,
    // giving 26), the 4-byte title colour, and one byte of the title caption.
    const Bytes cut(block.begin(), block.end() - 4 - 26 - 1);
    TStreamReader r(cut);
    TKsDBGridProps back;
    EXPECT_FALSE(ReadPropertyBlock(r, back));
    // Exactly one message is expected, so the grid's own read must not add a second report.
    ExpectOneStreamError(sink, ENODATA, 4057);
  }
  // A column count that the bytes cannot hold, or a negative one, fails before any column.
  const struct {
    std::int32_t count;
    int errnum;
  } counts[] = {{1000, ENODATA}, {-1, EBADMSG}};
  for (const auto& c : counts) {
    SCOPED_TRACE(c.count);
    Bytes bytes = WriteBlock(TKsDBGridProps{});
    // The column count is the last 4 bytes of a default grid block.
    PutInt32(bytes, bytes.size() - 4, c.count);
    RecordingSink sink;
    TStreamReader r(bytes);
    TKsDBGridProps back;
    EXPECT_FALSE(ReadPropertyBlock(r, back));
    ExpectOneStreamError(sink, c.errnum, 4058);
    // Both counts fail before any column is made, leaving the list untouched.
    EXPECT_TRUE(back.Columns.empty());
  }
}

// ---- Chart ----

TEST(DataKinds, ChartBlockIsItsSettingsThenItsPartsThenItsSeries) {
  TKsDBChartProps chart;
  // Every sample point's value comes from the generator, here always 7.
  TDBChartSeries& series = AddChartSeries(chart, skBar, [](int) { return 7; });
  series.DataSetName = u"DBQuery1";
  series.DataFileName = u"\\data.txt";

  BlockBuilder b;
  b.I32(0).U8(1).U8(1).I32(0xFF00000F)           // 3-D walls, axes, button face
      .U8(1).U8(0).I32(0x00FFFF).I32(0xFFFFFF)   // gradient: top to bottom, yellow to white
      .U8(1).U8(1).U8(1).U8(1)                   // single border, 3-D, orthogonal, zoomed text
      .I32(15).I32(100).I32(345).I32(345).I32(0).I32(0).I32(15).I32(0)
      .Part(WriteChartLegend, chart.Legend)
      .Part(WriteChartTitle, chart.Title)
      .Part(WriteChartTitle, chart.Foot);
  // Walls go left, bottom, back, and the axes go left, right, top, bottom; the writer must keep
  // this order.
  for (const TChartWall* wall : {&chart.LeftWall, &chart.BottomWall, &chart.BackWall})
    b.Part(WriteChartWall, *wall);
  for (const TChartAxis* axis :
       {&chart.LeftAxis, &chart.RightAxis, &chart.TopAxis, &chart.BottomAxis})
    b.Part(WriteChartAxis, *axis);
  // The series count, then the series kind (skBar stored as 1), the data set name, data string and
  // file name, a byte, the bar part and finally the common part.
  b.I32(1).U8(1).Str(u"DBQuery1").Str(series.DataString).Str(u"\\data.txt").U8(1)
      .Part(WriteChartBarSeries, std::get<TChartBarSeries>(series.Part))
      .Part(WriteChartSeriesCommon, series.Common);
  EXPECT_EQ(WriteBlock(chart), b.bytes);
}

TEST(DataKinds, ChartSeriesOfEveryKindKeepTheirKind) {
  TKsDBChartProps chart;
  for (TChartSeriesKind kind : {skPie, skLine, skHorizBar, skArea, skPoint, skBar})
    AddChartSeries(chart, kind);
  // The index matches the loop order: 0 is the pie and 2 is the horizontal bar. Changing these two
  // parts shows that kind-specific values survive, not just defaults.
  std::get<TChartPieSeries>(chart.Series[0].Part).RotationAngle = 90;
  std::get<TChartHorizBarSeries>(chart.Series[2].Part).BarWidthPercent = 40;
  const Bytes block = WriteBlock(chart);

  RecordingSink sink;
  TStreamReader r(block);
  TKsDBChartProps back;
  ASSERT_TRUE(ReadPropertyBlock(r, back));
  ASSERT_EQ(back.Series.size(), chart.Series.size());
  for (std::size_t i = 0; i < chart.Series.size(); ++i) {
    EXPECT_EQ(back.Series[i].Kind(), chart.Series[i].Kind());
    // Comparing the variants checks both the alternative held and its value.
    EXPECT_EQ(back.Series[i].Part, chart.Series[i].Part);
    EXPECT_EQ(back.Series[i].Common, chart.Series[i].Common);
    EXPECT_EQ(back.Series[i].DataString, chart.Series[i].DataString);
    // Points are run-time values: not stored.
    EXPECT_TRUE(back.Series[i].Points.empty());
  }
  EXPECT_TRUE(sink.messages.empty());
}

TEST(DataKinds, UnknownSeriesKindFailsWithItsOwnMessage) {
  TKsDBChartProps chart;
  AddChartSeries(chart, skLine);
  Bytes block = WriteBlock(chart);
  TKsDBChartProps empty;
  // An empty chart ends with its series count. With default settings the one-series block shares
  // every earlier byte, so this offset lands just after that block's count.
  const std::size_t kindAt = WriteBlock(empty).size();  // right after the series count
  ASSERT_EQ(block[kindAt], skLine);
  // 6 is outside the stored kinds, so creating the series fails.
  block[kindAt] = 6;

  RecordingSink sink;
  TStreamReader r(block);
  TKsDBChartProps back;
  EXPECT_FALSE(ReadPropertyBlock(r, back));
  // This failure shows a titled error dialog rather than a stream error code.
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].title, u"Error");
  EXPECT_EQ(sink.messages[0].text, u"Failed to create chart series!");
  EXPECT_EQ(sink.messages[0].icon, TMessageIcon::Error);
}

TEST(DataKinds, NewSeriesTakesTheFirstFreeTitleAndTheSampleData) {
  TKsDBChartProps chart;
  AddChartSeries(chart, skLine).Common.Title = u"Series 1";
  AddChartSeries(chart, skLine).Common.Title = u"Series 3";
  const TDBChartSeries& added = AddChartSeries(chart, skPie, [](int) { return 42; });
  // "Series 1" and "Series 3" are taken, so the first free number is 2. The next new series then
  // gets 4, because 1 to 3 are in use.
  EXPECT_EQ(added.Common.Title, u"Series 2");
  EXPECT_EQ(added.Kind(), skPie);
  EXPECT_EQ(added.DataSourceType, dstDataString);
  EXPECT_TRUE(added.DataSetName.empty());
  EXPECT_TRUE(added.DataFileName.empty());
  // A new series gets seven sample points; point i has x = i, the generator's value and the label
  // "Label" followed by i.
  ASSERT_EQ(added.Points.size(), 7u);
  EXPECT_EQ(added.Points[6], (TChartPoint{6, 42, u"Label6"}));
  EXPECT_EQ(AddChartSeries(chart, skBar).Common.Title, u"Series 4");
}

// ---- Rules shared by every kind ----

TEST(DataKinds, NewObjectsTakeTheirNameAsCaptionOrTitle) {
  TNewObjectContent content;
  content.Name = u"DBChart1";
  TKsDBChartProps chart;
  // The name becomes only the chart title; the foot text stays empty, and a radio group gets no
  // items.
  chart.SetNewObjectContent(content);
  EXPECT_EQ(chart.Title.Text, u"DBChart1");
  EXPECT_TRUE(chart.Foot.Text.empty());

  content.Name = u"DBCheckBox1";
  TKsDBCheckBoxProps check;
  check.SetNewObjectContent(content);
  EXPECT_EQ(check.Caption, u"DBCheckBox1");

  content.Name = u"DBRadioGroup1";
  TKsDBRadioGroupProps radio;
  radio.SetNewObjectContent(content);
  EXPECT_EQ(radio.Caption, u"DBRadioGroup1");
  EXPECT_TRUE(radio.Items.empty());
}

TEST(DataKinds, OnlyVersionZeroIsRead) {
  ForEachDataKind([](auto record) {
    using R = decltype(record);
    SCOPED_TRACE(static_cast<int>(R::kKind));
    Bytes block = WriteBlock(record);
    // Any non-zero first byte makes the version something other than 0.
    block[0] = 1;
    RecordingSink sink;
    TStreamReader r(block);
    auto back = NewPropertyRecord(R::kKind);
    EXPECT_FALSE(ReadPropertyBlock(r, *back));
    ExpectOneDataVersionError(sink);
    // The reader stops right after the 4-byte version and reads nothing more.
    EXPECT_EQ(r.Position(), 4u);
  });
}

TEST(DataKinds, TruncatedBlockFailsWithTheKindsLoadCode) {
  ForEachDataKind([](auto record) {
    using R = decltype(record);
    SCOPED_TRACE(static_cast<int>(R::kKind));
    Bytes block = WriteBlock(record);
    block.pop_back();
    // Each kind reports a truncated block with its own load code from KindInfo, not a shared one.
    ExpectReadFails(R::kKind, block, ENODATA, KindInfo(R::kKind).LoadErrorCode);
  });
}

// ---- Connection ----

TEST(DataKinds, ConnectionBlock) {
  TKsDBConnectionProps fresh;
  TStreamWriter w;
  ASSERT_TRUE(WriteDBConnection(w, fresh));
  // Access type, 15 seconds, no login prompt, not connected.
  EXPECT_EQ(w.Bytes(), BlockBuilder{}.I32(0).Str(u"").Str(u"").U8(0).I32(15).U8(0).U8(0).bytes);

  // dctString is stored as 2; the field order matches the expected bytes below.
  TKsDBConnectionProps conn{u"Database1", u"Provider=X;Data Source=y", dctString, 30, true, true};
  TStreamWriter w2;
  ASSERT_TRUE(WriteDBConnection(w2, conn));
  EXPECT_EQ(w2.Bytes(), BlockBuilder{}.I32(0).Str(u"Database1").Str(u"Provider=X;Data Source=y")
                            .U8(2).I32(30).U8(1).U8(1).bytes);
  {
    RecordingSink sink;
    TStreamReader r(w2.Bytes());
    TKsDBConnectionProps back;
    ASSERT_TRUE(ReadDBConnection(r, back));
    EXPECT_EQ(back, conn);
    EXPECT_TRUE(sink.messages.empty());
  }
  const struct {
    const char* what;
    std::size_t at;
    std::uint8_t value;
    std::size_t drop;  // bytes cut from the end
    int errnum;
  } bad[] = {
      {"unknown type", 4 + 4 + 18 + 4 + 48, 3, 0, EBADMSG},
      {"cut short", 0, 0, 1, ENODATA},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.what);
    Bytes bytes = w2.Bytes();
    if (c.drop) {
      bytes.resize(bytes.size() - c.drop);
    } else {
      bytes[c.at] = c.value;
    }
    RecordingSink sink;
    TStreamReader r(bytes);
    TKsDBConnectionProps back;
    EXPECT_FALSE(ReadDBConnection(r, back));
    // Both an unknown type and a short block report the same connection read code, differing only
    // in errno.
    ExpectOneStreamError(sink, c.errnum, 4016);
  }
}

}  // namespace
}  // namespace ks
