#pragma once
// The designer's own settings file: an INI file in the user's configuration folder, named after
// the running executable, so that copies of the designer under other names keep their own.
#include <string>
#include <string_view>

#include "core/platform/Environment.h"

namespace ks {

// The data folder of this edition below the configuration home, in stored form.
inline constexpr std::string_view kDesignerDataFolder = "\\Corvell\\Kestrel Studio";

// $XDG_CONFIG_HOME (else ~/.config) + the data folder + "/" + the running file's base name with
// its extension replaced by ".ini". runningFileName may be a bare name or a path. Empty when
// there is no configuration home or no file name.
std::string DesignerSettingsFileName(const TEnvironment& env, std::string_view runningFileName,
                                     std::string_view dataFolder = kDesignerDataFolder);

// The same, with the folder created when it is missing. A folder that cannot be created is not
// an error here: reads of the file then give their defaults and writes fail.
std::string PrepareDesignerSettingsFile(const TEnvironment& env, std::string_view runningFileName,
                                        std::string_view dataFolder = kDesignerDataFolder);

// What the designer reads from the settings file at start.
struct TDesignerStartSettings {
  std::u16string DefaultFolder;  // "START"/"DEFAULTFOLDER": the last project folder
  std::u16string DefaultFile;    // "START"/"DEFAULTFILE": the last project file
  std::u16string Edition;        // "START"/"EDITION": the edition chosen for the next start
};

// Reads the start settings; a missing file or key gives empty values.
TDesignerStartSettings ReadDesignerStartSettings(const std::string& settingsFileName);

// Keeps the edition for the next start; false when the file cannot be written.
bool WriteDesignerEdition(const std::string& settingsFileName, std::u16string_view edition);

}  // namespace ks
