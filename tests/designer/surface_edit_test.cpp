// The design surface over a real edited form: placing objects by the parent rules with snapping,
// selecting by click, Ctrl and band, dragging in grid steps, nudging, align and z-order, the
// clipboard commands and loading child objects.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <cstring>
#include <filesystem>
#include <set>

#include "core/model/KsObjectStream.h"
#include "core/stream/StreamWriter.h"
#include "core/objects/kinds/ContainerKinds.h"
#include "core/objects/kinds/ControlKinds.h"
#include "core/objects/kinds/MediaKinds.h"
#include "core/project/ChildObjectsFile.h"
#include "designer/ChildObjects.h"
#include "designer/EditForm.h"
#include "designer/FakeDesignerShell.h"
#include "objects/TabNotebookControl.h"
#include "render/PictureImage.h"
#include "support/RecordingSink.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

using test::FakeDesignerShell;
using test::MemoryClipboard;

// The names of the children of `parent` in stacking order; with `selectedOnly` the selected ones.
std::vector<std::u16string> Names(const TKsObject& parent, bool selectedOnly = false) {
  // Keeps the stacking order of `parent.Objects`; with `selectedOnly` the unselected children are
  // skipped.
  std::vector<std::u16string> names;
  for (const auto& child : parent.Objects)
    if (!selectedOnly || child->Selected) names.push_back(child->ObjectName);
  return names;
}

// Clears the selection recursively through every level below `parent`, not including `parent`
// itself.
void UnselectAllOf(TKsObject& parent) {
  for (auto& child : parent.Objects) {
    child->Selected = false;
    UnselectAllOf(*child);
  }
}

QPoint At(const TKsObject& o) { return QPoint(o.Left, o.Top); }

class SurfaceTest : public ::testing::Test {
 protected:
  // The members are built in declaration order: the sink, shell and clipboard come before the
  // surface that uses them, and the surface is destroyed first.
  SurfaceTest() : surface(shell, test::kObjectsFormat, &clipboard) {}

  // A press and release at the same point, with no move in between.
  void Click(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    surface.SurfaceMouseDown(p, Qt::LeftButton, modifiers);
    surface.SurfaceMouseUp(p, Qt::LeftButton, modifiers);
  }
  // The release happens at the last point of the path, or at `from` when the path is empty.
  void Drag(QPoint from, std::initializer_list<QPoint> path,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    surface.SurfaceMouseDown(from, Qt::LeftButton, modifiers);
    QPoint last = from;
    for (QPoint p : path) {
      surface.SurfaceMouseMove(p, Qt::LeftButton);
      last = p;
    }
    surface.SurfaceMouseUp(last, Qt::LeftButton, modifiers);
  }
  // Sets the flags and focus directly, without going through the surface, and leaves other
  // objects' selection as it is.
  void Select(std::initializer_list<TKsObject*> objects, TKsObject* focused) {
    for (TKsObject* o : objects) o->Selected = true;
    shell.focused = focused;
  }

  // Collects the messages reported during the whole test, so the later checks see every one.
  test::RecordingSink messages;
  FakeDesignerShell shell;
  MemoryClipboard clipboard;
  TEditForm surface;
};

// ---- placing

TEST_F(SurfaceTest, PlacedObjectSnapsToTheGridAndIsSelectedAlone) {
  TKsObject& other = shell.Add(shell.Root(), otStandardButton, 200, 200);
  other.Selected = true;
  shell.palette = otStandardButton;
  // A press while the palette holds a kind places that kind. With an 8-pixel grid, (37, 21) rounds
  // to the nearest cells, (40, 24).
  surface.SurfaceMouseDown(QPoint(37, 21), Qt::LeftButton, Qt::NoModifier);
  ASSERT_EQ(shell.Root().Objects.size(), 2u);
  TKsObject& placed = *shell.Root().Objects.back();
  // One button already exists, so the new one is numbered 2.
  EXPECT_EQ(placed.ObjectName, u"Button2");
  EXPECT_EQ(At(placed), QPoint(40, 24));
  EXPECT_EQ(surface.GetControlRect(placed), QRect(40, 24, 97, 25));
  EXPECT_TRUE(placed.Selected);
  EXPECT_FALSE(other.Selected);
  EXPECT_EQ(shell.focused, &placed);
  // The palette is cleared after a placement, so the next press selects instead of placing.
  EXPECT_FALSE(shell.palette.has_value());
  EXPECT_TRUE(shell.formChanged);
  // The release that belongs to the placing press does nothing.
  surface.SurfaceMouseUp(QPoint(37, 21), Qt::LeftButton, Qt::NoModifier);
  // -1 shows that the press used for placing left nothing to drag.
  EXPECT_EQ(surface.MouseDownGraphic(), -1);
  EXPECT_TRUE(placed.Selected);
}

TEST_F(SurfaceTest, ANewImageButtonShowsTheDesignersGlyphs) {
  shell.palette = otImageButton;
  surface.SurfaceMouseDown(QPoint(16, 16), Qt::LeftButton, Qt::NoModifier);
  ASSERT_EQ(shell.Root().Objects.size(), 1u);
  const auto& button = static_cast<TKsImageButtonProps&>(*shell.Root().Objects[0]->Props);
  const QImage normal = PictureToImage(button.Image);
  const QImage hover = PictureToImage(button.ImageOver);
  EXPECT_EQ(normal.size(), QSize(20, 20));
  EXPECT_EQ(hover.size(), QSize(20, 20));
  EXPECT_NE(normal, hover);
  // The glyph is round, so its corner pixel stays fully transparent.
  EXPECT_EQ(qAlpha(normal.pixel(0, 0)), 0);  // round: the corners stay transparent
}

TEST_F(SurfaceTest, WithoutSnappingTheObjectGoesWhereClickedInsideItsContainer) {
  // With snapping off the click point is kept exactly.
  shell.snap = false;
  TKsObject& panel = shell.Add(shell.Root(), otPanel, 100, 100, 200, 150);
  shell.palette = otSimpleText;
  surface.SurfaceMouseDown(QPoint(137, 121), Qt::LeftButton, Qt::NoModifier);
  ASSERT_EQ(panel.Objects.size(), 1u);
  const TKsObject& label = *panel.Objects[0];
  EXPECT_EQ(label.ObjectName, u"Label1");
  // Relative to where the panel's children start (inside its border).
  EXPECT_EQ(surface.GetControlPoint(label), QPoint(137, 121));
}

TEST_F(SurfaceTest, SplitterIsRefusedOnTheFormAndOnPanels) {
  TKsObject& panel = shell.Add(shell.Root(), otPanel, 0, 0, 200, 200);
  TKsObject& group = shell.Add(shell.Root(), otGroupBox, 300, 0, 200, 200);
  const QString message =
      "Add Splitter Object: Form or Panel object can not be container (parent) for Splitter "
      "object, please try to add the Splitter to the ScrollBox, GroupBox or TabSheet object.";
  // The first point is the bare form and the second lies on the panel; both refuse with the same
  // message and clear the palette.
  for (QPoint p : {QPoint(600, 300), QPoint(50, 50)}) {
    shell.prompts.Asked.clear();
    shell.palette = otSplitter;
    EXPECT_EQ(surface.DoAddKsObject(otSplitter, p), nullptr);
    ASSERT_EQ(shell.prompts.Asked.size(), 1u);
    EXPECT_EQ(shell.prompts.Asked[0], message);
    EXPECT_FALSE(shell.palette.has_value());
  }
  EXPECT_EQ(shell.Root().Objects.size(), 2u);
  EXPECT_TRUE(panel.Objects.empty());
  // Inside the group box the splitter is accepted.
  TKsObject* splitter = surface.DoAddKsObject(otSplitter, QPoint(350, 50));
  ASSERT_NE(splitter, nullptr);
  EXPECT_EQ(splitter->Parent, &group);
  EXPECT_EQ(splitter->ObjectName, u"Splitter1");
}

TEST_F(SurfaceTest, ReportContentOutsideAReportNamesTheKind) {
  EXPECT_EQ(surface.DoAddKsObject(otRepLabel, QPoint(10, 10)), nullptr);
  EXPECT_EQ(surface.DoAddKsObject(otRepSubDetailBand, QPoint(10, 10)), nullptr);
  // Each refusal records one message that names the refused kind and its allowed parents.
  ASSERT_EQ(shell.prompts.Asked.size(), 2u);
  EXPECT_EQ(shell.prompts.Asked[0],
            "Add RepLabel object: Only the Report, RepBand or RepSubDetail object can be "
            "container (parent) for RepLabel object.");
  EXPECT_EQ(shell.prompts.Asked[1],
            "Add RepSubDetail object: Only the Report object can be container (parent) for "
            "RepSubDetail object.");
}

TEST_F(SurfaceTest, TimersAndReportsGoOnTheFormWhateverLiesUnderThePoint) {
  TKsObject& panel = shell.Add(shell.Root(), otPanel, 0, 0, 300, 300);
  for (TObjectType kind : {otTimer, otReport}) {
    // Both kinds go on the root even though the panel covers the point; (20, 20) snaps to (24,
    // 24).
    TKsObject* placed = surface.DoAddKsObject(kind, QPoint(20, 20));
    ASSERT_NE(placed, nullptr) << int(kind);
    EXPECT_EQ(placed->Parent, &shell.Root());
    EXPECT_EQ(At(*placed), QPoint(24, 24));
  }
  EXPECT_TRUE(panel.Objects.empty());
}

TEST_F(SurfaceTest, TopParentIsTheContainerHitOnItsBody) {
  TKsObject& panel = shell.Add(shell.Root(), otPanel, 100, 100, 200, 200);
  TKsObject& button = shell.Add(panel, otStandardButton, 10, 10);
  // On the bare form the top parent is the root; on the panel's body it is the panel.
  EXPECT_EQ(&surface.GetTopParentObject(QPoint(5, 5)), &shell.Root());
  EXPECT_EQ(&surface.GetTopParentObject(QPoint(250, 250)), &panel);
  // An ordinary object passes the drop on to its container.
  const QPoint onButton = surface.GetControlPoint(button) + QPoint(3, 3);
  // A point on the button still gives the panel as the parent, while GetTopObject gives the button
  // itself.
  EXPECT_EQ(&surface.GetTopParentObject(onButton), &panel);
  EXPECT_EQ(surface.GetTopObject(onButton), &button);
}

// ---- selecting

TEST_F(SurfaceTest, BandSelectsTopLevelObjectsOnly) {
  TKsObject& b1 = shell.Add(shell.Root(), otStandardButton, 10, 10);
  TKsObject& panel = shell.Add(shell.Root(), otPanel, 200, 10, 150, 150);
  TKsObject& inner = shell.Add(panel, otStandardButton, 10, 10);
  TKsObject& far = shell.Add(shell.Root(), otStandardButton, 500, 300);
  // The band from (2, 2) to (400, 120) covers Button1 and the panel but not the button at (500,
  // 300). The button inside the panel stays unselected because the band selects top-level objects
  // only.
  Drag(QPoint(2, 2), {QPoint(100, 100), QPoint(400, 120)});
  EXPECT_TRUE(b1.Selected);
  EXPECT_TRUE(panel.Selected);
  EXPECT_FALSE(inner.Selected);
  EXPECT_FALSE(far.Selected);
  // The panel was added after Button1, so it is higher in the z-order and becomes focused.
  EXPECT_EQ(shell.focused, &panel);  // the first selected from the top of the z-order
  // Clicking an object inside the panel leaves only that one selected.
  Click(surface.GetControlPoint(inner) + QPoint(5, 5));
  EXPECT_TRUE(inner.Selected);
  EXPECT_FALSE(b1.Selected);
  EXPECT_FALSE(panel.Selected);
  EXPECT_EQ(shell.focused, &inner);
}

TEST_F(SurfaceTest, CtrlTogglesOneObjectAndCtrlBandTogglesWhatItTouches) {
  TKsObject& a = shell.Add(shell.Root(), otStandardButton, 10, 10);
  TKsObject& b = shell.Add(shell.Root(), otStandardButton, 10, 100);
  TKsObject& c = shell.Add(shell.Root(), otStandardButton, 300, 100);
  Click(QPoint(20, 20));
  EXPECT_EQ(Names(shell.Root(), true), (std::vector<std::u16string>{u"Button1"}));
  // Ctrl adds the clicked object to the selection; a Ctrl click on a selected object removes it.
  Click(QPoint(20, 110), Qt::ControlModifier);
  EXPECT_EQ(Names(shell.Root(), true), (std::vector<std::u16string>{u"Button1", u"Button2"}));
  Click(QPoint(20, 20), Qt::ControlModifier);
  EXPECT_EQ(Names(shell.Root(), true), (std::vector<std::u16string>{u"Button2"}));
  // A band with Ctrl: b and c touched are toggled, a untouched is deselected.
  a.Selected = true;
  // The Ctrl band touches b and c, so b is toggled off and c on; a lies outside the band and is
  // deselected.
  Drag(QPoint(5, 90), {QPoint(350, 130)}, Qt::ControlModifier);
  EXPECT_FALSE(a.Selected);
  EXPECT_FALSE(b.Selected);
  EXPECT_TRUE(c.Selected);
}

TEST_F(SurfaceTest, ClickOnTheBareFormDeselectsEverything) {
  TKsObject& a = shell.Add(shell.Root(), otStandardButton, 10, 10);
  Select({&a}, &a);
  Click(QPoint(400, 300));
  EXPECT_FALSE(a.Selected);
  EXPECT_EQ(shell.focused, nullptr);
}

TEST_F(SurfaceTest, PressIsIgnoredWhileTheInspectorHoldsAnInvalidValue) {
  TKsObject& a = shell.Add(shell.Root(), otStandardButton, 10, 10);
  // While the inspector's value is invalid, presses do nothing, placements included.
  shell.valueEditOk = false;
  Click(QPoint(20, 20));
  EXPECT_FALSE(a.Selected);
  EXPECT_EQ(surface.MouseDownGraphic(), -1);
  shell.palette = otEdit;
  surface.SurfaceMouseDown(QPoint(300, 300), Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(shell.Root().Objects.size(), 1u);
}

// ---- dragging

TEST_F(SurfaceTest, DragMovesInWholeGridStepsAndCarriesTheRest) {
  TKsObject& b = shell.Add(shell.Root(), otStandardButton, 40, 24);
  // The press at (50, 30) lands on the button's body.
  surface.SurfaceMouseDown(QPoint(50, 30), Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(surface.MouseDownGraphic(), 2);
  EXPECT_EQ(surface.MouseDownLocate(), kHitBody);
  shell.formChanged = false;
  // Moves count in whole grid steps from the press: +5 moves nothing and sets no change mark, +13
  // moves by 8, and +16 by 16.
  surface.SurfaceMouseMove(QPoint(55, 30), Qt::LeftButton);
  EXPECT_EQ(At(b), QPoint(40, 24));
  EXPECT_FALSE(shell.formChanged);
  surface.SurfaceMouseMove(QPoint(63, 30), Qt::LeftButton);
  EXPECT_EQ(At(b), QPoint(48, 24));
  EXPECT_TRUE(shell.formChanged);
  surface.SurfaceMouseMove(QPoint(66, 30), Qt::LeftButton);
  EXPECT_EQ(At(b), QPoint(56, 24));
  surface.SurfaceMouseUp(QPoint(66, 30), Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(surface.MouseDownGraphic(), -1);
  // The control's position matches the record's after the release.
  EXPECT_EQ(WidgetOf(b)->pos(), QPoint(56, 24));
}

TEST_F(SurfaceTest, LockedObjectsStayWhenDraggedWithOthers) {
  TKsObject& a = shell.Add(shell.Root(), otStandardButton, 40, 40);
  TKsObject& locked = shell.Add(shell.Root(), otStandardButton, 40, 100);
  locked.Locked = true;
  Select({&a, &locked}, &a);
  // The 16-pixel drag moves `a` by 16, while the locked button stays put.
  Drag(QPoint(50, 50), {QPoint(66, 66)});
  EXPECT_EQ(At(a), QPoint(56, 56));
  EXPECT_EQ(At(locked), QPoint(40, 100));
  // The keyboard moves it all the same.
  shell.focused = &a;
  locked.Selected = true;
  a.Selected = true;
  // Ctrl+Arrow moves by one pixel and Shift+Arrow grows by one, even for a locked object.
  EXPECT_TRUE(surface.KeyDown(Qt::Key_Right, Qt::ControlModifier));
  EXPECT_EQ(At(locked), QPoint(41, 100));
  EXPECT_TRUE(surface.KeyDown(Qt::Key_Down, Qt::ShiftModifier));
  EXPECT_EQ(locked.Height, 26);
}

TEST_F(SurfaceTest, ResizeByTheLeftHandleStopsAtOneCellAndObjectsStayInside) {
  TKsObject& b = shell.Add(shell.Root(), otStandardButton, 40, 40, 100, 40);
  Select({&b}, &b);
  // Handle 8 sits at the middle of the left edge.
  Drag(QPoint(40, 60), {QPoint(200, 60)});
  EXPECT_EQ(b.Width, 8);
  // Dragged far off to the right: one grid cell stays inside the form.
  const int clientWidth = shell.form->ScrollBox1()->width();
  // Dragged far past the form, the left edge stops one 8-pixel cell inside the client width.
  Drag(surface.GetControlPoint(b) + QPoint(4, 10), {QPoint(5000, 60)});
  EXPECT_EQ(b.Left, clientWidth - 8);
}

TEST_F(SurfaceTest, ABalloonNeverShrinksBelowItsLeastSize) {
  TKsObject& balloon = shell.Add(shell.Root(), otBalloon, 40, 40);
  Select({&balloon}, &balloon);
  // The bottom-right handle dragged past the top-left corner.
  const QPoint corner = surface.GetControlPoint(balloon) + QPoint(balloon.Width, balloon.Height);
  // The bottom-right corner dragged above and left of the top-left corner leaves the balloon at
  // its least size of 40 × 40.
  Drag(corner, {QPoint(20, 20)});
  EXPECT_EQ(QRect(balloon.Left, balloon.Top, balloon.Width, balloon.Height), QRect(40, 40, 40, 40));
  EXPECT_EQ(WidgetOf(balloon)->size(), QSize(40, 40));
  // The keyboard ignores the grid but not the least size.
  EXPECT_TRUE(surface.KeyDown(Qt::Key_Left, Qt::ShiftModifier));
  EXPECT_TRUE(surface.KeyDown(Qt::Key_Up, Qt::ShiftModifier));
  EXPECT_EQ(QSize(balloon.Width, balloon.Height), QSize(40, 40));
  // The keyboard changes the size by single pixels, ignoring the grid, but it cannot go below the
  // least size.
  EXPECT_TRUE(surface.KeyDown(Qt::Key_Right, Qt::ShiftModifier));
  EXPECT_EQ(balloon.Width, 41);
}

// ---- align and z-order

TEST_F(SurfaceTest, AlignMovesTheOthersToTheFocusedObject) {
  TKsObject& ref = shell.Add(shell.Root(), otStandardButton, 100, 50, 81, 41);
  TKsObject& other = shell.Add(shell.Root(), otStandardButton, 10, 10, 30, 20);
  Select({&ref, &other}, &ref);
  EXPECT_TRUE(surface.CommandEnabled(TEditCommand::AlignLeft));
  // Right alignment: 100 + 81 − 30 gives `other` a left of 151.
  surface.AlignSelectedObjects(TAlignKind::Right);
  EXPECT_EQ(At(other), QPoint(151, 10));
  // Middle alignment: 50 + (41 − 20) / 2 gives a top of 60 in integer division; the focused
  // reference itself does not move.
  surface.AlignSelectedObjects(TAlignKind::Middle);
  EXPECT_EQ(At(other), QPoint(151, 60));
  EXPECT_EQ(At(ref), QPoint(100, 50));
  shell.formChanged = false;
  surface.AlignSelectedObjects(TAlignKind::Middle);  // nothing moves
  EXPECT_FALSE(shell.formChanged);
  other.Left = 13;
  other.Top = 11;
  ref.Left = 99;
  // AlignToGrid rounds each selected object to the nearest cell: 13 → 16, 11 → 8, 99 → 96.
  surface.AlignToGrid();
  EXPECT_EQ(At(other), QPoint(16, 8));
  EXPECT_EQ(At(ref), QPoint(96, 48));
  other.Selected = false;
  // Align needs at least two selected objects; with only the focused one it is disabled.
  EXPECT_FALSE(surface.CommandEnabled(TEditCommand::AlignLeft));
}

TEST_F(SurfaceTest, BringToFrontAndSendToBackReorderRecordsAndControls) {
  TKsObject& a = shell.Add(shell.Root(), otStandardButton, 10, 10);
  TKsObject& b = shell.Add(shell.Root(), otStandardButton, 20, 20);
  shell.focused = &a;
  // `a` moves to the end of its parent's list, and the parent is reported once as reordered.
  surface.BringToFront();
  EXPECT_EQ(Names(shell.Root()), (std::vector<std::u16string>{u"Button2", u"Button1"}));
  EXPECT_TRUE(shell.formChanged);
  ASSERT_EQ(shell.reorderedParents.size(), 1u);
  const auto stack = shell.Root().Objects.size();
  EXPECT_EQ(stack, 2u);
  // The control of the object in front is painted last.
  const QObjectList children = WidgetOf(shell.Root())->children();
  // The object in front has its control later among the widget's children.
  EXPECT_GT(children.indexOf(WidgetOf(a)), children.indexOf(WidgetOf(b)));
  // Already in front: nothing changes and nothing is marked.
  shell.formChanged = false;
  // An object already in front, or already at the back, changes nothing and sets no change mark.
  surface.BringToFront();
  EXPECT_FALSE(shell.formChanged);
  surface.SendToBack();
  EXPECT_EQ(Names(shell.Root()), (std::vector<std::u16string>{u"Button1", u"Button2"}));
  EXPECT_TRUE(shell.formChanged);
  shell.formChanged = false;
  surface.SendToBack();
  EXPECT_FALSE(shell.formChanged);
}

// ---- the clipboard

TEST_F(SurfaceTest, PasteCascadesByEightPixels) {
  TKsObject& a = shell.Add(shell.Root(), otStandardButton, 40, 24);
  TKsObject& b = shell.Add(shell.Root(), otStandardButton, 100, 50);
  Select({&a, &b}, &a);
  ASSERT_TRUE(surface.CopyObjects());
  ASSERT_TRUE(surface.PasteObjects());
  ASSERT_EQ(Names(shell.Root()),
            (std::vector<std::u16string>{u"Button1", u"Button2", u"Button3", u"Button4"}));
  // The copies keep their offset of (60, 26): the first paste puts the group's top-left at (8, 8),
  // and each later paste moves 8 pixels further.
  EXPECT_EQ(At(*shell.Root().Objects[2]), QPoint(8, 8));
  EXPECT_EQ(At(*shell.Root().Objects[3]), QPoint(68, 34));
  // Only the pasted copies are left selected.
  EXPECT_EQ(Names(shell.Root(), true), (std::vector<std::u16string>{u"Button3", u"Button4"}));
  ASSERT_TRUE(surface.PasteObjects());
  EXPECT_EQ(At(*shell.Root().Objects[4]), QPoint(16, 16));
  EXPECT_EQ(At(*shell.Root().Objects[5]), QPoint(76, 42));
  EXPECT_NE(WidgetOf(*shell.Root().Objects[5]), nullptr);
  EXPECT_TRUE(shell.formChanged);
}

TEST_F(SurfaceTest, PasteIsOfferedWithObjectsCopiedAndAFormOrObjectNodeSelected) {
  TKsObject& a = shell.Add(shell.Root(), otStandardButton, 40, 24);
  EXPECT_FALSE(surface.CommandEnabled(TEditCommand::Paste));  // nothing copied
  Select({&a}, &a);
  ASSERT_TRUE(surface.CopyObjects());
  EXPECT_TRUE(surface.CommandEnabled(TEditCommand::Paste));
  // Paste needs copied objects and a selected form or object node.
  shell.formOrObjectSelected = false;  // the project's node
  EXPECT_FALSE(surface.CommandEnabled(TEditCommand::Paste));
}

TEST_F(SurfaceTest, PastedNameTakenBySiblingGetsTheNextFreeOne) {
  TKsObject& label = shell.Add(shell.Root(), otSimpleText, 10, 10);
  TKsObject& panel = shell.Add(shell.Root(), otPanel, 200, 10, 100, 60);
  Select({&label}, &label);
  ASSERT_TRUE(surface.CopyObjects());
  // Label1 is taken on the root, so the copy becomes Label2 and is stacked below the panel.
  ASSERT_TRUE(surface.PasteObjects());
  // Labels stack below windowed objects such as the panel.
  EXPECT_EQ(Names(shell.Root()), (std::vector<std::u16string>{u"Label1", u"Label2", u"Panel1"}));
  // Into an empty panel it keeps its name, inside the panel's edges.
  shell.focused = &panel;
  // With the panel focused, the copy goes into it. No sibling there has its name, so it keeps
  // Label1, and it is placed inside the panel's width.
  ASSERT_TRUE(surface.PasteObjects());
  ASSERT_EQ(panel.Objects.size(), 1u);
  EXPECT_EQ(panel.Objects[0]->ObjectName, u"Label1");
  EXPECT_GE(panel.Objects[0]->Left, 0);
  EXPECT_LE(panel.Objects[0]->Left + panel.Objects[0]->Width, WidgetOf(panel)->width());
}

TEST_F(SurfaceTest, DuplicatePutsCopiesBesideTheOriginalsInTheSameParent) {
  TKsObject& panel = shell.Add(shell.Root(), otPanel, 10, 10, 300, 200);
  TKsObject& inner = shell.Add(panel, otStandardButton, 20, 30);
  Select({&inner}, &inner);
  ASSERT_TRUE(surface.DuplicateObjects());
  ASSERT_EQ(panel.Objects.size(), 2u);
  // A duplicate goes into the original's parent, 8 pixels right and down: (20, 30) → (28, 38).
  EXPECT_EQ(At(*panel.Objects[1]), QPoint(28, 38));
  // Duplicate also puts the block on the clipboard.
  EXPECT_TRUE(clipboard.Data(ClipboardMimeType(test::kObjectsFormat)).has_value());
}

TEST_F(SurfaceTest, CutKeepsTheObjectsWhenTheClipboardRefusesTheCopy) {
  TKsObject& a = shell.Add(shell.Root(), otStandardButton, 40, 24);
  Select({&a}, &a);
  clipboard.fail = true;
  // When the clipboard refuses the copy, cut keeps the objects and sets no change mark.
  EXPECT_FALSE(surface.CutObjects());
  ASSERT_EQ(shell.Root().Objects.size(), 1u);
  EXPECT_EQ(shell.Root().Objects[0].get(), &a);
  EXPECT_FALSE(shell.formChanged);
  clipboard.fail = false;
  EXPECT_TRUE(surface.CutObjects());
  EXPECT_TRUE(shell.Root().Objects.empty());
  EXPECT_EQ(shell.focused, nullptr);
  // The block held by the clipboard brings the cut button back under its name.
  EXPECT_TRUE(surface.PasteObjects());
  EXPECT_EQ(Names(shell.Root()), (std::vector<std::u16string>{u"Button1"}));
}

TEST_F(SurfaceTest, PasteOfADamagedBlockKeepsWhatWasReadAndNothingElse) {
  TKsObject& a = shell.Add(shell.Root(), otStandardButton, 40, 24);
  TKsObject& b = shell.Add(shell.Root(), otStandardButton, 100, 50);
  Select({&a, &b}, &a);
  ASSERT_TRUE(surface.CopyObjects());
  const QString mime = ClipboardMimeType(test::kObjectsFormat);
  QByteArray block = *clipboard.Data(mime);
  block.chop(10);  // the second record is cut short; the length still claims it all
  clipboard.held[mime] = block;
  // The header still claims the full length, so the block cannot be whole and nothing is pasted.
  EXPECT_FALSE(surface.PasteObjects());
  EXPECT_EQ(shell.Root().Objects.size(), 2u);
  // Length shortened to match: the first record reads, the second does not.
  const std::int32_t shorter = static_cast<std::int32_t>(block.size() - 4);
  std::memcpy(block.data(), &shorter, 4);
  clipboard.held[mime] = block;
  // Once the length matches the bytes, the first record is pasted; the paste still reports failure
  // because the second is cut.
  EXPECT_FALSE(surface.PasteObjects());
  EXPECT_EQ(shell.Root().Objects.size(), 3u);
  EXPECT_FALSE(messages.messages.empty());
}

TEST_F(SurfaceTest, DeleteRemovesTheSelectedSiblingsAndTheirControls) {
  TKsObject& a = shell.Add(shell.Root(), otStandardButton, 10, 10);
  shell.Add(shell.Root(), otStandardButton, 10, 60);
  TKsObject& c = shell.Add(shell.Root(), otStandardButton, 10, 110);
  QPointer<QWidget> control = WidgetOf(a);
  Select({&a, &c}, &c);
  // The Delete key removes both selected siblings and destroys their controls, which the QPointer
  // shows.
  EXPECT_TRUE(surface.KeyDown(Qt::Key_Delete, Qt::NoModifier));
  EXPECT_EQ(Names(shell.Root()), (std::vector<std::u16string>{u"Button2"}));
  EXPECT_TRUE(control.isNull());
  EXPECT_EQ(shell.focused, nullptr);
  EXPECT_TRUE(shell.formChanged);
}

// ---- tab notebooks

TEST_F(SurfaceTest, NotebookTabsSwitchPagesAndHiddenPagesAreNotHit) {
  TKsObject& notebook = shell.Add(shell.Root(), otTabNotebook, 20, 20, 300, 200);
  shell.focused = &notebook;
  EXPECT_TRUE(surface.CommandEnabled(TEditCommand::NewTabSheet));
  // With the notebook focused a sheet is added to it; with a sheet focused, the sheet's notebook
  // receives the next one.
  TKsObject* first = surface.AddNewTabSheet();
  ASSERT_NE(first, nullptr);
  shell.focused = first;  // a sheet's notebook gets the new sheet
  TKsObject* second = surface.AddNewTabSheet();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Names(notebook), (std::vector<std::u16string>{u"TabSheet1", u"TabSheet2"}));
  EXPECT_EQ(shell.focused, second);
  TKsObject& button = shell.Add(*first, otStandardButton, 10, 10);
  const QPoint onButton = surface.GetControlPoint(button) + QPoint(5, 5);
  EXPECT_EQ(surface.GetTopObject(onButton), &button);

  auto* control = dynamic_cast<TKsTabNotebook*>(ControlOf(notebook));
  ASSERT_NE(control, nullptr);
  QTabBar* bar = control->PageControl()->tabBar();
  // The tab's centre is mapped from the tab bar into ScrollBox1's coordinates, the space the
  // surface's mouse methods take.
  const QPoint secondTab = bar->mapTo(shell.form->ScrollBox1(), bar->tabRect(1).center());
  UnselectAllOf(shell.Root());
  Select({&notebook}, &notebook);
  shell.formChanged = false;
  surface.SurfaceMouseDown(secondTab, Qt::LeftButton, Qt::NoModifier);
  surface.SurfaceMouseUp(secondTab, Qt::LeftButton, Qt::NoModifier);
  // A click on a tab switches the page, stores it as the default active page and sets the change
  // mark.
  EXPECT_EQ(control->ActivePageIndex(), 1);
  EXPECT_EQ(notebook.Props ? static_cast<TKsTabNotebookProps&>(*notebook.Props).DefaultActivePageIndex
                           : -1,
            1);
  EXPECT_TRUE(shell.formChanged);
  // The button sits on the page that is no longer shown: nothing of it can be hit.
  EXPECT_TRUE(surface.GetControlKsObjectVisibleRect(button).isEmpty());
  EXPECT_EQ(surface.GetPointAtKsObject(button, onButton), kHitNone);
  EXPECT_EQ(surface.GetTopObject(onButton), second);
  // The whole notebook goes with its pages and their objects.
  QPointer<QWidget> notebookWidget = WidgetOf(notebook);
  Select({&notebook}, &notebook);
  // Deleting the notebook takes its pages, their objects and its control with it.
  surface.DeleteObjects();
  EXPECT_TRUE(shell.Root().Objects.empty());
  EXPECT_TRUE(notebookWidget.isNull());
}

// ---- the surface window

TEST_F(SurfaceTest, DraggingTheFrameCornerResizesTheEditedForm) {
  surface.UpdateForm();
  const QSize formBefore = shell.form->size();
  const QSize before = surface.size();
  // The press is two pixels inside the frame's bottom-right corner.
  const QPoint corner(before.width() - 2, before.height() - 2);
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&surface, &event);
  };
  send(QEvent::MouseButtonPress, corner, Qt::LeftButton);
  send(QEvent::MouseMove, corner + QPoint(40, 24), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, corner + QPoint(40, 24), Qt::NoButton);
  // The form, the surface and the surface image all grow by the same (40, 24).
  EXPECT_EQ(shell.form->size(), formBefore + QSize(40, 24));
  EXPECT_EQ(surface.size(), before + QSize(40, 24));
  EXPECT_EQ(surface.SurfaceImage().size(), shell.form->ScrollBox1()->size());
  EXPECT_TRUE(shell.formChanged);
  // The form stores the surface's outer size.
  TStreamWriter writer;
  ASSERT_TRUE(shell.form->SaveToStream(writer));
  // After saving, the record's width and height are the surface's outer size.
  EXPECT_EQ(QSize(shell.form->Record().Width, shell.form->Record().Height), surface.size());
}

// ---- painting the grid

TEST_F(SurfaceTest, GridFollowsTheDisplaySettingAndCellSize) {
  // The bare form's top-left 64 x 64 pixels in each state.
  const auto corner = [&] {
    // repaint paints at once, so the copy shows the current settings.
    surface.repaint();
    return surface.SurfaceImage().copy(0, 0, 64, 64);
  };
  // Counts the distinct pixel values in the image; a bare form without a grid gives one.
  const auto colours = [](const QImage& image) {
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y));
    return seen.size();
  };
  // The main window only asks the shown surface to repaint when these settings change.
  surface.setAttribute(Qt::WA_DontShowOnScreen);
  surface.show();
  surface.UpdateForm();
  const QImage grid8 = corner();
  EXPECT_GT(colours(grid8), 1u);
  // Changing the cell size changes the painted corner; turning the grid off leaves a single
  // colour.
  shell.gridX = 16;
  shell.gridY = 16;
  const QImage grid16 = corner();
  EXPECT_NE(grid16, grid8);
  shell.displayGrid = false;
  EXPECT_EQ(colours(corner()), 1u);
}

// ---- files dropped on objects

class SurfaceDropTest : public SurfaceTest {
 protected:
  SurfaceDropTest() : folder("ks_surface_drop") {
    std::filesystem::create_directories(folder.Dir() / "pictures");
    // The project file lies in the folder, so files dropped from inside it are stored relative to
    // it.
    shell.context.ProjectFileName = folder.Path("autorun.kesprj");
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    picture = QString::fromStdString(folder.Path("pictures/red.PNG"));
    image.save(picture, "PNG");
    QFile pdf(QString::fromStdString(folder.Path("manual.PDF")));
    pdf.open(QIODevice::WriteOnly);
    pdf.write("%PDF-1.4");
  }
  // A point three pixels inside the object's top-left corner.
  QPoint On(const TKsObject& o) { return surface.GetControlPoint(o) + QPoint(3, 3); }

  test::TempFolder folder;
  QString picture;
};

TEST_F(SurfaceDropTest, PicturesGoOnImagesAndDocumentsOnTheirPlayers) {
  TKsObject& image = shell.Add(shell.Root(), otImage, 10, 10, 100, 100);
  TKsObject& reader = shell.Add(shell.Root(), otPDFReader, 200, 10);
  const QString pdf = QString::fromStdString(folder.Path("manual.PDF"));
  const QString pictures = QString::fromStdString(folder.Path("pictures"));
  // A folder or a PDF on an Image is refused, as is any file on the bare form.
  EXPECT_FALSE(surface.IsAcceptFileDrop(On(image), pictures));  // a folder on an Image
  EXPECT_FALSE(surface.IsAcceptFileDrop(On(image), pdf));
  EXPECT_FALSE(surface.IsAcceptFileDrop(QPoint(600, 400), picture));  // the bare form
  EXPECT_TRUE(surface.IsAcceptFileDrop(On(reader), pdf));
  // In a web project, drops are refused even where they would otherwise fit.
  shell.context.Project.ApplicationType = atWebStandAlone;  // nothing drops on a web project
  EXPECT_FALSE(surface.IsAcceptFileDrop(On(reader), pdf));
  shell.context.Project.ApplicationType = atNormal;
  ASSERT_TRUE(surface.DoFileDrop(On(image), picture));
  const TPicture& held = static_cast<TKsImageProps&>(*image.Props).Picture;
  // The dropped PNG is stored in the picture with its class name and bytes.
  EXPECT_EQ(held.ClassName, u"TPngImage");
  EXPECT_FALSE(held.Data.empty());
  EXPECT_TRUE(shell.formChanged);
  ASSERT_TRUE(surface.DoFileDrop(On(reader), pdf));
  // Inside the project folder the stored path is relative to it.
  EXPECT_EQ(static_cast<TKsPDFReaderProps&>(*reader.Props).FileName, u"\\manual.PDF");
}

TEST_F(SurfaceDropTest, AFileOnAButtonBecomesItsClickAction) {
  shell.fileDrop.IconMode = 2;  // without an icon
  TKsObject& button = shell.Add(shell.Root(), otStandardButton, 10, 10);
  ASSERT_TRUE(surface.DoFileDrop(On(button), picture));
  ASSERT_EQ(button.OnClickActions.size(), 1u);
  EXPECT_EQ(button.OnClickActions[0].Command, ctOpenRunFile);
  EXPECT_EQ(button.OnClickActions[0].Param1, u"\\pictures\\red.PNG");
  EXPECT_EQ(button.OnClickActions[0].OptionInt, 1);
  // The caption takes the file's base name without its extension.
  EXPECT_EQ(static_cast<TKsStandardButtonProps&>(*button.Props).Caption, u"red");

  // With actions already there the user is asked: Cancel keeps everything, Yes replaces them.
  const QString pictures = QString::fromStdString(folder.Path("pictures"));
  // Cancel leaves the existing action and returns false; Yes replaces it with a browse action for
  // the folder.
  shell.prompts.Answers = {TMessageAnswer::Cancel, TMessageAnswer::Yes};
  EXPECT_FALSE(surface.DoFileDrop(On(button), pictures));
  EXPECT_EQ(button.OnClickActions.size(), 1u);
  ASSERT_TRUE(surface.DoFileDrop(On(button), pictures));
  ASSERT_EQ(button.OnClickActions.size(), 1u);
  EXPECT_EQ(button.OnClickActions[0].Command, ctBrowse);
  EXPECT_EQ(static_cast<TKsStandardButtonProps&>(*button.Props).Caption, u"pictures");
  EXPECT_EQ(shell.prompts.Asked[0],
            "Actions: One or more actions exits for the OnClick event of the object, delete them?");
}

// ---- child objects files

TEST_F(SurfaceTest, LoadChildObjectsOfADamagedFileKeepsThePresentChildren) {
  test::TempFolder folder("ks_surface");
  TKsObject& source = shell.Add(shell.Root(), otPanel, 0, 0, 200, 200);
  shell.Add(source, otStandardButton, 10, 10);
  shell.Add(source, otSimpleText, 10, 60);
  const std::string good = folder.Path("good.obs");
  shell.focused = &source;
  shell.prompts.FileNames = {QString::fromStdString(good)};
  // The panel's two children are saved to the file name given by the scripted answers.
  ASSERT_TRUE(surface.SaveChildObjects());
  QFile file(QString::fromStdString(good));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  file.close();
  const std::string damaged = folder.Path("damaged.obs");
  QFile cut(QString::fromStdString(damaged));
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  // Cutting seven bytes off the end leaves a damaged file.
  cut.write(bytes.left(bytes.size() - 7));
  cut.close();

  TKsObject& target = shell.Add(shell.Root(), otPanel, 250, 0, 200, 200);
  TKsObject& kept = shell.Add(target, otEdit, 5, 5);
  shell.focused = &target;
  shell.prompts.FileNames = {QString::fromStdString(damaged)};
  // A failed load keeps the target's present child and its control, sets no change mark and
  // reports a message.
  EXPECT_FALSE(surface.LoadChildObjects());
  ASSERT_EQ(target.Objects.size(), 1u);
  EXPECT_EQ(target.Objects[0].get(), &kept);
  EXPECT_NE(WidgetOf(kept), nullptr);
  EXPECT_FALSE(shell.formChanged);
  EXPECT_FALSE(messages.messages.empty());

  shell.prompts.FileNames = {QString::fromStdString(good)};
  // The good file replaces the children, gives each a control and reports the target as a changed
  // parent.
  EXPECT_TRUE(surface.LoadChildObjects());
  EXPECT_EQ(Names(target), (std::vector<std::u16string>{u"Button1", u"Label1"}));
  for (const auto& child : target.Objects) EXPECT_NE(WidgetOf(*child), nullptr);
  EXPECT_TRUE(shell.formChanged);
  ASSERT_FALSE(shell.changedParents.empty());
  EXPECT_EQ(shell.changedParents.back(), &target);
}

TEST_F(SurfaceTest, ChildObjectsCommandsNeedAPanelOrScrollBox) {
  TKsObject& button = shell.Add(shell.Root(), otStandardButton, 10, 10);
  shell.focused = &button;
  shell.prompts.FileNames = {"/nonexistent.obs"};
  // A button cannot hold child objects, so the load is refused before any prompt is recorded.
  EXPECT_FALSE(surface.LoadChildObjects());
  EXPECT_TRUE(shell.prompts.Asked.empty());  // no picker was opened
}

// ---- painting

TEST_F(SurfaceTest, SurfaceShowsTheFormWithHandlesInTheirColours) {
  TKsObject& panel = shell.Add(shell.Root(), otPanel, 16, 16, 300, 200);
  TKsObject& button = shell.Add(panel, otStandardButton, 24, 24);
  TKsObject& label = shell.Add(panel, otSimpleText, 24, 80);
  TKsObject& edit = shell.Add(panel, otEdit, 24, 120);
  shell.Add(shell.Root(), otCheckBox, 360, 24);
  label.Locked = true;
  TKsObject& aligned = shell.Add(shell.Root(), otPanel, 0, 0, 100, 40);
  aligned.Align = alBottom;
  RefreshObjectControl(aligned);
  shell.form->setWindowTitle(QStringLiteral("Form1"));
  Select({&button, &label, &edit}, &button);
  surface.UpdateForm();
  const QImage& image = surface.SurfaceImage();
  ASSERT_EQ(image.size(), shell.form->ScrollBox1()->size());
  const auto centre = [&](const TKsObject& o, int handle) {
    // HandleCentres is indexed from zero, so handle n is element n − 1.
    return HandleCentres(surface.GetControlRect(o))[static_cast<std::size_t>(handle - 1)];
  };
  // The focused button's handle is grey with black 4 pixels off its centre, while the locked
  // label's is white with grey.
  EXPECT_EQ(image.pixelColor(centre(button, 5)), QColor(128, 128, 128));
  EXPECT_EQ(image.pixelColor(centre(button, 5) + QPoint(4, 4)), QColor(0, 0, 0));
  EXPECT_EQ(image.pixelColor(centre(label, 5)), QColor(255, 255, 255));
  EXPECT_EQ(image.pixelColor(centre(label, 5) + QPoint(4, 4)), QColor(128, 128, 128));
  // An aligned object's handles are silver.
  aligned.Selected = true;  // handles of an aligned object are silver
  surface.DoRefresh();
  EXPECT_EQ(surface.SurfaceImage().pixelColor(centre(aligned, 2)), QColor(192, 192, 192));
  aligned.Selected = false;
  surface.DoRefresh();
  // The widget is the painted frame around the form's window: the form's stored outer size.
  EXPECT_EQ(surface.size(), shell.form->size() + QSize(9, 51));

  const QByteArray dir = qgetenv("KS_SCREENSHOT_DIR");
  if (!dir.isEmpty()) {
    QDir().mkpath(QString::fromLocal8Bit(dir));
    surface.grab().save(QString::fromLocal8Bit(dir) + "/design_surface.png");
  }
}

TEST_F(SurfaceTest, MenuStripShowsOnlyWithMenuItemsAndOpensTheMenuEditor) {
  const auto press = [&](QPoint at) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), QPointF(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&surface, &event);
  };
  surface.UpdateForm();
  // Without a menu the client area starts at (4, 46), so y = 44 lies in the caption bar.
  EXPECT_EQ(surface.ClientOrigin(), QPoint(4, 46));
  press(QPoint(20, 44));  // the caption bar: no menu there
  EXPECT_EQ(shell.menuEdits, 0);

  std::unique_ptr<TFormRecord> record = NewFormRecord(u"Menu form", false);
  auto item = std::make_unique<TKsMenuItem>();
  item->Caption = u"&File";
  record->MainMenu.push_back(std::move(item));
  record->StatusPanels.push_back({taLeftJustify, u"Ready", 120});
  ASSERT_TRUE(shell.form->LoadFromRecord(std::move(record), kLoadWholeForm));
  surface.UpdateForm();
  const QPoint origin = surface.ClientOrigin();
  // A main menu pushes the client area down, and a press at y = 47 opens the menu editor.
  ASSERT_GT(origin.y(), 46);
  press(QPoint(20, 47));
  EXPECT_EQ(shell.menuEdits, 1);
  // The surface's outer size keeps the same relation to the form's size with the menu.
  EXPECT_EQ(surface.size(), shell.form->size() + QSize(9, 51));
  // A press in the client area below it is the surface's.
  press(origin + QPoint(300, 200));
  EXPECT_EQ(shell.menuEdits, 1);
  // A press in the client area goes to the surface instead of the menu editor.
  EXPECT_EQ(surface.MouseDownGraphic(), 0);
  surface.SurfaceMouseUp(origin + QPoint(300, 200), Qt::LeftButton, Qt::NoModifier);
  // The status bar copy sits below the client area and opens its editor.
  const int clientBottom = origin.y() + shell.form->ScrollBox1()->height();
  EXPECT_GT(surface.height() - 5, clientBottom + 2);
  // The status bar's copy below the client area opens its own editor.
  press(QPoint(30, clientBottom + 3));
  EXPECT_EQ(shell.statusBarEdits, 1);
}

}  // namespace
}  // namespace ks
