/*
 * Edits a copy of a data set's field formats in a record-list dialog, with a field-name combo and
 * a format line edit bound to the selected record. EditFieldFormats writes the copy back to the
 * record only on OK after a real change.
 */
#include "designer/database/FieldFormatsDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "designer/database/DatabaseTools.h"
#include "designer/database/DesignerData.h"

namespace ks {

// The formats are copied into formats_ here, so edits stay in the dialog until EditFieldFormats
// copies them back; the dereference of DataSetFieldsOf relies on the check EditFieldFormats makes
// first.
TFieldFormatsForm::TFieldFormatsForm(TKsObject& dataset, TDesignerData& data, IPrompts& prompts,
                                     QWidget* parent)
    : TRecordListForm(QStringLiteral("Field Formats"),
                      {QStringLiteral("Field Name"), QStringLiteral("Format")},
                      {QStringLiteral("&Add"), QStringLiteral("&Delete"), QStringLiteral("C&lear...")},
                      prompts, parent),
      formats_(DataSetFieldsOf(dataset)->FieldFormats) {
  auto* form = new QFormLayout;
  field_ = new TDropDownCombo(true, this);
  format_ = new QLineEdit(this);
  form->addRow(QStringLiteral("Field Name:"), field_);
  form->addRow(QStringLiteral("Display Format:"), format_);
  Editors()->addLayout(form);
  auto* note = new QLabel(
      QStringLiteral("Samples:  integer and float: #,##0.##; DateTime: mm/dd/yyy hh:nn:ss; "
                     "others: The value is: ~ (The ~ will be replaced by the value)"),
      this);
  note->setWordWrap(true);
  Editors()->addWidget(note);
  Editors()->addStretch();
  resize(600, 300);

  // The field names are offered while the data set is open.
  field_->Names = [&dataset, &data](QStringList& names) {
    // The lambda holds references to dataset and data, so both must outlive the combo; an inactive
    // record yields no names without asking to open it.
    const TDataSetFields* fields = DataSetFieldsOf(dataset);
    return fields && fields->Active && data.TryGetFieldNames(dataset, names);
  };
  connect(field_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    // Nothing is written while showing_ is set or when no row is selected; each write is followed
    // by RecordEdited.
    if (TFieldFormat* f = showing_ ? nullptr : Selected()) {
      f->FieldName = text.toStdU16String();
      RecordEdited();
    }
  });
  connect(format_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (TFieldFormat* f = showing_ ? nullptr : Selected()) {
      f->Format = text.toStdU16String();
      RecordEdited();
    }
  });
  FillList(0);
}

QStringList TFieldFormatsForm::RowTexts(int row) const {
  const TFieldFormat& f = formats_[static_cast<std::size_t>(row)];
  return {QText(f.FieldName), QText(f.Format)};
}

TFieldFormat* TFieldFormatsForm::Selected() {
  const int row = Current();
  return row < 0 ? nullptr : &formats_[static_cast<std::size_t>(row)];
}

void TFieldFormatsForm::ShowRecord(int row) {
  // A negative row disables both editors and blanks their text.
  const TFieldFormat* f = row < 0 ? nullptr : &formats_[static_cast<std::size_t>(row)];
  field_->setEnabled(f);
  format_->setEnabled(f);
  field_->setEditText(f ? QText(f->FieldName) : QString());
  format_->setText(f ? QText(f->Format) : QString());
}

bool TFieldFormatsForm::ConfirmClear() {
  return Ask(QStringLiteral("Clear"), QStringLiteral("Delete all the items, continue?"));
}

bool EditFieldFormats(TKsObject& dataset, TDesignerData& data, IPrompts& prompts,
                      QWidget* parent) {
  TDataSetFields* fields = DataSetFieldsOf(dataset);
  if (!fields) return false;
  TFieldFormatsForm form(dataset, data, prompts, parent);
  // False when cancelled, unchanged, or equal to the stored list (say, a row added and then
  // deleted); in all three cases the record is left as it was.
  if (form.exec() != QDialog::Accepted || !form.Changed() || form.Formats() == fields->FieldFormats)
    return false;
  fields->FieldFormats = form.Formats();
  return true;
}

}  // namespace ks
