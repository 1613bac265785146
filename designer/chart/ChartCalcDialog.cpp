/*
 * Converts between a series' two value sources and the five lists of the Calculation dialog. The
 * constructor splits each source into word and field, selects both in the lists, and enables
 * either the period list or the sort list from the chosen group field. YSource and XLabelsSource
 * join the current choices back into sources. GetChartCalc writes them back only when OK was
 * pressed and one of them differs.
 */
#include "designer/chart/ChartCalcDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "designer/chart/ChartControls.h"

namespace ks {

namespace {

const QStringList& Functions() {
  static const QStringList names{QStringLiteral("SUM"), QStringLiteral("COUNT"),
                                 QStringLiteral("HIGH"), QStringLiteral("LOW"),
                                 QStringLiteral("AVG")};
  return names;
}

const QStringList& Periods() {
  static const QStringList names{QStringLiteral("HOUR"),    QStringLiteral("DAY"),
                                 QStringLiteral("WEEK"),    QStringLiteral("WEEKDAY"),
                                 QStringLiteral("MONTH"),   QStringLiteral("QUARTER"),
                                 QStringLiteral("YEAR")};
  return names;
}

// The words of the sort order, by the index of "Sort:" ("None", "Ascending", "Descending").
const char16_t* const kSortWords[] = {u"", u"SORTASC", u"SORTDES"};

// A list with an empty first entry (nothing chosen), then `names`.
QComboBox* List(const QStringList& names, QWidget* parent) {
  // With the empty entry first, list index i stands for names[i - 1], and index 0 means nothing is
  // chosen.
  auto* box = new QComboBox(parent);
  box->addItem(QString());
  box->addItems(names);
  return box;
}

QStringList FieldNames(const std::vector<TChartField>& fields) {
  QStringList names;
  for (const TChartField& f : fields) names << ChartText(f.Name);
  return names;
}

// Selects the entry of `text`; the empty entry when the list has none.
void Select(QComboBox& box, std::u16string_view text) {
  // findText gives -1 for text that is absent, and max turns that into 0, the empty entry.
  box.setCurrentIndex(std::max(0, box.findText(ChartText(text))));
}

}  // namespace

TChartSourceParts SplitChartSource(std::u16string_view source) {
  // A source without a leading '#' is a bare field. For example "Price" gives word "" and field
  // "Price".
  if (source.empty() || source.front() != u'#') return {{}, std::u16string(source)};
  const std::size_t end = source.find(u'#', 1);
  // With no closing '#', everything after the first character is the word and the field is empty.
  // For example "#SUM" gives word "SUM".
  if (end == std::u16string_view::npos) return {std::u16string(source.substr(1)), {}};
  // Example: "#SUM#Price" finds end = 4, so the word is substr(1, 3) = "SUM" and the field is
  // substr(5) = "Price".
  return {std::u16string(source.substr(1, end - 1)), std::u16string(source.substr(end + 1))};
}

std::u16string JoinChartSource(std::u16string_view word, std::u16string_view field) {
  // A word without a field is dropped, so a function chosen with no field gives an empty source.
  if (field.empty()) return {};
  if (word.empty()) return std::u16string(field);
  std::u16string joined;
  // The two extra characters are the two '#' signs.
  joined.reserve(word.size() + field.size() + 2);
  joined.append(1, u'#').append(word).append(1, u'#').append(field);
  return joined;
}

TChartCalcForm::TChartCalcForm(const std::vector<TChartField>& valueFields,
                               const std::vector<TChartField>& groupFields,
                               std::u16string_view ySource, std::u16string_view xLabelsSource,
                               QWidget* parent)
    : TOkCancelDialog(parent), groupFields_(groupFields) {
  setWindowTitle(QStringLiteral("Calculation"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  value_ = LabelledRow(*form, QStringLiteral("Calculated Field:"),
                       List(FieldNames(valueFields), this));
  function_ = LabelledRow(*form, QStringLiteral("Calculate:"), List(Functions(), this));
  group_ = LabelledRow(*form, QStringLiteral("Group Field:"), List(FieldNames(groupFields), this));
  period_ = LabelledRow(*form, QStringLiteral("Group By:"), List(Periods(), this));
  sort_ = new QComboBox(this);
  sort_->addItems({QStringLiteral("None"), QStringLiteral("Ascending"),
                   QStringLiteral("Descending")});
  LabelledRow(*form, QStringLiteral("Sort:"), sort_);
  layout->addLayout(form);
  AddButtons();

  const TChartSourceParts y = SplitChartSource(ySource);
  Select(*value_, y.Field);
  Select(*function_, y.Word);
  const TChartSourceParts x = SplitChartSource(xLabelsSource);
  Select(*group_, x.Field);
  Select(*period_, x.Word);
  // The empty-word check keeps "None" from matching. A period word matches none of the entries and
  // leaves the sort at None.
  for (int i = 0; i < 3; ++i)
    if (!x.Word.empty() && x.Word == kSortWords[i]) sort_->setCurrentIndex(i);
  EnableGrouping();
  // Only the group field decides which of period and sort applies, so only its changes are
  // followed.
  connect(group_, &QComboBox::currentIndexChanged, this, [this] { EnableGrouping(); });
}

void TChartCalcForm::EnableGrouping() {
  // Example: with the empty entry chosen the index is -1, so both lists are disabled. Combo index
  // 2 means groupFields_[1].
  const int index = group_->currentIndex() - 1;  // after the empty entry
  const bool chosen = index >= 0 && index < static_cast<int>(groupFields_.size());
  // A date or time field enables the period list only, and any other chosen field enables the sort
  // list only.
  const bool dated = chosen && groupFields_[static_cast<std::size_t>(index)].IsDateTime;
  period_->setEnabled(dated);
  sort_->setEnabled(chosen && !dated);
}

std::u16string TChartCalcForm::YSource() const {
  // An empty function entry joins to the bare value field.
  return JoinChartSource(ChartText(function_->currentText()), ChartText(value_->currentText()));
}

std::u16string TChartCalcForm::XLabelsSource() const {
  const std::u16string field = ChartText(group_->currentText());
  // Whichever list is enabled supplies the word. With no group field both are disabled and the
  // result is empty.
  if (period_->isEnabled()) return JoinChartSource(ChartText(period_->currentText()), field);
  if (sort_->isEnabled())
    return JoinChartSource(kSortWords[std::max(0, sort_->currentIndex())], field);
  return {};
}

bool GetChartCalc(const std::vector<TChartField>& valueFields,
                  const std::vector<TChartField>& groupFields, std::u16string& ySource,
                  std::u16string& xLabelsSource, QWidget* parent) {
  TChartCalcForm form(valueFields, groupFields, ySource, xLabelsSource, parent);
  form.exec();
  if (!form.Ok()) return false;
  const std::u16string y = form.YSource();
  const std::u16string x = form.XLabelsSource();
  // Unchanged sources count as no edit even after OK, and the caller's strings are left untouched.
  if (y == ySource && x == xLabelsSource) return false;
  ySource = y;
  xLabelsSource = x;
  return true;
}

}  // namespace ks
