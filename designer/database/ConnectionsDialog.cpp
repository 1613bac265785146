/*
 * Edits a live TConnectionList in a modal dialog: every change goes straight into the connection's
 * props, with no copy to roll back. changed_ records that anything changed, and EditDBConnections
 * returns it. Tree rows match connections one to one by index. FillList rebuilds all rows,
 * RefreshRow redraws one, and FillEditors loads the selected connection and sets which buttons
 * work. The editors are locked while a connection is open; activePanel_ lies over them in the same
 * grid cell and says why.
 */
#include "designer/database/ConnectionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "db/Schema.h"
#include "designer/database/ConnectionStringDialog.h"
#include "designer/database/TablesDialog.h"

namespace ks {

namespace {

// The row icon: a database drum, green while connected.
QIcon ConnectionIcon(bool connected) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(60, 60, 60));
  p.setBrush(connected ? QColor(60, 170, 80) : QColor(190, 190, 190));
  p.drawRect(QRectF(2.5, 4.5, 11, 8));
  p.drawEllipse(QRectF(2.5, 10, 11, 4.5));
  p.drawEllipse(QRectF(2.5, 2, 11, 4.5));
  return QIcon(pixmap);
}

// The Type combo index is cast directly to TDBConnectionType and set back from it, so this order
// is the order of that enum.
constexpr const char* kTypeNames[3] = {"Microsoft Jet OLE Database (Access)",
                                       "Microsoft Universal Data Link File", "Connection String"};
constexpr const char* kDataLinkFilter = "MS Universal data link files (*.udl)";

// Where a file picker for the stored value starts: the file itself when its folder exists, else
// the projects folder.
QString StartName(const QString& stored, const TDatabaseTools& tools) {
  // An empty stored value resolves to an empty path, so the picker opens in the projects folder
  // with no file name.
  const std::string resolved =
      ResolveDatabasePath(stored.toStdU16String(), tools.Host.Files.ProjectFolder);
  const QFileInfo file(QString::fromStdString(resolved));
  if (!resolved.empty() && file.dir().exists()) return file.absoluteFilePath();
  return tools.ProjectsFolder + u'/' + file.fileName();
}

}  // namespace

// A value outside the three known types gives an empty column text.
QString ConnectionTypeText(TDBConnectionType type) {
  switch (type) {
    case dctAccess: return QStringLiteral("MS Jet OLE DB (Access)");
    case dctFile: return QStringLiteral("Data Link File");
    case dctString: return QStringLiteral("Connection String");
  }
  return {};
}

TDBConnectionsForm::TDBConnectionsForm(TConnectionList& connections, const TDatabaseTools& tools,
                                       QWidget* parent)
    : QDialog(parent), connections_(connections), tools_(tools) {
  setWindowTitle(QStringLiteral("Database Connections"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  list_ = new QTreeWidget(this);
  list_->setRootIsDecorated(false);
  list_->setColumnCount(4);
  list_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Active"), QStringLiteral("Type"),
                          QStringLiteral("Settings")});
  list_->header()->setStretchLastSection(true);
  list_->setColumnWidth(0, 130);
  list_->setColumnWidth(1, 60);
  list_->setColumnWidth(2, 150);
  layout->addWidget(list_, 1);

  // The editors, and over them the panel that says why they are locked.
  auto* lower = new QGridLayout;
  editors_ = new QWidget(this);
  auto* grid = new QGridLayout(editors_);
  grid->setContentsMargins(0, 0, 0, 0);
  name_ = new QLineEdit(editors_);
  type_ = new QComboBox(editors_);
  for (const char* text : kTypeNames) type_->addItem(QString::fromLatin1(text));
  connection_ = new QLineEdit(editors_);
  select_ = new QPushButton(QStringLiteral("Select..."), editors_);
  create_ = new QPushButton(QStringLiteral("Create..."), editors_);
  timeout_ = new QSpinBox(editors_);
  timeout_->setRange(0, 99999999);
  timeout_->setFixedWidth(110);
  loginPrompt_ = new QCheckBox(QStringLiteral("Login Prompt"), editors_);
  grid->addWidget(new QLabel(QStringLiteral("Name:"), editors_), 0, 0);
  grid->addWidget(name_, 0, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Type:"), editors_), 1, 0);
  grid->addWidget(type_, 1, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Connection:"), editors_), 2, 0);
  grid->addWidget(connection_, 2, 1);
  grid->addWidget(select_, 2, 2);
  grid->addWidget(create_, 2, 3);
  grid->addWidget(new QLabel(QStringLiteral("Timeout:"), editors_), 3, 0);
  auto* timeoutRow = new QHBoxLayout;
  timeoutRow->addWidget(timeout_);
  timeoutRow->addSpacing(16);
  timeoutRow->addWidget(loginPrompt_);
  timeoutRow->addStretch();
  grid->addLayout(timeoutRow, 3, 1, 1, 3);
  auto* note = new QLabel(
      QStringLiteral("If you use the relative path for connection file, you can use '\\' instead "
                     "of the application path. For example: \\demo.udl"),
      editors_);
  note->setWordWrap(true);
  grid->addWidget(note, 4, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  lower->addWidget(editors_, 0, 0);
  // autoFillBackground makes the panel opaque, so the locked editors underneath are hidden rather
  // than showing through.
  activePanel_ = new QLabel(
      QStringLiteral("Can not edit the properties, the database connection is active..."), this);
  activePanel_->setAlignment(Qt::AlignCenter);
  activePanel_->setFrameShape(QFrame::Panel);
  activePanel_->setAutoFillBackground(true);
  lower->addWidget(activePanel_, 0, 0);
  layout->addLayout(lower);

  auto* buttons = new QHBoxLayout;
  add_ = new QPushButton(QStringLiteral("&Add"), this);
  test_ = new QPushButton(QStringLiteral("Test"), this);
  connect_ = new QPushButton(QStringLiteral("Connect"), this);
  disconnect_ = new QPushButton(QStringLiteral("Disconnect"), this);
  delete_ = new QPushButton(QStringLiteral("Delete..."), this);
  clear_ = new QPushButton(QStringLiteral("Clear..."), this);
  tables_ = new QPushButton(QStringLiteral("Tables..."), this);
  close_ = new QPushButton(QStringLiteral("&Close"), this);
  for (QPushButton* b : {add_, test_, connect_, disconnect_, delete_, clear_, tables_})
    buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  resize(640, 440);

  // Filled before the editor signals are connected, so loading the first connection cannot write
  // into it.
  FillList(0);

  connect(list_, &QTreeWidget::currentItemChanged, this, [this] { FillEditors(); });
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
    EditSelected([&](TKsDBConnectionProps& p) { p.DBConnectionName = text.toStdU16String(); });
  });
  connect(type_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Index -1 comes from clearing the combo; any index outside the three types is ignored.
    if (index < 0 || index > 2) return;
    EditSelected([&](TKsDBConnectionProps& p) {
      p.DBConnectionType = static_cast<TDBConnectionType>(index);
    });
    // Create works only for file-based types on a closed connection.
    create_->setEnabled(index != dctString && Selected() && !Selected()->IsConnected());
  });
  connect(connection_, &QLineEdit::textChanged, this, [this](const QString& text) {
    EditSelected([&](TKsDBConnectionProps& p) { p.DBConnectionString = text.toStdU16String(); });
  });
  connect(timeout_, &QSpinBox::valueChanged, this, [this](int value) {
    EditSelected([&](TKsDBConnectionProps& p) { p.ConnectionTimeout = value; });
  });
  connect(loginPrompt_, &QCheckBox::toggled, this, [this](bool on) {
    EditSelected([&](TKsDBConnectionProps& p) { p.LoginPrompt = on; });
  });
  connect(select_, &QPushButton::clicked, this, &TDBConnectionsForm::SelectFile);
  connect(create_, &QPushButton::clicked, this, &TDBConnectionsForm::CreateFile);
  connect(add_, &QPushButton::clicked, this, &TDBConnectionsForm::AddConnection);
  connect(test_, &QPushButton::clicked, this, [this] {
    if (TDBConnection* c = Selected()) TestConnection(c->Props(), tools_);
  });
  connect(connect_, &QPushButton::clicked, this, &TDBConnectionsForm::ConnectSelected);
  connect(disconnect_, &QPushButton::clicked, this, &TDBConnectionsForm::DisconnectSelected);
  connect(delete_, &QPushButton::clicked, this, &TDBConnectionsForm::DeleteConnection);
  connect(clear_, &QPushButton::clicked, this, &TDBConnectionsForm::ClearConnections);
  connect(tables_, &QPushButton::clicked, this, &TDBConnectionsForm::ShowTables);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

// The current row's index is the index into connections_; a row past the list's size gives no
// connection.
TDBConnection* TDBConnectionsForm::Selected() const {
  QTreeWidgetItem* item = list_->currentItem();
  const int row = item ? list_->indexOfTopLevelItem(item) : -1;
  return row >= 0 && static_cast<std::size_t>(row) < connections_.size()
             ? &connections_[static_cast<std::size_t>(row)]
             : nullptr;
}

void TDBConnectionsForm::FillList(int select) {
  // showing_ blocks the currentItemChanged calls fired by clear and setCurrentItem, so FillEditors
  // runs once at the end. select is clamped to the last row: deleting row 2 of 3 selects row 1.
  showing_ = true;
  list_->clear();
  for (std::size_t i = 0; i < connections_.size(); ++i) {
    list_->addTopLevelItem(new QTreeWidgetItem);
    RefreshRow(static_cast<int>(i));
  }
  const int count = list_->topLevelItemCount();
  if (count > 0) list_->setCurrentItem(list_->topLevelItem(std::min(select, count - 1)));
  showing_ = false;
  FillEditors();
}

void TDBConnectionsForm::RefreshRow(int row) {
  const TDBConnection& c = connections_[static_cast<std::size_t>(row)];
  QTreeWidgetItem* item = list_->topLevelItem(row);
  item->setIcon(0, ConnectionIcon(c.IsConnected()));
  item->setText(0, QText(c.Props().DBConnectionName));
  item->setText(1, c.IsConnected() ? QStringLiteral("True") : QStringLiteral("False"));
  item->setText(2, ConnectionTypeText(c.Props().DBConnectionType));
  item->setText(3, QText(c.Props().DBConnectionString));
}

void TDBConnectionsForm::FillEditors() {
  if (showing_) return;
  TDBConnection* c = Selected();
  const bool connected = c && c->IsConnected();
  // With nothing selected, default props fill the editors, so they show empty values instead of
  // the last connection's.
  const TKsDBConnectionProps shown = c ? c->Props() : TKsDBConnectionProps{};
  showing_ = true;
  name_->setText(QText(shown.DBConnectionName));
  type_->setCurrentIndex(shown.DBConnectionType);
  connection_->setText(QText(shown.DBConnectionString));
  timeout_->setValue(shown.ConnectionTimeout);
  loginPrompt_->setChecked(shown.LoginPrompt);
  showing_ = false;
  // The editors stay disabled with no selection and while connected; EditSelected also refuses
  // edits in both cases.
  editors_->setEnabled(c && !connected);
  create_->setEnabled(shown.DBConnectionType != dctString);
  activePanel_->setVisible(connected);
  // Keeps the panel above the editors in the shared cell whenever it is shown.
  activePanel_->raise();
  test_->setEnabled(c != nullptr);
  connect_->setEnabled(c && !connected);
  disconnect_->setEnabled(connected);
  delete_->setEnabled(c != nullptr);
  clear_->setEnabled(connections_.size() > 0);
  tables_->setEnabled(c != nullptr);
}

template <class Edit>
void TDBConnectionsForm::EditSelected(Edit edit) {
  TDBConnection* c = Selected();
  if (showing_ || !c || c->IsConnected()) return;
  edit(c->Props());
  RefreshRow(list_->indexOfTopLevelItem(list_->currentItem()));
  changed_ = true;
}

// FirstFreeName gets every existing name with the base Database; the new connection is the Access
// type and is selected as the last row.
void TDBConnectionsForm::AddConnection() {
  QStringList used;
  for (const std::u16string& name : connections_.Names()) used << QText(name);
  TKsDBConnectionProps props;
  props.DBConnectionName = FirstFreeName(QStringLiteral("Database"), used).toStdU16String();
  props.DBConnectionType = dctAccess;
  connections_.Add(std::move(props));
  changed_ = true;
  FillList(static_cast<int>(connections_.size()) - 1);
}

bool TDBConnectionsForm::ConfirmWhenUsed(const TDBConnection& connection,
                                         const QString& caption) {
  // A connection no data set observes needs no question.
  if (connection.ObserverCount() == 0) return true;
  return tools_.Prompts.Message(
             caption,
             QStringLiteral("There are dataset objects associated with the connection. Continue?"),
             msQuestionYesNo) == TMessageAnswer::Yes;
}

void TDBConnectionsForm::DeleteConnection() {
  TDBConnection* c = Selected();
  if (!c) return;
  const int row = list_->indexOfTopLevelItem(list_->currentItem());
  // An unused connection gets a plain delete confirmation; a used one gets only the question about
  // associated data sets.
  if (c->ObserverCount() == 0) {
    if (tools_.Prompts.Message(QStringLiteral("Confirm"),
                               QStringLiteral("Are you sure you want to delete the database "
                                              "connection \"%1\"?")
                                   .arg(QText(c->Props().DBConnectionName)),
                               msQuestionYesNo) != TMessageAnswer::Yes)
      return;
  } else if (!ConfirmWhenUsed(*c, QStringLiteral("Delete Connection"))) {
    return;
  }
  // Removing closes it; whatever reads through it lets go first.
  connections_.Remove(c);
  // c points into the list and is not used after Remove; FillList re-selects by row number,
  // clamped to the new size.
  changed_ = true;
  FillList(row);
}

void TDBConnectionsForm::ClearConnections() {
  // With no connections there is nothing to confirm, so no question is asked.
  if (connections_.size() == 0 ||
      tools_.Prompts.Message(
          QStringLiteral("Confirm"),
          QStringLiteral("Are you sure you want to delete all the database connections?"),
          msQuestionYesNo) != TMessageAnswer::Yes)
    return;
  connections_.Clear();
  changed_ = true;
  FillList(0);
}

void TDBConnectionsForm::ConnectSelected() {
  TDBConnection* c = Selected();
  if (!c || c->IsConnected()) return;
  TPromptsMessageScope messages(tools_.Prompts);
  try {
    // changed_ is set only when DoOpen reports success; a TDBError is shown, and the row and
    // editors are refreshed in either case.
    if (c->DoOpen(2, tools_.Host)) changed_ = true;
  } catch (const TDBError& e) {
    ShowDatabaseError(tools_.Prompts, QString::fromStdString(e.what()));
  }
  RefreshRow(list_->indexOfTopLevelItem(list_->currentItem()));
  FillEditors();
}

void TDBConnectionsForm::DisconnectSelected() {
  TDBConnection* c = Selected();
  // Closing a connection that data sets use needs the same confirmation as deleting it.
  if (!c || !c->IsConnected() || !ConfirmWhenUsed(*c, QStringLiteral("Close Connection"))) return;
  c->DoClose();
  changed_ = true;
  RefreshRow(list_->indexOfTopLevelItem(list_->currentItem()));
  FillEditors();
}

void TDBConnectionsForm::SelectFile() {
  TDBConnection* c = Selected();
  if (!c) return;
  QString value = connection_->text();
  // File types open a picker starting at StartName; a connection string opens its own editor, and
  // an empty result is ignored. Any cancel leaves the field unchanged. Setting the field goes
  // through its textChanged handler, which stores the value.
  switch (c->Props().DBConnectionType) {
    case dctAccess:
      value = StartName(value, tools_);
      if (!tools_.Prompts.OpenFileName(
              QStringLiteral("Select Database"),
              QStringLiteral("Database files (*.db *.sqlite *.sqlite3 *.mdb *.accdb);;"
                             "MS Jet OLE DB (Access) (*.mdb);;"
                             "MS Jet OLE DB (Access 2007) (*.accdb);;All files (*)"),
              value))
        return;
      break;
    case dctFile:
      value = StartName(value, tools_);
      if (!tools_.Prompts.OpenFileName(QStringLiteral("Select Data Link File"),
                                       QString::fromLatin1(kDataLinkFilter), value))
        return;
      break;
    case dctString:
      if (!EditConnectionString(value, tools_, this) || value.isEmpty()) return;
      break;
  }
  connection_->setText(value);
}

void TDBConnectionsForm::CreateFile() {
  TDBConnection* c = Selected();
  if (!c || c->Props().DBConnectionType == dctString) return;
  // The save dialog starts in the projects folder with no file name.
  QString file = tools_.ProjectsFolder + u'/';
  QString error;
  if (c->Props().DBConnectionType == dctAccess) {
    if (!tools_.Prompts.SaveFileName(QStringLiteral("Create Database"),
                                     QStringLiteral("SQLite databases (*.db)"), file))
      return;
    if (!db::CreateSQLiteDatabase(file, &error)) {
      ShowDatabaseError(tools_.Prompts, error);
      return;
    }
  } else {
    if (!tools_.Prompts.SaveFileName(QStringLiteral("Create Data Link File"),
                                     QString::fromLatin1(kDataLinkFilter), file))
      return;
    // The empty file first, as it is when the editor is cancelled; the string once it is not.
    QString text;
    // The || and && short-circuit: the empty file is written first. If the editor returns a new
    // string the file is written again; if it is cancelled, the empty file stays. Either failed
    // write leaves its message in error.
    if (!db::WriteDataLinkFile(file, text, &error) ||
        (EditConnectionString(text, tools_, this) && !db::WriteDataLinkFile(file, text, &error))) {
      ShowDatabaseError(tools_.Prompts, error);
      return;
    }
  }
  // The new file goes through the Connection field's textChanged handler, so it is stored like a
  // typed path.
  connection_->setText(file);
}

void TDBConnectionsForm::ShowTables() {
  TDBConnection* c = Selected();
  if (!c) return;
  // The tables dialog needs an open connection, so a closed one only gets a notice.
  if (!c->IsConnected()) {
    tools_.Prompts.Message(QStringLiteral("Information"),
                           QStringLiteral("The connection is not connected."), msInformation);
    return;
  }
  EditDBTables(*c, tools_, this);
}

// Close accepts the dialog, so the result is only whether anything changed during it.
bool EditDBConnections(TConnectionList& connections, const TDatabaseTools& tools,
                       QWidget* parent) {
  TDBConnectionsForm form(connections, tools, parent);
  form.exec();
  return form.Changed();
}

}  // namespace ks
