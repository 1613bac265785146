/*
 * Tests the version-information block: building it from content, its exact binary layout, finding
 * and reading string slots, and patching strings and fixed versions in place without changing the
 * block's size. It also checks that truncated or corrupted blocks are refused without reading out
 * of range. When KS_STUDIO_EXE is defined, further tests work on a copy of that program in a
 * per-process temporary folder. They check that the block is found in its ELF section, that
 * patching changes only the block's byte range, that the block survives strip, and that files
 * without a block are left as they were.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/platform/ElfSections.h"
#include "core/platform/VersionBlock.h"
#include "core/text/Utf.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

std::uint16_t Word(const std::vector<std::uint8_t>& b, std::size_t at) {
  // Reads a little-endian 16-bit word: the bytes 0xBD then 0x04 give 0x04BD.
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::vector<std::uint8_t> DesignerBlock() {
  return BuildVersionBlock(DesignerVersionContent({0, 1, 0, 0}, u"KestrelStudio.exe"));
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(VersionBlock, LayoutOfNodesKeysPaddingAndValues) {
  TVersionBlockContent content;
  content.Strings = {{u"A", u"xy"}};
  content.FileVersion = {1, 2, 3, 4};
  content.ProductVersion = {5, 6, 7, 8};
  const auto b = BuildVersionBlock(content);
  // The node "A" shows how the counts differ. Its length of 18 is in bytes: a 6-byte header, 4
  // bytes of key with its NUL, 2 bytes of padding and 6 bytes of value. Its valueLength of 3
  // counts the UTF-16 units of "xy" with its NUL.
  ASSERT_EQ(b.size(), 240u);
  struct Node {
    std::size_t at;
    std::uint16_t length, valueLength, type;
  };
  // Offsets worked out by hand: a 6-byte header, the key with its NUL, padding to 32 bits, the
  // value, padding, the children.
  const Node nodes[] = {
      {0, 240, 52, 0},    // VS_VERSION_INFO, VS_FIXEDFILEINFO at 40
      {92, 78, 0, 1},     // StringFileInfo
      {128, 42, 0, 1},    // 040904E4
      {152, 18, 3, 1},    // "A" = "xy", value at 164
      {172, 68, 0, 1},    // VarFileInfo
      {204, 36, 4, 0},    // Translation, value at 236
  };
  for (const Node& n : nodes) {
    SCOPED_TRACE(n.at);
    EXPECT_EQ(Word(b, n.at), n.length);
    EXPECT_EQ(Word(b, n.at + 2), n.valueLength);
    EXPECT_EQ(Word(b, n.at + 4), n.type);
  }
  EXPECT_EQ(Word(b, 6), u'V');
  EXPECT_EQ(Word(b, 40), 0x04BD);  // signature 0xFEEF04BD
  EXPECT_EQ(Word(b, 42), 0xFEEF);
  // The most significant dword is stored low word first, so minor 2 sits at 48 and major 1 at 50.
  EXPECT_EQ(Word(b, 50), 1);  // file version MS: 1 << 16 | 2
  EXPECT_EQ(Word(b, 48), 2);
  EXPECT_EQ(Word(b, 54), 3);  // file version LS: 3 << 16 | 4
  EXPECT_EQ(Word(b, 52), 4);
  EXPECT_EQ(Word(b, 134), u'0');  // table key after the header
  EXPECT_EQ(Word(b, 164), u'x');
  EXPECT_EQ(Word(b, 166), u'y');
  EXPECT_EQ(Word(b, 168), 0);
  EXPECT_EQ(Word(b, 236), 0x0409);
  EXPECT_EQ(Word(b, 238), 0x04E4);

  const auto fixed = ReadFixedVersions(b);
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->File, (TVersionNumbers{1, 2, 3, 4}));
  EXPECT_EQ(fixed->Product, (TVersionNumbers{5, 6, 7, 8}));
}

TEST(VersionBlock, DesignerSlotsHaveTheirLengthsAndAreFoundWithoutRegardToCase) {
  const auto block = DesignerBlock();
  const struct {
    std::u16string_view key;
    std::size_t length;
  } slots[] = {{u"CompanyName", 99}, {u"FileDescription", 99}, {u"LegalCopyright", 99},
               {u"FileVersion", 10}, {u"OriginalFilename", 17}, {u"ORIGINALFILENAME", 17},
               {u"companyname", 99}};
  // Key lookup ignores case. Text slots hold 99 units, FileVersion 10, and OriginalFilename 17,
  // which is exactly the length of its designer name.
  for (const auto& s : slots) {
    const auto slot = FindVersionString(block, s.key);
    ASSERT_TRUE(slot) << ToUtf8(s.key);
    EXPECT_EQ(slot->Length, s.length);
  }
  EXPECT_EQ(ReadVersionString(block, u"OriginalFilename"), u"KestrelStudio.exe");
  EXPECT_EQ(ReadVersionString(block, u"FileVersion"), u"0.1.0.0   ");
  EXPECT_FALSE(FindVersionString(block, u"NoSuchKey"));
  // Only keys of the string table are found, not Var entries.
  EXPECT_FALSE(FindVersionString(block, u"Translation"));  // not in the string table
}

TEST(VersionBlock, PatchWritesAtMostTheSlotAndLeavesTheRest) {
  TVersionBlockContent content;
  content.Strings = {{u"Key", u"abcdef"}, {u"Next", u"zz"}};
  const struct {
    std::u16string_view text;
    std::u16string_view after;
  } cases[] = {
      {u"XY", u"XYcdef"},           // characters past the new text stay
      {u"123456789", u"123456"},    // cut to the slot
      {u"", u"abcdef"},
      {std::u16string_view(u"a\0b", 3), u"a bdef"},  // a NUL would shrink the slot
  };
  for (const auto& c : cases) {
    // Each case starts from a new block, so earlier patches do not affect it.
    auto block = BuildVersionBlock(content);
    const auto before = block;
    ASSERT_TRUE(PatchVersionString(block, u"key", c.text));
    EXPECT_EQ(ReadVersionString(block, u"Key"), c.after) << ToUtf8(c.text);
    // The neighbouring slot stays intact, so a patch never runs past its own slot.
    EXPECT_EQ(ReadVersionString(block, u"Next"), u"zz");
    EXPECT_EQ(block.size(), before.size());
  }
  auto block = BuildVersionBlock(content);
  EXPECT_FALSE(PatchVersionString(block, u"Missing", u"x"));
  EXPECT_TRUE(PatchFixedVersions(block, {10, 20, 300, 4000}));
  EXPECT_EQ(ReadFixedVersions(block)->File, (TVersionNumbers{10, 20, 300, 4000}));

  // FitToSlot pads with spaces or cuts to the given length.
  EXPECT_EQ(FitToSlot(u"abc", 5), u"abc  ");
  EXPECT_EQ(FitToSlot(u"abcdef", 5), u"abcde");
  // "10.20.300.4000" has 14 units and is cut to the 10 of the file version slot.
  EXPECT_EQ(FitToSlot(VersionText(10, 20, 300, 4000), kFileVersionSlot), u"10.20.300.");
}

// Every cut of a block, and every byte of it set to a hostile value, reads safely.
TEST(VersionBlock, MalformedBlocksAreRefusedNotOverrun) {
  const auto block = DesignerBlock();
  // Every prefix shorter than the whole block is tried. Results other than the string read are
  // ignored, because only a return without overrunning is being checked.
  for (std::size_t n = 0; n < block.size(); ++n) {
    const std::vector<std::uint8_t> cut(block.begin(), block.begin() + static_cast<long>(n));
    EXPECT_FALSE(ReadVersionString(cut, u"ProductVersion")) << n;
    ReadFixedVersions(cut);
  }
  for (std::size_t i = 0; i < block.size(); ++i) {
    // Each position gets four values in turn, and the read and both patches are tried on every
    // variant.
    for (std::uint8_t value : {0x00, 0x01, 0x07, 0xFF}) {
      auto bad = block;
      bad[i] = value;
      ReadVersionString(bad, u"OriginalFilename");
      PatchVersionString(bad, u"ProductVersion", u"x");
      PatchFixedVersions(bad, {1, 2, 3, 4});
    }
  }
}

// ---- The block in the real executable ----------------------------------------------------------

#ifdef KS_STUDIO_EXE
class ExecutableBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs apart. Removing the folder first clears
    // anything left by an earlier run.
    dir_ = fs::temp_directory_path() /
           ("ks_version_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    copy_ = dir_ / "App";
    // Tests patch only this copy, so the built program stays unchanged.
    fs::copy_file(KS_STUDIO_EXE, copy_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_, copy_;
};

TEST_F(ExecutableBlock, TheProgramCarriesTheDesignerBlockInItsSection) {
  const auto range = FindVersionBlock(KS_STUDIO_EXE);
  ASSERT_TRUE(range);
  const auto block = ReadVersionBlock(KS_STUDIO_EXE);
  ASSERT_TRUE(block);
  // The block that is read covers exactly the section range that was found.
  EXPECT_EQ(block->size(), range->Size);
  EXPECT_EQ(GetOriginalFilename(KS_STUDIO_EXE), u"KestrelStudio.exe");
  EXPECT_EQ(FindVersionString(*block, u"CompanyName")->Length, kVersionTextSlot);
  EXPECT_TRUE(FindFixedFileInfo(*block));
}

TEST_F(ExecutableBlock, PatchingKeepsTheSizeAndEveryByteOutsideTheBlock) {
  const std::string before = FileBytes(copy_);
  const auto range = FindVersionBlock(copy_);
  ASSERT_TRUE(range);

  TExecutableResources first;
  // 150 units are cut to the 99 of the slot.
  first.CompanyName = std::u16string(150, u'C');  // cut to 99
  first.FileDescription = u"An application";
  first.LegalCopyright = u"(c) 2024";
  first.VersionMajor = 10;
  first.VersionMinor = 20;
  first.VersionRelease = 300;
  first.VersionBuild = 4000;
  ASSERT_EQ(UpdateExecutableResources(copy_, first), TPatchResult::Ok);
  const auto patched = ReadVersionBlock(copy_);
  ASSERT_TRUE(patched);
  EXPECT_EQ(ReadVersionString(*patched, u"CompanyName"), std::u16string(99, u'C'));
  EXPECT_EQ(ReadVersionString(*patched, u"FileVersion"), u"10.20.300.");
  EXPECT_EQ(ReadFixedVersions(*patched)->File, (TVersionNumbers{10, 20, 300, 4000}));
  // Updating the resources overwrites the original filename slot with spaces and keeps its 17
  // units.
  EXPECT_EQ(GetOriginalFilename(copy_), std::u16string(17, u' '));

  // A shorter text leaves no trace of the earlier one.
  TExecutableResources second = first;
  second.CompanyName = u"Short Ltd";
  // Cutting and padding fill the rest of the slot with spaces, so no trailing C from the first
  // patch survives.
  ASSERT_EQ(UpdateExecutableResources(copy_, second), TPatchResult::Ok);
  EXPECT_EQ(ReadVersionString(*ReadVersionBlock(copy_), u"CompanyName"),
            FitToSlot(u"Short Ltd", 99));

  const std::string after = FileBytes(copy_);
  ASSERT_EQ(after.size(), before.size());
  // Bytes before and after the block's range match the original, and so does the file size.
  EXPECT_EQ(after.substr(0, range->Offset), before.substr(0, range->Offset));
  EXPECT_EQ(after.substr(range->Offset + range->Size), before.substr(range->Offset + range->Size));
}

TEST_F(ExecutableBlock, AStrippedProgramStillHasItsBlock) {
  const pid_t child = ::fork();
  // Exit code 127 marks a failed exec, meaning strip was not found.
  if (child == 0) {
    ::execlp("strip", "strip", copy_.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) GTEST_SKIP() << "no strip";
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const auto size = fs::file_size(copy_);
  ASSERT_LT(size, fs::file_size(KS_STUDIO_EXE));
  EXPECT_EQ(GetOriginalFilename(copy_), u"KestrelStudio.exe");
  TExecutableResources r;
  r.CompanyName = u"Stripped";
  ASSERT_EQ(UpdateExecutableResources(copy_, r), TPatchResult::Ok);
  // Patching a stripped file keeps its size as well.
  EXPECT_EQ(fs::file_size(copy_), size);
  EXPECT_EQ(GetOriginalFilename(copy_), std::u16string(17, u' '));
}

TEST_F(ExecutableBlock, FilesWithoutABlockAreLeftAlone) {
  const fs::path text = dir_ / "notes.txt";
  std::ofstream(text) << "not a program";
  // A file with no block is reported as NoBlock and left byte for byte unchanged.
  EXPECT_EQ(UpdateExecutableResources(text, {}), TPatchResult::NoBlock);
  EXPECT_EQ(FileBytes(text), "not a program");
  EXPECT_EQ(GetOriginalFilename(text), u"");
  int error = 0;
  // A missing file gives FileError, and the errno value comes back through the out parameter.
  EXPECT_EQ(UpdateExecutableResources(dir_ / "missing", {}, &error), TPatchResult::FileError);
  EXPECT_EQ(error, ENOENT);

  // The program cut inside its section header table: no section is found, nothing is read past
  // the end.
  const std::string bytes = FileBytes(copy_);
  // The cut points include an empty file, cuts just under and at 64 bytes (the size of an ELF64
  // header), half the file, and all but the last byte.
  for (std::size_t keep : {std::size_t{0}, std::size_t{63}, std::size_t{64}, bytes.size() / 2,
                           bytes.size() - 1}) {
    TStreamReader reader({reinterpret_cast<const std::uint8_t*>(bytes.data()), keep});
    EXPECT_FALSE(FindElfSection(reader, kVersionSectionName)) << keep;
  }
}
#endif

}  // namespace
}  // namespace ks
