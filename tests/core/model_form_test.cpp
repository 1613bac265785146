/*
 * Tests the form block stream and the files built on it. It checks that every kind in the kind
 * table has a property record, that a form holding every kind round-trips byte for byte through
 * both the binary stream and the name-keyed archive, and that the offsets recorded on write and
 * read agree. It also checks the leading bytes of a new form and that bad or truncated input fails
 * with exactly one message. A fixture gives each file test its own temporary folder, through which
 * child-object files and form templates are saved, reloaded and compared as raw bytes.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/model/FormRecord.h"
#include "core/objects/KindTable.h"
#include "core/project/ChildObjectsFile.h"
#include "core/project/FormTemplate.h"
#include "stream_test_support.h"
#include "support/EveryKindForm.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

// The write result is checked with EXPECT rather than ASSERT, so a failed write is reported but
// the caller still gets whatever bytes were produced.
std::vector<std::uint8_t> WriteForm(TFormRecord& form) {
  TStreamWriter w;
  EXPECT_TRUE(WriteFormRecord(w, form));
  return w.TakeBytes();
}

// Reads four bytes at `at` as a little-endian signed 32-bit value, with no bounds check, so at + 3
// must be inside the vector. The top byte is widened to unsigned before the 24-bit shift so that a
// high bit there does not overflow a signed int. For example, bytes 2, 1, 0, 0 give 258.
std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                   static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Counts the object itself plus every descendant, so a root with two childless children gives 3.
int CountObjects(const TKsObject& o) {
  int n = 1;
  for (const auto& c : o.Objects) n += CountObjects(*c);
  return n;
}

TEST(PropertyRecords, EveryKindHasOne) {
  for (const TKindInfo& info : KindTable()) {
    auto record = NewPropertyRecord(info.Kind);
    // The kind is streamed as an int so that a failure names the kind that has no record.
    ASSERT_NE(record, nullptr) << static_cast<int>(info.Kind);
    EXPECT_EQ(record->Kind(), info.Kind);
    EXPECT_EQ(record->Clone()->Kind(), info.Kind);
  }
}

TEST(FormRecord, EveryKindFormRoundTripsByteForByte) {
  auto form = test::MakeEveryKindForm();
  const auto bytes = WriteForm(*form);

  TStreamReader r(bytes);
  auto read = ReadFormRecord(r);
  ASSERT_NE(read, nullptr);
  // Zero remaining shows the reader consumed exactly the block the writer produced, no more and no
  // less.
  EXPECT_EQ(r.Remaining(), 0u);
  EXPECT_EQ(CountObjects(*read->Root), CountObjects(*form->Root));
  // Comparing rewritten bytes rather than chosen fields makes any field the reader drops or alters
  // show up as a difference.
  EXPECT_EQ(WriteForm(*read), bytes);

  // The same through the name-keyed archive.
  TNamedValue tree;
  // The named archive is a second, independent path, and it must reproduce the same binary bytes
  // after a round trip through it.
  ASSERT_TRUE(WriteNamedRecord(tree, *form));
  TFormRecord fromTree;
  ASSERT_TRUE(ReadNamedRecord(tree, fromTree));
  EXPECT_EQ(WriteForm(fromTree), bytes);

  // Every object's parent link is set again, so paths resolve.
  EXPECT_NE(GetKsObjectFromName(*read->Root, u"TabNotebook1.TabSheet1"), nullptr);
  EXPECT_NE(GetKsObjectFromName(*read->Root, u"Report1.RepBand1"), nullptr);
  // QualifiedObjectName builds the dotted path from parent links, so getting the lookup path back
  // shows those links were restored after reading.
  TKsObject* button = GetKsObjectFromName(*read->Root, u"Panel1.Button1");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(QualifiedObjectName(*button), u"Panel1.Button1");
}

TEST(FormRecord, OffsetsPointAtTheRootChildrenAndTheShowActions) {
  auto form = test::MakeEveryKindForm();
  const auto bytes = WriteForm(*form);
  // The recorded objects offset points at the int32 count of the root's children, and the actions
  // offset points at the count of the show-action list.
  EXPECT_EQ(Int32At(bytes, form->FormObjectsPosition),
            static_cast<std::int32_t>(form->Root->Objects.size()));
  EXPECT_EQ(Int32At(bytes, form->FormActionsPosition), 1);  // one show action
  // Reading notes the same offsets.
  TStreamReader r(bytes);
  auto read = ReadFormRecord(r);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->FormObjectsPosition, form->FormObjectsPosition);
  EXPECT_EQ(read->FormActionsPosition, form->FormActionsPosition);

  // Offsets count from the start of the block, wherever the block is.
  TStreamWriter w;
  // A leading int32 shifts the block four bytes into the stream; the second write records the
  // form's offset again, and it must still equal the read one, because offsets are taken from the
  // block start.
  w.WriteInt32(12345);
  ASSERT_TRUE(WriteFormRecord(w, *form));
  EXPECT_EQ(read->FormObjectsPosition, form->FormObjectsPosition);
}

TEST(FormRecord, NewFormBlock) {
  auto form = NewFormRecord(u"Form1", false);
  EXPECT_EQ(form->Width, 689);
  EXPECT_EQ(form->Height, 480);
  EXPECT_EQ(form->Root->Width, 680);
  EXPECT_EQ(form->Root->Height, 429);
  EXPECT_EQ(form->Root->Align, alClient);
  EXPECT_TRUE(form->Root->ObjectName.empty());
  const auto bytes = WriteForm(*form);
  const std::vector<std::uint8_t> head = {
      0, 0, 0, 0,                                      // version
      5, 0, 0, 0, 'F', 0, 'o', 0, 'r', 0, 'm', 0, '1', 0,  // caption
      0x07,                                            // system menu, minimise, maximise
      2,                                               // sizeable
      0, 0, 0, 0, 0,                                   // screen, margin 0
      1,                                               // centred
      0, 0,                                            // normal state, normal style
      0, 0, 0, 0, 0,                                   // no transparent colour, black
      100, 0, 0, 0, 1, 10, 0, 0, 0, 10, 0, 0, 0,       // alpha, fade, steps
      0, 0, 0, 0,                                      // no icon
      0, 0, 0, 0, 0, 0, 0, 0,                          // no show or close actions
      0, 0, 0, 0,                                      // no menu
      19, 0, 0, 0,                                     // status bar height
  };
  // This guarantees the prefix slice on the next line stays inside the written bytes.
  ASSERT_GT(bytes.size(), head.size());
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + head.size()), head);
}

TEST(FormRecord, BadObjectsFailTheFormWithOneMessage) {
  auto form = NewFormRecord(u"F", false);
  AddNewObject(*form->Root, otEdit);
  const auto bytes = WriteForm(*form);
  // The extra 4 skips the int32 child count that the objects offset points at.
  const std::size_t child = form->FormObjectsPosition + 4;  // the child's object record
  // In the Edit's record: version, name "Edit1", empty hint, then the kind byte; the property
  // block follows the common fields, the six lists and the popup count.
  const std::size_t kindAt = 4 + (4 + 2 * 5) + 4;
  // Traced: kindAt = 4 + 14 + 4 = 22, and propsAt = 22 + 1 + 5 + 2 + 16 + 24 + 4 = 74, both
  // measured from the start of the Edit's record.
  const std::size_t propsAt = kindAt + 1 + 5 + 2 + 16 + 6 * 4 + 4;

  // Each case overwrites a single byte and expects the read to fail with that one message and no
  // other.
  struct Case {
    const char* what;
    std::size_t offset;  // from the child's record
    std::uint8_t value;
    std::u16string message;
  } cases[] = {
      {"unknown kind", kindAt, 200, u"Unknown object type, maybe file version has problem."},
      {"property block version", propsAt, 7, u"Invalid data, maybe software version problem."},
  };
  for (const auto& c : cases) {
    test::RecordingSink sink;
    auto bad = bytes;
    bad[child + c.offset] = c.value;
    TStreamReader r(bad);
    EXPECT_EQ(ReadFormRecord(r), nullptr) << c.what;
    ASSERT_EQ(sink.messages.size(), 1u) << c.what;
    EXPECT_EQ(sink.messages[0].text, c.message) << c.what;
  }
  // Every cut of the block fails, once, without a crash.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    // Every prefix length from 0 up to one byte short must return null and log exactly one
    // message, so no nested reader adds a second report on top of the first.
    test::RecordingSink sink;
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + n);
    TStreamReader r(cut);
    ASSERT_EQ(ReadFormRecord(r), nullptr) << n;
    ASSERT_EQ(sink.messages.size(), 1u) << n;
  }
}

// Each test gets its own temporary folder; Path maps a file name into it, and the static helpers
// forward to the shared support file routines.
class FileFixture : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return folder_.Path(name); }
  static void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    test::WriteFileBytes(path, bytes);
  }
  static std::vector<std::uint8_t> ReadFile(const std::string& path) {
    return test::ReadFileBytes(path);
  }
  test::TempFolder folder_{"ks_form_test"};
};

using ChildObjectsFileTest = FileFixture;

TEST_F(ChildObjectsFileTest, SavesAndLoadsTheChildrenOfAContainer) {
  auto form = test::MakeEveryKindForm();
  TKsObject& panel = *GetKsObjectFromName(*form->Root, u"Panel1");
  const std::string path = Path("panel.obs");
  // The saved file starts with three int32 values: a magic number, a 0, then the number of
  // children.
  ASSERT_TRUE(SaveChildObjects(panel, path));
  const auto bytes = ReadFile(path);
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(Int32At(bytes, 0), 0x34857493);
  EXPECT_EQ(Int32At(bytes, 4), 0);
  EXPECT_EQ(Int32At(bytes, 8), static_cast<std::int32_t>(panel.Objects.size()));

  TKsObject target;
  AddNewObject(target, otEdit);
  // The target already holds an Edit; after loading, its child count equals the panel's, so
  // loading replaces the earlier children rather than adding to them.
  ASSERT_TRUE(LoadChildObjects(target, path));
  ASSERT_EQ(target.Objects.size(), panel.Objects.size());
  EXPECT_EQ(target.Objects[0]->Parent, &target);
  const std::string again = Path("again.obs");
  ASSERT_TRUE(SaveChildObjects(target, again));
  // Saving the loaded children again must give identical bytes, so nothing was lost or reordered
  // on load.
  EXPECT_EQ(ReadFile(again), bytes);
}

TEST_F(ChildObjectsFileTest, AFileThatDoesNotReadLeavesTheContainerUntouched) {
  TKsObject source;
  AddNewObject(source, otMemo);
  AddNewObject(source, otImage);
  const std::string good = Path("good.obs");
  ASSERT_TRUE(SaveChildObjects(source, good));
  auto bytes = ReadFile(good);

  // Flipping one bit of the first byte breaks the magic number; the cut file loses its last 5
  // bytes inside a record.
  auto wrongMagic = bytes;
  wrongMagic[0] ^= 1;
  WriteFile(Path("magic.obs"), wrongMagic);
  WriteFile(Path("cut.obs"), {bytes.begin(), bytes.end() - 5});
  struct Case {
    const char* file;
    std::u16string message;
  } cases[] = {
      {"magic.obs", u"Invalid file format."},
      {"cut.obs", u""},  // reported by the record that was cut
      {"missing.obs", u""},
  };
  for (const auto& c : cases) {
    test::RecordingSink sink;
    TKsObject target;
    TKsObject& kept = AddNewObject(target, otEdit);
    // Each failure must keep the existing child as the same object, checked by pointer identity,
    // and log exactly one message; an empty expected text means only the count is checked.
    EXPECT_FALSE(LoadChildObjects(target, Path(c.file))) << c.file;
    ASSERT_EQ(target.Objects.size(), 1u);
    EXPECT_EQ(target.Objects[0].get(), &kept);
    ASSERT_EQ(sink.messages.size(), 1u) << c.file;
    if (!c.message.empty()) {
      EXPECT_EQ(sink.messages[0].text, c.message);
    }
  }
}

using FormTemplateTest = FileFixture;

TEST_F(FormTemplateTest, SavesFormAndPreview) {
  auto form = test::MakeEveryKindForm();
  const std::vector<std::uint8_t> bmp = {'B', 'M', 9, 8, 7};
  const std::string path = Path("t.kft");
  ASSERT_TRUE(SaveFormTemplate(path, *form, bmp));
  const auto bytes = ReadFile(path);
  EXPECT_EQ(Int32At(bytes, 0), 2345681);
  // The second int32 is the offset where the preview starts, and it equals the file size minus the
  // preview length, so the preview is stored last.
  EXPECT_EQ(static_cast<std::size_t>(Int32At(bytes, 4)), bytes.size() - bmp.size());

  auto read = LoadFormTemplate(path);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(WriteForm(*read), WriteForm(*form));
  std::vector<std::uint8_t> preview;
  ASSERT_TRUE(LoadFormTemplatePreview(path, preview));
  EXPECT_EQ(preview, bmp);
}

TEST_F(FormTemplateTest, WrongOrShortFiles) {
  // The "short" file has fewer than the 8 header bytes, and "other" starts with a different int32.
  // The preview loader rejects both without a message, but the form loader reports a format error
  // once.
  WriteFile(Path("short"), {1, 2, 3});
  WriteFile(Path("other"), {1, 2, 3, 4, 8, 0, 0, 0, 9});
  test::RecordingSink sink;
  std::vector<std::uint8_t> preview;
  EXPECT_FALSE(LoadFormTemplatePreview(Path("short"), preview));
  EXPECT_FALSE(LoadFormTemplatePreview(Path("other"), preview));
  EXPECT_TRUE(sink.messages.empty());  // silently
  EXPECT_EQ(LoadFormTemplate(Path("other")), nullptr);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].text, u"File format error.");
}

}  // namespace
}  // namespace ks
