#pragma once
// The dialog of one of the chart's walls (left, bottom, back).
#include "designer/chart/ChartDialogBase.h"

namespace ks {

struct TChartWall;

class TChartWallForm final : public TChartDialogBase {
  Q_OBJECT

 public:
  TChartWallForm(TKsDBChartProps& chart, TChartWall& wall, const QString& caption,
                 const TChartDialogEnv& env);
};

// Edits `wall` live; true when anything changed.
bool EditChartWall(TKsDBChartProps& chart, TChartWall& wall, const QString& caption,
                   const TChartDialogEnv& env);

}  // namespace ks
