#pragma once
// DBLookupListBox and DBLookupComboBox: the data field holds a key; the list shows, for every
// record of the list dataset (the data source named by ListDataSetName), the text of its list
// field, and stands for that record's KeyField. The record whose key the data field holds is the
// one selected (the combo box shows its text); choosing a record writes its key into the data
// field, and the NullValueKey shortcut clears the field.
#include <QComboBox>
#include <QListWidget>
#include <functional>
#include <vector>

#include "core/objects/kinds/DataKinds.h"
#include "objects/FieldDataLink.h"
#include "objects/ObjectControl.h"

namespace ks {

// The rows of a lookup list: key and text of every record of the list dataset in its order,
// read again whenever the dataset's rows change (opened, closed, refreshed, posted, deleted).
class TLookupList final : public db::DataSetObserver {
 public:
  struct TRow {
    QVariant Key;
    QString Text;
  };

  explicit TLookupList(std::function<void()> changed);
  ~TLookupList() override;
  TLookupList(const TLookupList&) = delete;
  TLookupList& operator=(const TLookupList&) = delete;

  void SetDataSet(db::DataSet* dataset);
  db::DataSet* DataSet() const { return dataset_; }
  // The key field, and the list fields (';'-separated) with the index of the one shown; without
  // list fields the key is shown.
  void SetFields(const QString& keyField, const QString& listFields, int listFieldIndex);

  const std::vector<TRow>& Rows() const { return rows_; }
  // The first row whose key is `key`, -1 for none.
  int IndexOfKey(const QVariant& key) const;

  // db::DataSetObserver
  void DataSetChanged() override { Reload(); }
  void DataSetDestroyed() override;

 private:
  void Reload();

  std::function<void()> changed_;
  db::DataSet* dataset_ = nullptr;
  QString keyField_, shownField_;
  std::vector<TRow> rows_;
};

// What both lookup controls do with their two datasets.
class TLookupBinding {
 public:
  // `listChanged`: the rows changed (the control fills its items again and shows the field);
  // `fieldChanged`: the key in the data field may have changed.
  TLookupBinding(std::function<void()> listChanged, std::function<void()> fieldChanged);

  void Apply(const TDataControlFields& data, const TLookupFields& lookup);
  void Bind(db::DataSet* source, db::DataSet* listSource);

  const std::vector<TLookupList::TRow>& Rows() const { return list_.Rows(); }
  QStringList Texts() const;
  // The row of the data field's key, -1 for none.
  int CurrentRow() const;
  // Writes the key of `row` into the data field; false when it was not written.
  bool Choose(int row);
  // Clears the data field when `key` is the NullValueKey shortcut; true when it was that key.
  bool ClearOnKey(const QKeyEvent& key);
  // The control is writing: what the data field says meanwhile is its own echo.
  bool Writing() const { return writing_; }

 private:
  TFieldDataLink link_;
  TLookupList list_;
  bool readOnly_ = false;
  std::int16_t nullValueKey_ = 0;
  bool writing_ = false;
};

class TKsDBLookupListBox final : public QListWidget, public TKsControl {
 public:
  TKsDBLookupListBox(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override { return {this, viewport()}; }
  void ApplyProperties() override;
  void BindDataSources(db::DataSet* source, db::DataSet* listSource) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TKsDBLookupListBoxProps& Props() const { return PropsAs<TKsDBLookupListBoxProps>(); }
  void ShowList();
  void ShowField();

  TLookupBinding binding_;
  bool applying_ = false;
};

class TKsDBLookupComboBox final : public QComboBox, public TKsControl {
 public:
  TKsDBLookupComboBox(TKsObject& object, const TViewContext& context, QWidget* parent);

  QWidget* Widget() override { return this; }
  void ApplyProperties() override;
  void BindDataSources(db::DataSet* source, db::DataSet* listSource) override;
  bool SynthesizesClicks() const override { return false; }
  // The drop-down list, at least DropDownWidth wide, aligned to the box's left edge, right edge
  // or centre (DropDownAlign).
  void showPopup() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TKsDBLookupComboBoxProps& Props() const { return PropsAs<TKsDBLookupComboBoxProps>(); }
  void ShowList();
  void ShowField();

  TLookupBinding binding_;
  bool applying_ = false;
};

}  // namespace ks
