/*
 * Builds the title or foot dialog as a form whose rows each come from the shared binder, which
 * ties a control to one field of the edited TChartTitle. The constructor lays out and binds the
 * rows, then hands the finished widget to the base through SetControls. EditChartTitle runs the
 * dialog modally and reports whether anything changed.
 */
#include "designer/chart/ChartTitleDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/objects/kinds/DataKinds.h"
#include "core/objects/kinds/PlatformBytes.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {

TChartTitleForm::TChartTitleForm(TKsDBChartProps& chart, TChartTitle& title,
                                 const QString& caption, const TChartDialogEnv& env)
    : TChartDialogBase(chart, caption, env) {
  auto* controls = new QWidget(this);
  auto* form = new QFormLayout(controls);
  TChartBinder& b = Binder();
  QPlainTextEdit* memo = LabelledRow(*form, QStringLiteral("Text:"), b.Memo(title.Text));
  memo->setMaximumHeight(80);
  // The memo shows the title's font and colour.
  b.AddLoader([memo, &title] {
    memo->setFont(ToQFont(title.Font));
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Text, ToQColor(title.Font.Color));
    memo->setPalette(palette);
  });
  // The labels and values are parallel lists: picking "Center", the second label, stores
  // kAlignCenter.
  LabelledRow(*form, QStringLiteral("Alignment:"),
              b.Choice({QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")},
                       title.Alignment, {kAlignLeft, kAlignCenter, kAlignRight}));
  form->addRow(b.FontButton(QStringLiteral("Font..."), title.Font));
  form->addRow(b.Check(QStringLiteral("Adjust Frame"), title.AdjustFrame));
  form->addRow(b.ColorButton(QStringLiteral("Back Color..."), title.Color));
  form->addRow(b.PenButton(QStringLiteral("Border..."), QStringLiteral("Border"), title.Frame));
  form->addRow(
      b.BrushButton(QStringLiteral("Pattern..."), QStringLiteral("Pattern"), title.Brush));
  form->addRow(b.Check(QStringLiteral("Transparent"), title.Transparent));
  LabelledRow(*form, QStringLiteral("Shadow Size:"), b.Spin(0, 9999, title.Shadow.Size));
  form->addRow(b.ColorButton(QStringLiteral("Shadow Color..."), title.Shadow.Color));
  SetControls(controls);
}

// The result of exec is not read, so Changed() alone decides what is returned.
bool EditChartTitle(TKsDBChartProps& chart, TChartTitle& title, const QString& caption,
                    const TChartDialogEnv& env) {
  TChartTitleForm form(chart, title, caption, env);
  form.exec();
  return form.Changed();
}

}  // namespace ks
