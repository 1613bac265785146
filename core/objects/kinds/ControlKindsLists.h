#pragma once
// ListView and TreeView. Their items are records of their own that carry an icon and an action
// list, and nest: a list item holds child items, a tree node holds child nodes and the items that
// its associated ListView shows while the node is selected. Nesting goes through the archive, so
// it is capped at the archive's nesting depth, and every stored count is checked against the
// bytes left before any item is made.
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/ActionsStream.h"
#include "core/model/Colors.h"
#include "core/objects/PropertyRecord.h"
#include "core/stream/Font.h"
#include "core/stream/Picture.h"

namespace ks {

// One list item or the item part of a tree node.
struct TListViewItem {
  static constexpr TStreamCodes kStreamCodes{5443, 5444};
  // Version, name, caption, empty picture, selected, sub-items, empty action list, no items.
  static constexpr std::size_t kMinStoredBytes = 4 + 4 + 4 + 4 + 1 + 4 + 4 + 4;

  std::u16string Name;
  std::u16string Caption;
  TPicture Icon;
  bool Selected = false;
  std::u16string SubItems;  // the sub-item texts, as lines
  // Runs when the item is selected.
  TKsActions ObjectItemActions;
  // A list item's child items; a tree node's items for the associated ListView.
  std::vector<TListViewItem> ListViewItems;
};

template <class Ar>
void visit(Ar& ar, TListViewItem& item) {
  ar.Version(0);
  ar("Name", item.Name);
  ar("Caption", item.Caption);
  ar("Icon", item.Icon);
  ar("Selected", item.Selected);
  ar("SubItems", item.SubItems);
  ar("ObjectItemActions", item.ObjectItemActions);
  ar("ListViewItems", item.ListViewItems);
}

// A tree node: its item, then its child nodes.
struct TTreeViewNode {
  static constexpr TStreamCodes kStreamCodes{5449, 5450};
  static constexpr std::size_t kMinStoredBytes = TListViewItem::kMinStoredBytes + 4;

  TListViewItem Item;
  std::vector<TTreeViewNode> Nodes;
};

template <class Ar>
void visit(Ar& ar, TTreeViewNode& node) {
  ar("Item", node.Item);
  ar("Nodes", node.Nodes);
}

// A column of a ListView in report view.
struct TListViewColumn {
  static constexpr TStreamCodes kStreamCodes{5445, 5446};
  static constexpr std::size_t kMinStoredBytes = 4 + 1 + 1 + 4 + 4 * 5;

  std::uint8_t Alignment = 0;  // 0 left, 1 right, 2 centre
  bool AutoSize = false;
  std::u16string Caption;
  std::int32_t ImageIndex = -1;
  std::int32_t MaxWidth = 0;
  std::int32_t MinWidth = 0;
  std::int32_t Tag = 0;
  std::int32_t Width = 50;
};

template <class Ar>
void visit(Ar& ar, TListViewColumn& c) {
  ar.Version(0);
  ar("Alignment", c.Alignment);
  ar("AutoSize", c.AutoSize);
  ar("Caption", c.Caption);
  ar("ImageIndex", c.ImageIndex);
  ar("MaxWidth", c.MaxWidth);
  ar("MinWidth", c.MinWidth);
  ar("Tag", c.Tag);
  ar("Width", c.Width);
}

// Hot-track styles of a ListView, one bit each.
enum TListHotTrackStyle : std::uint8_t { htHandPoint, htUnderlineCold, htUnderlineHot };
template <>
struct TEnumTraits<TListHotTrackStyle> {
  static constexpr int kCount = 3;
};
using TListHotTrackStyles = TSmallSet<TListHotTrackStyle>;

// The head that list and tree views share: how the items and their icons look.
struct TItemViewLook {
  TItemViewLook(std::int32_t iconSize, bool hotTrack)
      : IconWidth(iconSize), IconHeight(iconSize), HotTrack(hotTrack) {}

  // Icon cells are masked with this colour when it is a plain colour; clNone: not masked.
  TColor IconTransparentColor = clNone;
  TFont Font;
  std::uint8_t BorderStyle = 1;  // 0 none, 1 single
  TColor BackColor = clWindow;
  std::int32_t IconWidth;
  std::int32_t IconHeight;
  bool HotTrack;
};

template <class Ar>
void visit(Ar& ar, TItemViewLook& look) {
  ar("IconTransparentColor", look.IconTransparentColor);
  ar("Font", look.Font);
  ar("BorderStyle", look.BorderStyle);
  ar("BackColor", look.BackColor);
  ar("IconWidth", look.IconWidth);
  ar("IconHeight", look.IconHeight);
  ar("HotTrack", look.HotTrack);
}

struct TKsListViewProps : TPropertyRecordOf<TKsListViewProps, otListView>, TItemViewLook {
  TKsListViewProps() : TItemViewLook(32, false) {}

  TListHotTrackStyles HotTrackStyles{htHandPoint, htUnderlineHot};
  std::vector<TListViewColumn> Columns;
  std::vector<TListViewItem> Items;
  bool ColumnClick = false;
  bool GridLines = false;
  bool HideSelection = false;
  bool RowSelect = false;
  bool ShowColumnHeaders = true;
  std::uint8_t SortType = 0;   // 0 none, 1 by data, 2 by text, 3 both
  std::uint8_t ViewStyle = 0;  // 0 icon, 1 small icon, 2 list, 3 report
  bool TabStop = true;
  // Not stored: the index of the item selected last, -1 for none.
  std::int32_t LastItem = -1;
};

template <class Ar>
void visit(Ar& ar, TKsListViewProps& p, std::int32_t) {
  visit(ar, static_cast<TItemViewLook&>(p));
  ar("HotTrackStyles", p.HotTrackStyles);
  ar("Columns", p.Columns);
  ar("Items", p.Items);
  ar("ColumnClick", p.ColumnClick);
  ar("GridLines", p.GridLines);
  ar("HideSelection", p.HideSelection);
  ar("RowSelect", p.RowSelect);
  ar("ShowColumnHeaders", p.ShowColumnHeaders);
  ar("SortType", p.SortType);
  ar("ViewStyle", p.ViewStyle);
  ar("TabStop", p.TabStop);
  if constexpr (Ar::kIsReading) p.LastItem = -1;
}

struct TKsTreeViewProps : TPropertyRecordOf<TKsTreeViewProps, otTreeView>, TItemViewLook {
  TKsTreeViewProps() : TItemViewLook(18, true) {}

  bool ShowRoot = true;
  bool ShowButtons = true;
  bool ShowLines = true;
  bool TabStop = true;
  // Nodes above this level are expanded after loading.
  std::int32_t ExpandLevels = 1;
  // The name of the ListView object that shows the selected node's items.
  std::u16string AssociatedListView;
  std::vector<TTreeViewNode> Nodes;
};

template <class Ar>
void visit(Ar& ar, TKsTreeViewProps& p, std::int32_t) {
  visit(ar, static_cast<TItemViewLook&>(p));
  ar("ShowRoot", p.ShowRoot);
  ar("ShowButtons", p.ShowButtons);
  ar("ShowLines", p.ShowLines);
  ar("TabStop", p.TabStop);
  ar("ExpandLevels", p.ExpandLevels);
  ar("AssociatedListView", p.AssociatedListView);
  ar("Nodes", p.Nodes);
}

}  // namespace ks
