// Load and save targets of the report kinds.
#include "core/interpreter/Commands.h"
#include "core/objects/kinds/ReportKinds.h"

namespace ks::detail {

// Gives None unless the report kind and the property match.
TFileField ReportFileField(TKsObject& object, std::u16string_view property) {
  TFileField f;
  switch (object.ObjectType) {
    case otRepMemo:
      if (property == u"[Text]") {
        f.Kind = TFileField::Lines;
        f.TextField = &static_cast<TKsRepMemoProps&>(*object.Props).Lines;
        f.Extension = u".txt";
      }
      break;
    case otRepRichText:
      if (property == u"[RichText]") {
        f.Kind = TFileField::Bytes;
        f.ByteField = &static_cast<TKsRepRichTextProps&>(*object.Props).RichText;
        f.Extension = u".rtf";
      }
      break;
    case otReport:
      // A report is exported, never loaded.
      f.SaveOnly = true;
      if (property == u"[ExportPDF]") f.Extension = u".pdf";
      else if (property == u"[ExportRichText]") f.Extension = u".rtf";
      else if (property == u"[ExportExcel]") f.Extension = u".xls";
      else if (property == u"[ExportText]") f.Extension = u".txt";
      else break;
      f.Kind = TFileField::Service;
      break;
    default:
      break;
  }
  return f;
}

}  // namespace ks::detail
