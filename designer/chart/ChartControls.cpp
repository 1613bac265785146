/*
 * Holds the shared pieces of the chart dialogs: conversions between QString and UTF-16 strings, a
 * preview that paints the chart record, a combo box that runs a hook before its popup opens, and
 * TChartBinder. The binder creates controls owned by one widget and ties each control by reference
 * to a field. A loader copies the field into the control, once at creation and again on every
 * Reload, and the control's change signal writes the field back and calls the changed callback.
 * While loaders run, loading_ is set so that the signals they trigger themselves do not write
 * back. Pen, brush, font and colour buttons edit a copy in a picker and store it only when the
 * picker accepts.
 */
#include "designer/chart/ChartControls.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "core/objects/kinds/DataKinds.h"
#include "designer/ColorBox.h"
#include "designer/PenBrushDialogs.h"
#include "designer/Prompts.h"
#include "render/ChartRenderer.h"

namespace ks {

QString ChartText(std::u16string_view text) {
  // The length is counted in UTF-16 code units in both directions, so the text is copied unit for
  // unit.
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string ChartText(const QString& text) {
  // QString stores 16-bit units, so its buffer is read directly as char16_t, with size() in those
  // same units.
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

TChartPreview::TChartPreview(const TKsDBChartProps& chart, QWidget* parent)
    : QWidget(parent), chart_(chart) {
  setMinimumSize(240, 150);
}

void TChartPreview::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // The whole widget is repainted from the chart record by RenderChart on every paint event.
  RenderChart(chart_, painter, rect());
}

void TDropComboBox::showPopup() {
  // BeforeDrop is optional and runs before the list opens, so it can refill the entries first.
  if (BeforeDrop) BeforeDrop();
  QComboBox::showPopup();
}

namespace {

QPushButton* NamedButton(const QString& text, QWidget* owner) {
  auto* button = new QPushButton(text, owner);
  button->setObjectName(text);
  // With autoDefault off, the button does not become the dialog's default when focused and so does
  // not take Enter presses.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

void AddLabelledRow(QFormLayout& form, const QString& label, QWidget* control) {
  // The control's object name is its label text, so it can be found by that label.
  control->setObjectName(label);
  form.addRow(label, control);
}

TChartBinder::TChartBinder(QWidget* owner, IPrompts& prompts, std::function<void()> changed)
    : owner_(owner), prompts_(prompts), changed_(std::move(changed)) {}

void TChartBinder::AddLoader(std::function<void()> loader) {
  // The previous flag is saved and restored, so a loader added during a Reload leaves the flag set
  // for the rest of that Reload.
  const bool was = loading_;
  loading_ = true;
  loader();
  loading_ = was;
  // The loader runs at once to fill the new control, then is kept for later Reload calls.
  loaders_.push_back(std::move(loader));
}

void TChartBinder::Reload() {
  const bool was = loading_;
  loading_ = true;
  // Loaders run in the order their controls were created.
  for (const auto& load : loaders_) load();
  loading_ = was;
}

QCheckBox* TChartBinder::Check(const QString& text, bool& field) {
  auto* box = new QCheckBox(text, owner_);
  box->setObjectName(text);
  AddLoader([box, &field] { box->setChecked(field); });
  QObject::connect(box, &QCheckBox::toggled, owner_, [this, &field](bool on) {
    // Ignores the toggled signal fired by the loader's setChecked.
    if (loading_) return;
    field = on;
    Changed();
  });
  return box;
}

QSpinBox* TChartBinder::Spin(int min, int max, std::int32_t& field) {
  auto* spin = new QSpinBox(owner_);
  spin->setRange(min, max);
  // A stored value outside the range shows clamped but stays until the user edits it.
  AddLoader([spin, &field] { spin->setValue(field); });
  QObject::connect(spin, &QSpinBox::valueChanged, owner_, [this, &field](int value) {
    if (loading_) return;
    field = value;
    Changed();
  });
  return spin;
}

QDoubleSpinBox* TChartBinder::Number(double min, double max, double& field) {
  auto* spin = new QDoubleSpinBox(owner_);
  spin->setRange(min, max);
  spin->setDecimals(2);
  AddLoader([spin, &field] { spin->setValue(field); });
  QObject::connect(spin, &QDoubleSpinBox::valueChanged, owner_, [this, &field](double value) {
    if (loading_) return;
    field = value;
    Changed();
  });
  return spin;
}

QComboBox* TChartBinder::Choice(const QStringList& names, std::uint8_t& field,
                                std::vector<std::uint8_t> stored) {
  auto* box = new QComboBox(owner_);
  box->addItems(names);
  // Without a `stored` table, list index i stores value i. Example: with stored {2, 5, 7}, field 5
  // shows index 1, and choosing index 2 writes 7.
  if (stored.empty())
    for (int i = 0; i < names.size(); ++i) stored.push_back(static_cast<std::uint8_t>(i));
  AddLoader([box, &field, stored] {
    const auto at = std::find(stored.begin(), stored.end(), field);
    // A field value missing from the table shows no selection instead of a wrong entry.
    box->setCurrentIndex(at == stored.end() ? -1 : static_cast<int>(at - stored.begin()));
  });
  QObject::connect(box, &QComboBox::currentIndexChanged, owner_,
                   [this, &field, stored](int index) {
                     // An empty selection never writes the field.
                     if (loading_ || index < 0) return;
                     field = stored[static_cast<std::size_t>(index)];
                     Changed();
                   });
  return box;
}

TColorBox* TChartBinder::Color(TColor& field) {
  auto* box = new TColorBox(true, owner_);
  box->PickCustom = [this](TColor& color) { return prompts_.PickColor(color); };
  AddLoader([box, &field] { box->SetColor(field); });
  QObject::connect(box, &TColorBox::ColorChosen, owner_, [this, &field](TColor color) {
    // Picking the colour already stored does not count as a change.
    if (loading_ || color == field) return;
    field = color;
    Changed();
  });
  return box;
}

QLineEdit* TChartBinder::Line(std::u16string& field) {
  auto* edit = new QLineEdit(owner_);
  AddLoader([edit, &field] {
    // setText is skipped when the text already matches, since it would otherwise reset the cursor
    // while the user types.
    if (edit->text() != ChartText(field)) edit->setText(ChartText(field));
  });
  // textEdited fires only on user edits, so the loader's setText never writes back. The guard
  // covers Reload as well.
  QObject::connect(edit, &QLineEdit::textEdited, owner_, [this, &field](const QString& text) {
    if (loading_) return;
    field = ChartText(text);
    Changed();
  });
  return edit;
}

QPlainTextEdit* TChartBinder::Memo(std::u16string& field) {
  auto* memo = new QPlainTextEdit(owner_);
  auto shown = [&field] {
    QString text = ChartText(field);
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  };
  AddLoader([memo, shown] {
    if (memo->toPlainText() != shown()) memo->setPlainText(shown());
  });
  // textChanged also fires on setPlainText, so the loading_ guard is what keeps a load from
  // writing back.
  QObject::connect(memo, &QPlainTextEdit::textChanged, owner_, [this, memo, &field] {
    if (loading_) return;
    field = ChartText(memo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    Changed();
  });
  return memo;
}

QSlider* TChartBinder::Slider(int min, int max, std::int32_t& field, QLabel*& valueLabel) {
  auto* slider = new QSlider(Qt::Horizontal, owner_);
  slider->setRange(min, max);
  auto* label = new QLabel(owner_);
  label->setMinimumWidth(40);
  valueLabel = label;
  AddLoader([slider, label, &field] {
    slider->setValue(field);
    label->setNum(field);
  });
  QObject::connect(slider, &QSlider::valueChanged, owner_, [this, label, &field](int value) {
    // The value label is updated before the guard, so it follows the slider during loads too.
    label->setNum(value);
    if (loading_) return;
    field = value;
    Changed();
  });
  return slider;
}

QPushButton* TChartBinder::PenButton(const QString& text, const QString& caption,
                                     TChartPen& pen) {
  auto* button = NamedButton(text, owner_);
  QObject::connect(button, &QPushButton::clicked, owner_, [this, caption, &pen] {
    // The pen editor works on copies, so a cancel leaves the pen untouched.
    TColor color = pen.Color;
    int style = pen.Style;
    int width = pen.Width;
    if (!EditChartPen(color, style, width, caption, prompts_, owner_)) return;
    pen.Color = color;
    pen.Style = static_cast<std::uint8_t>(style);
    pen.Width = width;
    Changed();
  });
  return button;
}

QPushButton* TChartBinder::BrushButton(const QString& text, const QString& caption,
                                       TChartBrush& brush) {
  // Forwards the brush's style and colour fields to the overload below.
  return BrushButton(text, caption, brush.Style, brush.Color);
}

QPushButton* TChartBinder::BrushButton(const QString& text, const QString& caption,
                                       std::uint8_t& style, TColor& color) {
  auto* button = NamedButton(text, owner_);
  QObject::connect(button, &QPushButton::clicked, owner_, [this, caption, &style, &color] {
    // As with pens, the copies keep the brush unchanged unless the editor accepts.
    int s = style;
    TColor c = color;
    if (!EditChartBrush(s, c, caption, prompts_, owner_)) return;
    style = static_cast<std::uint8_t>(s);
    color = c;
    Changed();
  });
  return button;
}

template <class T>
QPushButton* TChartBinder::PickerButton(const QString& text, T& field,
                                        std::function<bool(T&)> pick) {
  auto* button = NamedButton(text, owner_);
  QObject::connect(button, &QPushButton::clicked, owner_, [this, &field, pick] {
    T picked = field;
    // A cancelled pick, or one that returns the same value, changes nothing and calls neither
    // Reload nor Changed.
    if (!pick(picked) || picked == field) return;
    field = picked;
    Reload();  // what shows the value beside its own control follows it (a memo's font)
    Changed();
  });
  return button;
}

QPushButton* TChartBinder::FontButton(const QString& text, TFont& font) {
  return PickerButton<TFont>(text, font, [this](TFont& f) { return prompts_.PickFont(f); });
}

QPushButton* TChartBinder::ColorButton(const QString& text, TColor& field) {
  return PickerButton<TColor>(text, field, [this](TColor& c) { return prompts_.PickColor(c); });
}

}  // namespace ks
