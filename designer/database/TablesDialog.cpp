/*
 * Browses an open connection's tables in a modal dialog. The table list drives a fields tree and
 * an indexes list for the selected table. The buttons create a table, drop one or run free SQL,
 * then read the list again. Refresh rebuilds the list with signals blocked and calls ShowTable
 * itself, while later user selections reach ShowTable through currentRowChanged. Each action ends
 * in Refresh, keeping a named table selected where it still exists.
 */
#include "designer/database/TablesDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "db/Schema.h"
#include "designer/database/CreateTableDialog.h"
#include "designer/database/SqlCommandDialog.h"

namespace ks {

TDBTablesForm::TDBTablesForm(TDBConnection& connection, const TDatabaseTools& tools,
                             QWidget* parent)
    : QDialog(parent), connection_(connection), tools_(tools) {
  setWindowTitle(QStringLiteral("Database Tables"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* lists = new QGridLayout;
  tables_ = new QListWidget(this);
  fields_ = new QTreeWidget(this);
  fields_->setRootIsDecorated(false);
  fields_->setColumnCount(2);
  fields_->setHeaderLabels({QStringLiteral("Field Name"), QStringLiteral("Internal Data Type")});
  fields_->setColumnWidth(0, 150);
  indexes_ = new QListWidget(this);
  lists->addWidget(new QLabel(QStringLiteral("Tables:"), this), 0, 0);
  // The table list spans rows 1 to 3 of column 0, beside both the fields and the indexes.
  lists->addWidget(tables_, 1, 0, 3, 1);
  lists->addWidget(new QLabel(QStringLiteral("Fields:"), this), 0, 1);
  lists->addWidget(fields_, 1, 1);
  lists->addWidget(new QLabel(QStringLiteral("Indexes:"), this), 2, 1);
  lists->addWidget(indexes_, 3, 1);
  // Fields get three times the height of indexes, and the right column gets 3:2 the width of the
  // left.
  lists->setRowStretch(1, 3);
  lists->setRowStretch(3, 1);
  lists->setColumnStretch(0, 2);
  lists->setColumnStretch(1, 3);
  layout->addLayout(lists, 1);

  auto* buttons = new QHBoxLayout;
  createTable_ = new QPushButton(QStringLiteral("Create Table..."), this);
  deleteTable_ = new QPushButton(QStringLiteral("Delete Table..."), this);
  sqlCommand_ = new QPushButton(QStringLiteral("SQL Command... "), this);
  close_ = new QPushButton(QStringLiteral("Close"), this);
  for (QPushButton* b : {createTable_, deleteTable_, sqlCommand_}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  resize(600, 420);

  // Refresh runs before currentRowChanged is connected, and it calls ShowTable itself, so the
  // first table's details appear without the signal.
  Refresh();
  connect(tables_, &QListWidget::currentRowChanged, this, [this] { ShowTable(); });
  connect(createTable_, &QPushButton::clicked, this, &TDBTablesForm::CreateTable);
  connect(deleteTable_, &QPushButton::clicked, this, &TDBTablesForm::DeleteTable);
  connect(sqlCommand_, &QPushButton::clicked, this, &TDBTablesForm::SqlCommand);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

QString TDBTablesForm::SelectedTable() const {
  const QListWidgetItem* item = tables_->currentItem();
  return item ? item->text() : QString();
}

void TDBTablesForm::Refresh(const QString& select) {
  // Blocking signals keeps clear() and the reselection from calling ShowTable for each passing
  // row; ShowTable runs once at the end.
  const QSignalBlocker block(tables_);
  tables_->clear();
  tables_->addItems(db::TableNames(connection_.Database()));
  // An empty or vanished name finds nothing, so the first row is chosen. With no tables nothing is
  // selected, and ShowTable then disables Delete.
  const QList<QListWidgetItem*> found = tables_->findItems(select, Qt::MatchExactly);
  if (!found.isEmpty())
    tables_->setCurrentItem(found.front());
  else if (tables_->count() > 0)
    tables_->setCurrentRow(0);
  ShowTable();
}

void TDBTablesForm::ShowTable() {
  fields_->clear();
  indexes_->clear();
  const QString table = SelectedTable();
  // Delete is enabled only while a table is selected.
  deleteTable_->setEnabled(!table.isEmpty());
  if (table.isEmpty()) return;
  const QSqlDatabase db = connection_.Database();
  for (const db::TColumnInfo& column : db::TableColumns(db, table))
    fields_->addTopLevelItem(new QTreeWidgetItem(QStringList{column.Name, column.TypeName}));
  indexes_->addItems(db::TableIndexes(db, table));
}

void TDBTablesForm::CreateTable() {
  QStringList names;
  for (int i = 0; i < tables_->count(); ++i) names << tables_->item(i)->text();
  // Engines compare table names without regard to case.
  const QString proposed = FirstFreeName(QStringLiteral("newtable"), names, Qt::CaseInsensitive);
  QString created;
  // The list is re-read only on success, selecting the name actually created, which may differ
  // from the proposed one.
  if (ks::CreateTable(connection_, proposed, tools_, this, &created)) Refresh(created);
}

void TDBTablesForm::DeleteTable() {
  const QString table = SelectedTable();
  // Nothing is asked when no table is selected, and the drop runs only on an explicit Yes.
  if (table.isEmpty() ||
      tools_.Prompts.Message(QStringLiteral("Delete Table"),
                             QStringLiteral("Are you sure you want to delete the table \"%1\"?")
                                 .arg(table),
                             msQuestionYesNo) != TMessageAnswer::Yes)
    return;
  const QSqlDatabase db = connection_.Database();
  QString error;
  // A failed drop shows the error, but the list is re-read either way. The default empty name then
  // selects the first table.
  if (!db::ExecSql(db, db::DropTableSql(db, table), &error)) ShowDatabaseError(tools_.Prompts, error);
  Refresh();
}

void TDBTablesForm::SqlCommand() {
  // After a command that ran, the previously selected table stays selected if it still exists.
  if (DoSQLCommand(connection_, tools_, this)) Refresh(SelectedTable());
}

void EditDBTables(TDBConnection& connection, const TDatabaseTools& tools, QWidget* parent) {
  TDBTablesForm form(connection, tools, parent);
  form.exec();
}

}  // namespace ks
