/*
 * Gives action lists deep copies and a teardown that clears nested lists before each action is
 * freed. It also appends actions and measures how deeply lists nest.
 */
#include "core/model/Actions.h"

#include <algorithm>

namespace ks {

TKsActions::TKsActions(const TKsActions& other) {
  Actions.reserve(other.Actions.size());
  for (const auto& a : other.Actions) Actions.push_back(std::make_unique<TKsAction>(*a));
}

TKsActions& TKsActions::operator=(const TKsActions& other) {
  if (this != &other) {
    // Building the copy before moving it in means a copy that throws leaves this list unchanged.
    TKsActions copy(other);
    *this = std::move(copy);
  }
  return *this;
}

TKsActions::~TKsActions() { ClearActionList(*this); }

TKsAction& TKsActions::Add(TCommandType command) {
  Actions.push_back(std::make_unique<TKsAction>());
  Actions.back()->Command = command;
  return *Actions.back();
}

void ClearActionList(TKsActions& list) {
  while (!list.Actions.empty()) {
    // Each action is moved out and popped before its nested lists are cleared, so the recursion
    // follows nesting depth rather than list length.
    std::unique_ptr<TKsAction> last = std::move(list.Actions.back());
    list.Actions.pop_back();
    ClearActionList(last->Actions1);
    ClearActionList(last->Actions2);
  }
}

int ActionNestingDepth(const TKsActions& list) {
  if (list.empty()) return 0;
  int deepest = 0;
  for (const auto& a : list.Actions)
    deepest = std::max({deepest, ActionNestingDepth(a->Actions1), ActionNestingDepth(a->Actions2)});
  return deepest + 1;
}

}  // namespace ks
