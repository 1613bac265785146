/*
 * Maps stored cursor numbers onto Qt's shapes. Several numbers share a shape, for example -11 and
 * -17 both give the wait cursor. Numbers with no case, including 0 and -2, fall to the default
 * arrow.
 */
#include "objects/Cursors.h"

namespace ks {

Qt::CursorShape CursorShapeOf(TCursor cursor) {
  switch (cursor) {
    case -1: return Qt::BlankCursor;
    case -3: return Qt::CrossCursor;
    case -4: return Qt::IBeamCursor;
    case -5:  // the all-directions size cursor of older files
    case -22: return Qt::SizeAllCursor;
    case -6: return Qt::SizeBDiagCursor;
    case -7: return Qt::SizeVerCursor;
    case -8: return Qt::SizeFDiagCursor;
    case -9: return Qt::SizeHorCursor;
    case -10: return Qt::UpArrowCursor;
    case -11:
    case -17: return Qt::WaitCursor;
    case -12:
    case -16: return Qt::DragMoveCursor;
    case -13:
    case -18: return Qt::ForbiddenCursor;
    case -14: return Qt::SplitHCursor;
    case -15: return Qt::SplitVCursor;
    case -19: return Qt::BusyCursor;
    case -20: return Qt::WhatsThisCursor;
    case -21: return Qt::PointingHandCursor;
    // The default also covers -2, the explicit arrow.
    default: return Qt::ArrowCursor;
  }
}

}  // namespace ks
