/*
 * Saves and loads the children of a Panel or ScrollBox as an objects file. Both commands first
 * commit the inspector's pending edit, take the focused object from the shell and ask for a file
 * name, starting in the project folder. Loading hands the chosen path to ReplaceChildObjects,
 * which reads the whole file before touching the container and then swaps the children and their
 * controls. Only after a successful load does it tell the shell to refresh the tree and mark the
 * form changed.
 */
#include "designer/ChildObjects.h"

#include <QString>

#include "core/platform/ProjectPaths.h"
#include "core/project/ChildObjectsFile.h"
#include "core/project/ReadOnlyFile.h"
#include "core/stream/StreamError.h"
#include "core/text/Utf.h"
#include "designer/DesignerShell.h"
#include "designer/Prompts.h"
#include "objects/ObjectFactory.h"

namespace ks {

namespace {

const QString kObjectsFilter = QStringLiteral("Objects File (*.obs)");

// The folder of the shell's current project file: the file dialogs start there, and relative picks
// are joined to it.
std::string ProjectFolder(IDesignerShell& shell) {
  return GetProjectFolder(TProjectFolderSource{true, shell.Context().ProjectFileName, {}}, true);
}

}  // namespace

bool HoldsChildObjectsFile(const TKsObject* object) {
  // A null object holds no file, so the commands can pass the focused object without checking it
  // first.
  return object && (object->ObjectType == otPanel || object->ObjectType == otScrollBox);
}

bool ReplaceChildObjects(TKsObject& container, const std::string& path) {
  TKsControl* control = ControlOf(container);
  // Without a control there is nowhere to place the new children's controls, so nothing is read.
  if (!control) return false;
  std::vector<std::unique_ptr<TKsObject>> children;
  {
    TReadOnlyFile file(path);
    if (!file.Ok()) {
      ReportFileError(TKsObject::kStreamCodes.Read, FromUtf8(path), file.Errno());
      return false;
    }
    TStreamReader reader(file.Fd(), file.Size());
    // A failed read returns with the present children untouched; the partly filled `children` is
    // dropped.
    if (!ReadChildObjects(reader, children)) return false;
  }
  // Everything read: the present children go (last first, with their controls) and the file's
  // take their place.
  while (!container.Objects.empty()) {
    // Taking the last child each time empties the list from the back.
    std::unique_ptr<TKsObject> old = container.TakeChild(container.Objects.size() - 1);
    FreeKsObject(old);
  }
  bool built = true;
  for (auto& child : children) {
    TKsObject& added = container.AddChild(std::move(child));
    // The call comes before `&& built` so every child still gets its controls after one fails; the
    // result is false if any failed.
    built = CreateObjectControls(added, nullptr, control->Context()) && built;
  }
  // Realigned once, after all the new children are in place.
  control->RealignChildren();
  return built;
}

bool SaveChildObjectsCommand(IDesignerShell& shell) {
  if (!shell.UpdateValueEdit()) return false;
  TKsObject* container = shell.FocusedObject();
  if (!HoldsChildObjectsFile(container)) return false;
  QString fileName = QString::fromStdString(ProjectFolder(shell));
  // Cancelling the dialog ends the command with false and saves nothing.
  if (!shell.Prompts().SaveFileName(QStringLiteral("Save Child Objects"), kObjectsFilter, fileName))
    return false;
  return SaveChildObjects(*container, fileName.toStdString());
}

bool LoadChildObjectsCommand(IDesignerShell& shell) {
  if (!shell.UpdateValueEdit()) return false;
  TKsObject* container = shell.FocusedObject();
  if (!HoldsChildObjectsFile(container)) return false;
  const std::string folder = ProjectFolder(shell);
  QString fileName = QString::fromStdString(folder);
  if (!shell.Prompts().OpenFileName(QStringLiteral("Load Child Objects"), kObjectsFilter, fileName))
    return false;
  std::string path = fileName.toStdString();
  // A name starting with a backslash counts as relative to the project folder and is joined to it.
  if (fileName.startsWith(QLatin1Char('\\'))) path = JoinPath(folder, fileName.toStdU16String());
  // An empty path or a failed replace returns before the tree is refreshed or the form is marked
  // changed.
  if (path.empty() || !ReplaceChildObjects(*container, path)) return false;
  shell.ObjectsChanged(*container);
  shell.MarkFormChanged(true);
  return true;
}

}  // namespace ks
