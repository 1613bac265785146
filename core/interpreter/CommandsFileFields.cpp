// Load and save targets of the container and control kinds.
#include "core/interpreter/Commands.h"
#include "core/objects/kinds/ControlKinds.h"

namespace ks {

// Dispatches on ObjectType. Containers are answered before Props is touched, kinds with their own
// props are answered here, and the other kinds go to the detail functions. Any pointer in the
// result points into the object's props, so it is valid only while those props live.
TFileField FileFieldOf(TKsObject& object, std::u16string_view property) {
  TFileField f;
  switch (object.ObjectType) {
    case otPanel:
    case otGroupBox:
    case otScrollBox:
      // Containers are answered from their type alone, so they need no props record.
      if (property == u"[Objects]") f.Kind = TFileField::Children;
      return f;
    default:
      break;
  }
  // Every branch below dereferences Props, so an object without a props record answers None.
  if (!object.Props) return f;
  auto lines = [&](std::u16string& text) {
    f.Kind = TFileField::Lines;
    f.TextField = &text;
    f.Extension = u".txt";
  };
  switch (object.ObjectType) {
    case otListBox:
    case otComboBox: {
      // Both props types convert to TListSource, so one reference serves Items and Values for
      // either kind.
      TListSource& list =
          object.ObjectType == otListBox
              ? static_cast<TListSource&>(static_cast<TKsListBoxProps&>(*object.Props))
              : static_cast<TListSource&>(static_cast<TKsComboBoxProps&>(*object.Props));
      if (property == u"[Items]") lines(list.Items);
      else if (property == u"[Values]") lines(list.Values);
      return f;
    }
    case otMemo:
      if (property == u"[Text]") lines(static_cast<TKsMemoProps&>(*object.Props).Lines);
      return f;
    case otMultilineText:
      if (property == u"[Text]") {
        // Text keeps the whole string as it is, while Lines treats it as lines joined by a
        // carriage return and line feed.
        f.Kind = TFileField::Text;
        f.TextField = &static_cast<TKsMultilineTextProps&>(*object.Props).Text;
        f.Extension = u".txt";
      }
      return f;
    case otRichText:
      if (property == u"[RichText]") {
        f.Kind = TFileField::Bytes;
        f.ByteField = &static_cast<TKsRichTextProps&>(*object.Props).RichText;
        f.Extension = u".rtf";
      }
      return f;
    case otImage:
      // The media function answers only for otImage with "[Image]".
      return detail::MediaFileField(object, property);
    case otDBRadioGroup: case otDBListBox: case otDBComboBox: case otDBMemo: case otDBRichText:
    case otDBImage: case otDBQuery: case otDBTable:
      return detail::DataFileField(object, property);
    case otRepMemo: case otRepRichText: case otReport:
      return detail::ReportFileField(object, property);
    default:
      return f;
  }
}

}  // namespace ks
