/*
 * Edits a menu as a tree whose nodes each hold a copy of one menu item's fields. The constructor
 * loads the items into nodes, and choosing a node fills the property group while `showing_` keeps
 * the widgets' change signals from writing back. Edits through the widgets reach the current
 * node's record via `EditSelected`, which sets `changed_`. Dragging a node moves it before the
 * target. `DoMenuEdit` rebuilds the menu from the tree only on OK after a change, and only if the
 * whole build succeeds.
 */
#include "designer/MenuEditorDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "core/model/ShortCutText.h"
#include "designer/ImageEditorDialog.h"
#include "designer/OwnDropTree.h"
#include "designer/Prompts.h"
#include "render/PictureImage.h"

namespace ks {
namespace {

// Passes the length explicitly, so the view needs no terminating zero.
QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The preview label is 4 pixels larger than this so its box frame fits around the image.
constexpr int kImagePreviewSize = 32;

// A node of the tree with the record of its menu item; freeing the node frees its record.
class TMenuNode final : public QTreeWidgetItem {
 public:
  // A type of its own, so `ItemData` can tell these nodes from other items before its
  // `static_cast`.
  static constexpr int kType = QTreeWidgetItem::UserType + 1;
  // The drag and drop flags let the tree move nodes by dragging.
  TMenuNode() : QTreeWidgetItem(kType) {
    setFlags(flags() | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
  }
  TItemData Data;
};

// For example "&File" becomes "File". The tree and the record keep the stripped text, and
// `BuildItems` copies that record caption back into the menu.
QString RemoveAmpersands(std::u16string_view caption) {
  return Q(caption).remove(QLatin1Char('&'));
}

// The children of `parent`, or the top-level nodes for none.
int ChildCount(QTreeWidget& tree, QTreeWidgetItem* parent) {
  return parent ? parent->childCount() : tree.topLevelItemCount();
}
// Follows the same rule as `ChildCount`; `index` must be below that count.
QTreeWidgetItem* Child(QTreeWidget& tree, QTreeWidgetItem* parent, int index) {
  return parent ? parent->child(index) : tree.topLevelItem(index);
}

// The fields the record and the menu item share by name.
template <class From, class To>
void CopyFlags(const From& from, To& to) {
  // Works in both directions because the two types share these field names: item to record in
  // `LoadItems`, record to item in `BuildItems`.
  to.RadioItem = from.RadioItem;
  to.GroupIndex = from.GroupIndex;
  to.Enabled = from.Enabled;
  to.Default = from.Default;
  to.Checked = from.Checked;
  to.AutoCheck = from.AutoCheck;
  to.Visible = from.Visible;
}

// "MenuItem" + the smallest n from 1 that no node among `parent`'s children is named.
std::u16string NewItemName(QTreeWidget& tree, QTreeWidgetItem* parent) {
  // Only the siblings under `parent` are checked, and nodes without a record are ignored. With
  // "MenuItem1" and "MenuItem3" present, "MenuItem2" is returned.
  for (int n = 1;; ++n) {
    const std::u16string name = u"MenuItem" + QString::number(n).toStdU16String();
    bool used = false;
    for (int i = 0; i < ChildCount(tree, parent) && !used; ++i) {
      const TItemData* data = TMenuEditorForm::ItemData(Child(tree, parent, i));
      used = data && data->Name == name;
    }
    if (!used) return name;
  }
}

// A menu image is a bitmap: another graphic is redrawn as one. An empty picture for a graphic
// that cannot be drawn.
TPicture AsBitmap(const TPicture& picture) {
  // An empty picture or a bitmap comes back unchanged. Any other graphic is drawn to an image and
  // wrapped again as a bitmap, and a null image gives an empty picture, which `SelectImage` then
  // refuses.
  if (picture.Empty() || picture.GraphicClass() == gcBitmap) return picture;
  const QImage image = PictureToImage(picture);
  if (image.isNull()) return {};
  return ImagePicture(image, gcBitmap);
}

void ExpandSubTree(QTreeWidgetItem* node) {
  node->setExpanded(true);
  for (int i = 0; i < node->childCount(); ++i) ExpandSubTree(node->child(i));
}

// Walks the nodes depth first in tree order and skips nodes without a record. If one `SetHint`
// fails at any depth, the whole build returns false, and `BuildMenu` then discards the partly
// filled list.
bool BuildItems(QTreeWidget& tree, QTreeWidgetItem* parent, TKsMenuItems& items) {
  for (int i = 0; i < ChildCount(tree, parent); ++i) {
    QTreeWidgetItem* node = Child(tree, parent, i);
    const TItemData* data = TMenuEditorForm::ItemData(node);
    if (!data) continue;
    auto item = std::make_unique<TKsMenuItem>();
    item->Caption = data->Caption;
    item->ShortCut = data->ShotCut;
    CopyFlags(*data, *item);
    item->Glyph = data->Image;
    // Every hint carries the mark and the packed list, even an empty one.
    if (!item->SetHint(data->Name, data->ClickActions)) return false;
    if (!BuildItems(tree, node, item->Items)) return false;
    items.push_back(std::move(item));
  }
  return true;
}

}  // namespace

// Loading happens inside `showing_` so that filling the widgets marks nothing as changed.
// `FillGroup` is called after selecting the first item because an empty tree selects nothing and
// emits no signal, leaving the group to be disabled here.
TMenuEditorForm::TMenuEditorForm(const TKsMenuItems& menu, TActionsContext actions,
                                 QWidget* parent)
    : QDialog(parent), actions_(std::move(actions)) {
  setWindowTitle(QStringLiteral("Menu Editor"));
  setModal(true);
  BuildWidgets();
  showing_ = true;
  LoadItems(menu, nullptr);
  tree_->expandAll();
  showing_ = false;
  if (tree_->topLevelItemCount() > 0) tree_->setCurrentItem(tree_->topLevelItem(0));
  FillGroup();
}

void TMenuEditorForm::BuildWidgets() {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* tree = new TOwnDropTree(this);
  tree->Dropped = [this](QTreeWidgetItem* source, QTreeWidgetItem* target, QDropEvent&) {
    DropNode(source, target);
  };
  tree_ = tree;
  tree_->setHeaderHidden(true);
  tree_->setMinimumWidth(200);
  top->addWidget(tree_, 1);

  group_ = new QGroupBox(QStringLiteral("Menu Item Properties"), this);
  auto* grid = new QGridLayout(group_);
  int row = 0;
  // The editor spans columns 1 and 2 unless an extra widget takes column 2. The label is returned
  // so a row can be hidden.
  auto addRow = [&](const QString& label, QWidget* editor, QWidget* extra = nullptr) {
    auto* text = new QLabel(label, group_);
    grid->addWidget(text, row, 0);
    grid->addWidget(editor, row, 1, 1, extra ? 1 : 2);
    if (extra) grid->addWidget(extra, row, 2);
    ++row;
    return text;
  };
  caption_ = new QLineEdit(group_);
  addRow(QStringLiteral("Caption:"), caption_);
  shortCut_ = new QComboBox(group_);
  shortCut_->setEditable(true);
  shortCut_->setInsertPolicy(QComboBox::NoInsert);
  for (const std::u16string& text : FixedShortCutTexts()) shortCut_->addItem(Q(text));
  addRow(QStringLiteral("Shot Cut:"), shortCut_);
  image_ = new QLabel(group_);
  image_->setFixedSize(kImagePreviewSize + 4, kImagePreviewSize + 4);
  image_->setFrameShape(QFrame::Box);
  image_->setScaledContents(true);
  image_->setCursor(Qt::PointingHandCursor);
  image_->installEventFilter(this);
  selectImage_ = new QPushButton(QStringLiteral("Select..."), group_);
  addRow(QStringLiteral("Image:"), image_, selectImage_);
  actionsPanel_ = new QLabel(group_);
  actionsPanel_->setFrameShape(QFrame::Panel);
  actionsPanel_->setFrameShadow(QFrame::Sunken);
  actionsPanel_->setCursor(Qt::PointingHandCursor);
  actionsPanel_->installEventFilter(this);
  actionsButton_ = new QPushButton(QStringLiteral("..."), group_);
  actionsButton_->setFixedWidth(32);
  addRow(QStringLiteral("OnClick:"), actionsPanel_, actionsButton_);
  name_ = new QLineEdit(group_);
  // The Name row is hidden, but `FillGroup` still fills `name_`, and each record keeps its name.
  QLabel* nameLabel = addRow(QStringLiteral("Name:"), name_);
  nameLabel->hide();
  name_->hide();
  groupIndex_ = new QSpinBox(group_);
  // The range 0..255 matches the `std::uint8_t` cast in the change handler.
  groupIndex_->setRange(0, 255);
  addRow(QStringLiteral("GroupIndex:"), groupIndex_);
  radioItem_ = new QCheckBox(QStringLiteral("RadioItem"), group_);
  checked_ = new QCheckBox(QStringLiteral("Checked"), group_);
  enabled_ = new QCheckBox(QStringLiteral("Enabled"), group_);
  visible_ = new QCheckBox(QStringLiteral("Visible"), group_);
  default_ = new QCheckBox(QStringLiteral("Default"), group_);
  autoCheck_ = new QCheckBox(QStringLiteral("AutoCheck"), group_);
  QCheckBox* checks[] = {radioItem_, checked_, enabled_, visible_, default_, autoCheck_};
  // Places the six boxes in three rows of two: row `row + i / 2`, column `1 + i % 2`. For example
  // `visible_` (i = 3) goes to the second row, column 2.
  for (int i = 0; i < 6; ++i) grid->addWidget(checks[i], row + i / 2, 1 + i % 2);
  grid->setRowStretch(row + 3, 1);
  grid->setColumnStretch(1, 1);
  top->addWidget(group_, 1);
  layout->addLayout(top, 1);

  auto* buttons = new QHBoxLayout;
  addRoot_ = new QPushButton(QStringLiteral("Add Root Item"), this);
  addSub_ = new QPushButton(QStringLiteral("Add Sub Item"), this);
  delete_ = new QPushButton(QStringLiteral("Delete Item"), this);
  okButton_ = new QPushButton(QStringLiteral("&OK"), this);
  cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
  okButton_->setDefault(true);  // Enter in an edit presses OK, never another button
  for (QPushButton* button : {addRoot_, addSub_, delete_}) buttons->addWidget(button);
  buttons->addStretch();
  for (QPushButton* button : {okButton_, cancelButton_}) buttons->addWidget(button);
  layout->addLayout(buttons);
  resize(600, 400);

  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { FillGroup(); });
  // `currentItem()` is not null here, because `EditSelected` runs the edit only when the current
  // node has a record.
  connect(caption_, &QLineEdit::textChanged, this, [this](const QString& text) {
    EditSelected([&](TItemData& data) {
      data.Caption = text.toStdU16String();
      tree_->currentItem()->setText(0, text);
    });
  });
  // The typed text is converted to a shortcut on every keystroke.
  connect(shortCut_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    EditSelected([&](TItemData& data) { data.ShotCut = TextToShortCut(text.toStdU16String()); });
  });
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
    EditSelected([&](TItemData& data) { data.Name = text.toStdU16String(); });
  });
  connect(groupIndex_, &QSpinBox::valueChanged, this, [this](int value) {
    EditSelected([&](TItemData& data) { data.GroupIndex = static_cast<std::uint8_t>(value); });
  });
  // Pairs each box with the record member it sets, so a single handler form serves all six boxes.
  const std::pair<QCheckBox*, bool TItemData::*> flags[] = {
      {radioItem_, &TItemData::RadioItem}, {checked_, &TItemData::Checked},
      {enabled_, &TItemData::Enabled},     {visible_, &TItemData::Visible},
      {default_, &TItemData::Default},     {autoCheck_, &TItemData::AutoCheck}};
  for (const auto& [box, field] : flags) {
    // `field = field` copies the binding into the lambda, because C++17 lambdas cannot capture
    // structured bindings.
    connect(box, &QCheckBox::toggled, this, [this, field = field](bool on) {
      EditSelected([&](TItemData& data) { data.*field = on; });
    });
  }
  connect(selectImage_, &QPushButton::clicked, this, [this] { SelectImage(); });
  connect(actionsButton_, &QPushButton::clicked, this, [this] { EditClickActions(); });
  connect(addRoot_, &QPushButton::clicked, this, &TMenuEditorForm::AddRootItem);
  connect(addSub_, &QPushButton::clicked, this, &TMenuEditorForm::AddSubItem);
  connect(delete_, &QPushButton::clicked, this, &TMenuEditorForm::DeleteItem);
  // `ok_` is set before `accept()`; `Ok()` reports it after `exec()` returns.
  connect(okButton_, &QPushButton::clicked, this, [this] {
    ok_ = true;
    accept();
  });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// Null items are skipped, and each item's sub-items are loaded under its node. The record's name
// comes from the item's visible hint.
void TMenuEditorForm::LoadItems(const TKsMenuItems& items, QTreeWidgetItem* parent) {
  for (const auto& item : items) {
    if (!item) continue;
    auto* node = new TMenuNode;
    TItemData& data = node->Data;
    data.Caption = RemoveAmpersands(item->Caption).toStdU16String();
    data.ShotCut = item->ShortCut;
    data.Image = item->Glyph;
    CopyFlags(*item, data);
    data.Name = item->VisibleHint();
    item->Actions(data.ClickActions);  // a list that does not read is reported and left empty
    node->setText(0, Q(data.Caption));
    if (parent) parent->addChild(node);
    else tree_->addTopLevelItem(node);
    LoadItems(item->Items, node);
  }
}

// Returns null for a null node or for any item that is not a menu node.
TItemData* TMenuEditorForm::ItemData(QTreeWidgetItem* node) {
  if (!node || node->type() != TMenuNode::kType) return nullptr;
  return &static_cast<TMenuNode*>(node)->Data;
}

TItemData* TMenuEditorForm::SelectedData() const { return ItemData(tree_->currentItem()); }

template <class Edit>
void TMenuEditorForm::EditSelected(Edit edit) {
  if (showing_) return;
  TItemData* data = SelectedData();
  if (!data) return;
  edit(*data);
  changed_ = true;
}

// With no selection, the group and the sub-item and delete buttons are disabled, and a default
// record's values are shown with a blank caption and name. The combo box index is cleared before
// its text is set so that a previous list choice does not stay.
void TMenuEditorForm::FillGroup() {
  const TItemData* data = SelectedData();
  addSub_->setEnabled(data != nullptr);
  delete_->setEnabled(data != nullptr);
  group_->setEnabled(data != nullptr);
  showing_ = true;
  const TItemData empty;
  const TItemData& shown = data ? *data : empty;
  caption_->setText(data ? Q(shown.Caption) : QString());
  shortCut_->setCurrentIndex(-1);
  shortCut_->setEditText(Q(ShortCutToText(shown.ShotCut)));
  name_->setText(data ? Q(shown.Name) : QString());
  groupIndex_->setValue(shown.GroupIndex);
  radioItem_->setChecked(shown.RadioItem);
  checked_->setChecked(shown.Checked);
  enabled_->setChecked(shown.Enabled);
  visible_->setChecked(shown.Visible);
  default_->setChecked(shown.Default);
  autoCheck_->setChecked(shown.AutoCheck);
  ShowImage(shown);
  ShowActions(shown);
  showing_ = false;
}

void TMenuEditorForm::ShowImage(const TItemData& data) {
  const QImage image = PictureToImage(data.Image);
  if (image.isNull()) image_->clear();
  else image_->setPixmap(QPixmap::fromImage(image));
}

void TMenuEditorForm::ShowActions(const TItemData& data) {
  actionsPanel_->setText(data.ClickActions.empty() ? QStringLiteral("[None]")
                                                   : QStringLiteral("[Actions]"));
}

// The new node's name is the first free one among its siblings and also serves as its caption.
// Making it current refills the group.
QTreeWidgetItem* TMenuEditorForm::AddItem(QTreeWidgetItem* parent) {
  auto* node = new TMenuNode;
  node->Data.Name = NewItemName(*tree_, parent);
  node->Data.Caption = node->Data.Name;
  node->setText(0, Q(node->Data.Caption));
  if (parent) {
    parent->addChild(node);
    parent->setExpanded(true);
  } else {
    tree_->addTopLevelItem(node);
  }
  changed_ = true;
  tree_->setCurrentItem(node);
  return node;
}

void TMenuEditorForm::AddRootItem() { AddItem(nullptr); }

void TMenuEditorForm::AddSubItem() {
  if (QTreeWidgetItem* selected = tree_->currentItem()) AddItem(selected);
}

void TMenuEditorForm::DeleteItem() {
  QTreeWidgetItem* selected = tree_->currentItem();
  if (!selected) return;
  // The group is refilled afterwards for whichever node is current then.
  delete selected;  // the node's sub-items and every record go with it
  changed_ = true;
  FillGroup();
}

// Uses the caller's prompts when given, else local Qt prompts. It edits a copy and returns false
// when the edit is cancelled, cannot be made a bitmap or gives the same picture.
bool TMenuEditorForm::SelectImage() {
  TItemData* data = SelectedData();
  if (!data) return false;
  TPicture picture = data->Image;
  TQtPrompts ownPrompts(this);
  IPrompts& prompts = actions_.Prompts ? *actions_.Prompts : ownPrompts;
  if (!EditImage(picture, false, prompts, this)) return false;
  TPicture bitmap = AsBitmap(picture);
  // A graphic that cannot be drawn as a bitmap leaves the item's image as it was.
  if (bitmap.Empty() && !picture.Empty()) return false;
  if (bitmap == data->Image) return false;
  data->Image = std::move(bitmap);
  changed_ = true;
  ShowImage(*data);
  return true;
}

bool TMenuEditorForm::EditClickActions() {
  TItemData* data = SelectedData();
  if (!data) return false;
  if (!EditActions(data->ClickActions, actions_, QStringLiteral("Actions (OnClick)"), this))
    return false;
  changed_ = true;
  ShowActions(*data);
  return true;
}

// The source is removed first and then inserted at the target's index, so it lands before the
// target as a sibling and never becomes its child. For example, with A, B and C, dropping A on C
// gives B, A, C.
bool TMenuEditorForm::DropNode(QTreeWidgetItem* source, QTreeWidgetItem* target) {
  if (!source || !target || source == target) return false;
  // A node cannot go inside its own sub-tree.
  for (QTreeWidgetItem* up = target->parent(); up; up = up->parent())
    if (up == source) return false;
  QTreeWidgetItem* oldParent = source->parent();
  if (oldParent) oldParent->takeChild(oldParent->indexOfChild(source));
  else tree_->takeTopLevelItem(tree_->indexOfTopLevelItem(source));
  QTreeWidgetItem* newParent = target->parent();
  if (newParent) newParent->insertChild(newParent->indexOfChild(target), source);
  else tree_->insertTopLevelItem(tree_->indexOfTopLevelItem(target), source);
  ExpandSubTree(source);  // taking a node out of the tree collapses it
  changed_ = true;
  tree_->setCurrentItem(source);
  return true;
}

// The menu is replaced only when the whole build succeeds.
bool TMenuEditorForm::BuildMenu(TKsMenuItems& menu) const {
  TKsMenuItems items;
  if (!BuildItems(*tree_, nullptr, items)) return false;
  menu = std::move(items);
  return true;
}

// A left-button release on the image or the actions panel opens its editor and consumes the event,
// but only while a node with a record is current.
bool TMenuEditorForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && SelectedData()) {
    if (watched == image_) {
      SelectImage();
      return true;
    }
    if (watched == actionsPanel_) {
      EditClickActions();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// True only when the menu was replaced with the edited one.
bool DoMenuEdit(TKsMenuItems& menu, const TActionsContext& actions, QWidget* parent) {
  TMenuEditorForm form(menu, actions, parent);
  form.exec();
  if (!form.Ok() || !form.Changed()) return false;
  return form.BuildMenu(menu);
}

}  // namespace ks
