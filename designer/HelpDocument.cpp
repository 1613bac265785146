/*
 * Finds the program's help file by trying candidate names in a fixed order inside the program
 * folder, and gives the path named in the message when none exists.
 */
#include "designer/HelpDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace ks {

QString FindHelpDocument(const QString& programFolder, const QString& programName) {
  const QDir folder(programFolder);
  const QString base = QFileInfo(programName).completeBaseName();
  QStringList names;
  // Without a base name, only help/index.html is tried.
  if (!base.isEmpty()) names << base + QStringLiteral(".html") << base + QStringLiteral(".pdf");
  names << QStringLiteral("help/index.html");
  // The first candidate that is an existing regular file wins; a folder with a candidate's name is
  // passed over.
  for (const QString& name : names)
    if (QFileInfo(folder.filePath(name)).isFile()) return folder.filePath(name);
  return {};
}

QString ExpectedHelpDocument(const QString& programFolder) {
  return QDir(programFolder).filePath(QStringLiteral("help/index.html"));
}

}  // namespace ks
