// The list view and tree view item editor: the object's items change only on OK after an edit;
// new items and nodes take the first free name; a tree node's items for the associated list view
// follow its children; the associated list view's items of a node are edited in a second editor
// in which the items that stand for the node's children cannot be deleted.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "DialogScript.h"
#include "support/PictureBytes.h"
#include "core/objects/PropertyRecord.h"
#include "core/stream/StreamWriter.h"
#include "designer/ActionEditor.h"
#include "designer/ImageEditorDialog.h"
#include "designer/Prompts.h"
#include "designer/ViewItemsDialog.h"
#include "support/RecordingSink.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

using test::WhenShown;

// Without a caption the item's caption is its name, so tests can check names and captions with one
// string.
TListViewItem Item(const std::u16string& name, const std::u16string& caption = {}) {
  TListViewItem item;
  item.Name = name;
  item.Caption = caption.empty() ? name : caption;
  return item;
}

// A node's item is built by Item, so its caption equals its name; the children are moved in as
// given.
TTreeViewNode Node(const std::u16string& name, std::vector<TTreeViewNode> children = {}) {
  TTreeViewNode node;
  node.Item = Item(name);
  node.Nodes = std::move(children);
  return node;
}

// Names and Captions keep the order of the items, so comparing vectors checks order as well as
// content.
std::vector<std::u16string> Names(const std::vector<TListViewItem>& items) {
  std::vector<std::u16string> names;
  for (const TListViewItem& item : items) names.push_back(item.Name);
  return names;
}

std::vector<std::u16string> Captions(const std::vector<TListViewItem>& items) {
  std::vector<std::u16string> captions;
  for (const TListViewItem& item : items) captions.push_back(item.Caption);
  return captions;
}

std::vector<std::u16string> Names(const std::vector<TTreeViewNode>& nodes) {
  std::vector<std::u16string> names;
  for (const TTreeViewNode& node : nodes) names.push_back(node.Item.Name);
  return names;
}

// A 4 by 4 image filled with one colour, encoded as PNG and labelled TPngImage; images of
// different colours give pictures whose bytes differ, which lets tests compare icons by equality.
TPicture Png(QColor color) {
  return test::PictureOf(u"TPngImage", test::EncodedImage(test::FilledImage(4, 4, color), "PNG"));
}

// A form's root with a ListView "List1" and a TreeView "Tree1".
struct Fixture {
  // Members initialise in declaration order: root must come before list and tree, since their
  // initialisers call Add, which adds to root.
  TScriptedPrompts prompts;
  TActionsContext context;
  std::unique_ptr<TKsObject> root = NewKsObject();
  TKsObject& list = Add(otListView, u"List1");
  TKsObject& tree = Add(otTreeView, u"Tree1");

  Fixture() {
    test::EnsureQtApp();
    root->Props = NewPropertyRecord(otPanel);
    context.Root = root.get();
    context.Prompts = &prompts;
  }
  // Each object gets a property record of its own kind; the returned reference is the child that
  // root now owns.
  TKsObject& Add(TObjectType kind, const std::u16string& name) {
    std::unique_ptr<TKsObject> object = NewKsObject();
    object->ObjectType = kind;
    object->ObjectName = name;
    object->Props = NewPropertyRecord(kind);
    return root->AddChild(std::move(object));
  }
  // The casts are unchecked and rely on NewPropertyRecord giving list and tree records of the
  // matching props types.
  TKsListViewProps& ListProps() { return static_cast<TKsListViewProps&>(*list.Props); }
  TKsTreeViewProps& TreeProps() { return static_cast<TKsTreeViewProps&>(*tree.Props); }
};

// The stored bytes of an object's property block.
std::vector<std::uint8_t> Stored(const TKsObject& object) {
  // Comparing these bytes before and after an edit catches any change to the stored properties,
  // not only the ones the tests read.
  TStreamWriter writer;
  EXPECT_TRUE(WritePropertyBlock(writer, *object.Props));
  return writer.Bytes();
}

TEST(DialogViewItems, NothingChangesWithoutOkAfterAnEdit) {
  // All four pairs: list or tree, with or without an edit.
  for (const bool tree : {false, true}) {
    for (const bool edit : {false, true}) {
      SCOPED_TRACE(testing::Message() << "tree " << tree << " edit " << edit);
      Fixture f;
      f.ListProps().Items = {Item(u"ListItem1"), Item(u"ListItem2")};
      // The child here shares its parent's name, since the naming rule looks only at siblings.
      f.TreeProps().Nodes = {Node(u"TreeNode1", {Node(u"TreeNode1")})};
      TKsObject& object = tree ? f.tree : f.list;
      const auto before = Stored(object);
      WhenShown<TViewItemsForm>([&](TViewItemsForm& form) {
        EXPECT_EQ(form.windowTitle(), tree ? QStringLiteral("TreeView Item Editor")
                                           : QStringLiteral("ListView Item Editor"));
        // The root button and the associated list view button appear only for trees, the sub-items
        // memo only for lists.
        EXPECT_EQ(form.AddRootButton()->isVisible(), tree);
        EXPECT_EQ(form.AssociatedButton()->isVisible(), tree);
        EXPECT_EQ(form.SubItemsMemo()->isVisible(), !tree);
        EXPECT_EQ(form.SubItemsLabel()->text(),
                  QStringLiteral("Sub Items for Report (one line for one item):"));
        EXPECT_EQ(form.PropertiesGroup()->title(), QStringLiteral("Item Properties"));
        // With nothing selected the group and "&Delete Item" are off.
        tree ? form.SelectNode({}) : form.SelectItem(-1);
        EXPECT_FALSE(form.PropertiesGroup()->isEnabled());
        EXPECT_FALSE(form.DeleteButton()->isEnabled());
        if (edit) {
          form.AddItem();
          // Cancel after an edit.
          form.CancelButton()->click();
        } else {
          form.OkButton()->click();
        }
      });
      // OK without an edit and Cancel after one both give false and leave the bytes alone.
      EXPECT_FALSE(DoEditViewItems(object, f.context));
      EXPECT_EQ(Stored(object), before);
    }
  }
}

TEST(DialogViewItems, OtherKindsAndMissingPropertiesReturnAtOnce) {
  Fixture f;
  TKsObject& panel = f.Add(otPanel, u"Panel1");
  TKsObject& bare = f.Add(otListView, u"List2");
  bare.Props.reset();
  bool shown = false;
  for (TKsObject* object : {&panel, &bare}) {
    // Any modal dialog that does appear is rejected by this zero-delay timer and recorded, so the
    // test ends instead of waiting on it.
    QTimer::singleShot(0, [&shown] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        shown = true;
        dialog->reject();
      }
    });
    EXPECT_FALSE(DoEditViewItems(*object, f.context, QPoint(10, 10)));
    // Runs the timer here even when no dialog ran, so it cannot fire later, during the next
    // object's call.
    QCoreApplication::processEvents();
  }
  // Neither a non-view object nor a list view without properties shows the editor.
  EXPECT_FALSE(shown);
}

TEST(DialogViewItems, PlacedAtThePositionGivenWhenBothCoordinatesAreSet) {
  Fixture f;
  WhenShown<TViewItemsForm>([](TViewItemsForm& form) {
    // The form's top-left sits at the point given.
    EXPECT_EQ(form.pos(), QPoint(123, 145));
    form.CancelButton()->click();
  });
  DoEditViewItems(f.list, f.context, QPoint(123, 145));
}

TEST(DialogViewItems, ListItemsTakeTheFirstFreeNameAndDeleteSelectsTheNext) {
  struct Case {
    std::vector<std::u16string> names;
    std::u16string added;
  };
  // Numbering starts at 1 and takes the lowest unused number: gaps are filled, and names such as
  // ListItem01 or listitem1 do not take ListItem1, so the match is exact and case-sensitive.
  const Case cases[] = {
      {{}, u"ListItem1"},
      {{u"ListItem1", u"ListItem3"}, u"ListItem2"},
      {{u"ListItem2", u"Other"}, u"ListItem1"},
      {{u"ListItem1", u"ListItem2"}, u"ListItem3"},
      {{u"ListItem01", u"listitem1"}, u"ListItem1"},
  };
  for (const Case& c : cases) {
    Fixture f;
    for (const std::u16string& name : c.names) f.ListProps().Items.push_back(Item(name));
    WhenShown<TViewItemsForm>([&c](TViewItemsForm& form) {
      form.AddItem();
      ASSERT_EQ(form.Items().size(), c.names.size() + 1);
      // The new item goes last and becomes the selection, with its caption equal to its name.
      EXPECT_EQ(form.SelectedItem(), int(c.names.size()));
      EXPECT_EQ(form.CaptionEdit()->text(), QString::fromStdU16String(c.added));
      EXPECT_EQ(form.ListWidget()->item(int(c.names.size()))->text(),
                QString::fromStdU16String(c.added));
      EXPECT_TRUE(form.PropertiesGroup()->isEnabled());
      form.OkButton()->click();
    });
    ASSERT_TRUE(DoEditViewItems(f.list, f.context));
    std::vector<std::u16string> expected = c.names;
    expected.push_back(c.added);
    EXPECT_EQ(Names(f.ListProps().Items), expected);
    EXPECT_EQ(f.ListProps().Items.back().Caption, c.added);
  }

  Fixture f;
  f.ListProps().Items = {Item(u"A"), Item(u"B"), Item(u"C")};
  WhenShown<TViewItemsForm>([](TViewItemsForm& form) {
    form.SelectItem(1);
    form.DeleteItem();
    EXPECT_EQ(form.SelectedItem(), 1);  // C moved up
    EXPECT_EQ(form.CaptionEdit()->text(), QStringLiteral("C"));
    form.DeleteItem();
    EXPECT_EQ(form.SelectedItem(), 0);  // the last went: the one before
    form.OkButton()->click();
  });
  ASSERT_TRUE(DoEditViewItems(f.list, f.context));
  EXPECT_EQ(Names(f.ListProps().Items), std::vector<std::u16string>{u"A"});
  // Deleting list items asks for no confirmation.
  EXPECT_TRUE(f.prompts.Asked.empty());
}

// A: TreeNode1 with the children TreeNode1 and TreeNode3; B: TreeNode2 without children.
std::vector<TTreeViewNode> SampleTree() {
  return {Node(u"TreeNode1", {Node(u"TreeNode1"), Node(u"TreeNode3")}), Node(u"TreeNode2")};
}

TEST(DialogViewItems, TreeNodesTakeTheFirstNameFreeAmongTheirSiblings) {
  struct Case {
    TItemPath selected;
    bool root;  // "Add Root Item" instead of "&Add Item"
    std::u16string added;
    TItemPath at;
  };
  // Add Item adds a child of the selected node, or a root node when nothing is selected. With
  // nothing selected the roots are TreeNode1 and TreeNode2, so TreeNode3 goes to {2}; under A the
  // children TreeNode1 and TreeNode3 leave TreeNode2, appended at {0, 2}; B and the leaf {0, 0}
  // have no children, so TreeNode1 is free there even though the leaf is itself called TreeNode1.
  const Case cases[] = {
      {{}, false, u"TreeNode3", {2}},
      {{0}, false, u"TreeNode2", {0, 2}},
      {{1}, false, u"TreeNode1", {1, 0}},
      {{0, 0}, false, u"TreeNode1", {0, 0, 0}},
      {{0, 1}, true, u"TreeNode3", {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.at.size() << " root " << c.root);
    Fixture f;
    f.TreeProps().Nodes = SampleTree();
    WhenShown<TViewItemsForm>([&c](TViewItemsForm& form) {
      form.SelectNode(c.selected);
      c.root ? form.AddRootButton()->click() : form.AddItemButton()->click();
      EXPECT_EQ(form.SelectedNode(), c.at);
      EXPECT_EQ(form.CaptionEdit()->text(), QString::fromStdU16String(c.added));
      EXPECT_EQ(form.TreeWidget()->currentItem()->text(0), QString::fromStdU16String(c.added));
      form.OkButton()->click();
    });
    ASSERT_TRUE(DoEditViewItems(f.tree, f.context));
    const std::vector<TTreeViewNode>* nodes = &f.TreeProps().Nodes;
    const TTreeViewNode* node = nullptr;
    // Walks the expected path down the stored tree; the assertion stops the walk before an index
    // runs past a level's end.
    for (const int i : c.at) {
      ASSERT_LT(std::size_t(i), nodes->size());
      node = &(*nodes)[std::size_t(i)];
      nodes = &node->Nodes;
    }
    EXPECT_EQ(node->Item.Name, c.added);
    EXPECT_EQ(node->Item.Caption, c.added);
  }
}

TEST(DialogViewItems, ANodesListItemsFollowItsChildren) {
  using Strings = std::vector<std::u16string>;
  struct Case {
    std::vector<TListViewItem> shown;  // node A's items for the associated list view
    bool add;                          // add a child to A, or delete A's second child
    Strings expected;                  // the captions of A's items afterwards
  };
  const Case cases[] = {
      // Empty while A has children: one item per child first, then the new one.
      {{}, true, {u"First", u"TreeNode3", u"TreeNode2"}},
      // Not empty: the new one is appended.
      {{Item(u"X")}, true, {u"X", u"TreeNode2"}},
      // Deleting a child takes the item at its index.
      {{Item(u"e0"), Item(u"e1"), Item(u"e2")}, false, {u"e0", u"e2"}},
      // No item at that index: the items stay.
      {{Item(u"e0")}, false, {u"e0"}},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.TreeProps().Nodes = SampleTree();
    // Child 0's caption differs from its name, which shows that the filled-in items copy captions.
    f.TreeProps().Nodes[0].Nodes[0].Item.Caption = u"First";
    f.TreeProps().Nodes[0].Item.ListViewItems = c.shown;
    WhenShown<TViewItemsForm>([&c](TViewItemsForm& form) {
      form.SelectNode(c.add ? TItemPath{0} : TItemPath{0, 1});
      // Adding under A appends a third child, TreeNode2; deleting removes A's second child,
      // TreeNode3, at index 1.
      c.add ? form.AddItem() : form.DeleteItem();
      form.OkButton()->click();
    });
    ASSERT_TRUE(DoEditViewItems(f.tree, f.context));
    const TTreeViewNode& a = f.TreeProps().Nodes[0];
    EXPECT_EQ(Captions(a.Item.ListViewItems), c.expected);
    // The children change the same way in every case, whatever A's items were.
    EXPECT_EQ(Names(a.Nodes), c.add ? Strings({u"TreeNode1", u"TreeNode3", u"TreeNode2"})
                                    : Strings({u"TreeNode1"}));
  }
}

TEST(DialogViewItems, DeletingAndClearingNodes) {
  Fixture f;
  f.TreeProps().Nodes = SampleTree();
  WhenShown<TViewItemsForm>([](TViewItemsForm& form) {
    form.SelectNode({0, 1});
    form.DeleteItem();
    EXPECT_EQ(form.SelectedNode(), TItemPath({0, 0}));  // the one before
    form.DeleteItem();
    EXPECT_EQ(form.SelectedNode(), TItemPath({0}));  // no sibling left: the parent
    EXPECT_EQ(form.TreeWidget()->topLevelItem(0)->childCount(), 0);
    form.OkButton()->click();
  });
  ASSERT_TRUE(DoEditViewItems(f.tree, f.context));
  EXPECT_EQ(Names(f.TreeProps().Nodes), std::vector<std::u16string>({u"TreeNode1", u"TreeNode2"}));
  EXPECT_TRUE(f.TreeProps().Nodes[0].Nodes.empty());

  // A second run on the same fixture starts from what the first run stored.
  WhenShown<TViewItemsForm>([](TViewItemsForm& form) {
    // Clear removes every node and leaves nothing selected.
    form.ClearButton()->click();
    EXPECT_EQ(form.TreeWidget()->topLevelItemCount(), 0);
    EXPECT_FALSE(form.PropertiesGroup()->isEnabled());
    form.OkButton()->click();
  });
  ASSERT_TRUE(DoEditViewItems(f.tree, f.context));
  EXPECT_TRUE(f.TreeProps().Nodes.empty());
}

TEST(DialogViewItems, CaptionSubItemsAndDefaultIconEditTheSelectedItem) {
  Fixture f;
  TKsListViewProps& p = f.ListProps();
  p.ViewStyle = 3;  // report
  // Three columns with only column 1 captioned; column 0 shows the caption and the others the
  // sub-item lines.
  p.Columns.resize(3);
  p.Columns[1].Caption = u"Size";
  p.Items = {Item(u"ListItem1"), Item(u"ListItem2")};
  p.Items[1].Icon = Png(Qt::red);
  p.Items[1].SubItems = u"old";
  WhenShown<TViewItemsForm>([](TViewItemsForm& form) {
    ASSERT_NE(form.ReportWidget(), nullptr);
    EXPECT_EQ(form.ReportWidget()->headerItem()->text(1), QStringLiteral("Size"));
    form.SelectItem(1);
    EXPECT_EQ(form.SubItemsMemo()->toPlainText(), QStringLiteral("old"));
    form.CaptionEdit()->setText(QStringLiteral("Renamed"));
    // Caption edits show in the report row at once.
    EXPECT_EQ(form.ReportWidget()->topLevelItem(1)->text(0), QStringLiteral("Renamed"));
    // Each memo line fills the next column: 12 KB goes to column 1 and Text to column 2.
    form.SubItemsMemo()->setPlainText(QStringLiteral("12 KB\nText"));
    EXPECT_EQ(form.ReportWidget()->topLevelItem(1)->text(1), QStringLiteral("12 KB"));
    EXPECT_EQ(form.ReportWidget()->topLevelItem(1)->text(2), QStringLiteral("Text"));
    // Default icon clears the icon stored for item 1, as checked after OK.
    form.DefaultIconButton()->click();
    // Selecting another item shows its own values, and changes nothing.
    form.SelectItem(0);
    EXPECT_EQ(form.CaptionEdit()->text(), QStringLiteral("ListItem1"));
    EXPECT_TRUE(form.SubItemsMemo()->toPlainText().isEmpty());
    form.OkButton()->click();
  });
  ASSERT_TRUE(DoEditViewItems(f.list, f.context));
  EXPECT_EQ(p.Items[0].Caption, u"ListItem1");
  EXPECT_EQ(p.Items[1].Caption, u"Renamed");
  // Editing the caption leaves the name as it was.
  EXPECT_EQ(p.Items[1].Name, u"ListItem2");
  // Memo lines are stored joined with CR LF.
  EXPECT_EQ(p.Items[1].SubItems, u"12 KB\r\nText");
  EXPECT_TRUE(p.Items[1].Icon.Empty());

  // A report without columns is shown as icons.
  p.Columns.clear();
  WhenShown<TViewItemsForm>([](TViewItemsForm& form) {
    EXPECT_EQ(form.ReportWidget(), nullptr);
    ASSERT_NE(form.ListWidget(), nullptr);
    EXPECT_EQ(form.ListWidget()->viewMode(), QListView::IconMode);
    form.CancelButton()->click();
  });
  DoEditViewItems(f.list, f.context);
}

TEST(DialogViewItems, IconComesFromThePictureEditorAndActionsFromTheActionEditor) {
  test::TempFolder folder("view_items");
  const QString file = QString::fromStdString(folder.Path("blue.png"));
  const TPicture blue = Png(Qt::blue);
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Writes the blue picture's PNG bytes, so loading the file yields a picture equal to blue.
    out.write(reinterpret_cast<const char*>(blue.Data.data()), qint64(blue.Data.size()));
  }
  Fixture f;
  // The scripted prompts give this file to the image editor's Load.
  f.prompts.FileNames = {file};
  f.TreeProps().Nodes = SampleTree();
  WhenShown<TViewItemsForm>([](TViewItemsForm& form) {
    form.SelectNode({1});
    EXPECT_EQ(form.ActionsPanel()->text(), QStringLiteral("[None]"));
    // Each nested script is set up before the click that opens its editor.
    WhenShown<TImageEditorForm>([](TImageEditorForm& editor) {
      editor.LoadButton()->click();
      editor.OkButton()->click();
    });
    form.SelectIconButton()->click();
    WhenShown<TActionsForm>([](TActionsForm& editor) {
      // The actions editor names the event it edits in its title.
      EXPECT_EQ(editor.windowTitle(), QStringLiteral("Actions (OnSelected)"));
      editor.AddAction();
      for (QPushButton* b : editor.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&OK")) b->click();
    });
    form.ActionsButton()->click();
    EXPECT_EQ(form.ActionsPanel()->text(), QStringLiteral("[Actions]"));
    form.OkButton()->click();
  });
  ASSERT_TRUE(DoEditViewItems(f.tree, f.context));
  const TListViewItem& b = f.TreeProps().Nodes[1].Item;
  // Only node B, selected at the start, receives the icon and the action; A's actions stay empty.
  EXPECT_EQ(b.Icon, blue);
  EXPECT_EQ(b.ObjectItemActions.size(), 1u);
  EXPECT_TRUE(f.TreeProps().Nodes[0].Item.ObjectItemActions.empty());
}

// Node A with two children and three items for the associated list view: the first two stand
// for the children.
std::vector<TTreeViewNode> TreeWithItems() {
  std::vector<TTreeViewNode> nodes = SampleTree();
  nodes[0].Nodes[0].Item.Icon = Png(Qt::green);
  nodes[0].Item.ListViewItems = {Item(u"e0"), Item(u"e1"), Item(u"e2")};
  return nodes;
}

TEST(DialogViewItems, TheAssociatedListViewsItemsOfANodeOpenInASecondEditor) {
  Fixture f;
  f.TreeProps().Nodes = TreeWithItems();
  // List1 is the fixture's list view, whose icon size of 40 by 40 carries into the nested editor.
  f.TreeProps().AssociatedListView = u"List1";
  f.ListProps().IconWidth = f.ListProps().IconHeight = 40;
  WhenShown<TViewItemsForm>([](TViewItemsForm& form) {
    form.SelectNode({0});
    form.move(200, 150);
    WhenShown<TViewItemsForm>([&form](TViewItemsForm& nested) {
      EXPECT_EQ(nested.windowTitle(), QStringLiteral("ListView Item Editor"));
      // The nested editor opens 40 pixels right of and below the first.
      EXPECT_EQ(nested.pos(), form.pos() + QPoint(40, 40));
      EXPECT_EQ(nested.ListWidget()->iconSize(), QSize(40, 40));
      ASSERT_EQ(nested.Items().size(), 3u);
      // Items 0 and 1 stand for A's two children; item 2 stands for none.
      EXPECT_TRUE(nested.StandsForNode(0));
      EXPECT_TRUE(nested.StandsForNode(1));
      EXPECT_FALSE(nested.StandsForNode(2));
      // An item for a child: only its icon and sub-items are edited, and it is not deleted.
      nested.SelectItem(1);
      EXPECT_FALSE(nested.CaptionEdit()->isEnabled());
      EXPECT_FALSE(nested.ActionsButton()->isEnabled());
      EXPECT_TRUE(nested.SelectIconButton()->isEnabled());
      EXPECT_TRUE(nested.DefaultIconButton()->isEnabled());
      EXPECT_TRUE(nested.SubItemsMemo()->viewport()->isEnabled());
      // Sub-items of such an item can be edited, and the edit is kept after OK.
      nested.SubItemsMemo()->setPlainText(QStringLiteral("kept"));
      // The delete is refused with the prompt checked at the end, and all three items remain.
      nested.DeleteItem();
      EXPECT_EQ(nested.Items().size(), 3u);
      // Clearing keeps the items for children; a new item is free.
      nested.ClearItems();
      EXPECT_EQ(nested.Items().size(), 2u);
      nested.AddItem();
      // e0 and e1 do not take ListItem1, so the new item gets that name.
      EXPECT_EQ(nested.CaptionEdit()->text(), QStringLiteral("ListItem1"));
      EXPECT_TRUE(nested.CaptionEdit()->isEnabled());
      nested.OkButton()->click();
    });
    form.AssociatedButton()->click();
    // The nested OK marks the first form changed, so its OK returns true.
    EXPECT_TRUE(form.Changed());
    form.OkButton()->click();
  });
  ASSERT_TRUE(DoEditViewItems(f.tree, f.context));
  const std::vector<TListViewItem>& shown = f.TreeProps().Nodes[0].Item.ListViewItems;
  EXPECT_EQ(Names(shown), std::vector<std::u16string>({u"e0", u"e1", u"ListItem1"}));
  EXPECT_EQ(shown[1].SubItems, u"kept");
  EXPECT_EQ(f.prompts.Asked, std::vector<QString>{QStringLiteral(
                                 "Delete Item: Can not delete the item that is associated with "
                                 "a TreeVeiw item.")});
}

TEST(DialogViewItems, WithoutAnAssociatedListViewTheSecondEditorStillOpens) {
  const QString said = QStringLiteral(
      "Associated ListView: The TreeView has no Associated ListView, you can set the "
      "AssociatedListView property of the TreeView.");
  // An empty name, a name no object has and the name of the tree itself each give the same message
  // once.
  for (const std::u16string name : {u"", u"Missing", u"Tree1"}) {
    Fixture f;
    f.TreeProps().Nodes = TreeWithItems();
    f.TreeProps().AssociatedListView = name;
    WhenShown<TViewItemsForm>([](TViewItemsForm& form) {
      form.SelectNode({0});
      WhenShown<TViewItemsForm>([](TViewItemsForm& nested) {
        // Without a list view the nested editor uses 32 by 32 icons.
        EXPECT_EQ(nested.ListWidget()->iconSize(), QSize(32, 32));
        EXPECT_EQ(nested.Items().size(), 3u);
        nested.AddItem();
        // Cancelling the nested editor leaves the form unchanged, so even the form's OK returns
        // false.
        nested.CancelButton()->click();
      });
      form.AssociatedButton()->click();
      EXPECT_FALSE(form.Changed());
      form.OkButton()->click();
    });
    EXPECT_FALSE(DoEditViewItems(f.tree, f.context));
    EXPECT_EQ(f.TreeProps().Nodes[0].Item.ListViewItems.size(), 3u);
    EXPECT_EQ(f.prompts.Asked, std::vector<QString>{said});
  }
}

TEST(DialogViewItems, TheSecondEditorsItemsAreCopiedUpToTheFirstThatCannotBeStored) {
  Fixture f;
  f.TreeProps().Nodes = {Node(u"TreeNode1")};
  TListViewItem bad = Item(u"bad");
  // An icon with an unknown graphic class and three bytes of data cannot be stored.
  bad.Icon.ClassName = u"TNoSuchGraphic";
  bad.Icon.Data = {1, 2, 3};
  f.TreeProps().Nodes[0].Item.ListViewItems = {Item(u"good"), bad, Item(u"after")};
  test::RecordingSink sink;
  WhenShown<TViewItemsForm>([](TViewItemsForm& form) {
    form.SelectNode({0});
    WhenShown<TViewItemsForm>([](TViewItemsForm& nested) {
      nested.SelectItem(0);
      // Only the first item is edited before OK; the second is the one that fails.
      nested.CaptionEdit()->setText(QStringLiteral("Good"));
      nested.OkButton()->click();
    });
    form.AssociatedButton()->click();
    form.OkButton()->click();
  });
  ASSERT_TRUE(DoEditViewItems(f.tree, f.context));
  // Copying stops at the bad item, so it and the item named after are both dropped, leaving only
  // Good.
  EXPECT_EQ(Captions(f.TreeProps().Nodes[0].Item.ListViewItems),
            std::vector<std::u16string>{u"Good"});
  // The failure reaches the recording sink as one message.
  EXPECT_EQ(sink.messages.size(), 1u);
}

// With KS_SCREENSHOT_DIR set: the tree editor as a user sees it, saved there for people to look
// at ("tree-items-editor.png").
TEST(Screenshots, TreeItemsEditor) {
  const QString folder = QString::fromLocal8Bit(qgetenv("KS_SCREENSHOT_DIR"));
  // Without the folder set, the test is skipped, not failed.
  if (folder.isEmpty()) GTEST_SKIP() << "KS_SCREENSHOT_DIR is not set";
  Fixture f;
  std::vector<TTreeViewNode> nodes = {
      Node(u"Products", {Node(u"Cameras"), Node(u"Lenses"), Node(u"Tripods")}),
      Node(u"Support", {Node(u"Manuals"), Node(u"Drivers")}), Node(u"Contact")};
  const QColor colors[] = {QColor(220, 120, 30), QColor(40, 130, 210), QColor(60, 170, 80)};
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    nodes[i].Item.Icon = Png(colors[i]);
    // Children get a lighter shade of their parent's colour.
    for (TTreeViewNode& child : nodes[i].Nodes) child.Item.Icon = Png(colors[i].lighter(140));
  }
  // The selected node, Lenses at {0, 1}, has an action to show.
  nodes[0].Nodes[1].Item.ObjectItemActions.Add(ctShowForm);
  f.TreeProps().Nodes = nodes;
  f.TreeProps().IconWidth = f.TreeProps().IconHeight = 18;
  // Built and shown directly, not through the modal call, so it can be grabbed while open.
  TViewItemsForm form(f.tree, f.context);
  form.show();
  form.SelectNode({0, 1});
  // mkpath creates the folder and any missing parents.
  QDir().mkpath(folder);
  EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/tree-items-editor.png")));
}

}  // namespace
}  // namespace ks
