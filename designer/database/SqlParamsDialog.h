#pragma once
// A query's SQL parameters ("SQL Parameters"): each names the placeholder in the SQL text, the
// object of the form that gives its value and, when that object is a data set, the field.
#include <vector>

#include "core/objects/kinds/DataKinds.h"
#include "designer/database/RecordListForm.h"

class QLineEdit;

namespace ks {

class TDesignerData;
struct TKsObject;

class TSQLParamsForm final : public TRecordListForm {
  Q_OBJECT

 public:
  // `root`: the edited form's root, whose objects may give values.
  TSQLParamsForm(std::vector<TSQLParam> params, const TKsObject& root, TDesignerData& data,
                 IPrompts& prompts, QWidget* parent = nullptr);
  const std::vector<TSQLParam>& Params() const { return params_; }

  QLineEdit* NameEdit() const { return name_; }
  QComboBox* ObjectCombo() const { return object_; }
  TDropDownCombo* FieldCombo() const { return field_; }

 private:
  int RecordCount() const override { return static_cast<int>(params_.size()); }
  QStringList RowTexts(int row) const override;
  void AppendRecord() override;
  void RemoveRecord(int row) override;
  void RemoveAll() override { params_.clear(); }
  void ShowRecord(int row) override;
  bool ConfirmDelete(int row) override;
  bool ConfirmClear() override;
  TSQLParam* Selected();
  void EnableField();

  std::vector<TSQLParam> params_;
  const TKsObject& root_;
  QLineEdit* name_ = nullptr;
  QComboBox* object_ = nullptr;
  TDropDownCombo* field_ = nullptr;
};

// Edits the query's parameters; true (with the query's list replaced) on OK after a change.
bool EditSQLParams(TKsObject& query, TDesignerData& data, IPrompts& prompts,
                   QWidget* parent = nullptr);

}  // namespace ks
