/*
 * Builds the frame dialog from a copy of the frame and produces a new frame from its controls.
 * EditReportFrame runs it modally and writes back only a frame that was accepted and changed.
 */
#include "designer/ReportFrameDialog.h"

#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "designer/ColorBox.h"

namespace ks {

TReportFrameForm::TReportFrameForm(const TReportFrame& frame, IPrompts& prompts, QWidget* parent)
    : TStyleDialogBase(QStringLiteral("Frame"), parent), frame_(frame) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  color_ = NewColorBox(prompts);
  color_->SetColor(frame.Color);
  width_ = new QSpinBox(this);
  width_->setRange(1, 9999);
  width_->setValue(frame.Width);
  form->addRow(QStringLiteral("Color:"), color_);
  form->addRow(QStringLiteral("Width:"), width_);
  layout->addLayout(form);
  const auto side = [this, layout](const char* text, bool on) {
    auto* box = new QCheckBox(QString::fromLatin1(text), this);
    box->setChecked(on);
    layout->addWidget(box);
    return box;
  };
  left_ = side("Draw Left", frame.DrawLeft);
  right_ = side("Draw Right", frame.DrawRight);
  top_ = side("Draw Top", frame.DrawTop);
  bottom_ = side("Draw Bottom", frame.DrawBottom);
  // A stored width outside the spin edit's range is kept unless the user sets another.
  connect(width_, &QSpinBox::valueChanged, this, [this] { widthEdited_ = !showing_; });
  AddButtons();
}

TReportFrame TReportFrameForm::Frame() const {
  // Starting from the copy keeps the fields that have no control, such as the pen style.
  TReportFrame frame = frame_;
  frame.Color = color_->Color();
  if (widthEdited_) frame.Width = width_->value();
  frame.DrawLeft = left_->isChecked();
  frame.DrawRight = right_->isChecked();
  frame.DrawTop = top_->isChecked();
  frame.DrawBottom = bottom_->isChecked();
  return frame;
}

bool EditReportFrame(TReportFrame& frame, IPrompts& prompts, QWidget* parent) {
  TReportFrameForm form(frame, prompts, parent);
  form.exec();
  if (!form.Ok()) return false;
  const TReportFrame edited = form.Frame();
  // OK with nothing changed also answers false and leaves frame untouched.
  if (edited == frame) return false;
  frame = edited;
  return true;
}

}  // namespace ks
