#pragma once
// The editor of a connection string ("Connection String"): the engine and its settings as fields,
// or the whole string typed in, with a test of the connection. It serves the "Select..." of a
// connection-string connection and the new data-link files of "Create...".
#include <QString>

#include "designer/OkCancelDialog.h"
#include "designer/database/DatabaseTools.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ks {

class TConnectionStringForm final : public TOkCancelDialog {
  Q_OBJECT

 public:
  // The engines offered, in list order; Other leaves the string as typed.
  enum TEngine { SQLite, PostgreSQL, Other };

  TConnectionStringForm(const QString& text, const TDatabaseTools& tools,
                        QWidget* parent = nullptr);
  QString Text() const;

  QComboBox* EngineCombo() const { return engine_; }
  QLineEdit* FileEdit() const { return file_; }
  QPushButton* BrowseButton() const { return browse_; }
  QLineEdit* ServerEdit() const { return server_; }
  QSpinBox* PortSpin() const { return port_; }
  QLineEdit* DatabaseEdit() const { return database_; }
  QLineEdit* UserEdit() const { return user_; }
  QLineEdit* PasswordEdit() const { return password_; }
  QLineEdit* StringEdit() const { return string_; }
  QPushButton* TestButton() const { return test_; }

 private:
  // The fields from the string, and the string from the fields.
  void FillFields();
  void ComposeString();
  void ShowEngineRows();
  void Browse();

  const TDatabaseTools& tools_;
  bool showing_ = false;
  QFormLayout* form_ = nullptr;
  QComboBox* engine_ = nullptr;
  QLineEdit* file_ = nullptr;
  QPushButton* browse_ = nullptr;
  QWidget* fileRow_ = nullptr;
  QLineEdit* server_ = nullptr;
  QSpinBox* port_ = nullptr;
  QLineEdit* database_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLineEdit* string_ = nullptr;
  QPushButton* test_ = nullptr;
};

// A value as a connection string writes it: quoted when it holds a separator, a quote or blanks
// at its ends.
QString ConnectionStringValue(const QString& value);

// True on OK when the string differs from `text`, which is then the new one.
bool EditConnectionString(QString& text, const TDatabaseTools& tools, QWidget* parent = nullptr);

}  // namespace ks
