#pragma once
// The commands that compute with variable objects: dialogs, files and folders, INI files,
// strings, colours, date and time, the registry, shell, application and arithmetic. Each reads
// its operands from variables' typed fields and writes its results back into them.
#include <string_view>

#include "core/interpreter/Host.h"
#include "core/model/Actions.h"
#include "core/platform/Environment.h"

namespace ks {

class TInterpreter;

// True for the commands this unit runs (ctDialog and ctFileAndDir to ctArithmetic).
bool IsUtilityCommand(TCommandType command);

// Runs one of them in `window` (they need one; among start and exit actions they do nothing).
// A missing variable, or an object that is no variable, makes the command do nothing; a written
// variable is reported to the window (ObjectChanged). Conversion errors, registry read errors,
// INI files that cannot be written and divisions by zero raise TActionError, leaving the
// variable that was to receive the result unchanged.
void RunUtilityCommand(TInterpreter& interpreter, IRunWindow& window, const TKsAction& action);

// The same with the environment that special folders and the registry are found from (the
// process's own in the overload above).
void RunUtilityCommand(TInterpreter& interpreter, IRunWindow& window, const TKsAction& action,
                       const TEnvironment& env);

// The text-file filter of the text-file dialogs.
inline constexpr std::u16string_view kTextFileFilter =
    u"Plain and Rich Text Files|*.txt;*.rtf|Text Files|*.txt|Rich Text Files|*.rtf";
// The picture filter of the picture dialogs.
inline constexpr std::u16string_view kPictureFileFilter =
    u"All Pictures|*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.ico;*.tif;*.tiff;*.emf;*.wmf"
    u"|PNG Images|*.png|JPEG Images|*.jpg;*.jpeg|GIF Images|*.gif|Bitmaps|*.bmp|Icons|*.ico"
    u"|TIFF Images|*.tif;*.tiff|Metafiles|*.emf;*.wmf";

// The text that integer and floating divisions by zero raise.
inline constexpr std::u16string_view kDivisionByZeroText = u"Division by zero";

}  // namespace ks
