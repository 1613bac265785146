#pragma once
// Where a form's window goes on the screen when it is shown: a reference rectangle (the screen,
// its work area or the whole desktop), a margin and one of fourteen placement rules, some of
// which also stretch the window along an edge.
#include <cstdint>
#include <vector>

#include "core/layout/Geometry.h"
#include "core/model/Enums.h"

namespace ks {

// The rectangles a window can be placed against, as the platform reports them.
struct TScreenRects {
  TRect Screen;                 // the primary screen
  TRect WorkArea;               // the primary screen less its panels and task bars
  std::vector<TRect> Monitors;  // every monitor; the desktop is their bounding box
};

struct TPlacement {
  TFormPositionType PositionType = fptScreen;
  std::int32_t Margin = 0;
  TFormPosition Position = fpCenter;
  std::int32_t DesignedX = 0;  // offsets of fpDesigned from the reference's corner
  std::int32_t DesignedY = 0;
};

// The reference rectangle of a position type; the desktop of no monitors is the screen.
TRect ReferenceRect(const TScreenRects& screens, TFormPositionType type);

// The window's new bounds (frame included) for its present width and height. Centring rounds
// toward zero, so a window larger than the reference sticks out by the odd pixel on the far
// side. A stretched size that the margins would make negative becomes zero.
TRect PlaceWindow(const TScreenRects& screens, const TPlacement& placement, std::int32_t width,
                  std::int32_t height);

}  // namespace ks
