#pragma once
// The calculation dialog ("Calculation"): a summary series whose Y values are a function (SUM,
// COUNT, HIGH, LOW, AVG) of a value field per group of a group field, grouped by a period when
// the group field holds dates or times and otherwise sorted. The choices are kept in the series'
// value sources as "#FUNCTION#field" and "#PERIOD#field", "#SORTASC#field", "#SORTDES#field" (or
// the bare field when no function, period or order applies).
#include <string>
#include <vector>

#include "designer/OkCancelDialog.h"
#include "designer/chart/ChartDataSets.h"

class QComboBox;

namespace ks {

// A value source split at its leading "#WORD#": the word (empty for a bare field) and the field.
struct TChartSourceParts {
  std::u16string Word;
  std::u16string Field;
};
TChartSourceParts SplitChartSource(std::u16string_view source);
// Joins a word and a field the other way round: "#WORD#field", or the field alone without a
// word, or nothing without a field.
std::u16string JoinChartSource(std::u16string_view word, std::u16string_view field);

class TChartCalcForm final : public TOkCancelDialog {
  Q_OBJECT

 public:
  TChartCalcForm(const std::vector<TChartField>& valueFields,
                 const std::vector<TChartField>& groupFields, std::u16string_view ySource,
                 std::u16string_view xLabelsSource, QWidget* parent = nullptr);

  QComboBox* ValueFieldBox() const { return value_; }
  QComboBox* FunctionBox() const { return function_; }
  QComboBox* GroupFieldBox() const { return group_; }
  QComboBox* PeriodBox() const { return period_; }
  QComboBox* SortBox() const { return sort_; }

  std::u16string YSource() const;
  std::u16string XLabelsSource() const;

 private:
  // A date or time group field is grouped by a period; any other is sorted.
  void EnableGrouping();

  std::vector<TChartField> groupFields_;
  QComboBox* value_;
  QComboBox* function_;
  QComboBox* group_;
  QComboBox* period_;
  QComboBox* sort_;
};

// Opens the dialog on the two sources; true on OK when either differs from what was passed in,
// which then holds the new sources.
bool GetChartCalc(const std::vector<TChartField>& valueFields,
                  const std::vector<TChartField>& groupFields, std::u16string& ySource,
                  std::u16string& xLabelsSource, QWidget* parent = nullptr);

}  // namespace ks
