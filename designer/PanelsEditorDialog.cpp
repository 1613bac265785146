/*
 * Implements one modal dialog that serves both status-bar panels and ListView columns, plus two
 * entry functions that convert model items to TPanelRow, run the dialog and convert the edited
 * rows back. rows_ holds the data, and the QTreeWidget mirrors it with one top-level item per row
 * at the same index. Selecting an item refills the three editors while showing_ is raised; editor
 * signals write to the selected row only when that flag is clear, and each write marks the form
 * changed. Callers read Rows() only after exec returns with both Ok and Changed true.
 */
#include "designer/PanelsEditorDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace ks {
namespace {

// Builds the string from the view's pointer and length, so the text does not need a terminating
// null.
QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Alignment values (0 left, 1 right, 2 centre) and the order the drop-down list offers them.
constexpr std::uint8_t kAlignmentOfIndex[3] = {0, 2, 1};
// These texts are indexed by alignment value, not by list position. Position 1 holds value 2 and
// shows Center; position 2 holds value 1 and shows Right.
const char* const kAlignmentTexts[3] = {"Left", "Right", "Center"};

QString AlignmentText(std::uint8_t alignment) {
  // A value of 3 or more is shown as Left.
  return QString::fromLatin1(kAlignmentTexts[alignment < 3 ? alignment : 0]);
}

// This is the inverse of kAlignmentOfIndex: value 1 gives position 2, and an unknown value gives
// position 0, which is Left.
int IndexOfAlignment(std::uint8_t alignment) {
  for (int i = 0; i < 3; ++i)
    if (kAlignmentOfIndex[i] == alignment) return i;
  return 0;
}

// Stored alignments other than right and centre count as left.
std::uint8_t KnownAlignment(int alignment) {
  return alignment == 1 || alignment == 2 ? static_cast<std::uint8_t>(alignment) : 0;
}

// The rows of status panels or columns: caption, alignment, width and where each came from.
template <class T>
std::vector<TPanelRow> RowsOf(const std::vector<T>& items, std::u16string T::*caption) {
  // Source records the original index, so EditListViewColumn can copy the fields the dialog does
  // not edit from the item each row came from.
  std::vector<TPanelRow> rows;
  for (std::size_t i = 0; i < items.size(); ++i)
    rows.push_back({items[i].*caption, KnownAlignment(items[i].Alignment), items[i].Width,
                    static_cast<int>(i)});
  return rows;
}

// Shows the dialog; true when OK was pressed after a change.
bool Edited(TPanelsEditorForm& form) {
  // exec blocks until the dialog closes. Cancel or closing the window leaves Ok false, and OK
  // without any edit leaves Changed false; in both cases the caller keeps its data.
  form.exec();
  return form.Ok() && form.Changed();
}

}  // namespace

TPanelsEditorForm::TPanelsEditorForm(TKind kind, std::vector<TPanelRow> rows, QWidget* parent)
    : QDialog(parent), kind_(kind), rows_(std::move(rows)) {
  setWindowTitle(kind == TKind::StatusPanels ? QStringLiteral("Status Bar Panels Editor")
                                             : QStringLiteral("ListView Column Editor"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  list_ = new QTreeWidget(this);
  list_->setRootIsDecorated(false);
  list_->setColumnCount(3);
  list_->setHeaderLabels({QStringLiteral("Caption"), QStringLiteral("Alignment"),
                          QStringLiteral("Width")});
  // Only the caption column stretches; the alignment and width columns keep their own widths.
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  layout->addWidget(list_, 1);

  auto* editors = new QGridLayout;
  labels_[0] = new QLabel(QStringLiteral("Caption:"), this);
  caption_ = new QLineEdit(this);
  labels_[1] = new QLabel(QStringLiteral("Alignment:"), this);
  alignment_ = new QComboBox(this);
  for (int i = 0; i < 3; ++i) alignment_->addItem(AlignmentText(kAlignmentOfIndex[i]));
  labels_[2] = new QLabel(QStringLiteral("Width:"), this);
  width_ = new QSpinBox(this);
  width_->setRange(kMinWidth, kMaxWidth);
  width_->setFixedWidth(90);
  alignment_->setFixedWidth(140);
  QWidget* fields[3] = {caption_, alignment_, width_};
  for (int i = 0; i < 3; ++i) {
    editors->addWidget(labels_[i], i, 0);
    editors->addWidget(fields[i], i, 1);
  }
  editors->setColumnStretch(1, 1);
  layout->addLayout(editors);

  auto* buttons = new QHBoxLayout;
  add_ = new QPushButton(QStringLiteral("&Add"), this);
  delete_ = new QPushButton(QStringLiteral("&Delete"), this);
  clear_ = new QPushButton(QStringLiteral("C&lear"), this);
  okButton_ = new QPushButton(QStringLiteral("&OK"), this);
  cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
  okButton_->setDefault(true);  // Enter in an edit presses OK, never another button
  for (QPushButton* button : {add_, delete_, clear_}) buttons->addWidget(button);
  buttons->addStretch();
  for (QPushButton* button : {okButton_, cancelButton_}) buttons->addWidget(button);
  layout->addLayout(buttons);
  resize(420, 360);

  // The items are created and filled before any signal is connected, so loading the rows can never
  // reach EditSelected or set changed_.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    list_->addTopLevelItem(new QTreeWidgetItem);
    RefreshRow(static_cast<int>(i));
  }
  if (!rows_.empty()) list_->setCurrentItem(list_->topLevelItem(0));
  FillEditors();

  // Connected after the first FillEditors; every later change of selection refills the editors and
  // the button states.
  connect(list_, &QTreeWidget::currentItemChanged, this, [this] { FillEditors(); });
  connect(caption_, &QLineEdit::textChanged, this, [this](const QString& text) {
    EditSelected([&](TPanelRow& row) { row.Caption = text.toStdU16String(); });
  });
  // Index -1 arrives when the combo has no current entry; it is ignored, like any other index
  // outside 0 to 2.
  connect(alignment_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0 || index > 2) return;
    EditSelected([&](TPanelRow& row) { row.Alignment = kAlignmentOfIndex[index]; });
  });
  connect(width_, &QSpinBox::valueChanged, this, [this](int value) {
    EditSelected([&](TPanelRow& row) { row.Width = value; });
  });
  connect(add_, &QPushButton::clicked, this, &TPanelsEditorForm::AddRow);
  connect(delete_, &QPushButton::clicked, this, &TPanelsEditorForm::DeleteRow);
  connect(clear_, &QPushButton::clicked, this, &TPanelsEditorForm::ClearRows);
  // ok_ is set only here, so Ok() tells the OK button apart from Cancel and from closing the
  // window.
  connect(okButton_, &QPushButton::clicked, this, [this] {
    ok_ = true;
    accept();
  });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns -1 when no item is current, and every editing path treats that as no selection.
int TPanelsEditorForm::SelectedRow() const {
  QTreeWidgetItem* item = list_->currentItem();
  return item ? list_->indexOfTopLevelItem(item) : -1;
}

// Needs a tree item at the same index; callers add the item before they refresh a new row.
void TPanelsEditorForm::RefreshRow(int row) {
  const TPanelRow& data = rows_[static_cast<std::size_t>(row)];
  QTreeWidgetItem* item = list_->topLevelItem(row);
  item->setText(0, Q(data.Caption));
  item->setText(1, AlignmentText(data.Alignment));
  item->setText(2, QString::number(data.Width));
}

// With no selection the editors are disabled and show a default TPanelRow: empty caption, Left,
// width 100. showing_ is raised around the three setters so that their change signals are ignored
// by EditSelected. The spin box clamps a stored width outside 1 to 9999 for display, but the row
// keeps its stored value until the user edits the width.
void TPanelsEditorForm::FillEditors() {
  const int row = SelectedRow();
  const bool selected = row >= 0;
  for (QWidget* widget : {static_cast<QWidget*>(caption_), static_cast<QWidget*>(alignment_),
                          static_cast<QWidget*>(width_)})
    widget->setEnabled(selected);
  for (QLabel* label : labels_) label->setEnabled(selected);
  delete_->setEnabled(selected);
  clear_->setEnabled(!rows_.empty());
  showing_ = true;
  const TPanelRow shown = selected ? rows_[static_cast<std::size_t>(row)] : TPanelRow{};
  caption_->setText(Q(shown.Caption));
  alignment_->setCurrentIndex(IndexOfAlignment(shown.Alignment));
  width_->setValue(shown.Width);
  showing_ = false;
}

template <class Edit>
void TPanelsEditorForm::EditSelected(Edit edit) {
  const int row = SelectedRow();
  if (showing_ || row < 0) return;
  edit(rows_[static_cast<std::size_t>(row)]);
  RefreshRow(row);
  changed_ = true;
}

// New rows keep Source -1, so EditListViewColumn builds them from a default-constructed column.
void TPanelsEditorForm::AddRow() {
  TPanelRow row;
  row.Caption = kind_ == TKind::StatusPanels ? u"New Panel" : u"New Column";
  row.Alignment = 0;
  row.Width = 100;
  rows_.push_back(std::move(row));
  list_->addTopLevelItem(new QTreeWidgetItem);
  const int index = static_cast<int>(rows_.size()) - 1;
  RefreshRow(index);
  changed_ = true;
  list_->setCurrentItem(list_->topLevelItem(index));
  FillEditors();
}

// The row is erased before its item is taken out. If removing the current item moves the selection
// and FillEditors runs from that signal, rows_ and the tree already match in length and index.
void TPanelsEditorForm::DeleteRow() {
  const int row = SelectedRow();
  if (row < 0) return;
  rows_.erase(rows_.begin() + row);
  delete list_->takeTopLevelItem(row);
  changed_ = true;
  FillEditors();
}

// Clearing an empty list does nothing and does not mark the form changed.
void TPanelsEditorForm::ClearRows() {
  if (rows_.empty()) return;
  rows_.clear();
  list_->clear();
  changed_ = true;
  FillEditors();
}

// Status panels are rebuilt from the rows alone and Source is not read, so no other panel field
// carries over. The alignment is cast straight from the stored 0, 1 or 2.
bool EditStatusBar(std::vector<TKsStatusPanel>& panels, QWidget* parent) {
  TStatusBarForm form(TPanelsEditorForm::TKind::StatusPanels,
                      RowsOf(panels, &TKsStatusPanel::Text), parent);
  if (!Edited(form)) return false;
  std::vector<TKsStatusPanel> result;
  for (const TPanelRow& row : form.Rows()) {
    TKsStatusPanel panel;
    panel.Text = row.Caption;
    panel.Alignment = static_cast<TStatusPanelAlignment>(row.Alignment);
    panel.Width = row.Width;
    result.push_back(std::move(panel));
  }
  panels = std::move(result);
  return true;
}

bool EditListViewColumn(std::vector<TListViewColumn>& columns, QWidget* parent) {
  TListColumnForm form(TPanelsEditorForm::TKind::ListColumns,
                       RowsOf(columns, &TListViewColumn::Caption), parent);
  if (!Edited(form)) return false;
  std::vector<TListViewColumn> result;
  for (const TPanelRow& row : form.Rows()) {
    TListViewColumn column;
    // An existing row starts from a copy of its original column, read before columns is replaced,
    // so the hidden fields follow the row through moves and deletions. Added rows start from a
    // default column.
    if (row.Source >= 0) column = columns[static_cast<std::size_t>(row.Source)];
    column.Caption = row.Caption;
    column.Alignment = row.Alignment;
    column.Width = row.Width;
    result.push_back(std::move(column));
  }
  columns = std::move(result);
  return true;
}

}  // namespace ks
