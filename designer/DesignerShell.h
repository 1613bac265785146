#pragma once
// What the design surface (TEditForm) needs from the designer's main window (TMainForm): the
// edited form's window, the palette, the grid settings, the project tree and the inspector. The
// main window implements it; tests of the surface may implement it with a small fake.
#include <optional>

#include "core/model/Context.h"
#include "core/model/Enums.h"
#include "core/model/KsObject.h"

namespace ks {

class IPrompts;
class TDesktopHost;
class TKestrelForm;

// How a file dragged from the "Files" page onto an object is given to it.
struct TFileDropOptions {
  bool WithFileName = true;  // the object's caption becomes the file's name
  int IconMode = 0;          // 0 large icon, 1 small icon, 2 no icon
};

class IDesignerShell {
 public:
  virtual ~IDesignerShell() = default;

  virtual TKsContext& Context() = 0;
  // The off-screen player window that holds the form being edited (the real controls).
  virtual TKestrelForm& EditedForm() = 0;
  // False while no form of the project is open (a project without forms): the surface then
  // takes no mouse, keys, drops or commands.
  virtual bool HasEditedForm() const { return true; }
  virtual IPrompts& Prompts() = 0;

  // The kind of the pressed palette button; nothing for the selection tool.
  virtual std::optional<TObjectType> PaletteKind() const = 0;
  // Back to the selection tool (after an object was placed).
  virtual void ResetPalette() = 0;

  virtual bool DisplayGrid() const = 0;
  virtual bool SnapToGrid() const = 0;
  virtual int GridX() const = 0;
  virtual int GridY() const = 0;
  virtual TFileDropOptions FileDropOptions() const = 0;

  // The object whose node is selected in the project tree; null when the form's node (or none)
  // is selected.
  virtual TKsObject* FocusedObject() = 0;
  // Whether a form's or an object's node is selected in the project tree (not the project's, and
  // not none): pasted objects need a place to go.
  virtual bool FormOrObjectSelected() = 0;
  // Selects the node of `object` in the tree (null: the form's node) and shows its properties.
  virtual void FocusObject(TKsObject* object) = 0;
  // Commits the inspector's pending edit; false when it is invalid, and the command must not run.
  virtual bool UpdateValueEdit() = 0;
  virtual void ShowProperties() = 0;
  // The children of `parent` changed (added, removed, renamed): its tree nodes follow the records.
  virtual void ObjectsChanged(TKsObject& parent) = 0;
  // The children of `parent` were reordered: its tree nodes follow the records' order.
  virtual void ObjectsReordered(TKsObject& parent) = 0;
  // The edited form changed: mark it (and refresh the tree's unsaved marks).
  virtual void MarkFormChanged(bool changed) = 0;

  // The menu strip and the status bar copy open their editors (later: no-ops until they exist).
  virtual void EditMainMenu() = 0;
  virtual void EditStatusBar() = 0;

  // The host of the edited form: the designer's live database connections and the interpreter
  // that fills a query's parameters from the form's objects. Null where there is none (tests of
  // the surface), and the database pick lists stay empty then.
  virtual TDesktopHost* DesignerHost() { return nullptr; }
  // The project's connections dialog; true when anything changed (the project is marked then).
  virtual bool EditDatabaseConnections() { return false; }
};

}  // namespace ks
