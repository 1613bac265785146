#pragma once
// Menus from menu item records: a form's main menu bar and an object's popup menu. A click on an
// item hands the item's record to the callback, which unpacks and runs its actions.
#include <QKeySequence>
#include <functional>

#include "core/model/MenuItem.h"

class QMenu;
class QMenuBar;

namespace ks {

using TMenuItemClick = std::function<void(const TKsMenuItem& item)>;

// The stored short-cut (the platform's virtual key in the low byte, Shift 0x2000, Ctrl 0x4000,
// Alt 0x8000) as a key sequence; empty for 0 or a key without an equivalent.
QKeySequence ShortCutToKeySequence(std::int16_t shortCut);

// Appends the items (and their sub-items) to `menu`. A caption "-" is a separator; radio items of
// one group index exclude each other; checked items show their mark; the default item is bold;
// hidden items are left out. The records must outlive the menu.
void FillMenu(QMenu& menu, const TKsMenuItems& items, const TMenuItemClick& onClick);
// The top-level items as the menu bar's menus (an item without sub-items is a plain action).
void FillMenuBar(QMenuBar& bar, const TKsMenuItems& items, const TMenuItemClick& onClick);

}  // namespace ks
