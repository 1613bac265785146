#pragma once
// Binding a report object to the data of its window: the report's own dataset, the bands in
// print order with their datasets and masters, and each control's dataset, total or contained
// object. Binding reads the records and changes nothing, so a report can be bound again after
// its window's datasets changed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/KsObject.h"
#include "core/objects/kinds/ReportKinds.h"
#include "db/DataSet.h"

namespace ks {

class IRunWindow;
class TDataRuntime;

// Where the names in a report's records lead.
struct TReportSources {
  // The dataset of the DBQuery or DBTable object of that name; null for none.
  std::function<db::DataSet*(std::u16string_view)> DataSetOf;
  // The object of that name in the report's window; null for none.
  std::function<const TKsObject*(std::u16string_view)> ObjectOf;
};

// The sources of a running window: its datasets through the data runtime, its objects by path.
TReportSources WindowReportSources(TDataRuntime& data, IRunWindow& window);

// "SUM(Object.Field)": the total of a field of a dataset object. Other expressions total nothing.
struct TReportSum {
  db::DataSet* DataSet = nullptr;
  std::u16string FieldName;
};

struct TBoundControl {
  const TKsObject* Object = nullptr;
  db::DataSet* DataSet = nullptr;       // data text, rich text, image
  std::u16string Expression;             // RepExpr
  TReportSum Sum;                        // RepExpr, when its expression names a dataset
  const TKsObject* Contained = nullptr;  // RepContainer: a Panel or DBChart object, else none
};

// The report as master of a sub-detail band.
inline constexpr int kMasterIsReport = -1;

struct TBoundBand {
  const TKsObject* Object = nullptr;
  std::uint8_t BandType = kBandTitle;
  const TReportLook* Look = nullptr;
  bool ForceNewPage = false;
  bool ForceNewColumn = false;
  bool HasChild = false;
  // Sub-detail bands: their dataset, and the band that is their master (an index into the
  // binding's bands) or kMasterIsReport.
  db::DataSet* DataSet = nullptr;
  int Master = kMasterIsReport;
  bool PrintBefore = false;
  std::vector<TBoundControl> Controls;
};

struct TReportBinding {
  const TKsObject* Report = nullptr;
  const TKsReportProps* Props = nullptr;
  // The dataset the detail band repeats over; none without a detail band.
  db::DataSet* DataSet = nullptr;
  // The report's band children in child order.
  std::vector<TBoundBand> Bands;
};

// Binds `report` (an object of kind otReport with its record). A master name that names the band
// itself, no sub-detail band of the report, or leads round in a circle makes the report the
// master, so a report never repeats a band inside itself without end.
TReportBinding BindReport(const TKsObject& report, const TReportSources& sources);

}  // namespace ks
