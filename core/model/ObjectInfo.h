#pragma once
// The light object tree of a closed form: names and kinds only, so the designer can list a form's
// objects without loading the form. The root node stands for the form's root panel.
#include <memory>
#include <string>
#include <vector>

#include "core/model/Enums.h"

namespace ks {

struct TKsObject;

struct TObjectInfo {
  std::u16string ObjectName = u"Unknown";
  TObjectType ObjectType = otPanel;
  std::vector<std::unique_ptr<TObjectInfo>> Objects;
};

// Rebuilds `info` from an object record tree: same names, kinds and child order.
void BuildObjectInfo(const TKsObject& object, TObjectInfo& info);

}  // namespace ks
