#pragma once
// The designer's main window: menus, toolbars, the project tree and the "Files" page, the object
// palette, the design area that holds the edited form, the place of the property inspector, the
// message list and the status bar.
#include <QMainWindow>
#include <memory>
#include <optional>

#include "designer/DesignerShell.h"
#include "designer/Prompts.h"

namespace ks {

class TDesktopHost;

class TMainForm final : public QMainWindow, public IDesignerShell {
  Q_OBJECT

 public:
  TMainForm(TKsContext& context, IPrompts& prompts, QWidget* parent = nullptr);
  ~TMainForm() override;

  // ---- IDesignerShell
  TKsContext& Context() override { return context_; }
  TKestrelForm& EditedForm() override { return *editedForm_; }
  IPrompts& Prompts() override { return prompts_; }
  std::optional<TObjectType> PaletteKind() const override;
  void ResetPalette() override;
  bool DisplayGrid() const override { return displayGrid_; }
  bool SnapToGrid() const override { return snapToGrid_; }
  int GridX() const override { return gridX_; }
  int GridY() const override { return gridY_; }
  TFileDropOptions FileDropOptions() const override { return fileDrop_; }
  TKsObject* FocusedObject() override;
  void FocusObject(TKsObject* object) override;
  bool UpdateValueEdit() override { return true; }
  void ShowProperties() override;
  void ObjectsChanged(TKsObject& parent) override;
  void ObjectsReordered(TKsObject& parent) override;
  void MarkFormChanged(bool changed) override;
  void EditMainMenu() override;
  void EditStatusBar() override;

 private:
  TKsContext& context_;
  IPrompts& prompts_;
  std::unique_ptr<TDesktopHost> host_;
  TKestrelForm* editedForm_ = nullptr;
  bool displayGrid_ = true;
  bool snapToGrid_ = true;
  int gridX_ = 8;
  int gridY_ = 8;
  TFileDropOptions fileDrop_;
};

}  // namespace ks
