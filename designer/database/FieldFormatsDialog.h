#pragma once
// The display formats of a data set's fields ("Field Formats"): one format per field name.
#include <vector>

#include "core/objects/kinds/DataKinds.h"
#include "designer/database/RecordListForm.h"

class QLineEdit;

namespace ks {

class TDesignerData;
struct TKsObject;

class TFieldFormatsForm final : public TRecordListForm {
  Q_OBJECT

 public:
  TFieldFormatsForm(TKsObject& dataset, TDesignerData& data, IPrompts& prompts,
                    QWidget* parent = nullptr);
  const std::vector<TFieldFormat>& Formats() const { return formats_; }

  TDropDownCombo* FieldNameCombo() const { return field_; }
  QLineEdit* FormatEdit() const { return format_; }

 private:
  int RecordCount() const override { return static_cast<int>(formats_.size()); }
  QStringList RowTexts(int row) const override;
  void AppendRecord() override { formats_.push_back({u"FielName", u"#,##0.##"}); }
  void RemoveRecord(int row) override { formats_.erase(formats_.begin() + row); }
  void RemoveAll() override { formats_.clear(); }
  void ShowRecord(int row) override;
  bool ConfirmClear() override;
  TFieldFormat* Selected();

  std::vector<TFieldFormat> formats_;
  TDropDownCombo* field_ = nullptr;
  QLineEdit* format_ = nullptr;
};

// Edits the field formats of a DBQuery or DBTable object (false at once for any other); true
// (with its formats replaced) on OK after a change.
bool EditFieldFormats(TKsObject& dataset, TDesignerData& data, IPrompts& prompts,
                      QWidget* parent = nullptr);

}  // namespace ks
