/*
 * Turns a report object's record into a binding: each band child in child order with its flags,
 * controls and, for sub-detail bands, dataset and master, plus the report's own dataset when it
 * has a detail band. Every name in the records is resolved through the TReportSources callbacks.
 * WindowReportSources ties these callbacks to a running window's data runtime and object tree;
 * other callers can supply their own lookups. Each control gets a dataset, a SUM total or a
 * contained object according to its kind. Sub-detail bands are then linked to their masters by
 * name, and any circle of masters is broken.
 */
#include "report/ReportBinding.h"

#include <QString>

#include "core/interpreter/Host.h"
#include "db/DataRuntime.h"

namespace ks {

TReportSources WindowReportSources(TDataRuntime& data, IRunWindow& window) {
  TReportSources sources;
  // Both lambdas capture data and window by reference, so both must outlive the returned sources.
  sources.DataSetOf = [&data, &window](std::u16string_view name) {
    return data.GetDataSourceFromName(window, name);
  };
  sources.ObjectOf = [&window](std::u16string_view name) -> const TKsObject* {
    return GetKsObjectFromName(window.Root(), name);
  };
  return sources;
}

namespace {

template <class Props>
const Props* PropsOf(const TKsObject& object) {
  // The kind alone decides the cast; a kind mismatch gives null, which lets callers chain kind
  // tests with if/else.
  return object.ObjectType == Props::kKind ? static_cast<const Props*>(object.Props.get())
                                           : nullptr;
}

db::DataSet* DataSetNamed(const TReportSources& sources, const std::u16string& name) {
  // An empty name or an unset callback gives null without calling out, so records with no dataset
  // bind without a lookup.
  return name.empty() || !sources.DataSetOf ? nullptr : sources.DataSetOf(name);
}

const TKsObject* ObjectNamed(const TReportSources& sources, const std::u16string& name) {
  return name.empty() || !sources.ObjectOf ? nullptr : sources.ObjectOf(name);
}

bool IsDataSetObject(const TKsObject* object) {
  return object && (object->ObjectType == otDBQuery || object->ObjectType == otDBTable);
}

// "SUM(Name.Field)", spaces allowed around the parts, the function name in any case.
TReportSum ParseSum(const std::u16string& expression, const TReportSources& sources) {
  const QString text = QString::fromStdU16String(expression).trimmed();
  // The tests run on the trimmed text, so " sum( Q1 . Amount ) " passes, while "SUMX(A.B)" fails
  // below because its inner part does not start with "(".
  if (!text.startsWith(u"SUM", Qt::CaseInsensitive) || !text.endsWith(u')')) return {};
  const QString inner = text.mid(3).trimmed();
  if (!inner.startsWith(u'(')) return {};
  // Drops the opening parenthesis and the closing one checked above: "( Q1 . Amount )" gives the
  // path "Q1 . Amount".
  const QString path = inner.mid(1, inner.size() - 2).trimmed();
  // The field follows the last dot, so "A.B.C" looks up dataset "A.B" with field "C".
  const qsizetype dot = path.lastIndexOf(u'.');
  // A dot at either end leaves one side empty, so nothing is totalled.
  if (dot <= 0 || dot == path.size() - 1) return {};
  TReportSum sum;
  sum.DataSet = DataSetNamed(sources, path.left(dot).trimmed().toStdU16String());
  sum.FieldName = path.mid(dot + 1).trimmed().toStdU16String();
  // A dataset name that finds nothing gives an empty sum, with no field name kept.
  if (!sum.DataSet) return {};
  return sum;
}

TBoundControl BindControl(const TKsObject& object, const TReportSources& sources) {
  TBoundControl control;
  control.Object = &object;
  if (const auto* p = PropsOf<TKsRepDBTextProps>(object)) {
    control.DataSet = DataSetNamed(sources, p->DataSetName);
  } else if (const auto* p = PropsOf<TKsRepDBRichTextProps>(object)) {
    control.DataSet = DataSetNamed(sources, p->DataSetName);
  } else if (const auto* p = PropsOf<TKsRepDBImageProps>(object)) {
    control.DataSet = DataSetNamed(sources, p->DataSetName);
  } else if (const auto* p = PropsOf<TKsRepExprProps>(object)) {
    control.Expression = p->Expression;
    // When DataSetName names a DBQuery or DBTable object, the stored expression is replaced by a
    // SUM over that dataset and field, so ParseSum sees the same form either way.
    if (IsDataSetObject(ObjectNamed(sources, p->DataSetName)))
      control.Expression = u"SUM(" + p->DataSetName + u"." + p->DataFieldName + u")";
    control.Sum = ParseSum(control.Expression, sources);
  } else if (const auto* p = PropsOf<TKsRepContainerProps>(object)) {
    const TKsObject* contained = ObjectNamed(sources, p->ContainedObject);
    if (contained && contained->Props &&
        (contained->ObjectType == otPanel || contained->ObjectType == otDBChart))
      control.Contained = contained;
  }
  return control;
}

// Breaks every circle of masters: the first band (in child order) found on one gets the report.
void BreakMasterCycles(std::vector<TBoundBand>& bands) {
  // A band is reset only if following its masters leads back to itself. In 0→1→0, start 0 reaches
  // 0 and goes to the report; start 1 then reaches the report through band 0 and keeps band 0 as
  // its master. A band naming itself is reset at once.
  const int count = static_cast<int>(bands.size());
  for (int start = 0; start < count; ++start) {
    // Seen flags are reset for each start; they stop a walk that enters a circle not containing
    // start. Master must be a band index or kMasterIsReport.
    std::vector<bool> seen(bands.size(), false);
    int at = bands[start].Master;
    while (at != kMasterIsReport && !seen[at] && at != start) {
      seen[at] = true;
      at = bands[at].Master;
    }
    if (at == start) bands[start].Master = kMasterIsReport;
  }
}

}  // namespace

TReportBinding BindReport(const TKsObject& report, const TReportSources& sources) {
  TReportBinding binding;
  binding.Report = &report;
  binding.Props = PropsOf<TKsReportProps>(report);
  // Any other kind gives a binding with only Report set and no bands.
  if (!binding.Props) return binding;

  std::vector<std::u16string> masterNames;
  bool hasDetail = false;
  for (const auto& child : report.Objects) {
    TBoundBand band;
    band.Object = child.get();
    if (const auto* p = PropsOf<TKsRepBandProps>(*child)) {
      band.BandType = p->BandType;
      band.Look = p;
      band.ForceNewPage = p->ForceNewPage;
      band.ForceNewColumn = p->ForceNewColumn;
      band.HasChild = p->HasChild;
      hasDetail = hasDetail || p->BandType == kBandDetail;
      // masterNames stays parallel to Bands, with one entry per kept band; plain bands get an
      // empty name and so never get a master.
      masterNames.emplace_back();
    } else if (const auto* s = PropsOf<TKsRepSubDetailBandProps>(*child)) {
      band.BandType = kBandSubDetail;
      band.Look = s;
      band.ForceNewPage = s->ForceNewPage;
      band.ForceNewColumn = s->ForceNewColumn;
      band.HasChild = s->HasChild;
      band.DataSet = DataSetNamed(sources, s->DataSetName);
      band.PrintBefore = s->PrintBefore;
      masterNames.push_back(s->MasterBandName);
    } else {
      continue;  // only bands print; anything else on a report is not part of its pages
    }
    for (const auto& control : child->Objects) {
      // Controls without props are skipped, so BindControl can rely on their props.
      if (control->Props) band.Controls.push_back(BindControl(*control, sources));
    }
    binding.Bands.push_back(std::move(band));
  }
  // Without a detail band the report's dataset is left null, even when DataSetName is set.
  if (hasDetail) binding.DataSet = DataSetNamed(sources, binding.Props->DataSetName);

  // Masters by name: the first sub-detail band of the report with exactly that name.
  for (std::size_t i = 0; i < binding.Bands.size(); ++i) {
    TBoundBand& band = binding.Bands[i];
    if (band.BandType != kBandSubDetail || masterNames[i].empty()) continue;
    for (std::size_t m = 0; m < binding.Bands.size(); ++m) {
      const TBoundBand& candidate = binding.Bands[m];
      // The match may be band i itself; BreakMasterCycles then resets it to the report. A name
      // matching no sub-detail band leaves Master at kMasterIsReport.
      if (candidate.Object->ObjectType == otRepSubDetailBand &&
          candidate.Object->ObjectName == masterNames[i]) {
        band.Master = static_cast<int>(m);
        break;
      }
    }
  }
  // Runs only after every master index is set, since it follows the finished links.
  BreakMasterCycles(binding.Bands);
  return binding;
}

}  // namespace ks
