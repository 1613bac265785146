// The PDF output: each page painted at page units onto a PDF page of the report's paper size.
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "report/ReportDocument.h"
#include "report/ReportExport.h"
#include "report/ReportPainter.h"

namespace ks {

namespace {

// PDF page sizes are given in millimetres; ExactMatch keeps the report's own size instead of
// letting Qt snap it to a nearby standard paper.
QPageSize PageSizeOf(const TReportPage& page) {
  return QPageSize(QSizeF(page.Size.width() / kReportUnitsPerMm,
                          page.Size.height() / kReportUnitsPerMm),
                   QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

}  // namespace

bool WriteReportPdf(const TReportDocument& document, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  {
    QPdfWriter writer(&file);
    writer.setTitle(document.Title);
    writer.setCreator(QStringLiteral("Kestrel Studio"));
    // At 720 dots per inch one PDF device unit is one page unit, so PaintReportPage draws
    // unscaled.
    writer.setResolution(static_cast<int>(kReportUnitsPerInch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!document.Pages.empty()) writer.setPageSize(PageSizeOf(document.Pages.front()));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    for (std::size_t i = 0; i < document.Pages.size(); ++i) {
      if (i > 0) {
        // Set before newPage, so the page it starts has this page's own size.
        writer.setPageSize(PageSizeOf(document.Pages[i]));
        writer.newPage();
      }
      PaintReportPage(painter, document.Pages[i]);
    }
    painter.end();
  }
  // The block above has ended the painter and destroyed the writer, so the PDF is complete before
  // it replaces the target; an early return leaves it uncommitted.
  return file.commit();
}

}  // namespace ks
