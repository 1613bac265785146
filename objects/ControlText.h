#pragma once
// Stored texts of the standard controls as Qt shows them, and back.
#include <QPalette>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/model/Colors.h"
#include "core/stream/Font.h"

class QLineEdit;
class QTextEdit;
class QWidget;

namespace ks {

// Stored lines (CR LF, LF or a lone CR between them) as one Qt text with line feeds.
QString LinesToQt(const std::u16string& lines);
// A Qt text with line feeds as stored lines, CR LF between them.
std::u16string LinesFromQt(const QString& text);
// Stored lines as a list, the way a string list splits them: a final line break adds no line.
QStringList LinesToList(const std::u16string& lines);

// Whether a list control's `count` items, each read by `itemText(i)`, are `items` in order.
bool SameItemTexts(const QStringList& items, int count, auto itemText) {
  if (items.size() != count) return false;
  for (int i = 0; i < count; ++i)
    if (itemText(i) != items[i]) return false;
  return true;
}

// Gives a list or combo box the items unless it holds them already: filling it again would lose
// its selection and scroll position. `itemText(i)` reads the control's item i.
template <class ListControl>
void ShowItemTexts(ListControl& control, const QStringList& items, auto itemText) {
  if (SameItemTexts(items, control.count(), itemText)) return;
  control.clear();
  control.addItems(items);
}

// `palette` with the font's colour for `textRole` and `back` for `backRole`.
QPalette ControlPalette(QPalette palette, const TFont& font, QPalette::ColorRole textRole,
                        TColor back, QPalette::ColorRole backRole);

// Gives a control its record's colours while it is enabled (disabled, it greys as the style
// does), and leaves its palette alone when it shows them already: a new control mostly does,
// and setting a palette costs a copy of every colour and a pass over the control's children.
// Only for roles that no container hands down to its children (Text, Base, ButtonText; panels
// set Window), so a colour left inherited stays the one the record asks for.
void ApplyControlColors(QWidget& widget,
                        std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colors);

// The stored limit of a one-line edit's text; 0 or less is the platform's limit of 32,767.
// Setting a limit lays the text out again even when it stays the same, so an unchanged limit is
// left alone.
void ApplyMaxLength(QLineEdit& edit, std::int32_t maxLength);

// Puts what the user typed into an edit's character case (0 as typed, 1 upper case, 2 lower
// case), keeping the cursor where it was; returns the text as the edit shows it then.
QString ShowInCharCase(QLineEdit& edit, const QString& typed, std::uint8_t charCase);

// What a multi-line text box (Memo, RichText) shows alike: font and colours, word wrap, the
// scroll bars (0 none, 1 horizontal, 2 vertical, 3 both), the border (0 none), whether Tab stops
// on it, and the alignment of plain text (0 left, 1 right, 2 centre).
void ApplyTextBoxSettings(QTextEdit& edit, const TFont& font, TColor back, bool wordWrap,
                          std::uint8_t scrollBars, std::uint8_t borderStyle, bool tabStop,
                          std::uint8_t alignment);

// Sets a flag for as long as it lives: the view is showing its record, so the widget's change
// signals are not the user's.
class TApplying {
 public:
  explicit TApplying(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~TApplying() { flag_ = old_; }
  TApplying(const TApplying&) = delete;
  TApplying& operator=(const TApplying&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace ks
