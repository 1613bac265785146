/*
 * Tests every kind that NewControlKindProps makes. kFilled sets each kind's stored fields away
 * from their defaults, and every record must write, reread and clone to the same bytes. TBlock
 * builds expected blocks byte by byte, which pins the default layouts and the nested layout of
 * list items, actions and tree nodes. Later tests cover version-0 multiline text, rejected
 * versions, the error code chosen when a block is cut or holds an impossible count, the cap on
 * tree nesting, and the scroll text word-wrap word. The rest covers values stored twice, spin edit
 * limits, new-object content and when the date time picker takes the current time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/model/Clock.h"
#include "core/objects/KindTable.h"
#include "core/objects/kinds/ControlKinds.h"
#include "core/objects/kinds/ControlKindsLists.h"
#include "core/objects/kinds/KindGroups.h"
#include "kinds_test_support.h"

namespace ks {
namespace {

using namespace test;

// Stored values, appended little-endian as the layouts give them.
struct TBlock : TLayoutOf<TBlock> {
  // Copies the double's bit pattern into an integer with memcpy, then appends its 8 bytes
  // little-endian through Le.
  TBlock& Dbl(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return Le(bits, 8);
  }
  // A font nobody has set: Tahoma, window text, 8 points, default character set, no style.
  TBlock& Font(TColor color = static_cast<TColor>(0xFF000008)) {
    // "Tahoma" takes 4 + 12 bytes, so the whole font is 4 + 12 + 4 + 4 + 1 + 1 = 26 bytes, the
    // figure used in the offset sums below.
    return Str(u"Tahoma").I32(color).I32(8).U8(1).U8(0);
  }
};

// An item with nothing set: version, name, caption, picture, selected, sub-items, no actions and
// no items.
TBlock EmptyItem() {
  // Eight fields: one version word, four empty strings, one false flag and two zero counts.
  return TBlock().I32(0).Str(u"").Str(u"").Str(u"").Bool(false).Str(u"").I32(0).I32(0);
}

// A wrong record type throws instead of giving a bad reference, so a maker that returns the wrong
// type fails the test.
template <class T>
T& As(TPropertyRecord& record) {
  T* typed = dynamic_cast<T*>(&record);
  if (!typed) throw std::logic_error("the maker gave another record type");
  return *typed;
}

// The seed changes the colour and size, so two fonts from different seeds differ.
TFont SetFont(int seed) {
  TFont f;
  f.Name = u"Arial";
  f.Color = 0x102030 + seed;
  f.Size = 10 + seed;
  f.Charset = 0xA1;
  f.Style = {fsBold, fsStrikeOut};
  return f;
}

// The seed is one byte of the picture's data, so pictures from different seeds differ.
TPicture SetPicture(std::uint8_t seed) { return TPicture{u"TPngImage", {0x89, 'P', seed, 0}}; }

// A nested close-form action sits inside the show-form action, so nested action lists are written
// and read too.
TKsActions SetActions(const char16_t* form) {
  TKsActions list;
  TKsAction& show = list.Add(ctShowForm);
  show.Param1 = form;
  show.Actions1.Add(ctCloseForm).OptionInt = 3;
  return list;
}

// Recursive: each of the item's children is itself an item with no children. The name appears in
// the caption and the action parameter, which makes items distinguishable.
TListViewItem SetItem(const char16_t* name, int children) {
  TListViewItem item;
  item.Name = name;
  item.Caption = std::u16string(u"Caption of ") + name;
  item.Icon = SetPicture(static_cast<std::uint8_t>(children));
  item.Selected = true;
  item.SubItems = u"a\r\nb";
  item.ObjectItemActions = SetActions(name);
  for (int i = 0; i < children; ++i) item.ListViewItems.push_back(SetItem(u"child", 0));
  return item;
}

// Every stored field of each kind set away from its default.
using TFill = std::function<void(TPropertyRecord&)>;
// Wraps a lambda taking the concrete props type into a TFill; the As cast checks the type at call
// time.
template <class T, class F>
TFill Fill(F f) {
  return [f](TPropertyRecord& r) { f(As<T>(r)); };
}

// Shared by the edit, mask edit and spin edit fills, which all carry these settings.
void FillEditSettings(TEditSettings& s) {
  s.Font = SetFont(3);
  s.AutoSize = false;
  s.CharCase = 1;
  s.PasswordChar = u'*';
  s.MaxLength = 12;
  s.BackColor = 0x00FFFF;
  s.BorderStyle = 0;
  s.TabStop = false;
}

// Shared by the list box and combo box fills.
void FillListSource(TListSource& s) {
  s.Items = u"One\r\nTwo";
  s.Values = u"1\r\n2";
  s.DataSetName = u"DBQuery1";
  s.ItemField = u"Name";
  s.ValueField = u"ID";
}

// Must list exactly the kinds NewControlKindProps makes; the first test checks this both ways.
const struct {
  TObjectType kind;
  TFill fill;
} kFilled[] = {
    {otStandardButton, Fill<TKsStandardButtonProps>([](auto& p) {
       p.Caption = u"OK";
       p.Font = SetFont(1);
       p.Cancel = p.Default = p.WordWrap = true;
       p.TabStop = false;
     })},
    {otImageButton, Fill<TKsImageButtonProps>([](auto& p) {
       p.Caption = u"Go";
       p.Font = SetFont(1);
       p.FontOver = SetFont(2);
       p.Image = SetPicture(1);
       p.ImageOver = SetPicture(2);
       p.Hint = u"Hint";
       p.Cursor = -21;
       p.ButtonStyle = bsTransparent;
       p.Margin = 3;
       p.ImageLayout = ilCenterStretch;
       p.Space = 7;
       p.Slide = false;
     })},
    {otSimpleText, Fill<TKsSimpleTextProps>([](auto& p) {
       p.Caption = u"Var";
       p.Font = SetFont(1);
       p.Alignment = 2;
       p.Layout = 1;
       p.BackColor = 0x123456;
       p.Transparent = false;
       p.StringValue = u"text";
       p.IntegerValue = -7;
       p.FloatValue = 2.5;
       p.DateTimeValue = 45000.25;
       p.BooleanValue = true;
       p.ColorValue = clHighlight;
     })},
    {otBevel, Fill<TKsBevelProps>([](auto& p) {
       p.Style = 1;
       p.Shape = 6;
       p.HighlightColor = 0x111111;
       p.ShadowColor = 0x222222;
     })},
    {otEdit, Fill<TKsEditProps>([](auto& p) {
       p.Text = u"typed";
       FillEditSettings(p);
       p.AllowRetry = 3;
       p.ErrorMessage = u"m1";
       p.ErrorCaption = u"c1";
       p.CanNotRetryMessage = u"m2";
       p.CanNotRetryCaption = u"c2";
       p.AccurateText = u"secret";
     })},
    {otCheckBox, Fill<TKsCheckBoxProps>([](auto& p) {
       p.Caption = u"Agree";
       p.Font = SetFont(1);
       p.Alignment = 0;
       // The grayed state is only meaningful with AllowGrayed, which is also set.
       p.State = kGrayed;
       p.WordWrap = true;
       p.BackColor = 0x010203;
       p.TabStop = false;
       p.AllowGrayed = true;
       p.CheckedValue = u"yes";
       p.UncheckedValue = u"no";
       p.GrayedValue = u"maybe";
       p.ErrorMessage = u"Tick it";
       p.ErrorCaption = u"Stop";
       p.NeedCheck = false;
     })},
    {otRadioButton, Fill<TKsRadioButtonProps>([](auto& p) {
       p.Caption = u"Choice";
       p.Font = SetFont(1);
       p.Alignment = 0;
       p.Checked = p.WordWrap = p.TabStop = true;
       p.BackColor = 0x010203;
       p.CheckedValue = u"yes";
       p.UncheckedValue = u"no";
       p.ErrorMessage = u"Pick";
       p.ErrorCaption = u"Stop";
       p.NeedCheck = false;
     })},
    {otListBox, Fill<TKsListBoxProps>([](auto& p) {
       FillListSource(p);
       p.Font = SetFont(1);
       p.MultiSelect = true;
       p.ItemIndex = 1;
       p.BackColor = 0x445566;
       p.BorderStyle = 0;
       p.TabStop = false;
     })},
    {otComboBox, Fill<TKsComboBoxProps>([](auto& p) {
       FillListSource(p);
       p.Font = SetFont(1);
       p.DropDownCount = 20;
       p.ItemIndex = 0;
       p.BackColor = 0x445566;
       p.TabStop = false;
     })},
    {otMemo, Fill<TKsMemoProps>([](auto& p) {
       p.ReadOnly = true;
       p.Lines = u"first\r\nsecond";
       p.Font = SetFont(1);
       p.Alignment = 1;
       p.WordWrap = false;
       p.ScrollBars = 3;
       p.BackColor = 0x445566;
       p.BorderStyle = 0;
       p.TabStop = false;
     })},
    {otMaskEdit, Fill<TKsMaskEditProps>([](auto& p) {
       p.EditMask = u"!99/99/00;1;_";
       p.Text = u"12/05/24";
       FillEditSettings(p);
     })},
    {otSpinEdit, Fill<TKsSpinEditProps>([](auto& p) {
       FillEditSettings(p);
       p.MinValue = -5;
       p.MaxValue = 50;
       // The value is set after the limits, so 42 falls inside -5..50 and is kept as given.
       p.SetValue(42);
     })},
    {otDateTimePicker, Fill<TKsDateTimePickerProps>([](auto& p) {
       p.BackColor = 0x445566;
       p.DateFormat = 1;
       p.DateMode = 1;
       p.Font = SetFont(1);
       p.Format = u"dd.MM.yyyy";
       p.PickerKind = 1;
       p.SetNow = true;
       p.DateTime = 40000.5;
       p.ValueFormat = u"float";
     })},
    {otRichText, Fill<TKsRichTextProps>([](auto& p) {
       // The rich text is raw bytes, including 0 and 0xFF, not a string; it is stored with a byte
       // count.
       p.RichText = {'{', '\\', 'r', 't', 'f', '1', 0, 0xFF, '}'};
       p.Font = SetFont(1);
       p.Alignment = 2;
       p.WordWrap = false;
       p.PlainText = true;
       p.ScrollBars = 0;
       p.BackColor = 0x445566;
       p.BorderStyle = 0;
       p.TabStop = true;
     })},
    {otScrollBar, Fill<TKsScrollBarProps>([](auto& p) {
       p.BarKind = 1;
       p.LargeChange = 20;
       p.Max = 500;
       p.Min = -500;
       p.PageSize = 30;
       p.Position = 7;
       p.SmallChange = 2;
       p.TabStop = false;
     })},
    {otTrackBar, Fill<TKsTrackBarProps>([](auto& p) {
       p.BorderWidth = 1;
       p.Frequency = 2;
       p.LineSize = 3;
       p.Max = 40;
       p.Min = 4;
       p.Orientation = 1;
       p.PageSize = 5;
       p.Position = 6;
       p.SelEnd = 9;
       p.SelStart = 8;
       p.SliderVisible = p.TabStop = false;
       p.ThumbLength = 11;
       p.TickMarks = 2;
       p.TickStyle = 2;
     })},
    {otProgressBar, Fill<TKsProgressBarProps>([](auto& p) {
       p.BorderWidth = 1;
       p.Max = 200;
       p.Min = 5;
       p.Orientation = 1;
       p.Position = 50;
       p.Smooth = p.TabStop = true;
       p.Step = 3;
     })},
    {otMonthCalendar, Fill<TKsMonthCalendarProps>([](auto& p) {
       p.Date = 40000;
       p.TabStop = false;
     })},
    {otColorBox, Fill<TKsColorBoxProps>([](auto& p) {
       p.BackColor = 0x445566;
       p.DropDownCount = 12;
       p.Font = SetFont(1);
       p.ItemHeight = 20;
       p.Selected = clNavy;
       // Every bit of the style set is on.
       p.Style = TColorBoxStyles::FromBits(0xFF);
       p.TabStop = false;
     })},
    {otScrollText, Fill<TKsScrollTextProps>([](auto& p) {
       p.Active = true;
       p.Alignment = 0;
       p.BackColor = 0x445566;
       p.BackPicture = SetPicture(1);
       p.BackMode = 3;
       p.Fade = false;
       p.FadeHeight = 30;
       p.Font = SetFont(1);
       p.FontEffect.Blur = 4;
       p.FontEffect.TexturePicture = SetPicture(2);
       p.HeadSpace = 100;
       p.LabelEffect = 1;
       p.Text = u"a\r\nb";
       p.Quality = 2;
       p.RowPitch = -3;
       p.TailSpace = 150;
       p.WordWrap = false;
       p.RepeatCount = 4;
       p.RepeatDelay = 100;
       p.ScrollDelay = 20;
       p.ScrollStep = 3;
     })},
    {otListView, Fill<TKsListViewProps>([](auto& p) {
       p.IconTransparentColor = clWhite;
       p.Font = SetFont(1);
       p.BorderStyle = 0;
       p.BackColor = 0x445566;
       p.IconWidth = 48;
       p.IconHeight = 40;
       p.HotTrack = true;
       p.HotTrackStyles = {htUnderlineCold};
       p.Columns = {TListViewColumn{1, true, u"Name", 2, 300, 10, 7, 120},
                    TListViewColumn{2, false, u"Size", -1, 0, 0, 0, 60}};
       // The first item has two children and the second has none, so both nesting and empty child
       // lists are covered.
       p.Items = {SetItem(u"first", 2), SetItem(u"second", 0)};
       p.ColumnClick = p.GridLines = p.HideSelection = p.RowSelect = true;
       p.ShowColumnHeaders = p.TabStop = false;
       p.SortType = 2;
       p.ViewStyle = 3;
     })},
    {otTreeView, Fill<TKsTreeViewProps>([](auto& p) {
       p.IconTransparentColor = clWhite;
       p.Font = SetFont(1);
       p.BorderStyle = 0;
       p.BackColor = 0x445566;
       p.IconWidth = 16;
       p.IconHeight = 20;
       p.HotTrack = p.ShowRoot = p.ShowButtons = p.ShowLines = p.TabStop = false;
       p.ExpandLevels = 3;
       p.AssociatedListView = u"ListView1";
       TTreeViewNode leaf{SetItem(u"leaf", 1), {}};
       // The branch holds two copies of the leaf, and each leaf item has a child of its own, so
       // several levels are nested.
       TTreeViewNode branch{SetItem(u"branch", 3), {leaf, leaf}};
       p.Nodes = {branch, leaf};
     })},
    {otTimer, Fill<TKsTimerProps>([](auto& p) {
       p.Interval = 250;
       p.Enabled = false;
     })},
    {otMultilineText, Fill<TKsMultilineTextProps>([](auto& p) {
       p.AnimActive = true;
       p.AnimStyle = kMultilineAnimScroll;
       p.AnimStep = 2;
       p.AnimInterval = 40;
       p.AnimDelay = 500;
       p.AnimFromBottom = false;
       p.AnimRepeatCount = 3;
       p.Text = u"line 1\r\nline 2";
       p.Font = SetFont(1);
       p.Alignment = 2;
       p.Layout = 2;
       p.BackColor = 0x445566;
       p.Transparent = false;
     })},
};

// Kinds outside this group must give nullptr, and every kind in the table must give a record.
TEST(ControlKinds, EveryKindWritesWhatItReads) {
  // The table below holds every kind that this group makes.
  for (int k = 0; k < kObjectTypeCount; ++k) {
    const auto kind = static_cast<TObjectType>(k);
    const bool listed = std::any_of(std::begin(kFilled), std::end(kFilled),
                                    [&](const auto& c) { return c.kind == kind; });
    EXPECT_EQ(NewControlKindProps(kind) != nullptr, listed) << k;
  }

  // One sink spans the whole loop, so no write or reread of any kind may report anything.
  RecordingSink sink;
  for (const auto& c : kFilled) {
    SCOPED_TRACE(ToUtf8(KindInfo(c.kind).ClassName));
    auto record = NewPropertyRecord(c.kind);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Kind(), c.kind);

    // Default bytes are checked first, so a failure can be told apart from a fill failure.
    const Bytes defaults = WriteBlock(*record);
    ASSERT_TRUE(RereadBlock(c.kind, defaults));

    c.fill(*record);
    const Bytes filled = WriteBlock(*record);
    // If a fill changed nothing that is stored, the round trip below would only retest the
    // defaults.
    EXPECT_NE(filled, defaults);
    const auto back = RereadBlock(c.kind, filled);
    ASSERT_TRUE(back);
    // A copy writes the same bytes (item lists and action lists copy deeply).
    EXPECT_EQ(WriteBlock(*back->Clone()), filled);
  }
  EXPECT_TRUE(sink.messages.empty());
}

// Default blocks from the layouts, computed by hand.
TEST(ControlKinds, NewObjectsWriteTheirLayoutsDefaults) {
  // A fixed clock makes the date defaults known: the simple text and picker store now, and the
  // month calendar stores only the whole day.
  const TDateTime now = EncodeDateTime(2024, 3, 1, 12, 0, 0);
  ScopedFixedClock clock(now);
  const TColor btnFace = static_cast<TColor>(0xFF00000F), window = static_cast<TColor>(0xFF000005);
  const struct {
    TObjectType kind;
    TBlock block;
  } cases[] = {
      {otStandardButton, TBlock().I32(0).Str(u"").Font().Bool(false).Bool(false).Bool(true).Bool(
                             false)},
      {otBevel, TBlock().I32(0).U8(0).U8(0).I32(0xFF000014).I32(0xFF000010)},
      {otTimer, TBlock().I32(0).I32(1000).Bool(true)},
      {otImageButton, TBlock()
                          .I32(0)
                          .Str(u"New ImageButton")
                          .Font()
                          .Font(0xFF0000)
                          .Str(u"")
                          .Str(u"")
                          .Str(u"")
                          .I16(0)
                          .U8(2)
                          .I32(10)
                          .U8(0)
                          .I32(5)
                          .Bool(true)},
      {otSimpleText, TBlock()
                         .I32(0)
                         .Str(u"")
                         .Font()
                         .U8(0)
                         .U8(0)
                         .I32(btnFace)
                         .Bool(true)
                         .Str(u"")
                         .I32(0)
                         .Dbl(0)
                         .Dbl(now)
                         .Bool(false)
                         .I32(0x1FFFFFFF)},
      {otMultilineText, TBlock()
                            .I32(1)
                            .Bool(false)
                            .I32(0)
                            .I32(1)
                            .I32(25)
                            .I32(2000)
                            .Bool(true)
                            .I32(0)
                            .Str(u"")
                            .Font()
                            .U8(0)
                            .U8(0)
                            .I32(btnFace)
                            .Bool(true)},
      {otCheckBox, TBlock()
                       .I32(0)
                       .Str(u"")
                       .Font()
                       .U8(1)
                       .Bool(false)
                       .Bool(false)
                       .I32(btnFace)
                       .Bool(true)
                       .Bool(false)
                       .U8(0)
                       .Str(u"true")
                       .Str(u"false")
                       .Str(u"null")
                       .Str(u"Please select the check box.")
                       .Str(u"Invalid")
                       .Bool(true)},
      {otEdit, TBlock()
                   .I32(0)
                   .Str(u"")
                   .Font()
                   .Bool(true)
                   .U8(0)
                   .I16(0)
                   .I32(0)
                   .I32(window)
                   .U8(1)
                   .Bool(true)
                   .I32(0)
                   .Str(u"Invalid text, please retry.")
                   .Str(u"Invalid")
                   .Str(u"Invalid text, can not retry.")
                   .Str(u"Invalid")
                   .Str(u"")},
      {otColorBox, TBlock().I32(0).I32(window).I32(8).Font().I32(16).I32(0).U8(0x67).Bool(true)},
      {otDateTimePicker,
       TBlock().I32(0).I32(window).U8(0).U8(0).Font().Str(u"").U8(0).Bool(false).Dbl(now).Str(
           u"")},
      {otMonthCalendar, TBlock().I32(0).Dbl(std::floor(now)).Bool(true)},
  };
  // Each kind's new-object block must equal the bytes built by hand.
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(KindInfo(c.kind).ClassName));
    EXPECT_EQ(NewBlock(c.kind), c.block.bytes);
  }
}

TEST(ControlKinds, ItemsAndNodesFollowTheirLayouts) {
  // One column and one item with an icon, one action and one child item.
  TKsListViewProps list;
  // A default column, written as eight fields.
  list.Columns.push_back(TListViewColumn{});
  TListViewItem item;
  item.Name = u"N";
  item.Icon = TPicture{u"TIcon", {7}};
  item.ObjectItemActions.Add(ctExit);
  item.ListViewItems.emplace_back();
  list.Items.push_back(item);

  const Bytes child = EmptyItem().bytes;
  // The action's bytes: a version word, its type byte, four empty strings, a false flag and three
  // zero words.
  const Bytes action = TBlock()
                           .I32(0)
                           .U8(ctExit)
                           .Str(u"").Str(u"").Str(u"").Str(u"")
                           .Bool(false)
                           .I32(0)
                           .I32(0).I32(0)
                           .bytes;
  // A picture is stored as its class name, a byte count and the bytes, here "TIcon", 1 and 7. An
  // absent picture is just an empty class name.
  const TBlock listBlock = TBlock()
                               .I32(0)
                               .I32(0x1FFFFFFF)
                               .Font()
                               .U8(1)
                               .I32(0xFF000005)
                               .I32(32)
                               .I32(32)
                               .Bool(false)
                               .U8(0x05)
                               .I32(1)  // columns
                               .I32(0).U8(0).Bool(false).Str(u"")
                               .I32(-1).I32(0).I32(0).I32(0).I32(50)
                               .I32(1)  // items
                               .I32(0).Str(u"N").Str(u"")
                               .Str(u"TIcon").I32(1).U8(7)
                               .Bool(false).Str(u"")
                               .I32(1).Raw(action)
                               .I32(1).Raw(child)
                               .Bool(false).Bool(false).Bool(false).Bool(false).Bool(true)
                               .U8(0).U8(0).Bool(true);
  // The whole list view must equal the hand-built bytes, including the action list and child item,
  // each preceded by a count of 1.
  EXPECT_EQ(WriteBlock(list), listBlock.bytes);

  // A top-level node with one child node; each node is its item and then its child count.
  TKsTreeViewProps tree;
  tree.Nodes.resize(1);
  tree.Nodes[0].Nodes.resize(1);
  // The root node count is 1, then the top node's item and its child count 1, then the child's
  // item and its count 0.
  const TBlock treeBlock = TBlock()
                               .I32(0)
                               .I32(0x1FFFFFFF)
                               .Font()
                               .U8(1)
                               .I32(0xFF000005)
                               .I32(18)
                               .I32(18)
                               .Bool(true).Bool(true).Bool(true).Bool(true).Bool(true)
                               .I32(1)
                               .Str(u"")
                               .I32(1)
                               .Raw(child).I32(1)
                               .Raw(child).I32(0);
  EXPECT_EQ(WriteBlock(tree), treeBlock.bytes);
}

// A version-0 multiline block has no animation fields; after reading, they take their defaults
// (step 1, delay 2000, from bottom on).
TEST(ControlKinds, MultilineTextReadsVersionZeroWithAnimationDefaults) {
  const Bytes v0 =
      TBlock().I32(0).Str(u"Hello").Font().U8(2).U8(1).I32(0x00FF00).Bool(false).bytes;
  RecordingSink sink;
  auto record = ReadBlock(otMultilineText, v0);
  ASSERT_TRUE(record);
  auto& p = As<TKsMultilineTextProps>(*record);
  EXPECT_EQ(p.Text, u"Hello");
  EXPECT_EQ(p.Alignment, 2);
  EXPECT_EQ(p.Layout, 1);
  EXPECT_EQ(p.BackColor, 0x00FF00);
  EXPECT_FALSE(p.Transparent);
  EXPECT_FALSE(p.AnimActive);
  EXPECT_EQ(p.AnimStep, 1);
  EXPECT_EQ(p.AnimDelay, 2000);
  EXPECT_TRUE(p.AnimFromBottom);
  EXPECT_TRUE(sink.messages.empty());
  // Written again, it is a version-1 block.
  EXPECT_EQ(WriteBlock(p),
            TBlock().I32(1).Bool(false).I32(0).I32(1).I32(25).I32(2000).Bool(true).I32(0)
                .Str(u"Hello").Font().U8(2).U8(1).I32(0x00FF00).Bool(false).bytes);
}

// Multiline text accepts versions 0 and 1, so 2 and -1 are rejected; the bevel and tree view
// accept only 0.
TEST(ControlKinds, UnknownVersionsFailWithTheDataVersionError) {
  const struct {
    TObjectType kind;
    std::int32_t version;
  } cases[] = {{otMultilineText, 2}, {otMultilineText, -1}, {otBevel, 1}, {otTreeView, 1}};
  for (const auto& c : cases) ExpectVersionRejected(c.kind, c.version);
}

TEST(ControlKinds, TruncatedBlocksFailWithTheKindsLoadCode) {
  for (const auto& c : kFilled) {
    SCOPED_TRACE(ToUtf8(KindInfo(c.kind).ClassName));
    // Cuts inside a kind's own fields report that kind's load error code.
    const int code = KindInfo(c.kind).LoadErrorCode;
    // A default block without its last byte, and a block cut inside its first field.
    Bytes bytes = NewBlock(c.kind);
    // Dropping the last byte of a default block must fail with ENODATA.
    bytes.pop_back();
    ExpectReadFails(c.kind, bytes, ENODATA, code);
    auto record = NewPropertyRecord(c.kind);
    c.fill(*record);
    const Bytes filled = WriteBlock(*record);
    // Six bytes hold the version word and 2 bytes of the first field.
    ExpectReadFails(c.kind, Bytes(filled.begin(), filled.begin() + 6), ENODATA, code);
    // Cut anywhere, a block fails with one message.
    ExpectEveryCutFailsOnce(c.kind, filled);
  }
}

// 40-character captions give wide byte ranges to cut inside. head is 4 + 4 + 26 + 1 + 4 + 4 + 4 +
// 5 + 4 + 4 + 4 = 64.
TEST(ControlKinds, AFailureInsideANodeReportsWithTheInnermostRecordsCode) {
  TKsTreeViewProps tree;
  tree.Nodes.resize(1);
  tree.Nodes[0].Item.Caption = std::u16string(40, u'x');
  tree.Nodes[0].Nodes.resize(1);
  tree.Nodes[0].Nodes[0].Item.Caption = std::u16string(40, u'y');
  const Bytes whole = WriteBlock(tree);
  // The tree view's head: version, colour, font, border, colour, icon sizes, five flags,
  // ExpandLevels, an empty list view name and the node count.
  const std::size_t head = 4 + 4 + 26 + 1 + 4 + 4 + 4 + 5 + 4 + 4 + 4;
  const struct {
    const char* what;
    std::size_t keep;
    int code;
  } cases[] = {
      // Counts are checked against the bytes left first: too few for one node fails the list.
      {"fewer bytes than one node", head + 20, 5452},
      {"inside the top node's caption", head + 12 + 40, 5444},
      {"inside the child's caption", whole.size() - 60, 5444},
      {"in the child's node count", whole.size() - 2, 5450},
  };
  // At 64 + 12 + 40 the cut falls halfway into the top node's 80-byte caption, after its version,
  // name and caption count. Near the end, 60 bytes back lands inside the child's caption, since
  // only 21 bytes follow that caption. 2 bytes back lands inside the child's own node count.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.keep));
    ExpectReadFails(otTreeView, bytes, ENODATA, c.code);
  }
}

// A count that needs more bytes than remain fails with ENODATA before anything is made for it; a
// negative count fails with EBADMSG.
TEST(ControlKinds, StoredCountsAreCheckedBeforeAnythingIsMade) {
  // The count that follows a default block's fixed head, replaced by an impossible one.
  auto withCount = [](TObjectType kind, std::size_t countAt, std::int32_t count) {
    Bytes bytes = NewBlock(kind);
    PutInt32(bytes, countAt, count);
    return bytes;
  };
  // listHead is 4 + 4 + 26 + 1 + 4 + 4 + 4 + 1 + 1 = 49. The column count sits at 49, and since a
  // new list view has no columns, the item count follows at 53.
  const std::size_t fontSize = 4 + 12 + 4 + 4 + 1 + 1;
  const std::size_t listHead = 4 + 4 + fontSize + 1 + 4 + 4 + 4 + 1 + 1;
  const struct {
    const char* what;
    TObjectType kind;
    std::size_t countAt;
    std::int32_t count;
    int errnum;
  } cases[] = {
      {"list view columns", otListView, listHead, 0x7FFFFFFF, ENODATA},
      {"list view items", otListView, listHead + 4, 1000, ENODATA},
      {"negative item count", otListView, listHead + 4, -1, EBADMSG},
      {"tree nodes", otTreeView, WriteBlock(TKsTreeViewProps{}).size() - 4, 0x01000000, ENODATA},
      {"rich text bytes", otRichText, 4, 0x40000000, ENODATA},
      {"negative rich text bytes", otRichText, 4, -2, EBADMSG},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectReadFails(c.kind, withCount(c.kind, c.countAt, c.count), c.errnum,
                    KindInfo(c.kind).LoadErrorCode);
  }
}

TEST(ControlKinds, TreeNestingIsCapped) {
  // The default tree view block ends with its node count; append a chain of single children.
  auto chain = [](int depth) {
    Bytes bytes = WriteBlock(TKsTreeViewProps{});
    bytes.resize(bytes.size() - 4);
    const Bytes item = EmptyItem().bytes;
    TBlock block;
    block.Raw(bytes).I32(1);
    for (int i = 0; i < depth; ++i) block.Raw(item).I32(i + 1 < depth ? 1 : 0);
    return block.bytes;
  };
  {
    RecordingSink sink;
    // 40 levels must read fully and without reports.
    auto record = ReadBlock(otTreeView, chain(40));
    ASSERT_TRUE(record);
    EXPECT_TRUE(sink.messages.empty());
    const TTreeViewNode* node = &As<TKsTreeViewProps>(*record).Nodes.at(0);
    int depth = 1;
    while (!node->Nodes.empty()) node = &node->Nodes[0], ++depth;
    EXPECT_EQ(depth, 40);
  }
  // The item of the 62nd node can no longer nest its action list.
  ExpectReadFails(otTreeView, chain(5000), EBADMSG, 5444);
}

// The word-wrap word sits 20 bytes from the end, with four 4-byte fields after it.
TEST(ControlKinds, ScrollTextWordWrapIsItsLowByteAndSavesWithZeros) {
  TKsScrollTextProps p;
  p.WordWrap = true;
  Bytes bytes = WriteBlock(p);
  const std::size_t wrapAt = bytes.size() - 4 * 4 - 4;
  EXPECT_EQ(Bytes(bytes.begin() + wrapAt, bytes.begin() + wrapAt + 4), (Bytes{1, 0, 0, 0}));

  const struct {
    Bytes word;
    bool wordWrap;
  } cases[] = {
      {{1, 0xCC, 0xCC, 0xCC}, true}, {{0, 0x12, 0x34, 0x56}, false}, {{0xFF, 0, 0, 0}, true}};
  for (const auto& c : cases) {
    std::copy(c.word.begin(), c.word.end(), bytes.begin() + static_cast<std::ptrdiff_t>(wrapAt));
    auto back = ReadBlock(otScrollText, bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(As<TKsScrollTextProps>(*back).WordWrap, c.wordWrap);
    const Bytes again = WriteBlock(*back);
    // Written again, the word is 1 or 0 followed by three zero bytes.
    EXPECT_EQ(Bytes(again.begin() + wrapAt, again.begin() + wrapAt + 4),
              (Bytes{c.wordWrap ? std::uint8_t{1} : std::uint8_t{0}, 0, 0, 0}));
  }
}

TEST(ControlKinds, ValuesStoredTwiceTakeTheLaterOne) {
  // A check box block stores both a checked flag and a state byte.
  auto checkBox = [](bool checked, std::uint8_t state) {
    return TBlock()
        .I32(0).Str(u"C").Font().U8(1).Bool(checked).Bool(false).I32(0).Bool(true).Bool(true)
        .U8(state).Str(u"t").Str(u"f").Str(u"g").Str(u"m").Str(u"c").Bool(true)
        .bytes;
  };
  const struct {
    bool checked;
    std::uint8_t state;
  } cases[] = {{false, kUnchecked}, {true, kChecked}, {true, kGrayed}, {false, kGrayed},
               {true, kUnchecked}, {false, kChecked}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.checked << "/" << int(c.state));
    auto back = ReadBlock(otCheckBox, checkBox(c.checked, c.state));
    ASSERT_TRUE(back);
    auto& p = As<TKsCheckBoxProps>(*back);
    EXPECT_EQ(p.State, c.state);
    EXPECT_EQ(p.Checked(), c.state == kChecked);
    // Saved again, the flag agrees with the state.
    EXPECT_EQ(WriteBlock(p), checkBox(c.state == kChecked, c.state));
  }

  // A spin edit's value follows its text and wins: the text becomes the value's.
  TKsSpinEditProps spin;
  spin.Text = u"abc";
  spin.Value = -17;
  auto back = ReadBlock(otSpinEdit, WriteBlock(spin));
  ASSERT_TRUE(back);
  EXPECT_EQ(As<TKsSpinEditProps>(*back).Text, u"-17");
  EXPECT_EQ(As<TKsSpinEditProps>(*back).Value, -17);
}

// The value is held within min..max: 12 becomes 10 and -3 becomes 0. When min equals max, 99 is
// kept, so equal limits do not clamp.
TEST(ControlKinds, SpinEditValueKeepsWithinDifferingLimits) {
  const struct {
    std::int32_t min, max, value, kept;
  } cases[] = {{0, 10, 12, 10}, {0, 10, -3, 0}, {0, 10, 4, 4}, {5, 5, 99, 99}};
  for (const auto& c : cases) {
    TKsSpinEditProps spin;
    spin.MinValue = c.min;
    spin.MaxValue = c.max;
    spin.SetValue(c.value);
    EXPECT_EQ(spin.Value, c.kept);
    // The text always follows the kept value.
    EXPECT_EQ(spin.Text, TKsSpinEditProps::ValueText(c.kept));
  }
}

TEST(ControlKinds, NewObjectsTakeTheirNameAndContent) {
  using TText = std::function<std::u16string(TPropertyRecord&)>;
  const struct {
    TObjectType kind;
    TText text;
  } named[] = {
      {otStandardButton, [](auto& r) { return As<TKsStandardButtonProps>(r).Caption; }},
      {otImageButton, [](auto& r) { return As<TKsImageButtonProps>(r).Caption; }},
      {otSimpleText, [](auto& r) { return As<TKsSimpleTextProps>(r).Caption; }},
      {otEdit, [](auto& r) { return As<TKsEditProps>(r).Text; }},
      {otCheckBox, [](auto& r) { return As<TKsCheckBoxProps>(r).Caption; }},
      {otRadioButton, [](auto& r) { return As<TKsRadioButtonProps>(r).Caption; }},
      {otMemo, [](auto& r) { return As<TKsMemoProps>(r).Lines; }},
      {otMaskEdit, [](auto& r) { return As<TKsMaskEditProps>(r).Text; }},
      {otScrollText, [](auto& r) { return As<TKsScrollTextProps>(r).Text; }},
      {otMultilineText, [](auto& r) { return As<TKsMultilineTextProps>(r).Text; }},
  };
  // Now is used only by the date time picker, whose DateTime takes it.
  TNewObjectContent content;
  content.Name = u"Thing1";
  content.Now = 45123.75;
  for (const auto& c : named) {
    SCOPED_TRACE(ToUtf8(KindInfo(c.kind).ClassName));
    auto record = NewPropertyRecord(c.kind);
    record->SetNewObjectContent(content);
    EXPECT_EQ(c.text(*record), u"Thing1");
  }

  // A list box keeps its empty items: only captions and texts take the name.
  auto listBox = NewPropertyRecord(otListBox);
  const Bytes before = WriteBlock(*listBox);
  listBox->SetNewObjectContent(content);
  EXPECT_EQ(WriteBlock(*listBox), before);

  auto picker = NewPropertyRecord(otDateTimePicker);
  picker->SetNewObjectContent(content);
  EXPECT_EQ(As<TKsDateTimePickerProps>(*picker).DateTime, 45123.75);

  // The designer's pictures when it gives them; the hover font keeps its hover colour.
  auto button = NewPropertyRecord(otImageButton);
  // With no designer pictures given, the image stays empty.
  button->SetNewObjectContent(content);
  EXPECT_TRUE(As<TKsImageButtonProps>(*button).Image.Empty());
  const TPicture normal = SetPicture(1), hover = SetPicture(2);
  content.ButtonNormal = &normal;
  content.ButtonHover = &hover;
  button->SetNewObjectContent(content);
  EXPECT_EQ(As<TKsImageButtonProps>(*button).Image, normal);
  EXPECT_EQ(As<TKsImageButtonProps>(*button).ImageOver, hover);
  // The hover font's colour stays the default block's 0xFF0000 after the content is applied.
  EXPECT_EQ(As<TKsImageButtonProps>(*button).FontOver.Color, 0xFF0000);
}

TEST(ControlKinds, DateTimePickerTakesNowOnlyWhenAsked) {
  // Reading must not replace the stored date with the fixed clock's time. Only TakeNowIfSet does
  // so, and only when SetNow is on.
  ScopedFixedClock clock(44000.5);
  TKsDateTimePickerProps picker;
  picker.DateTime = 30000;
  auto back = ReadBlock(otDateTimePicker, WriteBlock(picker));
  ASSERT_TRUE(back);
  auto& p = As<TKsDateTimePickerProps>(*back);
  // The stored value survives reading, so a block converts unchanged.
  EXPECT_EQ(p.DateTime, 30000);
  p.TakeNowIfSet();
  EXPECT_EQ(p.DateTime, 30000);
  p.SetNow = true;
  p.TakeNowIfSet();
  EXPECT_EQ(p.DateTime, 44000.5);
}

}  // namespace
}  // namespace ks
