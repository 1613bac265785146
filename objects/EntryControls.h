#pragma once
// The entry controls: MaskEdit, SpinEdit, DateTimePicker, MonthCalendar and ColorBox. What the
// user enters is written into the record before the form hears of the change, so that actions
// read what the user sees; what an action wrote is shown without being reported back.
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <string>
#include <string_view>
#include <vector>

#include "core/objects/kinds/ControlKinds.h"
#include "objects/ObjectControl.h"

namespace ks {

// A stored edit mask in Qt's input-mask notation. The stored mask is "mask;save;blank": the save
// field's first character '0' keeps the literals out of the text, and the blank field's first
// character stands for positions not yet filled ('_' when not given). Mask characters:
//   stored  Qt   meaning
//   0       9    digit required          9    0    digit optional
//   L       A    letter required         l    a    letter optional
//   A       N    letter or digit req.    a    n    letter or digit optional
//   C       X    any character req.      c    x    any character optional
//   #       #    digit or sign optional  > < <>  > < !   upper, lower, case as typed
//   \x      \x   x as a literal          _        a literal space
// Qt's own mask characters that are literals in the stored form are escaped. The stored '!'
// (leading blanks trimmed from optional positions) has no Qt counterpart and is dropped; ':' and
// '/' stay literal characters rather than the settings' separators.
struct TQtInputMask {
  QString Mask;  // with ";" and the blank character; empty: no mask
  bool SaveLiterals = true;
  QChar Blank = u'_';
  // Per shown position: whether it holds a literal.
  std::vector<bool> Literal;
};
TQtInputMask ToQtInputMask(std::u16string_view stored);

// A date-time picker's own format (d dd ddd dddd, M MM MMM MMMM, y yy yyyy, h hh 12-hour, H HH
// 24-hour, m mm minutes, s ss, t tt AM/PM, 'quoted' text) in Qt's notation. Qt shows "h" as a
// 24-hour hour unless the format has an AM/PM marker; the era letter g is left out.
QString PickerFormatToQt(std::u16string_view format);
// A format of the system's date notation (d, m, y, h, n, s, z, am/pm, / and :, see
// FormatDateTime) in Qt's notation, with the settings' separators as literal text.
QString DateNotationToQt(std::u16string_view format);

// The date-time number as a Qt date-time and back (whole milliseconds); an undecodable value
// gives an invalid QDateTime, and an invalid QDateTime gives 0.
QDateTime ToQDateTime(TDateTime value);
TDateTime FromQDateTime(const QDateTime& value);

class TKsMaskEdit final : public QLineEdit, public TKsControl {
 public:
  TKsMaskEdit(TKsObject& object, const TViewContext& context, QWidget* parent);
  QWidget* Widget() override { return this; }
  void ApplyProperties() override;

 private:
  TKsMaskEditProps& Props() const { return PropsAs<TKsMaskEditProps>(); }
  void Edited();

  TQtInputMask mask_;
  bool applying_ = false;
};

class TKsSpinEdit final : public QSpinBox, public TKsControl {
 public:
  TKsSpinEdit(TKsObject& object, const TViewContext& context, QWidget* parent);
  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override;
  void ApplyProperties() override;

 private:
  TKsSpinEditProps& Props() const { return PropsAs<TKsSpinEditProps>(); }
  bool applying_ = false;
};

class TKsDateTimePicker final : public QDateTimeEdit, public TKsControl {
 public:
  TKsDateTimePicker(TKsObject& object, const TViewContext& context, QWidget* parent);
  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override;
  void ApplyProperties() override;

 private:
  TKsDateTimePickerProps& Props() const { return PropsAs<TKsDateTimePickerProps>(); }
  bool applying_ = false;
};

class TKsMonthCalendar final : public QCalendarWidget, public TKsControl {
 public:
  TKsMonthCalendar(TKsObject& object, const TViewContext& context, QWidget* parent);
  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override;
  void ApplyProperties() override;

 private:
  TKsMonthCalendarProps& Props() const { return PropsAs<TKsMonthCalendarProps>(); }
  bool applying_ = false;
};

// The platform's colour names: "clBlack", "clMaroon", ... for the standard sixteen, the four
// extended colours and the system colours; clNone and clDefault as "clNone" and "clDefault".
struct TNamedColor {
  TColor Color;
  const char16_t* Name;
};
// What a colour box with `style` lists, in order, without the custom entry.
std::vector<TNamedColor> ColorBoxEntries(TColorBoxStyles style);

// ColorBox: a drop-down of colours with swatches; "Custom..." (first, when the style has it)
// opens the colour dialog. A selected colour that the list lacks shows on the custom entry.
class TKsColorBox final : public QComboBox, public TKsControl {
 public:
  TKsColorBox(TKsObject& object, const TViewContext& context, QWidget* parent);
  QWidget* Widget() override { return this; }
  TEventWidgets EventWidgets() override;
  void ApplyProperties() override;

  // The user chose entry `index`; a custom entry asks the dialog first (tests pass the colour).
  void ChooseEntry(int index);
  void ChooseCustom(const QColor& color);

 private:
  TKsColorBoxProps& Props() const { return PropsAs<TKsColorBoxProps>(); }
  void Fill();
  void ShowSelected();
  int customIndex_ = -1;
  bool applying_ = false;
};

}  // namespace ks
