#pragma once
// One action step and the ordered action lists that events, menu items, the project's start and
// exit, and the branches of commands hold.
#include <memory>
#include <string>
#include <vector>

#include "core/model/Enums.h"
#include "core/stream/StreamError.h"

namespace ks {

struct TKsAction;

// An ordered action list. It owns its actions; they run in order.
struct TKsActions {
  static constexpr TStreamCodes kStreamCodes{5511, 5512};

  std::vector<std::unique_ptr<TKsAction>> Actions;

  TKsActions() = default;
  TKsActions(TKsActions&&) noexcept = default;
  TKsActions& operator=(TKsActions&&) noexcept = default;
  // Lists copy deeply: the action editor works on a copy and writes it back on OK.
  TKsActions(const TKsActions& other);
  TKsActions& operator=(const TKsActions& other);
  ~TKsActions();

  bool empty() const { return Actions.empty(); }
  std::size_t size() const { return Actions.size(); }
  TKsAction& operator[](std::size_t i) const { return *Actions[i]; }
  // Appends a new action with the given command and returns it.
  TKsAction& Add(TCommandType command);
};

struct TKsAction {
  static constexpr TStreamCodes kStreamCodes{5509, 5510};
  // Version, command, four empty strings, flag, option and two empty lists.
  static constexpr std::size_t kMinStoredBytes = 4 + 1 + 4 * 4 + 1 + 4 + 4 + 4;

  TCommandType Command = ctDatabase;
  std::u16string Param1, Param2, Param3, Param4;
  bool OptionBool = false;
  std::int32_t OptionInt = 0;
  TKsActions Actions1;  // runs when a branch's condition holds, or as a loop's body
  TKsActions Actions2;  // runs when a branch's condition fails
};

// Frees a list with all nested lists, last action first, and leaves it empty.
void ClearActionList(TKsActions& list);

// The deepest nesting of action lists that readers accept and the interpreter runs.
inline constexpr int kMaxActionNesting = 64;

// Nesting depth of `list`: 0 when empty, 1 when none of its actions holds nested actions.
int ActionNestingDepth(const TKsActions& list);

}  // namespace ks
