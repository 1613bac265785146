#pragma once
// The DBChart's inspector rows whose "..." opens a chart dialog: "Series", "Title", "Foot", the
// three walls, the four axes, "Legend" and "3DOptions". Each dialog edits the chart in its
// record live, repainting the chart's control, and the row reports a change when the dialog
// does.
#include <functional>
#include <string>

#include "designer/InspectorRows.h"
#include "designer/chart/ChartDataSets.h"

namespace ks {

// What the series editor asks the live data layer, for the inspected form. Unset, or giving an
// empty link, the records answer (see TChartDataLink).
using TChartDataLinkOf = std::function<TChartDataLink(const TInspectTarget&)>;

// The row `name` of the DBChart's table. "Series" shows "[Series]" while the chart has series,
// else "[None]"; the others show a fixed text ("[Title]", "[Wall]", "[Axis]", ...).
TRowDef ChartDialogRow(std::u16string name, TChartDataLinkOf link = {});

}  // namespace ks
