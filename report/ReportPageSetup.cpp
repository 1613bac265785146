/*
 * Turns a report's stored page settings into page units: the paper turned for its orientation, the
 * printable rectangle inside the margins, and the columns across it. ColumnWidth and ColumnLeft
 * divide Printable among Columns with ColumnSpace between them.
 */
#include "report/ReportPageSetup.h"

#include <algorithm>
#include <cmath>

#include "report/ReportDocument.h"

namespace ks {

double TReportPageSetup::ColumnWidth() const {
  // With 2 columns 200 units apart in a printable width of 7000, each is (7000 - 200) / 2 = 3400
  // wide, and column 1 starts 3600 right of the printable left edge.
  const double space = ColumnSpace * (Columns - 1);
  return std::max(1.0, (Printable.width() - space) / Columns);
}

double TReportPageSetup::ColumnLeft(int index) const {
  return Printable.left() + index * (ColumnWidth() + ColumnSpace);
}

double ReportUnitsToPage(double value, std::uint8_t units) {
  // NaN and infinities count as 0, so the paper falls back to A4 and such a margin vanishes.
  if (!std::isfinite(value)) return 0;
  switch (units) {
    case kUnitsInches: return value * kReportUnitsPerInch;
    case kUnitsPixels: return FormPixelsToUnits(value);
    case kUnitsCharacters: return value * kReportUnitsPerInch / 10.0;
    case kUnitsNative: return value * kReportUnitsPerMm / 10.0;
    default: return value * kReportUnitsPerMm;
  }
}

namespace {

// Nothing larger than a 5-metre roll of paper is laid out.
constexpr double kMaxPaper = 5000 * kReportUnitsPerMm;

double Measure(const TExtended& value, std::uint8_t units) {
  return std::clamp(ReportUnitsToPage(value.ToDouble(), units), 0.0, kMaxPaper);
}

}  // namespace

TReportPageSetup ReportPageSetup(const TKsReportProps& report) {
  TReportPageSetup setup;
  double width = Measure(report.Width, report.Units);
  double length = Measure(report.Length, report.Units);
  if (width < 1 || length < 1) {
    width = 210 * kReportUnitsPerMm;
    length = 297 * kReportUnitsPerMm;
  }
  const bool landscape = report.Orientation == kOrientationLandscape;
  // Portrait wants the width to be the shorter side and landscape the longer; when the stored
  // width disagrees the two swap, so 5953×8419 with landscape becomes 8419×5953.
  if (landscape == (width < length)) std::swap(width, length);
  setup.Paper = QSizeF(width, length);

  double left = Measure(report.LeftMargin, report.Units);
  double right = Measure(report.RightMargin, report.Units);
  double top = Measure(report.TopMargin, report.Units);
  double bottom = Measure(report.BottomMargin, report.Units);
  // Margins whose sum would leave less than one unit of paper are both dropped rather than giving
  // a negative printable size.
  if (left + right >= width - 1) left = right = 0;
  if (top + bottom >= length - 1) top = bottom = 0;
  setup.Printable = QRectF(left, top, width - left - right, length - top - bottom);

  setup.Columns = std::clamp(report.Columns, 1, 100);
  setup.ColumnSpace = Measure(report.ColumnSpace, report.Units);
  if (setup.ColumnSpace * (setup.Columns - 1) >= setup.Printable.width()) setup.ColumnSpace = 0;
  return setup;
}

}  // namespace ks
