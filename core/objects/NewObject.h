#pragma once
// A new object placed by the designer, at record level: the kind's record with its defaults, a
// unique name among its siblings, the kind's default size and the content a new object starts
// with (its caption becomes its name, and so on). Views and snapping are the designer's.
#include "core/model/KsObject.h"
#include "core/objects/PropertyRecord.h"

namespace ks {

// Appends a new object of `kind` to `parent` and returns it. `content.Name` is ignored: the name
// is made from the kind's base name.
TKsObject& AddNewObject(TKsObject& parent, TObjectType kind, TNewObjectContent content = {});

}  // namespace ks
