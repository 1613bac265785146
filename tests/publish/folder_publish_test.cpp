// Publishing to a folder: what is copied and what is left out, where the target may be, and how
// a failure or a cancel ends the copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "publish/FolderPublish.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every entry below `root` as "relative path" with "/" after folders.
std::set<std::string> Tree(const fs::path& root) {
  std::set<std::string> names;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it)
    names.insert(fs::relative(it->path(), root).string() + (it->is_directory() ? "/" : ""));
  return names;
}

// Builds a project folder with the kinds of entry that publishing treats differently: the project
// file, an executable, a non-ASCII name, a 300000-byte file, an empty file and an empty folder,
// links to a folder and to a file, and a FIFO. It also makes an empty target next to it.
struct ProjectFolder {
  ProjectFolder() : temp("ks_publish"), project(temp.Dir() / "proj"), target(temp.Dir() / "usb") {
    Write(project / "Menu.kesprj", "the project");
    Write(project / "menu", "#!/bin/sh\necho menu\n");
    fs::permissions(project / "menu", fs::perms(0755));
    Write(project / "autorun.inf", "[autorun]\r\nopen=menu\r\n");
    Write(project / "media" / "Grüße.txt", "non-ASCII name");
    Write(project / "media" / "deep" / "clip.ogv", std::string(300000, 'v'));
    Write(project / "zero", "");
    fs::create_directories(project / "empty");
    fs::create_symlink(project / "media", project / "media-link");
    fs::create_symlink(project / "autorun.inf", project / "file-link");
    ::mkfifo((project / "pipe").c_str(), 0600);
    fs::create_directories(target);
  }
  // temp is declared first, so it is constructed before project and target, which take their paths
  // from it.
  test::TempFolder temp;
  fs::path project, target;
};

// The project file is named here as "menu.KESPRJ" yet still matches Menu.kesprj and stays behind,
// so the name match ignores case. The older menu is replaced, while kept.txt, which exists only on
// the target, survives.
TEST(FolderPublish, CopiesTheFolderButTheProjectFileKeepingModesAndReplacingOldFiles) {
  ProjectFolder f;
  Write(f.target / "menu", "an older build");
  Write(f.target / "kept.txt", "the drive's own file");
  // A file of the target that is the source file itself (a hard link) is not copied onto.
  fs::create_directories(f.target / "media");
  fs::create_hard_link(f.project / "media" / "Grüße.txt", f.target / "media" / "Grüße.txt");

  const TFolderPublishResult result = PublishToFolder(f.project.string(), "menu.KESPRJ",
                                                      f.target.string());
  ASSERT_TRUE(result.Ok) << result.FailedPath << ": " << result.Errno;
  EXPECT_EQ(Tree(f.target),
            (std::set<std::string>{"autorun.inf", "empty/", "file-link", "kept.txt", "media/",
                                   "media/Grüße.txt", "media/deep/", "media/deep/clip.ogv",
                                   "menu", "zero"}));
  EXPECT_EQ(Read(f.target / "menu"), "#!/bin/sh\necho menu\n");
  EXPECT_EQ(fs::status(f.target / "menu").permissions() & fs::perms::all, fs::perms(0755));
  EXPECT_EQ(Read(f.target / "media" / "deep" / "clip.ogv").size(), 300000u);
  // The source file is hard-linked into the target; its text survives because the copy does not
  // write onto it.
  EXPECT_EQ(Read(f.project / "media" / "Grüße.txt"), "non-ASCII name");
  EXPECT_EQ(Read(f.target / "file-link"), Read(f.project / "autorun.inf"));
  EXPECT_FALSE(fs::is_symlink(f.target / "file-link"));
  // The link to a folder and the FIFO are left out and said so.
  EXPECT_EQ(std::set<std::string>(result.Skipped.begin(), result.Skipped.end()),
            (std::set<std::string>{(f.project / "media-link").string(),
                                   (f.project / "pipe").string()}));
  // Six files: autorun.inf, file-link, Grüße.txt, clip.ogv, menu and zero. The hard-linked file is
  // counted even though it is not written.
  EXPECT_EQ(result.Files, 6u);
}

// The cases cover the project itself, a folder inside it, a path that leads back into it through
// "..", and paths through a symlink to it. proj2 shares the project's name as a prefix yet is
// allowed, so the check compares resolved folders rather than text. A missing path and a plain
// file both count as Missing.
TEST(FolderPublish, TheTargetMayNotBeTheProjectFolderOrInsideIt) {
  ProjectFolder f;
  fs::create_directories(f.project / "USB");
  fs::create_directories(f.temp.Dir() / "proj2");
  fs::create_symlink(f.project, f.temp.Dir() / "link-to-proj");
  const struct {
    fs::path Target;
    TPublishTargetCheck Expected;
  } cases[] = {
      {f.project, TPublishTargetCheck::InsideProject},
      {f.project / "USB", TPublishTargetCheck::InsideProject},
      {f.project / "USB" / "..", TPublishTargetCheck::InsideProject},
      {f.temp.Dir() / "link-to-proj", TPublishTargetCheck::InsideProject},
      {f.temp.Dir() / "link-to-proj" / "media", TPublishTargetCheck::InsideProject},
      {f.temp.Dir() / "proj2", TPublishTargetCheck::Ok},
      {f.target, TPublishTargetCheck::Ok},
      {f.temp.Dir() / "pulled", TPublishTargetCheck::Missing},
      {f.project / "zero", TPublishTargetCheck::Missing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Target.string());
    EXPECT_EQ(CheckPublishTarget(f.project.string() + "/", c.Target.string()), c.Expected);
  }
  // A target inside the project fails with EINVAL before anything is written; a missing target
  // fails with ENOENT.
  const TFolderPublishResult inside =
      PublishToFolder(f.project.string(), "Menu.kesprj", (f.project / "USB").string());
  EXPECT_FALSE(inside.Ok);
  EXPECT_EQ(inside.Errno, EINVAL);
  EXPECT_TRUE(fs::is_empty(f.project / "USB"));
  const TFolderPublishResult pulled =
      PublishToFolder(f.project.string(), "Menu.kesprj", (f.temp.Dir() / "pulled").string());
  EXPECT_FALSE(pulled.Ok);
  EXPECT_EQ(pulled.Errno, ENOENT);
}

TEST(FolderPublish, TheFirstFailureOrACancelStopsTheCopy) {
  ProjectFolder f;
  // A file where the copy needs a folder.
  Write(f.target / "media", "not a folder");
  TFolderPublishResult failed = PublishToFolder(f.project.string(), "Menu.kesprj",
                                                f.target.string());
  EXPECT_FALSE(failed.Ok);
  EXPECT_FALSE(failed.Cancelled);
  EXPECT_EQ(failed.Errno, ENOTDIR);
  EXPECT_EQ(failed.FailedPath, (f.target / "media").string());
  fs::remove(f.target / "media");

  int calls = 0;
  // The progress callback returns false on its second call, which cancels the copy after two
  // files. Every call keeps done within total.
  TFolderPublishResult cancelled = PublishToFolder(
      f.project.string(), "Menu.kesprj", f.target.string(), {},
      [&](std::uint64_t done, std::uint64_t total) {
        EXPECT_LE(done, total);
        return ++calls < 2;
      });
  EXPECT_FALSE(cancelled.Ok);
  EXPECT_TRUE(cancelled.Cancelled);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(cancelled.Files, 2u);
  // No temporary file is left behind.
  for (const std::string& name : Tree(f.target)) EXPECT_EQ(name.find(".publish-"), std::string::npos);
}

// Exclusions are given as full paths inside the project; an excluded file is not copied, while the
// rest still is.
TEST(FolderPublish, ExcludedPathsStayBehind) {
  ProjectFolder f;
  Write(f.project / "disc.iso", "an image saved in the project folder");
  const TFolderPublishResult result = PublishToFolder(
      f.project.string(), "Menu.kesprj", f.target.string(), {(f.project / "disc.iso").string()});
  ASSERT_TRUE(result.Ok);
  EXPECT_FALSE(fs::exists(f.target / "disc.iso"));
  EXPECT_TRUE(fs::exists(f.target / "menu"));
}

}  // namespace
}  // namespace ks
