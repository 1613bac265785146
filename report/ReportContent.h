#pragma once
// What one report control prints: its display items for the current record, placed relative to
// the top-left corner of its band, and how tall it grows when it stretches.
#include <string>
#include <vector>

#include "core/model/Enums.h"
#include "report/ReportBinding.h"
#include "report/ReportDocument.h"

namespace ks {

// What the system data controls and totals read while a band prints.
struct TReportPrintState {
  int PageNumber = 1;
  int DetailNo = 0;     // records of the report's dataset printed so far
  int DetailCount = 0;  // records of the report's dataset
  TDateTime Now = 0;
  std::u16string Title;
  double Sum = 0;  // the total of the control being printed (RepExpr)
};

// The items of `control` in a band `bandWidth` wide (page units). Returns the height from the
// band's top that the control needs: its own bottom, or lower when it stretches to show all its
// text.
double ReportControlItems(const TBoundControl& control, const TReportPrintState& state,
                          double bandWidth, std::vector<TReportItem>& items);

// The items of an element's background colour and frame over `rect` (nothing for white, which is
// the paper, or for no frame sides).
void ReportLookItems(const TReportLook& look, const QRectF& rect, std::vector<TReportItem>& items);

// A stored font at page scale.
QFont ReportQFont(const TFont& font);

// The text of a field of the current record through a mask: a number format for numbers, a
// date-time format for dates and times, and the field's own display text otherwise or without
// a mask. Empty for a missing field or a closed dataset.
QString ReportFieldText(const db::DataSet* dataset, const std::u16string& fieldName,
                        const std::u16string& mask);

}  // namespace ks
