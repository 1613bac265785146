/*
 * Builds the "Chart Legend" dialog as one form of bound controls over the chart's legend record.
 * Every control writes into the legend as it changes, so the preview and design surface follow
 * each edit. EditChartLegend shows it modally and reports whether anything was edited.
 */
#include "designer/chart/ChartLegendDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "core/objects/kinds/DataKinds.h"

namespace ks {

TChartLegendForm::TChartLegendForm(TKsDBChartProps& chart, const TChartDialogEnv& env)
    : TChartDialogBase(chart, QStringLiteral("Chart Legend"), env) {
  // The controls hold references into this legend, which must outlive the dialog.
  TChartLegend& legend = chart.Legend;
  auto* controls = new QWidget(this);
  auto* form = new QFormLayout(controls);
  TChartBinder& b = Binder();
  form->addRow(b.Check(QStringLiteral("Visible"), legend.Visible));
  // With no stored list, a Choice entry's position is the stored value: "Automatic" is 0, "Last
  // Values" is 3.
  LabelledRow(*form, QStringLiteral("Legend Style:"),
              b.Choice({QStringLiteral("Automatic"), QStringLiteral("Series Names"),
                        QStringLiteral("Series Values"), QStringLiteral("Last Values")},
                       legend.LegendStyle));
  LabelledRow(*form, QStringLiteral("Text Style:"),
              b.Choice({QStringLiteral("Plain"), QStringLiteral("Left Value"),
                        QStringLiteral("Right Value"), QStringLiteral("Left Percent"),
                        QStringLiteral("Right Percent"), QStringLiteral("X Value")},
                       legend.TextStyle));
  LabelledRow(*form, QStringLiteral("Position:"),
              b.Choice({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Top"),
                        QStringLiteral("Bottom")},
                       legend.Alignment));
  // The two percentage fields are limited to 0 through 100; margin and shadow size go up to 9999.
  LabelledRow(*form, QStringLiteral("Top Position (%):"), b.Spin(0, 100, legend.TopPos));
  LabelledRow(*form, QStringLiteral("Margin:"), b.Spin(0, 9999, legend.HorizMargin));
  LabelledRow(*form, QStringLiteral("Color Width (%):"), b.Spin(0, 100, legend.ColorWidth));
  LabelledRow(*form, QStringLiteral("Shadow Size:"), b.Spin(0, 9999, legend.ShadowSize));
  form->addRow(b.Check(QStringLiteral("Resize Chart"), legend.ResizeChart));
  form->addRow(b.Check(QStringLiteral("Inverted"), legend.Inverted));
  // The font, frame, dividing lines and colour buttons open their own dialogs and write the result
  // back into the legend.
  form->addRow(b.FontButton(QStringLiteral("Font..."), legend.Font));
  form->addRow(b.PenButton(QStringLiteral("Frame..."), QStringLiteral("Legend Frame"),
                           legend.Frame));
  form->addRow(b.PenButton(QStringLiteral("Dividing Lines..."),
                           QStringLiteral("Legend Dividing Lines"), legend.DividingLines));
  form->addRow(b.ColorButton(QStringLiteral("Back Color..."), legend.Color));
  form->addRow(b.ColorButton(QStringLiteral("Shadow Color..."), legend.ShadowColor));
  // Called last, after every row exists, so the whole form sits beside the preview.
  SetControls(controls);
}

bool EditChartLegend(TKsDBChartProps& chart, const TChartDialogEnv& env) {
  TChartLegendForm form(chart, env);
  // The result is Changed, not whether the dialog was accepted, since Close is the only way out
  // and every edit is already written.
  form.exec();
  return form.Changed();
}

}  // namespace ks
