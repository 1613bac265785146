/*
 * Builds the points of a chart series from a dataset or from the series' data string.
 * SeriesPointsOf picks by the source type: one point per shown record, one point per named field
 * of the current record, or one point per group of records with a summary. Record and grouped
 * points read the dataset's buffered grid rows through ForEachRecord, while single-record points
 * read the fields' current values. LoadSeriesData clears the points first, so an inactive dataset
 * or a null one leaves the series empty.
 */
#include "db/ChartSeriesData.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "core/records/ChartValueSource.h"
#include "core/text/DateFormat.h"
#include "db/DataSet.h"

namespace ks::db {

namespace {

// Builds the QString straight from the view's units, so the view needs no terminating null.
QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string U(const QString& text) { return text.toStdU16String(); }

// Decimal text of an integer, widened char by char; std::to_string writes only ASCII digits and
// '-'.
std::u16string NumberText(long long number) {
  std::u16string text;
  for (char c : std::to_string(number)) text.push_back(static_cast<char16_t>(c));
  return text;
}

// A value as a chart number: dates and times as date-time numbers; null for what is no number.
std::optional<double> NumberOf(const QVariant& value) {
  // Dates and times are picked out by type first, so that they become date-time numbers through
  // ToDateTimeNumber.
  if (value.isNull()) return std::nullopt;
  switch (value.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: return ToDateTimeNumber(value);
    default: break;
  }
  bool ok = false;
  const double number = value.toDouble(&ok);
  // Values that do not convert, and NaN or infinities, give no number and so no point.
  if (!ok || !std::isfinite(number)) return std::nullopt;
  return number;
}

// A field the series names: empty names none (fine), an unknown name fails the series.
struct NamedField {
  const Field* field = nullptr;
  bool missing = false;
};

NamedField FieldNamed(const DataSet& dataset, std::u16string_view name) {
  // An empty name gives a null field with missing false, so callers can tell a field that was not
  // named from a name that is unknown.
  if (name.empty()) return {};
  const Field* field = dataset.FindField(Q(name));
  return {field, field == nullptr};
}

// Calls `visit(row)` for every record in the shown order, reading the buffered rows in place.
template <class Visit>
void ForEachRecord(const DataSet& dataset, Visit&& visit) {
  const int rows = dataset.GridRowCount();
  for (int row = 0; row < rows; ++row)
    if (dataset.GridRecNo(row) >= 0) visit(row);
}

std::vector<TChartPoint> RecordPoints(const TDBChartSeries& series, const DataSet& dataset) {
  const TChartSeriesCommon& c = series.Common;
  const NamedField labels = FieldNamed(dataset, c.XLabelsSource);
  const NamedField x = FieldNamed(dataset, c.XValues.ValueSource);
  const NamedField y = FieldNamed(dataset, c.YValues.ValueSource);
  // The Y field is required. A named but unknown X or label field also yields no points, while an
  // unnamed one is simply left out.
  if (!y.field || labels.missing || x.missing) return {};
  std::vector<TChartPoint> points;
  points.reserve(static_cast<std::size_t>(dataset.RecordCount()));
  int index = 0;
  ForEachRecord(dataset, [&](int row) {
    // The index counts every visited record, including those skipped for lacking a Y number, so X
    // positions keep gaps: records 0 and 2 with a blank record 1 give X 0 and 2.
    const int at = index++;
    const std::optional<double> value = NumberOf(dataset.GridValue(row, y.field->Column()));
    if (!value) return;
    TChartPoint& p = points.emplace_back();
    p.Y = *value;
    p.X = at;
    // A missing or non-numeric X value falls back to the record's index.
    if (x.field) p.X = NumberOf(dataset.GridValue(row, x.field->Column())).value_or(at);
    if (labels.field)
      p.Label = U(labels.field->TextOf(dataset.GridValue(row, labels.field->Column())));
  });
  return points;
}

std::vector<TChartPoint> SingleRecordPoints(const TDBChartSeries& series, const DataSet& dataset) {
  std::vector<TChartPoint> points;
  // Without a current record there are no points, except while a new record is being inserted.
  if (dataset.RecNo() < 0 && dataset.State() != DataSetState::Insert) return points;
  const std::u16string_view names = series.Common.YValues.ValueSource;
  std::size_t start = 0;
  // Splits the Y source at ';'. The <= lets the name after the last ';' be read, so "a;;b" gives
  // "a", "", then "b", and the loop ends when start passes the size.
  while (start <= names.size()) {
    const std::size_t end = std::min(names.find(u';', start), names.size());
    const std::u16string_view name = names.substr(start, end - start);
    start = end + 1;
    if (name.empty()) continue;
    const Field* field = dataset.FindField(Q(name));
    if (!field) continue;
    const std::optional<double> value = NumberOf(field->Value());
    if (!value) continue;
    // X is the count of points so far, so skipped names leave no gap.
    points.push_back({static_cast<double>(points.size()), *value, U(field->Name())});
  }
  return points;
}

// One group of a calculated series.
struct Group {
  QVariant value;  // the first group value met (sorting by field)
  std::int64_t key = 0;  // the date part (grouping by date)
  std::u16string label;
  double sum = 0;
  double high = 0;
  double low = 0;
  int values = 0;  // records with a number in the value field
  int records = 0;

  void Add(std::optional<double> v) {
    ++records;
    if (!v) return;
    // The first number sets high and low outright; otherwise the initial 0 would win over values
    // that are all positive or all negative.
    high = values ? std::max(high, *v) : *v;
    low = values ? std::min(low, *v) : *v;
    sum += *v;
    ++values;
  }
  double Result(TChartSummary summary) const {
    switch (summary) {
      // Count includes every record of the group, with or without a number. Average divides only
      // by records with a number, so a group without numbers averages to 0.
      case TChartSummary::Count: return records;
      case TChartSummary::High: return high;
      case TChartSummary::Low: return low;
      case TChartSummary::Average: return values ? sum / values : 0;
      default: return sum;
    }
  }
};

// The key and label of a date-time number's part; nothing for a number outside the calendar.
std::optional<std::pair<std::int64_t, std::u16string>> DatePart(TChartDatePart part, double value) {
  TDateTimeParts d;
  if (!TryDecodeDateTime(value, d)) return std::nullopt;
  const TFormatSettings& names = *CurrentFormatSettings();
  switch (part) {
    case TChartDatePart::Hour: return std::pair{std::int64_t{d.Hour}, NumberText(d.Hour)};
    case TChartDatePart::Day: {
      // The key is the whole day number, so times on the same day share a group.
      const double day = std::floor(value);
      return std::pair{static_cast<std::int64_t>(day), DateToStr(day)};
    }
    case TChartDatePart::Week: {
      // QDate's ISO week number is the key on its own, so the same week number in different years
      // falls into one group.
      const int week = QDate(d.Year, d.Month, d.Day).weekNumber();
      return std::pair{std::int64_t{week}, NumberText(week)};
    }
    case TChartDatePart::WeekDay: {
      const int day = DayOfWeek(value);
      // The index day - 1 relies on DayOfWeek returning 1 to 7.
      return std::pair{std::int64_t{day}, names.ShortDayNames[static_cast<std::size_t>(day - 1)]};
    }
    case TChartDatePart::Month:
      return std::pair{std::int64_t{d.Month},
                       names.ShortMonthNames[static_cast<std::size_t>(d.Month - 1)]};
    case TChartDatePart::Quarter: {
      // Example: month 5 gives (5 - 1) / 3 + 1 = 2; months 1 to 3 give quarter 1.
      const int quarter = (d.Month - 1) / 3 + 1;
      return std::pair{std::int64_t{quarter}, NumberText(quarter)};
    }
    case TChartDatePart::Year: return std::pair{std::int64_t{d.Year}, NumberText(d.Year)};
    case TChartDatePart::None: break;
  }
  return std::nullopt;
}

// Orders groups by their group value: numbers and dates by number, other values by text.
bool GroupValueLess(const Group& a, const Group& b) {
  const std::optional<double> na = NumberOf(a.value);
  const std::optional<double> nb = NumberOf(b.value);
  if (na && nb) return *na < *nb;
  if (na || nb) return na.has_value();  // numbers before texts
  // Texts compare without regard to case, so "b" and "B" are equal and keep their first-met order
  // under stable_sort.
  return a.value.toString().compare(b.value.toString(), Qt::CaseInsensitive) < 0;
}

std::vector<TChartPoint> CalculatedPoints(const TDBChartSeries& series, const DataSet& dataset) {
  const TChartValueSource ySource = ParseChartValueSource(series.Common.YValues.ValueSource);
  const TChartValueSource xSource = ParseChartValueSource(series.Common.XLabelsSource);
  const TChartSummary summary = ChartSummaryOf(ySource.Word);
  const TChartDatePart datePart = ChartDatePartOf(xSource.Word);
  const TChartSortOrder order = ChartSortOrderOf(xSource.Word);
  const NamedField value = FieldNamed(dataset, ySource.Field);
  const NamedField group = FieldNamed(dataset, xSource.Field);
  if (!value.field || group.missing) return {};

  std::vector<Group> groups;
  QHash<QString, std::size_t> byText;
  std::map<std::int64_t, std::size_t> byDate;
  ForEachRecord(dataset, [&](int row) {
    const std::optional<double> v = NumberOf(dataset.GridValue(row, value.field->Column()));
    std::size_t at = 0;
    if (!group.field) {
      // Without a group field, all records fall into one unlabeled group at index 0.
      if (groups.empty()) groups.emplace_back();
    } else if (datePart != TChartDatePart::None) {
      const std::optional<double> when = NumberOf(dataset.GridValue(row, group.field->Column()));
      const auto part = when ? DatePart(datePart, *when) : std::nullopt;
      // Records with no date number, or with a date outside the calendar, are left out and not
      // even counted.
      if (!part) return;
      // byDate maps the part's key to a group index, so later records with that key join the group
      // created first.
      const auto [it, added] = byDate.try_emplace(part->first, groups.size());
      if (added) groups.push_back({{}, part->first, part->second});
      at = it->second;
    } else {
      const QVariant key = dataset.GridValue(row, group.field->Column());
      // Groups by the field's display text, so values that show alike share a group. The group
      // keeps the first raw value met, which sorting uses.
      const QString text = group.field->TextOf(key);
      const auto found = byText.constFind(text);
      if (found == byText.cend()) {
        at = groups.size();
        byText.insert(text, at);
        groups.push_back({key, 0, U(text)});
      } else {
        at = found.value();
      }
    }
    groups[at].Add(v);
  });

  if (datePart != TChartDatePart::None) {
    // Date groups always sort by key, whatever the sort word says. The sort need not be stable
    // because byDate makes the keys unique.
    std::sort(groups.begin(), groups.end(),
              [](const Group& a, const Group& b) { return a.key < b.key; });
  } else if (order == TChartSortOrder::Ascending) {
    // Groups that compare equal keep their first-met order; without a sort order, all groups stay
    // in first-met order.
    std::stable_sort(groups.begin(), groups.end(), GroupValueLess);
  } else if (order == TChartSortOrder::Descending) {
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return GroupValueLess(b, a); });
  }
  std::vector<TChartPoint> points;
  points.reserve(groups.size());
  for (const Group& g : groups)
    points.push_back({static_cast<double>(points.size()), g.Result(summary), g.label});
  return points;
}

}  // namespace

std::vector<TChartPoint> SeriesPointsOf(const TDBChartSeries& series, const DataSet& dataset) {
  if (!dataset.IsActive()) return {};
  switch (series.DataSourceType) {
    case dstDataSet: return RecordPoints(series, dataset);
    case dstSingleRecord: return SingleRecordPoints(series, dataset);
    case dstCalculated: return CalculatedPoints(series, dataset);
    default: return {};
  }
}

void LoadSeriesData(TDBChartSeries& series, const DataSet* dataset, bool showErrors) {
  series.Points.clear();
  if (series.DataSourceType == dstDataString) {
    // The parsed data string replaces the points, and showErrors is passed on to the parser.
    series.Points = ParseChartData(series.DataString, showErrors).Points;
  } else if (dataset) {
    series.Points = SeriesPointsOf(series, *dataset);
  }
}

}  // namespace ks::db
