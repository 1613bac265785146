/*
 * Edits a copy of a query's SQL parameter list in a record-list dialog. The base form drives the
 * list and its Add, Delete and Clear buttons through the overrides here. The name edit, object
 * combo and field combo write straight into the selected TSQLParam and report each change with
 * RecordEdited. EditSQLParams copies the list back onto the query only when the dialog is accepted
 * and the list really differs.
 */
#include "designer/database/SqlParamsDialog.h"

#include <QFormLayout>
#include <QLineEdit>

#include "designer/database/DatabaseTools.h"
#include "designer/database/DesignerData.h"

namespace ks {

TSQLParamsForm::TSQLParamsForm(std::vector<TSQLParam> params, const TKsObject& root,
                               TDesignerData& data, IPrompts& prompts, QWidget* parent)
    : TRecordListForm(QStringLiteral("SQL Parameters"),
                      {QStringLiteral("Name"), QStringLiteral("Object"), QStringLiteral("Field")},
                      {QStringLiteral("Add"), QStringLiteral("Delete"), QStringLiteral("Clear")},
                      prompts, parent),
      params_(std::move(params)),
      root_(root) {
  auto* form = new QFormLayout;
  name_ = new QLineEdit(this);
  object_ = new QComboBox(this);
  // The empty first item lets a parameter name no object at all.
  object_->addItem(QString());
  for (const std::u16string& name : SQLParamObjectNames(root_)) object_->addItem(QText(name));
  field_ = new TDropDownCombo(true, this);
  form->addRow(QStringLiteral("Name:"), name_);
  form->addRow(QStringLiteral("Object:"), object_);
  form->addRow(QStringLiteral("Field Name:"), field_);
  Editors()->addLayout(form);
  Editors()->addStretch();
  resize(640, 300);

  // Field names are fetched only when the selected parameter's object resolves to a data set. They
  // are also dropped when TryGetFieldNames fails, in which case the combo gets no list.
  field_->Names = [this, &data](QStringList& names) {
    TSQLParam* p = Selected();
    TKsObject* dataset = p ? FindDataSetObject(root_, p->ObjectName) : nullptr;
    return dataset && data.TryGetFieldNames(*dataset, names, TConnectionWording::Param);
  };
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Text changes made while showing_ is set, or with no selected row, are not written back to
    // any parameter.
    if (TSQLParam* p = showing_ ? nullptr : Selected()) {
      p->Name = text.toStdU16String();
      RecordEdited();
    }
  });
  // A new object clears the field name, since that field belonged to the old data set. showing_ is
  // raised around clearing the field combo, so the field handler below does not record that change
  // a second time.
  connect(object_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (TSQLParam* p = showing_ ? nullptr : Selected()) {
      p->ObjectName = text.toStdU16String();
      p->FieldName.clear();
      showing_ = true;
      field_->clear();
      field_->setEditText(QString());
      showing_ = false;
      EnableField();
      RecordEdited();
    }
  });
  connect(field_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (TSQLParam* p = showing_ ? nullptr : Selected()) {
      p->FieldName = text.toStdU16String();
      RecordEdited();
    }
  });
  FillList(0);
}

QStringList TSQLParamsForm::RowTexts(int row) const {
  const TSQLParam& p = params_[static_cast<std::size_t>(row)];
  return {QText(p.Name), QText(p.ObjectName), QText(p.FieldName)};
}

// Picks the first unused "[ParamN]" name, compared case-sensitively. For example, with "[Param1]"
// and "[Param3]" taken, n=1 is skipped and "[Param2]" is appended with an empty object and field.
void TSQLParamsForm::AppendRecord() {
  QStringList used;
  for (const TSQLParam& p : params_) used << QText(p.Name);
  for (int n = 1;; ++n) {
    const QString name = QStringLiteral("[Param%1]").arg(n);
    if (!used.contains(name)) {
      params_.push_back({name.toStdU16String(), {}, {}});
      return;
    }
  }
}

void TSQLParamsForm::RemoveRecord(int row) { params_.erase(params_.begin() + row); }

// A negative Current() means no row is selected, and null is returned.
TSQLParam* TSQLParamsForm::Selected() {
  const int row = Current();
  return row < 0 ? nullptr : &params_[static_cast<std::size_t>(row)];
}

// The field combo is usable only when the parameter's object is found as a data set.
void TSQLParamsForm::EnableField() {
  const TSQLParam* p = Selected();
  field_->setEnabled(p && FindDataSetObject(root_, p->ObjectName));
}

void TSQLParamsForm::ShowRecord(int row) {
  const TSQLParam* p = row < 0 ? nullptr : &params_[static_cast<std::size_t>(row)];
  name_->setEnabled(p);
  object_->setEnabled(p);
  name_->setText(p ? QText(p->Name) : QString());
  const QString object = p ? QText(p->ObjectName) : QString();
  // An object name missing from the combo, such as one no longer on the form, is added so the
  // combo can still show it.
  if (object_->findText(object) < 0) object_->addItem(object);
  object_->setCurrentIndex(object_->findText(object));
  // Clearing drops the previous record's field list, so the next drop-down asks Names again for
  // this record's data set.
  field_->clear();
  field_->setEditText(p ? QText(p->FieldName) : QString());
  EnableField();
}

bool TSQLParamsForm::ConfirmDelete(int row) {
  return Ask(QStringLiteral("Delete parameter"),
             QStringLiteral("Delete parameter \"") + QText(params_[std::size_t(row)].Name) +
                 QStringLiteral("\", continue?"));
}

bool TSQLParamsForm::ConfirmClear() {
  return Ask(QStringLiteral("Clear parameters"), QStringLiteral("Delete all the parameters, continue?"));
}

// Returns false without showing the dialog when the object's properties are not TKsDBQueryProps.
// The form edits a copy, and the query keeps its list unless OK follows a real change.
bool EditSQLParams(TKsObject& query, TDesignerData& data, IPrompts& prompts, QWidget* parent) {
  auto* props = dynamic_cast<TKsDBQueryProps*>(query.Props.get());
  if (!props) return false;
  TSQLParamsForm form(props->Params, FormRootOf(query), data, prompts, parent);
  if (form.exec() != QDialog::Accepted || !form.Changed() || form.Params() == props->Params)
    return false;
  props->Params = form.Params();
  return true;
}

}  // namespace ks
