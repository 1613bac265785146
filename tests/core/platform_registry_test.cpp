/*
 * Tests TRegistry, which keeps each registry root as a text file below the configuration home. The
 * fixture points HOME at a fresh temporary folder through a fixed environment, so every TRegistry
 * built from that environment reads and writes there. The tests cover root names and path
 * splitting, typed value round trips, the exact file text, type and lookup errors, rules for
 * creating and deleting keys, and case-insensitive names. They also check that damaged or
 * oversized files are refused, and that forked writers racing on one file lose nothing. Reads are
 * often done through a newly built handle, so values are shown to come back from the file.
 */
#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/platform/Registry.h"
#include "core/text/Utf.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// A registry below a temporary home folder.
class RegistryTest : public ::testing::Test {
 protected:
  // Only HOME is set here, so files go below HOME/.config. A test may set XDG_CONFIG_HOME later,
  // and that change reaches every handle built after it.
  void SetUp() override { env_.Set("HOME", home_); }

  // Builds a new handle on every call rather than keeping one, so a test can see what a second
  // handle reads after the first has written.
  TRegistry User() const { return TRegistry(kHKeyCurrentUser, env_); }
  std::string FileText(const TRegistry& reg) const {
    // Binary mode keeps CR characters and every byte exactly as they are on disk, which the
    // damaged-file checks compare byte for byte.
    std::ifstream in(reg.FileName(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void PutFile(const TRegistry& reg, const std::string& text) const {
    // The folder is created first because a damaged file may be planted before any TRegistry has
    // written there.
    fs::create_directories(fs::path(reg.FileName()).parent_path());
    std::ofstream(reg.FileName(), std::ios::binary) << text;
  }

  test::TempFolder folder_{"ks_registry"};
  // Must stay declared after folder_, because members are initialised in declaration order and
  // this one reads folder_.
  const std::string home_ = folder_.Dir().string();
  TFixedEnvironment env_;
};

// The name of a writer's value in the race below.
std::u16string RaceName(int writer, int write) {
  // Writer 1's seventh write, with index 7, becomes "1-7", so no two writers ever use the same
  // value name.
  std::string name = std::to_string(writer);
  name += '-';
  name += std::to_string(write);
  return FromUtf8(name);
}

// The message of the TRegistryError that `call` throws, or "(no error)".
std::u16string ErrorOf(const std::function<void()>& call) {
  // Only TRegistryError is caught. Any other exception escapes and fails the test instead of being
  // reported as a message.
  try {
    call();
  } catch (const TRegistryError& error) {
    return error.Message();
  }
  return u"(no error)";
}

TEST(RegistryNames, RootsByNameAndNumber) {
  // Root names match without regard to case, but a leading space, an abbreviation or an empty name
  // gives no root.
  const struct {
    std::u16string_view name;
    std::optional<std::uint32_t> root;
  } names[] = {{u"HKEY_CLASSES_ROOT", 0x80000000u},    {u"hkey_current_user", 0x80000001u},
               {u"Hkey_Local_Machine", 0x80000002u},   {u"HKEY_USERS", 0x80000003u},
               {u"HKEY_PERFORMANCE_DATA", 0x80000004u}, {u"HKEY_CURRENT_CONFIG", 0x80000005u},
               {u"HKEY_DYN_DATA", 0x80000006u},         {u"HKCU", std::nullopt},
               {u" HKEY_USERS", std::nullopt},          {u"", std::nullopt}};
  for (const auto& n : names) {
    EXPECT_EQ(RegistryRootFromName(n.name), n.root) << ToUtf8(n.name);
    if (n.root) {
      // The reverse lookup returns some spelling of the name, compared here without case.
      EXPECT_TRUE(SameText(RegistryRootName(*n.root), n.name));
    }
  }
  // Numbers just below 0x80000000 and just past 0x80000006 have no name.
  EXPECT_TRUE(RegistryRootName(0x7FFFFFFFu).empty());
  EXPECT_TRUE(RegistryRootName(0x80000007u).empty());

  const struct {
    std::u16string_view text;
    std::int32_t number;
    std::optional<TRegistryPath> path;
  } splits[] = {
      {u"HKEY_CURRENT_USER\\Software\\App", 0, TRegistryPath{kHKeyCurrentUser, u"\\Software\\App"}},
      {u"hkey_local_machine\\Software  \t", 0, TRegistryPath{kHKeyLocalMachine, u"\\Software"}},
      {u"\\Software\\App", static_cast<std::int32_t>(0x80000003u),
       TRegistryPath{kHKeyUsers, u"\\Software\\App"}},
      {u"\\Key", 42, TRegistryPath{42, u"\\Key"}},  // any number; it opens nothing
      {u"HKEY_CURRENT_USER", 0, std::nullopt},       // no backslash
      {u"HKEY_NOWHERE\\Software", 0, std::nullopt},
      {u"HKEY_CURRENT_USER\\", 0, std::nullopt},  // key shorter than 2
      {u"HKEY_CURRENT_USER\\ ", 0, std::nullopt},
      {u"HKEY_CURRENT_USER\\a", 0, TRegistryPath{kHKeyCurrentUser, u"\\a"}},
  };
  for (const auto& s : splits) EXPECT_EQ(SplitRegistryPath(s.text, s.number), s.path) << ToUtf8(s.text);
}

TEST_F(RegistryTest, FilesPerRootBelowTheConfigurationHome) {
  EXPECT_EQ(User().FileName(),
            home_ + "/.config/Corvell/Kestrel Studio/registry/HKEY_CURRENT_USER.reg");
  // XDG_CONFIG_HOME, once set, is used instead of HOME/.config.
  env_.Set("XDG_CONFIG_HOME", home_ + "/cfg");
  const TRegistry machine(u"hkey_local_machine", env_);
  EXPECT_EQ(machine.FileName(), home_ + "/cfg/Corvell/Kestrel Studio/registry/HKEY_LOCAL_MACHINE.reg");

  // The machine-wide root is written per user, and apart from the user's own root.
  TRegistry lm(kHKeyLocalMachine, env_);
  ASSERT_TRUE(lm.CreateKey(u"\\Software\\Vendor"));
  ASSERT_TRUE(lm.WriteInteger(u"\\Software\\Vendor", u"Seats", 5));
  // A key path with or without its leading backslash names the same key.
  EXPECT_EQ(TRegistry(kHKeyLocalMachine, env_).ReadInteger(u"Software\\Vendor", u"Seats"), 5);
  EXPECT_FALSE(TRegistry(kHKeyCurrentUser, env_).KeyExists(u"Software"));
  // The registry folder is created readable, writable and searchable by its owner only.
  EXPECT_EQ(fs::status(fs::path(lm.FileName()).parent_path()).permissions() & fs::perms::all,
            fs::perms::owner_all);

  // Without a configuration home the tree is empty and cannot be written.
  TRegistry homeless(kHKeyCurrentUser, TFixedEnvironment{});
  EXPECT_TRUE(homeless.FileName().empty());
  // The root of an empty tree exists even with no file behind it.
  EXPECT_TRUE(homeless.KeyExists(u""));
  EXPECT_FALSE(homeless.KeyExists(u"Software"));
  // With no home, writing throws, whereas a handle without a valid root only returns false.
  EXPECT_EQ(ErrorOf([&] { homeless.CreateKey(u"Software"); }),
            u"The registry cannot be written: there is no configuration folder (XDG_CONFIG_HOME or "
            u"HOME)");

  // No root behind the handle: no keys, nothing to create, reads fail.
  for (const TRegistry& none : {TRegistry(0x80000007u, env_), TRegistry(u"HKEY_NOWHERE", env_)}) {
    // A copy of a handle behaves like the original.
    TRegistry reg = none;
    EXPECT_FALSE(reg.KeyExists(u""));
    EXPECT_FALSE(reg.CreateKey(u"Software"));
    EXPECT_FALSE(reg.WriteInteger(u"", u"x", 1));
    // Reading from a missing root gives the same message as reading a missing value.
    EXPECT_EQ(ErrorOf([&] { reg.ReadInteger(u"", u"x"); }), u"Failed to get data for 'x'");
    EXPECT_TRUE(reg.FileName().empty());
  }
}

TEST_F(RegistryTest, TypedValuesRoundTripExactly) {
  TRegistry reg = User();
  const std::u16string key = u"Software\\Corvell\\Round";
  ASSERT_TRUE(reg.CreateKey(key));

  // Lone surrogates, a reversed pair and an embedded NUL show that the file keeps UTF-16 code
  // units exactly, not just text that is valid UTF-8.
  const std::u16string strings[] = {
      u"",
      u"plain text",
      u"quote \" backslash \\ and \\u0041 as text",
      u"caf\u00e9 \u65e5\u672c \U0001F600",
      std::u16string(u"nul\0inside", 10),
      std::u16string(1, char16_t(0xD800)) + u"lone high",
      u"lone low " + std::u16string(1, char16_t(0xDFFF)),
      std::u16string{char16_t(0xDC00), char16_t(0xD800)},  // a pair in the wrong order
      u"tab\tline\r\nend\x7f",
  };
  const std::int32_t integers[] = {std::numeric_limits<std::int32_t>::min(), -1, 0, 1,
                                   std::numeric_limits<std::int32_t>::max()};
  // These are compared bit for bit below, so 0.0 and -0.0 count as different, and denormals and
  // infinities must survive the text form.
  const double doubles[] = {0.0,
                            -0.0,
                            45123.752314814815,  // a date-time with a time of day
                            -693593.0,           // the first day of year 1
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::infinity()};
  std::vector<std::uint8_t> allBytes(256);
  for (std::size_t i = 0; i < allBytes.size(); ++i) allBytes[i] = static_cast<std::uint8_t>(i);

  // One counter is shared by every kind of value. The nine strings become s0 to s8, the integers
  // i9 to i13, and so on, so no name is ever reused.
  int n = 0;
  const auto name = [&n](const char* kind) {
    return FromUtf8(kind) + FromUtf8(std::to_string(n++));
  };
  // The checks are collected and run only after all writes, so every read goes through a new
  // handle loaded from the file.
  std::vector<std::function<void(const TRegistry&)>> checks;
  for (const auto& s : strings) {
    const std::u16string v = name("s");
    ASSERT_TRUE(reg.WriteString(key, v, s));
    checks.push_back([=](const TRegistry& r) { EXPECT_EQ(r.ReadString(key, v), s) << ToUtf8(v); });
  }
  for (const std::int32_t i : integers) {
    const std::u16string v = name("i");
    ASSERT_TRUE(reg.WriteInteger(key, v, i));
    checks.push_back([=](const TRegistry& r) { EXPECT_EQ(r.ReadInteger(key, v), i); });
  }
  for (const double d : doubles) {
    const std::u16string f = name("f");
    const std::u16string t = name("t");
    ASSERT_TRUE(reg.WriteFloat(key, f, d));
    ASSERT_TRUE(reg.WriteDateTime(key, t, d));
    checks.push_back([=](const TRegistry& r) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(r.ReadFloat(key, f)), std::bit_cast<std::uint64_t>(d));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(r.ReadDateTime(key, t)),
                std::bit_cast<std::uint64_t>(d));
      // A float can also be read as binary, and it then gives its 8 raw bytes.
      EXPECT_EQ(r.ReadBinary(key, f).size(), 8u);
    });
  }
  for (const bool b : {true, false}) {
    const std::u16string v = name("b");
    ASSERT_TRUE(reg.WriteBool(key, v, b));
    checks.push_back([=](const TRegistry& r) {
      EXPECT_EQ(r.ReadBool(key, v), b);
      // A Boolean is stored as a dword, so it reads back as the integer 1 or 0.
      EXPECT_EQ(r.ReadInteger(key, v), b ? 1 : 0);
    });
  }
  ASSERT_TRUE(reg.WriteBinary(key, u"all bytes", allBytes));
  ASSERT_TRUE(reg.WriteBinary(key, u"no bytes", {}));
  // Captures by reference: key and allBytes live until the checks run at the end of the test.
  checks.push_back([&](const TRegistry& r) {
    EXPECT_EQ(r.ReadBinary(key, u"all bytes"), allBytes);
    EXPECT_TRUE(r.ReadBinary(key, u"no bytes").empty());
  });
  // A value name is any text, backslashes and the empty default name included.
  ASSERT_TRUE(reg.WriteString(key, u"", u"default"));
  ASSERT_TRUE(reg.WriteInteger(key, u"a\\b \"c\"", 7));
  checks.push_back([&](const TRegistry& r) {
    EXPECT_EQ(r.ReadString(key, u""), u"default");
    EXPECT_EQ(r.ReadInteger(key, u"a\\b \"c\""), 7);
  });

  const TRegistry fresh = User();
  for (const auto& check : checks) check(fresh);
  // The file is plain ASCII and the same tree writes the same text again.
  const std::string text = FileText(fresh);
  // Only printable ASCII and newlines are allowed, so every other character must be written as an
  // escape.
  EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                          [](char c) { return c == '\n' || (c >= 0x20 && c < 0x7F); }));
  // Parsing the text and writing it again gives the same bytes, so the format has a single
  // spelling for each tree.
  EXPECT_EQ(TRegistryDocument::Parse(text).Text(), text);
}

TEST_F(RegistryTest, FileTextIsOrderedAndReadable) {
  TRegistry reg = User();
  ASSERT_TRUE(reg.CreateKey(u"Software\\beta"));
  ASSERT_TRUE(reg.CreateKey(u"Software\\Alpha\\Deep"));
  ASSERT_TRUE(reg.WriteString(u"Software\\beta", u"Z", u"\u00e9\"\\"));
  ASSERT_TRUE(reg.WriteInteger(u"Software\\beta", u"A", -42));
  ASSERT_TRUE(reg.WriteBinary(u"Software\\Alpha", u"Bytes", std::vector<std::uint8_t>{0, 0xAB}));
  ASSERT_TRUE(reg.WriteBool(u"", u"Top", true));
  EXPECT_EQ(FileText(reg),
            "kestrel-registry 1\n"
            "\"Top\"=dword:1\n"
            "\n[\"Software\"]\n"
            "\n[\"Software\\\\Alpha\"]\n"
            "\"Bytes\"=binary:00ab\n"
            "\n[\"Software\\\\Alpha\\\\Deep\"]\n"
            "\n[\"Software\\\\beta\"]\n"
            "\"Z\"=sz:\"\\u00e9\\\"\\\\\"\n"
            "\"A\"=dword:-42\n");
}

TEST_F(RegistryTest, MissingValuesAndOtherTypesRaise) {
  TRegistry reg = User();
  ASSERT_TRUE(reg.CreateKey(u"K"));
  ASSERT_TRUE(reg.WriteString(u"K", u"Text", u"12"));
  ASSERT_TRUE(reg.WriteInteger(u"K", u"Number", 12));
  ASSERT_TRUE(reg.WriteBinary(u"K", u"Four", std::vector<std::uint8_t>{1, 2, 3, 4}));
  // No value is converted to another type on reading. Even 4 bytes of binary data are not read as
  // an integer.
  const struct {
    const char* what;
    std::function<void()> read;
    std::u16string message;
  } cases[] = {
      {"string as integer", [&] { reg.ReadInteger(u"K", u"Text"); }, u"Invalid data type for 'Text'"},
      {"integer as string", [&] { reg.ReadString(u"K", u"Number"); }, u"Invalid data type for 'Number'"},
      {"integer as float", [&] { reg.ReadFloat(u"K", u"Number"); }, u"Invalid data type for 'Number'"},
      {"string as Boolean", [&] { reg.ReadBool(u"K", u"Text"); }, u"Invalid data type for 'Text'"},
      {"4 bytes as date-time", [&] { reg.ReadDateTime(u"K", u"Four"); }, u"Invalid data type for 'Four'"},
      {"binary as integer", [&] { reg.ReadInteger(u"K", u"Four"); }, u"Invalid data type for 'Four'"},
      {"missing value", [&] { reg.ReadString(u"K", u"Gone"); }, u"Failed to get data for 'Gone'"},
      {"missing key", [&] { reg.ReadInteger(u"Nowhere", u"Number"); }, u"Failed to get data for 'Number'"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.read), c.message) << c.what;
  // Key and value names are looked up without regard to case.
  EXPECT_EQ(reg.ReadInteger(u"k", u"number"), 12);
}

TEST_F(RegistryTest, KeysMustExistBeforeValuesAreWritten) {
  TRegistry reg = User();
  EXPECT_TRUE(reg.KeyExists(u""));  // the root always exists
  // Writing under a missing key fails and does not create the key.
  EXPECT_FALSE(reg.WriteString(u"Software\\App", u"Name", u"x"));
  EXPECT_FALSE(reg.KeyExists(u"Software"));
  EXPECT_FALSE(reg.DeleteValue(u"Software\\App", u"Name"));
  EXPECT_FALSE(reg.ValueExists(u"Software\\App", u"Name"));

  // Leading and trailing backslashes are ignored, and every missing ancestor key is created.
  ASSERT_TRUE(reg.CreateKey(u"\\Software\\App\\"));  // makes the keys above too
  EXPECT_TRUE(reg.KeyExists(u"Software"));
  EXPECT_TRUE(reg.KeyExists(u"\\software\\app"));
  // Creating a key that already exists still reports success.
  EXPECT_TRUE(reg.CreateKey(u"Software\\App"));  // already there
  ASSERT_TRUE(reg.WriteString(u"Software\\App", u"Name", u"x"));
  EXPECT_TRUE(reg.ValueExists(u"Software\\App", u"NAME"));
  EXPECT_TRUE(reg.DeleteValue(u"Software\\App", u"name"));
  EXPECT_FALSE(reg.ValueExists(u"Software\\App", u"Name"));
  EXPECT_FALSE(reg.DeleteValue(u"Software\\App", u"Name"));

  // Paths that cannot name a key.
  for (const std::u16string& bad : {std::u16string(u"a\\\\b"), std::u16string(256, u'k'),
                                    std::u16string(u"\\\\\\")}) {
    EXPECT_FALSE(reg.CreateKey(bad)) << ToUtf8(bad);
    EXPECT_FALSE(reg.KeyExists(bad)) << ToUtf8(bad);
  }
  std::u16string deep;
  // Builds exactly kMaxRegistryKeyDepth levels with a trailing backslash. One more level is
  // refused.
  for (std::size_t i = 0; i < kMaxRegistryKeyDepth; ++i) deep += u"d\\";
  EXPECT_TRUE(reg.CreateKey(deep));
  EXPECT_FALSE(reg.CreateKey(deep + u"d"));
  EXPECT_TRUE(User().KeyExists(deep));
  // A value name one unit over the limit cannot be written.
  EXPECT_FALSE(reg.WriteString(u"", std::u16string(kMaxRegistryValueNameLength + 1, u'v'), u"x"));
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  TRegistry reg = User();
  ASSERT_TRUE(reg.CreateKey(u"Software\\Corvell"));
  // The existing key keeps its first spelling, "Corvell", even when it is later named in another
  // case.
  ASSERT_TRUE(reg.CreateKey(u"SOFTWARE\\corvell\\App"));
  ASSERT_TRUE(reg.CreateKey(u"software\\\u00c4rger"));
  // Case folding also covers non-ASCII letters, so Ä and ä name the same key.
  ASSERT_TRUE(reg.CreateKey(u"software\\\u00e4RGER\\x"));
  EXPECT_EQ(reg.KeyNames(u""), std::vector<std::u16string>{u"Software"});
  EXPECT_EQ(reg.KeyNames(u"software"), (std::vector<std::u16string>{u"Corvell", u"\u00c4rger"}));
  EXPECT_EQ(reg.KeyNames(u"SOFTWARE\\CORVELL"), std::vector<std::u16string>{u"App"});

  ASSERT_TRUE(reg.WriteInteger(u"Software\\Corvell", u"Width", 1));
  ASSERT_TRUE(reg.WriteInteger(u"Software\\Corvell", u"Height", 2));
  ASSERT_TRUE(reg.WriteInteger(u"software\\corvell", u"WIDTH", 3));
  // Writing WIDTH replaces Width in place: no name is added, and the first spelling and the order
  // are kept.
  EXPECT_EQ(reg.ValueNames(u"Software\\Corvell"),
            (std::vector<std::u16string>{u"Width", u"Height"}));
  EXPECT_EQ(reg.ReadInteger(u"Software\\Corvell", u"width"), 3);
}

TEST_F(RegistryTest, DeletingAKeyDeletesItsSubtree) {
  TRegistry reg = User();
  ASSERT_TRUE(reg.CreateKey(u"App\\Forms\\Main\\Grid"));
  ASSERT_TRUE(reg.CreateKey(u"App\\Forms\\Other"));
  // "Apples" shares a prefix with "App", so deleting must go by whole key names, not by string
  // prefix.
  ASSERT_TRUE(reg.CreateKey(u"Apples"));
  ASSERT_TRUE(reg.WriteInteger(u"App\\Forms\\Main\\Grid", u"Cols", 4));
  ASSERT_TRUE(reg.WriteInteger(u"App", u"Kept", 1));

  EXPECT_TRUE(reg.DeleteKey(u"app\\FORMS"));
  EXPECT_FALSE(reg.KeyExists(u"App\\Forms"));
  EXPECT_FALSE(reg.KeyExists(u"App\\Forms\\Main\\Grid"));
  EXPECT_TRUE(reg.KeyExists(u"Apples"));
  // Deleting a child key leaves the values of its parent in place.
  EXPECT_EQ(reg.ReadInteger(u"App", u"Kept"), 1);
  EXPECT_FALSE(reg.DeleteKey(u"App\\Forms"));  // gone already
  // The root cannot be deleted, whether it is named by an empty path or by a lone backslash.
  EXPECT_FALSE(reg.DeleteKey(u""));            // the root stays
  EXPECT_FALSE(reg.DeleteKey(u"\\"));
  // A key made again under the old name starts empty.
  ASSERT_TRUE(reg.CreateKey(u"App\\Forms\\Main\\Grid"));
  EXPECT_FALSE(reg.ValueExists(u"App\\Forms\\Main\\Grid", u"Cols"));
}

TEST_F(RegistryTest, DamagedFilesFailCleanlyAndStayUntouched) {
  const TRegistry probe = User();
  const struct {
    const char* what;
    std::string text;
    std::u16string reason;
  } cases[] = {
      {"another file", "[settings]\nx=1\n", u"line 1: this is not a registry file"},
      {"blank first line", "\nkestrel-registry 1\n", u"line 1: this is not a registry file"},
      {"key before its parent", "kestrel-registry 1\n[\"a\\\\b\"]\n", u"line 2: a key comes before its parent"},
      {"key twice", "kestrel-registry 1\n[\"a\"]\n[\"A\"]\n", u"line 3: the key appears twice"},
      {"value twice", "kestrel-registry 1\n\"v\"=dword:1\n\"V\"=dword:2\n", u"line 3: the value appears twice"},
      {"unknown type", "kestrel-registry 1\n\"v\"=qword:1\n", u"line 2: unknown value type"},
      {"dword too big", "kestrel-registry 1\n\"v\"=dword:2147483648\n", u"line 2: a dword is outside the 32-bit range"},
      {"dword not decimal", "kestrel-registry 1\n\"v\"=dword:0x10\n", u"line 2: a dword is a decimal 32-bit integer"},
      {"odd hex digits", "kestrel-registry 1\n\"v\"=binary:abc\n", u"line 2: binary data needs two hexadecimal digits a byte"},
      {"unclosed quote", "kestrel-registry 1\n\"v\"=sz:\"abc\n", u"line 2: a quoted text is not closed"},
      {"short escape", "kestrel-registry 1\n\"v\"=sz:\"\\u12\"\n", u"line 2: \\u needs four hexadecimal digits"},
      {"unknown escape", "kestrel-registry 1\n\"v\"=sz:\"\\n\"\n", u"line 2: unknown escape in a quoted text"},
      {"raw UTF-8", "kestrel-registry 1\n\"v\"=sz:\"\xC3\xA9\"\n", u"line 2: a quoted text holds a character that must be escaped"},
      {"text after a key", "kestrel-registry 1\n[\"a\"] x\n", u"line 2: a key line ends with ']'"},
      {"empty key path", "kestrel-registry 1\n[\"\"]\n", u"line 2: the key path cannot name a key"},
      {"stray text", "kestrel-registry 1\nx=1\n", u"line 2: a quoted text is expected"},
  };
  // Reads and writes alike throw the same message, and the file text stays byte for byte as
  // planted, so a damaged file is never rewritten.
  for (const auto& c : cases) {
    PutFile(probe, c.text);
    const std::u16string damaged =
        u"The registry file '" + FromUtf8(probe.FileName()) + u"' is damaged: " + c.reason;
    TRegistry reg = User();
    EXPECT_EQ(ErrorOf([&] { reg.KeyExists(u"a"); }), damaged) << c.what;
    EXPECT_EQ(ErrorOf([&] { reg.ReadInteger(u"", u"v"); }), damaged) << c.what;
    EXPECT_EQ(ErrorOf([&] { reg.CreateKey(u"b"); }), damaged) << c.what;
    EXPECT_EQ(FileText(reg), c.text) << c.what;
  }

  // CRLF line ends, comments and blank lines are read; an empty file is an empty tree.
  PutFile(probe, "kestrel-registry 1\r\n# note\r\n\r\n[\"a\"]\r\n\"v\"=dword:-7\r\n");
  EXPECT_EQ(User().ReadInteger(u"A", u"V"), -7);
  // An empty file is an empty tree, while a file whose first line is blank counts as damaged.
  PutFile(probe, "");
  EXPECT_TRUE(User().KeyNames(u"").empty());

  // A file beyond the bound is refused without being read.
  PutFile(probe, "kestrel-registry 1\n");
  // Resizing pads the file with zero bytes. The error names the size rather than a parse failure,
  // so the size is checked before any text is read.
  fs::resize_file(probe.FileName(), kMaxRegistryFileBytes + 1);
  EXPECT_EQ(ErrorOf([&] { User().KeyExists(u"a"); }),
            u"The registry file '" + FromUtf8(probe.FileName()) + u"' is larger than " +
                FromUtf8(std::to_string(kMaxRegistryFileBytes)) + u" bytes");
  EXPECT_EQ(fs::file_size(probe.FileName()), kMaxRegistryFileBytes + 1);
}

TEST_F(RegistryTest, WritesFromConcurrentProcessesAreAllKept) {
  constexpr int kWriters = 2;
  constexpr int kWrites = 200;
  constexpr int kReads = 300;
  // The key is created before forking, so the writers race only on writing values.
  ASSERT_TRUE(User().CreateKey(u"Race"));

  // Every child waits until the pipe closes, so that they all start together.
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  const auto spawn = [&](const std::function<bool()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(gate[1]);
      char c;
      while (::read(gate[0], &c, 1) > 0) {
      }
      // An exception counts as failure. _exit ends the child without running exit handlers or
      // static destructors.
      bool ok = false;
      try {
        ok = work();
      } catch (...) {
      }
      ::_exit(ok ? 0 : 1);
    }
    return pid;
  };
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    // w is captured by value because the loop variable changes before the child runs.
    children.push_back(spawn([&, w] {
      TRegistry reg = User();
      for (int i = 0; i < kWrites; ++i) {
        // Values are unique across writers: writer 1's write 5 stores 205.
        if (!reg.WriteInteger(u"Race", RaceName(w, i), w * kWrites + i)) return false;
      }
      return true;
    }));
  }
  // A reader never sees a part of a write, nor loses a value it saw before.
  children.push_back(spawn([&] {
    std::size_t seen = 0;
    for (int i = 0; i < kReads; ++i) {
      // Each pass loads the file anew, so a count that drops means a completed write was lost or a
      // write was only partly seen.
      const std::size_t now = User().ValueNames(u"Race").size();
      if (now < seen) return false;
      seen = now;
    }
    return true;
  }));
  ::close(gate[0]);
  ::close(gate[1]);
  for (const pid_t pid : children) {
    // A pid of 0 or less means the fork failed.
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  const TRegistry reg = User();
  // Two writers of 200 values each must leave 400 names.
  EXPECT_EQ(reg.ValueNames(u"Race").size(), std::size_t{kWriters * kWrites});
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kWrites; ++i) {
      ASSERT_EQ(reg.ReadInteger(u"Race", RaceName(w, i)), w * kWrites + i);
    }
  }
}

}  // namespace
}  // namespace ks
