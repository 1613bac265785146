// List and tree views: nodes expanded above ExpandLevels, a node's selection running the change
// list, filling the associated list view and then running the node's own actions (only when
// running), list items that run their actions once per new selection, list items that select the
// tree node they stand for, a failed copy that leaves the list as it was, and the icon cells.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTableView>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/Clock.h"
#include "core/objects/kinds/ContainerKinds.h"
#include "core/objects/kinds/ControlKinds.h"
#include "core/report/Messages.h"
#include "objects/ItemViewControls.h"
#include "render/Color.h"
#include "tests/objects/NullEvents.h"
#include "tests/objects/ViewFixture.h"

namespace ks {
namespace {

using test::ViewForm;

// Each item's action list is told apart by its length.
TKsActions ActionsOfLength(int n) {
  TKsActions actions;
  // The kind of action is never read back, only the count, so a length of zero or less leaves the
  // list empty.
  for (int i = 0; i < n; ++i) actions.Add(ctArithmetic);
  return actions;
}

TListViewItem Item(std::u16string caption, int actions = 0) {
  TListViewItem item;
  // Name is copied before Caption takes the string by move; in the other order Name would receive
  // a moved-from string.
  item.Name = caption;
  item.Caption = std::move(caption);
  item.ObjectItemActions = ActionsOfLength(actions);
  return item;
}

// A node's actions and list items live on its Item; children default to none and actions to zero,
// so Node(u"B") is a bare leaf.
TTreeViewNode Node(std::u16string caption, std::vector<TTreeViewNode> children = {},
                   int actions = 0) {
  TTreeViewNode node;
  node.Item = Item(std::move(caption), actions);
  node.Nodes = std::move(children);
  return node;
}

// Writes down the change lists and item action lists the window is asked to run, with the number
// of items the list view shows at that moment.
class ItemEvents final : public test::NullEvents {
 public:
  // Each entry is what was asked, then the action count and a colon when there is one, then the
  // object's name, then a slash and the list's item count when one is known; for example
  // "Actions2:Tree/3" means a two-action list ran for Tree while the list showed three items.
  std::vector<std::string> Lines;
  // Stays null unless a test sets it, in which case no count is appended.
  TKsObject* List = nullptr;

  void OnObjectChange(TKsObject& o) override { Add("Change:", 0, o); }
  void OnObjectItemActions(TKsObject& o, const TKsActions& actions) override {
    Add("Actions", actions.size(), o);
  }
  void OnObjectDblClick(TKsObject& o) override { Add("DblClick:", 0, o); }

 private:
  void Add(const char* what, std::size_t n, TKsObject& o) {
    QString line = QString::fromLatin1(what);
    // A zero count adds nothing, so "Change:" and "DblClick:" carry their own colon and "Actions"
    // gets its colon after the number.
    if (n > 0) line += QString::number(n) + u':';
    line += QString::fromStdU16String(o.ObjectName);
    // The count is read only once the list object has a control, so lines written before the form
    // is built carry no slash.
    if (List && ControlOf(*List))
      line += u'/' + QString::number(ViewForm::ViewOf<TKsListView>(*List).ItemCount());
    Lines.push_back(line.toStdString());
  }
};

// Counts the messages instead of showing them, so a test can assert that a failure was reported
// without a dialog appearing.
class Discard final : public IMessageSink {
 public:
  int Count = 0;
  void ShowMessage(std::u16string_view, std::u16string_view, TMessageIcon) override { ++Count; }
};

// A form with a tree view "Tree" and, when asked, its associated list view "List" placed in a
// panel (the name is found among all the form's objects).
struct TreeForm {
  explicit TreeForm(bool running, std::vector<TTreeViewNode> nodes, bool withList = true)
      : Form(running) {
    // The event sink is set before any object is added, so every object on the form reports into
    // Events.
    Form.Context.Events = &Events;
    Tree = &Form.Add(otTreeView, u"Tree", QRect(0, 0, 150, 200));
    TreeProps().Nodes = std::move(nodes);
    // The tree names "List" even when withList is false; the form then simply has no object of
    // that name.
    TreeProps().AssociatedListView = u"List";
    if (withList) {
      TKsObject& panel = Form.Add(otPanel, u"Holder", QRect(160, 0, 200, 200));
      List = &Form.Add(panel, otListView, u"List", QRect(0, 0, 200, 200));
      // From here on, every recorded line carries the list's current item count.
      Events.List = List;
    }
  }
  TKsTreeViewProps& TreeProps() { return ViewForm::PropsOf<TKsTreeViewProps>(*Tree); }
  TKsListViewProps& ListProps() { return ViewForm::PropsOf<TKsListViewProps>(*List); }
  TKsTreeView& TreeView() { return ViewForm::ViewOf<TKsTreeView>(*Tree); }
  TKsListView& ListView() { return ViewForm::ViewOf<TKsListView>(*List); }

  ViewForm Form;
  ItemEvents Events;
  TKsObject* Tree = nullptr;
  TKsObject* List = nullptr;
};

TEST(TreeView, ExpandsTheLevelsAboveExpandLevels) {
  struct Case {
    int levels;
    std::vector<bool> expanded;  // A, A1, A11
  };
  // ExpandLevels n opens the nodes on the first n levels: 0 opens none, 1 only A, 2 A and A1, and
  // 5, deeper than the tree, opens all three; the leaf A111 is not checked.
  for (const Case& c : {Case{0, {false, false, false}}, Case{1, {true, false, false}},
                        Case{2, {true, true, false}}, Case{5, {true, true, true}}}) {
    TreeForm t(true, {Node(u"A", {Node(u"A1", {Node(u"A11", {Node(u"A111")})})}), Node(u"B")},
               false);
    t.TreeProps().ExpandLevels = c.levels;
    ASSERT_TRUE(t.Form.Build());
    std::vector<bool> expanded;
    for (const TNodePath& path : {TNodePath{0}, TNodePath{0, 0}, TNodePath{0, 0, 0}})
      expanded.push_back(t.TreeView().ItemAt(path)->isExpanded());
    EXPECT_EQ(expanded, c.expanded) << c.levels;
    // Even with ExpandLevels 0 the fourth level is built as an item; the setting governs only
    // expansion.
    EXPECT_EQ(t.TreeView().ItemAt({0, 0, 0, 0})->text(0), "A111");
  }
}

TEST(TreeView, BranchesShowLinesAndButtonsAsAsked) {
  // Marks in the branch column of the top-level rows, for each setting.
  auto marks = [](bool lines, bool buttons) {
    TreeForm t(true, {Node(u"A", {Node(u"A1")}), Node(u"B", {Node(u"B1")})}, false);
    t.TreeProps().ShowLines = lines;
    t.TreeProps().ShowButtons = buttons;
    // With no node open, A1 and B1 stay hidden, so the united rectangle spans just the two
    // top-level rows.
    t.TreeProps().ExpandLevels = 0;
    EXPECT_TRUE(t.Form.Build());
    t.Form.Window->show();
    QTreeWidget& tree = t.TreeView();
    // Converted to RGB32 so each pixel carries full alpha, like the palette's rgb(), and the
    // comparison is like for like.
    const QImage image = tree.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb base = tree.palette().color(QPalette::Base).rgb();
    const QRect rows =
        tree.visualItemRect(tree.topLevelItem(0)).united(tree.visualItemRect(tree.topLevelItem(1)));
    int count = 0;
    for (int y = rows.top(); y <= rows.bottom(); ++y)
      for (int x = 0; x < tree.indentation(); ++x) count += image.pixel(x, y) != base;
    return count;
  };
  const int none = marks(false, false);
  const int lines = marks(true, false);
  const int buttons = marks(false, true);
  const int both = marks(true, true);
  EXPECT_EQ(none, 0);
  EXPECT_GT(lines, 0);
  EXPECT_GT(buttons, 0);
  // Buttons drawn over the lines must add marks beyond those of the lines alone.
  EXPECT_GT(both, lines);
}

std::vector<TTreeViewNode> ThreeItemTree() {
  // Every node's action list has its own length (A 2, A1 4, A2 5, B 3, the item "only" 1), so a
  // recorded line shows whose actions ran.
  TTreeViewNode a = Node(u"A", {Node(u"A1", {}, 4), Node(u"A2", {}, 5)}, 2);
  a.Item.ListViewItems = {Item(u"first"), Item(u"second"), Item(u"third")};
  TTreeViewNode b = Node(u"B", {}, 3);
  b.Item.ListViewItems = {Item(u"only", 1)};
  return {std::move(a), std::move(b)};
}

TEST(TreeView, SelectingANodeRunsTheChangeThenFillsTheListThenRunsItsActions) {
  // Running, selecting A records the change while the list is still empty (0), then A's two
  // actions with its three items; selecting B records the change while A's three items remain,
  // then B's three actions with one item. While designing nothing is recorded, yet the list is
  // filled and the selection stored all the same.
  for (const bool running : {true, false}) {
    TreeForm t(running, ThreeItemTree());
    ASSERT_TRUE(t.Form.Build());
    t.TreeView().SelectNode({0});
    t.TreeView().SelectNode({1});
    // The change list sees the list of the node before; the node's actions the new list.
    const std::vector<std::string> expected =
        running ? std::vector<std::string>{"Change:Tree/0", "Actions2:Tree/3", "Change:Tree/3",
                                           "Actions3:Tree/1"}
                : std::vector<std::string>{};
    EXPECT_EQ(t.Events.Lines, expected);
    EXPECT_EQ(t.ListView().ItemCount(), 1);
    EXPECT_EQ(t.ListView().ItemText(0), "only");
    // The selection is in the record.
    EXPECT_FALSE(t.TreeProps().Nodes[0].Item.Selected);
    EXPECT_TRUE(t.TreeProps().Nodes[1].Item.Selected);
  }
}

TEST(TreeView, ListItemsStandForTheNodesChildrenAndSelectThem) {
  TreeForm t(true, ThreeItemTree());
  ASSERT_TRUE(t.Form.Build());
  t.TreeView().SelectNode({0});
  ASSERT_EQ(t.ListView().ItemCount(), 3);
  // Named after the child they stand for, where there is one.
  EXPECT_EQ(t.ListProps().Items[0].Name, u"A1");
  EXPECT_EQ(t.ListProps().Items[1].Name, u"A2");
  EXPECT_EQ(t.ListProps().Items[2].Name, u"third");
  struct Case {
    int row;
    bool doubleClick;
    TNodePath selected;
  };
  // Row 1 chosen with Return selects A2 at {0, 1}; row 0 double-clicked selects A1 at {0, 0}; row
  // 2 leaves the selection on A.
  for (const Case& c : {Case{1, false, {0, 1}}, Case{0, true, {0, 0}}, Case{2, false, {0}}}) {
    // Each round first reselects A, since the previous round may have moved the selection to a
    // child, and the rows must again be A's three items.
    t.TreeView().SelectNode({0});
    QAbstractItemView* view = t.ListView().CurrentView();
    view->setCurrentIndex(view->model()->index(c.row, 0));
    if (c.doubleClick) {
      emit view->doubleClicked(view->model()->index(c.row, 0));
    } else {
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(view, &enter);
    }
    // The third item stands for no child: the selection stays on the node.
    EXPECT_EQ(t.TreeView().SelectedPath(), c.selected) << c.row;
  }
}

TEST(TreeView, AFailedCopyLeavesTheListAsItWas) {
  std::vector<TTreeViewNode> nodes = ThreeItemTree();
  // An item nested deeper than any stored item may be.
  TListViewItem deep = Item(u"deep");
  // Each pass wraps the previous item as the only child of a new "outer", giving a chain of 81
  // items with "deep" at the bottom.
  for (int i = 0; i < 80; ++i) {
    TListViewItem outer = Item(u"outer");
    outer.ListViewItems.push_back(std::move(deep));
    deep = std::move(outer);
  }
  // The deep chain comes after a valid item, so the copy fails partway through B's list.
  nodes[1].Item.ListViewItems = {Item(u"fine"), std::move(deep)};
  TreeForm t(true, std::move(nodes));
  ASSERT_TRUE(t.Form.Build());
  Discard messages;
  ScopedMessageSink sink(messages);
  t.TreeView().SelectNode({0});
  ASSERT_EQ(t.ListView().ItemCount(), 3);
  t.TreeView().SelectNode({1});
  EXPECT_GE(messages.Count, 1);
  // The list keeps A's three items, with the middle caption unchanged, rather than showing part of
  // B's list.
  EXPECT_EQ(t.ListView().ItemCount(), 3);
  ASSERT_EQ(t.ListProps().Items.size(), 3u);
  EXPECT_EQ(t.ListProps().Items[1].Caption, u"second");
  // Building the list again from the current selection fails in the same way and returns false.
  EXPECT_FALSE(t.TreeView().BuildListView());
}

TEST(TreeView, PreparingFillsTheListAndForgetsItsLastItem) {
  TreeForm t(true, ThreeItemTree());
  // The selection is set in the record before the build, so the tree opens with A already
  // selected.
  t.TreeProps().Nodes[0].Item.Selected = true;
  ASSERT_TRUE(t.Form.Build());
  EXPECT_TRUE(t.Events.Lines.empty());  // loading is not a selection
  EXPECT_EQ(t.ListView().ItemCount(), 0);
  // Preparing fills the list from the selected node without recording any event, and resets
  // LastItem to -1 so no list item counts as already chosen.
  t.TreeView().Prepare(1);
  EXPECT_EQ(t.ListView().ItemCount(), 3);
  EXPECT_EQ(t.ListProps().LastItem, -1);
  EXPECT_TRUE(t.Events.Lines.empty());
}

TEST(ListView, AnItemsActionsRunOncePerNewSelection) {
  test::SinkForm<ItemEvents> f(true, otListView, u"List", QRect(0, 0, 193, 193));
  ItemEvents& events = f.Events;
  TKsObject& o = *f.Object;
  ViewForm::PropsOf<TKsListViewProps>(o).Items = {Item(u"one", 1), Item(u"two", 2)};
  ASSERT_TRUE(f.Form.Build());
  auto& view = ViewForm::ViewOf<TKsListView>(o);
  QAbstractItemView* items = view.CurrentView();
  // Selections 0, 0, 1, 0: the repeated 0 is no new selection, and each explicit ItemSelected call
  // is a second report of the same one. That leaves three Change and Actions pairs: one item, two
  // items, then one item again.
  for (const int row : {0, 0, 1, 0}) {
    items->setCurrentIndex(items->model()->index(row, 0));
    view.ItemSelected(row);  // a second report of the same selection
  }
  // No item count appears in these lines because events.List stays null on this form.
  EXPECT_EQ(events.Lines,
            (std::vector<std::string>{"Change:List", "Actions1:List", "Change:List",
                                      "Actions2:List", "Change:List", "Actions1:List"}));
  EXPECT_EQ(ViewForm::PropsOf<TKsListViewProps>(o).LastItem, 0);
  EXPECT_TRUE(ViewForm::PropsOf<TKsListViewProps>(o).Items[0].Selected);
  EXPECT_FALSE(ViewForm::PropsOf<TKsListViewProps>(o).Items[1].Selected);
}

TEST(ListView, TextSortTypesShowItemsByCaptionAndSelectTheirRecords) {
  for (const std::uint8_t sortType : {0, 1, 2, 3}) {
    test::SinkForm<ItemEvents> f(true, otListView, u"List", QRect(0, 0, 193, 193));
    ItemEvents& events = f.Events;
    TKsObject& o = *f.Object;
    auto& p = f.PropsOf<TKsListViewProps>();
    p.SortType = sortType;
    p.Items = {Item(u"pear", 1), Item(u"Apple", 2), Item(u"fig", 3)};
    ASSERT_TRUE(f.Form.Build());
    auto& view = ViewForm::ViewOf<TKsListView>(o);
    // Sort types 0 and 1 keep the record order; types 2 and 3 show the items ordered by caption.
    const bool sorted = sortType >= 2;
    std::vector<QString> shown;
    for (int row = 0; row < view.ItemCount(); ++row) shown.push_back(view.ItemText(row));
    const std::vector<QString> expected = sorted ? std::vector<QString>{"Apple", "fig", "pear"}
                                                 : std::vector<QString>{"pear", "Apple", "fig"};
    EXPECT_EQ(shown, expected);
    // The first row shown runs the actions of its own item.
    QAbstractItemView* items = view.CurrentView();
    items->setCurrentIndex(items->model()->index(0, 0));
    // Sorted, row 0 shows "Apple", which is record 1 with two actions, so LastItem becomes 1;
    // unsorted, row 0 is record 0, "pear", with one action.
    EXPECT_EQ(events.Lines.back(), sorted ? "Actions2:List" : "Actions1:List");
    EXPECT_EQ(p.LastItem, sorted ? 1 : 0);
  }
}

TEST(ListView, ReportStyleShowsColumnsSubItemsAndGridLines) {
  ViewForm form(true);
  TKsObject& o = form.Add(otListView, u"List", QRect(0, 0, 193, 193));
  auto& p = ViewForm::PropsOf<TKsListViewProps>(o);
  p.ViewStyle = 3;
  p.GridLines = true;
  p.Columns.resize(3);
  p.Columns[0].Caption = u"Name";
  p.Columns[1].Caption = u"Size";
  p.Columns[1].Width = 70;
  p.Items = {Item(u"a.txt")};
  // The sub-item text is split at each CR LF, filling column 1 with "12 KB" and column 2 with
  // "Text".
  p.Items[0].SubItems = u"12 KB\r\nText";
  ASSERT_TRUE(form.Build());
  auto& view = ViewForm::ViewOf<TKsListView>(o);
  auto* table = qobject_cast<QTableView*>(view.CurrentView());
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->showGrid());
  EXPECT_EQ(table->columnWidth(1), 70);
  // Widths within the least and most a column takes.
  for (const auto& [width, least, most, shown] :
       {std::tuple{70, 0, 0, 70}, std::tuple{70, 90, 0, 90}, std::tuple{70, 0, 40, 40},
        std::tuple{70, 30, 60, 60}}) {
    p.Columns[1].Width = width;
    p.Columns[1].MinWidth = least;
    p.Columns[1].MaxWidth = most;
    // Reapplies the changed column bounds to the existing table, which the checks below read
    // again.
    RefreshObjectControl(o);
    EXPECT_EQ(table->columnWidth(1), shown) << least << " " << most;
  }
  EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), "Size");
  EXPECT_EQ(view.ItemText(0, 0), "a.txt");
  EXPECT_EQ(view.ItemText(0, 1), "12 KB");
  EXPECT_EQ(view.ItemText(0, 2), "Text");
  // Style 0 replaces the table with another kind of view.
  p.ViewStyle = 0;
  RefreshObjectControl(o);
  EXPECT_EQ(qobject_cast<QTableView*>(view.CurrentView()), nullptr);
}

TPicture RedPng(QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // The picture pairs the class name of the picture kind with the PNG file bytes.
  return {u"TPngImage", std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

TEST(ItemIcons, CellsFilledStretchedInsetAndMasked) {
  struct Case {
    bool picture;
    TColor transparent;
    int inset;
    QRgb corner, centre;
  };
  const QRgb red = qRgb(255, 0, 0);
  const QRgb white = qRgb(255, 255, 255);
  const Case cases[] = {
      {false, clNone, 0, white, white}, {false, clWhite, 0, 0, 0},  {true, clNone, 0, red, red},
      {true, clNone, 1, white, red},    {true, clWhite, 1, 0, red}, {true, clRed, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const QImage icon = BuildItemIcon(c.picture ? RedPng({3, 3}) : TPicture{}, {18, 18}, clWhite,
                                      c.transparent, c.inset);
    ASSERT_EQ(icon.size(), QSize(18, 18));
    // Alpha is added only to non-zero expectations, so a zero expectation means a fully
    // transparent pixel.
    EXPECT_EQ(icon.pixel(0, 0), c.corner | (c.corner ? 0xFF000000u : 0u));
    EXPECT_EQ(icon.pixel(9, 9), c.centre | (c.centre ? 0xFF000000u : 0u));
  }
  // The requested size is held within bounds: a width of 5000 comes back as 256 and a height of 0
  // as 1.
  EXPECT_EQ(BuildItemIcon({}, {5000, 0}, clWhite, clNone, 0).size(), QSize(256, 1));
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// Every entry, range and item control and the timer on one form, in both modes. With
// KS_SCREENSHOT_DIR set, the pictures are saved there to be looked at.
TEST(ControlsPicture, EntryRangeAndItemControlsPaintTogether) {
  for (const bool running : {true, false}) {
    ViewForm form(running, 640, 480);
    // No events are recorded on this form; it is built only to be painted.
    form.Context.Events = nullptr;
    ViewForm::PropsOf<TKsPanelProps>(*form.Root).Back.Caption.clear();
    // The clock is held fixed so that the picker's SetNow, and with it the picture, do not change
    // from run to run.
    const ScopedFixedClock clock(EncodeDateTime(2024, 5, 17, 14, 30, 0));
    auto& mask =
        ViewForm::PropsOf<TKsMaskEditProps>(form.Add(otMaskEdit, u"Mask", {10, 10, 150, 23}));
    mask.EditMask = u"(999) 000-0000;1;_";
    mask.Text = u"(555) 123-4567";
    ViewForm::PropsOf<TKsSpinEditProps>(form.Add(otSpinEdit, u"Spin", {10, 40, 150, 23})).Value =
        42;
    auto& picker = ViewForm::PropsOf<TKsDateTimePickerProps>(
        form.Add(otDateTimePicker, u"Picker", {10, 70, 150, 23}));
    picker.SetNow = true;
    ViewForm::PropsOf<TKsColorBoxProps>(form.Add(otColorBox, u"Colors", {10, 100, 150, 25}))
        .Selected = 0x808000;  // teal
    auto& bar =
        ViewForm::PropsOf<TKsScrollBarProps>(form.Add(otScrollBar, u"Bar", {10, 135, 150, 17}));
    bar.Position = 30;
    auto& track =
        ViewForm::PropsOf<TKsTrackBarProps>(form.Add(otTrackBar, u"Track", {10, 160, 150, 40}));
    track.Position = 4;
    track.SelStart = 2;
    track.SelEnd = 7;
    ViewForm::PropsOf<TKsProgressBarProps>(form.Add(otProgressBar, u"Progress", {10, 210, 150, 17}))
        .Position = 60;
    form.Add(otTimer, u"Timer1", {170, 10, 24, 24});
    ViewForm::PropsOf<TKsMonthCalendarProps>(
        form.Add(otMonthCalendar, u"Calendar", {200, 10, 230, 190}))
        .Date = EncodeDateTime(2024, 5, 17);

    TKsObject& tree = form.Add(otTreeView, u"Tree", {10, 240, 150, 200});
    auto& treeProps = ViewForm::PropsOf<TKsTreeViewProps>(tree);
    TTreeViewNode docs = Node(u"Documents", {Node(u"Letters"), Node(u"Invoices")});
    docs.Item.Icon = RedPng({16, 16});
    docs.Item.ListViewItems = {Item(u"Letters"), Item(u"Invoices"), Item(u"notes.txt")};
    docs.Item.ListViewItems[2].SubItems = u"2 KB\r\nText";
    treeProps.Nodes = {std::move(docs), Node(u"Pictures", {Node(u"2023")})};
    treeProps.ExpandLevels = 1;
    treeProps.AssociatedListView = u"Files";
    // The list is added only after the tree has named it; the item count check below still expects
    // it to be filled.
    TKsObject& list = form.Add(otListView, u"Files", {170, 240, 260, 200});
    auto& listProps = ViewForm::PropsOf<TKsListViewProps>(list);
    listProps.ViewStyle = 3;
    listProps.GridLines = true;
    listProps.RowSelect = true;
    listProps.IconWidth = listProps.IconHeight = 16;
    listProps.Columns.resize(3);
    listProps.Columns[0].Caption = u"Name";
    listProps.Columns[0].Width = 110;
    listProps.Columns[1].Caption = u"Size";
    listProps.Columns[2].Caption = u"Kind";
    TKsObject& icons = form.Add(otListView, u"Icons", {440, 10, 190, 190});
    ViewForm::PropsOf<TKsListViewProps>(icons).Items = {Item(u"One"), Item(u"Two"), Item(u"Three")};
    ViewForm::PropsOf<TKsListViewProps>(icons).Items[0].Icon = RedPng({32, 32});
    ASSERT_TRUE(form.Build());
    form.Window->show();
    auto& treeView = ViewForm::ViewOf<TKsTreeView>(tree);
    // Selecting the first node, Documents, fills Files with its three items in report style.
    treeView.SelectFirstNode();
    EXPECT_EQ(ViewForm::ViewOf<TKsListView>(list).ItemCount(), 3);
    // Pending layout and paint events are handled first, so the grab shows the finished form.
    QCoreApplication::processEvents();
    const QImage image = form.Window->grab().toImage();
    if (!qEnvironmentVariableIsEmpty("KS_SCREENSHOT_DIR"))
      image.save(
          qEnvironmentVariable("KS_SCREENSHOT_DIR") +
          (running ? "/entry_item_controls_running.png" : "/entry_item_controls_design.png"));
    // The timer shows only while designing.
    EXPECT_EQ(WidgetOf(*form.Root->Objects[7])->isVisible(), !running);
  }
}

}  // namespace
}  // namespace ks
