#pragma once
// ListView and TreeView: items and nodes from their records, with icons of the record's icon size.
// Selecting a list item or a tree node writes the selection into the record, runs the object's
// change list and then, in a running form, the item's own action list. A tree view fills its
// associated list view with the selected node's items; such a list item stands for the node's
// child of the same index, and Enter, Space or a double click on it selects that child.
#include <QImage>
#include <QPointer>
#include <QTreeWidget>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/objects/kinds/ControlKindsLists.h"
#include "objects/ObjectControl.h"

class QListView;
class QStackedLayout;
class QStandardItemModel;
class QTableView;
class QAbstractItemView;

namespace ks {

class TKsTreeView;

// The icon cell of an item: `cell` big, filled with `back` (or with `transparent` when that is a
// plain colour), the picture stretched over it (an icon is first put at its own size on the cell
// colour), inset by `inset` pixels; then the `transparent` colour, when plain, is see-through.
// Sizes are taken within 1..256. A cell without a picture is the empty cell.
QImage BuildItemIcon(const TPicture& picture, QSize cell, TColor back, TColor transparent,
                     int inset);

// Where a list item's node sits in its tree view: child indexes from the top level down.
using TNodePath = std::vector<int>;

class TKsListView final : public QWidget, public TKsControl {
 public:
  TKsListView(TKsObject& object, const TViewContext& context, QWidget* parent);
  ~TKsListView() override;

  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override;
  // Shows the record's items in its view style.
  void ApplyProperties() override;
  // Before the fade-in: the view style again.
  void Prepare(int phase) override;

  // Replaces the items by copies of `items` (through the item record's stored form), the i-th
  // standing for `links[i]` of `tree` when given. The new list is complete before it replaces
  // the old one: when a copy fails, the old items stay and false is returned.
  bool ReplaceItems(const std::vector<TListViewItem>& items, TKsTreeView* tree,
                    const std::vector<std::optional<TNodePath>>& links);
  // Forgets the item selected last, so that selecting it again runs its actions.
  void ForgetLastItem() { Props().LastItem = -1; }

  // The user selected the item of index `item` in the record (-1: none).
  void ItemSelected(int item);
  // Enter, Space or a double click on the item of index `item`: selects the tree node it
  // stands for.
  void SelectLinkedNode(int item);

  int ItemCount() const;
  // The record's index of the item shown in row `row` (the rows are sorted by caption for the
  // text sort types), or -1.
  int ItemOfRow(int row) const;
  int CurrentItem() const;
  // The text in row `row` as shown.
  QString ItemText(int row, int column = 0) const;
  // The view that shows the current style (the table in report style).
  QAbstractItemView* CurrentView() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TKsListViewProps& Props() const { return PropsAs<TKsListViewProps>(); }
  void FillModel();
  void ApplyViewStyle();

  QStandardItemModel* model_;
  QListView* list_;
  QTableView* table_;
  QStackedLayout* stack_;
  QPointer<TKsTreeView> tree_;
  std::vector<std::optional<TNodePath>> links_;
  // Shown row to the record's item index.
  std::vector<int> order_;
  bool applying_ = false;
};

class TKsTreeView final : public QTreeWidget, public TKsControl {
 public:
  TKsTreeView(TKsObject& object, const TViewContext& context, QWidget* parent);
  ~TKsTreeView() override;

  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override;
  // Builds the nodes and expands those above ExpandLevels.
  void ApplyProperties() override;
  // Before the fade-in: fills the associated list view and forgets its last item.
  void Prepare(int phase) override;

  // The record of the node at `path`, or null.
  TTreeViewNode* NodeAt(const TNodePath& path) const;
  // Selects the node at `path` as the user would (the change and the node's actions follow).
  bool SelectNode(const TNodePath& path);
  void SelectFirstNode() { SelectNode({0}); }
  TNodePath SelectedPath() const;
  QTreeWidgetItem* ItemAt(const TNodePath& path) const;

  // The ListView object named by AssociatedListView among the form's objects, or null.
  TKsListView* AssociatedListView() const;
  // Fills the associated list view with the selected node's items; false when there is none or
  // the copy failed (the list view then keeps what it showed).
  bool BuildListView();

 protected:
  // The classic branches: dotted lines to the nodes (ShowLines) and plus and minus boxes on the
  // nodes that have children (ShowButtons).
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

 private:
  TKsTreeViewProps& Props() const { return PropsAs<TKsTreeViewProps>(); }
  void NodeSelected(QTreeWidgetItem* item);

  bool applying_ = false;
};

}  // namespace ks
