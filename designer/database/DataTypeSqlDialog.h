#pragma once
// The SQL type written for each data type of a new table ("Data Types in SQL"): a grid of the
// data types and their SQL names, the second column editable, with the defaults a button away.
#include <QStringList>

#include "designer/OkCancelDialog.h"

class QPushButton;
class QTableWidget;

namespace ks {

class TDataTypeSQLForm final : public TOkCancelDialog {
  Q_OBJECT

 public:
  TDataTypeSQLForm(const QStringList& names, const QStringList& sqlTypes,
                   const QStringList& defaults, QWidget* parent = nullptr);
  // The second column, row by row.
  QStringList SqlTypes() const;
  void SetDefault();

  QTableWidget* Grid() const { return grid_; }
  QPushButton* SetDefaultButton() const { return setDefault_; }

 private:
  QStringList defaults_;
  QTableWidget* grid_ = nullptr;
  QPushButton* setDefault_ = nullptr;
};

// True on OK when a name changed; `result` then holds the SQL names in data type order.
bool SetDataTypeSQL(const QStringList& names, const QStringList& sqlTypes,
                    const QStringList& defaults, QStringList& result, QWidget* parent = nullptr);

}  // namespace ks
