/*
 * Tests the interpreter's utility commands: strings, colours, date and time, arithmetic, files and
 * folders, INI files, the registry, the shell, the application and dialogs. Each fixture test sets
 * fields on simple-text objects used as variables and runs one TKsAction through
 * RunUtilityCommand, with Param1 to Param4 naming those objects. It then checks the fields and the
 * objects the fake window records as changed. File cases run inside a temporary folder holding a
 * home folder and an app folder, and the project file sits in app, so paths that begin with a
 * backslash resolve there. The fake host records shell calls, dialog answers, errors and messages,
 * and supplies the clock and the command line.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/interpreter/Interpreter.h"
#include "core/interpreter/UtilityCommands.h"
#include "core/interpreter/Variables.h"
#include "core/model/Clock.h"
#include "core/model/Colors.h"
#include "core/model/FormRecord.h"
#include "core/objects/NewObject.h"
#include "core/platform/Registry.h"
#include "core/text/Format.h"
#include "core/text/Utf.h"
#include "tests/support/FakeRunHost.h"

namespace ks {
namespace {

namespace fs = std::filesystem;
using test::FakeHost;
using test::FakeWindow;

// Four variables V, P2, P3, P4 on a form of a built application in a temporary folder, with a
// home folder of its own.
class UtilityTest : public ::testing::Test {
 protected:
  // The folder name joins the process id and the test name, so concurrent test processes and
  // different tests never share files. remove_all first clears what an earlier interrupted run
  // left behind.
  void SetUp() override {
    base_ = fs::temp_directory_path() /
            ("ks_utility_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base_);
    fs::create_directories(base_ / "home");
    fs::create_directories(base_ / "app");
    // These variables are handed to every command through env_, and to TRegistry at the end of the
    // Registry test. GetSpecialFolder expects [Desktop] to resolve under this home folder.
    env_.Set("HOME", (base_ / "home").string());
    env_.Set("XDG_CONFIG_HOME", (base_ / "home" / "cfg").string());
    context_.Run.IsDesigner = false;
    // Backslash-relative paths such as "\\data" and the [APPDIR] token resolve to the folder of
    // this file name, which is base_/app.
    context_.ProjectFileName = (base_ / "app" / "player").string();
    // Var() dereferences AsVariable without a check, so every name that tests read through it must
    // be created here as simple text.
    for (const char16_t* name : {u"V", u"P2", u"P3", u"P4"}) {
      AddNewObject(*form_->Root, otSimpleText).ObjectName = name;
    }
    // A non-variable object, so tests can give it where a variable is expected and check that the
    // command then does nothing.
    AddNewObject(*form_->Root, otEdit).ObjectName = u"NotAVariable";
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overloads keep a failed cleanup from throwing out of TearDown. Owner rights
    // on base_ are restored before the folder is removed.
    fs::permissions(base_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(base_, ec);
  }

  // Names the helpers use must be one of the four simple-text objects created in SetUp; any other
  // name yields a null that is dereferenced.
  TKsSimpleTextProps& Var(std::u16string_view name) {
    return *AsVariable(GetKsObjectFromName(*form_->Root, name));
  }
  TKsSimpleTextProps& V() { return Var(u"V"); }
  TKsSimpleTextProps& P2() { return Var(u"P2"); }
  TKsSimpleTextProps& P3() { return Var(u"P3"); }
  TKsSimpleTextProps& P4() { return Var(u"P4"); }

  // With the defaults, Param1 to Param4 name V, P2, P3 and P4, which most tests rely on.
  // optionBool only matters for dialogs, where it decides whether the answer is stored.
  void Run(TCommandType command, std::int32_t option, std::u16string p2 = u"P2",
           std::u16string p3 = u"P3", std::u16string p4 = u"P4", std::u16string p1 = u"V",
           bool optionBool = false) {
    TKsAction action;
    action.Command = command;
    action.OptionInt = option;
    action.Param1 = std::move(p1);
    action.Param2 = std::move(p2);
    action.Param3 = std::move(p3);
    action.Param4 = std::move(p4);
    action.OptionBool = optionBool;
    RunUtilityCommand(interpreter_, window_, action, env_);
  }
  // The message of the error the command raises, or "" when it raises none.
  std::u16string RunError(TCommandType command, std::int32_t option) {
    // Only TActionError is caught, so any other exception still fails the test. A command that
    // raises nothing yields an empty message.
    try {
      Run(command, option);
    } catch (const TActionError& e) {
      return e.Message();
    }
    return {};
  }
  bool Changed(std::u16string_view name) {
    // window_.changed holds the objects a command reported as modified; this looks the object up
    // by name and searches that list.
    TKsObject* object = GetKsObjectFromName(*form_->Root, name);
    return std::find(window_.changed.begin(), window_.changed.end(), object) !=
           window_.changed.end();
  }

  std::string Path(const std::string& relative) const { return (base_ / relative).string(); }
  // Binary mode keeps line endings untranslated, so INI text can be compared byte for byte, and
  // missing parent folders are created first.
  static void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path base_;
  TFixedEnvironment env_;
  TKsContext context_;
  FakeHost host_;
  // Members initialise in declaration order, so context_ and host_ exist before interpreter_ takes
  // them, and form_ exists before window_ takes its root.
  TInterpreter interpreter_{context_, host_};
  std::unique_ptr<TFormRecord> form_ = NewFormRecord(u"Form1", false);
  FakeWindow window_{*form_->Root};
};

TEST(UtilityCommandSet, TheNineCommands) {
  // Every command value from 0 to 43 is tried. Only ctDialog and values from ctFileAndDir upward
  // count as utility commands.
  for (int c = 0; c <= 43; ++c) {
    const auto command = static_cast<TCommandType>(c);
    EXPECT_EQ(IsUtilityCommand(command), c == ctDialog || c >= ctFileAndDir) << c;
  }
}

// Options 0 to 7 select Part, Delete, Length, LowerCase, UpperCase, Pos, Replace and Trim. V holds
// the text, position and replace-all flag; P2 holds the second text, count and ignore-case flag;
// P3 holds the replacement. Positions are 1-based: Part at 2 for 3 on "abcdef" gives "bcd", and
// Delete at 2 for 3 gives "aef". Pos of "cd" gives 3, or 0 when absent. Length counts UTF-16
// units, so "a" plus an emoji stored as a surrogate pair gives 3.
TEST_F(UtilityTest, StringOperations) {
  struct Case {
    const char* what;
    std::int32_t option;
    std::u16string s;
    std::int32_t i;
    bool all;
    std::u16string p2s;
    std::int32_t p2i;
    bool ignoreCase;
    std::u16string p3s;
    std::u16string expectS;
    std::int32_t expectI;
  } cases[] = {
      {"Part", 0, u"abcdef", 2, false, u"", 3, false, u"", u"bcd", 2},
      {"Part from before the start", 0, u"abcdef", 0, false, u"", 2, false, u"", u"ab", 0},
      {"Part clipped at the end", 0, u"abcdef", 5, false, u"", 10, false, u"", u"ef", 5},
      {"Part past the end", 0, u"abcdef", 7, false, u"", 1, false, u"", u"", 7},
      {"Part of a negative count", 0, u"abcdef", 2, false, u"", -1, false, u"", u"", 2},
      {"Delete", 1, u"abcdef", 2, false, u"", 3, false, u"", u"aef", 2},
      {"Delete clipped", 1, u"abcdef", 6, false, u"", 10, false, u"", u"abcde", 6},
      {"Delete from position 0", 1, u"abcdef", 0, false, u"", 3, false, u"", u"abcdef", 0},
      {"Length in UTF-16 units", 2, u"a\U0001F600", 0, false, u"", 0, false, u"", u"a\U0001F600",
       3},
      {"LowerCase of ASCII letters only", 3, u"ÀBC-É", 0, false, u"", 0, false, u"", u"Àbc-É", 0},
      {"UpperCase of ASCII letters only", 4, u"àbc-é", 0, false, u"", 0, false, u"", u"àBC-é", 0},
      {"Pos", 5, u"cd", 0, false, u"abcdef", 0, false, u"", u"cd", 3},
      {"Pos absent", 5, u"x", 9, false, u"abcdef", 0, false, u"", u"x", 0},
      {"Pos of an empty text", 5, u"", 9, false, u"abcdef", 0, false, u"", u"", 0},
      {"Pos is case-sensitive", 5, u"CD", 9, false, u"abcdef", 0, false, u"", u"CD", 0},
      {"Replace the first only", 6, u"a-b-c", 0, false, u"-", 0, false, u"+", u"a+b-c", 0},
      {"Replace all", 6, u"a-b-c", 0, true, u"-", 0, false, u"+", u"a+b+c", 0},
      {"Replace with case", 6, u"aXbx", 0, true, u"x", 0, false, u"_", u"aXb_", 0},
      {"Replace without case", 6, u"aXbx", 0, true, u"x", 0, true, u"_", u"a_b_", 0},
      {"Replace by a text holding the pattern", 6, u"aa", 0, true, u"a", 0, false, u"aa",
       u"aaaa", 0},
      {"Replace an empty pattern", 6, u"abc", 0, true, u"", 0, false, u"x", u"abc", 0},
      {"Trim blanks and control characters", 7, u"\t x y \r\n", 0, false, u"", 0, false, u"",
       u"x y", 0},
  };
  for (const Case& c : cases) {
    // The comma operator sets all three input fields of V in one statement; each case starts from
    // fresh inputs.
    V().StringValue = c.s, V().IntegerValue = c.i, V().BooleanValue = c.all;
    P2().StringValue = c.p2s, P2().IntegerValue = c.p2i, P2().BooleanValue = c.ignoreCase;
    P3().StringValue = c.p3s;
    window_.changed.clear();
    Run(ctString, c.option);
    EXPECT_EQ(V().StringValue, c.expectS) << c.what;
    EXPECT_EQ(V().IntegerValue, c.expectI) << c.what;
    // A change report is required only when the string or integer actually differs from its input.
    if (c.s != c.expectS || c.i != c.expectI) {
      EXPECT_TRUE(Changed(u"V")) << c.what;
    }
  }
}

// Each case has a missing name, an edit in place of a variable, an empty parameter, or a
// sub-operation outside the valid range (8 for strings, -1 for arithmetic). V must keep "cd" and 7
// after every one.
TEST_F(UtilityTest, MissingOrWrongVariablesDoNothing) {
  V().StringValue = u"cd";
  V().IntegerValue = 7;
  P2().StringValue = u"abcdef";
  struct Case {
    const char* what;
    TCommandType command;
    std::int32_t option;
    std::u16string p1, p2, p3;
  } cases[] = {
      {"Pos without P2", ctString, 5, u"V", u"Missing", u"P3"},
      {"Pos with an edit as P2", ctString, 5, u"V", u"NotAVariable", u"P3"},
      {"Replace without P3", ctString, 6, u"V", u"P2", u""},
      {"Length of an edit", ctString, 2, u"NotAVariable", u"", u""},
      {"GetRed without V", ctColor, 0, u"", u"", u""},
      {"Arithmetic without Z", ctArithmetic, 1, u"V", u"P2", u"Missing"},
      {"Arithmetic division by zero without Z", ctArithmetic, 16, u"V", u"P2", u""},
      {"Sub-operation out of range", ctString, 8, u"V", u"P2", u"P3"},
      {"Negative sub-operation", ctArithmetic, -1, u"V", u"P2", u"P3"},
  };
  for (const Case& c : cases) {
    Run(c.command, c.option, c.p2, c.p3, u"P4", c.p1);
    EXPECT_EQ(V().StringValue, u"cd") << c.what;
    EXPECT_EQ(V().IntegerValue, 7) << c.what;
  }
  // Across all the cases above, no object was reported as changed.
  EXPECT_TRUE(window_.changed.empty());
}

// Options 0 to 2 read a channel into IntegerValue, and options 3 to 5 write one from it. Red is
// the low byte, so 0x123456 gives red 0x56 and blue 0x12. A system colour is resolved to RGB
// first. SetGreen of 0x1AB keeps only 0xAB, giving 0x12AB56. On clNone the other channels come out
// as zero, so SetBlue 0xFF gives 0xFF0000.
TEST_F(UtilityTest, ColorChannels) {
  const std::uint32_t face = static_cast<std::uint32_t>(ResolveColor(clBtnFace));
  struct Case {
    const char* what;
    std::int32_t option;
    TColor color;
    std::int32_t i;
    TColor expectColor;
    std::int32_t expectI;
  } cases[] = {
      {"GetRed", 0, 0x123456, 0, 0x123456, 0x56},
      {"GetGreen", 1, 0x123456, 0, 0x123456, 0x34},
      {"GetBlue", 2, 0x123456, 0, 0x123456, 0x12},
      {"GetRed of a system colour", 0, clBtnFace, 0, clBtnFace, static_cast<int>(face & 0xFF)},
      {"SetRed on a system colour stores RGB", 3, clBtnFace, 0x12,
       static_cast<TColor>((face & 0xFFFF00u) | 0x12u), 0x12},
      {"SetGreen takes the low byte", 4, 0x123456, 0x1AB, 0x12AB56, 0x1AB},
      {"SetBlue on no colour", 5, clNone, 0xFF, 0xFF0000, 0xFF},
  };
  for (const Case& c : cases) {
    V().ColorValue = c.color, V().IntegerValue = c.i;
    Run(ctColor, c.option);
    EXPECT_EQ(V().ColorValue, c.expectColor) << c.what;
    EXPECT_EQ(V().IntegerValue, c.expectI) << c.what;
  }
  // After the last set, the colour is a plain non-negative RGB value rather than a special colour.
  EXPECT_GE(V().ColorValue, 0);
}

// Options 2 to 8 read a part of V's date into IntegerValue; options 9 to 15 replace one part with
// IntegerValue. A set that makes an invalid date raises and leaves DateTimeValue unchanged.
// SetYear takes the low 16 bits, so 0x10000 + 2028 sets 2028. SetYear 2023 fails because 2023 has
// no 29 February.
TEST_F(UtilityTest, DateTimeParts) {
  const TDateTime start = EncodeDateTime(2024, 2, 29, 13, 45, 30, 250);
  struct Case {
    const char* what;
    std::int32_t option;
    std::int32_t i;
    std::int32_t expectI;      // the part read (gets)
    TDateTime expectValue;     // the value built (sets)
    bool raises;
  } cases[] = {
      {"GetYear", 2, 0, 2024, start, false},
      {"GetMonth", 3, 0, 2, start, false},
      {"GetDay", 4, 0, 29, start, false},
      {"GetHour", 5, 0, 13, start, false},
      {"GetMinute", 6, 0, 45, start, false},
      {"GetSecond", 7, 0, 30, start, false},
      {"GetMillisecond", 8, 0, 250, start, false},
      {"SetYear to a leap year", 9, 2028, 2028, EncodeDateTime(2028, 2, 29, 13, 45, 30, 250),
       false},
      {"SetYear from the low 16 bits", 9, 0x10000 + 2028, 0x10000 + 2028,
       EncodeDateTime(2028, 2, 29, 13, 45, 30, 250), false},
      {"SetYear to a year without 29 February", 9, 2023, 2023, start, true},
      {"SetMonth 13", 10, 13, 13, start, true},
      {"SetDay", 11, 1, 1, EncodeDateTime(2024, 2, 1, 13, 45, 30, 250), false},
      {"SetHour 24", 12, 24, 24, start, true},
      {"SetMillisecond", 15, 999, 999, EncodeDateTime(2024, 2, 29, 13, 45, 30, 999), false},
  };
  for (const Case& c : cases) {
    V().DateTimeValue = start, V().IntegerValue = c.i;
    const std::u16string error = RunError(ctDateTime, c.option);
    EXPECT_EQ(!error.empty(), c.raises) << c.what;
    EXPECT_EQ(V().IntegerValue, c.expectI) << c.what;
    // Every set case also expects IntegerValue to keep its input, so a set never rewrites the
    // integer.
    EXPECT_DOUBLE_EQ(V().DateTimeValue, c.expectValue) << c.what;
  }
  V().DateTimeValue = start, V().IntegerValue = 13;
  // The message shows the rejected date with the new month in place, formatted as year/month/day.
  EXPECT_EQ(RunError(ctDateTime, 10), u"'2024/13/29 13:45:30.250' is not a valid date and time");

  // Option 0 stores the host's current time. Option 1 formats DateTimeValue using StringValue as
  // the pattern and writes the result back into StringValue.
  Run(ctDateTime, 0);
  EXPECT_EQ(V().DateTimeValue, host_.services.now);
  V().DateTimeValue = start;
  V().StringValue = u"yyyy-mm-dd hh:mm";
  Run(ctDateTime, 1);
  EXPECT_EQ(V().StringValue, u"2024-02-29 13:45");
}

// V is the result X, P2 is Y and P3 is Z; the option picks the operator and whether each operand
// and the result are integer or float. Integer arithmetic wraps: INT_MAX + 1 gives INT_MIN, and
// 65536 * 65536 = 2^32 wraps to 0. Option 5 adds as integers before converting, so its float
// result is INT_MIN. Option 16 truncates toward zero, so -7 div 2 = -3; option 20 divides as
// float, so 7 / 2 = 3.5.
TEST_F(UtilityTest, ArithmeticForms) {
  struct Case {
    const char* what;
    std::int32_t option;
    std::int32_t yi;
    double yf;
    std::int32_t zi;
    double zf;
    std::int32_t expectI;
    double expectF;
  } cases[] = {
      {"I = I + I", 1, 2, 0, 3, 0, 5, 0},
      {"I + I wraps", 1, INT_MAX, 0, 1, 0, INT_MIN, 0},
      {"F = F + F", 2, 0, 1.5, 0, 2.25, 0, 3.75},
      {"F = F + I", 3, 0, 1.5, 2, 0, 0, 3.5},
      {"F = I + F", 4, 2, 0, 0, 0.5, 0, 2.5},
      {"F = I + I wraps before it converts", 5, INT_MAX, 0, 1, 0, 0, INT_MIN},
      {"I = I - I wraps", 6, INT_MIN, 0, 1, 0, INT_MAX, 0},
      {"F = F - I", 8, 0, 1.0, 3, 0, 0, -2.0},
      {"I = I * I wraps", 11, 65536, 0, 65536, 0, 0, 0},
      {"I * I negative", 11, -3, 0, 7, 0, -21, 0},
      {"F = I * I wraps", 15, INT_MIN, 0, -1, 0, 0, INT_MIN},
      {"-7 div 2", 16, -7, 0, 2, 0, -3, 0},
      {"7 div -2", 16, 7, 0, -2, 0, -3, 0},
      {"INT_MIN div 1", 16, INT_MIN, 0, 1, 0, INT_MIN, 0},
      {"F = F / F", 17, 0, 1.0, 0, 4.0, 0, 0.25},
      {"F = F / I", 18, 0, -1.0, 4, 0, 0, -0.25},
      {"F = I / F", 19, 1, 0, 0, 0.5, 0, 2.0},
      {"F = I / I floating", 20, 7, 0, 2, 0, 0, 3.5},
  };
  for (const Case& c : cases) {
    V().IntegerValue = 0, V().FloatValue = 0;
    P2().IntegerValue = c.yi, P2().FloatValue = c.yf;
    P3().IntegerValue = c.zi, P3().FloatValue = c.zf;
    Run(ctArithmetic, c.option);
    EXPECT_EQ(V().IntegerValue, c.expectI) << c.what;
    EXPECT_DOUBLE_EQ(V().FloatValue, c.expectF) << c.what;
  }

  // Option 0 joins the two strings, so "ab" and "cd" give "abcd".
  P2().StringValue = u"ab", P3().StringValue = u"cd";
  Run(ctArithmetic, 0);
  EXPECT_EQ(V().StringValue, u"abcd");
  // X may also be an operand.
  V().IntegerValue = 10, P3().IntegerValue = 5;
  // Y names V itself: 10 + 5 = 15 is read before X is written, and the change is reported.
  Run(ctArithmetic, 1, u"V", u"P3");
  EXPECT_EQ(V().IntegerValue, 15);
  EXPECT_TRUE(Changed(u"V"));
}

// Integer division by zero, INT_MIN div -1 (whose result overflows) and float division by zero,
// including 0 / 0 and -0.0, all raise kDivisionByZeroText. None of them yields infinity or NaN, X
// keeps 99 and 9.5, and nothing is reported as changed.
TEST_F(UtilityTest, DivisionErrorsLeaveXUnchanged) {
  struct Case {
    const char* what;
    std::int32_t option;
    std::int32_t yi, zi;
    double yf, zf;
  } cases[] = {
      {"integer by zero", 16, 1, 0, 0, 0},
      {"INT_MIN div -1", 16, INT_MIN, -1, 0, 0},
      {"float by zero", 17, 0, 0, 1.0, 0.0},
      {"zero by zero", 17, 0, 0, 0.0, 0.0},
      {"float by integer zero", 18, 0, 0, 1.0, 0},
      {"integer by float zero", 19, 1, 0, 0, -0.0},
      {"integer by integer zero as float", 20, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    V().IntegerValue = 99, V().FloatValue = 9.5;
    P2().IntegerValue = c.yi, P2().FloatValue = c.yf;
    P3().IntegerValue = c.zi, P3().FloatValue = c.zf;
    EXPECT_EQ(RunError(ctArithmetic, c.option), kDivisionByZeroText) << c.what;
    EXPECT_EQ(V().IntegerValue, 99) << c.what;
    EXPECT_EQ(V().FloatValue, 9.5) << c.what;
  }
  EXPECT_TRUE(window_.changed.empty());
}

// The division raises, so the Length action after it in the same list never runs, and P4 keeps -1.
// The host shows the error once. The second run, with Z = 2, computes 1 div 2 = 0 and then Length
// of "abc" = 3, and adds no further error.
TEST_F(UtilityTest, AnErrorEndsTheEventsListAndIsShownOnce) {
  TKsActions list;
  TKsAction& divide = list.Add(ctArithmetic);
  divide.OptionInt = 16, divide.Param1 = u"V", divide.Param2 = u"P2", divide.Param3 = u"P3";
  TKsAction& length = list.Add(ctString);
  length.OptionInt = 2, length.Param1 = u"P4";
  P2().IntegerValue = 1, P3().IntegerValue = 0;
  P4().StringValue = u"abc", P4().IntegerValue = -1;
  interpreter_.RunEvent(&window_, list);
  EXPECT_EQ(host_.errors, std::vector<std::u16string>{std::u16string(kDivisionByZeroText)});
  EXPECT_EQ(P4().IntegerValue, -1);
  P3().IntegerValue = 2;
  interpreter_.RunEvent(&window_, list);
  EXPECT_EQ(V().IntegerValue, 0);
  EXPECT_EQ(P4().IntegerValue, 3);
  EXPECT_EQ(host_.errors.size(), 1u);
}

// Option 0 replaces a bracketed token with a folder path; case and surrounding blanks are ignored.
// BooleanValue tells whether that folder exists, so [mypictures] gives its path but false. Text
// without brackets, an unknown token or "[]" is left as it is with false. [Internet] gives an
// empty text.
TEST_F(UtilityTest, GetSpecialFolder) {
  fs::create_directories(base_ / "home" / "Desktop");
  const std::u16string desktop = FromUtf8(Path("home/Desktop"));
  const std::u16string app = FromUtf8(Path("app"));
  struct Case {
    std::u16string token;
    std::u16string expectS;
    bool expectB;
  } cases[] = {
      {u"[Desktop]", desktop, true},
      {u"Desktop", u"Desktop", false},
      {u"[APPDIR]", app, true},
      {u"  [appdir]\t", app, true},
      {u"[mypictures]", FromUtf8(Path("home/Pictures")), false},  // no such folder yet
      {u"[Internet]", u"", false},                               // no place in the file system
      {u"[nonsense]", u"[nonsense]", false},
      {u"[]", u"[]", false},
  };
  for (const Case& c : cases) {
    V().StringValue = c.token, V().BooleanValue = true;
    Run(ctFileAndDir, 0);
    EXPECT_EQ(V().StringValue, c.expectS) << ToUtf8(c.token);
    EXPECT_EQ(V().BooleanValue, c.expectB) << ToUtf8(c.token);
  }
}

// The lines of a listing, sorted (the file system decides their order).
std::vector<std::u16string> SortedLines(std::u16string text) {
  // Listings separate entries with CRLF. Each line is taken off the front until none is left, and
  // anything after the last break fails the check below.
  std::vector<std::u16string> lines;
  for (std::size_t end; (end = text.find(u"\r\n")) != std::u16string::npos;) {
    lines.push_back(text.substr(0, end));
    text.erase(0, end + 2);
  }
  EXPECT_EQ(text, u"") << "every line ends with a line break";
  // Sorting makes the comparison independent of the order in which the file system returns
  // entries.
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST_F(UtilityTest, FoldersAndFiles) {
  Write(base_ / "app" / "data" / "a.txt", "a");
  Write(base_ / "app" / "data" / "b.txt", "b");
  fs::create_directories(base_ / "app" / "data" / "sub");

  // Option 5 lists the files of a folder and option 4 its sub-folders, one per CRLF-ended line.
  // For a missing folder, option 5 gives false and leaves the path text as it was.
  V().StringValue = u"\\data";  // relative to the project folder
  Run(ctFileAndDir, 5);
  EXPECT_TRUE(V().BooleanValue);
  EXPECT_EQ(SortedLines(V().StringValue), (std::vector<std::u16string>{u"a.txt", u"b.txt"}));
  V().StringValue = u"\\data";
  Run(ctFileAndDir, 4);
  EXPECT_EQ(SortedLines(V().StringValue), (std::vector<std::u16string>{u"sub"}));
  V().StringValue = u"\\missing";
  Run(ctFileAndDir, 5);
  EXPECT_FALSE(V().BooleanValue);
  EXPECT_EQ(V().StringValue, u"\\missing");

  struct Case {
    const char* what;
    std::int32_t option;
    std::u16string path;
    bool expect;
  } cases[] = {
      {"DirExists", 2, u"\\data\\sub", true},
      {"DirExists of a file", 2, u"\\data\\a.txt", false},
      {"FileExists", 3, u"\\data\\a.txt", true},
      {"FileExists of a folder", 3, u"\\data", false},
      {"CreateDir with parents", 1, u"\\made\\deep\\er", true},
      {"CreateDir that exists", 1, u"\\made\\deep\\er", true},
      {"CreateDir over a file", 1, u"\\data\\a.txt", false},
      {"RemoveDir of a folder that is not empty", 6, u"\\data", false},
      {"RemoveDir of a file", 6, u"\\data\\a.txt", false},
      {"RemoveDir", 6, u"\\data\\sub", true},
      {"DeleteFile of a folder", 7, u"\\made", false},
      {"DeleteFile", 7, u"\\data\\b.txt", true},
      {"DeleteFile again", 7, u"\\data\\b.txt", false},
      {"an absolute path", 2, FromUtf8(Path("app/made/deep")), true},
  };
  for (const Case& c : cases) {
    V().StringValue = c.path;
    Run(ctFileAndDir, c.option);
    EXPECT_EQ(V().BooleanValue, c.expect) << c.what;
  }
  EXPECT_TRUE(fs::is_directory(base_ / "app" / "made" / "deep" / "er"));
  EXPECT_TRUE(fs::exists(base_ / "app" / "data" / "a.txt"));
  EXPECT_FALSE(fs::exists(base_ / "app" / "data" / "sub"));
}

// Option 8 copies V's file or folder into P2's folder as an entry of the same name, here dst/src.
// Read-only files already there are replaced, and files that exist only at the destination, such
// as keep.txt, are kept.
TEST_F(UtilityTest, CopyFolderReplacesReadOnlyFiles) {
  Write(base_ / "src" / "x.txt", "new x");
  Write(base_ / "src" / "sub" / "y.txt", "new y");
  Write(base_ / "dst" / "src" / "x.txt", "old x");
  Write(base_ / "dst" / "src" / "sub" / "y.txt", "old y");
  Write(base_ / "dst" / "src" / "keep.txt", "kept");
  for (const char* file : {"dst/src/x.txt", "dst/src/sub/y.txt"}) {
    fs::permissions(base_ / file, fs::perms::owner_read | fs::perms::group_read);
  }
  V().StringValue = FromUtf8(Path("src"));
  P2().StringValue = FromUtf8(Path("dst")) + u"\\";  // a trailing backslash is dropped
  Run(ctFileAndDir, 8);
  EXPECT_TRUE(V().BooleanValue);
  EXPECT_EQ(Read(base_ / "dst" / "src" / "x.txt"), "new x");
  EXPECT_EQ(Read(base_ / "dst" / "src" / "sub" / "y.txt"), "new y");
  EXPECT_EQ(Read(base_ / "dst" / "src" / "keep.txt"), "kept");
}

// Option 8 refuses to copy into a missing target folder, to copy a missing source, or to copy a
// folder into itself or one of its own sub-folders. It also refuses to copy an item onto itself,
// as with src into its own parent or dst/f.txt into dst. The link inside src leads to dst, so
// copying src into dst would meet the destination again through it.
TEST_F(UtilityTest, CopyRefusesToFeedOnItself) {
  Write(base_ / "src" / "x.txt", "x");
  fs::create_directories(base_ / "src" / "sub");
  fs::create_directories(base_ / "dst");
  Write(base_ / "dst" / "f.txt", "file");
  fs::create_directory_symlink(base_ / "dst", base_ / "src" / "link");
  struct Case {
    const char* what;
    std::string path, target;
    bool expect;
  } cases[] = {
      {"a folder into its own sub-folder", "src", "src/sub", false},
      {"a folder into itself", "src", "src", false},
      {"a folder onto itself (into its parent)", "src", "", false},
      {"a file onto itself", "dst/f.txt", "dst", false},
      {"into a missing folder", "src", "nowhere", false},
      {"a missing source", "nothing", "dst", false},
      {"a file", "src/x.txt", "dst", true},
      // The copy's destination is reached again through the link: not entered.
      {"a folder whose link leads into the destination", "src", "dst", false},
  };
  for (const Case& c : cases) {
    // BooleanValue starts as the opposite of the expected result, so each case must actually write
    // it.
    V().StringValue = FromUtf8(Path(c.path)), V().BooleanValue = !c.expect;
    P2().StringValue = FromUtf8(Path(c.target));
    Run(ctFileAndDir, 8);
    EXPECT_EQ(V().BooleanValue, c.expect) << c.what;
  }
  // The successful file copy left x.txt in dst. The last copy reported false but still brought
  // over everything except the link, as the checks below show.
  EXPECT_EQ(Read(base_ / "src" / "x.txt"), "x");
  EXPECT_EQ(Read(base_ / "dst" / "f.txt"), "file");
  EXPECT_EQ(Read(base_ / "dst" / "x.txt"), "x");
  EXPECT_FALSE(fs::exists(base_ / "src" / "sub" / "src"));
  EXPECT_FALSE(fs::exists(base_ / "src" / "src"));
  // Everything else of the last copy arrived.
  EXPECT_EQ(Read(base_ / "dst" / "src" / "x.txt"), "x");
  EXPECT_TRUE(fs::is_directory(base_ / "dst" / "src" / "sub"));
}

// V names the file (here relative to the app folder), P2 the section and P3 the key. Options 15 to
// 20 write P4's string, integer, float, boolean, colour and date, and options 9 to 14 read them
// back in the same order.
TEST_F(UtilityTest, IniFileWritesAndReads) {
  V().StringValue = u"\\settings.ini";
  P2().StringValue = u"Main";
  P4().StringValue = u"text";
  P4().IntegerValue = -5;
  P4().FloatValue = 2.5;
  P4().BooleanValue = true;
  P4().ColorValue = clBtnFace;
  P4().DateTimeValue = EncodeDateTime(2026, 12, 12, 10, 30);
  const std::pair<std::int32_t, const char16_t*> writes[] = {
      {15, u"S"}, {16, u"I"}, {17, u"F"}, {18, u"B"}, {19, u"C"}, {20, u"D"}};
  for (const auto& [option, key] : writes) {
    P3().StringValue = key;
    Run(ctFileAndDir, option);
  }
  // The file uses LF line endings and stores the boolean as 1 and the colour as its signed
  // integer, so a system colour round-trips unchanged. The date is written in a month/day/year
  // form with AM/PM.
  EXPECT_EQ(Read(base_ / "app" / "settings.ini"),
            "[Main]\nS=text\nI=-5\nF=2.5\nB=1\nC=-16777201\nD=12/12/2026 10:30:00 AM\n");

  const std::u16string text = P4().StringValue;
  const std::int32_t integer = P4().IntegerValue, color = P4().ColorValue;
  const double number = P4().FloatValue, moment = P4().DateTimeValue;
  // Every field of P4 is cleared first, so the reads below must really restore each value.
  P4().StringValue.clear(), P4().IntegerValue = 0, P4().FloatValue = 0;
  P4().BooleanValue = false, P4().ColorValue = 0, P4().DateTimeValue = 0;
  const std::pair<std::int32_t, const char16_t*> reads[] = {
      {9, u"S"}, {10, u"I"}, {11, u"F"}, {12, u"B"}, {13, u"C"}, {14, u"D"}};
  for (const auto& [option, key] : reads) {
    P3().StringValue = key;
    Run(ctFileAndDir, option);
  }
  EXPECT_EQ(P4().StringValue, text);
  EXPECT_EQ(P4().IntegerValue, integer);
  EXPECT_EQ(P4().FloatValue, number);
  EXPECT_TRUE(P4().BooleanValue);
  EXPECT_EQ(P4().ColorValue, color);
  EXPECT_EQ(P4().DateTimeValue, moment);
  EXPECT_TRUE(Changed(u"P4"));
}

TEST_F(UtilityTest, IniFileDefaultsAndRefusals) {
  Write(base_ / "app" / "s.ini", "[Main]\nBad=x\n");
  V().StringValue = u"\\s.ini";
  P2().StringValue = u"Main";
  P4().StringValue = u"d", P4().IntegerValue = 7, P4().FloatValue = 1.5;
  P4().BooleanValue = true, P4().DateTimeValue = 3.25;
  // For a missing key and for the unparsable value "x", options 10 to 14 leave P4's fields as they
  // are; option 9 does the same for a missing key.
  for (const char16_t* key : {u"Missing", u"Bad"}) {
    P3().StringValue = key;
    for (std::int32_t option = 10; option <= 14; ++option) Run(ctFileAndDir, option);
  }
  P3().StringValue = u"Missing";
  Run(ctFileAndDir, 9);
  EXPECT_EQ(P4().StringValue, u"d");
  EXPECT_EQ(P4().IntegerValue, 7);
  EXPECT_EQ(P4().FloatValue, 1.5);
  EXPECT_TRUE(P4().BooleanValue);
  EXPECT_EQ(P4().DateTimeValue, 3.25);

  // No section, no key, or a blank path: nothing is written.
  P2().StringValue.clear();
  Run(ctFileAndDir, 15);
  P2().StringValue = u"Main", P3().StringValue.clear();
  Run(ctFileAndDir, 15);
  EXPECT_EQ(Read(base_ / "app" / "s.ini"), "[Main]\nBad=x\n");
  V().StringValue = u"  ";
  P3().StringValue = u"K";
  Run(ctFileAndDir, 15);
  EXPECT_FALSE(fs::exists("  "));

  // A file that cannot be written is an error, not a silent loss.
  V().StringValue = FromUtf8(Path("app"));  // a folder
  // When the path names a folder, the write raises with the path in its message instead of failing
  // without notice.
  EXPECT_EQ(RunError(ctFileAndDir, 16), u"Unable to write to " + V().StringValue);
}

// V is the key path, P2 the value name and P3 the data. As the steps below show, option 12 makes
// the key exist, 13 removes it, 15 tests the key, 16 tests the value, 7 and 1 write and read P3's
// integer, 11 and 5 write and read its date, and 14 removes the value.
TEST_F(UtilityTest, Registry) {
  V().StringValue = u"HKEY_CURRENT_USER\\Software\\Test";
  P2().StringValue = u"Width";
  P3().IntegerValue = 640;
  P3().StringValue = u"kept";

  // A key that does not exist: reads and writes leave everything as it is and show nothing.
  Run(ctRegistry, 1);
  Run(ctRegistry, 0);
  Run(ctRegistry, 7);
  EXPECT_EQ(P3().IntegerValue, 640);
  EXPECT_EQ(P3().StringValue, u"kept");
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_TRUE(host_.errors.empty());
  Run(ctRegistry, 15);
  EXPECT_FALSE(V().BooleanValue);

  Run(ctRegistry, 12);
  Run(ctRegistry, 15);
  EXPECT_TRUE(V().BooleanValue);
  Run(ctRegistry, 7);
  P3().IntegerValue = 0;
  Run(ctRegistry, 1);
  EXPECT_EQ(P3().IntegerValue, 640);
  Run(ctRegistry, 16);
  EXPECT_TRUE(V().BooleanValue);

  // Reads of a value of another type, or of a missing value, raise and leave P3.
  EXPECT_EQ(RunError(ctRegistry, 0), u"Invalid data type for 'Width'");
  EXPECT_EQ(P3().StringValue, u"kept");
  P3().FloatValue = 0.5, P3().DateTimeValue = 46000.25;
  P2().StringValue = u"When";
  Run(ctRegistry, 11);
  P3().DateTimeValue = 0;
  Run(ctRegistry, 5);
  EXPECT_EQ(P3().DateTimeValue, 46000.25);
  P2().StringValue = u"Nothing";
  EXPECT_EQ(RunError(ctRegistry, 2), u"Failed to get data for 'Nothing'");
  EXPECT_EQ(P3().FloatValue, 0.5);

  P2().StringValue = u"Width";
  Run(ctRegistry, 14);
  Run(ctRegistry, 16);
  EXPECT_FALSE(V().BooleanValue);

  // A path that begins with the backslash takes its root from the integer.
  V().StringValue = u"\\Software\\Test";
  V().IntegerValue = static_cast<std::int32_t>(kHKeyCurrentUser);
  Run(ctRegistry, 15);
  EXPECT_TRUE(V().BooleanValue);
  Run(ctRegistry, 13);
  Run(ctRegistry, 15);
  EXPECT_FALSE(V().BooleanValue);
  EXPECT_TRUE(TRegistry(kHKeyCurrentUser, env_).KeyExists(u"\\Software"));
}

// V gives the verb and show code, P2 the file and P4 the working folder, both resolved against the
// app folder ("\\" gives the app folder itself). P3 reaches the shell as one unchanged parameter
// text. The shell result is stored in P4's IntegerValue.
TEST_F(UtilityTest, ShellAndApplication) {
  V().StringValue = u"open";
  V().IntegerValue = 1;
  P2().StringValue = u"\\doc.txt";
  P3().StringValue = u"a b; rm -rf $HOME";
  P4().StringValue = u"\\";
  Run(ctShell, 0);
  ASSERT_EQ(host_.services.shell.size(), 1u);
  const auto& call = host_.services.shell[0];
  EXPECT_EQ(call.verb, u"open");
  EXPECT_EQ(call.file, FromUtf8(Path("app/doc.txt")));
  EXPECT_EQ(call.parameters, u"a b; rm -rf $HOME");
  EXPECT_EQ(call.folder, FromUtf8(Path("app")));
  EXPECT_EQ(call.showCode, 1);
  EXPECT_FALSE(call.wait);
  EXPECT_EQ(P4().IntegerValue, host_.services.shellResult);

  // Option 0 gives the app folder. Option 1 counts the parameters without the program path, here
  // 2. Option 2 gives the entry at index IntegerValue, where 0 is the program path. Indexes 3 and
  // -1 lie outside and give an empty text, leaving IntegerValue as it was.
  host_.services.commandLine = {u"/opt/app/player", u"-a", u"b c"};
  struct Case {
    std::int32_t option, i;
    std::u16string expectS;
    std::int32_t expectI;
  } cases[] = {
      {0, 0, FromUtf8(Path("app")), 0}, {1, 0, u"", 2},  {2, 0, u"/opt/app/player", 0},
      {2, 2, u"b c", 2},                {2, 3, u"", 3},  {2, -1, u"", -1},
  };
  for (const Case& c : cases) {
    V().StringValue.clear(), V().IntegerValue = c.i;
    Run(ctApplication, c.option);
    EXPECT_EQ(V().StringValue, c.expectS) << c.option << " " << c.i;
    EXPECT_EQ(V().IntegerValue, c.expectI) << c.option << " " << c.i;
  }
}

// Param4 names the dialog kind, P2 receives the result and P3 is the filter. The store flag
// decides whether P2's BooleanValue receives the answer. A cancelled dialog leaves the text
// "start". An unknown kind changes nothing.
TEST_F(UtilityTest, Dialogs) {
  host_.services.dialogText = u"/chosen/file.txt";
  struct Case {
    const char* what;
    std::u16string kind;
    bool answer, store;
    std::u16string expectS;
    bool expectB;
  } cases[] = {
      {"open, OK, stored", u"[Open Dialog]", true, true, u"/chosen/file.txt", true},
      {"save, cancelled, stored", u"[Save Dialog]", false, true, u"start", false},
      {"text file, OK, not stored", u"[Open Text File Dialog]", true, false,
       u"/chosen/file.txt", true},
      {"picture, cancelled, not stored", u"[Save Picture Dialog]", false, false, u"start", true},
      {"select directory", u"[Select Directory]", true, true, u"/chosen/file.txt", true},
      {"an unknown kind", u"[Print Dialog]", true, true, u"start", true},
  };
  for (const Case& c : cases) {
    P2().StringValue = u"start", P2().BooleanValue = true;
    host_.services.dialogAnswer = c.answer;
    Run(ctDialog, 0, u"P2", u"Text|*.txt", u"", c.kind, c.store);
    EXPECT_EQ(P2().StringValue, c.expectS) << c.what;
    EXPECT_EQ(P2().BooleanValue, c.expectB) << c.what;
  }
  host_.services.dialogAnswer = true;
  host_.services.dialogColor = 0x123456;
  // The colour dialog writes its choice into P2's ColorValue and reports P2 as changed.
  Run(ctDialog, 0, u"P2", u"", u"", u"[Color Dialog]");
  EXPECT_EQ(P2().ColorValue, 0x123456);
  EXPECT_TRUE(Changed(u"P2"));
}

}  // namespace
}  // namespace ks
