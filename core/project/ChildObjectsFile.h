#pragma once
// The child-objects file: the children of one container, saved and loaded by the designer's
// "Save Child Objects..." and "Load Child Objects..." commands and by an action. Layout: magic
// 0x34857493, version word 0, child count, the child object records.
#include <cstdint>
#include <string>

#include "core/model/KsObject.h"
#include "core/stream/StreamReader.h"

namespace ks {

inline constexpr std::int32_t kChildObjectsMagic = 0x34857493;

// Writes the container's children to `path` (replacing the file atomically).
bool SaveChildObjects(const TKsObject& container, const std::string& path);
// Replaces the container's children with those in `path`. A wrong magic shows "Invalid file
// format." and, like any other failure, leaves the container and its children untouched.
bool LoadChildObjects(TKsObject& container, const std::string& path);

// The reading half of LoadChildObjects over any stream: the children go to `children` (their
// parent links unset); false on failure, with the magic message or the failing record's report.
bool ReadChildObjects(TStreamReader& reader, std::vector<std::unique_ptr<TKsObject>>& children);

}  // namespace ks
