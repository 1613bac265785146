// Transitional: the utility commands are being written; until then they do nothing.
#include "core/interpreter/UtilityCommands.h"

namespace ks {

bool IsUtilityCommand(TCommandType command) {
  return command == ctDialog || (command >= ctFileAndDir && command <= ctArithmetic);
}

void RunUtilityCommand(TInterpreter&, IRunWindow&, const TKsAction&) {}

}  // namespace ks
