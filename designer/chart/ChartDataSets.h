#pragma once
// The form's data sets as the series editor sees them: their names for the "DataSet:" list, and
// the checks made before a data set's fields are listed, each failure told to the user with the
// caption "Information". The editor never opens a database itself: whether a connection is open,
// opening it, whether a data set is open and which fields it has are asked through a link to the
// designer's data layer.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

class IPrompts;
struct TKsDBConnectionProps;
struct TKsObject;

struct TChartField {
  std::u16string Name;
  // A date, time, date-time or time-stamp field (grouped by periods in a calculation).
  bool IsDateTime = false;
  bool operator==(const TChartField&) const = default;
};

// The live answers of the data layer. Unset hooks fall back on the records: every connection the
// project lists counts as open, a data set is open when its record is stored active, and its
// fields are the lookup and calculated fields its record defines.
struct TChartDataLink {
  std::function<bool(std::u16string_view connection)> Connected;
  // Opens the connection, showing what goes wrong before the open itself; true when it is open.
  std::function<bool(std::u16string_view connection)> OpenConnection;
  std::function<bool(const TKsObject& dataSet)> Active;
  std::function<std::vector<TChartField>(const TKsObject& dataSet)> Fields;
};

// Whether a stored field type code (of lookup and calculated field definitions) is a date, time,
// date-time or time-stamp type.
bool IsDateTimeFieldCode(int code);

class TChartDataSets {
 public:
  // `root`: the edited form's root object; `connections`: the project's connections.
  TChartDataSets(const TKsObject* root, const std::vector<TKsDBConnectionProps>* connections,
                 TChartDataLink link, IPrompts& prompts);

  // The qualified names of the form's DBQuery and DBTable objects, in tree order.
  std::vector<std::u16string> Names() const;

  // The fields of the data set `name`, after the checks: a name is given, names a data set
  // object, which names a connection the project has, which is open (or opened when the user
  // agrees) and, with `needActive`, the data set is open. Nothing after a failed check.
  std::optional<std::vector<TChartField>> Fields(std::u16string_view name, bool needActive) const;

 private:
  void Inform(const std::u16string& text) const;

  const TKsObject* root_;
  const std::vector<TKsDBConnectionProps>* connections_;
  TChartDataLink link_;
  IPrompts& prompts_;
};

}  // namespace ks
