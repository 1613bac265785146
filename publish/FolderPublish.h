#pragma once
// Publishing to a folder or a USB drive: the content of the project folder, without the project
// file, copied into the target. Each file is written under a temporary name in its target folder
// and renamed over the old one, so a file that fails half-way leaves the old one whole, and a
// target that is the source itself is never copied onto (files of the same inode are left). Mode
// bits and modification times are kept (the built player stays executable); symbolic links to
// folders are not followed; FIFOs, sockets and devices are left out. The target is flushed to
// its disk before success is reported.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ks {

enum class TPublishTargetCheck {
  Ok,
  // The target does not exist or is not a folder (a drive that was pulled).
  Missing,
  // The target is the project folder or lies inside it (through "..", symbolic links or not).
  InsideProject,
};

// Compares canonical paths component by component: "/proj2" is not inside "/proj".
TPublishTargetCheck CheckPublishTarget(const std::string& projectFolder, const std::string& target);

// Called with the bytes copied so far and the bytes to copy; false cancels (the files already
// copied stay).
using TPublishProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

struct TFolderPublishResult {
  bool Ok = false;
  bool Cancelled = false;
  // On failure: the path that failed and the system's error number.
  std::string FailedPath;
  int Errno = 0;
  std::uint64_t Files = 0;
  std::uint64_t Bytes = 0;
  // Entries left out: links to folders, special files.
  std::vector<std::string> Skipped;
};

// Copies the content of `projectFolder` into `target`, except the file named `projectFileName`
// at the folder's top (compared without regard to case) and the paths in `excluded`. The first
// failure stops the copy. The target is checked first (CheckPublishTarget): a missing target
// fails with ENOENT, one inside the project with EINVAL.
TFolderPublishResult PublishToFolder(const std::string& projectFolder,
                                     const std::string& projectFileName,
                                     const std::string& target,
                                     const std::vector<std::string>& excluded = {},
                                     const TPublishProgress& progress = {});

}  // namespace ks
