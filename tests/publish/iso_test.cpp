// ISO images of a project folder, checked with xorriso (installed by scripts/install-deps.sh):
// the file list, the volume id, the extracted tree against the folder, the executable bit, the
// session MD5; saving through a .part file; writing through the stdio pseudo-drive.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "publish/DiscDrives.h"
#include "publish/IsoLayout.h"
#include "publish/IsoWriter.h"
#include "support/TempFolder.h"

namespace ks::publish {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Result of one shell command: rc stays -1 when the pipe cannot be opened or the command does not
// exit normally, and output holds its standard output and error together.
struct TRun {
  int rc = -1;
  std::string output;
};

// Runs `command` through popen with stderr joined to stdout, reads everything in 4096-byte chunks
// until end of stream, then closes the pipe to get the wait status.
TRun Shell(const std::string& command) {
  TRun run;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  // Only a normal exit gives an exit code; a child ended by a signal reports -1, so it never
  // compares equal to a real exit code.
  run.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Single quotes keep names with spaces, such as kLongName and kWideName, as one shell word.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// `command -v` exits 0 only when xorriso is found on the PATH; tests that read images back through
// xorriso call this first.
void RequireXorriso() {
  ASSERT_EQ(Shell("command -v xorriso").rc, 0)
      << "xorriso is missing: run scripts/install-deps.sh (it installs the xorriso package)";
}

// Permissions are set after writing, so the mode passed in, including 0000 for an unreadable file,
// is the final mode whatever the umask is.
void WriteFile(const fs::path& path, const std::string& bytes, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << bytes;
  fs::permissions(path, static_cast<fs::perms>(mode));
}

// ExpectImageOfProject expects this name in full in the image, so names past these limits must
// come through unshortened.
const std::string kLongName =
    "A folder whose name runs well past the old eight-dot-three limit and past the "
    "Joliet limit of one hundred and three characters too";
// Spaces, accented Latin, a dash and CJK characters in one name, so quoting, the layout log and
// the extracted tree must all carry UTF-8 bytes through unchanged.
const std::string kWideName = "Übersicht – résumé 日本語.txt";

// The project folder of the image tests: a long name, a non-ASCII name, an empty folder, a
// zero-byte file, an executable and the project file.
void MakeProject(const fs::path& dir) {
  fs::create_directories(dir / kLongName / "inner");
  fs::create_directories(dir / "empty");
  // 70000 bytes spans about 34.2 blocks of 2048 bytes, so the file fills several blocks and ends
  // in a partial one.
  WriteFile(dir / kLongName / "inner" / "song.mp3", std::string(70000, 'm'));
  WriteFile(dir / kWideName, "wide");
  WriteFile(dir / "zero.bin", "");
  // Mode 0755 so the image checks can test that the owner's execute bit survives extraction and
  // that the script still runs.
  WriteFile(dir / "player", "#!/bin/sh\necho player\n", 0755);
  // The project file, which every caller excludes, so diff -r shows it as the only difference.
  WriteFile(dir / "demo.ksp", "project bytes");
}

// Lists every path in the image. xorriso -find prints each path wrapped in single quotes; lines
// without quotes at both ends are dropped and the quotes are stripped. A last line with no newline
// is still read, because npos is treated as the end.
std::set<std::string> IsoPaths(const std::string& iso) {
  std::set<std::string> paths;
  const TRun run = Shell("xorriso -indev " + Quote(iso) + " -find / 2>/dev/null");
  size_t start = 0;
  while (start < run.output.size()) {
    size_t end = run.output.find('\n', start);
    if (end == std::string::npos) end = run.output.size();
    std::string line = run.output.substr(start, end - start);
    if (line.size() >= 2 && line.front() == '\'' && line.back() == '\'') {
      paths.insert(line.substr(1, line.size() - 2));
    }
    start = end + 1;
  }
  return paths;
}

// Polls a job to its end as a window's timer would, returning every status it reported.
std::vector<TWriteStatus> RunToEnd(TWriteJob& job) {
  std::vector<TWriteStatus> statuses;
  // At most 6000 rounds of 10 ms, about a minute, before giving up. The statuses of every poll are
  // kept in order.
  for (int i = 0; i < 6000 && !job.Over(); ++i) {
    for (const TWriteStatus& s : job.Poll()) statuses.push_back(s);
    // No sleep once the job is over, so a fast job returns at once.
    if (!job.Over()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // EXPECT rather than ASSERT, so a job that timed out still returns what it reported, for the
  // caller's own checks.
  EXPECT_TRUE(job.Over());
  return statuses;
}

// When `lines` is null the log lines are dropped, but Build always gets a callback. A failed build
// is recorded as a test failure with its error text and returns null, so callers still ASSERT on
// the result.
std::unique_ptr<TIsoLayout> LayoutOf(const fs::path& dir, std::vector<std::string> excluded,
                                     const std::string& label,
                                     std::vector<TLogLine>* lines = nullptr) {
  std::string error;
  TLayoutRequest request{dir.string(), std::move(excluded), label};
  auto layout = TIsoLayout::Build(
      request, [&](const TLogLine& l) { if (lines) lines->push_back(l); }, error);
  EXPECT_TRUE(layout) << error;
  return layout;
}

// The checks every image of MakeProject's folder must pass.
void ExpectImageOfProject(const std::string& iso, const fs::path& project, const fs::path& scratch,
                          const std::string& label) {
  // demo.ksp is missing from the expected set because callers exclude it, once by bare name and
  // once by full path. The empty folder and zero.bin must still appear.
  EXPECT_EQ(IsoPaths(iso), (std::set<std::string>{
                               "/", "/" + kLongName, "/" + kLongName + "/inner",
                               "/" + kLongName + "/inner/song.mp3", "/empty", "/" + kWideName,
                               "/zero.bin", "/player"}));
  const TRun pvd = Shell("xorriso -indev " + Quote(iso) + " -pvd_info");
  // The expected line includes the newline, so a label that was cut short or padded would not
  // match.
  EXPECT_NE(pvd.output.find("Volume Id    : " + label + "\n"), std::string::npos) << pvd.output;

  const fs::path out = scratch / "extracted";
  fs::remove_all(out);
  // -osirrox on allows copying from the image to disk; the whole tree goes into a fresh folder
  // because of the remove_all above.
  const TRun extract =
      Shell("xorriso -osirrox on -indev " + Quote(iso) + " -extract / " + Quote(out.string()));
  ASSERT_EQ(extract.rc, 0) << extract.output;
  const TRun diff = Shell("diff -r " + Quote(project.string()) + " " + Quote(out.string()));
  // The only difference allowed is the excluded project file. That rules out changed contents, a
  // lost empty folder and a lost zero-byte file.
  EXPECT_EQ(diff.output, "Only in " + project.string() + ": demo.ksp\n");
  EXPECT_TRUE((fs::status(out / "player").permissions() & fs::perms::owner_exec) != fs::perms::none);
  // Running the extracted script checks that the execute bit and the contents both work, not only
  // the mode.
  const TRun run = Shell(Quote((out / "player").string()));
  EXPECT_EQ(run.output, "player\n");

  // FAILURE as the severity makes a mismatch fail the exit code. The text is checked as well, to
  // make sure a session MD5 was recorded and compared.
  const TRun md5 = Shell("xorriso -md5 on -indev " + Quote(iso) + " -check_md5 FAILURE --");
  EXPECT_EQ(md5.rc, 0) << md5.output;
  EXPECT_NE(md5.output.find("Ok, session data match recorded md5."), std::string::npos) << md5.output;
}

TEST(IsoImage, SavedFileHoldsTheFolderWithoutTheProjectFile) {
  RequireXorriso();
  TempFolder tmp("ks_iso");
  const fs::path project = tmp.Dir() / "project";
  MakeProject(project);
  std::vector<TLogLine> lines;
  auto layout = LayoutOf(project, {"demo.ksp"}, "Kestrel Demo", &lines);
  ASSERT_TRUE(layout);
  EXPECT_TRUE(layout->Refused().empty());
  // Folders first, then files, each logged under the header.
  std::vector<std::string> logged;
  for (const TLogLine& l : lines) logged.push_back(l.text);
  // Only top-level entries are logged, not inner/song.mp3, and demo.ksp is not logged because it
  // is excluded. Both groups are in byte order: "A folder…" before "empty" because 'A' (0x41) is
  // below 'e', and "player" < "zero.bin" < "Übersicht…" because the UTF-8 lead byte 0xC3 is above
  // 'z'.
  EXPECT_EQ(logged, (std::vector<std::string>{
                        "========== ADD FILES TO CD/DVD LAYOUT ... ",
                        (project / kLongName).string(), (project / "empty").string(),
                        (project / "player").string(), (project / "zero.bin").string(),
                        (project / kWideName).string()}));

  const std::string iso = tmp.Path("out.iso");
  std::string error;
  auto job = TWriteJob::StartIsoFile(*layout, iso, nullptr, error);
  ASSERT_TRUE(job) << error;
  const auto statuses = RunToEnd(*job);
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses.front().code, TWriteCode::Preparing);
  EXPECT_EQ(statuses.back().code, TWriteCode::Finished);
  // The image is written to "out.iso.part" and renamed when finished, so no part file remains
  // after success.
  EXPECT_FALSE(fs::exists(iso + ".part"));
  ExpectImageOfProject(iso, project, tmp.Dir(), "Kestrel Demo");
}

// Needs no xorriso: the volume descriptors are read straight from the image bytes. A 36-character
// label is cut to its first 32 characters in the primary descriptor and its first 16 in Joliet;
// "Short" stays whole in both.
TEST(IsoImage, LabelIsCutTo32CharactersInThePrimaryAnd16InJoliet) {
  TempFolder tmp("ks_iso");
  fs::create_directories(tmp.Dir() / "p");
  WriteFile(tmp.Dir() / "p" / "a.txt", "a");
  struct Case {
    std::string label, primary, joliet;
  };
  const Case cases[] = {
      {"Short", "Short", "Short"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345",
       "ABCDEFGHIJKLMNOP"},
  };
  for (const Case& c : cases) {
    auto layout = LayoutOf(tmp.Dir() / "p", {}, c.label);
    ASSERT_TRUE(layout);
    // The same path is used in each case; each write replaces the last image.
    const std::string iso = tmp.Path("label.iso");
    std::string error;
    ASSERT_TRUE(WriteIsoFile(*layout, iso, nullptr, nullptr, error)) << error;
    const auto bytes = test::ReadFileBytes(iso);
    // Volume descriptors from block 16: the primary (type 1), then Joliet's supplementary
    // one (type 2); the volume id is the 32 bytes at offset 40, UCS-2 big-endian in Joliet.
    std::string primary, joliet;
    // Stops before a block that would reach past the end of the file.
    for (size_t block = 16; (block + 1) * 2048 <= bytes.size(); ++block) {
      const uint8_t* d = bytes.data() + block * 2048;
      // Type 255 ends the descriptor set in ISO 9660, so nothing after it is read.
      if (d[0] == 255) break;
      if (d[0] == 1) primary.assign(reinterpret_cast<const char*>(d + 40), 32);
      if (d[0] == 2) {
        joliet.clear();
        // Keeps only the low byte of each UCS-2 unit, which is enough for these ASCII labels.
        for (int i = 0; i < 32; i += 2) joliet.push_back(static_cast<char>(d[40 + i + 1]));
      }
    }
    while (!primary.empty() && primary.back() == ' ') primary.pop_back();
    while (!joliet.empty() && (joliet.back() == ' ' || joliet.back() == 0)) joliet.pop_back();
    // Padding was trimmed first: spaces in the primary descriptor, and spaces or zero bytes in
    // Joliet.
    EXPECT_EQ(primary, c.primary) << c.label;
    EXPECT_EQ(joliet, c.joliet) << c.label;
  }
}

// Skipped counts three: the folder link, the broken link and the FIFO. Files counts two:
// real/target.txt and file-link, whose target is read. The stale inside.iso.part is left out
// without being listed, because excluding inside.iso also excludes its part file.
TEST(IsoImage, SpecialFilesAndFolderLinksAreLeftOutAndFileLinksGiveTheirContent) {
  RequireXorriso();
  TempFolder tmp("ks_iso");
  const fs::path p = tmp.Dir() / "p";
  fs::create_directories(p / "real");
  WriteFile(p / "real" / "target.txt", "target");
  fs::create_directory_symlink("real", p / "folder-link");
  fs::create_symlink("real/target.txt", p / "file-link");
  fs::create_symlink("nowhere", p / "broken-link");
  ASSERT_EQ(::mkfifo((p / "pipe").c_str(), 0644), 0);
  // An ISO saved inside the folder is excluded, and so is its part file while it is written.
  WriteFile(p / "inside.iso.part", "stale");
  // The exclusion is given as a full path.
  auto layout = LayoutOf(p, {(p / "inside.iso").string()}, "L");
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->Skipped().size(), 3u);
  EXPECT_EQ(layout->Files(), 2);
  const std::string iso = (p / "inside.iso").string();
  std::string error;
  auto job = TWriteJob::StartIsoFile(*layout, iso, nullptr, error);
  ASSERT_TRUE(job) << error;
  RunToEnd(*job);
  // The image is written into the folder it lays out, so this checks the exclusion during a real
  // write as well.
  EXPECT_EQ(IsoPaths(iso), (std::set<std::string>{"/", "/real", "/real/target.txt", "/file-link"}));
  const TRun cat = Shell("xorriso -osirrox on -indev " + Quote(iso) + " -extract /file-link " +
                       Quote(tmp.Path("link-content")));
  ASSERT_EQ(cat.rc, 0) << cat.output;
  // The link comes out as a regular file of 6 bytes, the length of "target".
  EXPECT_FALSE(fs::is_symlink(tmp.Path("link-content")));
  EXPECT_EQ(test::ReadFileBytes(tmp.Path("link-content")).size(), 6u);
}

// The refused texts of a layout of `folder` built by an unprivileged user (root reads every file):
// as "nobody" in a child process when the test runs as root.
std::vector<std::string> RefusedAsUser(const fs::path& folder) {
  // The child drops its privileges only when it runs as root, builds the layout with no log
  // callback, and sends back either the refused texts or the build error, one per line. _exit
  // keeps the child from running the test framework's exit handlers.
  int fds[2];
  if (::pipe(fds) != 0) return {"pipe failed"};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // The group comes first: once the user id is dropped, the process could no longer change its
    // group.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(1);
    std::string error;
    auto layout = TIsoLayout::Build({folder.string(), {}, "L"}, nullptr, error);
    std::string out;
    for (const std::string& text : layout ? layout->Refused() : std::vector<std::string>{error}) {
      out += text + "\n";
    }
    const bool ok = ::write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
    ::_exit(ok ? 0 : 1);
  }
  ::close(fds[1]);
  // The parent closed its write end first. Otherwise read would never see end of stream, because
  // the pipe would still have a writer.
  std::string all;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) all.append(buffer, n);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::vector<std::string> texts;
  // Only pieces ending in a newline are taken, so an empty reply gives an empty list.
  for (size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1) {
    texts.push_back(all.substr(start, end - start));
  }
  return texts;
}

TEST(IsoImage, UnreadableEntriesAreRefusedAndCounted) {
  TempFolder tmp("ks_iso");
  const fs::path p = tmp.Dir() / "p";
  fs::create_directories(p / "closed");
  WriteFile(p / "closed" / "inside.txt", "i");
  // Mode 0000: a file that exists but cannot be opened by the unprivileged user.
  WriteFile(p / "secret.txt", "s", 0000);
  WriteFile(p / "open.txt", "o");
  fs::permissions(p / "closed", fs::perms::none);
  // The unprivileged user must be able to reach the folder itself.
  fs::permissions(tmp.Dir(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  const auto refused = RefusedAsUser(p);
  // Restores the owner's access to "closed" as soon as the child has finished, so the tree is
  // fully reachable again.
  fs::permissions(p / "closed", fs::perms::owner_all);
  // The closed folder is reported once with the folder text, and its inside.txt is not reported
  // separately; open.txt is not refused.
  EXPECT_EQ(refused, (std::vector<std::string>{
                         "\"" + (p / "closed").string() + "\" can not be added to the CD/DVD image!",
                         "Can not add \"" + (p / "secret.txt").string() + "\" to the image!"}));
  // The first flag picks the disc text or the ISO-file text, and the count gives "1 item was" or
  // "2 items were".
  EXPECT_EQ(CompletionText(true, false, 2), "Write complete!\n2 items were not added to the image.");
  EXPECT_EQ(CompletionText(false, false, 1), "Save ISO image completed!\n1 item was not added to the image.");
}

// 256 writes of 1 MiB make a 256 MiB source, and Abort is called before the first poll. Run once
// with no old image and once with an old image at the target path.
TEST(IsoImage, CancelledSaveLeavesNoFileAndKeepsAnOldOne) {
  TempFolder tmp("ks_iso");
  const fs::path p = tmp.Dir() / "p";
  fs::create_directories(p);
  // Big enough that the write is still running when it is cancelled.
  {
    std::ofstream big(p / "big.bin", std::ios::binary);
    std::string chunk(1 << 20, 'x');
    for (int i = 0; i < 256; ++i) big << chunk;
  }
  auto layout = LayoutOf(p, {}, "L");
  ASSERT_TRUE(layout);
  for (const bool oldFile : {false, true}) {
    const std::string iso = tmp.Path("cancel.iso");
    fs::remove(iso);
    if (oldFile) WriteFile(iso, "the old image");
    std::string error;
    std::vector<TLogLine> lines;
    auto job = TWriteJob::StartIsoFile(
        *layout, iso, [&](const TLogLine& l) { lines.push_back(l); }, error);
    ASSERT_TRUE(job) << error;
    job->Abort();
    const auto statuses = RunToEnd(*job);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back().code, TWriteCode::Cancelled);
    EXPECT_EQ(lines.back().text, "Write cancelled!");
    // No part file may remain after a cancel, and an old image at the target path must come
    // through untouched.
    EXPECT_FALSE(fs::exists(iso + ".part"));
    if (oldFile) {
      const auto bytes = test::ReadFileBytes(iso);
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "the old image");
    } else {
      EXPECT_FALSE(fs::exists(iso));
    }
  }
}

TEST(IsoImage, MissingFoldersAreReported) {
  TempFolder tmp("ks_iso");
  std::string error;
  EXPECT_FALSE(TIsoLayout::Build({tmp.Path("nothing"), {}, "L"}, nullptr, error));
  // The build fails before any job exists, with an error naming the folder.
  EXPECT_EQ(error, "The folder \"" + tmp.Path("nothing") + "\" can not be read.");
  fs::create_directories(tmp.Dir() / "p");
  auto layout = LayoutOf(tmp.Dir() / "p", {}, "L");
  ASSERT_TRUE(layout);
  auto job = TWriteJob::StartIsoFile(*layout, tmp.Path("gone/out.iso"), nullptr, error);
  EXPECT_FALSE(job);
  // rfind with position 0 is a starts-with test: the output error is found when the job starts,
  // because the parent folder does not exist.
  EXPECT_EQ(error.rfind("Output File Error: ", 0), 0u) << error;
}

// A source file that changes or goes away after the layout was made must not end in an image
// with holes that is reported as written.
TEST(IsoImage, SourceFileThatChangedFailsTheSave) {
  TempFolder tmp("ks_iso");
  const fs::path p = tmp.Dir() / "p";
  fs::create_directories(p);
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"removed", [&] { fs::remove(p / "media.bin"); }},
      {"shrunk", [&] { fs::resize_file(p / "media.bin", 1000); }},
  };
  for (const Case& c : cases) {
    WriteFile(p / "media.bin", std::string(300000, 'm'));
    auto layout = LayoutOf(p, {}, "L");
    ASSERT_TRUE(layout);
    c.change();
    const std::string iso = tmp.Path("out.iso");
    std::string error;
    EXPECT_FALSE(WriteIsoFile(*layout, iso, nullptr, nullptr, error)) << c.what;
    EXPECT_EQ(error.rfind("Source File Error: ", 0), 0u) << c.what << ": " << error;
    EXPECT_FALSE(fs::exists(iso)) << c.what;
    EXPECT_FALSE(fs::exists(iso + ".part")) << c.what;
  }
}

TEST(DiscWrite, TestDriveWritesVerifiesAndPassesTheImageChecks) {
  RequireXorriso();
  TempFolder tmp("ks_iso");
  const fs::path project = tmp.Dir() / "project";
  MakeProject(project);
  const std::string disc = tmp.Path("disc.iso");
  ::setenv(kTestDriveVariable, ("stdio:" + disc).c_str(), 1);
  std::string error;
  const auto drives = ListWriterDrives(error);
  ::unsetenv(kTestDriveVariable);
  ASSERT_FALSE(drives.empty()) << error;
  const TDriveListEntry& entry = drives.back();
  EXPECT_EQ(entry.address, "stdio:" + disc);
  EXPECT_EQ(SpeedTexts(entry.speeds), std::vector<std::string>{"MAX"});

  auto drive = TDrive::Open(entry.address, false, error);
  ASSERT_TRUE(drive) << error;
  const TMediaInfo media = drive->Media();
  EXPECT_TRUE(media.present);
  EXPECT_TRUE(media.writable);
  EXPECT_GT(media.freeBlocks, 0);

  // The second write goes over the first, as onto an overwritable medium.
  for (const std::string label : {"First Label", "Disc Label"}) {
    auto layout = LayoutOf(project, {(project / "demo.ksp").string()}, label);
    ASSERT_TRUE(layout);
    std::vector<TLogLine> lines;
    // Empty braces give default write options.
    auto job = TWriteJob::StartDisc(*layout, *drive, {},
                                    [&](const TLogLine& l) { lines.push_back(l); }, error);
    ASSERT_TRUE(job) << error;
    const auto statuses = RunToEnd(*job);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.front().code, TWriteCode::Preparing);
    EXPECT_EQ(statuses.back().code, TWriteCode::Finished);
    // A verify pass must have been reported somewhere between Preparing and Finished.
    EXPECT_TRUE(std::any_of(statuses.begin(), statuses.end(),
                            [](const TWriteStatus& s) { return s.code == TWriteCode::Verifying; }));
    EXPECT_TRUE(job->Verified());
    EXPECT_FALSE(job->Error()) << job->Error()->Text();
    EXPECT_EQ(lines.front().text, "========== WRITE DATA TO CD/DVD ... ");
    EXPECT_EQ(lines.back().text, "Write completed!");
    EXPECT_EQ(CompletionText(true, job->Verified(), 0), "Write and verify complete!");
  }
  // A file is no rewritable disc: quick erase is refused before it starts.
  EXPECT_EQ(TDrive::EraseCheckText(drive->CheckErase()), "The current media is not re-writable!");
  EXPECT_FALSE(drive->StartQuickErase(nullptr, error));
  EXPECT_EQ(error, "Can not start erase operation!");
  // Eject and close the tray: the drive is grabbed again and sees the same medium.
  EXPECT_TRUE(drive->Eject(error)) << error;
  EXPECT_TRUE(drive->CloseTray(error)) << error;
  EXPECT_TRUE(drive->Media().present);
  // The drive is released before xorriso reads the written file.
  drive.reset();
  ExpectImageOfProject(disc, project, tmp.Dir(), "Disc Label");
}

// A drive that cannot read back what it wrote (here a write-only character device) finishes the
// write but never calls it verified.
TEST(DiscWrite, UnreadableSessionIsNotVerified) {
  TempFolder tmp("ks_iso");
  fs::create_directories(tmp.Dir() / "p");
  WriteFile(tmp.Dir() / "p" / "a.txt", "a");
  std::string error;
  auto drive = TDrive::Open("stdio:/dev/null", false, error);
  ASSERT_TRUE(drive) << error;
  auto layout = LayoutOf(tmp.Dir() / "p", {}, "L");
  ASSERT_TRUE(layout);
  auto job = TWriteJob::StartDisc(*layout, *drive, {}, nullptr, error);
  ASSERT_TRUE(job) << error;
  const auto statuses = RunToEnd(*job);
  ASSERT_FALSE(statuses.empty());
  // The write itself succeeds into /dev/null; only the read-back fails, and that shows up as not
  // verified rather than as an error.
  EXPECT_EQ(statuses.back().code, TWriteCode::Finished);
  EXPECT_FALSE(job->Verified());
  EXPECT_EQ(CompletionText(true, job->Verified(), 0), "Write complete!");
}

// Writing has no log line, since it is a progress status. Finished has a different text for a disc
// than for an ISO file.
TEST(DiscWrite, StatusLinesAndErrorTexts) {
  struct Line {
    TWriteCode code;
    bool disc;
    const char* text;
  };
  const Line lines[] = {
      {TWriteCode::Preparing, true, "Preparing image..."},
      {TWriteCode::ClosingTrack, true, "Closing track..."},
      {TWriteCode::WritingLeadIn, true, "Writing lead-in..."},
      {TWriteCode::WritingLeadOut, true, "Writing lead-out..."},
      {TWriteCode::UpdatingVolume, true, "Updating volume..."},
      {TWriteCode::Finished, true, "Write completed!"},
      {TWriteCode::Finished, false, "Save ISO image file completed!"},
      {TWriteCode::Cancelled, true, "Write cancelled!"},
      {TWriteCode::Failed, false, "Write error!"},
  };
  for (const Line& l : lines) {
    const auto line = StatusLogLine(l.code, l.disc);
    ASSERT_TRUE(line) << static_cast<int>(l.code);
    EXPECT_EQ(line->text, l.text);
  }
  EXPECT_FALSE(StatusLogLine(TWriteCode::Writing, true));

  struct Error {
    TWriteError error;
    const char* text;
  };
  // The text is the class prefix followed by the parts joined with "; ".
  const Error errors[] = {
      {{TWriteErrorClass::Device, {"/dev/sr0", "error 0x2011b", "Medium not present"}},
       "Device Error: /dev/sr0; error 0x2011b; Medium not present"},
      {{TWriteErrorClass::OutputFile, {"disk full"}}, "Output File Error: disk full"},
      {{TWriteErrorClass::SourceFile, {"gone"}}, "Source File Error: gone"},
      {{TWriteErrorClass::System, {"no memory"}}, "System Error: no memory"},
      {{TWriteErrorClass::Other, {"stopped"}}, "Write Error: stopped"},
  };
  for (const Error& e : errors) EXPECT_EQ(e.error.Text(), e.text);
}

}  // namespace
}  // namespace ks::publish
