#pragma once
// The item editor of list views and tree views. It works on copies of the object's items (list
// items, or tree nodes with their children) shown on its left side, and edits the selected
// item's caption, icon, sub-items and actions on its right side. The object's items are replaced
// only on OK after a change.
//
// A tree node keeps the items that the tree's associated list view shows while the node is
// selected; the i-th of them stands for the node's i-th child. The tree editor keeps that list in
// step when it adds and deletes nodes, and edits it in a second item editor. In that editor the
// items that stand for the node's children cannot be deleted and keep their caption and actions;
// only their icon and sub-items are edited.
#include <QDialog>
#include <QPoint>
#include <memory>
#include <vector>

#include "core/model/KsObject.h"
#include "core/objects/kinds/ControlKindsLists.h"
#include "designer/ActionEditor.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ks {

class IPrompts;

// Where a node sits in the tree: child indexes from the top level down; empty for none.
using TItemPath = std::vector<int>;

class TViewItemsForm final : public QDialog {
  Q_OBJECT

 public:
  // `object` is a ListView or a TreeView with its property record. `linkedNode`, for a ListView
  // only, is the tree node whose items these are: the items as far as the node has children
  // stand for those children (their icon, when empty, is the child's).
  TViewItemsForm(const TKsObject& object, const TActionsContext& actions,
                 const TTreeViewNode* linkedNode = nullptr, QWidget* parent = nullptr);
  ~TViewItemsForm() override;

  bool IsTree() const { return tree_; }
  bool Ok() const { return ok_pressed_; }
  bool Changed() const { return changed_; }
  // Replaces the object's items with the working copy when OK was pressed after a change, and
  // says whether it did.
  bool CommitTo(TKsObject& object) const;

  // ---- the working copy
  const std::vector<TListViewItem>& Items() const { return items_; }
  const std::vector<TTreeViewNode>& Nodes() const { return nodes_; }
  // Whether the list item of index `index` stands for a tree node.
  bool StandsForNode(int index) const;

  // ---- the selection: the list item's index (-1: none) or the node's path (empty: none)
  int SelectedItem() const;
  TItemPath SelectedNode() const;
  void SelectItem(int index);
  void SelectNode(const TItemPath& path);

  // ---- the commands of the buttons
  void AddItem();
  void AddRootItem();
  void DeleteItem();
  void ClearItems();
  void SelectIcon();
  void DefaultIcon();
  void EditItemActions();
  void EditAssociatedItems();

  // ---- the controls
  QListWidget* ListWidget() const { return list_; }      // ListView, all styles but report
  QTreeWidget* ReportWidget() const { return report_; }  // ListView in report style
  QTreeWidget* TreeWidget() const { return treeView_; }  // TreeView
  QGroupBox* PropertiesGroup() const { return group_; }
  QLineEdit* CaptionEdit() const { return caption_; }
  QLabel* IconPreview() const { return icon_; }
  QPushButton* SelectIconButton() const { return selectIcon_; }
  QPushButton* DefaultIconButton() const { return defaultIcon_; }
  QLabel* SubItemsLabel() const { return subItemsLabel_; }
  QPlainTextEdit* SubItemsMemo() const { return subItems_; }
  QLabel* ActionsPanel() const { return actionsPanel_; }
  QPushButton* ActionsButton() const { return actionsButton_; }
  QPushButton* AddItemButton() const { return add_; }
  QPushButton* AddRootButton() const { return addRoot_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* ClearButton() const { return clear_; }
  QPushButton* AssociatedButton() const { return associated_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWidgets();
  void ShowItems();
  QTreeWidgetItem* TreeItemAt(const TItemPath& path) const;
  // The record of the selected item or node; null for none.
  TListViewItem* Current();
  const TTreeViewNode* LinkedChild(int index) const;
  QIcon ItemIcon(int index) const;
  QIcon NodeIcon(const TTreeViewNode& node) const;
  void RefreshCurrentRow();
  void FillGroup();
  void CaptionEdited(const QString& text);
  void SubItemsEdited();
  void MarkChanged() { changed_ = true; }
  IPrompts& Prompts();

  TActionsContext actions_;
  bool tree_;
  const TTreeViewNode* linkedNode_;
  // How many of the first list items stand for the linked node's children (fixed at the start:
  // those items cannot be deleted, so they stay the first).
  int linkedCount_ = 0;
  // The look of the object (icon size and colours), the list's style and columns.
  TItemViewLook look_{32, false};
  std::uint8_t viewStyle_ = 0;
  std::vector<TListViewColumn> columns_;
  std::u16string associatedListView_;
  std::vector<TListViewItem> items_;
  std::vector<TTreeViewNode> nodes_;
  std::unique_ptr<IPrompts> ownPrompts_;
  bool ok_pressed_ = false;
  bool changed_ = false;
  bool showing_ = false;  // the controls are being filled: their change signals are ignored

  QListWidget* list_ = nullptr;
  QTreeWidget* report_ = nullptr;
  QTreeWidget* treeView_ = nullptr;
  QGroupBox* group_ = nullptr;
  QLineEdit* caption_ = nullptr;
  QLabel* icon_ = nullptr;
  QPushButton* selectIcon_ = nullptr;
  QPushButton* defaultIcon_ = nullptr;
  QLabel* subItemsLabel_ = nullptr;
  QPlainTextEdit* subItems_ = nullptr;
  QLabel* actionsPanel_ = nullptr;
  QPushButton* actionsButton_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* addRoot_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* associated_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Edits the items of a ListView or a TreeView object in the item editor ("ListView Item Editor"
// or "TreeView Item Editor"), placed at `position` when both its coordinates are non-zero, else
// centred. Icons are picked with the picture editor, messages and files go to `actions.Prompts`,
// and the items' action lists open in the action editor with `actions`, whose Root also finds
// the tree's associated list view. True, with the object's items replaced, only when OK was
// pressed after a change; false at once for any other kind.
bool DoEditViewItems(TKsObject& object, const TActionsContext& actions, QPoint position = {},
                     QWidget* parent = nullptr);

}  // namespace ks
