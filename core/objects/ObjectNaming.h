#pragma once
// Names of new objects: the kind's base name followed by the smallest number that no sibling
// uses ("Edit1", "Edit2", ...). Only the direct children of the parent are kept apart, so two
// objects in different containers may bear the same name.
#include <string>
#include <string_view>

#include "core/model/Enums.h"
#include "core/model/KsObject.h"

namespace ks {

// The kind's base name from the kind table, or "Unknow" for a value outside the table.
std::u16string_view ObjectTypeBaseName(TObjectType kind);

// A free name for a new object of `kind` among the direct children of `parent` (names are
// compared exactly). "UnKnowObject" when there is no parent.
std::u16string MakeObjectName(const TKsObject* parent, TObjectType kind);

// Renames `object` with MakeObjectName when another direct child of `parent` already bears its
// name; `object` itself may or may not be among the children yet. Returns true when renamed.
bool EnsureUniqueObjectName(const TKsObject* parent, TKsObject& object);

}  // namespace ks
