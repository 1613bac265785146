#pragma once
// The light object tree of a closed form: names and kinds only, so the designer can list a form's
// objects without loading the form. The root node stands for the form's root panel.
#include <memory>
#include <string>
#include <vector>

#include "core/model/Enums.h"
#include "core/model/StoredEnums.h"

namespace ks {

struct TKsObject;

struct TObjectInfo {
  // Version, empty name, kind and no children.
  static constexpr std::size_t kMinStoredBytes = 4 + 4 + 1 + 4;

  std::u16string ObjectName = u"Unknown";
  TObjectType ObjectType = otPanel;
  std::vector<std::unique_ptr<TObjectInfo>> Objects;
};

// Stored as: version word, name, kind, child count and the children, recursively.
template <class Ar>
void visit(Ar& ar, TObjectInfo& info) {
  ar.Version(0);
  ar("ObjectName", info.ObjectName);
  ar("ObjectType", info.ObjectType);
  ar("Objects", info.Objects);
}

// Rebuilds `info` from an object record tree: same names, kinds and child order.
void BuildObjectInfo(const TKsObject& object, TObjectInfo& info);

}  // namespace ks
