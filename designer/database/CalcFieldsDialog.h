#pragma once
// A data set's calculated fields ("Calculated Fields"): each definition names the new field, its
// type and size, and the terms it adds and subtracts, each term Multiply * FieldName / Divide
// (field names or numbers). "Result:" shows the formula as text.
#include <QWidget>
#include <vector>

#include "core/objects/kinds/DataKinds.h"
#include "designer/database/RecordListForm.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace ks {

class TDesignerData;
struct TKsObject;

// A term as the lists show it: "Multiply * FieldName / Divide".
QString CalTermText(const TCalFieldParam& term);
// The formula of a definition: "(plus terms) - (minus terms)", or the hint that the
// OnCalcFields event can compute the value when there are no terms.
QString CalFieldFormula(const TTableCalField& field);
// The field types a calculated field offers, by code in the order listed, and whether a type
// takes terms.
const std::vector<int>& CalFieldTypeCodes();
bool CalFieldTypeTakesTerms(int code);

// One of the two term lists ("Plus Fields:", "Minus Fields:") with its buttons and the three
// combos of the selected term.
class TCalTermList final : public QWidget {
 public:
  TCalTermList(const QString& caption, QWidget* parent);
  QListWidget* List = nullptr;
  QPushButton* AddButton = nullptr;
  QPushButton* DeleteButton = nullptr;
  QPushButton* ClearButton = nullptr;
  TDropDownCombo* Multiply = nullptr;
  TDropDownCombo* FieldName = nullptr;
  TDropDownCombo* Divide = nullptr;
};

class TDBTableCalFieldsForm final : public TRecordListForm {
  Q_OBJECT

 public:
  TDBTableCalFieldsForm(TKsObject& dataset, TDesignerData& data, IPrompts& prompts,
                        QWidget* parent = nullptr);
  const std::vector<TTableCalField>& Fields() const { return fields_; }

  QLineEdit* FieldNameEdit() const { return name_; }
  QComboBox* DataTypeCombo() const { return type_; }
  QSpinBox* FieldSizeSpin() const { return size_; }
  QWidget* TermPanel() const { return terms_; }
  TCalTermList* PlusTerms() const { return plus_; }
  TCalTermList* MinusTerms() const { return minus_; }
  QLabel* ResultLabel() const { return result_; }

 private:
  int RecordCount() const override { return static_cast<int>(fields_.size()); }
  QStringList RowTexts(int row) const override;
  void AppendRecord() override;
  void RemoveRecord(int row) override { fields_.erase(fields_.begin() + row); }
  void RemoveAll() override { fields_.clear(); }
  void ShowRecord(int row) override;
  bool ConfirmClear() override;
  TTableCalField* Selected();
  void ConnectTerms(TCalTermList* list, std::vector<TCalFieldParam> TTableCalField::*terms);
  void ShowTerms(TCalTermList* list, const std::vector<TCalFieldParam>* terms, int select);
  void ShowTerm(TCalTermList* list, const std::vector<TCalFieldParam>* terms);
  void ShowResult();

  std::vector<TTableCalField> fields_;
  TKsObject& dataset_;
  QLineEdit* name_ = nullptr;
  QComboBox* type_ = nullptr;
  QSpinBox* size_ = nullptr;
  QWidget* terms_ = nullptr;
  TCalTermList* plus_ = nullptr;
  TCalTermList* minus_ = nullptr;
  QLabel* result_ = nullptr;
};

// Edits the calculated fields of a DBQuery or DBTable object; true (with its definitions
// replaced) on OK after a change.
bool EditTableCalFields(TKsObject& dataset, TDesignerData& data, IPrompts& prompts,
                        QWidget* parent = nullptr);

}  // namespace ks
