#pragma once
// The small pen and brush dialogs that chart elements and report shapes share. Each works on the
// values passed in and writes them back only on OK after a change.
#include <QDialog>
#include <QString>

#include "core/model/Enums.h"

class QComboBox;
class QPushButton;
class QSpinBox;

namespace ks {

class IPrompts;
class TColorBox;

// Common to both: the OK/Cancel row, the Ok and Changed flags and the muted change handlers.
class TStyleDialogBase : public QDialog {
  Q_OBJECT

 public:
  bool Ok() const { return ok_pressed_; }
  bool Changed() const { return changed_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  TStyleDialogBase(const QString& caption, QWidget* parent);
  // A colour box whose "Custom" entry asks `prompts` for a colour.
  TColorBox* NewColorBox(IPrompts& prompts);
  void AddButtons();
  void MarkChanged() {
    if (!showing_) changed_ = true;
  }
  bool showing_ = true;  // cleared once the controls are filled

 private:
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool ok_pressed_ = false;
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
