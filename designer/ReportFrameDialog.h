#pragma once
// The frame dialog ("Frame") of reports, bands and report controls: the frame's colour, width and
// the four sides it draws. The pen style is not shown and passes through unchanged.
#include <QCheckBox>

#include "core/objects/kinds/ReportKinds.h"
#include "designer/PenBrushDialogs.h"

namespace ks {

class TReportFrameForm final : public TStyleDialogBase {
  Q_OBJECT

 public:
  TReportFrameForm(const TReportFrame& frame, IPrompts& prompts, QWidget* parent = nullptr);
  // The frame as the controls show it, with the style passed in.
  TReportFrame Frame() const;
  TColorBox* ColorBox() const { return color_; }
  QSpinBox* WidthEdit() const { return width_; }
  QCheckBox* DrawLeft() const { return left_; }
  QCheckBox* DrawRight() const { return right_; }
  QCheckBox* DrawTop() const { return top_; }
  QCheckBox* DrawBottom() const { return bottom_; }

 private:
  TReportFrame frame_;
  TColorBox* color_;
  QSpinBox* width_;
  QCheckBox* left_;
  QCheckBox* right_;
  QCheckBox* top_;
  QCheckBox* bottom_;
  bool widthEdited_ = false;
};

// True on OK when the colour, the width or a side differs from `frame`, which is then replaced.
bool EditReportFrame(TReportFrame& frame, IPrompts& prompts, QWidget* parent = nullptr);

}  // namespace ks
