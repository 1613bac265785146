/*
 * Splits a series value source of the form "#WORD#Field" into a word and a field. It then maps the
 * word to a summary, date-part or sort-order enum through small tables. Matching ignores ASCII
 * letter case.
 */
#include "core/records/ChartValueSource.h"

#include <algorithm>

namespace ks {

namespace {

// Uppercases only ASCII a–z in the word and compares it with an already-uppercase table entry.
// Lengths must match, so "sum" matches "SUM" but "SUM " does not.
bool SameWord(std::u16string_view word, std::u16string_view upper) {
  const auto toUpper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
  return word.size() == upper.size() &&
         std::equal(word.begin(), word.end(), upper.begin(),
                    [&](char16_t a, char16_t b) { return toUpper(a) == b; });
}

// A linear scan where the first matching entry wins. A word that matches nothing gives Enum::None,
// so each enum used here needs a None.
template <class Enum, std::size_t N>
Enum Lookup(std::u16string_view word, const std::pair<std::u16string_view, Enum> (&table)[N]) {
  for (const auto& [name, value] : table)
    if (SameWord(word, name)) return value;
  return Enum::None;
}

}  // namespace

TChartValueSource ParseChartValueSource(std::u16string_view source) {
  // Empty text, or text without a leading '#', has an empty word and the whole text as field.
  if (source.empty() || source.front() != u'#') return {{}, source};
  const std::size_t second = source.find(u'#', 1);
  // "#SUM" has no second '#', so the word is empty and the field is "#SUM" unchanged.
  if (second == std::u16string_view::npos) return {{}, source};
  // For "#SUM#Amount", second is 4, giving word "SUM" and field "Amount". Both are views into
  // source, so source must outlive the result.
  return {source.substr(1, second - 1), source.substr(second + 1)};
}

TChartSummary ChartSummaryOf(std::u16string_view word) {
  static constexpr std::pair<std::u16string_view, TChartSummary> kWords[] = {
      {u"SUM", TChartSummary::Sum},   {u"COUNT", TChartSummary::Count},
      {u"HIGH", TChartSummary::High}, {u"LOW", TChartSummary::Low},
      {u"AVG", TChartSummary::Average}};
  return Lookup(word, kWords);
}

TChartDatePart ChartDatePartOf(std::u16string_view word) {
  // Because lengths must match, "WEEK" never matches WEEKDAY.
  static constexpr std::pair<std::u16string_view, TChartDatePart> kWords[] = {
      {u"HOUR", TChartDatePart::Hour},       {u"DAY", TChartDatePart::Day},
      {u"WEEK", TChartDatePart::Week},       {u"WEEKDAY", TChartDatePart::WeekDay},
      {u"MONTH", TChartDatePart::Month},     {u"QUARTER", TChartDatePart::Quarter},
      {u"YEAR", TChartDatePart::Year}};
  return Lookup(word, kWords);
}

TChartSortOrder ChartSortOrderOf(std::u16string_view word) {
  static constexpr std::pair<std::u16string_view, TChartSortOrder> kWords[] = {
      {u"SORTASC", TChartSortOrder::Ascending}, {u"SORTDES", TChartSortOrder::Descending}};
  return Lookup(word, kWords);
}

}  // namespace ks
