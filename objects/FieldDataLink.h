#pragma once
// A data-aware control's hold on its dataset and, for the controls that show one field, on that
// field: it observes the dataset, finds the field again whenever the dataset's fields may have
// been rebuilt (a reopen), and tells the control when what it shows must change. Controls write
// user input straight into the field through it, putting the dataset into edit state first, so
// nothing waits in a control when the record is posted.
#include <QString>
#include <QVariant>
#include <functional>

#include "db/DataSet.h"

namespace ks {

class TFieldDataLink final : public db::DataSetObserver {
 public:
  // `dataChanged`: the record shown or a value of it changed (also: opened, closed, scrolled,
  // cancelled); the control reads Field() again. `stateChanged`: browse, edit or insert changed.
  explicit TFieldDataLink(std::function<void()> dataChanged,
                          std::function<void()> stateChanged = {});
  ~TFieldDataLink() override;
  TFieldDataLink(const TFieldDataLink&) = delete;
  TFieldDataLink& operator=(const TFieldDataLink&) = delete;

  // Observes another dataset (null: none) and tells the control.
  void SetDataSet(db::DataSet* dataset);
  db::DataSet* DataSet() const { return dataset_; }
  // The field shown, by name without regard to case; empty for a link to the whole dataset.
  void SetFieldName(const QString& name);
  const QString& FieldName() const { return fieldName_; }

  // The dataset is open.
  bool Active() const;
  // The field of the open dataset, null when it is closed or has no such field.
  db::Field* Field() const;
  // The dataset is editing or inserting a record.
  bool Editing() const;
  // A value can be written: the dataset is open with a current record or an insert, and the
  // field is a data field.
  bool CanModify() const;
  // Puts a browsing dataset into edit state (inserting when it is empty); true when it is
  // editing or inserting afterwards. Errors of the dataset pass on.
  bool Edit();
  // Edit(), then writes the value into the field; false when nothing could be written.
  bool WriteValue(const QVariant& value);

  // db::DataSetObserver
  void RecordChanged(db::Field* field) override;
  void DataSetChanged() override;
  void StateChanged() override;
  void Scrolled() override;
  void DataSetDestroyed() override;

 private:
  void DataChanged();

  std::function<void()> dataChanged_, stateChanged_;
  db::DataSet* dataset_ = nullptr;
  QString fieldName_;
  // Set while this link writes a value (and puts the dataset into edit state for it), so the
  // echo of its own write does not reset the control (a cursor position in an edit, say).
  bool writing_ = false;
};

}  // namespace ks
