#pragma once
// Building object trees in tests.
#include <string>

#include "core/model/KsObject.h"

namespace ks::test {

// Appends a new child with the given name and kind and returns it.
inline TKsObject& AddNamed(TKsObject& parent, std::u16string name, TObjectType kind = otPanel) {
  auto child = NewKsObject();
  child->ObjectName = std::move(name);
  child->ObjectType = kind;
  return parent.AddChild(std::move(child));
}

}  // namespace ks::test
