#pragma once
// The arithmetic of the design surface, free of widgets: selection handles and their hit areas,
// the snap grid, how a drag step moves or resizes an object and keeps it inside its parent, the
// align commands, where pasted objects land, and which files may be dropped on which kinds.
// Rectangles are in surface pixels (the edited form's client area).
#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>
#include <array>
#include <string_view>

#include "core/model/Enums.h"

namespace ks {

// What a point hits on one object: no part of it, its body, or one of its 8 handles, numbered
// clockwise from the top-left corner (1 top-left, 2 top-middle, 3 top-right, 4 right-middle,
// 5 bottom-right, 6 bottom-middle, 7 bottom-left, 8 left-middle).
inline constexpr int kHitNone = -1;
inline constexpr int kHitBody = 0;
inline constexpr int kHandleCount = 8;

// Half the side of a drawn handle square.
inline constexpr int kHandleHalf = 4;

// The centres of the 8 handles of an object with bounds `r` (x, y, w, h); index 0 is handle 1.
std::array<QPoint, kHandleCount> HandleCentres(const QRect& r);
// The square drawn for a handle: from (cx - 4, cy - 4) to (cx + 4, cy + 4), both included.
QRect HandleSquare(QPoint centre);
// The area in which a press grabs `handle` (1..8): 9 x 9 pixels, shifted one pixel left on the
// right edge and one pixel up on the bottom edge.
QRect HandleHitArea(int handle, QPoint centre);
// The handle (1..8) whose hit area holds `p`, the highest number when areas overlap; 0 for none.
int HandleAt(const QRect& bounds, QPoint p);

// The hit test of one object: a handle of a selected object, else its body when `p` lies in its
// visible rectangle (right and bottom edges excluded), else kHitNone.
int HitTestObject(const QRect& bounds, const QRect& visible, bool selected, QPoint p);

// The cursor over a handle of a selected, unlocked object; the arrow elsewhere.
Qt::CursorShape HandleCursor(int hit);

// The nearest multiple of `grid` ((v + grid div 2) div grid * grid, division toward zero); `v`
// unchanged for a grid below 1.
int SnapValue(int v, int grid);
QPoint SnapPoint(QPoint p, int gridX, int gridY);

// The part of a mouse movement `delta` (from the point up to which movement was applied) that a
// drag acts on: all of it without snapping; with snapping nothing until one axis has moved a
// whole grid cell, then each axis in whole cells (toward zero). The rest carries over.
QPoint DragStep(QPoint delta, bool snap, int gridX, int gridY);

// The least size of an object of `kind` in the designer (a Balloon keeps room for its tail and
// corners: 40 x 40; every other kind 1 x 1).
QSize KindLeastSize(TObjectType kind);

// The bounds after a drag step `d` on the part `hit` grabbed (0 body, 1..8 a handle). A resize
// keeps at least one grid cell of width and height, and at least `least`.
QRect ApplyDragStep(const QRect& bounds, int hit, QPoint d, int gridX, int gridY,
                    QSize least = QSize(0, 0));
// Keeps at least one grid cell of the object inside a parent of `parent` size.
QRect KeepInsideParent(const QRect& bounds, QSize parent, int gridX, int gridY);

// The align commands; the reference is the focused object.
enum class TAlignKind { Left, Center, Right, Top, Middle, Bottom };
// The top-left corner that `bounds` takes when aligned to `reference`.
QPoint AlignedPosition(TAlignKind kind, const QRect& reference, const QRect& bounds);

// Where a pasted object lands in a container of `container` size: moved by `offset` less the
// copied group's smallest left and top (`groupOrigin`), then kept inside the container's right
// and bottom edges, and never at a negative position.
QPoint PastePosition(const QRect& copied, QPoint groupOrigin, int offset, QSize container);

// The band of a band selection from the press point to the mouse, with left <= right and
// top <= bottom; both corners are inside.
QRect BandRect(QPoint from, QPoint to);

// What a file dragged from the project's files may be dropped on.
struct TDroppedFile {
  bool Exists = false;
  bool IsFolder = false;
  std::u16string_view Extension;  // without its dot; empty for none
};
bool AcceptsFileDrop(TObjectType kind, const TDroppedFile& file);

}  // namespace ks
