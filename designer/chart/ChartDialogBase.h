#pragma once
// The base of the chart dialogs that edit the chart live: every change is written into the chart
// at once, shown in the dialog's preview and on the design surface, and remembered in `Changed`,
// which is the dialog's result. "Close" is the only way out.
#include <QDialog>

#include "designer/chart/ChartControls.h"

class QBoxLayout;
class QPushButton;

namespace ks {

struct TKsDBChartProps;

class TChartDialogBase : public QDialog {
  Q_OBJECT

 public:
  bool Changed() const { return changed_; }
  QPushButton* CloseButton() const { return close_; }
  TChartPreview* Preview() const { return preview_; }

 protected:
  TChartDialogBase(TKsDBChartProps& chart, const QString& caption, const TChartDialogEnv& env,
                   const QString& closeText = QStringLiteral("&Close"));
  // Lays out `controls` beside the preview, above the Close button.
  void SetControls(QWidget* controls);
  // An edit has been written into the chart.
  virtual void Touched();
  TChartBinder& Binder() { return binder_; }
  IPrompts& Prompts() { return env_.Prompts; }
  TKsDBChartProps& Chart() { return chart_; }

 private:
  TKsDBChartProps& chart_;
  TChartDialogEnv env_;
  TChartBinder binder_;
  TChartPreview* preview_;
  QPushButton* close_;
  bool changed_ = false;
};

}  // namespace ks
