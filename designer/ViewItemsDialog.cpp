/*
 * A modal dialog that edits the items of a list-view object or the nodes of a tree-view object on
 * working copies; CommitTo writes them back only when OK was pressed and changed_ is set. One of
 * three Qt views is built (a tree for a tree view, a table for a report with columns, else an icon
 * or list widget), and ShowItems rebuilds it from the copies. Selection signals call FillGroup,
 * which loads the property group from Current, the model item under the selection. The showing_
 * flag is raised while the dialog itself changes widgets, so their signals are not taken as user
 * edits. For a tree node, EditAssociatedItems opens a nested dialog on a temporary list view built
 * from the node's ListViewItems, whose leading items stand for its children and are locked except
 * for icon and sub-items.
 */
#include "designer/ViewItemsDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "core/stream/StreamReader.h"
#include "core/stream/StreamWriter.h"
#include "designer/ImageEditorDialog.h"
#include "designer/Prompts.h"
#include "objects/ItemViewControls.h"

namespace ks {
namespace {

// Side in pixels of the icon preview in the property group; its label is four larger for the
// frame.
constexpr int kPreviewSize = 48;
// How far right and down from this dialog the nested editor for a node's list items opens.
constexpr int kNestedOffset = 40;

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// `base` followed by the smallest number from 1 that no name of `used` takes.
template <class Names>
std::u16string FreeName(const std::u16string& base, const Names& used) {
  // A set for lookup, so duplicates in `used` do no harm. Example: with ListItem1 and ListItem3
  // taken, n = 1 fails and ListItem2 is returned.
  std::set<std::u16string> names(used.begin(), used.end());
  for (int n = 1;; ++n) {
    std::u16string name = base + QString::number(n).toStdU16String();
    if (!names.contains(name)) return name;
  }
}

std::vector<std::u16string> NamesOf(const std::vector<TListViewItem>& items) {
  std::vector<std::u16string> names;
  for (const TListViewItem& item : items) names.push_back(item.Name);
  return names;
}

// Only the given level is named: nodes elsewhere in the tree are not checked.
std::vector<std::u16string> NamesOf(const std::vector<TTreeViewNode>& nodes) {
  std::vector<std::u16string> names;
  for (const TTreeViewNode& node : nodes) names.push_back(node.Item.Name);
  return names;
}

// The caption starts as the name; every other field keeps TListViewItem's defaults.
TListViewItem NewItem(const std::u16string& name) {
  TListViewItem item;
  item.Name = name;
  item.Caption = name;
  return item;
}

// The children list that holds the node at `path`, and the node's parent (null at the top).
std::vector<TTreeViewNode>* SiblingsOf(std::vector<TTreeViewNode>& top, const TItemPath& path,
                                       TTreeViewNode** parent) {
  *parent = nullptr;
  // Walks every index but the last down through Nodes, the last picking the node within the
  // returned list. Example: path {2, 0, 1} goes to top[2], then its child 0, and returns that
  // child's Nodes, with *parent set to it, when it has an index 1. An empty path or any index out
  // of range gives null.
  std::vector<TTreeViewNode>* nodes = &top;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    if (path[i] < 0 || std::size_t(path[i]) >= nodes->size()) return nullptr;
    *parent = &(*nodes)[std::size_t(path[i])];
    nodes = &(*parent)->Nodes;
  }
  if (path.empty() || path.back() < 0 || std::size_t(path.back()) >= nodes->size()) return nullptr;
  return nodes;
}

TTreeViewNode* NodeAtPath(std::vector<TTreeViewNode>& top, const TItemPath& path) {
  TTreeViewNode* parent = nullptr;
  std::vector<TTreeViewNode>* siblings = SiblingsOf(top, path, &parent);
  return siblings ? &(*siblings)[std::size_t(path.back())] : nullptr;
}

// A copy of an item through its stored form; false (reported with the item's code) when the
// stored form cannot hold it.
bool CopyItemThroughStream(const TListViewItem& item, TListViewItem& copy) {
  // Writing and then reading back gives a copy as the stored form holds it.
  TStreamWriter writer;
  if (!WriteRecord(writer, item)) return false;
  TStreamReader reader(writer.Bytes());
  return ReadRecord(reader, copy);
}

bool EditListItems(TKsObject& object, const TActionsContext& actions, QPoint position,
                   QWidget* parent, const TTreeViewNode* linkedNode) {
  // The props must be of the object's kind, since the form casts them by ObjectType.
  if (!object.Props || object.Props->Kind() != object.ObjectType) return false;
  if (object.ObjectType != otListView && object.ObjectType != otTreeView) return false;
  TViewItemsForm form(object, actions, linkedNode, parent);
  // A position is used only when both coordinates are non-zero; otherwise the dialog keeps its
  // default place.
  if (position.x() != 0 && position.y() != 0) form.move(position);
  form.exec();
  // exec returns however the dialog was closed; CommitTo itself checks for OK and a change.
  return form.CommitTo(object);
}

}  // namespace

TViewItemsForm::TViewItemsForm(const TKsObject& object, const TActionsContext& actions,
                               const TTreeViewNode* linkedNode, QWidget* parent)
    : QDialog(parent),
      actions_(actions),
      tree_(object.ObjectType == otTreeView),
      linkedNode_(tree_ ? nullptr : linkedNode) {
  if (tree_) {
    // EditListItems has checked that Props is of this kind.
    const auto& p = static_cast<const TKsTreeViewProps&>(*object.Props);
    look_ = p;
    associatedListView_ = p.AssociatedListView;
    nodes_ = p.Nodes;
  } else {
    const auto& p = static_cast<const TKsListViewProps&>(*object.Props);
    look_ = p;
    viewStyle_ = p.ViewStyle;
    columns_ = p.Columns;
    items_ = p.Items;
    if (linkedNode_)
      linkedCount_ = int(std::min(items_.size(), linkedNode_->Nodes.size()));
  }
  setWindowTitle(tree_ ? QStringLiteral("TreeView Item Editor")
                       : QStringLiteral("ListView Item Editor"));
  setModal(true);
  // The widgets must exist before ShowItems fills them and FillGroup reads the selection.
  BuildWidgets();
  ShowItems();
  FillGroup();
}

TViewItemsForm::~TViewItemsForm() {
  // The views go with the dialog after this part of it: nothing they say may reach it.
  for (QObject* view : {static_cast<QObject*>(list_), static_cast<QObject*>(report_),
                        static_cast<QObject*>(treeView_)})
    if (view) disconnect(view, nullptr, this, nullptr);
}

void TViewItemsForm::BuildWidgets() {
  auto* layout = new QHBoxLayout(this);
  // The items on the left, as the object shows them: a report with columns in a table, the
  // other list styles (and a report without columns) as icons or a list.
  QWidget* view = nullptr;
  if (tree_) {
    treeView_ = new QTreeWidget(this);
    treeView_->setHeaderHidden(true);
    treeView_->setColumnCount(1);
    view = treeView_;
    connect(treeView_, &QTreeWidget::currentItemChanged, this, [this] {
      if (!showing_) FillGroup();
    });
  } else if (viewStyle_ == 3 && !columns_.empty()) {
    report_ = new QTreeWidget(this);
    report_->setRootIsDecorated(false);
    report_->setColumnCount(int(columns_.size()));
    QStringList headers;
    for (const TListViewColumn& column : columns_) headers << Q(column.Caption);
    report_->setHeaderLabels(headers);
    for (int c = 0; c < int(columns_.size()); ++c)
      report_->setColumnWidth(c, std::clamp(columns_[std::size_t(c)].Width, 20, 400));
    view = report_;
    connect(report_, &QTreeWidget::currentItemChanged, this, [this] {
      if (!showing_) FillGroup();
    });
  } else {
    list_ = new QListWidget(this);
    // Each icon side is clamped to 1 to 256 pixels.
    const QSize cell(std::clamp(look_.IconWidth, 1, 256), std::clamp(look_.IconHeight, 1, 256));
    if (viewStyle_ == 0 || viewStyle_ == 3) {
      list_->setViewMode(QListView::IconMode);
      list_->setWordWrap(true);
      // A cell is at least 72 pixels wide and tall enough for the icon and two lines of caption.
      // Example: a 32×32 icon and 15-pixel lines give 72×70.
      list_->setGridSize(QSize(std::max(cell.width() + 24, 72),
                               cell.height() + 2 * fontMetrics().height() + 8));
    } else {
      list_->setViewMode(QListView::ListMode);
      // Style 1 flows left to right, any other non-icon style top to bottom; both wrap.
      list_->setFlow(viewStyle_ == 1 ? QListView::LeftToRight : QListView::TopToBottom);
      list_->setWrapping(true);
    }
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    view = list_;
    connect(list_, &QListWidget::currentRowChanged, this, [this] {
      if (!showing_) FillGroup();
    });
  }
  // All three views derive from QAbstractItemView, so these settings apply to whichever was built.
  auto* itemView = static_cast<QAbstractItemView*>(view);
  itemView->setIconSize(
      QSize(std::clamp(look_.IconWidth, 1, 256), std::clamp(look_.IconHeight, 1, 256)));
  itemView->setSelectionMode(QAbstractItemView::SingleSelection);
  // No in-place editing: captions change only through the caption field, which keeps the model and
  // view in step.
  itemView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setMinimumSize(260, 320);
  layout->addWidget(view, 1);

  auto* right = new QVBoxLayout;
  layout->addLayout(right);
  auto* commands = new QHBoxLayout;
  add_ = new QPushButton(QStringLiteral("&Add Item"), this);
  addRoot_ = new QPushButton(QStringLiteral("Add Root Item"), this);
  delete_ = new QPushButton(QStringLiteral("&Delete Item"), this);
  clear_ = new QPushButton(QStringLiteral("C&lear"), this);
  for (QPushButton* button : {add_, addRoot_, delete_, clear_}) commands->addWidget(button);
  commands->addStretch();
  right->addLayout(commands);

  group_ = new QGroupBox(QStringLiteral("Item Properties"), this);
  auto* grid = new QGridLayout(group_);
  auto* captionLabel = new QLabel(QStringLiteral("Caption:"), group_);
  caption_ = new QLineEdit(group_);
  captionLabel->setBuddy(caption_);
  grid->addWidget(captionLabel, 0, 0);
  grid->addWidget(caption_, 0, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Icon:"), group_), 1, 0, Qt::AlignTop);
  icon_ = new QLabel(group_);
  icon_->setFixedSize(kPreviewSize + 4, kPreviewSize + 4);
  icon_->setFrameShape(QFrame::StyledPanel);
  icon_->setAlignment(Qt::AlignCenter);
  icon_->setCursor(Qt::PointingHandCursor);
  icon_->installEventFilter(this);
  grid->addWidget(icon_, 1, 1, 2, 1);
  selectIcon_ = new QPushButton(QStringLiteral("&Select..."), group_);
  defaultIcon_ = new QPushButton(QStringLiteral("Default Icon"), group_);
  grid->addWidget(selectIcon_, 1, 2);
  grid->addWidget(defaultIcon_, 2, 2);
  auto* note = new QLabel(QStringLiteral("Please do not select too large image for the icon"),
                          group_);
  note->setWordWrap(true);
  grid->addWidget(note, 3, 1, 1, 3);
  subItemsLabel_ =
      new QLabel(QStringLiteral("Sub Items for Report (one line for one item):"), group_);
  subItems_ = new QPlainTextEdit(group_);
  subItems_->setLineWrapMode(QPlainTextEdit::NoWrap);
  subItems_->setFixedHeight(90);
  grid->addWidget(subItemsLabel_, 4, 0, 1, 4);
  grid->addWidget(subItems_, 5, 0, 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("OnSelect:"), group_), 6, 0);
  actionsPanel_ = new QLabel(group_);
  actionsPanel_->setFrameShape(QFrame::Panel);
  actionsPanel_->setFrameShadow(QFrame::Sunken);
  actionsPanel_->setCursor(Qt::PointingHandCursor);
  actionsPanel_->installEventFilter(this);
  grid->addWidget(actionsPanel_, 6, 1, 1, 2);
  actionsButton_ = new QPushButton(QStringLiteral("..."), group_);
  actionsButton_->setFixedWidth(32);
  grid->addWidget(actionsButton_, 6, 3);
  grid->setColumnStretch(1, 1);
  right->addWidget(group_);

  associated_ =
      new QPushButton(QStringLiteral("Edit Items display in associated ListView Object..."), this);
  right->addWidget(associated_);
  right->addStretch();
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  ok_->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  right->addLayout(buttons);

  // Add Root Item and the associated-list-view button apply only to trees, sub-items only to
  // lists.
  addRoot_->setVisible(tree_);
  associated_->setVisible(tree_);
  subItemsLabel_->setVisible(!tree_);
  subItems_->setVisible(!tree_);

  // Each handler returns early while showing_ is set, so FillGroup filling these fields writes
  // nothing back.
  connect(caption_, &QLineEdit::textChanged, this, &TViewItemsForm::CaptionEdited);
  connect(subItems_, &QPlainTextEdit::textChanged, this, &TViewItemsForm::SubItemsEdited);
  connect(add_, &QPushButton::clicked, this, &TViewItemsForm::AddItem);
  connect(addRoot_, &QPushButton::clicked, this, &TViewItemsForm::AddRootItem);
  connect(delete_, &QPushButton::clicked, this, &TViewItemsForm::DeleteItem);
  connect(clear_, &QPushButton::clicked, this, &TViewItemsForm::ClearItems);
  connect(selectIcon_, &QPushButton::clicked, this, &TViewItemsForm::SelectIcon);
  connect(defaultIcon_, &QPushButton::clicked, this, &TViewItemsForm::DefaultIcon);
  connect(actionsButton_, &QPushButton::clicked, this, &TViewItemsForm::EditItemActions);
  connect(associated_, &QPushButton::clicked, this, &TViewItemsForm::EditAssociatedItems);
  // ok_pressed_ tells CommitTo how the dialog closed; Cancel or closing the window leave it false.
  connect(ok_, &QPushButton::clicked, this, [this] {
    ok_pressed_ = true;
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TViewItemsForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    // A click on the icon or on the actions panel does what its button does, when it may.
    if (watched == icon_ && selectIcon_->isEnabled()) {
      SelectIcon();
      return true;
    }
    if (watched == actionsPanel_ && actionsButton_->isEnabled()) {
      EditItemActions();
      return true;
    }
  }
  // Returning true above consumes the release; other events and widgets go to QDialog.
  return QDialog::eventFilter(watched, event);
}

IPrompts& TViewItemsForm::Prompts() {
  // The context's prompts when given, else a TQtPrompts made on first use and owned by the dialog.
  if (actions_.Prompts) return *actions_.Prompts;
  if (!ownPrompts_) ownPrompts_ = std::make_unique<TQtPrompts>(this);
  return *ownPrompts_;
}

// ---- the view

bool TViewItemsForm::StandsForNode(int index) const { return index >= 0 && index < linkedCount_; }

const TTreeViewNode* TViewItemsForm::LinkedChild(int index) const {
  // linkedCount_ is set only with linkedNode_, to at most its child count, so the index is in
  // range.
  return StandsForNode(index) ? &linkedNode_->Nodes[std::size_t(index)] : nullptr;
}

QIcon TViewItemsForm::ItemIcon(int index) const {
  // The item's own icon, else the icon of the node it stands for.
  const TPicture* icon = &items_[std::size_t(index)].Icon;
  // An item with an empty icon shows the icon of the node it stands for.
  if (const TTreeViewNode* child = LinkedChild(index); child && icon->Empty())
    icon = &child->Item.Icon;
  return QIcon(QPixmap::fromImage(BuildItemIcon(*icon, QSize(look_.IconWidth, look_.IconHeight),
                                                look_.BackColor, look_.IconTransparentColor, 0)));
}

QIcon TViewItemsForm::NodeIcon(const TTreeViewNode& node) const {
  // A tree's icon cell is inset by one pixel.
  return QIcon(QPixmap::fromImage(BuildItemIcon(node.Item.Icon,
                                                QSize(look_.IconWidth, look_.IconHeight),
                                                look_.BackColor, look_.IconTransparentColor, 1)));
}

void TViewItemsForm::ShowItems() {
  // The old value is saved and restored, so nested calls leave showing_ as the outer caller set
  // it.
  const bool was = std::exchange(showing_, true);
  if (treeView_) {
    treeView_->clear();
    // The lambda takes itself to recurse. The widget mirrors nodes_ index for index, which
    // TreeItemAt and SelectedNode rely on.
    auto add = [this](auto& self, const std::vector<TTreeViewNode>& nodes,
                      QTreeWidgetItem* parent) -> void {
      for (const TTreeViewNode& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(treeView_);
        item->setText(0, Q(node.Item.Caption));
        item->setIcon(0, NodeIcon(node));
        self(self, node.Nodes, item);
      }
    };
    add(add, nodes_, nullptr);
    treeView_->expandAll();
  } else if (report_) {
    report_->clear();
    for (int i = 0; i < int(items_.size()); ++i) {
      auto* row = new QTreeWidgetItem(report_);
      row->setIcon(0, ItemIcon(i));
      row->setText(0, Q(items_[std::size_t(i)].Caption));
    }
    for (int i = 0; i < int(items_.size()); ++i) {
      // Sub-items in the columns after the first.
      QString sub = Q(items_[std::size_t(i)].SubItems);
      sub.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      // Stored sub-items are CR LF separated; line k fills column k + 1, missing lines leave cells
      // blank, surplus lines are not shown. Example: "a\r\nb" with four columns gives a, b and a
      // blank cell.
      const QStringList lines = sub.isEmpty() ? QStringList() : sub.split(u'\n');
      for (int c = 1; c < int(columns_.size()); ++c)
        report_->topLevelItem(i)->setText(c, c - 1 < lines.size() ? lines[c - 1] : QString());
    }
  } else {
    list_->clear();
    for (int i = 0; i < int(items_.size()); ++i)
      list_->addItem(new QListWidgetItem(ItemIcon(i), Q(items_[std::size_t(i)].Caption)));
  }
  showing_ = was;
}

QTreeWidgetItem* TViewItemsForm::TreeItemAt(const TItemPath& path) const {
  QTreeWidgetItem* item = nullptr;
  // Follows the path from the top level down; an index out of range gives null, and so does an
  // empty path, which SelectNode uses to clear the selection.
  for (const int i : path) {
    const int count = item ? item->childCount() : treeView_->topLevelItemCount();
    if (i < 0 || i >= count) return nullptr;
    item = item ? item->child(i) : treeView_->topLevelItem(i);
  }
  return item;
}

int TViewItemsForm::SelectedItem() const {
  if (list_) return list_->currentRow();
  // A report has only top-level rows, so the row index is the item index; a tree gives -1.
  if (report_ && report_->currentItem()) return report_->indexOfTopLevelItem(report_->currentItem());
  return -1;
}

TItemPath TViewItemsForm::SelectedNode() const {
  TItemPath path;
  if (!treeView_) return path;
  // Climbs from the current item to the top, inserting each index at the front; empty with nothing
  // selected.
  for (QTreeWidgetItem* item = treeView_->currentItem(); item; item = item->parent())
    path.insert(path.begin(), item->parent() ? item->parent()->indexOfChild(item)
                                             : treeView_->indexOfTopLevelItem(item));
  return path;
}

void TViewItemsForm::SelectItem(int index) {
  const bool was = std::exchange(showing_, true);
  if (list_) {
    // Signals are muted while the selection moves; FillGroup then runs once for the new selection.
    list_->setCurrentRow(index);
    if (index < 0) list_->clearSelection();
  } else if (report_) {
    QTreeWidgetItem* row = report_->topLevelItem(index);
    report_->setCurrentItem(row);
    if (!row) report_->clearSelection();
  }
  showing_ = was;
  FillGroup();
}

void TViewItemsForm::SelectNode(const TItemPath& path) {
  if (!treeView_) return;
  const bool was = std::exchange(showing_, true);
  QTreeWidgetItem* item = TreeItemAt(path);
  treeView_->setCurrentItem(item);
  if (!item) treeView_->clearSelection();
  showing_ = was;
  FillGroup();
}

// The item is found from the selection on every call; the pointer holds only until nodes_ or
// items_ change.
TListViewItem* TViewItemsForm::Current() {
  if (tree_) {
    TTreeViewNode* node = NodeAtPath(nodes_, SelectedNode());
    return node ? &node->Item : nullptr;
  }
  const int index = SelectedItem();
  return index >= 0 && index < int(items_.size()) ? &items_[std::size_t(index)] : nullptr;
}

// Only the selected row's caption and icon are updated, not the whole view, so selection and
// scrolling stay.
void TViewItemsForm::RefreshCurrentRow() {
  const TListViewItem* item = Current();
  if (!item) return;
  const bool was = std::exchange(showing_, true);
  if (treeView_) {
    QTreeWidgetItem* row = treeView_->currentItem();
    row->setText(0, Q(item->Caption));
    row->setIcon(0, NodeIcon(*NodeAtPath(nodes_, SelectedNode())));
  } else {
    const int index = SelectedItem();
    if (list_) {
      list_->item(index)->setText(Q(item->Caption));
      list_->item(index)->setIcon(ItemIcon(index));
    } else {
      report_->topLevelItem(index)->setText(0, Q(item->Caption));
      report_->topLevelItem(index)->setIcon(0, ItemIcon(index));
    }
  }
  showing_ = was;
}

// ---- the group

void TViewItemsForm::FillGroup() {
  const bool was = std::exchange(showing_, true);
  const TListViewItem* item = Current();
  // Only a list item can stand for a node; a tree's nodes are never locked.
  const bool linked = !tree_ && StandsForNode(SelectedItem());
  group_->setEnabled(item != nullptr);
  delete_->setEnabled(item != nullptr);
  // An item that stands for a tree node keeps its caption and actions: only its icon and
  // sub-items are edited.
  for (QWidget* w : group_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    w->setEnabled(!linked);
  // These stay enabled for a linked item; with no item the disabled group still disables them all.
  for (QWidget* w : {static_cast<QWidget*>(icon_), static_cast<QWidget*>(selectIcon_),
                     static_cast<QWidget*>(defaultIcon_), static_cast<QWidget*>(subItemsLabel_),
                     static_cast<QWidget*>(subItems_)})
    w->setEnabled(true);
  caption_->setText(item ? Q(item->Caption) : QString());
  QString sub = item ? Q(item->SubItems) : QString();
  // The editor shows LF only; SubItemsEdited turns line ends back into CR LF.
  sub.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  subItems_->setPlainText(sub);
  if (item) {
    const TPicture* picture = &item->Icon;
    if (const TTreeViewNode* child = LinkedChild(SelectedItem()); child && picture->Empty())
      picture = &child->Item.Icon;
    // The preview is drawn at 48 pixels with clNone as its transparent colour rather than the
    // object's.
    icon_->setPixmap(QPixmap::fromImage(BuildItemIcon(
        *picture, QSize(kPreviewSize, kPreviewSize), look_.BackColor, clNone, 0)));
  } else {
    icon_->clear();
  }
  actionsPanel_->setText(item && !item->ObjectItemActions.empty() ? QStringLiteral("[Actions]")
                                                                  : QStringLiteral("[None]"));
  // Enabled only when Clear would remove something: any node, or items beyond the linked ones.
  clear_->setEnabled(tree_ ? !nodes_.empty() : int(items_.size()) > linkedCount_);
  associated_->setEnabled(item != nullptr);
  showing_ = was;
}

void TViewItemsForm::CaptionEdited(const QString& text) {
  TListViewItem* item = Current();
  // Ignored while showing_ is set, so FillGroup setting the text does not write it back.
  if (showing_ || !item) return;
  item->Caption = text.toStdU16String();
  RefreshCurrentRow();
  MarkChanged();
}

void TViewItemsForm::SubItemsEdited() {
  TListViewItem* item = Current();
  if (showing_ || !item || tree_) return;
  QString text = subItems_->toPlainText();
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  item->SubItems = text.toStdU16String();
  if (report_) {
    const int index = SelectedItem();
    // Columns fill from the editor's lines as ShowItems does, without rebuilding the view.
    const QStringList lines = subItems_->toPlainText().split(u'\n');
    for (int c = 1; c < int(columns_.size()); ++c)
      report_->topLevelItem(index)->setText(c, c - 1 < lines.size() ? lines[c - 1] : QString());
  }
  MarkChanged();
}

void TViewItemsForm::SelectIcon() {
  TListViewItem* item = Current();
  if (!item) return;
  TPicture picture = item->Icon;
  // EditImage works on a copy; on cancel the item keeps its icon.
  if (!EditImage(picture, false, Prompts(), this)) return;
  // The dialog was modal: the selection is the same.
  item = Current();
  if (!item) return;
  item->Icon = std::move(picture);
  RefreshCurrentRow();
  FillGroup();
  MarkChanged();
}

void TViewItemsForm::DefaultIcon() {
  TListViewItem* item = Current();
  if (!item) return;
  // An empty picture, so the view falls back to a linked node's icon where there is one.
  item->Icon = TPicture{};
  RefreshCurrentRow();
  FillGroup();
  MarkChanged();
}

void TViewItemsForm::EditItemActions() {
  TListViewItem* item = Current();
  // Items that stand for nodes keep their actions.
  if (!item || (!tree_ && StandsForNode(SelectedItem()))) return;
  if (!EditActions(item->ObjectItemActions, actions_, QStringLiteral("Actions (OnSelected)"),
                   this))
    return;
  FillGroup();
  MarkChanged();
}

// ---- adding and deleting

void TViewItemsForm::AddItem() {
  if (!tree_) {
    // Example: with ListItem1 and ListItem2 present the new item is ListItem3; it is appended and
    // selected.
    items_.push_back(NewItem(FreeName(u"ListItem", NamesOf(items_))));
    ShowItems();
    SelectItem(int(items_.size()) - 1);
    MarkChanged();
    return;
  }
  TItemPath path = SelectedNode();
  TTreeViewNode* parent = NodeAtPath(nodes_, path);
  // With no node selected, the new node goes to the top level.
  if (!parent) {
    AddRootItem();
    return;
  }
  const std::u16string name = FreeName(u"TreeNode", NamesOf(parent->Nodes));
  // The node's items for the associated list view: the i-th stands for the i-th child. A node
  // that had children but no such items gets one per child first.
  std::vector<TListViewItem>& shown = parent->Item.ListViewItems;
  if (shown.empty())
    for (const TTreeViewNode& child : parent->Nodes) {
      TListViewItem entry = NewItem(child.Item.Name);
      entry.Caption = child.Item.Caption;
      shown.push_back(std::move(entry));
    }
  // The list item and the child are both appended, so each lands last in its list.
  shown.push_back(NewItem(name));
  TTreeViewNode node;
  node.Item = NewItem(name);
  parent->Nodes.push_back(std::move(node));
  // The path now names the new child, which is then selected.
  path.push_back(int(parent->Nodes.size()) - 1);
  ShowItems();
  SelectNode(path);
  MarkChanged();
}

void TViewItemsForm::AddRootItem() {
  if (!tree_) return;
  TTreeViewNode node;
  node.Item = NewItem(FreeName(u"TreeNode", NamesOf(nodes_)));
  nodes_.push_back(std::move(node));
  ShowItems();
  SelectNode({int(nodes_.size()) - 1});
  MarkChanged();
}

void TViewItemsForm::DeleteItem() {
  if (!tree_) {
    const int index = SelectedItem();
    if (index < 0 || index >= int(items_.size())) return;
    // Linked items come from the node's children and cannot be removed here.
    if (StandsForNode(index)) {
      Prompts().Message(QStringLiteral("Delete Item"),
                        QStringLiteral("Can not delete the item that is associated with a "
                                       "TreeVeiw item."),
                        msInformation);
      return;
    }
    items_.erase(items_.begin() + index);
    ShowItems();
    // Selects the same index, now the next item, else the last; an emptied list gives -1 and no
    // selection. Example: deleting index 4 of 5 selects 3.
    SelectItem(std::min(index, int(items_.size()) - 1));
    MarkChanged();
    return;
  }
  TItemPath path = SelectedNode();
  TTreeViewNode* parent = nullptr;
  // SiblingsOf also gives the parent, whose matching list item must go too.
  std::vector<TTreeViewNode>* siblings = SiblingsOf(nodes_, path, &parent);
  if (!siblings) return;
  const std::size_t index = std::size_t(path.back());
  siblings->erase(siblings->begin() + std::ptrdiff_t(index));
  // The parent's list item that stood for the node goes with it.
  if (parent && index < parent->Item.ListViewItems.size())
    parent->Item.ListViewItems.erase(parent->Item.ListViewItems.begin() + std::ptrdiff_t(index));
  // The next sibling, else the one before, else the parent.
  if (siblings->empty())
    path.pop_back();
  else
    path.back() = std::min(path.back(), int(siblings->size()) - 1);
  ShowItems();
  SelectNode(path);
  MarkChanged();
}

void TViewItemsForm::ClearItems() {
  if (tree_) {
    if (nodes_.empty()) return;
    nodes_.clear();
  } else {
    // The items that stand for tree nodes stay.
    if (int(items_.size()) <= linkedCount_) return;
    // The first linkedCount_ items stand for nodes and are kept.
    items_.resize(std::size_t(linkedCount_));
  }
  ShowItems();
  if (tree_)
    SelectNode({});
  else
    SelectItem(-1);
  MarkChanged();
}

// ---- the associated list view's items of a node

void TViewItemsForm::EditAssociatedItems() {
  // Only a tree with a selected node has items to edit.
  TTreeViewNode* node = tree_ ? NodeAtPath(nodes_, SelectedNode()) : nullptr;
  if (!node) return;
  const TKsObject* associated =
      actions_.Root && !associatedListView_.empty()
          ? GetKsObjectFromName(*actions_.Root, associatedListView_)
          : nullptr;
  // A missing or wrong associated object is reported, but the editor still opens, with the default
  // icon size.
  if (!associated || associated->ObjectType != otListView || !associated->Props ||
      associated->Props->Kind() != otListView) {
    associated = nullptr;
    Prompts().Message(QStringLiteral("Associated ListView"),
                      QStringLiteral("The TreeView has no Associated ListView, you can set the "
                                     "AssociatedListView property of the TreeView."),
                      msInformation);
  }
  // A hidden list view of the node's items, with the associated list view's icon size.
  std::unique_ptr<TKsObject> temporary = NewKsObject();
  temporary->ObjectType = otListView;
  auto props = std::make_unique<TKsListViewProps>();
  if (associated) {
    const auto& look = static_cast<const TKsListViewProps&>(*associated->Props);
    props->IconWidth = look.IconWidth;
    props->IconHeight = look.IconHeight;
  }
  // `items` refers into props; moving the unique_ptr into the temporary object keeps the same
  // vector, so the reference stays valid.
  props->Items = node->Item.ListViewItems;
  auto& items = props->Items;
  temporary->Props = std::move(props);
  const QPoint at = pos() + QPoint(kNestedOffset, kNestedOffset);
  // The node is passed as the linked node, so the leading items stand for its children; true means
  // the nested dialog committed into the temporary object.
  if (!EditListItems(*temporary, actions_, at, this, node)) return;
  // Each item is copied through its stored form; the copying stops at the first that fails.
  std::vector<TListViewItem> copies;
  for (const TListViewItem& item : items) {
    TListViewItem copy;
    // A failed copy ends the list at that item; it and all after it are dropped.
    if (!CopyItemThroughStream(item, copy)) break;
    copies.push_back(std::move(copy));
  }
  node->Item.ListViewItems = std::move(copies);
  MarkChanged();
}

bool TViewItemsForm::CommitTo(TKsObject& object) const {
  // Nothing is written unless OK was pressed, something changed and the props are of the object's
  // kind.
  if (!ok_pressed_ || !changed_ || !object.Props || object.Props->Kind() != object.ObjectType)
    return false;
  // The object's type must match the mode the form was built in.
  if (object.ObjectType == otTreeView && tree_) {
    static_cast<TKsTreeViewProps&>(*object.Props).Nodes = nodes_;
    return true;
  }
  if (object.ObjectType == otListView && !tree_) {
    static_cast<TKsListViewProps&>(*object.Props).Items = items_;
    return true;
  }
  return false;
}

bool DoEditViewItems(TKsObject& object, const TActionsContext& actions, QPoint position,
                     QWidget* parent) {
  // The top-level entry: no linked node, so every item can be edited in full.
  return EditListItems(object, actions, position, parent, nullptr);
}

}  // namespace ks
