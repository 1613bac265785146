/*
 * Pure geometry for the design surface, with no widgets touched. Handle centres feed the hit
 * areas, HandleAt and HitTestObject resolve a point to a handle or body, and the hit value then
 * picks the cursor and tells ApplyDragStep which edges a drag step moves. DragStep decides how
 * much of a mouse movement applies under snapping, KeepInsideParent limits moves, and the
 * remaining helpers cover align, paste positions, band selection and file drops.
 */
#include "designer/SurfaceGeometry.h"

#include <algorithm>
#include <cstdlib>

#include "core/objects/KindTable.h"
#include "core/text/Utf.h"

namespace ks {

namespace {

// Handles on the right edge (3, 4, 5) and on the bottom edge (5, 6, 7).
bool OnRightEdge(int handle) { return handle >= 3 && handle <= 5; }
bool OnBottomEdge(int handle) { return handle >= 5 && handle <= 7; }

// Each extension is compared through SameText.
bool OneOf(std::u16string_view ext, std::initializer_list<std::u16string_view> list) {
  return std::any_of(list.begin(), list.end(), [&](std::u16string_view e) { return SameText(ext, e); });
}

}  // namespace

// Halves are integer divisions: for (10, 20, 31, 15) the middle handles sit at x 25 and y 27, the
// far edge at x 41 and y 35.
std::array<QPoint, kHandleCount> HandleCentres(const QRect& r) {
  const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
  return {QPoint(x, y),         QPoint(x + w / 2, y),     QPoint(x + w, y),
          QPoint(x + w, y + h / 2), QPoint(x + w, y + h), QPoint(x + w / 2, y + h),
          QPoint(x, y + h),     QPoint(x, y + h / 2)};
}

QRect HandleSquare(QPoint centre) {
  return QRect(centre.x() - kHandleHalf, centre.y() - kHandleHalf, 2 * kHandleHalf + 1,
               2 * kHandleHalf + 1);
}

QRect HandleHitArea(int handle, QPoint centre) {
  // The shift moves the area one pixel toward the object's inside on the right and bottom edges,
  // whose centres lie on x + w and y + h; handle 4 centred at x 41 covers x 36..44.
  const int left = centre.x() - kHandleHalf - (OnRightEdge(handle) ? 1 : 0);
  const int top = centre.y() - kHandleHalf - (OnBottomEdge(handle) ? 1 : 0);
  return QRect(left, top, 2 * kHandleHalf + 1, 2 * kHandleHalf + 1);
}

int HandleAt(const QRect& bounds, QPoint p) {
  const auto centres = HandleCentres(bounds);
  // Counting down makes the highest handle number win where the areas of a small object overlap.
  for (int handle = kHandleCount; handle >= 1; --handle)
    if (HandleHitArea(handle, centres[handle - 1]).contains(p)) return handle;
  return 0;
}

int HitTestObject(const QRect& bounds, const QRect& visible, bool selected, QPoint p) {
  // Handles come first, so on a selected object they win over the body they overlap.
  if (selected)
    if (const int handle = HandleAt(bounds, p)) return handle;
  // QRect::contains leaves out the right and bottom edges (x + width, y + height).
  return visible.contains(p) ? kHitBody : kHitNone;
}

// Opposite handles share a cursor: 1 and 5 the falling diagonal, 3 and 7 the rising one; 0 and -1
// get the arrow.
Qt::CursorShape HandleCursor(int hit) {
  switch (hit) {
    case 1:
    case 5: return Qt::SizeFDiagCursor;
    case 2:
    case 6: return Qt::SizeVerCursor;
    case 3:
    case 7: return Qt::SizeBDiagCursor;
    case 4:
    case 8: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
  }
}

// With grid 8, 13 becomes (13 + 4) / 8 * 8 = 16 and 11 becomes 8.
int SnapValue(int v, int grid) {
  if (grid < 1) return v;
  return (v + grid / 2) / grid * grid;
}

QPoint SnapPoint(QPoint p, int gridX, int gridY) {
  return QPoint(SnapValue(p.x(), gridX), SnapValue(p.y(), gridY));
}

QPoint DragStep(QPoint delta, bool snap, int gridX, int gridY) {
  if (!snap || gridX < 1 || gridY < 1) return delta;
  // With grid 8, (5, -3) gives nothing, (13, -3) gives (8, 0) and (-13, 3) gives (-8, 0).
  if (std::abs(delta.x()) < gridX && std::abs(delta.y()) < gridY) return {};
  return QPoint(delta.x() / gridX * gridX, delta.y() / gridY * gridY);
}

QSize KindLeastSize(TObjectType kind) {
  const TKindSize& size = KindInfo(kind).Size;
  return QSize(size.MinWidth, size.MinHeight);
}

QRect ApplyDragStep(const QRect& bounds, int hit, QPoint d, int gridX, int gridY, QSize least) {
  int left = bounds.x(), top = bounds.y(), width = bounds.width(), height = bounds.height();
  const int dx = d.x(), dy = d.y();
  // Handles on the left or top add the delta to the position and take it from the size, so the
  // opposite edge stays in place.
  switch (hit) {
    case 0: left += dx; top += dy; break;
    case 1: left += dx; width -= dx; top += dy; height -= dy; break;
    case 2: top += dy; height -= dy; break;
    case 3: top += dy; height -= dy; width += dx; break;
    case 4: width += dx; break;
    case 5: width += dx; height += dy; break;
    case 6: height += dy; break;
    case 7: left += dx; width -= dx; height += dy; break;
    case 8: left += dx; width -= dx; break;
    default: break;
  }
  // Body moves (0) and unknown parts keep their size; the grid minimum applies before `least`, so
  // the larger of the two wins.
  if (hit >= 1 && hit <= kHandleCount) {
    if (width <= gridX) width = gridX;
    if (height <= gridY) height = gridY;
    width = std::max(width, least.width());
    height = std::max(height, least.height());
  }
  return QRect(left, top, width, height);
}

QRect KeepInsideParent(const QRect& bounds, QSize parent, int gridX, int gridY) {
  int left = bounds.x(), top = bounds.y();
  // left >= gridX - width keeps the right edge at gridX or more; with width 50 and grid 8, left
  // may go down to -42. The upper limits are applied last, so they win in a parent too small for
  // both.
  if (left < gridX - bounds.width()) left = gridX - bounds.width();
  if (top < gridY - bounds.height()) top = gridY - bounds.height();
  if (left > parent.width() - gridX) left = parent.width() - gridX;
  if (top > parent.height() - gridY) top = parent.height() - gridY;
  return QRect(left, top, bounds.width(), bounds.height());
}

QPoint AlignedPosition(TAlignKind kind, const QRect& reference, const QRect& bounds) {
  const int L = reference.x(), T = reference.y(), W = reference.width(), H = reference.height();
  const int w = bounds.width(), h = bounds.height();
  QPoint p = bounds.topLeft();
  switch (kind) {
    case TAlignKind::Left: p.setX(L); break;
    // Integer halves: reference x 10 and width 31 with a width of 10 put x at 10 + 15 - 5 = 20.
    // Each kind changes only one axis.
    case TAlignKind::Center: p.setX(L + W / 2 - w / 2); break;
    case TAlignKind::Right: p.setX(L + W - w); break;
    case TAlignKind::Top: p.setY(T); break;
    case TAlignKind::Middle: p.setY(T + H / 2 - h / 2); break;
    case TAlignKind::Bottom: p.setY(T + H - h); break;
  }
  return p;
}

QPoint PastePosition(const QRect& copied, QPoint groupOrigin, int offset, QSize container) {
  int left = copied.x() + offset - groupOrigin.x();
  int top = copied.y() + offset - groupOrigin.y();
  // Copied at (100, 50) with size 40 x 30, origin (90, 40) and offset 8 gives (18, 18); in a
  // container 50 wide, 18 + 40 > 50 pulls left to 10. A copy larger than the container ends at 0,
  // since the zero floor comes last.
  if (left + copied.width() > container.width()) left = container.width() - copied.width();
  if (top + copied.height() > container.height()) top = container.height() - copied.height();
  return QPoint(std::max(left, 0), std::max(top, 0));
}

// The two-point QRect includes both corners, so from (5, 5) to (2, 9) gives x 2..5, y 5..9, a size
// of 4 x 5.
QRect BandRect(QPoint from, QPoint to) {
  return QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
               QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
}

// A file that does not exist is refused for every kind; the buttons, texts, label and browser
// accept anything else, folders included.
bool AcceptsFileDrop(TObjectType kind, const TDroppedFile& file) {
  if (!file.Exists) return false;
  const bool plainFile = !file.IsFolder;
  switch (kind) {
    case otImage:
    case otShape:
      return plainFile && OneOf(file.Extension, {u"gif", u"png", u"jpg", u"jpeg", u"bmp", u"tif",
                                                 u"tiff", u"ico", u"emf", u"wmf"});
    case otStandardButton:
    case otImageButton:
    case otSimpleText:
    case otFadeButton:
    case otLabel:
    case otWebBrowser: return true;
    // A slide show takes only folders; the media player takes any file with an extension.
    case otSlideShow: return file.IsFolder;
    case otMediaPlayer: return plainFile && !file.Extension.empty();
    case otFlashPlayer: return plainFile && SameText(file.Extension, u"swf");
    case otPDFReader: return plainFile && SameText(file.Extension, u"pdf");
    default: return false;
  }
}

}  // namespace ks
