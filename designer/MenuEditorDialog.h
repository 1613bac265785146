#pragma once
// The menu editor: a form's menu bar or an object's popup menu as a tree of items on the left and
// the selected item's properties on the right. It works on one record per node and rebuilds the
// menu from the tree only when OK is pressed after a change.
#include <QDialog>
#include <cstdint>
#include <string>

#include "core/model/Actions.h"
#include "core/model/MenuItem.h"
#include "core/stream/Picture.h"
#include "designer/ActionEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace ks {

// What the editor keeps for one menu item (one per tree node).
struct TItemData {
  std::int16_t ShotCut = 0;
  bool RadioItem = false;
  std::uint8_t GroupIndex = 0;
  bool Enabled = true;
  bool Default = false;
  bool Checked = false;
  bool AutoCheck = false;
  bool Visible = true;
  TPicture Image;  // a bitmap, or empty for none
  std::u16string Caption;
  std::u16string Name;
  TKsActions ClickActions;
};

class TMenuEditorForm final : public QDialog {
  Q_OBJECT

 public:
  TMenuEditorForm(const TKsMenuItems& menu, TActionsContext actions, QWidget* parent = nullptr);

  bool Ok() const { return ok_; }
  bool Changed() const { return changed_; }
  // The menu the tree stands for, every item's hint packed from its name and actions. False
  // (with `menu` untouched) when a hint cannot be packed.
  bool BuildMenu(TKsMenuItems& menu) const;

  // The record of a node of the tree; null for none.
  static TItemData* ItemData(QTreeWidgetItem* node);
  TItemData* SelectedData() const;

  // ---- commands of the buttons and of the tree
  void AddRootItem();
  void AddSubItem();
  void DeleteItem();
  // Opens the picture editor on the selected item's image; true when the image changed.
  bool SelectImage();
  // Opens the action editor on the selected item's actions; true when they changed.
  bool EditClickActions();
  // Moves `source` (with its sub-items) before `target`, as the target's sibling. Nothing moves,
  // and false is returned, for no target, the node itself or one of its own sub-items.
  bool DropNode(QTreeWidgetItem* source, QTreeWidgetItem* target);

  // ---- controls
  QTreeWidget* Tree() const { return tree_; }
  QGroupBox* PropertiesGroup() const { return group_; }
  QLineEdit* CaptionEdit() const { return caption_; }
  QComboBox* ShortCutCombo() const { return shortCut_; }
  QLabel* ImagePreview() const { return image_; }
  QPushButton* SelectImageButton() const { return selectImage_; }
  QLabel* ActionsPanel() const { return actionsPanel_; }
  QPushButton* ActionsButton() const { return actionsButton_; }
  QLineEdit* NameEdit() const { return name_; }
  QSpinBox* GroupIndexSpin() const { return groupIndex_; }
  QCheckBox* RadioItemCheck() const { return radioItem_; }
  QCheckBox* CheckedCheck() const { return checked_; }
  QCheckBox* EnabledCheck() const { return enabled_; }
  QCheckBox* VisibleCheck() const { return visible_; }
  QCheckBox* DefaultCheck() const { return default_; }
  QCheckBox* AutoCheckCheck() const { return autoCheck_; }
  QPushButton* AddRootButton() const { return addRoot_; }
  QPushButton* AddSubButton() const { return addSub_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* OkButton() const { return okButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWidgets();
  void LoadItems(const TKsMenuItems& items, QTreeWidgetItem* parent);
  QTreeWidgetItem* AddItem(QTreeWidgetItem* parent);
  void FillGroup();
  void ShowImage(const TItemData& data);
  void ShowActions(const TItemData& data);
  // Writes one edit into the selected record and marks the dialog changed.
  template <class Edit>
  void EditSelected(Edit edit);

  TActionsContext actions_;
  bool ok_ = false;
  bool changed_ = false;
  bool showing_ = false;

  QTreeWidget* tree_ = nullptr;
  QGroupBox* group_ = nullptr;
  QLineEdit* caption_ = nullptr;
  QComboBox* shortCut_ = nullptr;
  QLabel* image_ = nullptr;
  QPushButton* selectImage_ = nullptr;
  QLabel* actionsPanel_ = nullptr;
  QPushButton* actionsButton_ = nullptr;
  QLineEdit* name_ = nullptr;
  QSpinBox* groupIndex_ = nullptr;
  QCheckBox* radioItem_ = nullptr;
  QCheckBox* checked_ = nullptr;
  QCheckBox* enabled_ = nullptr;
  QCheckBox* visible_ = nullptr;
  QCheckBox* default_ = nullptr;
  QCheckBox* autoCheck_ = nullptr;
  QPushButton* addRoot_ = nullptr;
  QPushButton* addSub_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

// Caption "Menu Editor". Rebuilds `menu` from the editor's tree and returns true only when OK was
// pressed after a change; otherwise leaves it untouched. `actions` serves the action editor of
// the items' OnClick lists, and its prompts serve the picture editor.
bool DoMenuEdit(TKsMenuItems& menu, const TActionsContext& actions, QWidget* parent = nullptr);

}  // namespace ks
