/*
 * Lets the user choose one or more field names from a list. OK and a double click both go through
 * TryAccept, which will not close with nothing selected, so an accepted dialog always yields at
 * least one name. SelectFields returns false on cancel and otherwise fills `chosen`.
 */
#include "designer/database/SelectFieldsDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

TSelectFieldsForm::TSelectFieldsForm(const QStringList& fieldNames, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Select Fields"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  // With extended selection, Ctrl adds single lines and Shift adds ranges, as the label below
  // says.
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->addItems(fieldNames);
  layout->addWidget(list_, 1);
  layout->addWidget(new QLabel(QStringLiteral("Hold Ctrl or Shift key to select more than one line"), this));
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  ok_->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  resize(300, 360);
  connect(ok_, &QPushButton::clicked, this, &TSelectFieldsForm::TryAccept);
  connect(list_, &QListWidget::itemDoubleClicked, this, &TSelectFieldsForm::TryAccept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList TSelectFieldsForm::Selected() const {
  QStringList names;
  // Scanning the rows instead of calling selectedItems returns names in list order rather than
  // click order.
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected()) names << list_->item(i)->text();
  return names;
}

void TSelectFieldsForm::TryAccept() {
  if (!Selected().isEmpty()) accept();
}

bool SelectFields(const QStringList& fieldNames, QStringList& chosen, QWidget* parent) {
  TSelectFieldsForm form(fieldNames, parent);
  if (form.exec() != QDialog::Accepted) return false;
  chosen = form.Selected();
  return true;
}

}  // namespace ks
