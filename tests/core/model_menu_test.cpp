/*
 * Tests how action lists are packed into a menu item's hint and how menu items and status panels
 * are streamed. PackActions appends a U+0001 mark to the visible text, then a payload whose first
 * half carries the action-stream bytes two to a character, low byte first, padded with zeros to
 * one character per byte. UnpackActions reverses this, and menu items round-trip with sub-items,
 * glyph and packed hint and copy deeply.
 */
#include <gtest/gtest.h>

#include "core/model/ActionsStream.h"
#include "core/model/MenuItem.h"
#include "stream_test_support.h"

namespace ks {
namespace {

std::vector<std::uint8_t> WriteActions(const TKsActions& list) {
  TStreamWriter w;
  EXPECT_TRUE(WriteActionList(w, list));
  return w.TakeBytes();
}

TEST(PackActions, EmptyListIsFourCharactersAfterTheMark) {
  const std::u16string hint = PackActions(u"Opens the file", TKsActions{});
  // The empty list streams as 4 bytes, so 4 characters follow the mark: two carry the bytes and
  // two are padding.
  EXPECT_EQ(hint, std::u16string(u"Opens the file\u0001") + std::u16string(4, u'\0'));
  TKsActions read;
  read.Add(ctExit);
  // The target held an Exit beforehand and comes back empty, so unpacking replaces the list's
  // contents.
  EXPECT_TRUE(UnpackActions(hint, read));
  EXPECT_TRUE(read.empty());
}

TEST(PackActions, PayloadCarriesTheStreamBytesInItsFirstHalf) {
  TKsActions list;
  list.Add(ctShowForm).Param1 = u"Form2";
  TKsAction& branch = list.Add(ctIfThenElse);
  branch.Actions1.Add(ctLoop).Actions1.Add(ctMessage).Param1 = u"deep";
  const auto bytes = WriteActions(list);

  const std::u16string hint = PackActions(u"", list);
  ASSERT_EQ(hint.size(), 1 + bytes.size());
  EXPECT_EQ(hint[0], u'\u0001');
  // For example, bytes 1, 0, 0, 0 give characters 0x0001 and 0x0000; an odd last byte is paired
  // with 0 as its high half.
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const unsigned lo = bytes[i], hi = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    ASSERT_EQ(hint[1 + i / 2], static_cast<char16_t>(lo | hi << 8)) << i;
  }
  // Indices from ceil(n/2) up to n are the zero padding that fills out the n payload characters.
  for (std::size_t i = (bytes.size() + 1) / 2; i < bytes.size(); ++i) EXPECT_EQ(hint[1 + i], 0);

  TKsActions read;
  ASSERT_TRUE(UnpackActions(hint, read));
  EXPECT_EQ(WriteActions(read), bytes);
}

TEST(PackActions, HintsWithoutTheMarkOrWithBrokenPayloads) {
  TKsMenuItem item;
  item.Hint = u"plain text";
  EXPECT_EQ(item.VisibleHint(), u"");  // no mark: no visible part
  TKsActions actions;
  EXPECT_TRUE(item.Actions(actions));
  EXPECT_TRUE(actions.empty());

  test::RecordingSink sink;
  // After the mark, the single character holds only two bytes, which is short of the four-byte
  // count, so unpacking fails with one message.
  EXPECT_FALSE(UnpackActions(u"tip\u0001\u0005", actions));  // count bytes cut short
  EXPECT_EQ(sink.messages.size(), 1u);

  TKsActions list;
  list.Add(ctExit);
  // SetHint stores the visible text and the packed actions together, and the reads that follow
  // recover each part separately.
  ASSERT_TRUE(item.SetHint(u"Quit", list));
  EXPECT_EQ(item.VisibleHint(), u"Quit");
  ASSERT_TRUE(item.Actions(actions));
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].Command, ctExit);
}

TEST(MenuItemStream, NestedItemsRoundTripAndCopyDeeply) {
  TKsMenuItem file;
  file.Caption = u"&File";
  file.ShortCut = 0x4046;
  file.GroupIndex = 3;
  file.Checked = file.AutoCheck = file.RadioItem = true;
  file.Glyph = {u"TBitmap", {'B', 'M', 1, 2}};
  auto open = std::make_unique<TKsMenuItem>();
  open->Caption = u"&Open";
  TKsActions actions;
  actions.Add(ctDialog).OptionInt = 1;
  ASSERT_TRUE(open->SetHint(u"Open a file", actions));
  open->Items.push_back(std::make_unique<TKsMenuItem>());
  open->Items[0]->Enabled = open->Items[0]->Visible = false;
  file.Items.push_back(std::move(open));

  TStreamWriter w;
  ASSERT_TRUE(WriteMenuItem(w, file));
  const auto bytes = w.TakeBytes();
  TStreamReader r(bytes);
  TKsMenuItem read;
  ASSERT_TRUE(ReadMenuItem(r, read));
  EXPECT_EQ(r.Remaining(), 0u);
  TStreamWriter again;
  ASSERT_TRUE(WriteMenuItem(again, read));
  // Rewriting the read item must reproduce the bytes exactly, sub-items and packed hint included.
  EXPECT_EQ(again.Bytes(), bytes);
  EXPECT_EQ(read.Items[0]->VisibleHint(), u"Open a file");
  EXPECT_FALSE(read.Items[0]->Items[0]->Visible);

  TKsMenuItem copy = read;
  // Changing the copy's sub-item leaves the original unchanged, so sub-items are duplicated rather
  // than shared.
  copy.Items[0]->Caption = u"changed";
  EXPECT_EQ(read.Items[0]->Caption, u"&Open");
}

TEST(MenuItemStream, ItemBytesAndStatusPanelBytes) {
  TKsMenuItem item;
  TStreamWriter w;
  ASSERT_TRUE(WriteMenuItem(w, item));
  const std::vector<std::uint8_t> expected = {
      0, 0, 0, 0,  // version
      0, 0, 0, 0,  // caption
      0, 0, 0, 0,  // hint
      0, 0,        // short-cut
      0, 0,        // radio item, group index
      1, 0, 0, 0,  // enabled, default, checked, auto-check
      1,           // visible
      0, 0, 0, 0,  // no glyph
      0, 0, 0, 0,  // no sub-items
  };
  EXPECT_EQ(w.Bytes(), expected);

  TKsStatusPanel panel{taCenter, u"Hi", 120};
  TStreamWriter pw;
  ASSERT_TRUE(WriteRecord(pw, panel));
  // The panel bytes are a version int32, then taCenter as the single byte 2, the length-prefixed
  // UTF-16 text, and the width as an int32.
  EXPECT_EQ(pw.Bytes(), (std::vector<std::uint8_t>{0, 0, 0, 0, 2, 2, 0, 0, 0, 'H', 0, 'i', 0,
                                                   120, 0, 0, 0}));
  TStreamReader pr(pw.Bytes());
  TKsStatusPanel back;
  ASSERT_TRUE(ReadRecord(pr, back));
  EXPECT_EQ(back, panel);
}

}  // namespace
}  // namespace ks
