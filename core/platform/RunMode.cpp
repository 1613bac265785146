/*
 * Decides whether the running executable is the designer: either its base file name or the given
 * original file name must match the designer's name, compared without regard to case and with a
 * trailing ".exe" dropped.
 */
#include "core/platform/RunMode.h"

#include "core/text/Utf.h"

namespace ks {

namespace {

// Both separators count, so "/opt/x/KestrelStudio" and "C:\Apps\KestrelStudio.exe" both yield the
// bare name.
std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view WithoutExe(std::string_view name) {
  constexpr std::string_view kExe = ".exe";
  if (name.size() >= kExe.size() && SameText(name.substr(name.size() - kExe.size()), kExe)) {
    name.remove_suffix(kExe.size());
  }
  return name;
}

bool SameProgramName(std::string_view a, std::string_view b) {
  a = WithoutExe(a);
  b = WithoutExe(b);
  // An empty name, or one that was only ".exe", never matches.
  return !a.empty() && SameText(a, b);
}

}  // namespace

bool DecideIsDesigner(std::string_view runningFileName, std::string_view originalFilename,
                      std::string_view designerExeName,
                      std::string_view designerOriginalFilename) {
  return SameProgramName(BaseName(runningFileName), designerExeName) ||
         SameProgramName(originalFilename, designerOriginalFilename);
}

}  // namespace ks
