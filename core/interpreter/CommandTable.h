#pragma once
// The 44 commands as one table: the name the action editor shows, whether the command needs no
// window (the start and exit actions run those), and whether the web runtime runs it. The web's
// smaller vocabulary is this column, not a second interpreter.
#include <array>
#include <string_view>

#include "core/model/Enums.h"

namespace ks {

struct TCommandInfo {
  TCommandType Command;
  std::u16string_view Name;  // "ShowMessage"
  bool WindowLess;           // run by RunGlobalAction, with or without a window
  bool Web;                  // run in a web session; every other command does nothing there
};

const std::array<TCommandInfo, kCommandTypeCount>& CommandTable();
// The row of `command`, or null for a byte outside the table.
const TCommandInfo* FindCommandInfo(int command);
// The command the editor shows under `name`, or -1.
int CommandFromName(std::u16string_view name);

}  // namespace ks
