/*
 * Tests building a runnable application by appending a project to a copy of a player program, and
 * reading projects back out of such files. Helpers read and write whole files, read or patch the
 * final Int32 that points at the appended project, and run a program in a child process while
 * capturing what it prints. ExeTest::MakeProject saves a two-form project and then changes the
 * second form in memory, so every append must take one form block from the project file through a
 * stream reader and one from memory. StateOf captures what a build must leave untouched, and each
 * case records messages through its own RecordingSink. Tests that need the real designer
 * executable compile only when KS_STUDIO_EXE is defined.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/model/FormRecord.h"
#include "core/platform/VersionBlock.h"
#include "core/project/Executable.h"
#include "core/text/Utf.h"
#include "support/RecordingSink.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// Reads every byte; a file that cannot be opened yields an empty vector, because the iterator over
// an unopened stream is at its end at once.
std::vector<std::uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes are on disk before the
// next line reads them back.
void WriteAll(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies the last four bytes in host byte order; the caller must pass at least four bytes. On an
// appended file this is the project's offset, e.g. 64 after AppendedTo(ctx, 64).
std::int32_t LastInt32(const std::vector<std::uint8_t>& bytes) {
  std::int32_t value = 0;
  std::memcpy(&value, bytes.data() + bytes.size() - 4, 4);
  return value;
}

// Overwrites four bytes at `at` in host byte order with no bounds check, so at + 4 must not exceed
// the size.
void PutInt32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
  std::memcpy(bytes.data() + at, &value, 4);
}

// An icon file with one 4-byte image right after its directory.
std::vector<std::uint8_t> SmallIcon() {
  // A 6-byte header and one 16-byte entry (16x16, 1 plane, 32 bits, size 4, offset 22) end at 6 +
  // 16 = 22, so the image fills bytes 22 to 25 of 26; the offset's low byte sits at index 18.
  return {0, 0, 1, 0, 1, 0,                                       // reserved, type, count
          16, 16, 0, 0, 1, 0, 32, 0, 4, 0, 0, 0, 22, 0, 0, 0,    // 4 bytes at 22
          1, 2, 3, 4};
}

// exitCode stays -1 when the pipe cannot be made, since RunProgram then returns this default.
struct TProgramRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

// Runs the program with no arguments and collects what it prints. A player runs on Qt's offscreen
// platform, where nobody sees its windows and its messages go to the error output. With
// `printRunMode` the program only says how it would start.
TProgramRun RunProgram(const fs::path& program, bool printRunMode = false) {
  // Both output streams of the child share this one pipe, so the captured text keeps the order in
  // which the child wrote it.
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  // The child points descriptors 1 and 2 at the pipe, closes both originals and execs with only
  // argv[0]; exit code 127 means the exec itself failed.
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeFds[1], 1);
    ::dup2(pipeFds[1], 2);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Set only in the child, so the test process's own environment is left as it was.
    if (printRunMode) ::setenv("KESTREL_PRINT_RUN_MODE", "1", 1);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  TProgramRun run;
  char buffer[4096];
  // The parent closed its write end above, so read returns 0 once the child closes its copy;
  // without that close this loop would never end.
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, n);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A normal exit gives its status; a signal gives 128 plus its number, e.g. SIGKILL (9) gives
  // 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// Substring search over each recorded message text; true on the first match.
bool HasMessage(const test::RecordingSink& sink, std::u16string_view part) {
  for (const auto& m : sink.messages)
    if (m.text.find(part) != std::u16string::npos) return true;
  return false;
}

class ExeTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }

  // A saved project of two forms; the second changed since in memory, so a build takes one
  // block from the project file and one from memory.
  void MakeProject(TKsContext& ctx) {
    // A fresh project whose first form is Form1, as the readback in the build test shows.
    ClearProject(ctx, true, false);
    TKestrelProject& p = ctx.Project;
    p.AppTitle = u"Demo";
    p.AppFileName = u" Demo App.EXE ";
    p.AppCompanyName = u"Small Company";
    p.AppFileVersionMajor = 10;
    p.AppFileVersionMinor = 20;
    p.AppFileVersionRelease = 300;
    p.AppFileVersionBuild = 4000;
    p.AppIconFileStream = SmallIcon();
    auto second = std::make_unique<TFormData>();
    second->FormName = u"Second";
    ASSERT_TRUE(StoreFormRecord(*second, *NewFormRecord(u"Second", false)));
    p.Forms.push_back(std::move(second));
    // After saving, the second form's block lives only in the project file, which the next
    // assertion checks through its empty FormInfoData.
    ASSERT_TRUE(SaveProject(ctx, Path("Demo.kesprj")));
    ASSERT_FALSE(p.Forms[1]->FormInfoData);
    // Storing a new record puts the second form back in memory with caption "Changed", which is
    // why the project is then marked modified.
    ASSERT_TRUE(StoreFormRecord(*p.Forms[1], *NewFormRecord(u"Changed", false)));
    ctx.ProjectModified = true;
  }

  // What a build must leave as it was.
  struct TState {
    bool modified;
    // One Position per form, in form order.
    std::vector<std::int32_t> positions;
    // Whether each form's block is held in memory rather than only in the project file.
    std::vector<bool> inMemory;
    bool operator==(const TState&) const = default;
  };
  // Takes the modified flag, each form's position and each form's in-memory flag, in form order.
  static TState StateOf(const TKsContext& ctx) {
    TState s{ctx.ProjectModified, {}, {}};
    for (const auto& f : ctx.Project.Forms) {
      s.positions.push_back(f->Position);
      s.inMemory.push_back(f->FormInfoData.has_value());
    }
    return s;
  }

  // A file standing for a player: any bytes do for the trailer.
  std::vector<std::uint8_t> AppendedTo(const TKsContext& ctx, std::size_t playerBytes) {
    const std::string file = Path("player-bytes");
    WriteAll(file, std::vector<std::uint8_t>(playerBytes, 'P'));
    TStreamReader source(ctx.ProjectFile->Fd(), ctx.ProjectFile->Size());
    EXPECT_TRUE(AppendProjectToExe(file, ctx, &source));
    return ReadAll(file);
  }

  test::TempFolder folder_{"ks_exe"};
  // Declared after folder_, so it binds to a folder that already exists.
  const fs::path& dir_ = folder_.Dir();
};

// Cases: surrounding spaces are trimmed, one trailing ".exe" in any case is dropped, an empty
// result falls back to the project's stem, and path parts in either slash style are removed so the
// file stays in the project folder. An unsaved project gives an empty name.
TEST(BuiltFileNameTest, NameComesFromTheProjectAndStaysInItsFolder) {
  const struct {
    std::string projectFile;
    std::u16string appFileName;
    std::string built;
  } cases[] = {
      {"/p/Demo.kesprj", u"  My App.EXE ", "/p/My App"},
      {"/p/Demo.kesprj", u"Tool.exe.exe", "/p/Tool.exe"},
      {"/p/Demo.kesprj", u"", "/p/Demo"},
      {"/p/Demo.kesprj", u".Exe", "/p/Demo"},
      {"/p/Demo.kesprj", u"../../home/user/.profile", "/p/.profile"},
      {"/p/Demo.kesprj", u"..\\..\\evil.exe", "/p/evil"},
      {"/p/Demo.kesprj", u"sub/..", "/p/Demo"},
      {"", u"App", ""},  // never saved: no folder
  };
  for (const auto& c : cases) {
    TKsContext ctx;
    ctx.ProjectFileName = c.projectFile;
    ctx.Project.AppFileName = c.appFileName;
    // The name is printed in UTF-8 so a failure shows which case broke.
    EXPECT_EQ(BuiltFileName(ctx), c.built) << ToUtf8(c.appFileName);
  }
}

// Each case needs the whole file to hang together: header type 1, at least one image, every
// directory entry present, every image inside the file after the directory, and no more than
// kMaxIconBytes.
TEST(IconFileTest, OnlyWholeIconFilesAreTaken) {
  // Patches the low byte of the image offset: 23 places the 4-byte image at 23 to 26, past the
  // 26-byte end; 6 places it over the directory.
  auto withOffset = [](std::uint8_t offset) {
    auto icon = SmallIcon();
    icon[18] = offset;
    return icon;
  };
  auto tooLarge = SmallIcon();
  tooLarge.resize(kMaxIconBytes + 1);
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool valid;
  } cases[] = {
      {"one image inside", SmallIcon(), true},
      {"short", {0, 0, 1, 0, 1}, false},
      {"no images", {0, 0, 1, 0, 0, 0}, false},
      {"a cursor file", {0, 0, 2, 0, 1, 0}, false},
      {"an executable", {'M', 'Z', 0x90, 0, 3, 0, 0, 0}, false},
      {"image past the end", withOffset(23), false},
      {"image over the directory", withOffset(6), false},
      {"directory cut short", {0, 0, 1, 0, 2, 0, 16, 16, 0, 0, 1, 0, 32, 0, 4, 0, 0, 0, 22, 0, 0, 0},
       false},
      {"larger than 1 MB", tooLarge, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidIconFile(c.bytes), c.valid) << c.what;
}

// Damaged trailers over a player of 64 bytes: each read fails with a message and leaves no
// project behind; none reads outside the bytes.
TEST_F(ExeTest, DamagedTrailersFailCleanly) {
  // The good file is 64 player bytes, then the project, then a final Int32 giving 64, where the
  // project begins.
  TKsContext ctx;
  MakeProject(ctx);
  const auto good = AppendedTo(ctx, 64);
  ASSERT_EQ(LastInt32(good), 64);
  {
    TKsContext read;
    TStreamReader reader(good);
    // A check that the undamaged bytes read back, so each failure below comes from its one change.
    ASSERT_TRUE(ReadProjectFromExeStream(reader, read, u"app"));
    EXPECT_EQ(read.Project.Forms.size(), 2u);
  }
  // Replaces only the final offset, leaving the body whole.
  const auto withLast = [&](std::int32_t p) {
    auto bytes = good;
    PutInt32(bytes, bytes.size() - 4, p);
    return bytes;
  };
  auto badMagic = good;
  // Flips one bit of the first byte after the player, where the reader expects the project to
  // begin.
  badMagic[64] ^= 1;
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } invalid[] = {
      {"offset past the end", withLast(static_cast<std::int32_t>(good.size()))},
      {"offset into its own last bytes", withLast(static_cast<std::int32_t>(good.size()) - 8)},
      {"negative offset", withLast(-1)},
      {"offset at the player's bytes", withLast(0)},
      {"wrong magic", badMagic},
      {"three bytes", {1, 2, 3}},
      {"nothing", {}},
  };
  // Each damaged case must give exactly one Information message, "Invalid file format.", titled
  // "File Format", and leave no forms in the context.
  for (const auto& c : invalid) {
    test::RecordingSink sink;
    TKsContext read;
    TStreamReader reader(c.bytes);
    EXPECT_FALSE(ReadProjectFromExeStream(reader, read, u"app")) << c.what;
    ASSERT_EQ(sink.messages.size(), 1u) << c.what;
    EXPECT_EQ(sink.messages[0].title, u"File Format");
    EXPECT_EQ(sink.messages[0].text, u"Invalid file format.");
    EXPECT_EQ(sink.messages[0].icon, TMessageIcon::Information);
    EXPECT_TRUE(read.Project.Forms.empty());
  }
  // The body cut anywhere, with a final offset that still finds the trailer.
  for (std::size_t cut = 64 + 16; cut < good.size() - 4; ++cut) {
    // Keeps the first `cut` bytes and adds four more holding 64, so the offset still finds the
    // start while the body ends early; e.g. cut 100 gives 104 bytes. Cuts start 16 bytes past the
    // player.
    std::vector<std::uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(cut));
    bytes.resize(cut + 4);
    PutInt32(bytes, cut, 64);
    test::RecordingSink sink;
    TKsContext read;
    TStreamReader reader(bytes);
    EXPECT_FALSE(ReadProjectFromExeStream(reader, read, u"app")) << cut;
    // Only at least one message is required here, since a cut body can fail at different points.
    EXPECT_FALSE(sink.messages.empty()) << cut;
    EXPECT_TRUE(read.Project.Forms.empty()) << cut;
  }
}

// Each block checks that a failed append leaves the target exactly as it was, or absent.
TEST_F(ExeTest, FailedAppendsLeaveTheFileAsItWas) {
  TKsContext ctx;
  MakeProject(ctx);
  const std::string target = Path("target");
  {
    // The first form's block is in the project file, and no source is given.
    WriteAll(target, std::vector<std::uint8_t>(100, 'P'));
    test::RecordingSink sink;
    // With no source, the first form's block, which is only in the project file, cannot be read,
    // so nothing is appended.
    EXPECT_FALSE(AppendProjectToExe(target, ctx, nullptr));
    EXPECT_FALSE(sink.messages.empty());
    EXPECT_EQ(fs::file_size(target), 100u);
  }
  {
    // Positions are Int32: a program of 2 GB cannot take a project.
    fs::resize_file(target, std::uint64_t{1} << 31);
    test::RecordingSink sink;
    TStreamReader source(ctx.ProjectFile->Fd(), ctx.ProjectFile->Size());
    EXPECT_FALSE(AppendProjectToExe(target, ctx, &source));
    EXPECT_TRUE(HasMessage(sink, kProjectTooLarge));
    EXPECT_EQ(fs::file_size(target), std::uint64_t{1} << 31);
  }
  {
    test::RecordingSink sink;
    // The missing target must not be created by the failed append.
    EXPECT_FALSE(AppendProjectToExe(Path("missing"), ctx, nullptr, {}, {1, 0}));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].text.find(u"/100)."), std::u16string::npos);
    EXPECT_FALSE(fs::exists(Path("missing")));
  }
  {
    test::RecordingSink sink;
    TKsContext read;
    // A missing file gives one "Error" message that quotes the path and ends with a space after
    // the closing quote.
    EXPECT_FALSE(ReadProjectFromExe(Path("missing"), read, {1, 0}));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].title, u"Error");
    EXPECT_EQ(sink.messages[0].text, u"No such file or directory \"" + FromUtf8(Path("missing")) +
                                         u"\" ");
  }
}

#ifdef KS_STUDIO_EXE
// The real designer, also used as the player that builds start from.
const fs::path kStudio = KS_STUDIO_EXE;

TEST_F(ExeTest, BuildsAnApplicationThatReadsBackWithItsForms) {
  TKsContext ctx;
  MakeProject(ctx);
  const TState before = StateOf(ctx);
  // " Demo App.EXE " is trimmed and loses its extension, giving "Demo App" beside the project
  // file.
  const std::string target = BuiltFileName(ctx);
  ASSERT_EQ(target, Path("Demo App"));

  std::vector<int> steps;
  // Only calls whose maximum is 5 are recorded; those must give positions 1 to 5 in order, and
  // each call must carry the caption "Build".
  const TProgressCallback progress = [&](std::u16string_view caption, int position, int maximum) {
    if (maximum == 5) steps.push_back(position);
    EXPECT_EQ(caption, u"Build");
  };
  test::RecordingSink sink;
  ASSERT_TRUE(BuildExecutable(ctx, kStudio, target, progress));
  EXPECT_TRUE(sink.messages.empty());
  // Building must not mark the project modified nor move any form between memory and the file.
  EXPECT_EQ(StateOf(ctx), before);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5}));

  const auto playerSize = fs::file_size(kStudio);
  const auto built = ReadAll(target);
  // The project starts right after the copied player, so the final offset equals the player's
  // size.
  EXPECT_EQ(LastInt32(built), static_cast<std::int32_t>(playerSize));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, static_cast<fs::perms>(0755));
  // The extension modules beside the player came along, whole and loadable.
  int modules = 0;
  // Every libks_*.so beside the player must be copied byte for byte with mode 0755, and at least
  // one must exist.
  for (const auto& entry : fs::directory_iterator(kStudio.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("libks_") || !name.ends_with(".so")) continue;
    ++modules;
    const fs::path copy = fs::path(target).parent_path() / name;
    EXPECT_EQ(ReadAll(copy), ReadAll(entry.path())) << name;
    EXPECT_EQ(fs::status(copy).permissions() & fs::perms::all, static_cast<fs::perms>(0755));
  }
  EXPECT_GE(modules, 1);
  const auto block = ReadVersionBlock(target);
  ASSERT_TRUE(block);
  EXPECT_EQ(ReadVersionString(*block, u"OriginalFilename"), std::u16string(17, u' '));
  EXPECT_EQ(ReadVersionString(*block, u"CompanyName"), FitToSlot(u"Small Company", 99));
  EXPECT_EQ(ReadVersionString(*block, u"FileVersion"), u"10.20.300.");
  // The string FileVersion stops after the release, while the fixed version holds all four
  // numbers.
  EXPECT_EQ(ReadFixedVersions(*block)->File, (TVersionNumbers{10, 20, 300, 4000}));

  // Built again: the copy starts from the player again, so there is one trailer.
  ASSERT_TRUE(BuildExecutable(ctx, kStudio, target));
  EXPECT_EQ(ReadAll(target).size(), built.size());
  EXPECT_EQ(LastInt32(ReadAll(target)), static_cast<std::int32_t>(playerSize));

  TKsContext player;
  player.ProjectFileName = target;
  ASSERT_TRUE(ReadProjectFromExe(target, player));
  EXPECT_EQ(player.Project.AppTitle, u"Demo");
  EXPECT_EQ(player.Project.AppIconFileStream, SmallIcon());
  ASSERT_EQ(player.Project.Forms.size(), 2u);
  const char16_t* captions[] = {u"Form1", u"Changed"};
  for (std::size_t i = 0; i < 2; ++i) {
    const TFormData& form = *player.Project.Forms[i];
    // Both forms, one first read from the project file and one from memory, now lie in the
    // appended part, at least 16 bytes past the player.
    EXPECT_GE(form.Position, static_cast<std::int32_t>(playerSize) + 16);
    auto record = LoadFormRecord(player, form);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Caption, captions[i]);
  }
}

// Ruffle's folder beside the player goes beside an application whose forms hold a FlashPlayer
// (here inside a panel), and only there; a rebuild leaves the files already copied.
TEST_F(ExeTest, RuffleGoesBesideAnApplicationThatHoldsAFlashPlayer) {
  // A private player folder with a ruffle subfolder, so the copy source is known.
  fs::create_directories(Path("player/ruffle"));
  fs::copy_file(kStudio, Path("player/KestrelStudio"));
  WriteAll(Path("player/ruffle/ruffle.js"), {'j', 's'});
  WriteAll(Path("player/ruffle/core.wasm"), std::vector<std::uint8_t>(5000, 7));
  for (bool flash : {false, true}) {
    SCOPED_TRACE(flash ? "with a FlashPlayer" : "without");
    TKsContext ctx;
    MakeProject(ctx);
    if (flash) {
      auto panel = std::make_unique<TObjectInfo>();
      // The FlashPlayer sits inside a panel, so the build's check must look into nested objects.
      panel->Objects.push_back(std::make_unique<TObjectInfo>());
      panel->Objects.back()->ObjectType = otFlashPlayer;
      ctx.Project.Forms[1]->ObjectInfo->Objects.push_back(std::move(panel));
    }
    const fs::path folder = Path(flash ? "with" : "without");
    fs::create_directories(folder);
    test::RecordingSink sink;
    ASSERT_TRUE(BuildExecutable(ctx, Path("player/KestrelStudio"), (folder / "App").string()));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(fs::exists(folder / "ruffle"), flash);
    if (!flash) continue;
    for (const char* name : {"ruffle.js", "core.wasm"})
      EXPECT_EQ(ReadAll(folder / "ruffle" / name), ReadAll(fs::path(Path("player/ruffle")) / name))
          << name;
    // A rebuild must not rewrite files already copied, which the unchanged write time shows.
    const auto copied = fs::last_write_time(folder / "ruffle" / "core.wasm");
    ASSERT_TRUE(BuildExecutable(ctx, Path("player/KestrelStudio"), (folder / "App").string()));
    EXPECT_EQ(fs::last_write_time(folder / "ruffle" / "core.wasm"), copied);
  }
}

TEST_F(ExeTest, TheBuiltCopyPlaysAndTheDesignerStaysTheDesigner) {
  TKsContext ctx;
  MakeProject(ctx);
  // The copy plays: its start actions show the second form modally, whose show actions give a
  // message and close it, and then exit before the main window shows.
  auto second = NewFormRecord(u"Second", false);
  // Param1 and Param3 hold what the message action needs to show "Playing".
  TKsAction& message = second->OnShowActions.Add(ctMessage);
  message.Param1 = u"[Constant String]";
  message.Param3 = u"Playing";
  second->OnShowActions.Add(ctCloseForm);
  ASSERT_TRUE(StoreFormRecord(*ctx.Project.Forms[1], *second));
  // Start actions show Second modally, whose show actions post the message and close it, then
  // exit, so the run ends with code 0 without a main window.
  ctx.Project.OnStartActions.Add(ctShowFormModal).Param1 = u"Second";
  ctx.Project.OnStartActions.Add(ctExit);
  const std::string target = Path("Demo App");
  ASSERT_TRUE(BuildExecutable(ctx, kStudio, target));

  // With the run-mode variable set, the program only prints its mode.
  EXPECT_EQ(RunProgram(target, true).output, "player\n");
  const auto played = RunProgram(target);
  EXPECT_EQ(played.exitCode, 0) << played.output;
  // On the offscreen platform the message goes to the error output as the title, a colon and the
  // text.
  EXPECT_NE(played.output.find("Demo: Playing\n"), std::string::npos) << played.output;

  // The designer under another name, and a built copy under the designer's name, are the designer.
  fs::copy_file(kStudio, Path("Renamed"));
  fs::create_directories(dir_ / "other");
  fs::copy_file(target, dir_ / "other" / "KestrelStudio");
  // Neither a renamed designer nor a built copy named KestrelStudio may start as a player.
  for (const fs::path& designer : {dir_ / "Renamed", dir_ / "other" / "KestrelStudio"}) {
    const auto run = RunProgram(designer, true);
    EXPECT_EQ(run.exitCode, 0) << designer;
    EXPECT_EQ(run.output, "designer\n") << designer;
  }

  // A copy whose trailer was cut off ends with the loader's message and the player's.
  auto cut = ReadAll(target);
  // Removing three bytes breaks the final offset.
  cut.resize(cut.size() - 3);
  WriteAll(Path("Cut"), cut);
  // WriteAll gives no execute bit, so one is added before the program can run.
  fs::permissions(Path("Cut"), fs::perms::owner_all);
  const auto failed = RunProgram(Path("Cut"));
  EXPECT_NE(failed.exitCode, 0);
  EXPECT_NE(failed.output.find("Invalid file format."), std::string::npos) << failed.output;
  EXPECT_NE(failed.output.find("Error: Failed to load data. The application terminated."),
            std::string::npos)
      << failed.output;
}

TEST_F(ExeTest, AutorunIsWrittenBesideTheTargetKeepingItsOtherLines) {
  TKsContext ctx;
  MakeProject(ctx);
  const std::string target = Path("Demo App");
  // An existing autorun file with CRLF line ends; the build inserts its open line after the icon
  // line and keeps the others.
  std::ofstream(Path("autorun.inf"), std::ios::binary) << "[autorun]\r\nicon=app.ico\r\n; keep\r\n";
  ctx.AppDef.CDMenu = true;
  ASSERT_TRUE(BuildExecutable(ctx, kStudio, target));
  const auto text = ReadAll(Path("autorun.inf"));
  EXPECT_EQ(std::string(text.begin(), text.end()),
            "[autorun]\r\nicon=app.ico\r\nopen=Demo App\r\n; keep\r\n");

  fs::remove(Path("autorun.inf"));
  // With CDMenu off and no autorun file present, none is created.
  ctx.AppDef.CDMenu = false;
  ASSERT_TRUE(BuildExecutable(ctx, kStudio, target));
  EXPECT_FALSE(fs::exists(Path("autorun.inf")));
}

TEST_F(ExeTest, RefusedBuildsChangeNothing) {
  TKsContext ctx;
  MakeProject(ctx);
  const std::string player = Path("Player");
  fs::copy_file(kStudio, player);
  fs::create_directories(Path("a folder"));
  auto badIcon = SmallIcon();
  // Puts the image offset far past the 26-byte end.
  badIcon[18] = 200;  // image past the end
  const struct {
    const char* what;
    std::vector<std::uint8_t> icon;
    std::string target;
    std::u16string message;
  } cases[] = {
      {"an icon that is not one", badIcon, Path("App"), u"not a valid icon file"},
      {"over the player", SmallIcon(), player, u"the program or the project itself"},
      {"over the project file", SmallIcon(), Path("Demo.kesprj"),
       u"the program or the project itself"},
      {"a target that cannot be written", SmallIcon(), Path("a folder"),
       u"The application is running. You need close it first. \nFile name: \"" +
           FromUtf8(Path("a folder")) + u"\".\nMessage: Is a directory"},
  };
  const auto playerBytes = ReadAll(player);
  const auto projectBytes = ReadAll(Path("Demo.kesprj"));
  // Each refusal must give one "Build Application" message and leave the project's state, the
  // player and the project file unchanged, with no App file created.
  for (const auto& c : cases) {
    ctx.Project.AppIconFileStream = c.icon;
    const TState before = StateOf(ctx);
    test::RecordingSink sink;
    EXPECT_FALSE(BuildExecutable(ctx, player, c.target)) << c.what;
    ASSERT_EQ(sink.messages.size(), 1u) << c.what;
    EXPECT_EQ(sink.messages[0].title, u"Build Application");
    EXPECT_NE(sink.messages[0].text.find(c.message), std::u16string::npos)
        << c.what << ": " << ToUtf8(sink.messages[0].text);
    EXPECT_EQ(StateOf(ctx), before) << c.what;
  }
  EXPECT_FALSE(fs::exists(Path("App")));
  EXPECT_EQ(ReadAll(player), playerBytes);
  EXPECT_EQ(ReadAll(Path("Demo.kesprj")), projectBytes);
}

TEST_F(ExeTest, ARunningTargetIsNotReplaced) {
  // A program that runs for a while stands in for the built application still running.
  const std::string target = Path("Running");
  // A copy of sleep run from the target path keeps the file busy for as long as it runs.
  fs::copy_file("/bin/sleep", target);
  const pid_t child = ::fork();
  if (child == 0) {
    ::execl(target.c_str(), target.c_str(), "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Wait until the program is running from the file.
  const std::string link = "/proc/" + std::to_string(child) + "/exe";
  std::error_code ec;
  // Polls /proc up to 200 times, 10 ms apart, until the child runs from the target file.
  for (int i = 0; i < 200 && fs::read_symlink(link, ec) != fs::path(target); ++i) ::usleep(10000);
  TKsContext ctx;
  MakeProject(ctx);
  const auto before = ReadAll(target);
  test::RecordingSink sink;
  // The child is killed before any assertion, so a failing check cannot leave it running.
  const bool built = BuildExecutable(ctx, kStudio, target);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_FALSE(built);
  ASSERT_EQ(sink.messages.size(), 1u);
  // Writing over a running program fails with ETXTBSY, which the message must report.
  EXPECT_NE(sink.messages[0].text.find(u"Message: Text file busy"), std::u16string::npos)
      << ToUtf8(sink.messages[0].text);
  EXPECT_EQ(ReadAll(target), before);
}
#endif

}  // namespace
}  // namespace ks
