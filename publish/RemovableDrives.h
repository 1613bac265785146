#pragma once
// The removable drives a medium can be published to: mounted volumes whose block device is
// removable (a USB stick, a memory card), and the folders under /media/$USER and
// /run/media/$USER where desktops mount them. Everything is read below `root` ("/" on a real
// system, a folder of fakes in tests): root/proc/self/mounts, root/sys/block/DISK/removable and
// the two media folders. Paths given back are below root too.
#include <string>
#include <vector>

namespace ks {

struct TRemovableDrive {
  std::string Path;  // the mount point
  std::string Name;  // its last component, for a list
};

// Sorted by path, each mount point once.
std::vector<TRemovableDrive> RemovableDrives(const std::string& root, const std::string& user);

// The disk a partition's device name belongs to: "sdb1" -> "sdb", "mmcblk0p1" -> "mmcblk0",
// "nvme0n1p2" -> "nvme0n1"; a whole disk's name is its own.
std::string DiskOfPartition(const std::string& device);

// A field of /proc/self/mounts with its octal escapes ("\040" for a space) decoded.
std::string DecodeMountField(const std::string& field);

}  // namespace ks
