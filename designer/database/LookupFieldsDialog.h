#pragma once
// A data set's lookup fields ("Lookup Fields"): each definition names the new field, its type and
// size, this data set's key fields, and the data set, key fields and result field it looks up.
#include <vector>

#include "core/objects/kinds/DataKinds.h"
#include "designer/database/RecordListForm.h"

class QLineEdit;
class QSpinBox;

namespace ks {

class TDesignerData;
struct TKsObject;

class TDBTableFieldsForm final : public TRecordListForm {
  Q_OBJECT

 public:
  TDBTableFieldsForm(TKsObject& dataset, TDesignerData& data, IPrompts& prompts,
                     QWidget* parent = nullptr);
  const std::vector<TTableField>& Fields() const { return fields_; }

  QLineEdit* FieldNameEdit() const { return name_; }
  QComboBox* DataTypeCombo() const { return type_; }
  QSpinBox* FieldSizeSpin() const { return size_; }
  TDropDownCombo* KeyFieldsCombo() const { return keyFields_; }
  TDropDownCombo* LookupDataSetCombo() const { return lookupDataSet_; }
  TDropDownCombo* LookupKeyFieldsCombo() const { return lookupKeyFields_; }
  TDropDownCombo* LookupResultFieldCombo() const { return lookupResult_; }

 private:
  int RecordCount() const override { return static_cast<int>(fields_.size()); }
  QStringList RowTexts(int row) const override;
  void AppendRecord() override;
  void RemoveRecord(int row) override { fields_.erase(fields_.begin() + row); }
  void RemoveAll() override { fields_.clear(); }
  void ShowRecord(int row) override;
  bool ConfirmClear() override;
  TTableField* Selected();
  bool LookupFieldNames(QStringList& names);
  // Writes an editor's text into the selected definition.
  void Follow(QComboBox* combo, std::u16string TTableField::*member);

  std::vector<TTableField> fields_;
  TKsObject& dataset_;
  TDesignerData& data_;
  QLineEdit* name_ = nullptr;
  QComboBox* type_ = nullptr;
  QSpinBox* size_ = nullptr;
  TDropDownCombo* keyFields_ = nullptr;
  TDropDownCombo* lookupDataSet_ = nullptr;
  TDropDownCombo* lookupKeyFields_ = nullptr;
  TDropDownCombo* lookupResult_ = nullptr;
};

// Edits the lookup fields of a DBQuery or DBTable object; true (with its definitions replaced)
// on OK after a change.
bool EditTableFields(TKsObject& dataset, TDesignerData& data, IPrompts& prompts,
                     QWidget* parent = nullptr);

}  // namespace ks
