#pragma once
// Whether this process is the designer or the player. The executable is the designer when it
// runs under the designer's file name, or when its version block still names the designer as
// its original file (a copy of the designer under another name); a built application has its own
// name and a blanked original file name, so it plays under any name.
#include <string_view>

namespace ks {

inline constexpr std::string_view kDesignerExeName = "KestrelStudio";
inline constexpr std::string_view kDesignerOriginalFilename = "KestrelStudio.exe";

// runningFileName may be a bare name or a path. Names are compared without regard to case and
// with a trailing ".exe" ignored on either side; an empty name never matches.
bool DecideIsDesigner(std::string_view runningFileName, std::string_view originalFilename,
                      std::string_view designerExeName = kDesignerExeName,
                      std::string_view designerOriginalFilename = kDesignerOriginalFilename);

}  // namespace ks
