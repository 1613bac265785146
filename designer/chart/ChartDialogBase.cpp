/*
 * Builds the shared frame of the live chart dialogs. The binder's change callback is Touched, so
 * every bound edit marks the dialog changed and repaints both the preview and the design surface.
 */
#include "designer/chart/ChartDialogBase.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ks {

TChartDialogBase::TChartDialogBase(TKsDBChartProps& chart, const QString& caption,
                                   const TChartDialogEnv& env, const QString& closeText)
    : QDialog(env.Parent),
      chart_(chart),
      env_(env),
      binder_(this, env.Prompts, [this] { Touched(); }),
      preview_(new TChartPreview(chart, this)),
      close_(new QPushButton(closeText, this)) {
  setWindowTitle(caption);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void TChartDialogBase::SetControls(QWidget* controls) {
  // Installs the dialog's top layout, so this is to be called once per dialog.
  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  body->addWidget(controls);
  body->addWidget(preview_, 1);
  layout->addLayout(body, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close_);
  layout->addLayout(buttons);
}

void TChartDialogBase::Touched() {
  changed_ = true;
  preview_->update();
  // Repaint is optional; without it only the preview repaints.
  if (env_.Repaint) env_.Repaint();
}

}  // namespace ks
