#pragma once
// The copied-actions block: a 32-bit byte length followed by that many bytes, a 32-bit action
// count and the action records as the project file stores them, nested lists included. It
// travels under the format named after the product's title and version with "Actions".
#include <QByteArray>
#include <cstdint>
#include <optional>
#include <span>

#include "core/model/Actions.h"

namespace ks {

// The block of `actions`; nothing when a record cannot be written (reported by the writer).
std::optional<QByteArray> EncodeActionsBlock(const TKsActions& actions);

// The actions of a block. A block that is cut short, claims more than it holds or holds a record
// that does not read gives nothing: a paste then adds nothing.
std::optional<TKsActions> DecodeActionsBlock(std::span<const std::uint8_t> bytes);

}  // namespace ks
