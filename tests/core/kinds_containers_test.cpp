/*
 * Tests the panel, tab notebook, tab sheet, group box, scroll box and splitter blocks. Varied and
 * default records must round trip byte for byte, and default blocks must match hand-built layouts.
 * The panel carries a background record with its own version word and error code. Further checks
 * cover a version-0 notebook loading with default tab fields, rejected versions, the error code
 * chosen when a block is cut, and range checks on the background's enumerations. The last test
 * covers the reset a panel gets as a form root and the name new objects take.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

#include "core/objects/kinds/ContainerKinds.h"
#include "kinds_test_support.h"

namespace ks {
namespace {

using namespace test;

// Every field differs from the plain font, which is the font the default layouts below write.
const TFont kOtherFont{u"Verdana", 0x804020, 12, 0xEE, {fsBold, fsStrikeOut}};
const TFont kPlainFont{u"Tahoma", clWindowText, 8, 1, {}};

// One varied record per kind. Later tests rely on the order: index 0 is the panel and index 1 the
// notebook.
std::vector<std::unique_ptr<TPropertyRecord>> OtherContainers() {
  std::vector<std::unique_ptr<TPropertyRecord>> out;
  auto panel = std::make_unique<TKsPanelProps>();
  // The panel's background is its own record; its picture, caption, enumerations and colours are
  // all changed here.
  panel->Back = TPanelBack{TPicture{u"TGIFImage", {'G', 'I', 'F'}}, u"Top\r\nPanel", 1, 2,
                           psAutoSize, gsLeftRightMiddle, 0x112233, pbbBottomLine, pbbsLowered,
                           0x00FFFF, clInfoBk};
  panel->Color = clWindow;
  panel->BorderStyle = 1;
  panel->Font = kOtherFont;
  out.push_back(std::move(panel));

  auto notebook = std::make_unique<TKsTabNotebookProps>();
  notebook->TabPosition = 3;
  notebook->TabWidth = 80;
  // A negative tab height must still round trip unchanged.
  notebook->TabHeight = -2;
  notebook->Font = kOtherFont;
  notebook->Color = 0x00C0C0;
  notebook->IconWidth = 32;
  notebook->IconHeight = 24;
  notebook->DefaultActivePageIndex = 2;
  notebook->TabStop = false;
  out.push_back(std::move(notebook));

  auto sheet = std::make_unique<TKsTabSheetProps>();
  sheet->Caption = u"Orders";
  sheet->Icon = TPicture{u"TIcon", {0, 0, 1, 0, 1, 0}};
  out.push_back(std::move(sheet));

  auto group = std::make_unique<TKsGroupBoxProps>();
  group->Caption = u"Options";
  group->Font = kOtherFont;
  group->Color = 0x0080FF;
  out.push_back(std::move(group));

  auto scroll = std::make_unique<TKsScrollBoxProps>();
  // clNone and the system colours must be stored as they are, not resolved to plain colours.
  scroll->Color = clNone;
  scroll->BorderStyle = 0;
  scroll->Font = kOtherFont;
  out.push_back(std::move(scroll));

  auto splitter = std::make_unique<TKsSplitterProps>();
  splitter->AutoSnap = false;
  splitter->Beveled = true;
  splitter->Color = clGray;
  splitter->MinSize = 30;
  splitter->ResizeStyle = 3;
  out.push_back(std::move(splitter));
  return out;
}

// Every sample must reread to the same bytes, the varied ones first and then a default of each
// kind.
TEST(ContainerKinds, BlocksRoundTripByteForByte) {
  std::vector<std::unique_ptr<TPropertyRecord>> samples = OtherContainers();
  for (TObjectType kind : {otPanel, otTabNotebook, otTabSheet, otGroupBox, otScrollBox, otSplitter})
    samples.push_back(NewPropertyRecord(kind));
  for (const auto& sample : samples) {
    SCOPED_TRACE(int(sample->Kind()));
    ASSERT_TRUE(RereadBlock(sample->Kind(), WriteBlock(*sample)));
  }
  const auto others = OtherContainers();
  const auto& panel = static_cast<const TKsPanelProps&>(*others[0]);
  // The background is also compared as a value, so a field read into the wrong member cannot hide
  // behind matching bytes.
  auto back = ReadBlock(otPanel, WriteBlock(panel));
  ASSERT_TRUE(back);
  EXPECT_EQ(static_cast<TKsPanelProps&>(*back).Back, panel.Back);
}

TEST(ContainerKinds, DefaultBlocksFollowTheLayouts) {
  // An ASSERT inside the lambda returns only from the lambda; the failure is still recorded for
  // the test.
  const auto font = [](TStreamWriter& w) { ASSERT_TRUE(WriteStreamFont(w, kPlainFont)); };
  const struct {
    TObjectType kind;
    // Each kind's writer is a different lambda type, so std::function holds them in one table.
    std::function<void(TStreamWriter&)> fields;
  } cases[] = {
      {otPanel,
       [&](TStreamWriter& w) {
         // The panel's version word, then at offset 4 the background's.
         w.WriteInt32(0);
         w.WriteInt32(0);  // the background's own version
         w.WriteString(u"");  // no picture
         w.WriteString(u"Panel");
         // These four bytes sit at offsets 26 to 29, the positions the range test below changes.
         for (std::uint8_t b : {2, 1, 2, 0}) w.WriteByte(b);  // centre, centre, stretch, no gradient
         w.WriteInt32(clBlack);
         w.WriteByte(1);  // box
         w.WriteByte(2);  // raised
         w.WriteInt32(clBtnHighlight);
         w.WriteInt32(clBtnShadow);
         w.WriteInt32(clBtnFace);
         w.WriteByte(0);  // no window border
         font(w);
       }},
      {otTabNotebook,
       [&](TStreamWriter& w) {
         // The notebook is the only kind here written at version 1.
         w.WriteInt32(1);
         w.WriteByte(0);  // tabs on top
         // Tab width and tab height, both 0 in a new notebook.
         w.WriteInt32(0);
         w.WriteInt32(0);
         font(w);
         w.WriteInt32(clBtnFace);
         // Icon width and height, then the default active page 0 and tab stop on.
         w.WriteInt32(16);
         w.WriteInt32(16);
         w.WriteInt32(0);
         w.WriteBoolean(true);
       }},
      {otTabSheet,
       [&](TStreamWriter& w) {
         w.WriteInt32(0);
         w.WriteString(u"");
         w.WriteString(u"");  // no icon
       }},
      {otGroupBox,
       [&](TStreamWriter& w) {
         w.WriteInt32(0);
         w.WriteString(u"");
         font(w);
         w.WriteInt32(clBtnFace);
       }},
      {otScrollBox,
       [&](TStreamWriter& w) {
         w.WriteInt32(0);
         w.WriteInt32(clBtnFace);
         w.WriteByte(1);  // single border
         font(w);
       }},
      {otSplitter,
       [&](TStreamWriter& w) {
         w.WriteInt32(0);
         w.WriteBoolean(true);   // auto snap
         w.WriteBoolean(false);  // beveled
         w.WriteInt32(clBtnFace);
         w.WriteInt32(1);  // minimum size
         w.WriteByte(2);   // resize style update
       }},
  };
  // Each kind's new-object block must equal its hand-built layout.
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    TStreamWriter expected;
    c.fields(expected);
    EXPECT_EQ(NewBlock(c.kind), expected.Bytes());
  }
}

// Cutting 4 + 1 + 4 + 4 = 13 bytes removes the version-1 head: the version word, the tab position
// byte and the two tab size words. Those fields then read as 0, while the fields after them keep
// the varied sample's values.
TEST(ContainerKinds, VersionZeroNotebookKeepsItsTabDefaults) {
  const Bytes v0 = VersionZeroOf(WriteBlock(*OtherContainers()[1]), 4 + 1 + 4 + 4);
  RecordingSink sink;
  auto back = ReadBlock(otTabNotebook, v0);
  ASSERT_TRUE(back);
  EXPECT_TRUE(sink.messages.empty());
  const auto& notebook = static_cast<const TKsTabNotebookProps&>(*back);
  EXPECT_EQ(notebook.TabPosition, 0);
  EXPECT_EQ(notebook.TabWidth, 0);
  EXPECT_EQ(notebook.TabHeight, 0);
  EXPECT_EQ(notebook.IconWidth, 32);
  EXPECT_EQ(notebook.DefaultActivePageIndex, 2);
  EXPECT_FALSE(notebook.TabStop);
  // After loading, the active page is set from the default active page.
  EXPECT_EQ(notebook.ActivePageIndex, 2);  // the page shown after loading
}

// Version 2 is rejected for the notebook and version 1 for every other kind. The panel's
// background rejects version 1 in its own word at offset 4.
TEST(ContainerKinds, UnknownVersionsFailAsDataVersionErrors) {
  const struct {
    TObjectType kind;
    std::size_t at;  // where the version word stands
    std::int32_t version;
  } cases[] = {{otTabNotebook, 0, 2}, {otPanel, 0, 1},    {otTabSheet, 0, 1},
               {otGroupBox, 0, 1},    {otScrollBox, 0, 1}, {otSplitter, 0, 1},
               {otPanel, 4, 1}};  // the background's own version word
  for (const auto& c : cases) ExpectVersionRejected(c.kind, c.version, c.at);
}

// Offsets in the default Panel block: 0 version, 4 background version, 8 picture, 12 caption
// "Panel", 26 alignment, 27 layout, 28 picture style, 29 gradient, 30 gradient colour, 34 border,
// 35 border style, 36 and 40 border colours, 44 colour, 48 window border, 49 font.
TEST(ContainerKinds, BrokenBlocksFailWithTheCodeOfTheRecordThatBroke) {
  // Keeping 20 bytes cuts inside the caption (12..26), which belongs to the background, so its
  // code is reported. Keeping 46 cuts inside the panel's colour at 44, so the panel's code is
  // reported.
  const struct {
    TObjectType kind;
    std::size_t keep;
    int code;
  } cuts[] = {{otPanel, 20, 4088},  // inside the background: its own code
              {otPanel, 46, 4090},      {otTabNotebook, 6, 4086}, {otTabSheet, 6, 4084},
              {otGroupBox, 5, 4082},    {otScrollBox, 7, 4068},   {otSplitter, 5, 4080}};
  for (const auto& c : cuts) ExpectCutFails(c.kind, c.keep, c.code);
  // Every prefix of every varied block must fail, with exactly one report.
  for (const auto& sample : OtherContainers()) {
    ExpectEveryCutFailsOnce(sample->Kind(), WriteBlock(*sample));
  }
}

// Picture style accepts at most 4, gradient 8, border 6 and border style 2. One step past each
// fails with EBADMSG under the background's code. The caption alignment at 26 is not checked.
TEST(ContainerKinds, BackgroundEnumerationsOutsideTheirRangeFail) {
  const struct {
    std::size_t at;
    std::uint8_t value;
    bool reads;
  } cases[] = {{28, 4, true},  {28, 5, false}, {29, 8, true},  {29, 9, false},
               {34, 6, true},  {34, 7, false}, {35, 2, true},  {35, 3, false},
               {26, 9, true}};  // the caption alignment is kept as stored
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    Bytes bytes = WriteBlock(TKsPanelProps{});
    bytes[c.at] = c.value;
    RecordingSink sink;
    auto back = ReadBlock(otPanel, bytes);
    if (c.reads) {
      ASSERT_TRUE(back);
      // An accepted value must be written back unchanged.
      EXPECT_EQ(WriteBlock(*back), bytes);
    } else {
      EXPECT_EQ(back, nullptr);
      ExpectOneStreamError(sink, EBADMSG, 4088);
    }
  }
}

// The form-root reset sets the colour (white for the web, clBtnFace otherwise), a zero border
// style and a default TFont. The background becomes a default TPanelBack with an empty caption and
// no border, so the caption and gradient set before are both dropped.
TEST(ContainerKinds, FormRootAndNewObjectContent) {
  for (bool web : {false, true}) {
    TKsPanelProps root;
    root.Back.Caption = u"Panel1";
    root.Back.GradientStyle = gsTopBottom;
    root.Color = 0x123456;
    root.BorderStyle = 1;
    root.Font = kOtherFont;
    root.SetFormRootDefaults(web);
    EXPECT_EQ(root.Color, web ? clWhite : clBtnFace);
    EXPECT_EQ(root.BorderStyle, 0);
    EXPECT_EQ(root.Font, TFont{});
    TPanelBack plain;
    plain.Caption.clear();
    plain.Border = pbbNone;
    EXPECT_EQ(root.Back, plain);
  }

  // The designated initializer sets only the name; every other field of the content keeps its
  // default.
  const TNewObjectContent named{.Name = u"Thing1"};
  TKsPanelProps panel;
  panel.SetNewObjectContent(named);
  EXPECT_EQ(panel.Back.Caption, u"Thing1");
  TKsTabSheetProps sheet;
  sheet.SetNewObjectContent(named);
  EXPECT_EQ(sheet.Caption, u"Thing1");
  TKsGroupBoxProps group;
  group.SetNewObjectContent(named);
  EXPECT_EQ(group.Caption, u"Thing1");
}

}  // namespace
}  // namespace ks
