/*
 * Builds the dialog for one chart axis. It holds an "Axis Visible" switch and four group boxes,
 * Title, Labels, Ticks and Position, placed on a grid. Every control is bound through the base's
 * binder to a field of `axis` or of its title, so edits apply as they are made. The pen buttons
 * open the pen editor with a caption of their own, and the font buttons open the font picker.
 * EditChartAxis runs the form modally and reports only whether anything changed.
 */
#include "designer/chart/ChartAxisDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/objects/kinds/DataKinds.h"

namespace ks {

namespace {

// The box is named after its title, and its new form layout is handed back through `form`. The
// caller reuses that one pointer, so each call redirects it to the next group's layout.
QGroupBox* Group(const QString& title, QWidget* parent, QFormLayout*& form) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(title);
  form = new QFormLayout(group);
  return group;
}

}  // namespace

TChartAxisForm::TChartAxisForm(TKsDBChartProps& chart, TChartAxis& axis, const QString& caption,
                               const TChartDialogEnv& env)
    : TChartDialogBase(chart, caption, env) {
  auto* controls = new QWidget(this);
  auto* grid = new QGridLayout(controls);
  TChartBinder& b = Binder();
  // Grid layout: column 0 holds this switch, then Title in row 1 and Position in row 2. Labels and
  // Ticks each span rows 1 and 2, in columns 1 and 2.
  grid->addWidget(b.Check(QStringLiteral("Axis Visible"), axis.Visible), 0, 0);

  QFormLayout* form = nullptr;
  QGroupBox* title = Group(QStringLiteral("Title"), controls, form);
  LabelledRow(*form, QStringLiteral("Text:"), b.Line(axis.Title.Caption));
  // Angles run from 0 to 359, so a full turn is not a separate value.
  LabelledRow(*form, QStringLiteral("Angle:"), b.Spin(0, 359, axis.Title.Angle));
  LabelledRow(*form, QStringLiteral("Size:"), b.Spin(0, 9999, axis.TitleSize));
  form->addRow(b.FontButton(QStringLiteral("Font..."), axis.Title.Font));
  grid->addWidget(title, 1, 0);

  QGroupBox* labels = Group(QStringLiteral("Labels"), controls, form);
  form->addRow(b.Check(QStringLiteral("Visible"), axis.Labels));
  LabelledRow(*form, QStringLiteral("Style:"),
              b.Choice({QStringLiteral("Auto"), QStringLiteral("None"), QStringLiteral("Value"),
                        QStringLiteral("Mark"), QStringLiteral("Text")},
                       axis.LabelStyle));
  LabelledRow(*form, QStringLiteral("Values Format:"), b.Line(axis.AxisValuesFormat));
  LabelledRow(*form, QStringLiteral("Angle:"), b.Spin(0, 359, axis.LabelsAngle));
  LabelledRow(*form, QStringLiteral("Size:"), b.Spin(0, 9999, axis.LabelsSize));
  // The separation is entered as a percentage, from 0 to 9999.
  LabelledRow(*form, QStringLiteral("Separation (%):"), b.Spin(0, 9999, axis.LabelsSeparation));
  form->addRow(b.FontButton(QStringLiteral("Font..."), axis.LabelsFont));
  form->addRow(b.Check(QStringLiteral("On Axis"), axis.LabelsOnAxis));
  form->addRow(b.Check(QStringLiteral("Multi line"), axis.LabelsMultiLine));
  form->addRow(b.Check(QStringLiteral("Round First"), axis.RoundFirstLabel));
  // Spans rows 1 and 2 of column 1, beside both Title and Position.
  grid->addWidget(labels, 1, 1, 2, 1);

  QGroupBox* ticks = Group(QStringLiteral("Ticks"), controls, form);
  // Each pen button edits a copy of the pen in the pen editor under its own caption, and writes it
  // back only when that editor accepts.
  form->addRow(b.PenButton(QStringLiteral("Axis..."), QStringLiteral("Chart Axis"), axis.Axis));
  form->addRow(b.PenButton(QStringLiteral("Grid..."), QStringLiteral("Chart Grid"), axis.Grid));
  form->addRow(
      b.PenButton(QStringLiteral("Ticks..."), QStringLiteral("Chart Ticks"), axis.Ticks));
  form->addRow(b.PenButton(QStringLiteral("Inner..."), QStringLiteral("Chart Ticks Inner"),
                           axis.TicksInner));
  form->addRow(b.PenButton(QStringLiteral("Minor Ticks..."), QStringLiteral("Chart Minor Ticks"),
                           axis.MinorTicks));
  form->addRow(b.PenButton(QStringLiteral("Minor Grid..."), QStringLiteral("Chart Minor Grid"),
                           axis.MinorGrid));
  LabelledRow(*form, QStringLiteral("Tick Length:"), b.Spin(0, 9999, axis.TickLength));
  LabelledRow(*form, QStringLiteral("Inner Length:"), b.Spin(0, 9999, axis.TickInnerLength));
  LabelledRow(*form, QStringLiteral("Minor Length:"), b.Spin(0, 9999, axis.MinorTickLength));
  LabelledRow(*form, QStringLiteral("Minor Count:"), b.Spin(0, 9999, axis.MinorTickCount));
  form->addRow(b.Check(QStringLiteral("Grid Centered"), axis.GridCentered));
  form->addRow(b.Check(QStringLiteral("Tick on labels only"), axis.TickOnLabelsOnly));
  // Spans rows 1 and 2 of column 2.
  grid->addWidget(ticks, 1, 2, 2, 1);

  QGroupBox* position = Group(QStringLiteral("Position (%)"), controls, form);
  // Number gives a two-decimal spin box. Pos runs from -100 to 100, Start tops out at 99 and End
  // starts at 1.
  LabelledRow(*form, QStringLiteral("Pos:"), b.Number(-100, 100, axis.PositionPercent));
  LabelledRow(*form, QStringLiteral("Start:"), b.Number(0, 99, axis.StartPosition));
  LabelledRow(*form, QStringLiteral("End:"), b.Number(1, 100, axis.EndPosition));
  grid->addWidget(position, 2, 0);
  // Hands the built widget to the base class, which places it in the dialog.
  SetControls(controls);
}

bool EditChartAxis(TKsDBChartProps& chart, TChartAxis& axis, const QString& caption,
                   const TChartDialogEnv& env) {
  TChartAxisForm form(chart, axis, caption, env);
  form.exec();
  // The fields were edited live, so only whether anything changed is returned, whatever button
  // closed the form.
  return form.Changed();
}

}  // namespace ks
