#pragma once
// Report columns from a data set's fields ("AddDetailColumns" of a report, "AddColumns" of a
// sub-detail band): the user picks fields, and each becomes a column of a caption in the column
// header band and a data text in the detail band.
#include <vector>

class QWidget;

namespace ks {

class IPrompts;
class TDesignerData;
struct TKsObject;

// The column width for `count` fields on a band `bandWidth` wide: the share of each, at most
// 100 pixels.
int ReportColumnWidth(int bandWidth, int count);

// For a report: its detail data set's picked fields as RepLabel captions (underlined by the
// frame's bottom line) in its first column header band and RepDBTexts in its first detail band.
// For a sub-detail band: RepDBTexts of its own data set's fields in the band itself. The new
// objects are appended to `added`; false when nothing changed (opening the data set is a
// change).
bool AddReportColumns(TKsObject& owner, TDesignerData& data, IPrompts& prompts, QWidget* parent,
                      std::vector<TKsObject*>& added);

}  // namespace ks
