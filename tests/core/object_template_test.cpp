// Object template files: layout, round trip, and what wrong, short and unwritable files do.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/model/KsObjectStream.h"
#include "core/objects/NewObject.h"
#include "core/project/ObjectTemplate.h"
#include "support/RecordingSink.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                   static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::vector<std::uint8_t> RecordBytes(const TKsObject& object) {
  TStreamWriter w;
  EXPECT_TRUE(WriteObjectRecord(w, object));
  return w.TakeBytes();
}

class ObjectTemplateTest : public ::testing::Test {
 protected:
  ObjectTemplateTest() {
    // A panel holding a label and a button, on a form's root.
    root_ = NewKsObject();
    root_->ObjectType = otPanel;
    root_->Props = NewPropertyRecord(otPanel);
    panel_ = &AddNewObject(*root_, otPanel);
    AddNewObject(*panel_, otLabel);
    AddNewObject(*panel_, otStandardButton).Left = 40;
  }
  std::string Path(const char* name) const { return folder_.Path(name); }

  test::TempFolder folder_{"ks_object_template"};
  std::unique_ptr<TKsObject> root_;
  TKsObject* panel_ = nullptr;
  const std::vector<std::uint8_t> bmp_ = {'B', 'M', 1, 2, 3, 4};
};

TEST_F(ObjectTemplateTest, SavesTheObjectWithItsChildrenAndThePreview) {
  const std::string path = Path("Panel001");
  ASSERT_TRUE(SaveObjectTemplate(path, *panel_, bmp_));
  const auto bytes = test::ReadFileBytes(path);
  const auto record = RecordBytes(*panel_);
  ASSERT_EQ(bytes.size(), 8 + record.size() + bmp_.size());
  EXPECT_EQ(Int32At(bytes, 0), 345682);
  const auto previewAt = static_cast<std::size_t>(Int32At(bytes, 4));
  EXPECT_EQ(previewAt, 8 + record.size());
  EXPECT_EQ(bytes[previewAt], 'B');
  EXPECT_EQ(bytes[previewAt + 1], 'M');
  EXPECT_TRUE(std::equal(record.begin(), record.end(), bytes.begin() + 8));

  TKsObject holder;
  auto read = LoadObjectTemplate(path, &holder);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Parent, &holder);
  EXPECT_TRUE(holder.Objects.empty());  // the caller appends it
  ASSERT_EQ(read->Objects.size(), 2u);
  EXPECT_EQ(read->Objects[1]->Parent, read.get());
  EXPECT_EQ(RecordBytes(*read), record);

  std::vector<std::uint8_t> preview;
  ASSERT_TRUE(LoadObjectTemplatePreview(path, preview));
  EXPECT_EQ(preview, bmp_);
}

TEST_F(ObjectTemplateTest, WrongMagicAndShortFiles) {
  test::WriteFileBytes(Path("short"), {0x52, 0x46});
  test::WriteFileBytes(Path("form"), {0xD1, 0xCA, 0x23, 0x00, 8, 0, 0, 0, 'B', 'M'});  // 2345681
  test::RecordingSink sink;
  std::vector<std::uint8_t> preview;
  EXPECT_FALSE(LoadObjectTemplatePreview(Path("short"), preview));
  EXPECT_FALSE(LoadObjectTemplatePreview(Path("form"), preview));
  EXPECT_TRUE(sink.messages.empty());  // silently

  EXPECT_EQ(LoadObjectTemplate(Path("form"), nullptr), nullptr);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].title, u"Error");
  EXPECT_EQ(sink.messages[0].text, u"File format error.");
}

TEST_F(ObjectTemplateTest, TruncatedFilesGiveNoObject) {
  const std::string path = Path("whole");
  ASSERT_TRUE(SaveObjectTemplate(path, *panel_, bmp_));
  const auto bytes = test::ReadFileBytes(path);
  const auto previewAt = static_cast<std::size_t>(Int32At(bytes, 4));
  // Cut inside the offset, inside the parent's record, inside the last child's record.
  for (std::size_t length : {std::size_t{6}, std::size_t{40}, previewAt - 3}) {
    SCOPED_TRACE(length);
    test::WriteFileBytes(Path("cut"), {bytes.begin(), bytes.begin() + static_cast<long>(length)});
    test::RecordingSink sink;
    TKsObject holder;
    EXPECT_EQ(LoadObjectTemplate(Path("cut"), &holder), nullptr);
    EXPECT_TRUE(holder.Objects.empty());
    EXPECT_FALSE(sink.messages.empty());  // reported
  }
  // A preview offset beyond the end is a read failure, reported with its code.
  auto bad = bytes;
  bad[4] = 0xFF;
  bad[5] = 0xFF;
  test::WriteFileBytes(Path("offset"), bad);
  test::RecordingSink sink;
  std::vector<std::uint8_t> preview;
  EXPECT_FALSE(LoadObjectTemplatePreview(Path("offset"), preview));
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_NE(sink.messages[0].text.find(u"/108)"), std::u16string::npos);
}

TEST_F(ObjectTemplateTest, AFailedSaveLeavesNoPartialFile) {
  // A record that cannot be written (no property record of its kind) keeps the earlier file.
  const std::string path = Path("Label001");
  ASSERT_TRUE(SaveObjectTemplate(path, *panel_, bmp_));
  const auto before = test::ReadFileBytes(path);
  TKsObject broken;
  broken.ObjectType = otLabel;
  test::RecordingSink sink;
  EXPECT_FALSE(SaveObjectTemplate(path, broken, bmp_));
  EXPECT_EQ(test::ReadFileBytes(path), before);

  // A folder that does not exist: reported with the save code, nothing written.
  const std::string missing = Path("no/such/folder/Panel001");
  sink.messages.clear();
  EXPECT_FALSE(SaveObjectTemplate(missing, *panel_, bmp_));
  EXPECT_FALSE(std::filesystem::exists(missing));
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_NE(sink.messages[0].text.find(u"/106)"), std::u16string::npos);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Dir()),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left beside the template
}

}  // namespace
}  // namespace ks
