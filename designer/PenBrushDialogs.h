#pragma once
// The small pen and brush dialogs that chart elements and report shapes share. Each works on the
// values passed in and writes them back only on OK after a change.
#include <QString>

#include "core/model/Enums.h"
#include "designer/OkCancelDialog.h"

class QComboBox;
class QSpinBox;

namespace ks {

class IPrompts;
class TColorBox;

// Common to the pen, brush and frame dialogs: the Changed flag, muted while the controls fill.
class TStyleDialogBase : public TOkCancelDialog {
  Q_OBJECT

 public:
  bool Changed() const { return changed_; }

 protected:
  TStyleDialogBase(const QString& caption, QWidget* parent);
  // A colour box whose "Custom" entry asks `prompts` for a colour.
  TColorBox* NewColorBox(IPrompts& prompts);
  // The OK/Cancel row; the controls are filled, so changes count from here on.
  void AddButtons() {
    TOkCancelDialog::AddButtons();
    showing_ = false;
  }
  void MarkChanged() {
    if (!showing_) changed_ = true;
  }
  bool showing_ = true;

 private:
  bool changed_ = false;
};

class TChartPenForm final : public TStyleDialogBase {
  Q_OBJECT

 public:
  TChartPenForm(TColor color, int style, int width, const QString& caption, IPrompts& prompts,
                QWidget* parent = nullptr);
  TColorBox* ColorBox() const { return color_; }
  QComboBox* StyleBox() const { return style_; }
  QSpinBox* WidthEdit() const { return width_; }

 private:
  TColorBox* color_;
  QComboBox* style_;
  QSpinBox* width_;
};

class TChartBrushForm final : public TStyleDialogBase {
  Q_OBJECT

 public:
  TChartBrushForm(int style, TColor color, const QString& caption, IPrompts& prompts,
                  QWidget* parent = nullptr);
  QComboBox* StyleBox() const { return style_; }
  TColorBox* ColorBox() const { return color_; }

 private:
  QComboBox* style_;
  TColorBox* color_;
};

// The pen styles 0 to 6 and the brush styles 0 to 7 by their names, in their stored order.
const QStringList& PenStyleNames();
const QStringList& BrushStyleNames();

// Pen: colour, style (0 to 6) and width (1 to 9999). True on OK after a change.
bool EditChartPen(TColor& color, int& style, int& width, const QString& caption,
                  IPrompts& prompts, QWidget* parent = nullptr);
// Brush: style (0 to 7) and colour. True on OK after a change.
bool EditChartBrush(int& style, TColor& color, const QString& caption, IPrompts& prompts,
                    QWidget* parent = nullptr);

}  // namespace ks
