/*
 * Builds the dialog of one chart wall as a form of binder rows, each tied to one field of the
 * edited TChartWall, and hands it to the base through SetControls; EditChartWall runs it modally.
 */
#include "designer/chart/ChartWallDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "core/objects/kinds/DataKinds.h"
#include "designer/ColorBox.h"

namespace ks {

TChartWallForm::TChartWallForm(TKsDBChartProps& chart, TChartWall& wall, const QString& caption,
                               const TChartDialogEnv& env)
    : TChartDialogBase(chart, caption, env) {
  auto* controls = new QWidget(this);
  auto* form = new QFormLayout(controls);
  TChartBinder& b = Binder();
  LabelledRow(*form, QStringLiteral("Color:"), b.Color(wall.Color));
  // The spin box holds the size to 0 through 9999.
  LabelledRow(*form, QStringLiteral("Size:"), b.Spin(0, 9999, wall.Size));
  form->addRow(b.Check(QStringLiteral("Dark 3D"), wall.Dark3D));
  form->addRow(b.Check(QStringLiteral("Transparent"), wall.Transparent));
  form->addRow(b.PenButton(QStringLiteral("Border..."), QStringLiteral("Wall Border"), wall.Pen));
  form->addRow(
      b.BrushButton(QStringLiteral("Pattern..."), QStringLiteral("Pattern"), wall.Brush));
  SetControls(controls);
}

// Returns Changed() whichever button closed the dialog, since the result of exec is not read.
bool EditChartWall(TKsDBChartProps& chart, TChartWall& wall, const QString& caption,
                   const TChartDialogEnv& env) {
  TChartWallForm form(chart, wall, caption, env);
  form.exec();
  return form.Changed();
}

}  // namespace ks
