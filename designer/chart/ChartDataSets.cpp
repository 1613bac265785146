/*
 * Lists the form's data sets and guards the listing of a data set's fields. Names walks the object
 * tree from the root. Fields runs a fixed chain of checks: name given, data set object found,
 * connection named, connection listed by the project, connection open, and optionally the data set
 * active. The first failure informs the user and ends the chain with no value. Each hook of the
 * link is consulted only when set; otherwise the stored records answer.
 */
#include "designer/chart/ChartDataSets.h"

#include <algorithm>

#include "core/model/KsObject.h"
#include "core/objects/kinds/DBConnection.h"
#include "core/objects/kinds/DataKinds.h"
#include "core/report/Messages.h"
#include "db/FieldTypeCodes.h"
#include "designer/Prompts.h"
#include "designer/chart/ChartControls.h"

namespace ks {

namespace {

// Depth first: a data set comes before the objects nested in it, and every child is searched, data
// set or not, so data sets inside other objects are found too.
void AddNames(const TKsObject& parent, std::vector<std::u16string>& names) {
  for (const auto& child : parent.Objects) {
    if (IsDataSetObject(*child)) names.push_back(QualifiedObjectName(*child));
    AddNames(*child, names);
  }
}

// The fields the data set's record defines itself.
std::vector<TChartField> RecordFields(const TDataSetFields& record) {
  // Table fields come first, then calculated fields, each in its stored order.
  std::vector<TChartField> fields;
  for (const TTableField& f : record.Fields)
    fields.push_back({f.FieldName, IsDateTimeFieldCode(f.FieldType)});
  for (const TTableCalField& f : record.CalFields)
    fields.push_back({f.FieldName, IsDateTimeFieldCode(f.FieldType)});
  return fields;
}

}  // namespace

// Decides by the name the code maps to, so any code whose name is one of these four counts,
// whatever its number.
bool IsDateTimeFieldCode(int code) {
  const QString name = db::FieldTypeCodeName(code);
  return name == QLatin1String("Date") || name == QLatin1String("Time") ||
         name == QLatin1String("DateTime") || name == QLatin1String("TimeStamp");
}

// Both pointers may be null: a null root lists no data sets, and null connections make every
// connection unknown.
TChartDataSets::TChartDataSets(const TKsObject* root,
                               const std::vector<TKsDBConnectionProps>* connections,
                               TChartDataLink link, IPrompts& prompts)
    : root_(root), connections_(connections), link_(std::move(link)), prompts_(prompts) {}

std::vector<std::u16string> TChartDataSets::Names() const {
  std::vector<std::u16string> names;
  // Without a root the list is empty.
  if (root_) AddNames(*root_, names);
  return names;
}

void TChartDataSets::Inform(const std::u16string& text) const {
  prompts_.Message(QStringLiteral("Information"), ChartText(text), msInformation);
}

std::optional<std::vector<TChartField>> TChartDataSets::Fields(std::u16string_view name,
                                                               bool needActive) const {
  // An empty name fails before the tree is searched.
  if (name.empty()) {
    Inform(u"DataSet property is missing.");
    return std::nullopt;
  }
  // An object that is found but holds no data set fields counts the same as no object at all.
  const TKsObject* object = root_ ? GetKsObjectFromName(*root_, name) : nullptr;
  const TDataSetFields* record = object ? DataSetFieldsOf(*object) : nullptr;
  if (!record) {
    Inform(QuotedMessage(u"DataSet ", name, u" can not be found."));
    return std::nullopt;
  }
  const std::u16string& connection = record->DatabaseName;
  // The connection is named by the data set's record, not by the chart.
  if (connection.empty()) {
    Inform(u"Database property of the DataSet is missing.");
    return std::nullopt;
  }
  // Only an exact name match against the project's connections counts; with no connection list the
  // check always fails.
  const bool known =
      connections_ && std::any_of(connections_->begin(), connections_->end(),
                                  [&](const TKsDBConnectionProps& c) {
                                    return c.DBConnectionName == connection;
                                  });
  if (!known) {
    Inform(QuotedMessage(u"Database connection ", connection, u" can not be found."));
    return std::nullopt;
  }
  // Without a Connected hook every listed connection counts as open and the question is never
  // asked.
  if (link_.Connected && !link_.Connected(connection)) {
    const TMessageAnswer answer = prompts_.Message(
        QStringLiteral("Information"),
        ChartText(QuotedMessage(u"The database connection ", connection, u" is not connected. Open it?")),
        msQuestionYesNo);
    // Declining, having no OpenConnection hook, or a failed open all end here with no further
    // message, since OpenConnection reports its own failures.
    if (answer != TMessageAnswer::Yes || !link_.OpenConnection ||
        !link_.OpenConnection(connection))
      return std::nullopt;
  }
  // The active check runs only when the caller asks for it (the field drop-downs do not, the
  // Fields and Calculation buttons do).
  if (needActive && !(link_.Active ? link_.Active(*object) : record->Active)) {
    Inform(u"The dataset is not active.");
    return std::nullopt;
  }
  // With no Fields hook, the fields are those the record defines itself.
  return link_.Fields ? link_.Fields(*object) : RecordFields(*record);
}

}  // namespace ks
