#pragma once
// The stacking order of an object's children, kept in the record's child list (first is at the
// bottom). The views re-apply it to their controls from the record order.
#include "core/model/KsObject.h"

namespace ks {

// Rebuilds `parent`'s child list as: the non-windowed objects, then the windowed ones, then the
// always-on-top kinds (Timer, DBQuery, DBTable, Report). Order within each group is kept, except
// that the top group is ordered by kind in that sequence (see the definition).
void ReSetObjectsOrder(TKsObject& parent);

// Moves the child at `index` to `newIndex`, shifting the children between, then restores the
// stacking groups with ReSetObjectsOrder. Does nothing (and returns false) when the indexes are
// equal or either is outside the child list.
bool MoveKsObject(TKsObject& parent, int index, int newIndex);

}  // namespace ks
