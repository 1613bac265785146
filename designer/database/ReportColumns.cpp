/*
 * Builds report columns from fields the user picks in a data set. AddReportColumns finds the
 * owner's data set by name and checks the bands, asking whether to go on when one of the two is
 * missing. It offers to open an inactive data set and runs the field picker. It then places the
 * chosen fields left to right, adding a caption label to the column header and a data text to the
 * detail for each one. The result tells whether the form changed.
 */
#include "designer/database/ReportColumns.h"

#include <algorithm>

#include "core/objects/NewObject.h"
#include "core/objects/kinds/ReportKinds.h"
#include "designer/Prompts.h"
#include "designer/database/DatabaseTools.h"
#include "designer/database/DesignerData.h"
#include "designer/database/SelectFieldsDialog.h"

namespace ks {

namespace {

// Returns the first band child of the given type, in Objects order.
TKsObject* FirstBand(TKsObject& report, std::uint8_t type) {
  for (const auto& child : report.Objects) {
    if (child->ObjectType != otRepBand) continue;
    if (static_cast<const TKsRepBandProps&>(*child->Props).BandType == type) return child.get();
  }
  return nullptr;
}

TMessageAnswer Say(IPrompts& prompts, const QString& text, TMessageStyle style = msInformation) {
  return prompts.Message(QStringLiteral("Information"), text, style);
}

}  // namespace

int ReportColumnWidth(int bandWidth, int count) {
  // A band 650 wide with 4 fields gives 162, capped to 100; with 10 fields it gives 65. A count of
  // 0 gives 0.
  return count <= 0 ? 0 : std::min(bandWidth / count, 100);
}

bool AddReportColumns(TKsObject& owner, TDesignerData& data, IPrompts& prompts, QWidget* parent,
                      std::vector<TKsObject*>& added) {
  const bool report = owner.ObjectType == otReport;
  if (!owner.Props || (!report && owner.ObjectType != otRepSubDetailBand)) return false;
  const std::u16string name =
      report ? static_cast<const TKsReportProps&>(*owner.Props).DataSetName
             : static_cast<const TKsRepSubDetailBandProps&>(*owner.Props).DataSetName;
  TKsObject* dataset = FindDataSetObject(FormRootOf(owner), name);
  if (!dataset) {
    Say(prompts, QStringLiteral("The DataSet \"") + QText(name) + QStringLiteral("\" can not be found."));
    return false;
  }
  TKsObject* header = report ? FirstBand(owner, kBandColumnHeader) : nullptr;
  // A sub-detail band takes the data texts itself and has no header.
  TKsObject* detail = report ? FirstBand(owner, kBandDetail) : &owner;
  if (report && !header && !detail) {
    Say(prompts, QStringLiteral("The ColumnHeader band and Detail band are missing."));
    return false;
  }
  if (report && (!header || !detail)) {
    const QString text = !detail ? QStringLiteral("The Detail band is missing. Continue?")
                                 : QStringLiteral("The ColumnHeader band is missing. Continue?");
    if (Say(prompts, text, msQuestionYesNo) != TMessageAnswer::Yes) return false;
  }
  // Opening the data set makes its record active: that alone is a change of the form.
  bool opened = false;
  if (!DataSetFieldsOf(*dataset)->Active) {
    if (Say(prompts, QStringLiteral("The DataSet is not active. Open it?"), msQuestionYesNo) !=
            TMessageAnswer::Yes ||
        !data.OpenDataSet(*dataset))
      return false;
    opened = true;
  }
  QStringList names;
  QStringList chosen;
  // Cancelling the picker or choosing nothing still returns true when the data set was opened
  // above.
  if (!data.TryGetFieldNames(*dataset, names) || !SelectFields(names, chosen, parent) ||
      chosen.isEmpty())
    return opened;

  // The width comes from the detail band when there is one, otherwise from the header.
  const TKsObject& widest = detail ? *detail : *header;
  const int width = ReportColumnWidth(widest.Width, static_cast<int>(chosen.size()));
  // Each control is 2 narrower than its column, which leaves a gap of 2. With a width of 100, the
  // columns start at 2, 102 and 202, each 98 wide.
  int x = 2;
  for (const QString& field : chosen) {
    if (header) {
      TKsObject& label = AddNewObject(*header, otRepLabel);
      auto& props = static_cast<TKsRepLabelProps&>(*label.Props);
      props.Caption = field.toStdU16String();
      props.Frame.DrawBottom = true;
      label.Left = x;
      label.Width = width - 2;
      added.push_back(&label);
    }
    if (detail) {
      TKsObject& text = AddNewObject(*detail, otRepDBText);
      auto& props = static_cast<TKsRepDBTextProps&>(*text.Props);
      props.DataSetName = name;
      props.DataField = field.toStdU16String();
      text.Left = x;
      text.Width = width - 2;
      added.push_back(&text);
    }
    x += width;
  }
  return true;
}

}  // namespace ks
