/*
 * Implements the modal editor for one action list. The constructor flattens the caller's tree into
 * rows_, and the caller's list is written again only by CommitTo. Each edit changes rows_ or the
 * selected row's action, sets changed_, and then rebuilds or retexts the tree widget. The lower
 * panel follows PanelLayout: FillPanel writes the selected action into five combo boxes and a
 * check box while showing_ is set, so their change signals are ignored. FieldEdited and
 * CheckToggled then write the user's edits back. CommitTo, called after exec returns, rebuilds the
 * tree only when OK was pressed after a change.
 */
#include "designer/ActionEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "core/interpreter/CommandTable.h"
#include "core/model/Context.h"
#include "designer/ActionsClipboard.h"
#include "designer/OwnDropTree.h"
#include "designer/ObjectClipboard.h"
#include "designer/Prompts.h"

#ifndef KS_VERSION
// When the build defines no KS_VERSION, the version is "0". That value goes into the clipboard
// format name and the copied settings text.
#define KS_VERSION "0"
#endif

namespace ks {

namespace {

// Converts by explicit length, so the view need not be null-terminated.
QString Q(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

std::u16string U(const QString& s) { return s.toStdU16String(); }

// Views the array's bytes without copying; the span is valid only while `b` lives unchanged.
std::span<const std::uint8_t> Bytes(const QByteArray& b) {
  return {reinterpret_cast<const std::uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}

// The picture of a command's icon group, from the style's standard pictures.
QIcon IconOf(const QWidget& widget, TCommandType command) {
  // The table is indexed by TCommandIcon. The static_assert ties its length to the enum's last
  // value, Variable, so an icon group without a picture fails to compile. The order of entries
  // must still match the enum.
  static constexpr QStyle::StandardPixmap kPictures[] = {
      QStyle::SP_FileIcon,             QStyle::SP_DriveHDIcon,       QStyle::SP_ArrowRight,
      QStyle::SP_FileDialogDetailedView, QStyle::SP_CommandLink,     QStyle::SP_MessageBoxInformation,
      QStyle::SP_DialogApplyButton,    QStyle::SP_ArrowDown,         QStyle::SP_BrowserReload,
      QStyle::SP_DialogSaveButton,     QStyle::SP_DialogOpenButton,  QStyle::SP_MediaSeekForward,
      QStyle::SP_DialogYesButton,      QStyle::SP_MediaVolume,       QStyle::SP_MediaSkipForward,
      QStyle::SP_MediaPlay,            QStyle::SP_FileDialogListView};
  static_assert(std::size(kPictures) == static_cast<std::size_t>(TCommandIcon::Variable) + 1);
  return widget.style()->standardIcon(kPictures[static_cast<int>(CommandIcon(command))]);
}

// Draws the "Action Type" column of each row shifted right by its nesting level, which the row
// carries in its user data.
class TIndentDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Pixels per nesting level: a row with indent 2 is drawn 32 pixels to the right.
  static constexpr int kStep = 16;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem shifted(option);
    // Only the left edge moves, so deeper rows get less room rather than spilling into the
    // Settings column.
    if (index.column() == 0) shifted.rect.adjust(index.data(Qt::UserRole).toInt() * kStep, 0, 0, 0);
    QStyledItemDelegate::paint(painter, shifted, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The width hint grows by the same amount, so sizing the column to its contents accounts for
    // the indentation.
    if (index.column() == 0) size.rwidth() += index.data(Qt::UserRole).toInt() * kStep;
    return size;
  }
};

// A combo box that asks for its items when it is dropped down.
class TDropCombo final : public QComboBox {
 public:
  // Run just before the popup opens; when empty, the combo acts as a plain QComboBox.
  std::function<void()> AboutToDrop;
  using QComboBox::QComboBox;

  void showPopup() override {
    if (AboutToDrop) AboutToDrop();
    QComboBox::showPopup();
  }
};

}  // namespace

// Copies the app definition and the form and connection names at call time, so later project
// changes are not seen by this context. Web is true only for atWebStandAlone projects. Prompts and
// clipboard are kept as pointers and must outlive every editor given this context.
TActionsContext MakeActionsContext(const TKsContext& context, const TKsObject* root,
                                   bool projectList, IPrompts& prompts,
                                   IObjectClipboard& clipboard) {
  TActionsContext c;
  c.AppDef = context.AppDef;
  c.Scope.ProjectList = projectList;
  c.Scope.Web = context.Project.ApplicationType == atWebStandAlone;
  c.Root = root;
  for (const auto& form : context.Project.Forms) c.Forms.push_back(form->FormName);
  for (const auto& connection : context.Project.DBConnections)
    c.Connections.push_back(connection.DBConnectionName);
  c.Folder.IsDesigner = true;
  c.Folder.ProjectFileName = context.ProjectFileName;
  c.Prompts = &prompts;
  c.Clipboard = &clipboard;
  c.Version = QStringLiteral(KS_VERSION);
  return c;
}

TActionsForm::TActionsForm(const TKsActions& actions, TActionsContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
  // commands_ must be known before BuildWidgets fills the picker, and the widgets must exist
  // before RefreshList. The first row is selected, or nothing for an empty list.
  rows_ = FlattenActions(actions, context_.Scope);
  commands_ = OfferedCommands(context_.Scope, context_.AppDef);
  BuildWidgets();
  RefreshList(rows_.empty() ? std::nullopt : std::optional<std::size_t>(0));
}

TActionsForm::~TActionsForm() = default;

// Cancel or closing the window leaves ok_ false, so CommitTo returns false and `actions` is not
// touched.
bool TActionsForm::EditActions(TKsActions& actions, const TActionsContext& context,
                               const QString& caption, QWidget* parent) {
  TActionsForm form(actions, context, parent);
  form.setWindowTitle(caption);
  form.exec();
  return form.CommitTo(actions);
}

bool EditActions(TKsActions& actions, const TActionsContext& context, const QString& caption,
                 QWidget* parent) {
  return TActionsForm::EditActions(actions, context, caption, parent);
}

bool TActionsForm::CommitTo(TKsActions& actions) const {
  // OK without any change also returns false and leaves the caller's list as it was.
  if (!ok_ || !changed_) return false;
  // The rows are rebuilt into a separate tree first; only then is the caller's list cleared
  // through ClearActionList and replaced.
  TKsActions rebuilt = RebuildActions(rows_);
  ClearActionList(actions);
  actions = std::move(rebuilt);
  return true;
}

QString TActionsForm::ClipboardFormat() const {
  // The name combines the app title, the designer version and "Actions". CanPaste and PasteActions
  // look up the same name, so data copied under another title or version is not offered for
  // pasting.
  return ClipboardFormatName(U(QString::fromStdString(context_.AppDef.AppTitle)),
                             U(context_.Version), u"Actions");
}

void TActionsForm::BuildWidgets() {
  resize(720, 560);
  auto* top = new QVBoxLayout(this);

  // A flat list whose drops move (or, with Ctrl, copy) blocks of rows.
  auto* list = new TOwnDropTree(this);
  list_ = list;
  list_->setColumnCount(2);
  list_->setHeaderLabels({QStringLiteral("Action Type"), QStringLiteral("Settings")});
  list_->setRootIsDecorated(false);
  list_->setIndentation(0);
  list_->setItemDelegate(new TIndentDelegate(list_));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->header()->resizeSection(0, 200);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  // A drop outside any row gives a null item and is ignored. Each top-level index equals the row's
  // index in rows_, because RefreshList makes one item per row in order. Ctrl held at drop time
  // copies instead of moving.
  list->Dropped = [this](QTreeWidgetItem* source, QTreeWidgetItem* target, QDropEvent& event) {
    if (!source || !target) return;
    const bool copy = event.modifiers().testFlag(Qt::ControlModifier);
    DropRow(static_cast<std::size_t>(list_->indexOfTopLevelItem(source)),
            static_cast<std::size_t>(list_->indexOfTopLevelItem(target)), copy);
  };
  // Clearing and refilling the list in RefreshList fires this signal. showing_ suppresses those
  // refills; Select fills the panel once at the end.
  connect(list_, &QTreeWidget::currentItemChanged, this, [this] {
    if (!showing_) FillPanel();
  });
  // The menu is rebuilt on each request, so enabled states reflect the current selection, row
  // count and clipboard contents. Delete and Copy need a selected row that has an action.
  connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    const bool action = SelectedAction() != nullptr;
    menu.addAction(QStringLiteral("Add (Insert Below)"), this, &TActionsForm::AddAction);
    menu.addAction(QStringLiteral("&Delete"), this, &TActionsForm::DeleteAction)
        ->setEnabled(action);
    menu.addAction(QStringLiteral("Clear..."), this, &TActionsForm::ClearActions)
        ->setEnabled(!rows_.empty());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Copy"), this, &TActionsForm::CopyAction)->setEnabled(action);
    menu.addAction(QStringLiteral("Copy All"), this, &TActionsForm::CopyAllActions)
        ->setEnabled(!rows_.empty());
    menu.addAction(QStringLiteral("Copy Settings As Text"), this,
                   &TActionsForm::CopySettingsAsText);
    menu.addAction(QStringLiteral("Paste"), this, &TActionsForm::PasteActions)
        ->setEnabled(CanPaste());
    menu.exec(list_->viewport()->mapToGlobal(at));
  });
  top->addWidget(list_, 1);

  auto* buttons = new QHBoxLayout;
  // Auto-default is off, so pressing Enter in the panel's editable fields does not press these
  // buttons.
  auto button = [&](const char* text, void (TActionsForm::*slot)()) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b);
    return b;
  };
  // Add is always enabled and so is not kept. Delete, Up and Down are kept for UpdateButtons.
  button("&Add...", &TActionsForm::AddAction);
  delete_ = button("&Delete", &TActionsForm::DeleteAction);
  button("Clear", &TActionsForm::ClearActions);
  up_ = button("Up", &TActionsForm::MoveUp);
  down_ = button("Down", &TActionsForm::MoveDown);
  buttons->addStretch(1);
  top->addLayout(buttons);

  auto* panel = new QGridLayout;
  panel->addWidget(new QLabel(QStringLiteral("Action Type:"), this), 0, 0);
  picker_ = new QComboBox(this);
  // Picker item i stands for commands_[i]; FillPanel and CommandPicked both rely on this order.
  for (TCommandType c : commands_) picker_->addItem(IconOf(*this, c), Q(FindCommandInfo(c)->Name));
  connect(picker_, &QComboBox::currentIndexChanged, this, &TActionsForm::CommandPicked);
  panel->addWidget(picker_, 0, 1);
  // Field i sits in grid row i + 1 and edits layout_[i]. Each lambda captures i, so a combo
  // reports its own row.
  for (int i = 0; i < 5; ++i) {
    labels_[i] = new QLabel(this);
    auto* field = new TDropCombo(this);
    // Property lists depend on another field's current text, so they are filled only when dropped
    // down.
    field->AboutToDrop = [this, i] { FillPropertyList(i); };
    fields_[i] = field;
    panel->addWidget(labels_[i], i + 1, 0);
    panel->addWidget(fields_[i], i + 1, 1);
    // Both signals are connected, so both picking an item and typing reach FieldEdited.
    connect(field, &QComboBox::currentIndexChanged, this, [this, i] { FieldEdited(i); });
    connect(field, &QComboBox::editTextChanged, this, [this, i] { FieldEdited(i); });
  }
  // Select sits beside field 0 only, since the editor reads Select only from layout_[0].
  select_ = new QPushButton(QStringLiteral("Select..."), this);
  select_->setAutoDefault(false);
  connect(select_, &QPushButton::clicked, this, &TActionsForm::SelectFile);
  panel->addWidget(select_, 1, 2);
  check_ = new QCheckBox(this);
  connect(check_, &QCheckBox::toggled, this, &TActionsForm::CheckToggled);
  // The check box shares grid row 5 with field 4. A Check field hides its combo, so the box shows
  // there instead; PanelLayout puts every check on row 4.
  panel->addWidget(check_, 5, 1);
  panel->setColumnStretch(1, 1);
  top->addLayout(panel);

  auto* closing = new QHBoxLayout;
  closing->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  // ok_ is set before accept so CommitTo can tell OK from Cancel or closing the window.
  connect(ok, &QPushButton::clicked, this, [this] {
    ok_ = true;
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  closing->addWidget(ok);
  closing->addWidget(cancel);
  top->addLayout(closing);
}

std::optional<std::size_t> TActionsForm::Selected() const {
  const QModelIndex index = list_->currentIndex();
  // An invalid index, or an item past the end of rows_, counts as no selection.
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= rows_.size())
    return std::nullopt;
  return static_cast<std::size_t>(index.row());
}

// FillPanel is called even when the current item does not change and no signal fires, so the panel
// always matches the rows after a refresh.
void TActionsForm::Select(std::optional<std::size_t> row) {
  if (row && *row < rows_.size()) {
    QTreeWidgetItem* item = list_->topLevelItem(static_cast<int>(*row));
    list_->setCurrentItem(item);
    list_->scrollToItem(item);
  } else {
    list_->setCurrentItem(nullptr);
  }
  FillPanel();
}

TKsAction* TActionsForm::SelectedAction() const {
  const std::optional<std::size_t> row = Selected();
  return row ? rows_[*row].Action.get() : nullptr;
}

// Rebuilds every item from rows_. The row's Indent goes into UserRole for TIndentDelegate, and
// pseudo rows cannot start a drag.
void TActionsForm::RefreshList(std::optional<std::size_t> select) {
  showing_ = true;
  list_->clear();
  for (const TActionRow& row : rows_) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, Q(RowCaption(row)));
    item->setData(0, Qt::UserRole, row.Indent);
    item->setText(1, Q(RowSettingsText(row)));
    if (row.Action) item->setIcon(0, IconOf(*this, row.Action->Command));
    if (row.IsPseudo()) item->setFlags(item->flags() & ~Qt::ItemIsDragEnabled);
  }
  showing_ = false;
  Select(select);
}

// Changes only the two texts; it is used after field edits, which leave the command and nesting
// unchanged.
void TActionsForm::RefreshRowText(std::size_t row) {
  if (QTreeWidgetItem* item = list_->topLevelItem(static_cast<int>(row))) {
    item->setText(0, Q(RowCaption(rows_[row])));
    item->setText(1, Q(RowSettingsText(rows_[row])));
  }
}

// With no selection, or a row without an action, Delete, Up and Down are disabled.
void TActionsForm::UpdateButtons() {
  const bool action = SelectedAction() != nullptr;
  delete_->setEnabled(action);
  up_->setEnabled(action);
  down_->setEnabled(action);
}

void TActionsForm::FillPanel() {
  showing_ = true;
  TKsAction* action = SelectedAction();
  // With no action the layout is default-constructed, and every field ends up disabled because
  // `used` also needs an action.
  layout_ = action ? PanelLayout(*action) : TPanelLayout{};
  picker_->setEnabled(action != nullptr);
  // Clearing the index first means a command missing from commands_ shows blank, not the previous
  // row's command.
  picker_->setCurrentIndex(-1);
  if (action)
    for (std::size_t i = 0; i < commands_.size(); ++i)
      if (commands_[i] == action->Command) picker_->setCurrentIndex(static_cast<int>(i));
  check_->setVisible(false);
  check_->setChecked(false);
  select_->setVisible(layout_[0].Select);
  for (int i = 0; i < 5; ++i) {
    const TPanelField& def = layout_[static_cast<std::size_t>(i)];
    QComboBox* field = fields_[i];
    field->clear();
    labels_[i]->setText(Q(def.Label));
    const bool used = def.Kind != TFieldKind::Unused && action;
    labels_[i]->setEnabled(used);
    field->setEnabled(used);
    field->setVisible(def.Kind != TFieldKind::Check);
    // Only text-like kinds take typing; Choice and TextChoice accept only their listed items.
    field->setEditable(def.Kind == TFieldKind::Text || def.Kind == TFieldKind::Names ||
                       def.Kind == TFieldKind::Property);
    // Unused rows are left cleared and disabled, but still show their label text.
    if (!used) continue;
    switch (def.Kind) {
      case TFieldKind::Check:
        check_->setVisible(true);
        check_->setText(Q(def.Label));
        // The label text moves onto the check box itself, so the grid label is blanked.
        labels_[i]->setText({});
        check_->setChecked(action->OptionBool);
        break;
      case TFieldKind::Choice: {
        for (const std::u16string& item : def.Items) field->addItem(Q(item));
        int at = -1;
        // Without Values the index is the stored value. For Output's values {1, 0, 2, 3, 4}, an
        // OptionInt of 0 selects k = 1, "PDF File (.pdf)". A value matching no item leaves the
        // selection at -1.
        for (std::size_t k = 0; k < def.Items.size(); ++k) {
          const std::int32_t value =
              def.Values.empty() ? static_cast<std::int32_t>(k) : def.Values[k];
          if (value == action->OptionInt) at = static_cast<int>(k);
        }
        field->setCurrentIndex(at);
        break;
      }
      case TFieldKind::TextChoice: {
        for (const std::u16string& item : def.Items) field->addItem(Q(item));
        // Stored text not among the items gives index -1, so no item is shown.
        field->setCurrentIndex(field->findText(Q(FieldText(*action, def.Target))));
        break;
      }
      case TFieldKind::Names: {
        for (const std::u16string& item : def.Items) field->addItem(Q(item));
        std::vector<std::u16string> names;
        // Extra items such as "[ParentForm]" come first, then forms, connections or the root's
        // objects of the given list. Without a root, object lists hold only the extra items.
        if (def.Source == TNameSource::Forms) names = context_.Forms;
        else if (def.Source == TNameSource::Connections) names = context_.Connections;
        else if (context_.Root) names = ObjectNames(*context_.Root, def.List);
        for (const std::u16string& name : names) field->addItem(Q(name));
        // The stored value selects the item of its text, or no item and shows as typed.
        const QString stored = Q(FieldText(*action, def.Target));
        field->setCurrentIndex(field->findText(stored));
        field->setEditText(stored);
        break;
      }
      default:
        // Text and Property fields show the stored text as typed. A Property list is filled later,
        // by FillPropertyList on drop-down.
        field->setEditText(Q(FieldText(*action, def.Target)));
        break;
    }
  }
  showing_ = false;
  UpdateButtons();
}

// The list belongs to the object named in another field, read from the action. For example, Key
// Field lists the fields of the data set named in Param1. The typed text is kept across the clear,
// and showing_ stops clear and addItem from writing back into the action.
void TActionsForm::FillPropertyList(int row) {
  const TPanelField& def = layout_[static_cast<std::size_t>(row)];
  TKsAction* action = SelectedAction();
  if (!action || def.Kind != TFieldKind::Property) return;
  showing_ = true;
  QComboBox* field = fields_[row];
  const QString text = field->currentText();
  field->clear();
  for (const std::u16string& name : PropertyNames(context_.Root, FieldText(*action, def.ObjectOf),
                                                  def.SaveTarget, context_.Scope.Web))
    field->addItem(Q(name));
  field->setCurrentIndex(field->findText(text));
  field->setEditText(text);
  showing_ = false;
}

void TActionsForm::FieldEdited(int row) {
  if (showing_) return;
  TKsAction* action = SelectedAction();
  if (!action) return;
  const TPanelField& def = layout_[static_cast<std::size_t>(row)];
  QComboBox* field = fields_[row];
  switch (def.Kind) {
    case TFieldKind::Choice: {
      const int index = field->currentIndex();
      // An index of -1 or out of range writes nothing. Otherwise it maps through Values: picking
      // ShellExecute's ShowCmd item 1, "SW_MAXIMIZE", stores 3.
      if (index < 0 || static_cast<std::size_t>(index) >= def.Items.size()) return;
      action->OptionInt = def.Values.empty() ? index : def.Values[static_cast<std::size_t>(index)];
      break;
    }
    case TFieldKind::TextChoice:
      // A TextChoice writes only when one of its listed items is selected.
      if (field->currentIndex() < 0) return;
      SetFieldText(*action, def.Target, U(field->currentText()));
      break;
    case TFieldKind::Text:
    case TFieldKind::Names:
    case TFieldKind::Property:
      // Typed text is stored as it stands, even when empty.
      SetFieldText(*action, def.Target, U(field->currentText()));
      break;
    default:
      return;
  }
  MarkChanged();
  // Selected has a value here, because SelectedAction returned an action.
  RefreshRowText(*Selected());
  // Some choices change the rows themselves (a variable command's operation, a dialog's type).
  const TPanelLayout next = PanelLayout(*action);
  bool same = true;
  // Label, kind and target are compared row by row. If any differ, for example switching the
  // dialog type to "[Open Dialog]" adds the File Filter row, the whole panel is refilled.
  for (std::size_t i = 0; i < next.size(); ++i)
    same = same && next[i].Label == layout_[i].Label && next[i].Kind == layout_[i].Kind &&
           next[i].Target == layout_[i].Target;
  if (!same) FillPanel();
}

// Writes OptionBool and refreshes the row text; no layout depends on the check, so the panel is
// not rebuilt.
void TActionsForm::CheckToggled(bool on) {
  if (showing_) return;
  TKsAction* action = SelectedAction();
  if (!action) return;
  action->OptionBool = on;
  MarkChanged();
  RefreshRowText(*Selected());
}

void TActionsForm::CommandPicked(int index) {
  // Ignored while the panel is being filled, and for -1 or any index outside commands_.
  if (showing_ || index < 0 || static_cast<std::size_t>(index) >= commands_.size()) return;
  const std::optional<std::size_t> row = Selected();
  // Pseudo rows keep their command.
  if (!row || rows_[*row].IsPseudo()) return;
  // ChangeCommand may reshape the rows, so the whole list is rebuilt with the same index selected.
  ChangeCommand(rows_, *row, commands_[static_cast<std::size_t>(index)], context_.Scope);
  MarkChanged();
  RefreshList(row);
}

void TActionsForm::SelectFile() {
  TKsAction* action = SelectedAction();
  if (!action || !context_.Prompts || !layout_[0].Select) return;
  // The dialog starts from the current Param1, and a cancelled dialog changes nothing.
  QString path = Q(action->Param1);
  const bool picked =
      layout_[0].SelectFolder
          ? context_.Prompts->FolderName(QStringLiteral("Select..."), path)
          : context_.Prompts->OpenFileName(QStringLiteral("Select..."),
                                           QStringLiteral("All Files (*)"), path);
  if (!picked) return;
  std::u16string stored = U(path);
  // With CDMenu set, the path is stored relative to the project folder, as MakeProjectRelativePath
  // computes it from context_.Folder.
  if (context_.AppDef.CDMenu)
    stored = MakeProjectRelativePath(path.toStdString(), true, context_.Folder);
  fields_[0]->setEditText(Q(stored));  // writes Param1 as typing would
}

void TActionsForm::MarkChanged() { changed_ = true; }

void TActionsForm::AddAction() {
  // The new action is placed by InsertAction relative to the selection, or to none, and the
  // returned row is selected.
  const std::size_t row = InsertAction(rows_, Selected(),
                                       NewActionCommand(context_.Scope, context_.AppDef),
                                       context_.Scope);
  MarkChanged();
  RefreshList(row);
}

void TActionsForm::DeleteAction() {
  const std::optional<std::size_t> row = Selected();
  if (!row || rows_[*row].IsPseudo()) return;
  // Deletes the row's whole block. The selection keeps its index, clamped to the new last row:
  // deleting a two-row block at index 4 of six rows leaves four rows, and selects min(4, 3) = 3.
  DeleteBlock(rows_, *row);
  MarkChanged();
  RefreshList(rows_.empty() ? std::nullopt
                            : std::optional<std::size_t>(std::min(*row, rows_.size() - 1)));
}

void TActionsForm::ClearActions() {
  // Without Prompts no confirmation can be asked, so nothing is cleared; only an explicit Yes
  // clears.
  if (!context_.Prompts ||
      context_.Prompts->Message(QStringLiteral("Clear"), QStringLiteral("Delete all the actions?"),
                                msQuestionYesNo) != TMessageAnswer::Yes)
    return;
  rows_.clear();
  MarkChanged();
  RefreshList(std::nullopt);
}

void TActionsForm::MoveUp() {
  const std::optional<std::size_t> row = Selected();
  if (!row) return;
  // An empty result means the block could not move; nothing is then marked changed or redrawn.
  if (const auto moved = MoveBlockUpDown(rows_, *row, -1)) {
    MarkChanged();
    RefreshList(moved);
  }
}

void TActionsForm::MoveDown() {
  const std::optional<std::size_t> row = Selected();
  if (!row) return;
  if (const auto moved = MoveBlockUpDown(rows_, *row, +1)) {
    MarkChanged();
    RefreshList(moved);
  }
}

bool TActionsForm::DropRow(std::size_t source, std::size_t target, bool copy) {
  // DropBlock decides whether the drop is allowed. The returned row, where the block landed,
  // becomes the selection.
  const std::optional<std::size_t> moved = DropBlock(rows_, source, target, copy);
  if (!moved) return false;
  MarkChanged();
  RefreshList(moved);
  return true;
}

bool TActionsForm::CopyAction() {
  const std::optional<std::size_t> row = Selected();
  if (!row || rows_[*row].IsPseudo() || !context_.Clipboard) return false;
  // Copies the selected row's whole block, so nested actions go with it. The result is false
  // without a clipboard, on a pseudo row, or when encoding fails.
  const std::optional<QByteArray> block = EncodeActionsBlock(BlockActions(rows_, *row));
  return block && context_.Clipboard->SetData(ClipboardMimeType(ClipboardFormat()), *block);
}

bool TActionsForm::CopyAllActions() {
  if (rows_.empty() || !context_.Clipboard) return false;
  // Encodes the same tree CommitTo would write, not the caller's original list.
  const std::optional<QByteArray> block = EncodeActionsBlock(RebuildActions(rows_));
  return block && context_.Clipboard->SetData(ClipboardMimeType(ClipboardFormat()), *block);
}

bool TActionsForm::CopySettingsAsText() {
  if (!context_.Clipboard) return false;
  QString text;
  // Writes one line per row, pseudo rows included, then a separator and a title and version
  // footer. It is stored as plain UTF-8 text, not under the actions format, so it cannot be pasted
  // back as actions.
  for (const TActionRow& row : rows_) text += Q(RowSettingsText(row)) + QLatin1Char('\n');
  text += QStringLiteral("\n-----------------------------\n") +
          QString::fromStdString(context_.AppDef.AppTitle) + QStringLiteral(" version ") +
          context_.Version;
  return context_.Clipboard->SetData(QStringLiteral("text/plain"), text.toUtf8());
}

bool TActionsForm::CanPaste() const {
  return context_.Clipboard &&
         context_.Clipboard->Data(ClipboardMimeType(ClipboardFormat())).has_value();
}

bool TActionsForm::PasteActions() {
  if (!context_.Clipboard) return false;
  const std::optional<QByteArray> data =
      context_.Clipboard->Data(ClipboardMimeType(ClipboardFormat()));
  if (!data) return false;
  std::optional<TKsActions> actions = DecodeActionsBlock(Bytes(*data));
  // Missing, undecodable or empty data pastes nothing and leaves changed_ as it was. Otherwise the
  // actions are appended and the row AppendActions returns is selected.
  if (!actions || actions->empty()) return false;
  const std::optional<std::size_t> last = AppendActions(rows_, *actions, context_.Scope);
  MarkChanged();
  RefreshList(last);
  return true;
}

}  // namespace ks
