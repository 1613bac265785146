// The desktop services: programs started from argument lists (never through a shell) with and
// without waiting, the result codes of what cannot be done, windows found by caption, the
// providers that are not there, and the conversions for dialogs and the machine's facts.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "core/interpreter/Properties.h"
#include "player/DesktopServices.h"
#include "render/Font.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

// The machine's own file associations stay out of these tests: a document must not open an
// editor that is installed here.
class DesktopServicesTest : public ::testing::Test {
 protected:
  DesktopServicesTest() {
    test::EnsureQtApp();
    // Both XDG roots point at a folder that does not exist, so no file associations are found and
    // documents report that none is there.
    OverrideXdgRoots(TXdgRoots{{"/nonexistent-ks-xdg"}, {"/nonexistent-ks-xdg"}});
  }
  // Puts back the real roots so that later tests are not affected.
  ~DesktopServicesTest() override { OverrideXdgRoots(std::nullopt); }
  TKsContext context;
  TDesktopServices services{context};
};

// Converts a UTF-8 std::string to UTF-16 through QString.
std::u16string U16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }

TEST_F(DesktopServicesTest, WhatCannotBeDoneAnswersItsCode) {
  test::TempFolder temp("ks_services");
  const std::string document = temp.Path("notes.txt");
  std::ofstream(document) << "text";
  // Each case gives the verb, the file, whether to wait, and the code expected back.
  const struct {
    const char* what;
    std::u16string verb, file;
    bool wait;
    // Waiting calls answer with their own codes, so the same missing association gives
    // kShellNoAssociation without waiting and kShellWaitNoAssociation with it.
    std::int32_t code;
  } cases[] = {
      {"no file", u"open", u"", false, kShellFileNotFound},
      {"a missing file", u"open", U16(temp.Path("missing.txt")), false, kShellFileNotFound},
      {"a missing folder", u"open", U16(temp.Path("no/missing.txt")), false, kShellPathNotFound},
      {"a missing program name", u"", u"no-such-program-anywhere", false, kShellFileNotFound},
      {"an unknown verb", u"properties", U16(document), false, kShellNoAssociation},
      {"an unknown verb, waiting", u"properties", U16(document), true, kShellWaitNoAssociation},
      {"a document to wait for", u"open", U16(document), true, kShellWaitNoAssociation},
      {"printing a missing file", u"print", U16(temp.Path("missing.txt")), false,
       kShellFileNotFound},
  };
  // No parameters and no folder are given; an empty file or a missing file gives file not found, a
  // missing folder gives path not found, and a missing file is reported even for printing.
  for (const auto& c : cases)
    EXPECT_EQ(services.ShellExecute(c.verb, c.file, u"", u"", 1, c.wait), c.code) << c.what;
}

TEST_F(DesktopServicesTest, ProgramsGetTheirParametersAsArgumentsWithoutAShell) {
  test::TempFolder temp("ks_services");
  // The test needs touch on PATH and fails at once without it.
  const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
  ASSERT_FALSE(touch.isEmpty());
  // The temporary folder is touch's working folder, so each argument becomes a file there; double
  // quotes group "one two", while $HOME;x and 'three' keep their characters, since no shell
  // expands variables or splits at ';'.
  const std::int32_t code = services.ShellExecute(
      u"open", touch.toStdU16String(), u"\"one two\" $HOME;x 'three'", U16(temp.Dir().string()),
      1, true);
  EXPECT_EQ(code, kShellWaitedOk);
  // Waiting returned after the program ended, which made exactly these files in the folder.
  std::vector<std::string> made;
  for (const auto& entry : std::filesystem::directory_iterator(temp.Dir()))
    made.push_back(entry.path().filename().string());
  // Sorted by character code: '$' (36) before '\'' (39) before 'o'.
  std::sort(made.begin(), made.end());
  EXPECT_EQ(made, (std::vector<std::string>{"$HOME;x", "'three'", "one two"}));
}

TEST_F(DesktopServicesTest, AWaitedProgramHasEndedWhenTheCallReturns) {
  test::TempFolder temp("ks_services");
  const std::string script = temp.Path("slow.sh");
  // The script sleeps 0.3 s before touching its argument, so the file exists after the call only
  // if the call waited for the script to end.
  std::ofstream(script) << "#!/bin/sh\nsleep 0.3\ntouch \"$1\"\n";
  // Gives the owner read, write and execute rights, so the script runs as a program.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const std::string done = temp.Path("done");
  // An empty verb with a program file runs that program, with `done` as its one argument.
  EXPECT_EQ(services.ShellExecute(u"", U16(script), U16(done), u"", 1, true), kShellWaitedOk);
  EXPECT_TRUE(std::filesystem::exists(done));
  // A file marked executable that is neither a program nor a script is a document.
  const std::string text = temp.Path("readme.txt");
  std::ofstream(text) << "just text";
  // readme.txt is made executable too, yet the call treats it as a document and reports no
  // association.
  std::filesystem::permissions(text, std::filesystem::perms::owner_all);
  EXPECT_EQ(services.ShellExecute(u"open", U16(text), u"", u"", 1, true), kShellWaitNoAssociation);
}

TEST_F(DesktopServicesTest, FindsTheApplicationsOwnVisibleWindowsByCaption) {
  QWidget shown;
  shown.setWindowTitle(QStringLiteral("Find me"));
  // `hidden` is never shown, so it must not be found.
  shown.show();
  QWidget hidden;
  hidden.setWindowTitle(QStringLiteral("Hidden one"));
  const std::int32_t handle = services.FindWindow(u"Find me");
  // A found window gets a positive handle that stays the same across calls; captions match
  // case-sensitively.
  EXPECT_GT(handle, 0);
  EXPECT_EQ(services.FindWindow(u"Find me"), handle);
  EXPECT_EQ(services.FindWindow(u"find me"), 0);
  EXPECT_EQ(services.FindWindow(u"Hidden one"), 0);
  shown.showMinimized();
  // Bringing the window to the front also restores it from minimized.
  services.SetForegroundWindow(handle);
  EXPECT_FALSE(shown.isMinimized());
  // A handle of no window is ignored.
  services.SetForegroundWindow(handle + 100);  // no such window: nothing
}

class RecordingSound final : public ISoundServices {
 public:
  // Records each sound as "channel:file"; the looping flag is not recorded.
  void PlaySound(int channel, std::u16string_view file, bool) override {
    played.emplace_back(std::to_string(channel) + ":" + QString::fromStdU16String(std::u16string(file)).toStdString());
  }
  void StopSound(int channel) override { played.push_back("stop " + std::to_string(channel)); }
  std::vector<std::string> played;
};

// A concern that serves one command and one value, and writes the value when it is a string.
class OneCommandConcern final : public IObjectServices {
 public:
  // The concern writes into the caller's log by reference, so the log must outlive it.
  OneCommandConcern(TCommandType command, std::u16string property, std::vector<std::string>& log,
                    std::string name)
      : command_(command), property_(std::move(property)), log_(log), name_(std::move(name)) {}
  bool ObjectCommand(TCommandType command, TKsObject&, std::int32_t operation) override {
    if (command != command_) return false;
    log_.push_back(name_ + " " + std::to_string(operation));
    return true;
  }
  std::optional<TKsValue> ReadLiveValue(TKsObject&, std::u16string_view property,
                                        TValueKind) override {
    if (property != property_) return std::nullopt;
    // The value read is the concern's name, so the test sees which concern answered.
    return TKsValue::OfString(std::u16string(name_.begin(), name_.end()));
  }
  bool WriteLiveValue(TKsObject&, std::u16string_view property, const TKsValue& value) override {
    // Only the served property with a string value is written; anything else is refused and logs
    // nothing.
    if (property != property_ || value.Kind != vkString) return false;
    log_.push_back(name_ + " wrote");
    return true;
  }

 private:
  TCommandType command_;
  std::u16string property_;
  std::vector<std::string>& log_;
  std::string name_;
};

// No sound provider and no object concerns are registered here.
TEST_F(DesktopServicesTest, WithoutProvidersNothingPlaysAndNoObjectIsServed) {
  TKsObject object;
  object.ObjectName = u"Media1";
  EXPECT_FALSE(services.ObjectCommand(ctMediaPlayer, object, 1));
  services.PlaySound(0, u"a.wav", false);  // nothing plays, nothing fails
  services.StopSound(0);
  // Reading gives an empty optional, which the check reads as false.
  EXPECT_FALSE(services.ReadLiveValue(object, u"[FileName]", vkString));
  EXPECT_FALSE(services.WriteLiveValue(object, u"[FileName]", TKsValue::OfString(u"x")));
}

TEST_F(DesktopServicesTest, EachRequestGoesToTheFirstConcernThatServesIt) {
  RecordingSound sound;
  // Only the pointer is kept, so `sound` must live as long as it is used.
  services.SetSoundServices(&sound);
  services.PlaySound(1, u"b.mp3", true);
  services.StopSound(1);
  EXPECT_EQ(sound.played, (std::vector<std::string>{"1:b.mp3", "stop 1"}));

  std::vector<std::string> log;
  OneCommandConcern data(ctDataSet, u"[Field]", log, "data");
  OneCommandConcern media(ctMediaPlayer, u"[FileName]", log, "media");
  // `alsoMedia` serves the same command and property as `media` but is added after it; the log
  // below never shows "second", so the first concern added answers.
  OneCommandConcern alsoMedia(ctMediaPlayer, u"[FileName]", log, "second");
  services.AddObjectServices(&data);
  services.AddObjectServices(&media);
  services.AddObjectServices(&alsoMedia);
  TKsObject object;
  EXPECT_TRUE(services.ObjectCommand(ctMediaPlayer, object, 2));
  EXPECT_TRUE(services.ObjectCommand(ctDataSet, object, 5));
  // None of the three concerns serves reports, so the request fails.
  EXPECT_FALSE(services.ObjectCommand(ctPrintReport, object, 0));  // nobody serves reports
  EXPECT_EQ(services.ReadLiveValue(object, u"[FileName]", vkString)->String, u"media");
  EXPECT_EQ(services.ReadLiveValue(object, u"[Field]", vkString)->String, u"data");
  // No concern serves [Count].
  EXPECT_FALSE(services.ReadLiveValue(object, u"[Count]", vkInteger));
  EXPECT_TRUE(services.WriteLiveValue(object, u"[FileName]", TKsValue::OfString(u"x.mp3")));
  // An integer is refused by both media concerns, so the write fails and logs nothing.
  EXPECT_FALSE(services.WriteLiveValue(object, u"[FileName]", TKsValue::OfInteger(3)));
  EXPECT_EQ(log, (std::vector<std::string>{"media 2", "data 5", "media wrote"}));
}

TEST_F(DesktopServicesTest, FactsOfTheRun) {
  // The command line's first entry is the running program's own path.
  const std::vector<std::u16string> line = services.CommandLine();
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(line[0], QCoreApplication::applicationFilePath().toStdU16String());
  // A file that does not exist has no program, so an empty string comes back.
  EXPECT_EQ(services.FindExecutable(u"/no/such/file.txt", u""), u"");
  // 100 samples must all lie in [0, 1).
  for (int i = 0; i < 100; ++i) {
    const double r = services.Random();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}

// Leading dot-separated numbers are read and the text after a dash ignored; "4.19" gives build 0,
// and a release that does not start with a number, empty or "x.1", sets all three to 0, replacing
// the -1 start values.
TEST(DesktopConversions, KernelReleases) {
  const struct {
    const char* release;
    std::int32_t major, minor, build;
  } cases[] = {{"6.1.0-18-amd64", 6, 1, 0},
               {"5.15.133.1-microsoft-standard-WSL2", 5, 15, 133},
               {"4.19", 4, 19, 0},
               {"", 0, 0, 0},
               {"x.1", 0, 0, 0}};
  for (const auto& c : cases) {
    std::int32_t major = -1, minor = -1, build = -1;
    ParseKernelRelease(c.release, major, minor, build);
    EXPECT_EQ((std::vector<int>{major, minor, build}), (std::vector<int>{c.major, c.minor, c.build}))
        << c.release;
  }
}

// Filters come as description|patterns pairs: ';' between patterns turns into spaces, "*.*" into
// "*", and the description's own parenthesized patterns are replaced by the real ones, so "Old
// (*.doc)|*.rtf" gives "Old (*.rtf)".
TEST(DesktopConversions, FileFiltersInQtsForm) {
  const struct {
    std::u16string filter;
    TFileDialogKind kind;
    const char* want;
  } cases[] = {
      {u"Text files (*.txt)|*.txt|All files|*.*", TFileDialogKind::Open,
       "Text files (*.txt);;All files (*)"},
      {u"Pictures|*.png;*.jpg", TFileDialogKind::Save, "Pictures (*.png *.jpg)"},
      {u"Old (*.doc)|*.rtf", TFileDialogKind::Open, "Old (*.rtf)"},
      {u"No patterns", TFileDialogKind::Open, "No patterns (*)"},
      {u"", TFileDialogKind::Open, "All files (*)"},
      {u"", TFileDialogKind::OpenPicture,
       "Pictures (*.bmp *.jpg *.jpeg *.png *.gif *.ico);;All files (*)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QtFileFilter(c.filter, c.kind).toStdString(), c.want)
        << QString::fromStdU16String(c.filter).toStdString();
}

TEST(DesktopConversions, ColoursAndFontsFromTheirDialogs) {
  test::EnsureQtApp();
  // The stored colour puts red in the low byte: red 0x12, green 0x34, blue 0x56 give 0x563412.
  EXPECT_EQ(ToStoredColor(QColor(0x12, 0x34, 0x56)), 0x563412);
  TFont stored;
  stored.Name = u"Arial";
  stored.Size = 12;
  stored.Color = 0x0000FF;
  stored.Style = TFontStyles{fsBold, fsItalic};
  // A QFont has no colour, so the colour comes from the second argument; name, size and style come
  // from the QFont, which is why `back` equals `stored` and not the "Other" font.
  const TFont back = ToStoredFont(ToQFont(stored), TFont{u"Other", 0x0000FF, 8, 1, {}});
  EXPECT_EQ(back, stored);
  QFont points(QStringLiteral("Courier"));
  points.setPointSize(10);
  points.setUnderline(true);
  const TFont fromPoints = ToStoredFont(points, stored);
  // The point size set on the QFont is the stored size.
  EXPECT_EQ(fromPoints.Size, 10);
  // Underline alone gives just fsUnderline; bold and italic from `stored` are not kept.
  EXPECT_EQ(fromPoints.Style, TFontStyles{fsUnderline});
  EXPECT_EQ(fromPoints.Color, stored.Color);
}

}  // namespace
}  // namespace ks
