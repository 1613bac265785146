/*
 * Lays out aligned children in five passes, one per alignment, over a remaining space that shrinks
 * as each edge-aligned child claims its strip. Edges and sizes are summed in 64-bit so they cannot
 * overflow, and each result is saturated back to int32. Children that no pass visits keep the
 * bounds copied in at the start.
 */
#include "core/layout/AlignLayout.h"

#include <algorithm>
#include <cstdint>

namespace ks {
namespace {

using Wide = std::int64_t;

struct Space {
  Wide Left, Top, Right, Bottom;
  // Goes to zero once the strips overlap. With client width 100, a left child of 60 and a right
  // child of 70, Right becomes 30 and Left becomes 60, so the width is 0.
  Wide Width() const { return std::max<Wide>(Right - Left, 0); }
  Wide Height() const { return std::max<Wide>(Bottom - Top, 0); }
};

// The position that orders children of one alignment: smaller first.
Wide OrderKey(const TAlignChild& c) {
  switch (c.Align) {
    case alTop: return c.Bounds.Top;
    // Uses the negated bottom edge so the lowest child comes first: bottoms 200 and 150 give keys
    // -200 and -150.
    case alBottom: return -(Wide{c.Bounds.Top} + c.Bounds.Height);
    case alLeft: return c.Bounds.Left;
    case alRight: return -(Wide{c.Bounds.Left} + c.Bounds.Width);
    default: return 0;
  }
}

}  // namespace

std::vector<TRect> AlignChildren(const TRect& client, std::span<const TAlignChild> children,
                                 bool layoutHidden) {
  std::vector<TRect> result;
  result.reserve(children.size());
  // Starts from the present bounds, so skipped children keep them unchanged.
  for (const TAlignChild& c : children) result.push_back(c.Bounds);

  // A negative client width or height counts as zero.
  Space space{client.Left, client.Top, Wide{client.Left} + std::max(client.Width, 0),
              Wide{client.Top} + std::max(client.Height, 0)};
  std::vector<std::size_t> group;
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    group.clear();
    for (std::size_t i = 0; i < children.size(); ++i)
      if (children[i].Align == align && (children[i].Visible || layoutHidden)) group.push_back(i);
    // A stable sort keeps the z-order among children with equal keys.
    std::stable_sort(group.begin(), group.end(), [&](std::size_t a, std::size_t b) {
      return OrderKey(children[a]) < OrderKey(children[b]);
    });

    for (std::size_t i : group) {
      const TAlignChild& c = children[i];
      // A child's own size is at least its minimum and at least zero. The fill size is at least
      // the minimum, so a child may reach beyond the remaining space.
      const Wide ownWidth = std::max<Wide>({c.Bounds.Width, c.MinWidth, 0});
      const Wide ownHeight = std::max<Wide>({c.Bounds.Height, c.MinHeight, 0});
      const Wide fillWidth = std::max<Wide>(space.Width(), c.MinWidth);
      const Wide fillHeight = std::max<Wide>(space.Height(), c.MinHeight);
      Wide left = space.Left, top = space.Top, width = fillWidth, height = fillHeight;
      switch (align) {
        case alTop:
          height = ownHeight;
          space.Top += height;
          break;
        case alBottom:
          height = ownHeight;
          space.Bottom -= height;
          top = space.Bottom;
          break;
        case alLeft:
          width = ownWidth;
          space.Left += width;
          break;
        case alRight:
          width = ownWidth;
          space.Right -= width;
          left = space.Right;
          break;
        // The space is not shrunk here, so several client-aligned children all get the same
        // rectangle.
        default:  // alClient: what is left
          break;
      }
      result[i] = {SaturateToInt32(left), SaturateToInt32(top), SaturateToInt32(width), SaturateToInt32(height)};
    }
  }
  return result;
}

}  // namespace ks
