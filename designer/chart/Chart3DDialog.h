#pragma once
// The dialog of the chart's 3-D view ("Chart 3D Options"): the switches and seven sliders, each
// with its value beside it. Rotation, elevation and perspective apply only to a view that is not
// orthogonal, so their sliders are enabled only then.
#include "designer/chart/ChartDialogBase.h"

class QCheckBox;
class QSlider;

namespace ks {

class TChart3DForm final : public TChartDialogBase {
  Q_OBJECT

 public:
  TChart3DForm(TKsDBChartProps& chart, const TChartDialogEnv& env);
  // The slider named by its label ("Zoom:", "Rotation:", ...).
  QSlider* SliderOf(const QString& label) const;

 protected:
  void Touched() override;

 private:
  void EnableFreeAngles();
};

// Edits the chart's 3-D options live; true when anything changed.
bool EditChart3D(TKsDBChartProps& chart, const TChartDialogEnv& env);

}  // namespace ks
