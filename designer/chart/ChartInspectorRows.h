#pragma once
// The DBChart's inspector rows whose "..." opens a chart dialog: "Series", "Title", "Foot", the
// three walls, the four axes, "Legend" and "3DOptions". Each dialog edits the chart in its
// record live, repainting the chart's control, and the row reports a change when the dialog
// does.
#include <string>
#include <string_view>

#include "designer/InspectorRows.h"
#include "designer/chart/ChartDataSets.h"

class QWidget;

namespace ks {

class IPrompts;

// The row `name` of the DBChart's table, opening its dialog through the inspector's dialogs.
// "Series" shows "[Series]" while the chart has series, else "[None]"; the others show a fixed
// text ("[Title]", "[Wall]", "[Axis]", ...).
TRowDef ChartDialogRow(std::u16string name);

// Opens the dialog of the row `row` on the target's chart; true when the chart changed. `link`
// tells the series editor about the live data (unset: the records answer, see TChartDataLink).
bool EditChartRow(std::u16string_view row, TInspectTarget& target, IPrompts& prompts,
                  QWidget* parent = nullptr, const TChartDataLink& link = {});

}  // namespace ks
