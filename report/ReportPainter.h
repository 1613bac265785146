#pragma once
// Paints a prepared page with a QPainter, whose coordinates must be page units (scale the painter
// by device dots per inch / kReportUnitsPerInch first). The PDF output, page images and the
// preview and printing to come share it. Text stays text, so a PDF of it is searchable.
#include <QImage>

class QPainter;

namespace ks {

struct TReportPage;

void PaintReportPage(QPainter& painter, const TReportPage& page);

// The page as an image at `dotsPerInch`, on white paper.
QImage ReportPageImage(const TReportPage& page, double dotsPerInch);

}  // namespace ks
