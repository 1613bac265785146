#pragma once
// "Save Child Objects..." and "Load Child Objects...": the children of a Panel or ScrollBox
// written to and read from an objects file ("Objects File (*.obs)").
#include <string>

#include "core/model/KsObject.h"

namespace ks {

class IDesignerShell;

// Only Panels and ScrollBoxes save and load their children.
bool HoldsChildObjectsFile(const TKsObject* object);

// Replaces the children of `container` (records and controls) with those of the file at `path`.
// The whole file is read first, through the bounded reader, into records of its own: a file that
// does not read (reported) leaves the container and its children as they were. The new children
// get their controls in the container's control. False on failure.
bool ReplaceChildObjects(TKsObject& container, const std::string& path);

// The two commands on the focused object: the file is asked for through the shell's prompts
// (saving starts in the project folder; a picked path relative to the project folder is joined
// to it). Loading marks the form changed and brings the tree in step. False when nothing was
// done (not a Panel or ScrollBox, cancelled, or failed).
bool SaveChildObjectsCommand(IDesignerShell& shell);
bool LoadChildObjectsCommand(IDesignerShell& shell);

}  // namespace ks
