#pragma once
// The value sources of a data-bound chart series: a field name, or a calculation that the series
// works out over the records, written "#WORD#Field". A Y value source "#SUM#Amount" sums Amount;
// an X labels source "#MONTH#Day" groups the records by the month of Day, "#SORTASC#Customer"
// groups them by Customer in ascending order.
#include <string>
#include <string_view>

namespace ks {

enum class TChartSummary { None, Sum, Count, High, Low, Average };
enum class TChartDatePart { None, Hour, Day, Week, WeekDay, Month, Quarter, Year };
enum class TChartSortOrder { None, Ascending, Descending };

struct TChartValueSource {
  // The word between the two '#', as written; empty for a plain field name.
  std::u16string_view Word;
  std::u16string_view Field;
};

// Splits "#WORD#Field" into its word and field. Text without a leading '#', and text whose '#'
// has no second one after it, is all field name.
TChartValueSource ParseChartValueSource(std::u16string_view source);

// What a word stands for, without regard to case; None for any other word.
TChartSummary ChartSummaryOf(std::u16string_view word);
TChartDatePart ChartDatePartOf(std::u16string_view word);
TChartSortOrder ChartSortOrderOf(std::u16string_view word);

}  // namespace ks
