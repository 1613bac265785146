#pragma once
// The designer's start: the settings file, the edition, the splash window, the main window with
// the window that holds the edited form, the project named by the first argument (else a new
// one), and the event loop.
#include <optional>
#include <string>

#include "core/model/Context.h"

namespace ks {

// The designer's command line: "[--edition cdmenu|full] [PROJECT]" ("--edition=full" too).
struct TDesignerArguments {
  std::string ProjectFile;
  std::optional<TEdition> Edition;
  std::string Error;  // an edition that is missing or unknown (the start goes on without it)
};
TDesignerArguments ParseDesignerArguments(int argc, char** argv);

// Runs the designer; the QApplication is made here. Returns the event loop's exit code. The
// edition is the one given on the command line (then kept in the settings file for later starts),
// else the one the settings file keeps, else the CD-menu edition.
int RunDesigner(TKsContext& context, int argc, char** argv);

}  // namespace ks
