// The mount table as the removable-drive list reads it (volume labels become mount points, so
// their bytes are anyone's): a fake root holding the fuzzed table is listed, and every decoded
// field is no longer than the field it came from.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "publish/RemovableDrives.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (ks::DecodeMountField(text).size() > text.size()) std::abort();
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("ks_fuzz_mounts_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "proc/self");
  std::ofstream(root / "proc/self/mounts", std::ios::binary | std::ios::trunc) << text;
  (void)ks::RemovableDrives(root.string(), "user");
  (void)ks::DiskOfPartition(text);
  return 0;
}
