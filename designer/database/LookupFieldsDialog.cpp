/*
 * Edits a copy of a data set's lookup field definitions on top of TRecordListForm: the list shows
 * field names, and each editor writes into the selected definition as it changes. The drop-down
 * combos fetch their names only when opened. Key fields come from this data set, data sets come
 * from the form's root, and lookup key and result fields come from the data set named in the
 * selected definition. EditTableFields stores the copy only when the dialog was accepted,
 * something was edited, and the copy differs from the stored definitions.
 */
#include "designer/database/LookupFieldsDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

#include "designer/database/DatabaseTools.h"
#include "designer/database/DesignerData.h"

namespace ks {

namespace {
// The type code every new definition starts with.
constexpr int kWideString = 24;
}  // namespace

// `fields_` copies the definitions and dereferences DataSetFieldsOf without a check.
// EditTableFields returns false before building the form when that pointer is null.
TDBTableFieldsForm::TDBTableFieldsForm(TKsObject& dataset, TDesignerData& data,
                                       IPrompts& prompts, QWidget* parent)
    : TRecordListForm(QStringLiteral("Lookup Fields"), {QStringLiteral("Field Name")},
                      {QStringLiteral("Add..."), QStringLiteral("Delete"),
                       QStringLiteral("Clear...")},
                      prompts, parent),
      fields_(DataSetFieldsOf(dataset)->Fields),
      dataset_(dataset),
      data_(data) {
  auto* group = new QGroupBox(QStringLiteral("Properties"), this);
  auto* form = new QFormLayout(group);
  name_ = new QLineEdit(group);
  type_ = new QComboBox(group);
  type_->addItems(FieldTypeNames());
  size_ = new QSpinBox(group);
  size_->setRange(1, 99999);
  keyFields_ = new TDropDownCombo(true, group);
  lookupDataSet_ = new TDropDownCombo(true, group);
  lookupKeyFields_ = new TDropDownCombo(true, group);
  lookupResult_ = new TDropDownCombo(true, group);
  form->addRow(QStringLiteral("Field Name:"), name_);
  form->addRow(QStringLiteral("Data Type:"), type_);
  form->addRow(QStringLiteral("Field Size:"), size_);
  form->addRow(QStringLiteral("Key Fields"), keyFields_);
  form->addRow(QStringLiteral("Lookup DataSet:"), lookupDataSet_);
  form->addRow(QStringLiteral("Lookup Key Fields:"), lookupKeyFields_);
  form->addRow(QStringLiteral("Lookup Result Field:"), lookupResult_);
  Editors()->addWidget(group);
  Editors()->addStretch();
  resize(620, 340);

  // These callbacks run at drop-down time, so they always see the current selection and the
  // current state of the form.
  keyFields_->Names = [this](QStringList& names) {
    return data_.TryGetFieldNames(dataset_, names);
  };
  lookupDataSet_->Names = [this](QStringList& names) {
    names.clear();
    for (const std::u16string& n : DataSetObjectNames(FormRootOf(dataset_))) names << QText(n);
    return true;
  };
  // Both combos list the fields of the data set named in the selected definition's LookupDataSet.
  lookupKeyFields_->Names = [this](QStringList& names) { return LookupFieldNames(names); };
  lookupResult_->Names = [this](QStringList& names) { return LookupFieldNames(names); };

  connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // ShowRecord runs with `showing_` raised, so filling the editors neither writes the shown
    // values back nor marks the form changed.
    if (TTableField* f = showing_ ? nullptr : Selected()) {
      f->FieldName = text.toStdU16String();
      RecordEdited();
    }
  });
  connect(type_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (TTableField* f = showing_ ? nullptr : Selected()) {
      // std::max stores 0 for any negative code returned for the name.
      f->FieldType = static_cast<std::uint8_t>(std::max(FieldTypeCodeOfName(text), 0));
      RecordEdited();
    }
  });
  connect(size_, &QSpinBox::valueChanged, this, [this](int value) {
    if (TTableField* f = showing_ ? nullptr : Selected()) {
      f->FieldSize = value;
      RecordEdited();
    }
  });
  Follow(keyFields_, &TTableField::KeyFields);
  Follow(lookupDataSet_, &TTableField::LookupDataSet);
  Follow(lookupKeyFields_, &TTableField::LookupKeyFields);
  Follow(lookupResult_, &TTableField::LookupResultField);
  // Selects the first definition. With no definitions, FillList clamps to -1, which leaves the
  // editors disabled.
  FillList(0);
}

// The pointer to member lets one handler serve all four string properties.
void TDBTableFieldsForm::Follow(QComboBox* combo, std::u16string TTableField::*member) {
  connect(combo, &QComboBox::currentTextChanged, this, [this, member](const QString& text) {
    if (TTableField* f = showing_ ? nullptr : Selected()) {
      f->*member = text.toStdU16String();
      RecordEdited();
    }
  });
}

bool TDBTableFieldsForm::LookupFieldNames(QStringList& names) {
  const TTableField* f = Selected();
  // Returning false makes FillNames leave the combo's items as they are. With no row selected, no
  // message is shown.
  if (!f) return false;
  if (f->LookupDataSet.empty()) {
    prompts_.Message(QStringLiteral("Information"),
                     QStringLiteral("Lookup DataSet property is missing."), msInformation);
    return false;
  }
  TKsObject* lookup = FindDataSetObject(FormRootOf(dataset_), f->LookupDataSet);
  if (!lookup) {
    prompts_.Message(QStringLiteral("Information"),
                     QStringLiteral("DataSet \"") + QText(f->LookupDataSet) +
                         QStringLiteral("\" can not be found."),
                     msInformation);
    return false;
  }
  return data_.TryGetFieldNames(*lookup, names);
}

QStringList TDBTableFieldsForm::RowTexts(int row) const {
  return {QText(fields_[static_cast<std::size_t>(row)].FieldName)};
}

void TDBTableFieldsForm::AppendRecord() {
  QStringList used;
  for (const TTableField& f : fields_) used << QText(f.FieldName);
  TTableField field;
  // All existing names are gathered first so the new name is chosen against every one of them.
  field.FieldName = FirstFreeName(QStringLiteral("LookupField"), used).toStdU16String();
  field.FieldType = kWideString;
  field.FieldSize = 20;
  fields_.push_back(field);
}

TTableField* TDBTableFieldsForm::Selected() {
  const int row = Current();
  return row < 0 ? nullptr : &fields_[static_cast<std::size_t>(row)];
}

void TDBTableFieldsForm::ShowRecord(int row) {
  const TTableField* f = row < 0 ? nullptr : &fields_[static_cast<std::size_t>(row)];
  // A default definition fills the editors when no row is selected, so they are cleared instead of
  // keeping the previous record's values.
  const TTableField none;
  const TTableField& shown = f ? *f : none;
  for (QWidget* w : std::initializer_list<QWidget*>{name_, type_, size_, keyFields_, lookupDataSet_,
                                                     lookupKeyFields_, lookupResult_})
    w->setEnabled(f);
  name_->setText(QText(shown.FieldName));
  // findText gives -1 for an unknown code name, which clears the combo's selection.
  type_->setCurrentIndex(type_->findText(FieldTypeNameOfCode(shown.FieldType)));
  size_->setValue(shown.FieldSize);
  keyFields_->setEditText(QText(shown.KeyFields));
  lookupDataSet_->setEditText(QText(shown.LookupDataSet));
  lookupKeyFields_->setEditText(QText(shown.LookupKeyFields));
  lookupResult_->setEditText(QText(shown.LookupResultField));
}

bool TDBTableFieldsForm::ConfirmClear() {
  return Ask(QStringLiteral("Confirm"), QStringLiteral("Are you sure you want to delete all the fields?"));
}

bool EditTableFields(TKsObject& dataset, TDesignerData& data, IPrompts& prompts,
                     QWidget* parent) {
  TDataSetFields* fields = DataSetFieldsOf(dataset);
  if (!fields) return false;
  TDBTableFieldsForm form(dataset, data, prompts, parent);
  // Adding a field and deleting it again sets Changed() but leaves the copy equal, so nothing is
  // written and false is returned.
  if (form.exec() != QDialog::Accepted || !form.Changed() || form.Fields() == fields->Fields)
    return false;
  fields->Fields = form.Fields();
  return true;
}

}  // namespace ks
