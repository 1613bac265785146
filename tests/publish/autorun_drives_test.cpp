// The autorun files at a medium's root, and the removable drives offered as targets.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "publish/AutorunFiles.h"
#include "publish/RemovableDrives.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// Reads the file as raw bytes, so CRLF endings are compared exactly.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the parent folders first, so tests can write deep paths directly.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Existing keys are matched without regard to case and keep their own spelling: OPEN is replaced
// in place and Label is kept. A new key (icon) is appended at the end of the [AutoRun] section,
// with CRLF line ends. The comment line and the [Other] section stay untouched.
TEST(Autorun, ValuesGoIntoTheSectionKeepingTheRestOfTheFile) {
  test::TempFolder temp("ks_autorun");
  Write(temp.Dir() / "autorun.inf",
        "; made by hand\r\n[Other]\r\nKey=1\r\n[AutoRun]\r\nOPEN=old\r\nLabel=Disc\r\n");
  EXPECT_EQ(ReadAutorun(temp.Dir().string()).Label, u"Disc");
  EXPECT_TRUE(ReadAutorun(temp.Dir().string()).Icon.empty());
  ASSERT_TRUE(WriteAutorunValue(temp.Dir().string(), u"label", u"My Menu"));
  ASSERT_TRUE(WriteAutorunValue(temp.Dir().string(), u"icon", u"autorun.ico"));
  ASSERT_TRUE(WriteAutorunValue(temp.Dir().string(), u"open", u"menu"));
  EXPECT_EQ(Read(temp.Dir() / "autorun.inf"),
            "; made by hand\r\n[Other]\r\nKey=1\r\n[AutoRun]\r\nOPEN=menu\r\nLabel=My Menu\r\n"
            "icon=autorun.ico\r\n");
}

// The program's name holds a space and a single quote, so the script must quote it. Because it is
// started from /, the script must find the program through its own location, and it passes its
// arguments on ("now" becomes $1).
TEST(Autorun, TheStartScriptRunsTheProgramBesideItWhateverItsName) {
  test::TempFolder temp("ks_autorun");
  const std::string name = "it's a menu";
  Write(temp.Dir() / name, "#!/bin/sh\necho \"started $1\" > \"$(dirname \"$0\")/ran\"\n");
  fs::permissions(temp.Dir() / name, fs::perms(0755));
  ASSERT_TRUE(WriteAutostartScript(temp.Dir().string(), name));
  EXPECT_EQ(fs::status(temp.Dir() / "autorun.sh").permissions() & fs::perms::all,
            fs::perms(0755));
  // Started from elsewhere, as a desktop does.
  const std::string command = "cd / && '" + (temp.Dir() / "autorun.sh").string() + "' now";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(Read(temp.Dir() / "ran"), "started now\n");
}

// Copies the icon to autorun.ico at the root. A source path that resolves to autorun.ico itself
// returns true and leaves the content intact. A missing source returns false and keeps the
// existing icon.
TEST(Autorun, TheIconIsCopiedButNeverOntoItself) {
  test::TempFolder temp("ks_autorun");
  Write(temp.Dir() / "pics" / "disc.ico", "icon bytes");
  ASSERT_TRUE(CopyAutorunIcon((temp.Dir() / "pics" / "disc.ico").string(), temp.Dir().string()));
  EXPECT_EQ(Read(temp.Dir() / "autorun.ico"), "icon bytes");
  // The chosen icon already is autorun.ico (by another spelling of its path).
  ASSERT_TRUE(CopyAutorunIcon((temp.Dir() / "pics" / ".." / "autorun.ico").string(),
                              temp.Dir().string()));
  EXPECT_EQ(Read(temp.Dir() / "autorun.ico"), "icon bytes");
  EXPECT_FALSE(CopyAutorunIcon((temp.Dir() / "missing.ico").string(), temp.Dir().string()));
  EXPECT_EQ(Read(temp.Dir() / "autorun.ico"), "icon bytes");
}

// Reads the mounts from a fake root, offering only those whose disk's sys/block/<disk>/removable
// reads 1. \040 in the mount path decodes to a space. The desktop's media folders come from
// media/ann and run/media/ann only, so bob's are left out. The expected list is in byte order of
// path.
TEST(RemovableDrives, RemovableMountsAndTheDesktopsMediaFolders) {
  test::TempFolder temp("ks_drives");
  const fs::path root = temp.Dir();
  Write(root / "proc/self/mounts",
        "/dev/sda1 / ext4 rw 0 0\n"
        "/dev/sdb1 /mnt/USB\\040STICK vfat rw 0 0\n"
        "/dev/mmcblk0p1 /mnt/card exfat rw 0 0\n"
        "/dev/nvme0n1p2 /home ext4 rw 0 0\n"
        "proc /proc proc rw 0 0\n");
  Write(root / "sys/block/sda/removable", "0\n");
  Write(root / "sys/block/sdb/removable", "1\n");
  Write(root / "sys/block/mmcblk0/removable", "1\n");
  Write(root / "sys/block/nvme0n1/removable", "0\n");
  fs::create_directories(root / "media/ann/DISC");
  fs::create_directories(root / "run/media/ann/PHONE");
  fs::create_directories(root / "media/bob/OTHER");
  std::vector<std::string> paths;
  for (const TRemovableDrive& d : RemovableDrives(root.string(), "ann")) paths.push_back(d.Path);
  EXPECT_EQ(paths, (std::vector<std::string>{(root / "media/ann/DISC").string(),
                                             (root / "mnt/USB STICK").string(),
                                             (root / "mnt/card").string(),
                                             (root / "run/media/ann/PHONE").string()}));
  // DiskOfPartition removes a partition suffix: trailing digits for sd names, and p plus digits
  // for mmcblk and nvme names. A whole disk, or sr0, stays unchanged.
  const struct {
    const char* Device;
    const char* Disk;
  } disks[] = {{"sdb1", "sdb"}, {"sdb", "sdb"},         {"mmcblk0p1", "mmcblk0"},
               {"mmcblk0", "mmcblk0"}, {"nvme0n1p2", "nvme0n1"}, {"nvme0n1", "nvme0n1"},
               {"sr0", "sr0"}};
  for (const auto& d : disks) EXPECT_EQ(DiskOfPartition(d.Device), d.Disk) << d.Device;
}

}  // namespace
}  // namespace ks
