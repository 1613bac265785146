/*
 * Writes a prepared report to a file in a chosen format and gives the save dialog its filter.
 * ExportReport sends PDF to WriteReportPdf and writes the text and CSV outputs as UTF-8 through
 * WriteText; any other format returns false without touching the file.
 */
#include "report/ReportExport.h"

#include <QSaveFile>

#include "report/ReportDocument.h"

namespace ks {

namespace {

bool WriteText(const QString& text, const QString& path) {
  // QSaveFile writes beside the target and replaces it only on commit, so a failed open or short
  // write leaves the old file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = text.toUtf8();
  return file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

QString ReportFormatFilter(TReportFormat format) {
  switch (format) {
    case TReportFormat::Pdf: return QStringLiteral("PDF Files (*.pdf)|*.pdf");
    case TReportFormat::RichText: return QStringLiteral("RichText Files (*.rtf)|*.rtf");
    case TReportFormat::Excel: return QStringLiteral("Excel Files (*.xls)|*.xls");
    case TReportFormat::Text: return QStringLiteral("Text Files (*.txt)|*.txt");
    case TReportFormat::Wmf: return QStringLiteral("WMF Files (*.wmf)|*.wmf");
    case TReportFormat::Csv: return QStringLiteral("CSV Files (*.csv)|*.csv");
  }
  return {};
}

bool ExportReport(const TReportDocument& document, TReportFormat format, const QString& path) {
  switch (format) {
    case TReportFormat::Pdf: return WriteReportPdf(document, path);
    case TReportFormat::Text: return WriteText(ReportText(document), path);
    case TReportFormat::Csv: return WriteText(ReportCsv(document), path);
    default: return false;  // not written yet
  }
}

}  // namespace ks
