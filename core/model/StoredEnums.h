#pragma once
// The model's enumerations as stored bytes: a byte outside an enumeration fails the read.
#include "core/model/Enums.h"
#include "core/stream/Archive.h"

namespace ks {

template <> struct TEnumTraits<TApplicationType> { static constexpr int kCount = kApplicationTypeCount; };
template <> struct TEnumTraits<TFormPositionType> { static constexpr int kCount = kFormPositionTypeCount; };
template <> struct TEnumTraits<TFormPosition> { static constexpr int kCount = kFormPositionCount; };
template <> struct TEnumTraits<TSecurityType> { static constexpr int kCount = kSecurityTypeCount; };
template <> struct TEnumTraits<TAlign> { static constexpr int kCount = kAlignCount; };
template <> struct TEnumTraits<TObjectType> { static constexpr int kCount = kObjectTypeCount; };
template <> struct TEnumTraits<TCommandType> { static constexpr int kCount = kCommandTypeCount; };

}  // namespace ks
