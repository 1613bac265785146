// The copied-objects block and the clipboard format names: blocks round-trip, and blocks that
// come damaged or hostile from the clipboard read only as far as they are whole.
#include <gtest/gtest.h>

#include <cstring>

#include "core/objects/NewObject.h"
#include "designer/ObjectClipboard.h"
#include "support/RecordingSink.h"

namespace ks {
namespace {

// Views the array's bytes without copying, so the span is valid only while `b` lives and is
// unchanged.
std::span<const std::uint8_t> Bytes(const QByteArray& b) {
  return {reinterpret_cast<const std::uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}

// Appends the raw bytes of each value in host byte order, used to build block headers by hand.
QByteArray Int32s(std::initializer_list<std::int32_t> values) {
  QByteArray b;
  for (std::int32_t v : values) b.append(reinterpret_cast<const char*>(&v), 4);
  return b;
}

TEST(ObjectClipboard, FormatNamesCarryTitleAndVersion) {
  // The name joins the title, a "V" before the version, and the kind; the MIME type lowercases it
  // and replaces spaces with hyphens.
  const QString name = ClipboardFormatName(u"Kestrel Studio", u"1.2.0.0", u"Objects");
  EXPECT_EQ(name, "Kestrel Studio V1.2.0.0 Objects");
  EXPECT_EQ(ClipboardMimeType(name), "application/x-kestrel-studio-v1.2.0.0-objects");
  // Another version gives another MIME type, so blocks of different versions do not read as each
  // other.
  EXPECT_NE(ClipboardMimeType(ClipboardFormatName(u"Kestrel Studio", u"1.3.0.0", u"Objects")),
            ClipboardMimeType(name));
}

TEST(ObjectClipboard, BlockRoundTripsObjectsWithChildrenAndActions) {
  TKsObject parent;
  TKsObject& panel = AddNewObject(parent, otPanel);
  panel.Left = 17;
  AddNewObject(panel, otStandardButton).OnClickActions.Add(ctExit);
  TKsObject& label = AddNewObject(parent, otSimpleText);
  const std::optional<QByteArray> block = EncodeObjectsBlock({&panel, &label});
  ASSERT_TRUE(block.has_value());
  std::int32_t length = 0;
  // The first four bytes hold the length of everything after them.
  std::memcpy(&length, block->constData(), 4);
  EXPECT_EQ(length, block->size() - 4);
  // Bytes after the block are not part of it.
  const TObjectsBlock read = DecodeObjectsBlock(Bytes(*block + QByteArray(9, '\xFF')));
  ASSERT_TRUE(read.Complete);
  ASSERT_EQ(read.Objects.size(), 2u);
  EXPECT_EQ(read.Objects[0]->ObjectName, u"Panel1");
  EXPECT_EQ(read.Objects[0]->Left, 17);
  ASSERT_EQ(read.Objects[0]->Objects.size(), 1u);
  EXPECT_EQ(read.Objects[0]->Objects[0]->OnClickActions.size(), 1u);
  EXPECT_EQ(read.Objects[1]->ObjectName, u"Label1");
}

TEST(ObjectClipboard, DamagedBlocksReadNothingBeyondWhatIsWhole) {
  TKsObject parent;
  TKsObject& button = AddNewObject(parent, otStandardButton);
  // The same button twice gives a 4-byte length, a 4-byte count and two equal records, so each
  // record takes (size − 8) / 2 bytes.
  const QByteArray good = *EncodeObjectsBlock({&button, &button});
  const std::int32_t recordBytes = (good.size() - 8) / 2;
  struct Case {
    const char* what;
    QByteArray bytes;
    std::size_t objects;
  };
  const Case cases[] = {
      {"empty", QByteArray(), 0},
      {"short length", QByteArray("\x01\x00", 2), 0},
      {"negative length", Int32s({-1, 0}), 0},
      {"length past the end", Int32s({1000, 0}), 0},
      {"huge count", Int32s({4, 0x7FFFFFFF}), 0},
      {"negative count", Int32s({4, -5}), 0},
      {"second record garbage",
       Int32s({4 + 2 * recordBytes, 2}) + good.mid(8, recordBytes) + QByteArray(recordBytes, '\xFF'),
       1},
      {"count beyond the bytes", Int32s({4 + recordBytes, 2}) + good.mid(8, recordBytes), 0},
      {"second record cut", good.left(good.size() - 3), 0},
  };
  // Each damaged case must read as incomplete, keep only the whole records before the damage, and
  // leave at least one message in the sink.
  for (const Case& c : cases) {
    test::RecordingSink sink;
    const TObjectsBlock read = DecodeObjectsBlock(Bytes(c.bytes));
    EXPECT_FALSE(read.Complete) << c.what;
    EXPECT_EQ(read.Objects.size(), c.objects) << c.what;
    EXPECT_FALSE(sink.messages.empty()) << c.what;
  }
}

TEST(ObjectClipboard, ObjectsThatCannotBeWrittenGiveNoBlock) {
  TKsObject parent;
  TKsObject& button = AddNewObject(parent, otStandardButton);
  // Without a property record the object cannot be written, so encoding gives no block at all.
  button.Props.reset();  // no property record of its kind
  test::RecordingSink sink;
  EXPECT_FALSE(EncodeObjectsBlock({&button}).has_value());
}

}  // namespace
}  // namespace ks
