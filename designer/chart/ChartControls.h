#pragma once
// The pieces the chart dialogs are built from: a live picture of the edited chart, a combo box
// that fills its list when it drops down, and a binder that makes controls over the fields of a
// chart record. A bound control shows its field, writes every change straight back and reports
// it, so the chart follows each edit at once.
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/model/Enums.h"
#include "core/stream/Font.h"

class QCheckBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace ks {

class IPrompts;
class TColorBox;
struct TChartBrush;
struct TChartPen;
struct TKsDBChartProps;

// Stored (UTF-16) text for a widget and back.
QString ChartText(std::u16string_view text);
std::u16string ChartText(const QString& text);

// The chart as the renderer draws it, at the widget's size.
class TChartPreview final : public QWidget {
  Q_OBJECT

 public:
  explicit TChartPreview(const TKsDBChartProps& chart, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {361, 201}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TKsDBChartProps& chart_;
};

// A combo box that asks for its list each time it drops down.
class TDropComboBox final : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;
  std::function<void()> BeforeDrop;
  void showPopup() override;
};

// What every chart dialog needs from the designer: where to ask questions and pick colours and
// fonts, and how to repaint the edited chart on the design surface after a change.
struct TChartDialogEnv {
  IPrompts& Prompts;
  std::function<void()> Repaint;
  QWidget* Parent = nullptr;
};

// Adds a labelled row to `form`; the control is named after its label, so that tests and
// scripts can find it.
template <class W>
W* LabelledRow(QFormLayout& form, const QString& label, W* control);

class TChartBinder {
 public:
  // `changed` runs after every edit that a bound control wrote.
  TChartBinder(QWidget* owner, IPrompts& prompts, std::function<void()> changed);

  QCheckBox* Check(const QString& text, bool& field);
  QSpinBox* Spin(int min, int max, std::int32_t& field);
  QDoubleSpinBox* Number(double min, double max, double& field);
  // A list whose entry n stands for the stored value `stored[n]` (empty: n itself).
  QComboBox* Choice(const QStringList& names, std::uint8_t& field,
                    std::vector<std::uint8_t> stored = {});
  TColorBox* Color(TColor& field);
  QLineEdit* Line(std::u16string& field);
  // A memo over text whose lines are joined with CR LF.
  QPlainTextEdit* Memo(std::u16string& field);
  // A slider with a label that shows its value (the label goes where the caller puts it).
  QSlider* Slider(int min, int max, std::int32_t& field, QLabel*& valueLabel);
  // Buttons that open the pen, brush, font and colour dialogs on the field.
  QPushButton* PenButton(const QString& text, const QString& caption, TChartPen& pen);
  // The brush dialog on a brush, or on a style and a colour kept apart.
  QPushButton* BrushButton(const QString& text, const QString& caption, TChartBrush& brush);
  QPushButton* BrushButton(const QString& text, const QString& caption, std::uint8_t& style,
                           TColor& color);
  QPushButton* FontButton(const QString& text, TFont& font);
  QPushButton* ColorButton(const QString& text, TColor& field);

  // Shows every field's value again (after an edit that changed more than its own field).
  void Reload();
  // Runs `loader` now and on every Reload (for what a control shows beyond its own field).
  void AddLoader(std::function<void()> loader);
  // Forgets the bound controls (they are about to be deleted with their page).
  void Clear() { loaders_.clear(); }
  void Changed() const {
    if (!loading_) changed_();
  }

 private:
  // A button that asks `pick` for a new value of the field.
  template <class T>
  QPushButton* PickerButton(const QString& text, T& field, std::function<bool(T&)> pick);

  QWidget* owner_;
  IPrompts& prompts_;
  std::function<void()> changed_;
  std::vector<std::function<void()>> loaders_;
  bool loading_ = false;
};

void AddLabelledRow(QFormLayout& form, const QString& label, QWidget* control);
template <class W>
W* LabelledRow(QFormLayout& form, const QString& label, W* control) {
  AddLabelledRow(form, label, control);
  return control;
}

}  // namespace ks
