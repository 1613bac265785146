/*
 * Registers the Tahoma files of the Wine font package with Qt's font database. It maps Arial, and
 * Tahoma when no Tahoma could be loaded or found, to Liberation Sans.
 */
#include "objects/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace ks {
namespace {

constexpr const char* kWineFontDir = "/usr/share/wine/fonts/";
constexpr const char* kArialLike = "Liberation Sans";

bool AddFontFile(const QString& path) { return QFontDatabase::addApplicationFont(path) >= 0; }

}  // namespace

void InstallFontAliases() {
  static bool installed = false;
  if (installed) return;
  // A static flag makes repeat calls return at once.
  installed = true;
  const QString dir = QString::fromLatin1(kWineFontDir);
  const bool tahoma = AddFontFile(dir + "tahoma.ttf");
  // The bold face is tried only when the regular face loaded.
  if (tahoma) AddFontFile(dir + "tahomabd.ttf");
  const QString arialLike = QString::fromLatin1(kArialLike);
  if (!tahoma && !QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
    QFont::insertSubstitution(QStringLiteral("Tahoma"), arialLike);
  if (!QFontDatabase::hasFamily(QStringLiteral("Arial")))
    QFont::insertSubstitution(QStringLiteral("Arial"), arialLike);
}

}  // namespace ks
