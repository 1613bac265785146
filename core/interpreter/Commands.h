#pragma once
// What the load and save commands read and write in an object record, by kind and property.
// The kinds' records live in several headers that cannot all be included in one unit, so each
// group answers in its own file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/KsObject.h"
#include "core/stream/Picture.h"

namespace ks {

struct TFileField {
  enum TKind : std::uint8_t {
    None,      // the kind or property loads and saves nothing
    Children,  // the container's child objects
    Lines,     // lines, a carriage return and line feed between them
    Text,      // the whole text as it is
    Bytes,     // bytes as they are (rich text)
    Picture,   // a picture: bytes with their graphic class
    Service    // held by the data or report layer: the host's object service does it
  };
  TKind Kind = None;
  std::u16string* TextField = nullptr;          // Lines, Text
  std::vector<std::uint8_t>* ByteField = nullptr;
  TPicture* Image = nullptr;
  std::u16string_view Extension;            // appended on saving to a name without one
  bool LoadOnly = false, SaveOnly = false;
};

TFileField FileFieldOf(TKsObject& object, std::u16string_view property);

namespace detail {
TFileField DataFileField(TKsObject& object, std::u16string_view property);
TFileField MediaFileField(TKsObject& object, std::u16string_view property);
TFileField ReportFileField(TKsObject& object, std::u16string_view property);
}  // namespace detail

}  // namespace ks
