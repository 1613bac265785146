/*
 * Gives a new property record for the report, its two band kinds and the eleven report controls,
 * and null for any other kind. Each record starts from its type's defaults: for the report that is
 * A4 portrait, 210 by 297 in millimetres with 10 margins, and Arial 10 text.
 */
#include "core/objects/kinds/ReportKinds.h"

#include "core/objects/kinds/KindGroups.h"

namespace ks {

std::unique_ptr<TPropertyRecord> NewReportKindProps(TObjectType kind) {
  switch (kind) {
    case otReport: return std::make_unique<TKsReportProps>();
    case otRepBand: return std::make_unique<TKsRepBandProps>();
    case otRepSubDetailBand: return std::make_unique<TKsRepSubDetailBandProps>();
    case otRepLabel: return std::make_unique<TKsRepLabelProps>();
    case otRepDBText: return std::make_unique<TKsRepDBTextProps>();
    case otRepDBRichText: return std::make_unique<TKsRepDBRichTextProps>();
    case otRepDBImage: return std::make_unique<TKsRepDBImageProps>();
    // Its expression starts as "SUM()" with no dataset or field; binding builds the full total
    // from the stored dataset and field.
    case otRepExpr: return std::make_unique<TKsRepExprProps>();
    case otRepSysData: return std::make_unique<TKsRepSysDataProps>();
    case otRepMemo: return std::make_unique<TKsRepMemoProps>();
    case otRepRichText: return std::make_unique<TKsRepRichTextProps>();
    case otRepImage: return std::make_unique<TKsRepImageProps>();
    case otRepShape: return std::make_unique<TKsRepShapeProps>();
    case otRepContainer: return std::make_unique<TKsRepContainerProps>();
    default: return nullptr;
  }
}

}  // namespace ks
