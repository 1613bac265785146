/*
 * Builds Qt menus and menu bars from menu item records. FillMenu and FillMenuBar both go through
 * AddItemsTo, which skips null and hidden records, turns "-" captions into separators and hands
 * every other record to MakeAction. MakeAction makes a sub-menu (recursing through AddItems) for a
 * record with sub-items, or else a plain action whose trigger passes the record itself to the
 * callback. Radio items share one exclusive QActionGroup per group index, held in a map that lives
 * for a single AddItemsTo call. ShortCutToKeySequence splits a stored short-cut into modifier bits
 * and a low-byte key, which KeyOfVirtualKey maps to a Qt key.
 */
#include "objects/Menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <map>
#include <utility>

#include "core/text/Utf.h"

namespace ks {
namespace {

QString Text(const std::u16string& s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// Maps a low-byte key code to a Qt key and may add KeypadModifier to `modifiers`. Returns 0 when
// there is no mapping, and ShortCutToKeySequence then returns an empty sequence.
int KeyOfVirtualKey(int vk, Qt::KeyboardModifiers& modifiers) {
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;  // same codes in Qt
  // A code in this range maps by its offset: 0x72 gives Key_F1 + 2, which is Key_F3.
  if (vk >= 0x70 && vk <= 0x87) return Qt::Key_F1 + (vk - 0x70);
  // These codes become plain digit keys marked as keypad keys: 0x65 gives Key_5 with
  // KeypadModifier.
  if (vk >= 0x60 && vk <= 0x69) {
    modifiers |= Qt::KeypadModifier;
    return Qt::Key_0 + (vk - 0x60);
  }
  // Built once, on the first call that gets this far. Several targets appear twice (for example
  // 0x6D and 0xBD both give Key_Minus), and only the keypad flag below tells such pairs apart.
  static const std::map<int, int> kKeys = {
      {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},     {0x0D, Qt::Key_Return},
      {0x13, Qt::Key_Pause},     {0x1B, Qt::Key_Escape},  {0x20, Qt::Key_Space},
      {0x21, Qt::Key_PageUp},    {0x22, Qt::Key_PageDown}, {0x23, Qt::Key_End},
      {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},    {0x26, Qt::Key_Up},
      {0x27, Qt::Key_Right},     {0x28, Qt::Key_Down},    {0x2D, Qt::Key_Insert},
      {0x2E, Qt::Key_Delete},    {0x6A, Qt::Key_Asterisk}, {0x6B, Qt::Key_Plus},
      {0x6D, Qt::Key_Minus},     {0x6E, Qt::Key_Period},  {0x6F, Qt::Key_Slash},
      {0xBA, Qt::Key_Semicolon}, {0xBB, Qt::Key_Equal},   {0xBC, Qt::Key_Comma},
      {0xBD, Qt::Key_Minus},     {0xBE, Qt::Key_Period},  {0xBF, Qt::Key_Slash},
      {0xC0, Qt::Key_QuoteLeft}, {0xDB, Qt::Key_BracketLeft}, {0xDC, Qt::Key_Backslash},
      {0xDD, Qt::Key_BracketRight}, {0xDE, Qt::Key_Apostrophe}};
  const auto it = kKeys.find(vk);
  if (it == kKeys.end()) return 0;
  if (vk >= 0x6A && vk <= 0x6F) modifiers |= Qt::KeypadModifier;
  return it->second;
}

// Declared ahead because MakeAction and AddItems call each other for nested sub-menus.
void AddItems(QMenu& menu, const TKsMenuItems& items, const TMenuItemClick& onClick);

// One item as an action of `owner` (a menu or the bar); sub-items make it a sub-menu.
QAction* MakeAction(QWidget& owner, const TKsMenuItem& item, const TMenuItemClick& onClick,
                    std::map<int, QActionGroup*>& groups) {
  QAction* action = nullptr;
  // The sub-menu is owned by `owner`, and its menuAction is returned so that the owner shows an
  // entry that opens it. No click callback is connected for such an entry.
  if (!item.Items.empty()) {
    auto* sub = new QMenu(Text(item.Caption), &owner);
    AddItems(*sub, item.Items, onClick);
    action = sub->menuAction();
  } else {
    action = new QAction(Text(item.Caption), &owner);
    // The lambda keeps a pointer to the record, not a copy, so the callback receives the caller's
    // own record.
    const TKsMenuItem* record = &item;
    // Because `action` is the context object, the connection ends when the action is destroyed.
    QObject::connect(action, &QAction::triggered, action, [record, onClick, action] {
      // Without automatic checking the mark stays what the record says.
      if (!record->AutoCheck && action->isCheckable()) action->setChecked(record->Checked);
      if (onClick) onClick(*record);
    });
  }
  action->setEnabled(item.Enabled);
  const std::u16string hint = item.VisibleHint();
  if (!hint.empty()) action->setStatusTip(Text(hint));
  // A short-cut of 0, or one whose key has no mapping, yields an empty sequence, which leaves the
  // action without a short-cut.
  action->setShortcut(ShortCutToKeySequence(item.ShortCut));
  // A plain unchecked item stays non-checkable. Checked, auto-checking and radio items get a check
  // mark.
  if (item.Checked || item.AutoCheck || item.RadioItem) {
    action->setCheckable(true);
    action->setChecked(item.Checked);
  }
  if (item.RadioItem) {
    // operator[] inserts a null pointer the first time a group index is seen, and the block below
    // replaces it with a group owned by `owner`. Two radio items with GroupIndex 3 on the same
    // level exclude each other. A sub-menu's items fill a separate map, so they never join a group
    // of the parent level.
    QActionGroup*& group = groups[item.GroupIndex];
    if (!group) {
      group = new QActionGroup(&owner);
      group->setExclusive(true);
    }
    group->addAction(action);
  }
  if (item.Default) {
    QFont font = action->font();
    font.setBold(true);
    action->setFont(font);
  }
  return action;
}

// Adds the items to a menu or a menu bar; both take actions and separators the same way.
template <class Owner>
void AddItemsTo(Owner& owner, const TKsMenuItems& items, const TMenuItemClick& onClick) {
  std::map<int, QActionGroup*> groups;
  for (const auto& item : items) {
    // Null and hidden records leave no trace, not even a separator.
    if (!item || !item->Visible) continue;
    // Only a caption of exactly "-" makes a separator. All other fields of that record are
    // ignored.
    if (item->Caption == u"-") {
      owner.addSeparator();
      continue;
    }
    owner.addAction(MakeAction(owner, *item, onClick, groups));
  }
}

void AddItems(QMenu& menu, const TKsMenuItems& items, const TMenuItemClick& onClick) {
  AddItemsTo(menu, items, onClick);
}

}  // namespace

QKeySequence ShortCutToKeySequence(std::int16_t shortCut) {
  // Reads the value as unsigned so that the 0x8000 bit is tested correctly even though the stored
  // int16 is negative. For example, 0x4041 gives Ctrl plus Key_A.
  const auto code = static_cast<std::uint16_t>(shortCut);
  if (code == 0) return {};
  Qt::KeyboardModifiers modifiers;
  if (code & 0x2000) modifiers |= Qt::ShiftModifier;
  if (code & 0x4000) modifiers |= Qt::ControlModifier;
  if (code & 0x8000) modifiers |= Qt::AltModifier;
  // Only the low byte is the key. Bits 0x0100 to 0x1FFF are ignored.
  const int key = KeyOfVirtualKey(code & 0xFF, modifiers);
  if (key == 0) return {};
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

void FillMenu(QMenu& menu, const TKsMenuItems& items, const TMenuItemClick& onClick) {
  AddItems(menu, items, onClick);
}

void FillMenuBar(QMenuBar& bar, const TKsMenuItems& items, const TMenuItemClick& onClick) {
  AddItemsTo(bar, items, onClick);
}

}  // namespace ks
