#include "objects/FieldDataLink.h"

#include <utility>

namespace ks {

TFieldDataLink::TFieldDataLink(std::function<void()> dataChanged,
                               std::function<void()> stateChanged)
    : dataChanged_(std::move(dataChanged)), stateChanged_(std::move(stateChanged)) {}

TFieldDataLink::~TFieldDataLink() {
  if (dataset_) dataset_->RemoveObserver(this);
}

void TFieldDataLink::SetDataSet(db::DataSet* dataset) {
  if (dataset == dataset_) return;
  if (dataset_) dataset_->RemoveObserver(this);
  dataset_ = dataset;
  if (dataset_) dataset_->AddObserver(this);
  if (stateChanged_) stateChanged_();
  DataChanged();
}

void TFieldDataLink::SetFieldName(const QString& name) {
  if (name == fieldName_) return;
  fieldName_ = name;
  DataChanged();
}

bool TFieldDataLink::Active() const { return dataset_ && dataset_->IsActive(); }

db::Field* TFieldDataLink::Field() const {
  if (!Active() || fieldName_.isEmpty()) return nullptr;
  return dataset_->FindField(fieldName_);
}

bool TFieldDataLink::Editing() const {
  if (!dataset_) return false;
  const db::DataSetState s = dataset_->State();
  return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

bool TFieldDataLink::CanModify() const {
  const db::Field* field = Field();
  return field && field->Kind() == db::FieldKind::Data &&
         (Editing() || !dataset_->IsEmpty());
}

bool TFieldDataLink::Edit() {
  if (!Active()) return false;
  if (Editing()) return true;
  if (dataset_->State() != db::DataSetState::Browse) return false;
  if (dataset_->IsEmpty()) {
    dataset_->Append();
  } else {
    dataset_->Edit();
  }
  return Editing();
}

bool TFieldDataLink::WriteValue(const QVariant& value) {
  db::Field* field = Field();
  if (!field || field->Kind() != db::FieldKind::Data) return false;
  // Going into edit state tells the observers too; the control keeps what the user typed.
  writing_ = true;
  try {
    if (!Edit()) {
      writing_ = false;
      return false;
    }
    field->SetValue(value);
  } catch (...) {
    writing_ = false;
    throw;
  }
  writing_ = false;
  return true;
}

void TFieldDataLink::DataChanged() {
  if (dataChanged_) dataChanged_();
}

void TFieldDataLink::RecordChanged(db::Field* field) {
  if (writing_) return;
  // A whole-record change, the field shown, or any change when the field shown is worked out
  // from the others (lookup, calculated).
  const db::Field* shown = Field();
  if (!field || !shown || field == shown || shown->Kind() != db::FieldKind::Data) DataChanged();
}

void TFieldDataLink::DataSetChanged() {
  if (!writing_) DataChanged();  // a new record appended for the value being written
}

void TFieldDataLink::StateChanged() {
  if (stateChanged_) stateChanged_();
  // Cancel and post go back to browse with the stored values.
  if (!writing_) DataChanged();
}

void TFieldDataLink::Scrolled() { DataChanged(); }

void TFieldDataLink::DataSetDestroyed() {
  dataset_ = nullptr;
  if (stateChanged_) stateChanged_();
  DataChanged();
}

}  // namespace ks
