#pragma once
// Alignment of child controls inside their parent's client rectangle: the one layout engine of
// the player and the designer. Controls aligned to an edge are laid out in the order top,
// bottom, left, right, client; each takes the whole remaining width (top, bottom) or height
// (left, right) and shrinks the space that the following ones share.
#include <span>
#include <vector>

#include "core/layout/Geometry.h"
#include "core/model/Enums.h"

namespace ks {

struct TAlignChild {
  TAlign Align = alNone;
  TRect Bounds;  // the present bounds, relative to the parent's client area
  bool Visible = true;
  std::int32_t MinWidth = 0;  // a control never becomes narrower or lower than these
  std::int32_t MinHeight = 0;
};

// New bounds of each child, in the order given (the parent's z-order, bottom first). Children
// aligned alNone or alCustom keep their bounds, as do hidden children unless `layoutHidden` is set
// (the designer lays out hidden objects as if they were shown). Within one alignment the
// children keep the order of their present positions: top-aligned by their top, bottom-aligned
// by their bottom edge from the lowest up, left-aligned by their left, right-aligned by their
// right edge from the rightmost in; equal positions keep the z-order. A remaining width or height
// below zero counts as zero.
std::vector<TRect> AlignChildren(const TRect& client, std::span<const TAlignChild> children,
                                 bool layoutHidden = false);

}  // namespace ks
