#pragma once
// The dialog of one of the chart's four axes: its title, labels, ticks and position.
#include "designer/chart/ChartDialogBase.h"

namespace ks {

struct TChartAxis;

class TChartAxisForm final : public TChartDialogBase {
  Q_OBJECT

 public:
  // The groups are named "Title", "Labels", "Ticks" and "Position (%)".
  TChartAxisForm(TKsDBChartProps& chart, TChartAxis& axis, const QString& caption,
                 const TChartDialogEnv& env);
};

// Edits `axis` live; true when anything changed.
bool EditChartAxis(TKsDBChartProps& chart, TChartAxis& axis, const QString& caption,
                   const TChartDialogEnv& env);

}  // namespace ks
