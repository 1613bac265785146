/*
 * Converts stored line breaks to and from Qt's line feeds and applies a record's font, colours,
 * limits and text-box options to Qt edits. Most setters compare first and leave the widget
 * untouched when nothing changed, so repeated ApplyProperties calls cost no relayout.
 */
#include "objects/ControlText.h"

#include <QLineEdit>
#include <QTextEdit>
#include <QTextOption>
#include <QWidget>

#include "core/records/ChartData.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {

QString LinesToQt(const std::u16string& lines) {
  QString text = QString::fromStdU16String(lines);
  // CR LF must go first: replacing lone CRs first would turn "a\r\nb" into "a\n\nb", two breaks
  // instead of one.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

std::u16string LinesFromQt(const QString& text) {
  QString lines = text;
  // For example, "a\nb" is stored as "a\r\nb".
  lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return lines.toStdU16String();
}

QStringList LinesToList(const std::u16string& lines) {
  QStringList list;
  for (std::u16string_view line : SplitLines(lines))
    list.push_back(QString::fromUtf16(line.data(), static_cast<qsizetype>(line.size())));
  return list;
}

QPalette ControlPalette(QPalette palette, const TFont& font, QPalette::ColorRole textRole,
                        TColor back, QPalette::ColorRole backRole) {
  palette.setColor(textRole, FontColor(font));
  palette.setColor(backRole, ToQColor(back));
  return palette;
}

void ApplyControlColors(QWidget& widget,
                        std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colors) {
  QPalette palette = widget.palette();
  bool changed = false;
  // Only Active and Inactive are set, so the colours hold when the window loses focus, while the
  // Disabled group keeps the style's grey.
  for (const auto& [role, color] : colors)
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      if (palette.color(group, role) != color) {
        palette.setColor(group, role, color);
        changed = true;
      }
  // The changed flag skips setPalette when every colour already matched.
  if (changed) widget.setPalette(palette);
}

void ApplyMaxLength(QLineEdit& edit, std::int32_t maxLength) {
  constexpr int kPlatformLimit = 32767;
  // For example, 0 or -5 gives 32767, and 100 gives 100.
  const int limit = maxLength > 0 ? maxLength : kPlatformLimit;
  if (edit.maxLength() != limit) edit.setMaxLength(limit);
}

QString ShowInCharCase(QLineEdit& edit, const QString& typed, std::uint8_t charCase) {
  // Any charCase other than 1 or 2 leaves the text as typed.
  const QString text = charCase == 1 ? typed.toUpper() : charCase == 2 ? typed.toLower() : typed;
  if (text != typed) {
    // setText moves the cursor, so its position is saved and put back to keep typing in place.
    const int cursor = edit.cursorPosition();
    edit.setText(text);
    edit.setCursorPosition(cursor);
  }
  return text;
}

void ApplyTextBoxSettings(QTextEdit& edit, const TFont& font, TColor back, bool wordWrap,
                          std::uint8_t scrollBars, std::uint8_t borderStyle, bool tabStop,
                          std::uint8_t alignment) {
  // These local values are the stored numbers themselves: 0 to 3 for scroll bars, and 0 to 2 for
  // alignment.
  enum : std::uint8_t { kScrollNone, kScrollHorizontal, kScrollVertical, kScrollBoth };
  enum : std::uint8_t { kAlignLeft, kAlignRight, kAlignCenter };
  edit.setFont(ToQFont(font));
  ApplyControlColors(edit, {{QPalette::Text, FontColor(font)}, {QPalette::Base, ToQColor(back)}});
  edit.setLineWrapMode(wordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  // For example, 3 turns both bars on; 0, or any value above 3, turns both off, never "as needed".
  const bool horizontal = scrollBars == kScrollHorizontal || scrollBars == kScrollBoth;
  const bool vertical = scrollBars == kScrollVertical || scrollBars == kScrollBoth;
  edit.setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  edit.setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // Any nonzero border style gives the styled frame.
  edit.setFrameShape(borderStyle != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
  edit.setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  // The document's default option is read, changed and written back so that its other text
  // settings stay as they were.
  QTextOption option = edit.document()->defaultTextOption();
  option.setAlignment(alignment == kAlignRight    ? Qt::AlignRight
                      : alignment == kAlignCenter ? Qt::AlignHCenter
                                                  : Qt::AlignLeft);
  edit.document()->setDefaultTextOption(option);
}

}  // namespace ks
