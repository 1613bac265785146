/*
 * Implements the shared record-list dialog and its fill-on-open combo. Subclasses supply the
 * records through the pure virtuals. The base owns the list widget and buttons and rebuilds the
 * list with FillList after each add, delete or clear, all of which set `changed_`, as RecordEdited
 * does. Selected() is the single place that refreshes the button states and calls ShowRecord, with
 * `showing_` raised so editor signals fired while filling are ignored.
 */
#include "designer/database/RecordListForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "db/FieldTypeCodes.h"
#include "designer/Prompts.h"

namespace ks {

TDropDownCombo::TDropDownCombo(bool editable, QWidget* parent) : QComboBox(parent) {
  setEditable(editable);
  // NoInsert keeps typed text out of the item list, so the items are only what Names produced.
  setInsertPolicy(QComboBox::NoInsert);
}

void TDropDownCombo::FillNames() {
  QStringList names;
  if (!Names || !Names(names)) return;
  const QString text = currentText();
  // clear() and addItems would otherwise emit currentTextChanged, which the record forms take as
  // an edit.
  const QSignalBlocker quiet(this);
  clear();
  addItems(names);
  // An editable combo gets its typed text back even when that text is not an item. A fixed combo
  // selects the match, or nothing when findText returns -1.
  if (isEditable())
    setEditText(text);
  else
    setCurrentIndex(findText(text));
}

void TDropDownCombo::showPopup() {
  FillNames();
  QComboBox::showPopup();
}

QStringList FieldTypeNames() {
  QStringList names;
  // The loop starts at 1, so code 0 never appears among the names.
  for (int code = 1; code < db::kFieldTypeCodeCount; ++code) names << db::FieldTypeCodeName(code);
  return names;
}

int FieldTypeCodeOfName(const QString& name) { return db::FieldTypeCodeOf(name); }

QString FieldTypeNameOfCode(int code) { return db::FieldTypeCodeName(code); }

TRecordListForm::TRecordListForm(const QString& caption, const QStringList& columns,
                                 const TButtonTexts& buttons, IPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
  setWindowTitle(caption);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  list_ = new QTreeWidget(this);
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels(columns);
  list_->setHeaderHidden(columns.size() < 2);
  list_->header()->setStretchLastSection(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  left->addWidget(list_, 1);
  auto* listButtons = new QHBoxLayout;
  add_ = new QPushButton(buttons.Add, this);
  delete_ = new QPushButton(buttons.Delete, this);
  clear_ = new QPushButton(buttons.Clear, this);
  for (QPushButton* b : {add_, delete_, clear_}) listButtons->addWidget(b);
  listButtons->addStretch();
  left->addLayout(listButtons);
  // A list of several columns needs the room; a list of names leaves it to the editors.
  top->addLayout(left, columns.size() > 1 ? 3 : 1);
  editors_ = new QVBoxLayout;
  top->addLayout(editors_, 2);
  layout->addLayout(top, 1);
  auto* bottom = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  ok_->setDefault(true);
  bottom->addStretch();
  bottom->addWidget(ok_);
  bottom->addWidget(cancel_);
  layout->addLayout(bottom);

  // While FillList is adding items, Selected() returns at once because `showing_` is set.
  connect(list_, &QTreeWidget::currentItemChanged, this, [this] { Selected(); });
  connect(add_, &QPushButton::clicked, this, [this] {
    AppendRecord();
    changed_ = true;
    // Selects the record just appended, the last one.
    FillList(RecordCount() - 1);
  });
  connect(delete_, &QPushButton::clicked, this, [this] {
    const int row = Current();
    if (row < 0 || !ConfirmDelete(row)) return;
    RemoveRecord(row);
    changed_ = true;
    // Deleting row 2 of three leaves two, and min(2, 1) selects the new last row. Deleting the
    // only record gives -1, so nothing is selected.
    FillList(std::min(row, RecordCount() - 1));
  });
  connect(clear_, &QPushButton::clicked, this, [this] {
    if (RecordCount() == 0 || !ConfirmClear()) return;
    RemoveAll();
    changed_ = true;
    FillList(-1);
  });
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

int TRecordListForm::Current() const {
  QTreeWidgetItem* item = list_->currentItem();
  return item ? list_->indexOfTopLevelItem(item) : -1;
}

void TRecordListForm::FillList(int select) {
  // `showing_` mutes the currentItemChanged signals raised by clear and addTopLevelItem; Selected
  // runs explicitly at the end instead.
  showing_ = true;
  list_->clear();
  for (int row = 0; row < RecordCount(); ++row)
    list_->addTopLevelItem(new QTreeWidgetItem(RowTexts(row)));
  showing_ = false;
  // Asking for row 5 with three records selects row 2. With no records, the result is -1.
  if (select >= RecordCount()) select = RecordCount() - 1;
  // setCurrentItem emits currentItemChanged, which reaches Selected. With no row, Selected is
  // called directly so the editors are still disabled.
  if (select >= 0)
    list_->setCurrentItem(list_->topLevelItem(select));
  else
    Selected();
}

void TRecordListForm::RecordEdited() {
  if (showing_) return;
  changed_ = true;
  const int row = Current();
  if (row < 0) return;
  const QStringList texts = RowTexts(row);
  QTreeWidgetItem* item = list_->topLevelItem(row);
  // Only the selected item's texts are updated, without rebuilding the list, so the selection
  // stays put while typing.
  for (int c = 0; c < texts.size(); ++c) item->setText(c, texts[c]);
}

bool TRecordListForm::Ask(const QString& caption, const QString& text) {
  return prompts_.Message(caption, text, msQuestionYesNo) == TMessageAnswer::Yes;
}

void TRecordListForm::Selected() {
  if (showing_) return;
  const int row = Current();
  delete_->setEnabled(row >= 0);
  clear_->setEnabled(RecordCount() > 0);
  showing_ = true;
  ShowRecord(row);
  showing_ = false;
}

}  // namespace ks
