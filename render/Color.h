#pragma once
// Stored colour values as Qt colours.
#include <QColor>
#include <QRgb>

#include "core/model/Colors.h"

namespace ks {

// The colour a stored value shows as (system colours and "no colour" resolved), with `alpha`.
inline QRgb ToQRgb(TColor color, int alpha = 255) {
  const auto c = static_cast<std::uint32_t>(ResolveColor(color));
  return qRgba(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF), alpha);
}

inline QColor ToQColor(TColor color) { return QColor::fromRgba(ToQRgb(color)); }

}  // namespace ks
