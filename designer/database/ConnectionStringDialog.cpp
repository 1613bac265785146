/*
 * Edits one connection string in two linked views: engine-specific fields and the raw string line.
 * FillFields parses the string into the fields and ComposeString writes the fields back as the
 * string. Each raises showing_ while it sets the other side, so neither triggers the other. The
 * Other engine leaves the string as typed. EditConnectionString runs the form and returns the
 * trimmed text only when it changed.
 */
#include "designer/database/ConnectionStringDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "db/ConnectionString.h"

namespace ks {

// A value is plain when it has no ';', '"' or '\'', does not start with '{' and has no outer
// blanks. Otherwise inner double quotes are doubled and the whole value is wrapped, so a;b gives
// "a;b" and say "x" gives "say ""x""".
QString ConnectionStringValue(const QString& value) {
  const bool plain = !value.contains(u';') && !value.contains(u'"') && !value.contains(u'\'') &&
                     !value.startsWith(u'{') && value.trimmed() == value;
  if (plain) return value;
  QString quoted = value;
  quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

TConnectionStringForm::TConnectionStringForm(const QString& text, const TDatabaseTools& tools,
                                             QWidget* parent)
    : TOkCancelDialog(parent), tools_(tools) {
  setWindowTitle(QStringLiteral("Connection String"));
  auto* layout = new QVBoxLayout(this);
  form_ = new QFormLayout;
  engine_ = new QComboBox(this);
  engine_->addItems({QStringLiteral("SQLite database file"), QStringLiteral("PostgreSQL server"),
                     QStringLiteral("Other (the connection string as typed)")});
  form_->addRow(QStringLiteral("Engine:"), engine_);

  fileRow_ = new QWidget(this);
  auto* fileLayout = new QHBoxLayout(fileRow_);
  fileLayout->setContentsMargins(0, 0, 0, 0);
  file_ = new QLineEdit(fileRow_);
  browse_ = new QPushButton(QStringLiteral("..."), fileRow_);
  browse_->setFixedWidth(32);
  fileLayout->addWidget(file_, 1);
  fileLayout->addWidget(browse_);
  form_->addRow(QStringLiteral("Database file:"), fileRow_);

  server_ = new QLineEdit(this);
  server_->setPlaceholderText(QStringLiteral("host name or socket folder"));
  port_ = new QSpinBox(this);
  // 0 shows as "default", and ComposeString leaves Port out of the string for it.
  port_->setRange(0, 65535);
  port_->setSpecialValueText(QStringLiteral("default"));
  database_ = new QLineEdit(this);
  user_ = new QLineEdit(this);
  password_ = new QLineEdit(this);
  password_->setEchoMode(QLineEdit::Password);
  form_->addRow(QStringLiteral("Server:"), server_);
  form_->addRow(QStringLiteral("Port:"), port_);
  form_->addRow(QStringLiteral("Database:"), database_);
  form_->addRow(QStringLiteral("User name:"), user_);
  form_->addRow(QStringLiteral("Password:"), password_);
  string_ = new QLineEdit(text, this);
  form_->addRow(QStringLiteral("Connection string:"), string_);
  layout->addLayout(form_);

  test_ = new QPushButton(QStringLiteral("Test Connection"), this);
  auto* testRow = new QHBoxLayout;
  testRow->addWidget(test_);
  testRow->addStretch();
  layout->addLayout(testRow);
  AddButtons();
  resize(560, 300);

  // The fields are filled before any signal is connected, so the opening text is not rewritten by
  // ComposeString.
  FillFields();
  connect(engine_, &QComboBox::currentIndexChanged, this, [this] {
    ShowEngineRows();
    ComposeString();
  });
  for (QLineEdit* edit : {file_, server_, database_, user_, password_})
    connect(edit, &QLineEdit::textChanged, this, &TConnectionStringForm::ComposeString);
  connect(port_, &QSpinBox::valueChanged, this, &TConnectionStringForm::ComposeString);
  // Typing in the string re-parses it; ComposeString raises showing_ around its own setText, so
  // the two do not loop.
  connect(string_, &QLineEdit::textChanged, this, &TConnectionStringForm::FillFields);
  connect(browse_, &QPushButton::clicked, this, &TConnectionStringForm::Browse);
  connect(test_, &QPushButton::clicked, this, [this] {
    TKsDBConnectionProps props;
    props.DBConnectionName = u"Test";
    props.DBConnectionType = dctString;
    // Tests the trimmed text as a temporary connection-string connection named Test, without
    // applying it anywhere.
    props.DBConnectionString = Text().toStdU16String();
    TestConnection(props, tools_);
  });
}

QString TConnectionStringForm::Text() const { return string_->text().trimmed(); }

void TConnectionStringForm::FillFields() {
  if (showing_) return;
  showing_ = true;
  const std::vector<TConnectionStringItem> items =
      ParseConnectionString(string_->text().toStdU16String());
  const auto value = [&items](std::initializer_list<std::u16string_view> keys) {
    return QText(FindConnectionValue(items, keys).value_or(std::u16string()));
  };
  const QString provider = value({u"Provider"}).toLower();
  const QString driver = value({u"Driver"}).toLower();
  TEngine engine = Other;
  // Provider and Driver are lowercased first, so the matches ignore case. An empty string also
  // selects SQLite; e.g. "Provider=PostgreSQL;Data Source=db1" selects PostgreSQL and anything
  // unmatched selects Other.
  if (string_->text().trimmed().isEmpty() || provider.contains(u"sqlite"))
    engine = SQLite;
  else if (provider.contains(u"postgres") || driver.contains(u"postgres"))
    engine = PostgreSQL;
  // Fires currentIndexChanged, whose ComposeString call is blocked by showing_.
  engine_->setCurrentIndex(engine);
  file_->setText(engine == SQLite ? value({u"Data Source"}) : QString());
  // Data Source is read for both engines: as the file for SQLite and as the first choice for the
  // server.
  server_->setText(value({u"Data Source", u"Server", u"Host"}));
  // A missing or non-numeric port gives 0, which the spin box shows as "default".
  port_->setValue(value({u"Port"}).toInt());
  database_->setText(value({u"Initial Catalog", u"Database"}));
  user_->setText(value({u"User ID", u"UID", u"User"}));
  password_->setText(value({u"Password", u"PWD"}));
  ShowEngineRows();
  showing_ = false;
}

void TConnectionStringForm::ShowEngineRows() {
  const int engine = engine_->currentIndex();
  // The file row shows only for SQLite and the server rows only for PostgreSQL; Other hides both,
  // leaving the string line.
  form_->setRowVisible(fileRow_, engine == SQLite);
  for (QWidget* w : {static_cast<QWidget*>(server_), static_cast<QWidget*>(port_),
                     static_cast<QWidget*>(database_), static_cast<QWidget*>(user_),
                     static_cast<QWidget*>(password_)})
    form_->setRowVisible(w, engine == PostgreSQL);
}

void TConnectionStringForm::ComposeString() {
  if (showing_) return;
  QStringList items;
  // Empty values are dropped, so a cleared field removes its key instead of writing "Key=".
  const auto add = [&items](const char* key, const QString& value) {
    if (!value.isEmpty())
      items << QString::fromLatin1(key) + u'=' + ConnectionStringValue(value);
  };
  switch (engine_->currentIndex()) {
    case SQLite:
      add("Provider", QStringLiteral("SQLite"));
      add("Data Source", file_->text());
      break;
    case PostgreSQL:
      add("Provider", QStringLiteral("PostgreSQL"));
      add("Data Source", server_->text());
      if (port_->value() > 0) add("Port", QString::number(port_->value()));
      add("Initial Catalog", database_->text());
      add("User ID", user_->text());
      add("Password", password_->text());
      break;
    default:
      return;  // the string stays as typed
  }
  // Without the guard, this setText would re-run FillFields, which re-parses the string and can
  // switch the engine.
  showing_ = true;
  string_->setText(items.join(u';'));
  showing_ = false;
}

void TConnectionStringForm::Browse() {
  // Starts at the current file when its folder exists, otherwise at a name of the same file in the
  // projects folder.
  const std::string resolved =
      ResolveDatabasePath(file_->text().toStdU16String(), tools_.Host.Files.ProjectFolder);
  const QFileInfo current(QString::fromStdString(resolved));
  QString name = !resolved.empty() && current.dir().exists()
                     ? current.absoluteFilePath()
                     : tools_.ProjectsFolder + u'/' + current.fileName();
  // A cancelled picker returns false and leaves the file field unchanged.
  if (!tools_.Prompts.OpenFileName(
          QStringLiteral("Select Database File"),
          QStringLiteral("SQLite databases (*.db *.sqlite *.sqlite3);;All files (*)"), name))
    return;
  file_->setText(name);
}

// Returns false on cancel and when the trimmed result equals the incoming text; only then is text
// left untouched.
bool EditConnectionString(QString& text, const TDatabaseTools& tools, QWidget* parent) {
  TConnectionStringForm form(text, tools, parent);
  form.exec();
  if (!form.Ok() || form.Text() == text) return false;
  text = form.Text();
  return true;
}

}  // namespace ks
