#pragma once
// The dialog of the chart's title or foot: text, alignment, font, frame, pattern, shadow.
#include "designer/chart/ChartDialogBase.h"

namespace ks {

struct TChartTitle;

class TChartTitleForm final : public TChartDialogBase {
  Q_OBJECT

 public:
  TChartTitleForm(TKsDBChartProps& chart, TChartTitle& title, const QString& caption,
                  const TChartDialogEnv& env);
};

// Edits `title` (the chart's Title or Foot) live; true when anything changed.
bool EditChartTitle(TKsDBChartProps& chart, TChartTitle& title, const QString& caption,
                    const TChartDialogEnv& env);

}  // namespace ks
