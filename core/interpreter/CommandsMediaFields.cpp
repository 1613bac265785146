// Load and save targets of the picture kinds.
#include "core/interpreter/Commands.h"
#include "core/objects/kinds/MediaKinds.h"

namespace ks::detail {

TFileField MediaFileField(TKsObject& object, std::u16string_view property) {
  TFileField f;
  if (object.ObjectType == otImage && property == u"[Image]") {
    f.Kind = TFileField::Picture;
    f.Image = &static_cast<TKsImageProps&>(*object.Props).Picture;
  }
  return f;
}

}  // namespace ks::detail
