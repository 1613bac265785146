/*
 * Converts stored edit masks and date notations into Qt's input-mask and display-format syntax,
 * and implements the entry controls that use them: mask edit, spin edit, date-time picker, month
 * calendar and colour box. Each control copies its props record into the Qt widget in
 * ApplyProperties and writes user changes back into that record from a Qt signal. All but the
 * calendar then call ReportChange. An applying_ flag, saved and restored with std::exchange so
 * nested calls keep the outer value, is raised while properties are applied, so signals caused by
 * those changes are not taken as user input. The mask edit keeps its converted TQtInputMask to
 * turn the shown text back into the stored form.
 */
#include "objects/EntryControls.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "core/text/DateFormat.h"
#include "core/text/FormatSettings.h"
#include "objects/ControlText.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {
namespace {

// Builds the QString from the view's size, so the view need not be null-terminated.
QString Q(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// Characters that Qt's input masks read as mask characters; stored literals among them are
// escaped.
bool IsQtMaskChar(char16_t c) {
  // `literal` backslash-escapes these characters so Qt reads them as plain text.
  return std::u16string_view(u"AaNnXx90Dd#HhBb><!\\[]{}").find(c) != std::u16string_view::npos;
}

// The first unescaped ';' from `from`, or npos.
std::size_t FindFieldSeparator(std::u16string_view mask, std::size_t from) {
  for (std::size_t i = from; i < mask.size(); ++i) {
    if (mask[i] == u'\\') {
      // Skips the escaped character, so "\;" never ends a field.
      ++i;
      continue;
    }
    // Example: in "(000);1;_" the first call returns 5 and a call from 6 returns 7.
    if (mask[i] == u';') return i;
  }
  return std::u16string_view::npos;
}

// Builds a Qt date-time format: fields as they are, every other character inside quotes.
class TQtFormatWriter {
 public:
  void Text(QChar c) {
    // Opens a quote only at the start of a run of text, so consecutive text characters share one
    // quoted run.
    if (!quoted_) out_ += u'\'';
    quoted_ = true;
    // Inside quotes Qt reads a doubled quote as one literal quote.
    if (c == u'\'')
      out_ += QStringLiteral("''");
    else
      out_ += c;
  }
  // Closes any open quote first, so the field letters are read as a field.
  void Field(const QString& f) {
    if (quoted_) out_ += u'\'';
    quoted_ = false;
    out_ += f;
  }
  // `letter` repeated `n` times, at most `most`.
  void Field(char16_t letter, std::size_t n, std::size_t most) {
    // Example: Field('d', 5, 4) writes "dddd".
    Field(QString(int(std::min(n, most)), QChar(letter)));
  }
  // Closes a run of text left open at the end; Text('h') then Field("mm") gives "'h'mm".
  QString Result() const { return quoted_ ? out_ + u'\'' : out_; }

 private:
  QString out_;
  bool quoted_ = false;
};

// The length of the run of the same character at `i`.
std::size_t RunAt(std::u16string_view s, std::size_t i) {
  // Counts exact matches only, so "dD" is two runs of one.
  std::size_t n = 1;
  while (i + n < s.size() && s[i + n] == s[i]) ++n;
  return n;
}

// Sets only the Base role, the colour behind the text of line edits, spin boxes and combo boxes.
void SetBackground(QWidget& w, TColor color) {
  QPalette palette = w.palette();
  palette.setColor(QPalette::Base, ToQColor(color));
  w.setPalette(palette);
}

}  // namespace

// The stored form is "mask;save;blank". Stored mask letters map to Qt's letters, '!' is dropped,
// '_' becomes a literal space, "<>" becomes Qt's '!', and a backslash keeps the next character
// literally. Literal gets one flag per shown position, true for literals, which Edited uses to
// rebuild the stored text.
TQtInputMask ToQtInputMask(std::u16string_view stored) {
  TQtInputMask result;
  // With no unescaped ';' the whole string is the mask and SaveLiterals and Blank keep their
  // defaults.
  const std::size_t end = FindFieldSeparator(stored, 0);
  const std::u16string_view mask = stored.substr(0, end);
  if (end != std::u16string_view::npos) {
    const std::size_t blankAt = FindFieldSeparator(stored, end + 1);
    // When no second ';' follows, the count runs past the end and substr takes the rest as the
    // save field.
    const std::u16string_view save = stored.substr(end + 1, blankAt - (end + 1));
    // Literals are saved unless the save field starts with '0'; an empty field saves them.
    result.SaveLiterals = save.empty() || save.front() != u'0';
    // A blank is taken only when a character follows the second ';'.
    if (blankAt != std::u16string_view::npos && blankAt + 1 < stored.size())
      result.Blank = QChar(stored[blankAt + 1]);
  }
  // An empty mask leaves Mask empty, which the mask edit treats as "no mask".
  if (mask.empty()) return result;
  QString out;
  // Adds one shown literal position.
  auto literal = [&](char16_t c) {
    if (IsQtMaskChar(c)) out += u'\\';
    out += QChar(c);
    result.Literal.push_back(true);
  };
  // Adds one input position that the user fills.
  auto maskChar = [&](char16_t qt) {
    out += QChar(qt);
    result.Literal.push_back(false);
  };
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char16_t c = mask[i];
    switch (c) {
      // Example: "(000) 999-0000" becomes "(999) 000-9999" plus ';' and the blank.
      case u'0': maskChar(u'9'); break;
      case u'9': maskChar(u'0'); break;
      case u'L': maskChar(u'A'); break;
      case u'l': maskChar(u'a'); break;
      case u'A': maskChar(u'N'); break;
      case u'a': maskChar(u'n'); break;
      case u'C': maskChar(u'X'); break;
      case u'c': maskChar(u'x'); break;
      case u'#': maskChar(u'#'); break;
      // Dropped without a Qt counterpart and without a Literal flag, as it takes no shown
      // position.
      case u'!': break;
      // Shows as a space that counts as a literal position.
      case u'_': literal(u' '); break;
      case u'<':
        // "<>" switches case conversion off, which Qt writes as '!'.
        if (i + 1 < mask.size() && mask[i + 1] == u'>') {
          out += u'!';
          ++i;
        } else {
          out += u'<';
        }
        break;
      case u'>': out += u'>'; break;
      case u'\\':
        // A trailing lone backslash adds nothing.
        if (i + 1 < mask.size()) literal(mask[++i]);
        break;
      default: literal(c); break;
    }
  }
  // Qt's own blank is given after a ';'.
  out += u';';
  // Qt reads the character after ';' as the blank it shows in unfilled positions.
  out += result.Blank;
  // Mask holds the Qt string; Literal and SaveLiterals describe the stored text Edited must
  // rebuild.
  result.Mask = out;
  return result;
}

// Reads the picker's case-sensitive format; every character that is not a field letter is quoted.
// Example: "dd/MM/yyyy" becomes "dd'/'MM'/'yyyy".
QString PickerFormatToQt(std::u16string_view format) {
  TQtFormatWriter out;
  for (std::size_t i = 0; i < format.size();) {
    const char16_t c = format[i];
    // A run of one field letter is one field; the era letter g shows nothing.
    if (std::u16string_view(u"dMyhHmstg").find(c) != std::u16string_view::npos) {
      // A run is one field: 'd' and 'M' cap at four letters, hours, minutes and seconds at two.
      const std::size_t n = RunAt(format, i);
      if (c == u'd' || c == u'M') out.Field(c, n, 4);
      // One or two 'y' give a two-digit year, anything longer a four-digit year.
      if (c == u'y') out.Field(u'y', n <= 2 ? 2 : 4, 4);
      if (c == u'h' || c == u'H' || c == u'm' || c == u's') out.Field(c, n, 2);
      // Any run of 't' becomes Qt's AM/PM marker.
      if (c == u't') out.Field(QStringLiteral("AP"));
      // The whole run is consumed, including a 'g' run that writes nothing.
      i += n;
    } else if (c == u'\'') {
      // 'text' literally; '' inside or alone is a quote.
      std::size_t j = i + 1;
      // Stops at a closing quote; a doubled quote inside is one literal quote.
      for (; j < format.size(); ++j) {
        if (format[j] != u'\'') {
          out.Text(QChar(format[j]));
        } else if (j + 1 < format.size() && format[j + 1] == u'\'') {
          out.Text(u'\'');
          ++j;
        } else {
          break;
        }
      }
      // A bare '' (two quotes, then more format) writes one quote.
      if (j == i + 1 && j < format.size()) out.Text(u'\'');  // '' outside a text
      // Steps past the closing quote; an unclosed quote runs to the end of the format.
      i = std::min(j + 1, format.size());
    } else {
      // Quoted, as letters (and a few more) are fields in Qt's notation.
      out.Text(QChar(c));
      ++i;
    }
  }
  return out.Result();
}

namespace {

// Formats name other formats (the short date, the long time) two levels deep at the most, as
// FormatDateTime does; deeper ones show nothing.
void WriteDateNotation(TQtFormatWriter& out, std::u16string_view format, int depth) {
  // Past two levels of nesting nothing is written.
  if (depth > 2) return;
  const auto settings = CurrentFormatSettings();
  // A format named inside this one is written into the same writer, so its fields and quoting
  // continue the same output.
  auto nested = [&](std::u16string_view inner) { WriteDateNotation(out, inner, depth + 1); };
  // Letters are matched case-insensitively; only ASCII A to Z are folded.
  auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
  auto startsWith = [&](std::size_t i, std::u16string_view what) {
    if (i + what.size() > format.size()) return false;
    for (std::size_t k = 0; k < what.size(); ++k)
      if (lower(format[i + k]) != what[k]) return false;
    return true;
  };
  bool afterHour = false;
  for (std::size_t i = 0; i < format.size();) {
    const char16_t c = lower(format[i]);
    // A quoted literal overwrites n with its own length further down.
    std::size_t n = RunAt(format, i);
    // AM/PM markers are checked before letter runs, so their 'a', 'm' and 'p' are not read as
    // fields.
    if (startsWith(i, u"am/pm") || startsWith(i, u"ampm")) {
      out.Field(QStringLiteral("AP"));
      i += startsWith(i, u"am/pm") ? 5 : 4;
      continue;
    }
    // "a/p" maps to Qt's single-letter 'A' marker.
    if (startsWith(i, u"a/p")) {
      out.Field(QStringLiteral("A"));
      i += 3;
      continue;
    }
    switch (c) {
      case u'd':
        // A run of five 'd' stands for the short date format and six or more for the long date; up
        // to four are day fields.
        if (n == 5)
          nested(settings->ShortDateFormat);
        else if (n >= 6)
          nested(settings->LongDateFormat);
        else
          out.Field(u'd', n, 4);
        break;
      case u'm':
        // 'm' right after an hour means minutes: in "hh:mm" it gives minutes, in "mm/dd" the
        // month.
        if (afterHour && n <= 2)
          out.Field(u'm', n, 2);
        else
          out.Field(u'M', n, 4);
        break;
      // Two or fewer 'y' give a two-digit year, otherwise four.
      case u'y': out.Field(u'y', n <= 2 ? 2 : 4, 4); break;
      case u'h': out.Field(u'h', n, 2); break;
      case u'n': out.Field(u'm', n, 2); break;
      case u's': out.Field(u's', n, 2); break;
      // 'z' gives either Qt's one-letter or three-letter millisecond field.
      case u'z': out.Field(u'z', n >= 3 ? 3 : 1, 3); break;
      // One 't' names the short time format, two or more the long time format.
      case u't': nested(n >= 2 ? settings->LongTimeFormat : settings->ShortTimeFormat); break;
      // 'c' writes the short date and the long time, joined by a space.
      case u'c':
        nested(settings->ShortDateFormat);
        out.Text(u' ');
        nested(settings->LongTimeFormat);
        break;
      case u'/':
        // The separators come from the current settings; a zero separator writes nothing.
        if (settings->DateSeparator) out.Text(QChar(settings->DateSeparator));
        break;
      case u':':
        if (settings->TimeSeparator) out.Text(QChar(settings->TimeSeparator));
        break;
      case u'\'':
      // The literal runs to the next quote of the same kind; double and single quotes both work.
      case u'"': {
        std::size_t j = i + 1;
        for (; j < format.size() && format[j] != format[i]; ++j) out.Text(QChar(format[j]));
        // n spans the opening quote through the closing one, so `i` lands past it; an unclosed
        // quote runs to the end.
        n = std::min(j + 1, format.size()) - i;
        break;
      }
      default:
        // Any other run is copied as quoted text, one character at a time.
        for (std::size_t k = 0; k < n; ++k) out.Text(QChar(format[i + k]));
        break;
    }
    // Only letters other than 'h' clear the flag, so separators such as ':' keep minutes readable
    // after an hour.
    if (c == u'h')
      afterHour = true;
    else if ((c >= u'a' && c <= u'z') && c != u'h')
      afterHour = false;
    i += n;
  }
}

}  // namespace

// Starts at depth 0, so the top format and up to two levels of named formats are written.
QString DateNotationToQt(std::u16string_view format) {
  TQtFormatWriter out;
  WriteDateNotation(out, format, 0);
  return out.Result();
}

QDateTime ToQDateTime(TDateTime value) {
  TDateTimeParts p;
  // A value that cannot be decoded gives a null QDateTime, which callers check with isValid().
  if (!TryDecodeDateTime(value, p)) return {};
  return QDateTime(QDate(p.Year, p.Month, p.Day), QTime(p.Hour, p.Minute, p.Second, p.Millisecond));
}

TDateTime FromQDateTime(const QDateTime& value) {
  // Invalid input, like a failed encode below, yields 0.
  if (!value.isValid()) return 0;
  const QDate d = value.date();
  const QTime t = value.time();
  TDateTimeParts p{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
  TDateTime result = 0;
  // An out-of-range date or time yields 0 rather than a partial value.
  return TryEncodeDateTime(p, result) ? result : 0;
}

// ---------------------------------------------------------------------------------------------
// MaskEdit

TKsMaskEdit::TKsMaskEdit(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QLineEdit(parent), TKsControl(object, context) {
  // textEdited fires only on user typing, so ApplyProperties's setText never calls Edited.
  connect(this, &QLineEdit::textEdited, this, [this] { Edited(); });
}

void TKsMaskEdit::ApplyProperties() {
  // The previous value is restored at the end, so a nested ApplyProperties leaves an outer flag
  // raised.
  const bool was = std::exchange(applying_, true);
  TKsMaskEditProps& p = Props();
  setFont(ToQFont(p.Font));
  SetBackground(*this, p.BackColor);
  setFrame(p.BorderStyle != 0);
  setFocusPolicy(p.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  // Any nonzero PasswordChar switches to Qt's password echo, whose character Qt chooses.
  setEchoMode(p.PasswordChar != 0 ? QLineEdit::Password : QLineEdit::Normal);
  mask_ = ToQtInputMask(p.EditMask);
  // The mask goes in before the text, so the text is laid into the new mask; re-setting only on
  // change keeps what the widget shows.
  if (inputMask() != mask_.Mask) setInputMask(mask_.Mask);
  ApplyMaxLength(*this, p.MaxLength);
  const QString text = Q(p.Text);
  // Compared first because setText moves the cursor to the end.
  if (this->text() != text) setText(text);
  applying_ = was;
}

void TKsMaskEdit::Edited() {
  if (applying_) return;
  TKsMaskEditProps& p = Props();
  if (p.CharCase != 0) {
    // CharCase 1 upper-cases, any other nonzero value lower-cases.
    const QString cased = p.CharCase == 1 ? text().toUpper() : text().toLower();
    if (cased != text()) {
      const int at = cursorPosition();
      const bool was = std::exchange(applying_, true);
      setText(cased);
      // setText moved the cursor to the end, so it is put back where the user was typing.
      setCursorPosition(at);
      applying_ = was;
    }
  }
  // Without a mask the text is stored as typed.
  if (mask_.Mask.isEmpty()) {
    p.Text = text().toStdU16String();
  } else {
    // Shown positions: literals stay only when the mask saves them, unfilled ones are spaces.
    const QString shown = displayText();
    std::u16string stored;
    for (qsizetype i = 0; i < shown.size(); ++i) {
      // Positions past the Literal flags count as input positions.
      const bool isLiteral = std::size_t(i) < mask_.Literal.size() && mask_.Literal[std::size_t(i)];
      if (isLiteral && !mask_.SaveLiterals) continue;
      // Example: Qt mask "(000) 999-9999;_" showing "(555) ___-____" stores "555" plus seven
      // spaces without saved literals, or "(555)    -    " with them.
      stored += (!isLiteral && shown[i] == mask_.Blank) ? u' ' : char16_t(shown[i].unicode());
    }
    p.Text = std::move(stored);
  }
  ReportChange();
}

// ---------------------------------------------------------------------------------------------
// SpinEdit

TKsSpinEdit::TKsSpinEdit(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QSpinBox(parent), TKsControl(object, context) {
  // Also fires for setValue in ApplyProperties, which the applying_ check filters out.
  connect(this, &QSpinBox::valueChanged, this, [this](int value) {
    if (applying_) return;
    Props().SetValue(value);
    ReportChange();
  });
}

// Mouse and key events may land on the inner line edit, so it is listed with the box.
TEventWidgets TKsSpinEdit::EventWidgets() { return {this, lineEdit()}; }

void TKsSpinEdit::ApplyProperties() {
  const bool was = std::exchange(applying_, true);
  TKsSpinEditProps& p = Props();
  setFont(ToQFont(p.Font));
  SetBackground(*this, p.BackColor);
  setFrame(p.BorderStyle != 0);
  setFocusPolicy(p.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  // Equal bounds set no limit.
  if (p.MinValue == p.MaxValue)
    setRange(INT_MIN, INT_MAX);
  else
    setRange(std::min(p.MinValue, p.MaxValue), std::max(p.MinValue, p.MaxValue));
  // Set after the range, so Qt clamps the value to the new bounds; the record keeps its own value,
  // as applying_ blocks the signal.
  setValue(p.Value);
  applying_ = was;
}

// ---------------------------------------------------------------------------------------------
// DateTimePicker

TKsDateTimePicker::TKsDateTimePicker(TKsObject& object, const TViewContext& context,
                                     QWidget* parent)
    : QDateTimeEdit(parent), TKsControl(object, context) {
  // The picker's range is fixed here and never changed by the properties.
  setMinimumDateTime(QDateTime(QDate(100, 1, 1), QTime(0, 0)));
  setMaximumDateTime(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
  // A running form shows the moment it opened, whatever was stored.
  if (context.Running) Props().TakeNowIfSet();
  // Also fires for setDateTime in ApplyProperties, which applying_ filters out.
  connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& value) {
    if (applying_) return;
    Props().DateTime = FromQDateTime(value);
    ReportChange();
  });
}

TEventWidgets TKsDateTimePicker::EventWidgets() { return {this, lineEdit()}; }

void TKsDateTimePicker::ApplyProperties() {
  const bool was = std::exchange(applying_, true);
  TKsDateTimePickerProps& p = Props();
  setFont(ToQFont(p.Font));
  SetBackground(*this, p.BackColor);
  // PickerKind 1 is the time picker; any other value picks dates.
  const bool time = p.PickerKind == 1;
  QString format;
  // A custom Format uses the picker notation, case-sensitive; otherwise the current settings'
  // format goes through the date notation.
  if (!p.Format.empty()) {
    format = PickerFormatToQt(p.Format);
  } else {
    const auto settings = CurrentFormatSettings();
    // Time picker: long time. Date picker: long date when DateFormat is 1, otherwise short date.
    format = DateNotationToQt(time                ? settings->LongTimeFormat
                              : p.DateFormat == 1 ? settings->LongDateFormat
                                                  : settings->ShortDateFormat);
  }
  if (displayFormat() != format) setDisplayFormat(format);
  // The drop-down calendar is for dates; times and the up-down mode step with arrows.
  setCalendarPopup(!time && p.DateMode == 0);
  const QDateTime value = ToQDateTime(p.DateTime);
  // An undecodable stored value leaves the shown value unchanged.
  if (value.isValid() && value != dateTime()) setDateTime(value);
  applying_ = was;
}

// ---------------------------------------------------------------------------------------------
// MonthCalendar

TKsMonthCalendar::TKsMonthCalendar(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QCalendarWidget(parent), TKsControl(object, context) {
  setMinimumDate(QDate(100, 1, 1));
  setMaximumDate(QDate(9999, 12, 31));
  connect(this, &QCalendarWidget::selectionChanged, this, [this] {
    if (applying_) return;
    // The selected day is stored at midnight; no change is reported.
    Props().Date = FromQDateTime(QDateTime(selectedDate(), QTime(0, 0)));
  });
}

TEventWidgets TKsMonthCalendar::EventWidgets() {
  TEventWidgets widgets{this};
  // The day grid is a QTableView inside the calendar; when it is found, its viewport receives the
  // events as well.
  if (auto* view = findChild<QTableView*>()) widgets.push_back(view->viewport());
  return widgets;
}

void TKsMonthCalendar::ApplyProperties() {
  const bool was = std::exchange(applying_, true);
  const QDateTime value = ToQDateTime(Props().Date);
  // An undecodable stored date leaves the selection unchanged.
  if (value.isValid() && value.date() != selectedDate()) setSelectedDate(value.date());
  setFocusPolicy(Props().TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  applying_ = was;
}

// ---------------------------------------------------------------------------------------------
// ColorBox

std::vector<TNamedColor> ColorBoxEntries(TColorBoxStyles style) {
  // Order in the result: clNone, clDefault, then the standard, extended and system groups, each
  // only when its style flag is set.
  static constexpr TNamedColor kStandard[] = {
      {0x000000, u"clBlack"}, {0x000080, u"clMaroon"},  {0x008000, u"clGreen"},
      {0x008080, u"clOlive"}, {0x800000, u"clNavy"},    {0x800080, u"clPurple"},
      {0x808000, u"clTeal"},  {0x808080, u"clGray"},    {0xC0C0C0, u"clSilver"},
      {0x0000FF, u"clRed"},   {0x00FF00, u"clLime"},    {0x00FFFF, u"clYellow"},
      {0xFF0000, u"clBlue"},  {0xFF00FF, u"clFuchsia"}, {0xFFFF00, u"clAqua"},
      {0xFFFFFF, u"clWhite"}};
  static constexpr TNamedColor kExtended[] = {{0xC0DCC0, u"clMoneyGreen"},
                                              {0xF0CAA6, u"clSkyBlue"},
                                              {0xF0FBFF, u"clCream"},
                                              {0xA4A0A0, u"clMedGray"}};
  static constexpr TNamedColor kSystem[] = {
      {clScrollBar, u"clScrollBar"},
      {clBackground, u"clBackground"},
      {clActiveCaption, u"clActiveCaption"},
      {clInactiveCaption, u"clInactiveCaption"},
      {clMenu, u"clMenu"},
      {clWindow, u"clWindow"},
      {clWindowFrame, u"clWindowFrame"},
      {clMenuText, u"clMenuText"},
      {SystemColor(8), u"clWindowText"},
      {clCaptionText, u"clCaptionText"},
      {clActiveBorder, u"clActiveBorder"},
      {clInactiveBorder, u"clInactiveBorder"},
      {clAppWorkSpace, u"clAppWorkSpace"},
      {clHighlight, u"clHighlight"},
      {clHighlightText, u"clHighlightText"},
      {clBtnFace, u"clBtnFace"},
      {clBtnShadow, u"clBtnShadow"},
      {clGrayText, u"clGrayText"},
      {clBtnText, u"clBtnText"},
      {clInactiveCaptionText, u"clInactiveCaptionText"},
      {clBtnHighlight, u"clBtnHighlight"},
      {cl3DDkShadow, u"cl3DDkShadow"},
      {cl3DLight, u"cl3DLight"},
      {clInfoText, u"clInfoText"},
      {clInfoBk, u"clInfoBk"},
      {clHotLight, u"clHotLight"},
      {clGradientActiveCaption, u"clGradientActiveCaption"},
      {clGradientInactiveCaption, u"clGradientInactiveCaption"},
      {clMenuHighlight, u"clMenuHighlight"},
      {clMenuBar, u"clMenuBar"}};
  std::vector<TNamedColor> entries;
  // The entries come in a fixed order, so a colour listed twice is matched first at its earlier
  // place by ShowSelected.
  if (style.Contains(cbIncludeNone)) entries.push_back({clNone, u"clNone"});
  if (style.Contains(cbIncludeDefault)) entries.push_back({TColor(0x20000000), u"clDefault"});
  if (style.Contains(cbStandardColors))
    entries.insert(entries.end(), std::begin(kStandard), std::end(kStandard));
  if (style.Contains(cbExtendedColors))
    entries.insert(entries.end(), std::begin(kExtended), std::end(kExtended));
  if (style.Contains(cbSystemColors))
    entries.insert(entries.end(), std::begin(kSystem), std::end(kSystem));
  return entries;
}

namespace {

constexpr int kColorRole = Qt::UserRole + 1;

QIcon Swatch(TColor color, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.fillRect(QRect(0, 0, size - 1, size - 1), ToQColor(color));
  painter.setPen(Qt::black);
  painter.drawRect(QRect(0, 0, size - 1, size - 1));
  return QIcon(pixmap);
}

}  // namespace

TKsColorBox::TKsColorBox(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QComboBox(parent), TKsControl(object, context) {
  connect(this, &QComboBox::activated, this, [this](int index) { ChooseEntry(index); });
}

TEventWidgets TKsColorBox::EventWidgets() { return {this}; }

void TKsColorBox::Fill() {
  const TKsColorBoxProps& p = Props();
  // The swatch is the item height less four, kept within 8 to 64: ItemHeight 16 gives 12,
  // ItemHeight 4 gives 8.
  const int swatch = std::clamp(p.ItemHeight - 4, 8, 64);
  setIconSize(QSize(swatch, swatch));
  clear();
  customIndex_ = -1;
  // When present, the custom entry is always index 0 and carries no colour until ShowSelected
  // gives it one.
  if (p.Style.Contains(cbCustomColor)) {
    customIndex_ = 0;
    addItem(Swatch(clBlack, swatch), QStringLiteral("Custom..."));
    setItemData(0, QVariant(), kColorRole);
  }
  const bool pretty = p.Style.Contains(cbPrettyNames);
  for (const TNamedColor& entry : ColorBoxEntries(p.Style)) {
    QString name = QString::fromUtf16(entry.Name);
    // Pretty names drop the first two characters: "clBlack" becomes "Black".
    if (pretty) name = name.mid(2);
    addItem(Swatch(entry.Color, swatch), name, QVariant(qint64(entry.Color)));
    // The colour is kept under kColorRole as well, and ShowSelected and ChooseEntry read it there.
    setItemData(count() - 1, qint64(entry.Color), kColorRole);
  }
}

void TKsColorBox::ShowSelected() {
  const TColor selected = Props().Selected;
  for (int i = 0; i < count(); ++i) {
    // The custom entry is skipped, so a named entry with the same colour wins over it.
    if (i == customIndex_) continue;
    if (itemData(i, kColorRole).toLongLong() == qint64(selected)) {
      setCurrentIndex(i);
      return;
    }
  }
  // A colour with no named entry is shown on the custom entry, which is recoloured and takes the
  // value.
  if (customIndex_ >= 0) {
    setItemIcon(customIndex_, Swatch(selected, iconSize().width()));
    setItemData(customIndex_, qint64(selected), kColorRole);
    setCurrentIndex(customIndex_);
  } else {
    // Without a custom entry an unknown colour leaves nothing selected.
    setCurrentIndex(-1);
  }
}

void TKsColorBox::ApplyProperties() {
  const bool was = std::exchange(applying_, true);
  const TKsColorBoxProps& p = Props();
  setFont(ToQFont(p.Font));
  SetBackground(*this, p.BackColor);
  setMaxVisibleItems(std::max(1, p.DropDownCount));
  setFocusPolicy(p.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
  Fill();
  ShowSelected();
  applying_ = was;
}

void TKsColorBox::ChooseEntry(int index) {
  if (applying_ || index < 0 || index >= count()) return;
  // The custom entry opens the colour dialog starting from the current colour.
  if (index == customIndex_) {
    const QColor chosen = QColorDialog::getColor(ToQColor(Props().Selected), this);
    if (!chosen.isValid()) {
      const bool was = std::exchange(applying_, true);
      // Runs under applying_ so the reselection is not taken as a choice.
      ShowSelected();  // cancelled: the box shows the colour it had
      applying_ = was;
      return;
    }
    ChooseCustom(chosen);
    return;
  }
  // Named entries store their colour directly.
  Props().Selected = static_cast<TColor>(itemData(index, kColorRole).toLongLong());
  ReportChange();
}

void TKsColorBox::ChooseCustom(const QColor& color) {
  // Red goes in the low byte, green in the middle and blue in the high byte: QColor(255, 128, 0)
  // becomes 0x0080FF.
  Props().Selected = static_cast<TColor>(color.red() | (color.green() << 8) | (color.blue() << 16));
  const bool was = std::exchange(applying_, true);
  // If the chosen colour matches a named entry, that entry is selected instead of the custom one.
  ShowSelected();
  applying_ = was;
  ReportChange();
}

}  // namespace ks
