/*
 * Gives design-surface tests an IDesignerShell whose edited form is a real TKestrelForm built on a
 * designer context. Plain public fields are set beforehand (palette, grid, focus, answers) and
 * read afterwards (counters and lists of reported parents). The getters return those fields, and
 * the notification methods only count or record, so a test arranges the fields, drives the
 * surface, then checks the record. Add builds child objects with controls under a parent, and
 * MemoryClipboard stands in for the system clipboard.
 */
#pragma once
// A designer shell for tests of the design surface: a real edited form (TKestrelForm in the
// designer's run state, shown on the offscreen platform), scripted prompts, a settable palette,
// grid and focus, and a record of what the surface told the shell.
#include <QApplication>
#include <QMap>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Context.h"
#include "core/objects/NewObject.h"
#include "designer/DesignerShell.h"
#include "designer/ObjectClipboard.h"
#include "designer/Prompts.h"
#include "objects/ObjectFactory.h"
#include "player/DesktopHost.h"
#include "player/KestrelForm.h"
#include "support/QtApp.h"

namespace ks::test {

// The context makes sure a Qt application exists, keeps closing windows from quitting it, and
// marks the run as the designer's.
inline TKsContext DesignerContext() {
  EnsureQtApp();
  QApplication::setQuitOnLastWindowClosed(false);
  TKsContext context;
  context.Run.IsDesigner = true;
  context.Project.AppTitle = u"Test App";
  return context;
}

class FakeDesignerShell final : public IDesignerShell {
 public:
  // The members are declared context, host, form, so each is built after the one it takes: host
  // reads context and form reads host.
  FakeDesignerShell() : context(DesignerContext()), host(context) {
    form = std::make_unique<TKestrelForm>(host);
    // The form is really shown, so visibility and geometry behave as in use, while
    // WA_DontShowOnScreen keeps it off the screen.
    form->setAttribute(Qt::WA_DontShowOnScreen);
    form->show();
  }

  TKsContext& Context() override { return context; }
  TKestrelForm& EditedForm() override { return *form; }
  IPrompts& Prompts() override { return prompts; }
  std::optional<TObjectType> PaletteKind() const override { return palette; }
  void ResetPalette() override { palette.reset(); }
  bool DisplayGrid() const override { return displayGrid; }
  bool SnapToGrid() const override { return snap; }
  int GridX() const override { return gridX; }
  int GridY() const override { return gridY; }
  TFileDropOptions FileDropOptions() const override { return fileDrop; }
  TKsObject* FocusedObject() override { return focused; }
  bool FormOrObjectSelected() override { return formOrObjectSelected; }
  void FocusObject(TKsObject* object) override { focused = object; }
  bool UpdateValueEdit() override { return valueEditOk; }
  void ShowProperties() override { ++propertiesShown; }
  // Parents are recorded by pointer and not owned; they stay valid only while the form's objects
  // live.
  void ObjectsChanged(TKsObject& parent) override { changedParents.push_back(&parent); }
  void ObjectsReordered(TKsObject& parent) override { reorderedParents.push_back(&parent); }
  void MarkFormChanged(bool changed) override { formChanged = changed; }
  void EditMainMenu() override { ++menuEdits; }
  void EditStatusBar() override { ++statusBarEdits; }
  TDesktopHost* DesignerHost() override { return &host; }
  // Counts each request and answers with connectionsChange, false unless a test sets it.
  bool EditDatabaseConnections() override {
    ++connectionEdits;
    return connectionsChange;
  }

  TKsObject& Root() { return form->Root(); }

  // A new object with its control under `parent`, at the given bounds.
  TKsObject& Add(TKsObject& parent, TObjectType kind, int left, int top, int width = 0,
                 int height = 0) {
    // A width or height of 0 keeps whatever size the new object already has.
    TKsObject& o = AddNewObject(parent, kind);
    o.Left = left;
    o.Top = top;
    if (width > 0) o.Width = width;
    if (height > 0) o.Height = height;
    // The parent must already have a control, because its Context is where the new control is
    // created.
    CreateObjectControls(o, nullptr, ControlOf(parent)->Context());
    return o;
  }

  TKsContext context;
  TDesktopHost host;
  std::unique_ptr<TKestrelForm> form;
  TScriptedPrompts prompts;
  std::optional<TObjectType> palette;
  bool displayGrid = true;
  bool snap = true;
  int gridX = 8;
  int gridY = 8;
  TFileDropOptions fileDrop;
  TKsObject* focused = nullptr;
  bool formOrObjectSelected = true;
  bool valueEditOk = true;
  int propertiesShown = 0;
  std::vector<TKsObject*> changedParents;
  std::vector<TKsObject*> reorderedParents;
  bool formChanged = false;
  int menuEdits = 0;
  int statusBarEdits = 0;
  int connectionEdits = 0;
  bool connectionsChange = false;
};

// A clipboard held in memory that can be told to refuse copies.
class MemoryClipboard final : public IObjectClipboard {
 public:
  // A refused copy leaves the previous contents; a successful one replaces every held format with
  // this single one.
  bool SetData(const QString& mimeType, const QByteArray& bytes) override {
    if (fail) return false;
    held.clear();
    held.insert(mimeType, bytes);
    return true;
  }
  // An absent format gives nullopt, so a test can tell it from an empty byte array that was
  // stored.
  std::optional<QByteArray> Data(const QString& mimeType) const override {
    if (!held.contains(mimeType)) return std::nullopt;
    return held.value(mimeType);
  }
  bool fail = false;
  QMap<QString, QByteArray> held;
};

// Matches the app title "Test App" set by DesignerContext.
inline const QString kObjectsFormat = QStringLiteral("Test App V1.0.0.0 Objects");

}  // namespace ks::test
