#pragma once
// Variable objects: objects of kind otSimpleText, whose property record carries the typed
// fields (StringValue, IntegerValue, FloatValue, DateTimeValue, BooleanValue, ColorValue) that
// the action language computes with.
#include <string_view>

#include "core/interpreter/Host.h"
#include "core/objects/kinds/ControlKinds.h"

namespace ks {

// The variable record of `object`, or null when it is no variable object.
inline TKsSimpleTextProps* AsVariable(TKsObject* object) {
  if (!object || object->ObjectType != otSimpleText || !object->Props) return nullptr;
  return static_cast<TKsSimpleTextProps*>(object->Props.get());
}

// The variable named by a qualified path in the window, or null.
inline TKsSimpleTextProps* FindVariable(IRunWindow* window, std::u16string_view path) {
  if (!window || path.empty()) return nullptr;
  return AsVariable(GetKsObjectFromName(window->Root(), path));
}

}  // namespace ks
