#pragma once
// Building action lists in tests.
#include <string>

#include "core/model/KsObject.h"

namespace ks::test {

// Appends target.targetProperty := source.sourceProperty and returns the action.
inline TKsAction& AddSetProperty(TKsActions& list, std::u16string target,
                                 std::u16string targetProperty, std::u16string source,
                                 std::u16string sourceProperty) {
  TKsAction& a = list.Add(ctSetPropertyValue);
  a.Param1 = std::move(target);
  a.Param3 = std::move(targetProperty);
  a.Param2 = std::move(source);
  a.Param4 = std::move(sourceProperty);
  return a;
}

}  // namespace ks::test
