#pragma once
// The object factory: the kind of a record decides its control's class (ViewTable.cpp holds one
// row per kind), the control applies the record, and the factory connects its events to the
// form. A whole form is built in one pass over its record tree.
#include "core/model/KsObject.h"
#include "objects/ObjectControl.h"

class QWidget;

namespace ks {

// Creates the control of `object` and shows its record. The control's parent is the control of
// `object.Parent`, or `rootParent` for a form's root. A control the record already had is freed
// first. False when the kind has no class (reported as an unknown object type) or the record has
// no property record of its kind.
bool CreateObjectControl(TKsObject& object, QWidget* rootParent, const TViewContext& context);

// Creates the controls of `root` and all its descendants, parents first. Layout waits until the
// whole tree exists: then each container lays out its aligned children once. Nothing paints
// before the window shows. False at the first control that cannot be made.
bool CreateObjectControls(TKsObject& root, QWidget* rootParent, const TViewContext& context);

// Applies the record's common properties to its control: hint, cursor, popup menu, enabled,
// visible (while designing every object shows) and bounds.
void ApplyCommonProperties(TKsControl& control);

// An action changed the record: the control shows its new values, and its parent lays out its
// aligned children again.
void RefreshObjectControl(TKsObject& object);

}  // namespace ks
