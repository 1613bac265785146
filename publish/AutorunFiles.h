#pragma once
// The files at a medium's root that make it start by itself: "autorun.inf" (section "autorun":
// "open" names the program, "label" the medium's label, "icon" "autorun.ico"; file managers read
// the label and the icon from it) and "autorun.sh", the script a freedesktop desktop offers to run
// when the medium is inserted, which starts the program beside it.
#include <string>

namespace ks {

inline constexpr char kAutorunInf[] = "autorun.inf";
inline constexpr char kAutorunIcon[] = "autorun.ico";
inline constexpr char kAutostartScript[] = "autorun.sh";

struct TAutorunInfo {
  std::u16string Label;
  std::u16string Icon;
};

// "label" and "icon" of the folder's "autorun.inf"; empty where missing.
TAutorunInfo ReadAutorun(const std::string& folder);

// Sets one key of the section "autorun" of the folder's "autorun.inf"; other sections, comments
// and the case of other keys stay as they are. False when it could not be written.
bool WriteAutorunValue(const std::string& folder, std::u16string_view key,
                       std::u16string_view value);

// Writes "autorun.sh" (mode 0755) that starts `program` (a file name beside it) from the
// medium's root. False with errno set when it could not be written.
bool WriteAutostartScript(const std::string& folder, const std::string& program);

// After a build into `folder`: "open" = `program` in "autorun.inf" unless the build wrote it
// already (`openWritten`), and the start script. False with errno set at the first failure.
bool WriteMediumStartFiles(const std::string& folder, const std::string& program,
                           bool openWritten);

// The script's text; the program's name quoted for the shell.
std::string AutostartScriptText(const std::string& program);

// Copies the chosen icon to the folder's "autorun.ico", replacing an old one; an icon that already
// is that file (the same file, by any path) is left alone. False with errno set on failure.
bool CopyAutorunIcon(const std::string& icon, const std::string& folder);

}  // namespace ks
