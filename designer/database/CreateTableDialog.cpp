/*
 * The Create Table dialog keeps the columns being designed in columns_, which stays row for row
 * parallel to the top-level items of list_. Every edit goes to the vector first, and RefreshRow
 * then redraws that row from it. FillEditors loads the current row into the editors and sets which
 * editors apply; while it writes them, showing_ makes EditCurrent drop the editors' change
 * signals. AddField, DeleteField, ClearFields and MakePrimaryKey change the vector and the list
 * together, then call FillEditors. Accept checks the input and runs the CREATE statement on the
 * connection; only success sets ok_, which CreateTable reads after exec.
 */
#include "designer/database/CreateTableDialog.h"

#include <QCheckBox>
#include <QComboBox>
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

#include "designer/database/DataTypeSqlDialog.h"

namespace ks {

namespace {

using db::TTableColumn;
using db::TTableDataType;

// The mark of a key column: a small gold key; other columns get an empty mark of the same size,
// so that every name starts at the same place.
QIcon KeyIcon(bool key) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  if (!key) return QIcon(pixmap);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(120, 90, 10), 1.2));
  p.setBrush(QColor(230, 185, 40));
  // The key is drawn as a round bow, a horizontal shaft and one tooth below the shaft's right end.
  p.drawEllipse(QRectF(1.5, 4.5, 7, 7));
  p.drawRect(QRectF(8, 7, 7, 2));
  p.drawRect(QRectF(12, 9, 1.5, 3));
  return QIcon(pixmap);
}

QString YesNo(bool on) { return on ? QStringLiteral("Yes") : QStringLiteral("No"); }

// The names keep db::kTableDataTypeNames order, so a combo index or a grid row equals the
// TTableDataType value; the dataType_ handler, FillEditors and RefreshRow all rely on that.
QStringList DataTypeNames() {
  QStringList names;
  for (const char* name : db::kTableDataTypeNames) names << QString::fromLatin1(name);
  return names;
}

}  // namespace

// sqlTypes_ starts from the defaults of the SQL dialect named by the connection's driver.
// defaultSqlTypes_ copies it for Set Default in the types dialog, which works only because
// sqlTypes_ is declared before defaultSqlTypes_ and so is initialised first.
TCreateTableForm::TCreateTableForm(TDBConnection& connection, const QString& proposedName,
                                   const TDatabaseTools& tools, QWidget* parent)
    : QDialog(parent),
      connection_(connection),
      tools_(tools),
      sqlTypes_(db::DefaultSqlTypes(db::DialectOfDriver(connection.Database().driverName()))),
      defaultSqlTypes_(sqlTypes_) {
  setWindowTitle(QStringLiteral("Create Table"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* nameRow = new QHBoxLayout;
  tableName_ = new QLineEdit(proposedName, this);
  nameRow->addWidget(new QLabel(QStringLiteral("Table Name:"), this));
  nameRow->addWidget(tableName_, 1);
  layout->addLayout(nameRow);

  list_ = new QTreeWidget(this);
  list_->setRootIsDecorated(false);
  // Several rows can be selected because MakePrimaryKey makes every selected row part of the key.
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setColumnCount(6);
  list_->setHeaderLabels({QStringLiteral("Field Name"), QStringLiteral("Data Type"),
                          QStringLiteral("Field Size"), QStringLiteral("Primary Key"),
                          QStringLiteral("Required"), QStringLiteral("Unique")});
  list_->setColumnWidth(0, 140);
  list_->setColumnWidth(1, 150);
  layout->addWidget(list_, 1);

  auto* editors = new QGridLayout;
  fieldName_ = new QLineEdit(this);
  dataType_ = new QComboBox(this);
  dataType_->addItems(DataTypeNames());
  fieldSize_ = new QSpinBox(this);
  fieldSize_->setRange(1, 65535);
  required_ = new QCheckBox(QStringLiteral("Required"), this);
  unique_ = new QCheckBox(QStringLiteral("Unique"), this);
  editors->addWidget(new QLabel(QStringLiteral("Field Name:"), this), 0, 0);
  editors->addWidget(fieldName_, 0, 1);
  editors->addWidget(new QLabel(QStringLiteral("Data Type:"), this), 1, 0);
  editors->addWidget(dataType_, 1, 1);
  editors->addWidget(new QLabel(QStringLiteral("Field Size:"), this), 2, 0);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(fieldSize_);
  sizeRow->addSpacing(16);
  sizeRow->addWidget(required_);
  sizeRow->addWidget(unique_);
  sizeRow->addStretch();
  editors->addLayout(sizeRow, 2, 1);
  editors->setColumnStretch(1, 1);
  layout->addLayout(editors);

  auto* buttons = new QHBoxLayout;
  addField_ = new QPushButton(QStringLiteral("Add Field"), this);
  deleteField_ = new QPushButton(QStringLiteral("Delete Field"), this);
  clear_ = new QPushButton(QStringLiteral("Clear"), this);
  primaryKey_ = new QPushButton(QStringLiteral("Primary Key"), this);
  dataTypes_ = new QPushButton(QStringLiteral("Data Types in SQL..."), this);
  okButton_ = new QPushButton(QStringLiteral("&OK"), this);
  cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
  okButton_->setDefault(true);
  for (QPushButton* b : {addField_, deleteField_, clear_, primaryKey_, dataTypes_})
    buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);
  layout->addLayout(buttons);
  resize(720, 420);
  // Called before any signal is connected: with no current row it shows an empty column and
  // disables the editors.
  FillEditors();

  connect(list_, &QTreeWidget::currentItemChanged, this, [this] { FillEditors(); });
  connect(fieldName_, &QLineEdit::textChanged, this, [this](const QString& text) {
    EditCurrent([&](TTableColumn& c) { c.FieldName = text; });
  });
  connect(dataType_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // An index of -1 (no item) or one past the type table is not cast into TTableDataType.
    if (index < 0 || index >= db::kTableDataTypeCount) return;
    EditCurrent([&](TTableColumn& c) {
      c.DataType = static_cast<TTableDataType>(index);
      if (!db::KeyAllowed(c.DataType)) c.PrimaryKey = false;
    });
    // The type decides whether size, required, unique and key apply, so the editors' enabled state
    // is recomputed after the change.
    FillEditors();
  });
  connect(fieldSize_, &QSpinBox::valueChanged, this, [this](int value) {
    EditCurrent([&](TTableColumn& c) { c.FieldSize = value; });
  });
  connect(required_, &QCheckBox::toggled, this, [this](bool on) {
    EditCurrent([&](TTableColumn& c) { c.Required = on; });
  });
  connect(unique_, &QCheckBox::toggled, this, [this](bool on) {
    EditCurrent([&](TTableColumn& c) { c.Unique = on; });
  });
  connect(addField_, &QPushButton::clicked, this, &TCreateTableForm::AddField);
  connect(deleteField_, &QPushButton::clicked, this, &TCreateTableForm::DeleteField);
  connect(clear_, &QPushButton::clicked, this, &TCreateTableForm::ClearFields);
  connect(primaryKey_, &QPushButton::clicked, this, &TCreateTableForm::MakePrimaryKey);
  connect(dataTypes_, &QPushButton::clicked, this, &TCreateTableForm::EditDataTypes);
  connect(okButton_, &QPushButton::clicked, this, &TCreateTableForm::Accept);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

QString TCreateTableForm::TableName() const { return tableName_->text().trimmed(); }

// Returns -1 when there is no current item; otherwise the index also addresses columns_, by the
// parallel order kept by the add and delete steps.
int TCreateTableForm::CurrentRow() const {
  QTreeWidgetItem* item = list_->currentItem();
  return item ? list_->indexOfTopLevelItem(item) : -1;
}

// Blanks the Size cell when the type takes no size, and the Required and Unique cells when
// RequiredApplies is false for the column. row must be valid in both columns_ and list_.
void TCreateTableForm::RefreshRow(int row) {
  const TTableColumn& c = columns_[static_cast<std::size_t>(row)];
  QTreeWidgetItem* item = list_->topLevelItem(row);
  item->setIcon(0, KeyIcon(c.PrimaryKey));
  item->setText(0, c.FieldName);
  item->setText(1, QString::fromLatin1(db::kTableDataTypeNames[static_cast<int>(c.DataType)]));
  item->setText(2, db::SizeApplies(c.DataType) ? QString::number(c.FieldSize) : QString());
  item->setText(3, YesNo(c.PrimaryKey));
  const bool applies = db::RequiredApplies(c);
  item->setText(4, applies ? YesNo(c.Required) : QString());
  item->setText(5, applies ? YesNo(c.Unique) : QString());
}

void TCreateTableForm::FillEditors() {
  const int row = CurrentRow();
  // With no current row a default TTableColumn feeds the editors, so they show its default type,
  // size and flags; only the name is forced empty.
  const TTableColumn shown = row >= 0 ? columns_[static_cast<std::size_t>(row)] : TTableColumn{};
  // Each setter below emits its change signal; the flag makes EditCurrent ignore them so loading
  // the editors writes nothing into a column.
  showing_ = true;
  fieldName_->setText(row >= 0 ? shown.FieldName : QString());
  dataType_->setCurrentIndex(static_cast<int>(shown.DataType));
  fieldSize_->setValue(shown.FieldSize);
  required_->setChecked(shown.Required);
  unique_->setChecked(shown.Unique);
  showing_ = false;
  const bool selected = row >= 0;
  fieldName_->setEnabled(selected);
  dataType_->setEnabled(selected);
  fieldSize_->setEnabled(selected && db::SizeApplies(shown.DataType));
  required_->setEnabled(selected && db::RequiredApplies(shown));
  unique_->setEnabled(selected && db::RequiredApplies(shown));
  primaryKey_->setEnabled(selected && db::KeyAllowed(shown.DataType));
  deleteField_->setEnabled(selected);
  // Clear depends only on whether any column exists, not on the selection.
  clear_->setEnabled(!columns_.empty());
}

template <class Edit>
void TCreateTableForm::EditCurrent(Edit edit) {
  const int row = CurrentRow();
  // Ignored while FillEditors is loading the editors, or when no row is current.
  if (showing_ || row < 0) return;
  edit(columns_[static_cast<std::size_t>(row)]);
  RefreshRow(row);
}

void TCreateTableForm::AddField() {
  QStringList used;
  for (const TTableColumn& c : columns_) used << c.FieldName;
  TTableColumn column;
  // The first of newfield1, newfield2, … not already used, compared case-sensitively; with
  // newfield1 and newfield3 present it gives newfield2.
  column.FieldName = FirstFreeName(QStringLiteral("newfield"), used);
  columns_.push_back(column);
  // The item is added before RefreshRow, which reads it through topLevelItem(row).
  list_->addTopLevelItem(new QTreeWidgetItem);
  const int row = static_cast<int>(columns_.size()) - 1;
  RefreshRow(row);
  list_->setCurrentItem(list_->topLevelItem(row));
  FillEditors();
}

void TCreateTableForm::DeleteField() {
  const int row = CurrentRow();
  if (row < 0) return;
  // The column and its item are removed at the same index to keep the two in step; the taken item
  // is then freed.
  columns_.erase(columns_.begin() + row);
  delete list_->takeTopLevelItem(row);
  FillEditors();
}

void TCreateTableForm::ClearFields() {
  columns_.clear();
  list_->clear();
  FillEditors();
}

void TCreateTableForm::MakePrimaryKey() {
  // Every row is recomputed: a row is key only when it is selected and its type allows a key. With
  // rows 0 and 2 selected and row 2's type allowing no key, only row 0 stays key; with nothing
  // selected, no key remains.
  for (int row = 0; row < list_->topLevelItemCount(); ++row) {
    TTableColumn& c = columns_[static_cast<std::size_t>(row)];
    c.PrimaryKey = list_->topLevelItem(row)->isSelected() && db::KeyAllowed(c.DataType);
    RefreshRow(row);
  }
  FillEditors();
}

void TCreateTableForm::EditDataTypes() {
  QStringList result;
  // The names go in type order, so grid row i edits the SQL name of type i; sqlTypes_ changes only
  // when the dialog reports a change.
  if (SetDataTypeSQL(DataTypeNames(), sqlTypes_, defaultSqlTypes_, result, this))
    sqlTypes_ = result;
}

void TCreateTableForm::Accept() {
  const auto inform = [this](const QString& text) {
    tools_.Prompts.Message(QStringLiteral("Information"), text, msInformation);
  };
  // The checks run in order: the name, then at least one column, then a question when no column is
  // key.
  if (TableName().isEmpty()) {
    inform(QStringLiteral("Table name is missing."));
    tableName_->setFocus();
    return;
  }
  if (columns_.empty()) {
    inform(QStringLiteral("There is no table field."));
    return;
  }
  const bool keyed = std::any_of(columns_.begin(), columns_.end(),
                                 [](const TTableColumn& c) { return c.PrimaryKey; });
  // Any answer other than Yes keeps the dialog open.
  if (!keyed && tools_.Prompts.Message(QStringLiteral("Create Table"),
                                       QStringLiteral("There is no primary key defined. Continue?"),
                                       msQuestionYesNo) != TMessageAnswer::Yes)
    return;
  QString error;
  // On failure the error is shown and the dialog stays open, so the user can correct the design
  // and press OK again.
  if (!db::ExecSql(connection_.Database(), db::CreateTableSql(TableName(), columns_, sqlTypes_),
                   &error)) {
    ShowDatabaseError(tools_.Prompts, error);
    return;
  }
  // ok_ is set before accept() because CreateTable decides on Ok(), not on exec's result.
  ok_ = true;
  accept();
}

bool CreateTable(TDBConnection& connection, const QString& proposedName,
                 const TDatabaseTools& tools, QWidget* parent, QString* created) {
  TCreateTableForm form(connection, proposedName, tools, parent);
  form.exec();
  if (!form.Ok()) return false;
  // created is written only for a table that was created.
  if (created) *created = form.TableName();
  return true;
}

}  // namespace ks
