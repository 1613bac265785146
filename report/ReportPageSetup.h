#pragma once
// The page of a report from its stored settings: paper size and orientation, margins in the
// report's units, columns and the space between them, all turned into page units.
#include <QRectF>
#include <QSizeF>

#include "core/objects/kinds/ReportKinds.h"

namespace ks {

struct TReportPageSetup {
  QSizeF Paper;      // page units, turned for landscape
  QRectF Printable;  // inside the margins
  int Columns = 1;
  double ColumnSpace = 0;

  double ColumnWidth() const;
  // The left edge of column `index` (from 0).
  double ColumnLeft(int index) const;
};

// Page units for `value` in the report's stored units: millimetres, inches, pixels (96 per inch),
// characters (10 per inch) and native units (tenths of a millimetre). An unknown unit counts as
// millimetres, the units a new report starts with.
double ReportUnitsToPage(double value, std::uint8_t units);

// The page of `report`. The paper is the stored page width and length when both are positive
// (they hold the chosen paper's size), else A4; landscape swaps them when the stored width is
// the shorter side. Margins that leave no room are dropped; columns are at least one.
TReportPageSetup ReportPageSetup(const TKsReportProps& report);

}  // namespace ks
