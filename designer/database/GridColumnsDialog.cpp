/*
 * Edits a DBGrid's columns in place: the dialog holds a reference to the grid's props, and every
 * control writes into the selected column through Edit, which calls Touched only when the column
 * really changed; Touched then calls the Changed service. FillList rebuilds the list and
 * ShowColumn loads the selected column into the controls, both under showing_, so the signals they
 * fire are not taken as edits. Both field-name combos draw on the data set named by the grid's
 * DataSetName, and only while its record is active. The Web flag decides at construction whether
 * the pick-list button with drop-down rows or the click-link combo exists, and later code tells
 * which by testing pickList_.
 */
#include "designer/database/GridColumnsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "designer/Prompts.h"
#include "designer/database/DatabaseTools.h"
#include "designer/database/DesignerData.h"
#include "designer/database/RecordListForm.h"
#include "designer/database/SelectFieldsDialog.h"

namespace ks {

namespace {

// Positions 0 to 2 of this list are what the alignment bytes store; ShowColumn shows any other
// stored value as Left.
const QStringList kAlignments{QStringLiteral("Left"), QStringLiteral("Right"),
                              QStringLiteral("Center")};

QComboBox* AlignmentBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->addItems(kAlignments);
  return box;
}

QString Quoted(std::u16string_view name) {
  return QLatin1Char('"') + QText(name) + QLatin1Char('"');
}

}  // namespace

// A column with no field name is shown by index: the one at index 2 reads [Column2].
QString GridColumnText(const TDBGridColumn& column, int index) {
  if (!column.FieldName.empty()) return QText(column.FieldName);
  return QStringLiteral("[Column%1]").arg(index);
}

// The reference dynamic_cast throws std::bad_cast for props that are not DBGrid props;
// EditDBGridColumns checks this before building the form.
TDBGridColumnsForm::TDBGridColumnsForm(TKsObject& grid, TGridColumnsServices services,
                                       QWidget* parent)
    : QDialog(parent),
      grid_(grid),
      props_(dynamic_cast<TKsDBGridProps&>(*grid.Props)),
      services_(std::move(services)) {
  setWindowTitle(QStringLiteral("DBGrid Columns"));
  setModal(true);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  list_ = new QListWidget(this);
  left->addWidget(list_, 1);
  auto* listButtons = new QGridLayout;
  add_ = new QPushButton(QStringLiteral("Add"), this);
  delete_ = new QPushButton(QStringLiteral("Delete"), this);
  clear_ = new QPushButton(QStringLiteral("Clear"), this);
  up_ = new QPushButton(QStringLiteral("Up"), this);
  down_ = new QPushButton(QStringLiteral("Down"), this);
  listButtons->addWidget(add_, 0, 0);
  listButtons->addWidget(delete_, 0, 1);
  listButtons->addWidget(clear_, 0, 2);
  listButtons->addWidget(up_, 1, 0);
  listButtons->addWidget(down_, 1, 1);
  left->addLayout(listButtons);
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  auto* title = new QGroupBox(QStringLiteral("Title"), this);
  auto* titleForm = new QFormLayout(title);
  titleCaption_ = new QLineEdit(title);
  titleAlignment_ = AlignmentBox(title);
  titleFont_ = new QPushButton(QStringLiteral("Font..."), title);
  titleFontColor_ = new QPushButton(QStringLiteral("Font Color..."), title);
  titleBackColor_ = new QPushButton(QStringLiteral("Back Color..."), title);
  titleForm->addRow(QStringLiteral("Caption:"), titleCaption_);
  titleForm->addRow(QStringLiteral("Alignment:"), titleAlignment_);
  auto* titleButtons = new QHBoxLayout;
  for (QPushButton* b : {titleFont_, titleFontColor_, titleBackColor_}) titleButtons->addWidget(b);
  titleForm->addRow(titleButtons);
  right->addWidget(title);

  auto* general = new QGroupBox(QStringLiteral("General"), this);
  auto* form = new QFormLayout(general);
  fieldName_ = new TDropDownCombo(true, general);
  alignment_ = AlignmentBox(general);
  font_ = new QPushButton(QStringLiteral("Font..."), general);
  fontColor_ = new QPushButton(QStringLiteral("Font Color..."), general);
  backColor_ = new QPushButton(QStringLiteral("Back Color..."), general);
  readOnly_ = new QCheckBox(QStringLiteral("Read Only"), general);
  width_ = new QSpinBox(general);
  width_->setRange(1, 9999);
  form->addRow(QStringLiteral("Field Name:"), fieldName_);
  form->addRow(QStringLiteral("Alignment:"), alignment_);
  auto* generalButtons = new QHBoxLayout;
  for (QPushButton* b : {font_, fontColor_, backColor_}) generalButtons->addWidget(b);
  form->addRow(generalButtons);
  form->addRow(readOnly_);
  form->addRow(QStringLiteral("Width:"), width_);
  // Only one of the two widget sets is created and the other's pointers stay null; Connect and
  // ShowColumn branch on pickList_ for that reason.
  if (services_.Web) {
    clickLink_ = new TDropDownCombo(true, general);
    form->addRow(QStringLiteral("Click Link Field:"), clickLink_);
  } else {
    pickList_ = new QPushButton(QStringLiteral("Pick List..."), general);
    dropDownRows_ = new QSpinBox(general);
    dropDownRows_->setRange(1, 99);
    form->addRow(pickList_);
    form->addRow(QStringLiteral("DropDownRows:"), dropDownRows_);
  }
  right->addWidget(general);
  right->addStretch();
  auto* closeRow = new QHBoxLayout;
  close_ = new QPushButton(QStringLiteral("Close"), this);
  closeRow->addStretch();
  closeRow->addWidget(close_);
  right->addLayout(closeRow);
  layout->addLayout(right, 1);
  resize(640, 460);

  // Connect must run before FillList; the list's selection signal is ignored while it fills, and
  // FillList calls ShowColumn once it ends.
  Connect();
  FillList(0);
}

void TDBGridColumnsForm::Connect() {
  fieldName_->Names = [this](QStringList& names) { return FieldNames(names); };
  connect(list_, &QListWidget::currentRowChanged, this, [this] {
    if (!showing_) ShowColumn();
  });
  // Every control routes through Edit, so a change is dropped while showing_ is set or when no
  // column is selected.
  connect(titleCaption_, &QLineEdit::textChanged, this, [this](const QString& text) {
    Edit([&](TDBGridColumn& c) { c.TitleCaption = text.toStdU16String(); });
  });
  connect(titleAlignment_, &QComboBox::currentIndexChanged, this, [this](int index) {
    Edit([&](TDBGridColumn& c) { c.TitleAlignment = static_cast<std::uint8_t>(index); });
  });
  connect(fieldName_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    Edit([&](TDBGridColumn& c) { c.FieldName = text.toStdU16String(); });
    // After the name is stored the list item is retitled, so clearing the name of row 3 shows
    // [Column3].
    if (showing_ || !Selected()) return;
    list_->currentItem()->setText(GridColumnText(*Selected(), list_->currentRow()));
  });
  connect(alignment_, &QComboBox::currentIndexChanged, this, [this](int index) {
    Edit([&](TDBGridColumn& c) { c.Alignment = static_cast<std::uint8_t>(index); });
  });
  connect(readOnly_, &QCheckBox::toggled, this, [this](bool on) {
    Edit([&](TDBGridColumn& c) { c.ReadOnly = on; });
  });
  connect(width_, &QSpinBox::valueChanged, this, [this](int value) {
    Edit([&](TDBGridColumn& c) { c.Width = value; });
  });
  // The member pointer chooses which font of the column is edited; the picked copy is written back
  // only when the picker confirms and the font differs.
  auto pickFont = [this](TFont TDBGridColumn::*font) {
    TDBGridColumn* c = Selected();
    if (!c) return;
    TFont picked = c->*font;
    if (services_.Prompts.PickFont(picked) && !(picked == c->*font))
      Edit([&](TDBGridColumn& col) { col.*font = picked; });
  };
  // get returns a reference into a column, so one getter both reads the current colour and, inside
  // Edit, writes the picked one.
  auto pickColor = [this](auto get) {
    TDBGridColumn* c = Selected();
    if (!c) return;
    TColor color = get(*c);
    if (services_.Prompts.PickColor(color) && color != get(*c))
      Edit([&](TDBGridColumn& col) { get(col) = color; });
  };
  connect(titleFont_, &QPushButton::clicked, this, [=] { pickFont(&TDBGridColumn::TitleFont); });
  connect(font_, &QPushButton::clicked, this, [=] { pickFont(&TDBGridColumn::Font); });
  connect(titleFontColor_, &QPushButton::clicked, this,
          [=] { pickColor([](TDBGridColumn& c) -> TColor& { return c.TitleFont.Color; }); });
  connect(titleBackColor_, &QPushButton::clicked, this,
          [=] { pickColor([](TDBGridColumn& c) -> TColor& { return c.TitleColor; }); });
  connect(fontColor_, &QPushButton::clicked, this,
          [=] { pickColor([](TDBGridColumn& c) -> TColor& { return c.Font.Color; }); });
  connect(backColor_, &QPushButton::clicked, this,
          [=] { pickColor([](TDBGridColumn& c) -> TColor& { return c.Color; }); });
  if (pickList_) {
    connect(pickList_, &QPushButton::clicked, this, [this] {
      TDBGridColumn* c = Selected();
      if (!c || !services_.EditPickList) return;
      // The pick list is kept with CRLF breaks but edited with LF ones: stored a\r\nb is edited as
      // a\nb, and converted back only when the editor confirms a different text.
      QString text = QText(c->PickList);
      text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      const QString before = text;
      if (!services_.EditPickList(text) || text == before) return;
      text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
      Edit([&](TDBGridColumn& col) { col.PickList = text.toStdU16String(); });
    });
    connect(dropDownRows_, &QSpinBox::valueChanged, this, [this](int value) {
      Edit([&](TDBGridColumn& c) { c.DropDownRows = value; });
    });
  } else {
    // In web mode the click link field is kept in the column's PickList member, with names from
    // the same source as the field-name combo.
    clickLink_->Names = [this](QStringList& names) { return FieldNames(names); };
    connect(clickLink_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
      Edit([&](TDBGridColumn& c) { c.PickList = text.toStdU16String(); });
    });
  }
  connect(add_, &QPushButton::clicked, this, &TDBGridColumnsForm::AddColumns);
  connect(delete_, &QPushButton::clicked, this, &TDBGridColumnsForm::DeleteColumn);
  connect(clear_, &QPushButton::clicked, this, &TDBGridColumnsForm::ClearColumns);
  connect(up_, &QPushButton::clicked, this, [this] { MoveColumn(-1); });
  connect(down_, &QPushButton::clicked, this, [this] { MoveColumn(1); });
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

TDBGridColumn* TDBGridColumnsForm::Selected() {
  const int row = list_->currentRow();
  // Checked against the column count so a list row that no longer matches a column gives null
  // instead of an out-of-range element.
  return row >= 0 && row < static_cast<int>(Columns().size()) ? &Columns()[std::size_t(row)]
                                                              : nullptr;
}

void TDBGridColumnsForm::FillList(int select) {
  showing_ = true;
  list_->clear();
  for (std::size_t i = 0; i < Columns().size(); ++i)
    list_->addItem(GridColumnText(Columns()[i], static_cast<int>(i)));
  // select is clamped to the last row: with four columns FillList(9) selects row 3, and with none
  // the row becomes -1, so nothing is selected.
  list_->setCurrentRow(std::min(select, static_cast<int>(Columns().size()) - 1));
  showing_ = false;
  ShowColumn();
}

void TDBGridColumnsForm::ShowColumn() {
  const TDBGridColumn* c = Selected();
  // A default-constructed column fills the disabled controls when nothing is selected, so they
  // show default values rather than the last column's.
  const TDBGridColumn none;
  const TDBGridColumn& shown = c ? *c : none;
  showing_ = true;
  for (QWidget* w : std::initializer_list<QWidget*>{
           titleCaption_, titleAlignment_, titleFont_, titleFontColor_, titleBackColor_,
           fieldName_, alignment_, font_, fontColor_, backColor_, readOnly_, width_, delete_,
           up_, down_})
    w->setEnabled(c);
  titleCaption_->setText(QText(shown.TitleCaption));
  titleAlignment_->setCurrentIndex(shown.TitleAlignment < 3 ? shown.TitleAlignment : 0);
  fieldName_->setEditText(QText(shown.FieldName));
  alignment_->setCurrentIndex(shown.Alignment < 3 ? shown.Alignment : 0);
  readOnly_->setChecked(shown.ReadOnly);
  width_->setValue(shown.Width);
  if (pickList_) {
    pickList_->setEnabled(c);
    dropDownRows_->setEnabled(c);
    dropDownRows_->setValue(shown.DropDownRows);
  } else {
    clickLink_->setEnabled(c);
    clickLink_->setEditText(QText(shown.PickList));
  }
  // Clear stays enabled while any column exists, even with none selected.
  clear_->setEnabled(!Columns().empty());
  showing_ = false;
}

void TDBGridColumnsForm::Edit(const std::function<void(TDBGridColumn&)>& edit) {
  // Works on the live column: it snapshots it, applies the edit and compares, so retyping the same
  // caption does not mark the dialog changed.
  TDBGridColumn* c = showing_ ? nullptr : Selected();
  if (!c) return;
  const TDBGridColumn before = *c;
  edit(*c);
  if (*c == before) return;
  Touched();
}

void TDBGridColumnsForm::Touched() {
  changed_ = true;
  if (services_.Changed) services_.Changed();
}

bool TDBGridColumnsForm::Ask(const QString& text) {
  return services_.Prompts.Message(QStringLiteral("Information"), text, msQuestionYesNo) ==
         TMessageAnswer::Yes;
}

bool TDBGridColumnsForm::FieldNames(QStringList& names) {
  // Offered while the grid's data set is open.
  TKsObject* dataset = FindDataSetObject(FormRootOf(grid_), props_.DataSetName);
  const TDataSetFields* fields = dataset ? DataSetFieldsOf(*dataset) : nullptr;
  // A missing or inactive data set gives false with no message; only TryGetFieldNames may prompt
  // about the connection.
  return fields && fields->Active && services_.Data.TryGetFieldNames(*dataset, names);
}

void TDBGridColumnsForm::AppendColumn(const QString& fieldName) {
  TDBGridColumn column;
  column.FieldName = fieldName.toStdU16String();
  // Web columns start with clNone as their colour; other columns keep the default one.
  if (services_.Web) column.Color = clNone;
  Columns().push_back(std::move(column));
}

void TDBGridColumnsForm::AddColumns() {
  // Columns come from fields picked out of the data set's names; each dead end on the way asks
  // whether to add one empty column instead, and any answer but Yes adds nothing.
  const std::u16string& name = props_.DataSetName;
  bool manually = false;
  TKsObject* object = name.empty() ? nullptr : GetKsObjectFromName(FormRootOf(grid_), name);
  if (name.empty()) {
    manually = Ask(QStringLiteral("The DataSet property is missing. Add column manually?"));
  } else if (!object) {
    manually = Ask(QStringLiteral("The DataSet ") + Quoted(name) +
                   QStringLiteral(" can not be found. Add column manually?"));
  } else if (!IsDataSetObject(*object)) {
    manually = Ask(QStringLiteral("The Object ") + Quoted(name) +
                   QStringLiteral(" is not a DataSet object. Add column manually?"));
  } else {
    TDataSetFields& fields = *DataSetFieldsOf(*object);
    // An inactive data set is opened only after a Yes, and a successful open changes its record,
    // which also counts as a change made by this dialog.
    if (!fields.Active) {
      if (!Ask(QStringLiteral("The DataSet ") + Quoted(name) +
               QStringLiteral(" is not active. Open it?")))
        return;
      if (services_.Data.OpenDataSet(*object)) Touched();
    }
    QStringList names;
    // Active is read again after the open attempt; it stays false when OpenDataSet failed, which
    // leads to the manual question below.
    if (fields.Active && services_.Data.TryGetFieldNames(*object, names)) {
      QStringList chosen;
      // Cancelling the field choice adds nothing and asks nothing more.
      if (!SelectFields(names, chosen, this)) return;
      for (const QString& field : chosen) AppendColumn(field);
      Touched();
      // The last appended column becomes the selected one.
      FillList(static_cast<int>(Columns().size()) - 1);
      return;
    }
    manually = Ask(QStringLiteral("The DataSet ") + Quoted(name) +
                   QStringLiteral(" is not active. Add column manually?"));
  }
  if (!manually) return;
  AppendColumn(QString());
  Touched();
  FillList(static_cast<int>(Columns().size()) - 1);
}

void TDBGridColumnsForm::DeleteColumn() {
  const int row = list_->currentRow();
  // Selected confirms that the row read above is within the columns before it is erased.
  if (!Selected()) return;
  Columns().erase(Columns().begin() + row);
  Touched();
  // The same index stays selected, or the new last row: deleting row 4 of five columns selects row
  // 3.
  FillList(std::min(row, static_cast<int>(Columns().size()) - 1));
}

void TDBGridColumnsForm::ClearColumns() {
  if (Columns().empty() ||
      services_.Prompts.Message(QStringLiteral("Confirm"),
                                QStringLiteral("Are you sure you want to delete all the columns?"),
                                msQuestionYesNo) != TMessageAnswer::Yes)
    return;
  Columns().clear();
  Touched();
  FillList(-1);
}

void TDBGridColumnsForm::MoveColumn(int by) {
  const int row = list_->currentRow();
  const int to = row + by;
  // Up at the first row or Down at the last does nothing.
  if (!Selected() || to < 0 || to >= static_cast<int>(Columns().size())) return;
  std::swap(Columns()[std::size_t(row)], Columns()[std::size_t(to)]);
  Touched();
  FillList(to);
}

// Returns false without a dialog for props that are not DBGrid props; since Close only accepts,
// the result reports whether anything was edited, not how the dialog was closed.
bool EditDBGridColumns(TKsObject& grid, TGridColumnsServices services, QWidget* parent) {
  if (!dynamic_cast<TKsDBGridProps*>(grid.Props.get())) return false;
  TDBGridColumnsForm form(grid, std::move(services), parent);
  form.exec();
  return form.Changed();
}

}  // namespace ks
