/*
 * Edits a copy of one data set's calculated-field definitions and writes the copy back only when
 * asked. fields_ holds the copy, and the overrides RecordCount, RowTexts, AppendRecord,
 * RemoveRecord and ShowRecord serve it to the TRecordListForm base. The property editors and the
 * two TCalTermList panels write straight into the entry that Selected returns and then call
 * RecordEdited. The showing_ flag is raised while widgets are filled from the data, so their
 * change signals do not write back. EditTableCalFields runs the form and copies fields_ into the
 * data set only after OK with a real difference.
 */
#include "designer/database/CalcFieldsDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "designer/database/DatabaseTools.h"
#include "designer/database/DesignerData.h"

namespace ks {

namespace {

// The type code AppendRecord gives a new field; 7 is among CalFieldTypeCodes, so findData in
// ShowRecord finds it in the Data Type combo.
constexpr int kCurrency = 7;

// Wraps each term in parentheses and joins them with " + ", e.g. two terms give "(1 * A / 1) + (2
// * B / 1)". No terms give an empty string, which CalFieldFormula reads as that side being absent.
QString JoinTerms(const std::vector<TCalFieldParam>& terms) {
  QStringList parts;
  for (const TCalFieldParam& t : terms) parts << QLatin1Char('(') + CalTermText(t) + QLatin1Char(')');
  return parts.join(QStringLiteral(" + "));
}

}  // namespace

// The separators are fixed, so {Multiply "2", FieldName "Price", Divide "1"} reads "2 * Price /
// 1".
QString CalTermText(const TCalFieldParam& term) {
  return QText(term.Multiply) + QStringLiteral(" * ") + QText(term.FieldName) +
         QStringLiteral(" / ") + QText(term.Divide);
}

// Picks one of four shapes from which sides have terms. One plus term A and one minus term B give
// "((1 * A / 1)) - ((1 * B / 1))": the outer parentheses come from here and the inner ones from
// JoinTerms.
QString CalFieldFormula(const TTableCalField& field) {
  const QString plus = JoinTerms(field.PlusFields);
  const QString minus = JoinTerms(field.MinusFields);
  if (!plus.isEmpty() && !minus.isEmpty())
    return QLatin1Char('(') + plus + QStringLiteral(") - (") + minus + QLatin1Char(')');
  if (!plus.isEmpty()) return plus;
  if (!minus.isEmpty()) return QStringLiteral("- (") + minus + QLatin1Char(')');
  // Shown only when both sides are empty, so a type without terms still gets an explanatory Result
  // line.
  return QStringLiteral(
      "(You can also add actions to calculate and set these field's values in the OnCalcFields "
      "event of the dataset object.)");
}

// Built once on first call; the order here is the order of the Data Type combo, and each code is
// stored as that item's data.
const std::vector<int>& CalFieldTypeCodes() {
  static const std::vector<int> codes{1, 24, 3, 7, 6, 11, 9, 10, 5};
  return codes;
}

// Of the offered codes only 5 falls outside these ranges, so choosing it disables the term panel;
// the terms stay stored in the record either way.
bool CalFieldTypeTakesTerms(int code) {
  return (code >= 1 && code <= 4) || (code >= 6 && code <= 11) || code == 24;
}

// Only builds the widgets, all parented to this panel; the Add/Delete/Clear buttons, the list and
// the three combos are wired by TDBTableCalFieldsForm::ConnectTerms. The stretch factors 1, 2, 1
// make the field-name combo twice as wide as each number combo.
TCalTermList::TCalTermList(const QString& caption, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(caption, this));
  List = new QListWidget(this);
  layout->addWidget(List, 1);
  auto* buttons = new QHBoxLayout;
  AddButton = new QPushButton(QStringLiteral("Add"), this);
  DeleteButton = new QPushButton(QStringLiteral("Delete"), this);
  ClearButton = new QPushButton(QStringLiteral("Clear"), this);
  for (QPushButton* b : {AddButton, DeleteButton, ClearButton}) buttons->addWidget(b);
  layout->addLayout(buttons);
  auto* term = new QHBoxLayout;
  Multiply = new TDropDownCombo(true, this);
  FieldName = new TDropDownCombo(true, this);
  Divide = new TDropDownCombo(true, this);
  term->addWidget(Multiply, 1);
  term->addWidget(new QLabel(QStringLiteral("*"), this));
  term->addWidget(FieldName, 2);
  term->addWidget(new QLabel(QStringLiteral("/"), this));
  term->addWidget(Divide, 1);
  layout->addLayout(term);
}

// fields_ is a vector member initialised from CalFields, so edits touch only the form's copy.
// DataSetFieldsOf is dereferenced here; EditTableCalFields checks it for null before building the
// form.
TDBTableCalFieldsForm::TDBTableCalFieldsForm(TKsObject& dataset, TDesignerData& data,
                                             IPrompts& prompts, QWidget* parent)
    : TRecordListForm(QStringLiteral("Calculated Fields"), {QStringLiteral("Field Name")},
                      {QStringLiteral("Add..."), QStringLiteral("Delete"),
                       QStringLiteral("Clear...")},
                      prompts, parent),
      fields_(DataSetFieldsOf(dataset)->CalFields),
      dataset_(dataset) {
  auto* group = new QGroupBox(QStringLiteral("Properties"), this);
  auto* layout = new QVBoxLayout(group);
  auto* form = new QFormLayout;
  name_ = new QLineEdit(group);
  type_ = new QComboBox(group);
  // The item data carries the type code, so itemData turns an index into FieldType and findData
  // turns FieldType back into an index.
  for (int code : CalFieldTypeCodes()) type_->addItem(FieldTypeNameOfCode(code), code);
  size_ = new QSpinBox(group);
  size_->setRange(1, 99999);
  form->addRow(QStringLiteral("Field Name:"), name_);
  form->addRow(QStringLiteral("Data Type:"), type_);
  form->addRow(QStringLiteral("Field Size:"), size_);
  layout->addLayout(form);
  terms_ = new QWidget(group);
  auto* termsLayout = new QVBoxLayout(terms_);
  termsLayout->setContentsMargins(0, 0, 0, 0);
  auto* lists = new QHBoxLayout;
  plus_ = new TCalTermList(QStringLiteral("Plus Fields:"), terms_);
  minus_ = new TCalTermList(QStringLiteral("Minus Fields:"), terms_);
  lists->addWidget(plus_);
  lists->addWidget(minus_);
  termsLayout->addLayout(lists, 1);
  result_ = new QLabel(terms_);
  result_->setWordWrap(true);
  auto* resultRow = new QHBoxLayout;
  resultRow->addWidget(new QLabel(QStringLiteral("Result:"), terms_));
  resultRow->addWidget(result_, 1);
  termsLayout->addLayout(resultRow);
  layout->addWidget(terms_, 1);
  Editors()->addWidget(group);
  resize(820, 420);

  // The term combos offer the edited data set's field names and take numbers typed in.
  for (TCalTermList* list : {plus_, minus_})
    for (TDropDownCombo* combo : {list->Multiply, list->FieldName, list->Divide})
      combo->Names = [this, &data](QStringList& names) {
        // data is captured by reference, so the TDesignerData must outlive the form and its
        // combos.
        return data.TryGetFieldNames(dataset_, names);
      };

  connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Without the showing_ check, ShowRecord's setText would write the shown name back and mark
    // the record edited.
    if (TTableCalField* f = showing_ ? nullptr : Selected()) {
      f->FieldName = text.toStdU16String();
      RecordEdited();
    }
  });
  connect(type_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // index is -1 after ShowRecord clears the combo or when the stored FieldType is not among the
    // offered codes; neither may overwrite the record.
    if (TTableCalField* f = showing_ || index < 0 ? nullptr : Selected()) {
      f->FieldType = static_cast<std::uint8_t>(type_->itemData(index).toInt());
      // The panel follows the type at once; switching to a type without terms hides none of the
      // stored terms, it only disables editing them.
      terms_->setEnabled(CalFieldTypeTakesTerms(f->FieldType));
      RecordEdited();
    }
  });
  connect(size_, &QSpinBox::valueChanged, this, [this](int value) {
    if (TTableCalField* f = showing_ ? nullptr : Selected()) {
      f->FieldSize = value;
      RecordEdited();
    }
  });
  // Both lists share one set of handlers and differ only in the member pointer they edit.
  ConnectTerms(plus_, &TTableCalField::PlusFields);
  ConnectTerms(minus_, &TTableCalField::MinusFields);
  FillList(0);
}

void TDBTableCalFieldsForm::ConnectTerms(TCalTermList* list,
                                         std::vector<TCalFieldParam> TTableCalField::*terms) {
  // Rebuilds the list from the vector with showing_ raised, so the row and text signals fired by
  // ShowTerms do not write back. The flag is restored to its previous value rather than cleared,
  // so a call made while it is already raised keeps the guard.
  auto edited = [this, list, terms](int select) {
    TTableCalField* f = Selected();
    const bool was = showing_;
    showing_ = true;
    ShowTerms(list, f ? &(f->*terms) : nullptr, select);
    showing_ = was;
    ShowResult();
    RecordEdited();
  };
  connect(list->AddButton, &QPushButton::clicked, this, [this, terms, edited] {
    TTableCalField* f = Selected();
    if (!f) return;
    (f->*terms).push_back({u"1", u"1", u"1"});
    edited(static_cast<int>((f->*terms).size()) - 1);
  });
  connect(list->DeleteButton, &QPushButton::clicked, this, [this, list, terms, edited] {
    TTableCalField* f = Selected();
    const int row = list->List->currentRow();
    if (!f || row < 0) return;
    (f->*terms).erase((f->*terms).begin() + row);
    // Keeps the same row selected, or the new last row. E.g. with 3 terms, deleting row 2 leaves
    // size 2 and selects min(2, 1) = 1; deleting the only term gives -1.
    edited(std::min(row, static_cast<int>((f->*terms).size()) - 1));
  });
  connect(list->ClearButton, &QPushButton::clicked, this, [this, terms, edited] {
    TTableCalField* f = Selected();
    if (!f || (f->*terms).empty()) return;
    (f->*terms).clear();
    // -1 leaves no term selected, which disables the combos and Delete through ShowTerm.
    edited(-1);
  });
  // Only user row changes reach here; ShowTerms raises showing_ and calls ShowTerm itself.
  connect(list->List, &QListWidget::currentRowChanged, this, [this, list, terms] {
    if (showing_) return;
    TTableCalField* f = Selected();
    showing_ = true;
    ShowTerm(list, f ? &(f->*terms) : nullptr);
    showing_ = false;
  });
  // Editing a combo changes the selected term at once.
  for (auto [combo, part] : {std::pair{list->Multiply, &TCalFieldParam::Multiply},
                             std::pair{list->FieldName, &TCalFieldParam::FieldName},
                             std::pair{list->Divide, &TCalFieldParam::Divide}}) {
    // part = part copies the structured binding into the lambda, since C++17 lambdas cannot
    // capture one by name.
    connect(combo, &QComboBox::currentTextChanged, this,
            [this, list, terms, part = part](const QString& text) {
              TTableCalField* f = showing_ ? nullptr : Selected();
              const int row = list->List->currentRow();
              // Also rejects rows that have no term in the vector, e.g. when no row is selected.
              if (!f || row < 0 || row >= static_cast<int>((f->*terms).size())) return;
              TCalFieldParam& term = (f->*terms)[static_cast<std::size_t>(row)];
              term.*part = text.toStdU16String();
              // Only this row's text is updated rather than the list rebuilt, so the selection and
              // the combo being typed in stay put.
              list->List->item(row)->setText(CalTermText(term));
              ShowResult();
              RecordEdited();
            });
  }
}

// Rebuilds the rows, then selects select (-1 clears the selection) and loads that term into the
// combos.
void TDBTableCalFieldsForm::ShowTerms(TCalTermList* list,
                                      const std::vector<TCalFieldParam>* terms, int select) {
  list->List->clear();
  if (terms)
    for (const TCalFieldParam& t : *terms) list->List->addItem(CalTermText(t));
  list->List->setCurrentRow(select);
  ShowTerm(list, terms);
}

void TDBTableCalFieldsForm::ShowTerm(TCalTermList* list,
                                     const std::vector<TCalFieldParam>* terms) {
  const int row = list->List->currentRow();
  // A row outside the vector, or no vector at all, counts as no term: the combos and Delete are
  // disabled and emptied.
  const TCalFieldParam* t =
      terms && row >= 0 && row < static_cast<int>(terms->size()) ? &(*terms)[std::size_t(row)]
                                                                  : nullptr;
  for (TDropDownCombo* combo : {list->Multiply, list->FieldName, list->Divide})
    combo->setEnabled(t);
  list->DeleteButton->setEnabled(t);
  list->Multiply->setEditText(t ? QText(t->Multiply) : QString());
  list->FieldName->setEditText(t ? QText(t->FieldName) : QString());
  list->Divide->setEditText(t ? QText(t->Divide) : QString());
}

// Recomputes the whole formula from the selected record after every term edit; with no record it
// shows nothing.
void TDBTableCalFieldsForm::ShowResult() {
  const TTableCalField* f = Selected();
  const QString text = f ? CalFieldFormula(*f) : QString();
  result_->setText(text);
  result_->setToolTip(text);
}

QStringList TDBTableCalFieldsForm::RowTexts(int row) const {
  return {QText(fields_[static_cast<std::size_t>(row)].FieldName)};
}

// Collects every current name so FirstFreeName gets them all with the base CalculatedField; the
// new field defaults to the kCurrency code and size 20.
void TDBTableCalFieldsForm::AppendRecord() {
  QStringList used;
  for (const TTableCalField& f : fields_) used << QText(f.FieldName);
  TTableCalField field;
  field.FieldName = FirstFreeName(QStringLiteral("CalculatedField"), used).toStdU16String();
  field.FieldType = kCurrency;
  field.FieldSize = 20;
  fields_.push_back(field);
}

// The pointer is into fields_, so it becomes invalid after any push_back, erase or clear; each
// handler fetches it again rather than keeping it.
TTableCalField* TDBTableCalFieldsForm::Selected() {
  const int row = Current();
  return row < 0 ? nullptr : &fields_[static_cast<std::size_t>(row)];
}

void TDBTableCalFieldsForm::ShowRecord(int row) {
  // row -1 (no record) disables and clears every editor; the size shows 1 because that is the spin
  // box minimum.
  TTableCalField* f = row < 0 ? nullptr : &fields_[static_cast<std::size_t>(row)];
  name_->setEnabled(f);
  type_->setEnabled(f);
  size_->setEnabled(f);
  name_->setText(f ? QText(f->FieldName) : QString());
  type_->setCurrentIndex(f ? type_->findData(int(f->FieldType)) : -1);
  size_->setValue(f ? f->FieldSize : 1);
  terms_->setEnabled(f && CalFieldTypeTakesTerms(f->FieldType));
  // Each list selects its first term when it has any, otherwise none.
  ShowTerms(plus_, f ? &f->PlusFields : nullptr, f && !f->PlusFields.empty() ? 0 : -1);
  ShowTerms(minus_, f ? &f->MinusFields : nullptr, f && !f->MinusFields.empty() ? 0 : -1);
  ShowResult();
}

bool TDBTableCalFieldsForm::ConfirmClear() {
  return Ask(QStringLiteral("Confirm"), QStringLiteral("Are you sure you want to delete all the fields?"));
}

// Returns false without showing anything when the data set has no field set. It also returns false
// on cancel, with no edit, or when the edits end equal to the stored list (e.g. a field added and
// then deleted); otherwise the whole list is replaced.
bool EditTableCalFields(TKsObject& dataset, TDesignerData& data, IPrompts& prompts,
                        QWidget* parent) {
  TDataSetFields* fields = DataSetFieldsOf(dataset);
  if (!fields) return false;
  TDBTableCalFieldsForm form(dataset, data, prompts, parent);
  if (form.exec() != QDialog::Accepted || !form.Changed() || form.Fields() == fields->CalFields)
    return false;
  fields->CalFields = form.Fields();
  return true;
}

}  // namespace ks
