#pragma once
// A new table on an open connection ("Create Table"): its name and columns with their data type,
// size, key, required and unique settings; the SQL type names can be changed per dialog.
#include <QDialog>
#include <QStringList>
#include <vector>

#include "db/Schema.h"
#include "designer/database/DatabaseTools.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace ks {

class TCreateTableForm final : public QDialog {
  Q_OBJECT

 public:
  TCreateTableForm(TDBConnection& connection, const QString& proposedName,
                   const TDatabaseTools& tools, QWidget* parent = nullptr);

  bool Ok() const { return ok_; }
  QString TableName() const;
  const std::vector<db::TTableColumn>& Columns() const { return columns_; }
  const QStringList& SqlTypes() const { return sqlTypes_; }

  void AddField();
  void DeleteField();
  void ClearFields();
  // The selected rows become the key, every other row stops being part of it.
  void MakePrimaryKey();
  void EditDataTypes();
  // Checks, builds and runs the statement; closes only when the table was created.
  void Accept();

  QLineEdit* TableNameEdit() const { return tableName_; }
  QTreeWidget* List() const { return list_; }
  QLineEdit* FieldNameEdit() const { return fieldName_; }
  QComboBox* DataTypeCombo() const { return dataType_; }
  QSpinBox* FieldSizeSpin() const { return fieldSize_; }
  QCheckBox* RequiredCheck() const { return required_; }
  QCheckBox* UniqueCheck() const { return unique_; }
  QPushButton* AddFieldButton() const { return addField_; }
  QPushButton* DeleteFieldButton() const { return deleteField_; }
  QPushButton* ClearButton() const { return clear_; }
  QPushButton* PrimaryKeyButton() const { return primaryKey_; }
  QPushButton* DataTypesButton() const { return dataTypes_; }
  QPushButton* OkButton() const { return okButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }

 private:
  int CurrentRow() const;
  void RefreshRow(int row);
  void FillEditors();
  template <class Edit>
  void EditCurrent(Edit edit);

  TDBConnection& connection_;
  const TDatabaseTools& tools_;
  std::vector<db::TTableColumn> columns_;
  QStringList sqlTypes_;
  QStringList defaultSqlTypes_;
  bool ok_ = false;
  bool showing_ = false;

  QLineEdit* tableName_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QLineEdit* fieldName_ = nullptr;
  QComboBox* dataType_ = nullptr;
  QSpinBox* fieldSize_ = nullptr;
  QCheckBox* required_ = nullptr;
  QCheckBox* unique_ = nullptr;
  QPushButton* addField_ = nullptr;
  QPushButton* deleteField_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* primaryKey_ = nullptr;
  QPushButton* dataTypes_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

// Shows the dialog; true when a table was created (its name then in `created`, when given).
bool CreateTable(TDBConnection& connection, const QString& proposedName,
                 const TDatabaseTools& tools, QWidget* parent = nullptr,
                 QString* created = nullptr);

}  // namespace ks
