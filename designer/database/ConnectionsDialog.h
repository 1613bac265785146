#pragma once
// The project's database connections ("Database Connections"): a list of the live connections
// with editors for the selected one, opening and closing, new database and data-link files, and
// the way to the tables browser. It edits the live connections: every change takes effect at
// once and there is no cancel.
#include <QDialog>

#include "db/ConnectionList.h"
#include "designer/database/DatabaseTools.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace ks {

class TDBConnectionsForm final : public QDialog {
  Q_OBJECT

 public:
  TDBConnectionsForm(TConnectionList& connections, const TDatabaseTools& tools,
                     QWidget* parent = nullptr);
  bool Changed() const { return changed_; }

  void AddConnection();
  void DeleteConnection();
  void ClearConnections();
  void ConnectSelected();
  void DisconnectSelected();
  void SelectFile();
  void CreateFile();
  void ShowTables();

  QTreeWidget* List() const { return list_; }
  QLineEdit* NameEdit() const { return name_; }
  QComboBox* TypeCombo() const { return type_; }
  QLineEdit* ConnectionEdit() const { return connection_; }
  QSpinBox* TimeoutSpin() const { return timeout_; }
  QCheckBox* LoginPromptCheck() const { return loginPrompt_; }
  QLabel* ActivePanel() const { return activePanel_; }
  QPushButton* SelectButton() const { return select_; }
  QPushButton* CreateButton() const { return create_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* TestButton() const { return test_; }
  QPushButton* ConnectButton() const { return connect_; }
  QPushButton* DisconnectButton() const { return disconnect_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* ClearButton() const { return clear_; }
  QPushButton* TablesButton() const { return tables_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  TDBConnection* Selected() const;
  void FillList(int select);
  void RefreshRow(int row);
  void FillEditors();
  template <class Edit>
  void EditSelected(Edit edit);
  // "There are dataset objects associated with the connection. Continue?" when any are.
  bool ConfirmWhenUsed(const TDBConnection& connection, const QString& caption);

  TConnectionList& connections_;
  const TDatabaseTools& tools_;
  bool changed_ = false;
  bool showing_ = false;

  QTreeWidget* list_ = nullptr;
  QWidget* editors_ = nullptr;
  QLabel* activePanel_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* type_ = nullptr;
  QLineEdit* connection_ = nullptr;
  QPushButton* select_ = nullptr;
  QPushButton* create_ = nullptr;
  QSpinBox* timeout_ = nullptr;
  QCheckBox* loginPrompt_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* test_ = nullptr;
  QPushButton* connect_ = nullptr;
  QPushButton* disconnect_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* tables_ = nullptr;
  QPushButton* close_ = nullptr;
};

// The type column's texts: "MS Jet OLE DB (Access)", "Data Link File", "Connection String".
QString ConnectionTypeText(TDBConnectionType type);

// Shows the dialog on the live connections; true when anything changed.
bool EditDBConnections(TConnectionList& connections, const TDatabaseTools& tools,
                       QWidget* parent = nullptr);

}  // namespace ks
