/*
 * Tests how the program finds places on disk. The special-folder table maps to paths under a fake
 * environment. The project folder is derived, and stored backslash paths are converted to and from
 * absolute ones. The running executable is classed as designer or built application, and the
 * designer's settings file is located. The FakeHome fixture sets only HOME, pointing at a
 * temporary folder, so each test controls exactly which variables GetSpecialFolderPath sees. A
 * RecordingSink collects the messages the code would show the user, so the tests can count and
 * inspect them.
 */
#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/platform/DesignerSettings.h"
#include "core/platform/Environment.h"
#include "core/platform/IniFile.h"
#include "core/platform/ProjectPaths.h"
#include "core/platform/RunMode.h"
#include "core/platform/SystemFolders.h"
#include "core/text/Utf.h"
#include "support/RecordingSink.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// A temporary folder that serves as the home folder of a fake environment.
class FakeHome : public ::testing::Test {
 protected:
  // Only HOME is set, so every other variable reads as unset unless a test sets it.
  void SetUp() override { env_.Set("HOME", home_); }

  // Creates parent folders first, so any relative path can be made in one call.
  void Put(const std::string& relative, const std::string& text = {}) {
    const fs::path path = fs::path(home_) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  test::TempFolder folder_{"ks_home"};
  // Depends on folder_, which is declared, and so built, before it.
  const std::string home_ = folder_.Dir().string();
  TFixedEnvironment env_;
};

TEST(SpecialFolders, TableKeepsOrdinalsNamesAndNumbers) {
  ASSERT_EQ(SpecialFolders.size(), 57u);
  std::set<std::u16string> names;
  // FolderId must equal the index, and names must be unique ignoring case, since lookup by name
  // ignores case.
  for (std::size_t i = 0; i < SpecialFolders.size(); ++i) {
    EXPECT_EQ(SpecialFolders[i].FolderId, i);
    EXPECT_TRUE(names.insert(LowerCase(SpecialFolders[i].FolderName)).second);
  }
  const struct {
    TSpecialFolder id;
    int ordinal;
    std::u16string_view name;
    int csidl;
  } spots[] = {{sfDesktop, 0, u"Desktop", 0x00},
               {sfMyVideo, 14, u"MyVideo", 0x0E},
               {sfDesktopDirectory, 15, u"DesktopDirectory", 0x10},  // 0x0F is not used
               {sfALTStartup, 28, u"ALTStartup", 0x1D},
               {sfConnections, 48, u"Connections", 0x31},
               {sfCommonMusic, 49, u"CommonMusic", 0x35},  // 0x32 to 0x34 are not used
               {sfCDBurnArea, 55, u"CDBurnArea", 0x3B},
               {sfComputersNearMe, 56, u"ComputersNearMe", 0x3D}};
  // Ordinals run without gaps while Csidl skips values. After each gap the two differ, as with
  // ordinal 15 and 0x10.
  for (const auto& s : spots) {
    EXPECT_EQ(static_cast<int>(s.id), s.ordinal);
    EXPECT_EQ(SpecialFolders[s.ordinal].FolderName, s.name);
    EXPECT_EQ(SpecialFolders[s.ordinal].Csidl, s.csidl);
  }
  // Lookup ignores case and takes the bare name; the "sf" form and the empty name find nothing.
  EXPECT_EQ(FindSpecialFolder(u"mydocuments"), sfMyDocuments);
  EXPECT_EQ(FindSpecialFolder(u"COMPUTERSNEARME"), sfComputersNearMe);
  EXPECT_EQ(FindSpecialFolder(u"sfDesktop"), std::nullopt);
  EXPECT_EQ(FindSpecialFolder(u""), std::nullopt);
}

TEST_F(FakeHome, SpecialFoldersWithoutUserDirsFile) {
  const struct {
    TSpecialFolder folder;
    std::string belowHome;  // "~" stands for the home folder
  } cases[] = {
      {sfDesktop, "~/Desktop"},
      {sfDesktopDirectory, "~/Desktop"},
      {sfPersonal, "~/Documents"},
      {sfMyDocuments, "~/Documents"},
      {sfMyMusic, "~/Music"},
      {sfMyVideo, "~/Videos"},
      {sfMyPictures, "~/Pictures"},
      {sfTemplates, "~/Templates"},
      {sfCommonDocuments, "~/Public"},
      {sfProfile, "~"},
      {sfAppData, "~/.config"},
      {sfLocalAppData, "~/.local/share"},
      {sfInternetCache, "~/.cache"},
      {sfPrograms, "~/.local/share/applications"},
      {sfStartup, "~/.config/autostart"},
      {sfCommonStartup, "/etc/xdg/autostart"},
      {sfCommonPrograms, "/usr/share/applications"},
      {sfFonts, "/usr/share/fonts"},
      {sfCommonAppData, "/usr/local/share"},
      {sfInternet, ""},
      {sfBitBucket, ""},
      {sfPrinters, ""},
      {sfComputersNearMe, ""},
  };
  for (const auto& c : cases) {
    // A leading "~" is replaced by the fake home folder, and other entries are absolute or empty.
    const std::string expected =
        c.belowHome.starts_with("~") ? home_ + c.belowHome.substr(1) : c.belowHome;
    EXPECT_EQ(GetSpecialFolderPath(c.folder, env_), expected)
        << ToUtf8(SpecialFolders[c.folder].FolderName);
  }
  // Every non-empty path must be absolute with no trailing slash.
  for (const TSpecialFolderInfo& info : SpecialFolders) {
    const std::string path = GetSpecialFolderPath(info.FolderId, env_);
    if (path.empty()) continue;
    EXPECT_EQ(path.front(), '/') << path;
    EXPECT_NE(path.back(), '/') << path;
  }
}

TEST_F(FakeHome, SpecialFoldersFollowUserDirsAndXdgVariables) {
  // The trailing slash is dropped. A relative or empty XDG value is ignored, and the default is
  // used.
  env_.Set("XDG_CONFIG_HOME", home_ + "/cfg/");
  env_.Set("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
  env_.Set("XDG_CACHE_HOME", "");
  // In the list, the relative entry is skipped and the first absolute one, /opt/share, is used
  // with its slash dropped.
  env_.Set("XDG_DATA_DIRS", "relative:/opt/share/:/usr/share");
  // The file is read from the configured config folder. $HOME and ${HOME} expand and \" unescapes
  // to a quote. A relative value or $HOMEX is rejected for the default, and a repeated key takes
  // its last line.
  Put("cfg/user-dirs.dirs",
      "# written by the desktop\n"
      "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\r\n"
      "XDG_DOCUMENTS_DIR=\"/data/docs/\"\n"
      "XDG_MUSIC_DIR=\"relative/music\"\n"
      "XDG_PICTURES_DIR=\"${HOME}/My \\\"Pics\\\"\"\n"
      "XDG_VIDEOS_DIR=\"$HOME/First\"\n"
      "XDG_VIDEOS_DIR=\"$HOME/Second\"\n"
      "XDG_TEMPLATES_DIR=\"$HOMEX/t\"\n");
  const struct {
    TSpecialFolder folder;
    std::string expected;
  } cases[] = {
      {sfDesktop, home_ + "/Schreibtisch"},
      {sfPersonal, "/data/docs"},
      {sfMyMusic, home_ + "/Music"},  // an invalid line falls back to the default
      {sfMyPictures, home_ + "/My \"Pics\""},
      {sfMyVideo, home_ + "/Second"},
      {sfTemplates, home_ + "/Templates"},
      {sfStartup, home_ + "/cfg/autostart"},
      {sfAppData, home_ + "/cfg"},
      {sfLocalAppData, home_ + "/.local/share"},
      {sfInternetCache, home_ + "/.cache"},
      {sfCommonAppData, "/opt/share"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetSpecialFolderPath(c.folder, env_), c.expected)
        << ToUtf8(SpecialFolders[c.folder].FolderName);
  }
}

TEST(SpecialFolders, NoHomeMeansNoPlaceBelowIt) {
  // HOME is not absolute, so every place below it is empty, while fixed system places are
  // unaffected.
  const TFixedEnvironment env{{"HOME", "not/absolute"}};
  EXPECT_EQ(GetSpecialFolderPath(sfDesktop, env), "");
  EXPECT_EQ(GetSpecialFolderPath(sfStartup, env), "");
  EXPECT_EQ(GetSpecialFolderPath(sfProfile, env), "");
  EXPECT_EQ(GetSpecialFolderPath(sfFonts, env), "/usr/share/fonts");
}

TEST(ProjectFolder, FromProjectFileOrExecutable) {
  test::RecordingSink sink;
  // With the first field true, the folder of the project file is used. With it false, the parent
  // of the third field is used.
  EXPECT_EQ(GetProjectFolder({true, "/p/Proj/autorun.kesprj", "/opt/KestrelStudio"}, false),
            "/p/Proj");
  EXPECT_EQ(GetProjectFolder({false, "", "/media/cd/MyApp"}, false), "/media/cd");
  EXPECT_EQ(GetProjectFolder({true, "/autorun.kesprj", ""}, false), "/");
  EXPECT_TRUE(sink.messages.empty());

  // An unsaved project gives an empty folder. The second argument being true suppresses the
  // message.
  EXPECT_EQ(GetProjectFolder({true, "", "/opt/KestrelStudio"}, true), "");
  EXPECT_TRUE(sink.messages.empty());
  // The same call without suppression reports once through the sink.
  EXPECT_EQ(GetProjectFolder({true, "", "/opt/KestrelStudio"}, false), "");
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].title, u"Project Folder");
  EXPECT_EQ(sink.messages[0].text,
            u"The project has not been saved. Please save your project first.");
  EXPECT_EQ(sink.messages[0].icon, TMessageIcon::Information);
}

// Backslashes become slashes, repeated separators collapse, a lone "\\" gives the folder itself,
// and an empty folder yields an empty result.
TEST(ProjectFolder, JoinPathPutsOneSeparatorBetween) {
  const struct {
    std::string folder;
    std::u16string stored;
    std::string joined;
  } cases[] = {
      {"/p", u"\\a\\b.png", "/p/a/b.png"}, {"/p/", u"\\a", "/p/a"}, {"/", u"\\a", "/a"},
      {"/p", u"\\", "/p"},                 {"/p", u"a\\b", "/p/a/b"}, {"/p", u"\\\\a", "/p/a"},
      {"", u"\\a", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinPath(c.folder, c.stored), c.joined) << c.joined;
}

// Inside the project folder, paths become backslash-relative with a leading "\\", after ".." is
// resolved. Outside, the absolute path is kept if allowed, or else empty with a message.
// Comparison is by whole components and case-sensitive.
TEST(ProjectFolder, MakeProjectRelativePath) {
  const TProjectFolderSource project{true, "/p/Proj/autorun.kesprj", ""};
  constexpr std::u16string_view kOutside =
      u"The file or folder you selected is not in the project folder.";
  const struct {
    std::string path;
    bool allowOutside;
    std::u16string stored;
    bool told;
  } cases[] = {
      {"/p/Proj/sub/file.png", false, u"\\sub\\file.png", false},
      {"/p/Proj", false, u"\\", false},
      {"/p/Proj/", false, u"\\", false},
      {"/p/Proj/a/../b.png", false, u"\\b.png", false},
      {"/p/Project2/x", false, u"", true},  // a longer name is not inside
      {"/p/Project2/x", true, u"/p/Project2/x", false},
      {"/p/proj/x", false, u"", true},  // letter case counts on this system
      {"/elsewhere/f", true, u"/elsewhere/f", false},
      {"", false, u"", false},  // nothing chosen
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A fresh sink for each case makes the message count cover just one call.
    test::RecordingSink sink;
    EXPECT_EQ(MakeProjectRelativePath(c.path, c.allowOutside, project), c.stored);
    ASSERT_EQ(sink.messages.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(sink.messages[0].title, u"Information");
      EXPECT_EQ(sink.messages[0].text, kOutside);
      EXPECT_EQ(sink.messages[0].icon, TMessageIcon::Information);
    }
  }

  // Unsaved project: an allowed outside path passes unchanged with no message, while a disallowed
  // one gives empty plus the save prompt.
  const TProjectFolderSource unsaved{true, "", "/opt/KestrelStudio"};
  test::RecordingSink sink;
  EXPECT_EQ(MakeProjectRelativePath("/p/x.png", true, unsaved), u"/p/x.png");
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(MakeProjectRelativePath("/p/x.png", false, unsaved), u"");
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].title, u"Project Folder");
}

// Each stored component is matched ignoring case against entries on disk. An exact match wins, and
// among several the first in byte order wins, so "Dup.txt" beats "dUP.txt" as 'D' < 'd'. A path
// that is not found is returned as written.
TEST_F(FakeHome, StoredPathsFoundWithoutRegardToCase) {
  Put("Proj/Pictures/Logo.PNG");
  Put("Proj/A.txt");
  Put("Proj/a.txt");
  Put("Proj/dUP.txt");
  Put("Proj/Dup.txt");
  const std::string folder = home_ + "/Proj";
  const struct {
    std::u16string stored;
    std::string resolved;
  } cases[] = {
      {u"\\Pictures\\Logo.PNG", folder + "/Pictures/Logo.PNG"},
      {u"\\pictures\\LOGO.png", folder + "/Pictures/Logo.PNG"},
      {u"\\a.txt", folder + "/a.txt"},                  // the exact name wins
      {u"\\DUP.TXT", folder + "/Dup.txt"},              // several: the first by name
      {u"\\pictures\\none.png", folder + "/pictures/none.png"},  // not found: as written
      {u"\\pictures\\..\\a.txt", folder + "/Pictures/../a.txt"},
      {u"/abs/x", "/abs/x"},                            // not relative: unchanged
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveStoredPath(folder, c.stored), c.resolved) << c.resolved;
  }
}

// The designer is recognized when the running or original name matches the designer's name after
// dropping the folder and a ".exe" suffix and ignoring case.
TEST(RunMode, DesignerByFileNameOrOriginalFilename) {
  const struct {
    std::string running, original;
    bool designer;
  } cases[] = {
      {"KestrelStudio", "", true},
      {"kestrelstudio", "", true},
      {"KestrelStudio.EXE", "", true},
      {"/usr/bin/KestrelStudio", "", true},
      {"MyMenu", "KestrelStudio.exe", true},  // the designer copied under another name
      {"MyMenu", "kestrelstudio", true},
      {"KestrelStudio", "MyMenu.exe", true},  // a built application named like the designer
      {"MyMenu", "", false},
      {"MyMenu", "MyMenu.exe", false},
      {"KestrelStudio2", "", false},
      {"/opt/KestrelStudio/MyMenu", "", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecideIsDesigner(c.running, c.original), c.designer) << c.running << " " << c.original;
  }
  // The longer overload takes two more names. Empty ones never match, even when both sides reduce
  // to nothing.
  EXPECT_FALSE(DecideIsDesigner(".exe", ".exe", "", ""));  // empty names never match
}

TEST_F(FakeHome, DesignerSettingsFile) {
  const std::string expected = home_ + "/.config/Corvell/Kestrel Studio/KestrelStudio.ini";
  // The file is named after the executable, without folder or extension, and placed in a fixed
  // folder under the config home.
  EXPECT_EQ(DesignerSettingsFileName(env_, "KestrelStudio"), expected);
  EXPECT_EQ(DesignerSettingsFileName(env_, "/opt/ks/KestrelStudio.exe"), expected);
  EXPECT_EQ(DesignerSettingsFileName(TFixedEnvironment{{"XDG_CONFIG_HOME", "/cfg"}}, "Copy.bin"),
            "/cfg/Corvell/Kestrel Studio/Copy.ini");
  // Neither HOME nor XDG_CONFIG_HOME is set, so there is no settings file.
  EXPECT_EQ(DesignerSettingsFileName(TFixedEnvironment{}, "KestrelStudio"), "");

  const std::string file = PrepareDesignerSettingsFile(env_, "KestrelStudio");
  EXPECT_EQ(file, expected);
  // Prepare creates the folder but not the file.
  EXPECT_TRUE(fs::is_directory(fs::path(file).parent_path()));
  EXPECT_FALSE(fs::exists(file));
  const TDesignerStartSettings none = ReadDesignerStartSettings(file);
  EXPECT_EQ(none.DefaultFolder, u"");
  EXPECT_EQ(none.DefaultFile, u"");

  TIniFile ini(file);
  ASSERT_TRUE(ini.WriteString(u"start", u"defaultfolder", u"/home/u/Menu"));
  // Keys written in lower case are read back by the settings reader, so its lookup ignores case. A
  // key not written stays empty.
  const TDesignerStartSettings some = ReadDesignerStartSettings(file);
  EXPECT_EQ(some.DefaultFolder, u"/home/u/Menu");
  EXPECT_EQ(some.DefaultFile, u"");
}

}  // namespace
}  // namespace ks
