#include "objects/ControlText.h"

#include "core/records/ChartData.h"
#include "render/Color.h"
#include "render/Font.h"

namespace ks {

QString LinesToQt(const std::u16string& lines) {
  QString text = QString::fromStdU16String(lines);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

std::u16string LinesFromQt(const QString& text) {
  QString lines = text;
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

}  // namespace ks
