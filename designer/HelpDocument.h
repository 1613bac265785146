#pragma once
// The help document beside the program. The original help format (a compiled .chm) cannot be
// shown on Linux, so the program ships its help as HTML (or a PDF) instead.
#include <QString>

namespace ks {

// The first of <folder>/<base>.html, <base>.pdf and help/index.html that exists, where <base> is
// the program's name without its extension; empty when there is none.
QString FindHelpDocument(const QString& programFolder, const QString& programName);
// Where the help document is expected, for the message when it is missing.
QString ExpectedHelpDocument(const QString& programFolder);

}  // namespace ks
