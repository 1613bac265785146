#pragma once
// The designer's start: the settings file, the splash window, the main window with the window
// that holds the edited form, the project named by the first argument (else a new one), and the
// event loop.
#include "core/model/Context.h"

namespace ks {

// Runs the designer; the QApplication is made here. Returns the event loop's exit code.
int RunDesigner(TKsContext& context, int argc, char** argv);

}  // namespace ks
