#pragma once
// The action editor: a modal dialog that edits one action list (of the project's start or exit,
// a form, an object or a menu item). The upper half lists the actions as the tree flattened into
// indented rows with the columns "Action Type" and "Settings"; the lower half edits the selected
// action's parameters. It works on copies: the caller's list changes only on OK after an edit.
#include <QDialog>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Actions.h"
#include "core/model/AppDef.h"
#include "core/platform/ProjectPaths.h"
#include "designer/ActionEditorPanel.h"
#include "designer/ActionRows.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace ks {

class IPrompts;
class IObjectClipboard;
struct TKsContext;

// What the editor needs to know about where the list belongs.
struct TActionsContext {
  TAppDef AppDef;
  TActionsScope Scope;
  const TKsObject* Root = nullptr;          // the edited form's root object (names, properties)
  std::vector<std::u16string> Forms;        // the project's form names
  std::vector<std::u16string> Connections;  // the project's database connection names
  TProjectFolderSource Folder;              // where "Select..." makes paths relative from
  IPrompts* Prompts = nullptr;              // "Clear" asks here; "Select..." picks here
  IObjectClipboard* Clipboard = nullptr;    // copies and pastes go here
  QString Version;                          // the designer's version (clipboard format, text)
};

// The context of a list in the designer: the project's forms, connections, edition and type.
TActionsContext MakeActionsContext(const TKsContext& context, const TKsObject* root,
                                   bool projectList, IPrompts& prompts,
                                   IObjectClipboard& clipboard);

class TActionsForm final : public QDialog {
  Q_OBJECT

 public:
  TActionsForm(const TKsActions& actions, TActionsContext context, QWidget* parent = nullptr);
  ~TActionsForm() override;

  // Shows the editor captioned `caption` ("Actions (OnClick)") modally over `parent`. True only
  // when the user pressed OK after a change; `actions` is then rebuilt from the rows.
  static bool EditActions(TKsActions& actions, const TActionsContext& context,
                          const QString& caption, QWidget* parent = nullptr);

  // After the dialog closed: replaces `actions` with the rows' tree when OK was pressed and
  // something changed, and says whether it did.
  bool CommitTo(TKsActions& actions) const;
  bool Ok() const { return ok_; }
  bool Changed() const { return changed_; }

  // ---- the list
  const TActionRows& Rows() const { return rows_; }
  std::optional<std::size_t> Selected() const;
  void Select(std::optional<std::size_t> row);
  QTreeWidget* List() const { return list_; }

  // ---- the commands of the buttons and the popup menu
  void AddAction();
  void DeleteAction();
  void ClearActions();
  void MoveUp();
  void MoveDown();
  bool CopyAction();
  bool CopyAllActions();
  bool CopySettingsAsText();
  bool PasteActions();
  bool CanPaste() const;
  // Drops the block of `source` on `target` (copies it with `copy`); false when nothing moved.
  bool DropRow(std::size_t source, std::size_t target, bool copy);

  // ---- the settings panel
  QComboBox* CommandPicker() const { return picker_; }
  QComboBox* Field(int row) const { return fields_[row]; }  // rows 0 to 4
  QLabel* FieldLabel(int row) const { return labels_[row]; }
  QCheckBox* CheckBox() const { return check_; }
  QPushButton* SelectButton() const { return select_; }
  // The name of the clipboard format actions are copied under.
  QString ClipboardFormat() const;

 private:
  void BuildWidgets();
  void RefreshList(std::optional<std::size_t> select);
  void RefreshRowText(std::size_t row);
  void FillPanel();
  void FillPropertyList(int row);
  void FieldEdited(int row);
  void CheckToggled(bool on);
  void CommandPicked(int index);
  void SelectFile();
  void MarkChanged();
  void UpdateButtons();
  TKsAction* SelectedAction() const;

  TActionsContext context_;
  TActionRows rows_;
  TPanelLayout layout_;
  std::vector<TCommandType> commands_;
  bool ok_ = false;
  bool changed_ = false;
  bool showing_ = false;  // the panel is being filled: its change signals are ignored

  QTreeWidget* list_ = nullptr;
  QComboBox* picker_ = nullptr;
  QLabel* labels_[5] = {};
  QComboBox* fields_[5] = {};
  QCheckBox* check_ = nullptr;
  QPushButton* select_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* up_ = nullptr;
  QPushButton* down_ = nullptr;
};

// The same as TActionsForm::EditActions: what the inspector, the menu editor and the item
// editors call for a list's row.
bool EditActions(TKsActions& actions, const TActionsContext& context, const QString& caption,
                 QWidget* parent = nullptr);

}  // namespace ks
