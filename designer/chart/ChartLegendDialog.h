#pragma once
// The dialog of the chart's legend ("Chart Legend").
#include "designer/chart/ChartDialogBase.h"

namespace ks {

class TChartLegendForm final : public TChartDialogBase {
  Q_OBJECT

 public:
  TChartLegendForm(TKsDBChartProps& chart, const TChartDialogEnv& env);
};

// Edits the chart's legend live; true when anything changed.
bool EditChartLegend(TKsDBChartProps& chart, const TChartDialogEnv& env);

}  // namespace ks
