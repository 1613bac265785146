/*
 * Builds the designer's settings path from the configuration home, the running file's base name
 * and a data folder, and can create that folder. It reads or writes the START section through
 * TIniFile. Every function treats an empty path as no settings file: reads give empty values and
 * writes return false.
 */
#include "core/platform/DesignerSettings.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/platform/FileIo.h"
#include "core/platform/IniFile.h"

namespace ks {

std::string DesignerSettingsFileName(const TEnvironment& env, std::string_view runningFileName,
                                     std::string_view dataFolder) {
  const std::string config = XdgConfigHome(env);
  const std::size_t slash = runningFileName.find_last_of('/');
  std::string name(slash == std::string_view::npos ? runningFileName
                                                   : runningFileName.substr(slash + 1));
  const std::size_t dot = name.rfind('.');
  // The dot > 0 test keeps a leading dot, so ".rc" stays whole while "app.bin" becomes "app".
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  if (config.empty() || name.empty() || name == "." || name == "..") return {};

  std::string folder(dataFolder);
  // Backslashes become slashes and leading slashes are dropped, so a stored "\\A\\B" joins below
  // the configuration home as "A/B" instead of as an absolute path.
  std::replace(folder.begin(), folder.end(), '\\', '/');
  const std::size_t first = folder.find_first_not_of('/');
  folder = first == std::string::npos ? std::string() : folder.substr(first);
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return PathBelow(folder.empty() ? config : PathBelow(config, folder), name + ".ini");
}

std::string PrepareDesignerSettingsFile(const TEnvironment& env, std::string_view runningFileName,
                                        std::string_view dataFolder) {
  std::string fileName = DesignerSettingsFileName(env, runningFileName, dataFolder);
  if (!fileName.empty()) {
    std::error_code ec;
    // Failures land in the error code and are ignored; the file name is returned either way.
    std::filesystem::create_directories(std::filesystem::path(fileName).parent_path(), ec);
  }
  return fileName;
}

TDesignerStartSettings ReadDesignerStartSettings(const std::string& settingsFileName) {
  if (settingsFileName.empty()) return {};
  const TIniFile ini(settingsFileName);
  return {ini.ReadString(u"START", u"DEFAULTFOLDER", u""),
          ini.ReadString(u"START", u"DEFAULTFILE", u""), ini.ReadString(u"START", u"EDITION", u"")};
}

bool WriteDesignerEdition(const std::string& settingsFileName, std::u16string_view edition) {
  if (settingsFileName.empty()) return false;
  TIniFile ini(settingsFileName);
  return ini.WriteString(u"START", u"EDITION", edition);
}

}  // namespace ks
