#pragma once
// Writing a prepared report to a file, in the formats the export command numbers. Each output is
// a reader of the display lists: PDF through the page painter, text as a character grid, CSV as
// one row per band line. The rich-text, spreadsheet and metafile outputs are still to come and
// fail; a new one is a new branch of ExportReport and a file of its own.
#include <QString>

namespace ks {

struct TReportDocument;

enum class TReportFormat { Pdf = 0, RichText = 2, Excel = 3, Text = 4, Wmf = 5, Csv = 6 };

// The file filter of the save dialog for `format`, as "PDF Files (*.pdf)|*.pdf".
QString ReportFormatFilter(TReportFormat format);

// Writes `document` to `path` through a temporary file beside it; false (and the file left as it
// was) when it cannot be written or the format has no output yet.
bool ExportReport(const TReportDocument& document, TReportFormat format, const QString& path);

// The outputs one by one.
bool WriteReportPdf(const TReportDocument& document, const QString& path);
// The text grid: ten characters per inch across and six lines per inch down. Each text item
// stands in the cells of its rectangle, aligned as it is (a left-aligned one may run on up to the
// next text of its line, as proportional text is narrower than the cells); pages end with a
// form feed.
QString ReportText(const TReportDocument& document);
// One row per band line: the texts of the items that share a band and a top edge, from left to
// right, separated by "," and quoted when they hold a comma, a quote or a line break (quotes
// doubled); rows end with CR LF.
QString ReportCsv(const TReportDocument& document);

}  // namespace ks
