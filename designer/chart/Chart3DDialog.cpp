/*
 * Builds the chart's 3-D options dialog on top of TChartDialogBase. It has three switches and a
 * grid of seven labelled sliders, each bound through the base's binder to a field of `chart`, so
 * every edit lands in the record as it is made. Each slider and its value label are named after
 * the row's label text, which is how SliderOf finds them again. After every touch, the rotation,
 * elevation and perspective sliders are enabled or disabled from the Orthogonal flag before the
 * base class handles the touch.
 */
#include "designer/chart/Chart3DDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "core/objects/kinds/DataKinds.h"

namespace ks {

namespace {

// Labels of the sliders that only a perspective (not orthogonal) view uses.
const QStringList& FreeAngleSliders() {
  // These texts are looked up as object names, so they must match the labels in the rows below
  // character for character.
  static const QStringList names{QStringLiteral("Rotation:"), QStringLiteral("Elevation:"),
                                 QStringLiteral("Perspective:")};
  return names;
}

}  // namespace

TChart3DForm::TChart3DForm(TKsDBChartProps& chart, const TChartDialogEnv& env)
    : TChartDialogBase(chart, QStringLiteral("Chart 3D Options"), env) {
  auto* controls = new QWidget(this);
  auto* layout = new QVBoxLayout(controls);
  TChartBinder& b = Binder();
  layout->addWidget(b.Check(QStringLiteral("3D"), chart.View3D));
  layout->addWidget(b.Check(QStringLiteral("Orthogonal"), chart.Orthogonal));
  layout->addWidget(b.Check(QStringLiteral("Zoom Text"), chart.ZoomText));
  auto* grid = new QGridLayout;
  struct Row {
    const char* label;
    int min, max;
    // The binder captures this reference in its loader and handlers, so the chart record must
    // outlive the form.
    std::int32_t& field;
  };
  const Row rows[] = {{"3D Percent:", 1, 100, chart.Chart3DPercent},
                      {"Zoom:", 1, 500, chart.Zoom},
                      {"Rotation:", 270, 360, chart.Rotation},
                      {"Elevation:", 270, 360, chart.Elevation},
                      {"Horiz Offset:", -1500, 1500, chart.HorizOffset},
                      {"Vert Offset:", -1500, 1500, chart.VertOffset},
                      {"Perspective:", 0, 100, chart.Perspective}};
  int line = 0;
  for (const Row& row : rows) {
    QLabel* value = nullptr;
    // Slider creates the value label beside the slider and hands it back through `value`.
    QSlider* slider = b.Slider(row.min, row.max, row.field, value);
    const QString label = QString::fromLatin1(row.label);
    slider->setObjectName(label);
    value->setObjectName(label + QStringLiteral(" value"));
    grid->addWidget(new QLabel(label, controls), line, 0);
    grid->addWidget(slider, line, 1);
    grid->addWidget(value, line, 2);
    ++line;
  }
  layout->addLayout(grid);
  SetControls(controls);
  // Runs once after the controls exist, so the initial enabled state follows the stored Orthogonal
  // flag before any edit.
  EnableFreeAngles();
}

QSlider* TChart3DForm::SliderOf(const QString& label) const {
  return findChild<QSlider*>(label);
}

void TChart3DForm::EnableFreeAngles() {
  for (const QString& label : FreeAngleSliders())
    if (QSlider* slider = SliderOf(label)) slider->setEnabled(!Chart().Orthogonal);
}

void TChart3DForm::Touched() {
  EnableFreeAngles();
  // The enabled state is brought in step first, then the base class reacts to the touch.
  TChartDialogBase::Touched();
}

bool EditChart3D(TKsDBChartProps& chart, const TChartDialogEnv& env) {
  TChart3DForm form(chart, env);
  form.exec();
  // The result of exec is ignored because the fields were already written while editing; only
  // whether anything changed is reported.
  return form.Changed();
}

}  // namespace ks
