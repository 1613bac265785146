/*
 * Shows the SQL type name of each data type in a two-column grid: column 0 holds the read-only
 * names, column 1 the editable SQL names. SqlTypes reads column 1 back trimmed, and SetDefault
 * overwrites it from defaults_. SetDataTypeSQL runs the dialog and reports whether OK brought a
 * change.
 */
#include "designer/database/DataTypeSqlDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ks {

TDataTypeSQLForm::TDataTypeSQLForm(const QStringList& names, const QStringList& sqlTypes,
                                   const QStringList& defaults, QWidget* parent)
    : TOkCancelDialog(parent), defaults_(defaults) {
  setWindowTitle(QStringLiteral("Data Types in SQL"));
  auto* layout = new QVBoxLayout(this);
  grid_ = new QTableWidget(static_cast<int>(names.size()), 2, this);
  grid_->setHorizontalHeaderLabels({QStringLiteral("Data Type"),
                                    QStringLiteral("in SQL Statement")});
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setColumnWidth(0, 190);
  for (int row = 0; row < names.size(); ++row) {
    auto* name = new QTableWidgetItem(names[row]);
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    grid_->setItem(row, 0, name);
    // Rows past the end of sqlTypes get an empty item, so SqlTypes and SetDefault always find an
    // item in column 1.
    grid_->setItem(row, 1, new QTableWidgetItem(row < sqlTypes.size() ? sqlTypes[row] : QString()));
  }
  layout->addWidget(grid_, 1);
  auto* row = new QHBoxLayout;
  setDefault_ = new QPushButton(QStringLiteral("Set Default"), this);
  row->addWidget(setDefault_);
  row->addStretch();
  layout->addLayout(row);
  AddButtons();
  resize(480, 420);
  connect(setDefault_, &QPushButton::clicked, this, &TDataTypeSQLForm::SetDefault);
}

QStringList TDataTypeSQLForm::SqlTypes() const {
  QStringList types;
  for (int row = 0; row < grid_->rowCount(); ++row) types << grid_->item(row, 1)->text().trimmed();
  return types;
}

void TDataTypeSQLForm::SetDefault() {
  for (int row = 0; row < grid_->rowCount(); ++row)
    grid_->item(row, 1)->setText(row < defaults_.size() ? defaults_[row] : QString());
}

bool SetDataTypeSQL(const QStringList& names, const QStringList& sqlTypes,
                    const QStringList& defaults, QStringList& result, QWidget* parent) {
  TDataTypeSQLForm form(names, sqlTypes, defaults, parent);
  form.exec();
  // The trimmed grid is compared with the given list: OK with no effective change, or Cancel,
  // returns false and leaves result untouched.
  if (!form.Ok() || form.SqlTypes() == sqlTypes) return false;
  result = form.SqlTypes();
  return true;
}

}  // namespace ks
