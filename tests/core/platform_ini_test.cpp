/*
 * Tests ini handling at two levels. TIniDocument edits ini text in memory while leaving every byte
 * outside the edited lines as it was. ParseIniInteger reads decimal and hexadecimal numbers.
 * TIniFile rereads and rewrites its file on each call. The file helpers below it,
 * WriteFileAtomically, TReplacementFile and ReadWholeFile, are also tested. The edit cases compare
 * the whole text before and after one edit. The IniFileTest fixture gives each test its own
 * temporary folder, with helpers that read, write and list raw bytes.
 */
#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/platform/FileIo.h"
#include "core/platform/IniFile.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// One edit case holds a label for SCOPED_TRACE, the starting text, the edit returning its success,
// and the exact text expected afterwards.
struct EditCase {
  const char* what;
  std::string before;
  std::function<bool(TIniDocument&)> edit;
  std::string after;
};

TEST(IniDocument, EditsTouchOnlyTheirOwnLines) {
  // Builds an edit that captures its three strings by value, so it stays valid after the call that
  // made it returns.
  const auto set = [](std::u16string s, std::u16string k, std::u16string v) {
    return [=](TIniDocument& d) { return d.SetValue(s, k, v); };
  };
  const EditCase cases[] = {
      {"value replaced in place, spacing and CRLF kept",
       "; top\r\n[Main]\r\n  Key  =  old  \r\nOther=1\r\n\r\n[Next]\r\nKey=x\r\n",
       set(u"Main", u"Key", u"new"),
       "; top\r\n[Main]\r\n  Key  =  new  \r\nOther=1\r\n\r\n[Next]\r\nKey=x\r\n"},
      {"section and key found without regard to case", "[MAIN]\nKEY=a\n",
       set(u"main", u"key", u"b"), "[MAIN]\nKEY=b\n"},
      {"same key in another section untouched", "[a]\nk=1\n[b]\nk=2\n", set(u"b", u"k", u"3"),
       "[a]\nk=1\n[b]\nk=3\n"},
      {"first of duplicate keys is the one written", "[a]\nk=1\nk=2\n", set(u"a", u"k", u"3"),
       "[a]\nk=3\nk=2\n"},
      {"empty value filled", "[a]\nk=\n", set(u"a", u"k", u"v"), "[a]\nk=v\n"},
      {"new key after the section's last key", "[a]\nx=1\n\n; about b\n[b]\ny=2\n",
       set(u"a", u"z", u"9"), "[a]\nx=1\nz=9\n\n; about b\n[b]\ny=2\n"},
      {"new key in a section without keys", "[a]\n[b]\n", set(u"a", u"z", u"9"),
       "[a]\nz=9\n[b]\n"},
      {"new section appended, unterminated last line ended", "[a]\nx=1", set(u"c", u"k", u"v"),
       "[a]\nx=1\n\n[c]\nk=v\n"},
      {"new lines take the file's CRLF", "[a]\r\nx=1\r\n", set(u"c", u"k", u"v"),
       "[a]\r\nx=1\r\n\r\n[c]\r\nk=v\r\n"},
      {"new file", "", set(u"c", u"k", u"v"), "[c]\nk=v\n"},
      {"byte order mark kept", "\xEF\xBB\xBF[a]\nx=1\n", set(u"A", u"X", u"\u00e9"),
       "\xEF\xBB\xBF[a]\nx=\xC3\xA9\n"},
      {"names trimmed before use", "[a]\nx=1\n", set(u" a ", u" x ", u"2"), "[a]\nx=2\n"},
      {"key before any section is not in a section", "k=1\n", set(u"s", u"k", u"2"),
       "k=1\n\n[s]\nk=2\n"},
      {"delete removes every line of the key", "[a]\n; c\nk=1\nj=0\nK=2\n[b]\nk=3\n",
       [](TIniDocument& d) { return d.DeleteKey(u"A", u"k"); }, "[a]\n; c\nj=0\n[b]\nk=3\n"},
      {"erase keeps the next section's comment block",
       "; head\n[a]\nx=1\n; inner\n\n; about b\n[b]\ny=2\n",
       [](TIniDocument& d) { return d.EraseSection(u"A"); }, "; head\n\n; about b\n[b]\ny=2\n"},
      {"erase removes every section of the name", "[a]\nx=1\n[b]\ny=2\n[A]\nz=3\n",
       [](TIniDocument& d) { return d.EraseSection(u"a"); }, "[b]\ny=2\n"},
  };
  // Each case gets a fresh document, so no edit leaks into the next case.
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    TIniDocument doc(c.before);
    // Parsing keeps comments, spacing, blank lines, line endings and a byte order mark, so only an
    // edit can change the text.
    EXPECT_EQ(doc.Text(), c.before);  // parsing alone changes nothing
    // Every edit in the table must report success.
    EXPECT_TRUE(c.edit(doc));
    EXPECT_EQ(doc.Text(), c.after);
  }
}

TEST(IniDocument, RefusesWhatTheSyntaxCannotHold) {
  // Each row is a section, key and value the format cannot hold. These are an empty section, ']'
  // or a newline in the section, an empty key, '=' in the key or a key starting with ';', '[' or
  // '#', and CR or LF in the key or value.
  const std::u16string bad[][3] = {
      {u"", u"k", u"v"},  {u"a]b", u"k", u"v"}, {u"a\nb", u"k", u"v"}, {u"s", u"", u"v"},
      {u"s", u"a=b", u"v"}, {u"s", u";k", u"v"}, {u"s", u"[k", u"v"},  {u"s", u"#k", u"v"},
      {u"s", u"k\rx", u"v"}, {u"s", u"k", u"a\nb"}, {u"s", u"k", u"a\rb"}};
  for (const auto& [section, key, value] : bad) {
    TIniDocument doc("[s]\nk=1\n");
    EXPECT_FALSE(doc.SetValue(section, key, value));
    // A refused edit must leave the text byte for byte as it was.
    EXPECT_EQ(doc.Text(), "[s]\nk=1\n");
  }
  TIniDocument doc("[s]\nk=1\n");
  // Deleting a key or section that is absent reports false and changes nothing.
  EXPECT_FALSE(doc.DeleteKey(u"s", u"missing"));
  EXPECT_FALSE(doc.EraseSection(u"missing"));
  EXPECT_EQ(doc.Text(), "[s]\nk=1\n");
}

TEST(IniDocument, ReadsLikeTheProfileFunctions) {
  // The section line is trimmed and ignores text after ']'. Values are trimmed of spaces, tabs and
  // CR, and split at the first '=' only. Lines starting with ';' or '#', lines without '=', and
  // keys before any section are not readable entries.
  const TIniDocument doc(
      "top=0\n"
      "[ Spaced Name ]  trailing text\n"
      "  Key =  padded value \t\r\n"
      "; hidden=1\n"
      "# hidden=2\n"
      "url=a=b\n"
      "dup=first\n"
      "DUP=second\n"
      "no equals sign\n"
      "[Other]\n"
      "key=other\n"
      "[spaced name]\n"
      "late=1\n"
      "dup=third\n");
  const struct {
    std::u16string section, key;
    std::optional<std::u16string> value;
  } cases[] = {
      {u"spaced name", u"KEY", u"padded value"},
      {u"Spaced Name", u"url", u"a=b"},
      {u"Spaced Name", u"dup", u"first"},
      {u"Spaced Name", u"late", u"1"},  // a repeated section continues the first
      {u"Other", u"key", u"other"},
      {u"Other", u"url", std::nullopt},
      {u"Spaced Name", u"; hidden", std::nullopt},
      {u"Spaced Name", u"# hidden", std::nullopt},
      {u"", u"top", std::nullopt},
      {u"missing", u"key", std::nullopt},
  };
  // The key is narrowed char by char for the trace, which is enough for these ASCII keys.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key.begin(), c.key.end()));
    EXPECT_EQ(doc.Value(c.section, c.key), c.value);
  }
  // Names match without regard to case, so dup and DUP count once, in the first spelling seen. The
  // repeated section's late key is appended after the first section's keys.
  EXPECT_EQ(doc.Keys(u"SPACED NAME"),
            (std::vector<std::u16string>{u"Key", u"url", u"dup", u"late"}));
  // Each section appears once in its first spelling, and "top", which sits before any header,
  // forms no section.
  EXPECT_EQ(doc.Sections(), (std::vector<std::u16string>{u"Spaced Name", u"Other"}));
  EXPECT_TRUE(doc.HasSection(u"other"));
  EXPECT_FALSE(doc.HasSection(u"top"));
}

// ParseIniInteger accepts an optional sign, decimal, or hex with 0x, 0X or $. Hex up to 32 bits
// wraps into int32, so $FFFFFFFF gives -1. It rejects decimal beyond int32, hex wider than 32
// bits, an empty string, a lone sign or prefix, trailing characters and inner spaces.
TEST(IniInteger, DecimalAndHexadecimal) {
  const struct {
    std::u16string text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {u"42", 42},
      {u"-42", -42},
      {u"+7", 7},
      {u"0x1F", 31},
      {u"0X1f", 31},
      {u"$1F", 31},
      {u"-$10", -16},
      {u"$FFFFFFFF", -1},
      {u"2147483647", 2147483647},
      {u"-2147483648", INT32_MIN},
      {u"2147483648", std::nullopt},
      {u"$100000000", std::nullopt},
      {u"", std::nullopt},
      {u"-", std::nullopt},
      {u"0x", std::nullopt},
      {u"12a", std::nullopt},
      {u"1 2", std::nullopt},
      {u"true", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseIniInteger(c.text), c.value) << std::string(c.text.begin(), c.text.end());
  }
}

// Holds the per-test temporary folder and raw byte helpers that bypass the code under test.
class IniFileTest : public ::testing::Test {
 protected:

  std::string PathOf(const std::string& name) const { return temp_.Path(name); }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    // The directory iteration order is unspecified, so checks below compare a single entry or a
    // count only.
    for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename());
    return names;
  }

  test::TempFolder temp_{"ks_ini"};
  // Refers into temp_, and must be declared after it, since members are initialized in declaration
  // order.
  const fs::path& folder_ = temp_.Dir();
};

TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsNotCreatedByDeletes) {
  const std::string path = PathOf("none.ini");
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadString(u"s", u"k", u"def"), u"def");
  EXPECT_EQ(ini.ReadInteger(u"s", u"k", -5), -5);
  EXPECT_TRUE(ini.ReadBool(u"s", u"k", true));
  EXPECT_TRUE(ini.ReadSections().empty());
  EXPECT_FALSE(ini.SectionExists(u"s"));
  // Deleting from a missing file reports success but must not create the file, as the next check
  // confirms.
  EXPECT_TRUE(ini.DeleteKey(u"s", u"k"));
  EXPECT_TRUE(ini.EraseSection(u"s"));
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(IniFileTest, WritesGoToDiskAtOnceAndLeaveNoTemporaryFiles) {
  const std::string path = PathOf("settings.ini");
  Put(path, "; keep me\r\n[SETTINGS]\r\nGRIDSIZEX = 8\r\n");
  ::chmod(path.c_str(), 0640);
  TIniFile ini(path);
  // The existing key is found without regard to case. It keeps its spacing around '=', and the
  // following writes reuse the file's CRLF.
  EXPECT_TRUE(ini.WriteInteger(u"settings", u"gridsizex", 16));
  // A false bool is written as 0. The new key goes after the section's last key.
  EXPECT_TRUE(ini.WriteBool(u"SETTINGS", u"DISPLAYGRID", false));
  // A new section is appended after a blank line.
  EXPECT_TRUE(ini.WriteString(u"START", u"DEFAULTFILE", u"/home/u/p/autorun.kesprj"));
  EXPECT_EQ(Contents(path),
            "; keep me\r\n[SETTINGS]\r\nGRIDSIZEX = 16\r\nDISPLAYGRID=0\r\n\r\n[START]\r\n"
            "DEFAULTFILE=/home/u/p/autorun.kesprj\r\n");
  // Only the ini file remains, so the rewrite left no temporary file behind.
  EXPECT_EQ(Entries(), std::vector<std::string>{"settings.ini"});
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The rewrite keeps the file's 0640 permission bits.
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // Another writer's change is seen by the next call.
  Put(path, "[SETTINGS]\nGRIDSIZEX=$20\nDISPLAYGRID=2\nSNAPTOGRID=yes\n");
  // $20 is hexadecimal 32.
  EXPECT_EQ(ini.ReadInteger(u"SETTINGS", u"GRIDSIZEX", 0), 32);
  // The stored 2 is a non-zero integer and reads as true.
  EXPECT_TRUE(ini.ReadBool(u"SETTINGS", u"DISPLAYGRID", false));   // any non-zero integer
  EXPECT_FALSE(ini.ReadBool(u"SETTINGS", u"SNAPTOGRID", false));   // not an integer: default
  EXPECT_TRUE(ini.ValueExists(u"settings", u"snaptogrid"));
  EXPECT_EQ(ini.ReadSection(u"settings"),
            (std::vector<std::u16string>{u"GRIDSIZEX", u"DISPLAYGRID", u"SNAPTOGRID"}));
  // START was only in the overwritten text, so it is gone now.
  EXPECT_FALSE(ini.SectionExists(u"START"));
}

TEST_F(IniFileTest, FileThatCannotBeReadIsNeverReplaced) {
  const std::string big = PathOf("big.ini");
  const std::string content = "[s]\nk=" + std::string(100, 'x') + "\n";
  Put(big, content);
  // Limits reads to 64 bytes, while the file holds 4 + 2 + 100 + 1 = 107, so the file counts as
  // unreadable.
  TIniFile limited(big, 64);
  EXPECT_EQ(limited.ReadString(u"s", u"k", u"def"), u"def");
  // An unreadable file is not rewritten from an empty view, so writes and erases fail and the
  // bytes stay.
  EXPECT_FALSE(limited.WriteString(u"s", u"k", u"short"));
  EXPECT_FALSE(limited.EraseSection(u"s"));
  EXPECT_EQ(Contents(big), content);

  // A write that would take the file past the bound fails as well.
  const std::string small = PathOf("small.ini");
  TIniFile growing(small, 64);
  EXPECT_TRUE(growing.WriteString(u"s", u"k", u"v"));
  // The new text would be 4 + 2 + 100 + 1 = 107 bytes, past the 64-byte bound, so the earlier
  // 8-byte file stays.
  EXPECT_FALSE(growing.WriteString(u"s", u"k", std::u16string(100, u'x')));
  EXPECT_EQ(Contents(small), "[s]\nk=v\n");

  fs::create_directory(PathOf("folder.ini"));
  TIniFile folder(PathOf("folder.ini"));
  // A directory in place of the file makes the write fail.
  EXPECT_FALSE(folder.WriteString(u"s", u"k", u"v"));
  TIniFile nowhere(PathOf("missing/dir.ini"));
  // A missing parent folder makes the write fail without creating the folder.
  EXPECT_FALSE(nowhere.WriteString(u"s", u"k", u"v"));
  EXPECT_EQ(Entries().size(), 3u);  // big, small and the folder: no temporary files left
}

TEST_F(IniFileTest, AtomicWriteFollowsSymbolicLinks) {
  const std::string real = PathOf("real.ini");
  Put(real, "old");
  fs::create_symlink(real, PathOf("link.ini"));
  // Writing through a symbolic link replaces the linked file's content and leaves the link in
  // place.
  ASSERT_TRUE(WriteFileAtomically(PathOf("link.ini"), "new"));
  EXPECT_TRUE(fs::is_symlink(PathOf("link.ini")));
  EXPECT_EQ(Contents(real), "new");
}

// TReplacementFile opens a temporary file beside the target. The caller writes through Fd(), and
// only Commit() makes the new content take the target's place. Destroying the object without
// committing removes the temporary file.
TEST_F(IniFileTest, ReplacementFilesTouchTheTargetOnlyWhenCommitted) {
  const std::string target = PathOf("target");
  Put(target, "old");
  ::chmod(target.c_str(), 0640);
  {
    // Written but not committed: the target stays and the temporary file goes.
    TReplacementFile file(target);
    ASSERT_TRUE(file.Ok());
    EXPECT_EQ(fs::path(file.TemporaryPath()).parent_path(), folder_);
    ASSERT_EQ(::write(file.Fd(), "new", 3), 3);
  }
  EXPECT_EQ(Contents(target), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"target"});

  // Two at once get their own temporary files; the last commit wins. The target keeps its bits,
  // or takes the ones asked for.
  TReplacementFile first(target);
  // The second argument asks for explicit mode bits on commit.
  TReplacementFile second(target, 0755);
  ASSERT_TRUE(first.Ok() && second.Ok());
  EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
  ASSERT_EQ(::write(first.Fd(), "first", 5), 5);
  ASSERT_EQ(::write(second.Fd(), "second", 6), 6);
  ASSERT_TRUE(first.Commit());
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The first commit keeps the target's own 0640 bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ASSERT_TRUE(second.Commit());
  EXPECT_EQ(Contents(target), "second");
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The later commit wins on content and applies the requested 0755.
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  // Both temporary files were consumed by their commits.
  EXPECT_EQ(Entries(), std::vector<std::string>{"target"});

  // What is not a regular file is refused and stays; the failure says why.
  fs::create_directory(PathOf("folder"));
  ASSERT_EQ(::mkfifo(PathOf("pipe").c_str(), 0600), 0);
  const struct {
    std::string path;
    int errnum;
  } refused[] = {{PathOf("folder"), EISDIR}, {PathOf("pipe"), EINVAL},
                 {PathOf("missing/file"), ENOENT}};
  for (const auto& c : refused) {
    EXPECT_FALSE(TReplacementFile(c.path).Ok()) << c.path;
    EXPECT_EQ(TReplacementFile(c.path).Errno(), c.errnum) << c.path;
    // errno is cleared so the check below can only see a value set by this call.
    errno = 0;
    EXPECT_FALSE(WriteFileAtomically(c.path, "x")) << c.path;
    EXPECT_EQ(errno, c.errnum) << c.path;
  }
  EXPECT_TRUE(fs::is_directory(PathOf("folder")));
  EXPECT_TRUE(fs::is_fifo(PathOf("pipe")));
  // folder, pipe and target remain, with no temporary files.
  EXPECT_EQ(Entries().size(), 3u);
}

TEST_F(IniFileTest, ReadWholeFileReportsWhy) {
  // Starts non-empty to show that a missing file clears the output.
  std::string bytes = "stale";
  EXPECT_EQ(ReadWholeFile(PathOf("none"), 10, bytes), TReadFileResult::Missing);
  EXPECT_TRUE(bytes.empty());
  Put(PathOf("ten"), "0123456789");
  // A file of exactly the limit, 10 bytes, is read in full.
  EXPECT_EQ(ReadWholeFile(PathOf("ten"), 10, bytes), TReadFileResult::Ok);
  EXPECT_EQ(bytes, "0123456789");
  // One byte over the 9-byte limit gives TooLarge, not a truncated read.
  EXPECT_EQ(ReadWholeFile(PathOf("ten"), 9, bytes), TReadFileResult::TooLarge);
  EXPECT_EQ(ReadWholeFile(folder_.string(), 10, bytes), TReadFileResult::Failed);
  ASSERT_EQ(::mkfifo(PathOf("pipe").c_str(), 0600), 0);
  // A FIFO with no writer must fail rather than block the read.
  EXPECT_EQ(ReadWholeFile(PathOf("pipe"), 10, bytes), TReadFileResult::Failed);  // no hang
}

}  // namespace
}  // namespace ks
