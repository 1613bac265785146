// Load and save targets of the data kinds.
#include "core/interpreter/Commands.h"
#include "core/objects/kinds/DataKinds.h"

namespace ks::detail {

// FileFieldOf calls this for the data kinds only after checking that Props is set. The result
// stays None unless both the kind and the property match.
TFileField DataFileField(TKsObject& object, std::u16string_view property) {
  TFileField f;
  auto lines = [&](std::u16string& text) {
    f.Kind = TFileField::Lines;
    f.TextField = &text;
    f.Extension = u".txt";
  };
  // A Service field carries no pointer. Only the extension is given, and it is left empty for
  // images and datasets.
  auto service = [&](std::u16string_view extension) {
    f.Kind = TFileField::Service;
    f.Extension = extension;
  };
  switch (object.ObjectType) {
    case otDBRadioGroup: {
      // The static_casts depend on ObjectType naming the actual type of the props record.
      auto& p = static_cast<TKsDBRadioGroupProps&>(*object.Props);
      if (property == u"[Items]") lines(p.Items);
      else if (property == u"[Values]") lines(p.Values);
      break;
    }
    case otDBListBox:
      if (property == u"[Items]") lines(static_cast<TKsDBListBoxProps&>(*object.Props).Items);
      break;
    case otDBComboBox:
      if (property == u"[Items]") lines(static_cast<TKsDBComboBoxProps&>(*object.Props).Items);
      break;
    // The field behind a data control, or a dataset's field, is the data layer's.
    case otDBMemo:
      if (property == u"[Text]") service(u".txt");
      break;
    case otDBRichText:
      if (property == u"[RichText]") service(u".rtf");
      break;
    case otDBImage:
      if (property == u"[Image]") service({});
      break;
    case otDBQuery:
    case otDBTable:
      // Any non-empty property of a query or table goes to the service, with no fixed list of
      // names.
      if (!property.empty()) service({});
      break;
    default:
      break;
  }
  return f;
}

}  // namespace ks::detail
