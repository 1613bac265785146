#pragma once
// Stored layouts of actions and action lists. An action list is an Int32 count and the action
// records in order; an action record holds its two nested lists, so branches nest their records.
#include "core/model/Actions.h"
#include "core/model/StoredEnums.h"

namespace ks {

template <class Ar>
void visit(Ar& ar, TKsAction& a);

template <class Ar>
void visit(Ar& ar, TKsActions& list) {
  if constexpr (Ar::kIsReading) ClearActionList(list);
  ar("Actions", list.Actions);
}

template <class Ar>
void visit(Ar& ar, TKsAction& a) {
  ar.Version(0);
  ar("Command", a.Command);
  ar("Param1", a.Param1);
  ar("Param2", a.Param2);
  ar("Param3", a.Param3);
  ar("Param4", a.Param4);
  ar("OptionBool", a.OptionBool);
  ar("OptionInt", a.OptionInt);
  ar("Actions1", a.Actions1);
  ar("Actions2", a.Actions2);
}

bool WriteActionList(TStreamWriter& writer, const TKsActions& list);
// Clears `list` first. On failure the list holds the actions read before the failure.
bool ReadActionList(TStreamReader& reader, TKsActions& list);
bool WriteAction(TStreamWriter& writer, const TKsAction& action);
bool ReadAction(TStreamReader& reader, TKsAction& action);

}  // namespace ks
