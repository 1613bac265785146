/*
 * Lists the folders a medium can be published to: mount-table entries on /dev devices whose whole
 * disk is flagged removable in sysfs, plus each folder under the user's two media folders.
 * DecodeMountField undoes the table's octal escapes, DiskOfPartition maps a partition name to the
 * disk whose sysfs flag is read, and Below prefixes each path read with root. A std::set gathers
 * the paths, so the result is sorted with each path once.
 */
#include "publish/RemovableDrives.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace ks {
namespace {

namespace fs = std::filesystem;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Below("/tmp/fake/", "/proc/self/mounts") gives "/tmp/fake/proc/self/mounts"; an empty root or
// "/" leaves the path as it is.
std::string Below(const std::string& root, const std::string& path) {
  if (root.empty() || root == "/") return path;
  std::string joined = root;
  while (joined.size() > 1 && joined.back() == '/') joined.pop_back();
  return joined + (path.starts_with('/') ? path : "/" + path);
}

// A missing or unreadable file reads as not removable.
bool ReadsOne(const std::string& path) {
  std::ifstream in(path);
  std::string value;
  return in >> value && value == "1";
}

}  // namespace

// "sdb1" loses its trailing digits to give "sdb"; "mmcblk0p1" ends at a "p" after a digit and
// gives "mmcblk0"; a name with no trailing digits, or of digits only, is returned unchanged.
std::string DiskOfPartition(const std::string& device) {
  std::size_t end = device.size();
  while (end > 0 && IsDigit(device[end - 1])) --end;
  if (end == device.size() || end == 0) return device;
  // "mmcblk0p1", "nvme0n1p2", "loop0p1": the partition follows a "p" after a digit.
  if (device[end - 1] == 'p' && end >= 2 && IsDigit(device[end - 2])) return device.substr(0, end - 1);
  // "mmcblk0", "nvme0n1", "loop0", "sr0": the digits are the disk's own.
  if (device.starts_with("mmcblk") || device.starts_with("nvme") || device.starts_with("loop") ||
      device.starts_with("md") || device.starts_with("nbd") || device.starts_with("sr"))
    return device;
  return device.substr(0, end);
}

std::string DecodeMountField(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // Only a backslash with three octal digits, the first 0 to 3 so the value fits a byte, is
    // decoded: "\040" gives 32, a space; any other backslash stays literal.
    if (field[i] == '\\' && field.size() - i >= 4 && field[i + 1] >= '0' && field[i + 1] <= '3' &&
        field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                               (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

std::vector<TRemovableDrive> RemovableDrives(const std::string& root, const std::string& user) {
  std::set<std::string> paths;
  std::ifstream mounts(Below(root, "/proc/self/mounts"));
  for (std::string line; std::getline(mounts, line);) {
    std::istringstream fields(line);
    std::string device, mountPoint;
    // Lines with fewer than two fields or with a source outside /dev, such as tmpfs, are skipped.
    if (!(fields >> device >> mountPoint) || !device.starts_with("/dev/")) continue;
    const std::string name = fs::path(DecodeMountField(device)).filename().string();
    if (ReadsOne(Below(root, "/sys/block/" + DiskOfPartition(name) + "/removable")))
      paths.insert(Below(root, DecodeMountField(mountPoint)));
  }
  if (!user.empty()) {
    // These folders are added without the removable check; a missing folder only sets ec and adds
    // nothing.
    for (const char* media : {"/media/", "/run/media/"}) {
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(Below(root, media + user), ec))
        if (entry.is_directory(ec)) paths.insert(entry.path().string());
    }
  }
  std::vector<TRemovableDrive> drives;
  for (const std::string& path : paths)
    drives.push_back({path, fs::path(path).filename().string()});
  return drives;
}

}  // namespace ks
