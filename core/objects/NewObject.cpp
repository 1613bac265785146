#include "core/objects/NewObject.h"

#include "core/objects/KindTable.h"
#include "core/objects/ObjectNaming.h"

namespace ks {

namespace {

// Cursor values of the platform.
constexpr TCursor crIBeam = -4;
constexpr TCursor crHSplit = -14;

// The height that a control sized by its font takes with the default font.
std::int32_t WidthOnlyHeight(TObjectType kind) {
  switch (kind) {
    case otCheckBox:
    case otRadioButton: return 17;
    case otSpinEdit: return 22;
    default: return 21;  // one-line edits
  }
}

}  // namespace

TKsObject& AddNewObject(TKsObject& parent, TObjectType kind, TNewObjectContent content) {
  auto object = NewKsObject();
  object->ObjectType = kind;
  object->ObjectName = MakeObjectName(&parent, kind);
  const TKindSize& size = KindInfo(kind).Size;
  switch (size.Rule) {
    case TSizeRule::Both:
    case TSizeRule::FixedIcon:
      object->Width = size.Width;
      object->Height = size.Height;
      break;
    case TSizeRule::WidthOnly:
      object->Width = size.Width;
      object->Height = WidthOnlyHeight(kind);
      break;
    case TSizeRule::Page:
    case TSizeRule::Band:
    case TSizeRule::Report:
      break;  // the container sizes it; the record keeps the plain default
  }
  // Kinds whose control brings its own cursor or alignment give it to the record.
  if (kind == otSplitter) {
    object->Align = alLeft;
    object->Cursor = crHSplit;
  } else if (kind == otMemo || kind == otRichText) {
    object->Cursor = crIBeam;
  }
  if (kind == otReport) object->Visible = false;  // a report shows only in its preview
  object->Props = NewPropertyRecord(kind);
  content.Name = object->ObjectName;
  if (object->Props) object->Props->SetNewObjectContent(content);
  return parent.AddChild(std::move(object));
}

}  // namespace ks
