#pragma once
// The tables browser of an open connection ("Database Tables"): its tables, the fields and
// indexes of the selected one, and creating, dropping and free SQL commands.
#include <QDialog>

#include "designer/database/DatabaseTools.h"

class QListWidget;
class QPushButton;
class QTreeWidget;

namespace ks {

class TDBTablesForm final : public QDialog {
  Q_OBJECT

 public:
  TDBTablesForm(TDBConnection& connection, const TDatabaseTools& tools, QWidget* parent = nullptr);

  void CreateTable();
  void DeleteTable();
  void SqlCommand();
  // Reads the table list again and selects `select` (or the first table).
  void Refresh(const QString& select = {});

  QListWidget* Tables() const { return tables_; }
  QTreeWidget* Fields() const { return fields_; }
  QListWidget* Indexes() const { return indexes_; }
  QPushButton* CreateTableButton() const { return createTable_; }
  QPushButton* DeleteTableButton() const { return deleteTable_; }
  QPushButton* SqlCommandButton() const { return sqlCommand_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  void ShowTable();
  QString SelectedTable() const;

  TDBConnection& connection_;
  const TDatabaseTools& tools_;
  QListWidget* tables_ = nullptr;
  QTreeWidget* fields_ = nullptr;
  QListWidget* indexes_ = nullptr;
  QPushButton* createTable_ = nullptr;
  QPushButton* deleteTable_ = nullptr;
  QPushButton* sqlCommand_ = nullptr;
  QPushButton* close_ = nullptr;
};

// Shows the browser on an open connection.
void EditDBTables(TDBConnection& connection, const TDatabaseTools& tools,
                  QWidget* parent = nullptr);

}  // namespace ks
