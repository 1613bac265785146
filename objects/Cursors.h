#pragma once
// The stored cursor numbers of objects as Qt cursor shapes.
#include <Qt>

#include "core/model/Enums.h"

namespace ks {

// 0 default, -1 none, -2 arrow, -3 cross, -4 I-beam, -6..-9 the four sizing arrows, -10 up arrow,
// -11 hourglass, -12 drag, -13 no drop, -14/-15 the splitters, -16 multi-drag, -17 SQL wait,
// -18 no, -19 app start, -20 help, -21 hand, -22 size all. Unknown numbers show the arrow.
Qt::CursorShape CursorShapeOf(TCursor cursor);

}  // namespace ks
