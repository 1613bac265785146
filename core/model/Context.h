#pragma once
// The state that the designer and the player share, held in one explicit context instead of
// process-wide globals: a web server gives each session its own run state over one project.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/model/AppDef.h"
#include "core/model/Project.h"
#include "core/model/RecentColors.h"
#include "core/project/ReadOnlyFile.h"

namespace ks {

// What one run of actions needs to know about where it runs.
struct TRunState {
  bool IsDesigner = false;     // the process is the designer
  bool IsPreviewing = false;   // the designer shows a preview; windows then behave as when playing
  bool RunTerminated = false;  // the application is to stop (ctExit, a failed login)

  bool IsRunning() const { return !IsDesigner || IsPreviewing; }
  bool IsDesigning() const { return IsDesigner && !IsPreviewing; }
};

// Steps of clearing a project that need the layers above core. Unset hooks do nothing.
struct TProjectHooks {
  // Closes and frees every database connection, last first.
  std::function<void()> CloseConnections;
  // Resets the window that edits forms to an empty form captioned "Form1" and stores it into
  // `form` (its block and light tree).
  std::function<void(TFormData& form)> StoreFirstForm;
};

struct TKsContext {
  TAppDef AppDef = InitAppDef();
  TKestrelProject Project;
  TRunState Run;
  bool ProjectModified = false;  // changed since last saved (designer)
  bool ProjectIsNew = false;     // never loaded from a file (designer)
  // OS paths, UTF-8.
  std::string ProjectFileName;  // designer: the open project file; player: the running executable
  std::string AppDir;           // folder of the running executable, no trailing separator
  std::string RunningExeName;   // file name of the running executable, without folder
  std::string IniFileName;      // the designer's settings file
  std::string DefaultFolder, DefaultFile;
  std::string PersonalFolder, LocalAppDataFolder;
  std::int64_t DBConnectionsPosition = 0;  // absolute position of the connection block
  // The file that the forms' blocks are read from (the project file, or the player's own
  // executable), held open for as long as the project is: the path may be replaced meanwhile.
  std::shared_ptr<TReadOnlyFile> ProjectFile;
  TRecentColors RecentColors;
  TProjectHooks Hooks;
};

// Resets the project to a new one. With `createFirstForm` one form "Form1" is added (its light
// tree root named "Unknown"), stored through the hook, and the project is marked changed.
void ClearProject(TKsContext& context, bool createFirstForm, bool webApplication);

}  // namespace ks
