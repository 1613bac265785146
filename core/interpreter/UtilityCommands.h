#pragma once
// The commands that compute with variable objects: dialogs, files and folders, INI files,
// strings, colours, date and time, the registry, shell, application and arithmetic. Each reads
// its operands from variables' typed fields and writes its results back into them.
#include "core/interpreter/Host.h"
#include "core/model/Actions.h"

namespace ks {

class TInterpreter;

// True for the commands this unit runs (ctDialog and ctFileAndDir to ctArithmetic).
bool IsUtilityCommand(TCommandType command);

// Runs one of them in `window` (they need one; among start and exit actions they do nothing).
// Conversion errors, registry type errors and divisions by zero raise TActionError.
void RunUtilityCommand(TInterpreter& interpreter, IRunWindow& window, const TKsAction& action);

}  // namespace ks
