// The object factory over record trees: one control per record, aligned children laid out once
// the tree exists, hidden objects, the link from widgets back to records, mouse events reported
// to the form, and controls freed with their records or with their window.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/objects/NewObject.h"
#include "core/objects/PropertyRecord.h"
#include "objects/ObjectEvents.h"
#include "objects/ObjectFactory.h"
#include "objects/PanelControl.h"
#include "support/ObjectTrees.h"
#include "support/QtApp.h"
#include "tests/objects/ViewFixture.h"

namespace ks {
namespace {

using test::AddNamed;
using test::RecordingEvents;

// Builds the root record as a panel aligned to the client area and sized 400 by 300, the same size
// the first test gives its window, so the root fills it exactly.
std::unique_ptr<TKsObject> Root() {
  auto root = NewKsObject();
  root->Props = NewPropertyRecord(otPanel);
  root->Align = alClient;
  root->Width = 400;
  root->Height = 300;
  return root;
}

// Adds a named child under parent with a fresh property record of the given kind; the left, top,
// width and height are only requests, because an aligned child has them replaced once the tree is
// laid out.
TKsObject& Child(TKsObject& parent, std::u16string name, TAlign align, int l, int t, int w, int h,
                 TObjectType kind = otPanel) {
  TKsObject& o = AddNamed(parent, std::move(name), kind);
  o.Props = NewPropertyRecord(kind);
  o.Align = align;
  o.Left = l;
  o.Top = t;
  o.Width = w;
  o.Height = h;
  return o;
}

// Reads the widget's geometry, which is relative to its parent widget, so nested children are
// checked in their container's coordinates.
QRect Geometry(const TKsObject& o) { return WidgetOf(o)->geometry(); }

TEST(ObjectFactory, BuildsTheTreeAndAlignsOnce) {
  test::EnsureQtApp();
  QWidget window;
  window.resize(400, 300);
  TViewContext context;
  auto root = Root();
  TKsObject& top = Child(*root, u"Top", alTop, 5, 5, 50, 40);
  TKsObject& left = Child(*root, u"Left", alLeft, 0, 0, 60, 10);
  TKsObject& client = Child(*root, u"Client", alClient, 0, 0, 10, 10);
  TKsObject& inner = Child(client, u"Inner", alBottom, 0, 0, 10, 20);
  TKsObject& free = Child(*root, u"Free", alNone, 33, 44, 20, 21, otEdit);

  // Traced layout: Top keeps its height 40 and spans 0..400; Left takes what is under it, y 40 and
  // height 300-40=260; Client fills the rest, x 60 and width 400-60=340; Inner sits at the bottom
  // of Client, y 260-20=240; Free, with alNone, keeps 33,44,20,21.
  ASSERT_TRUE(CreateObjectControls(*root, &window, context));
  EXPECT_EQ(WidgetOf(*root)->parentWidget(), &window);
  EXPECT_EQ(WidgetOf(inner)->parentWidget(), WidgetOf(client));
  EXPECT_EQ(Geometry(top), QRect(0, 0, 400, 40));
  EXPECT_EQ(Geometry(left), QRect(0, 40, 60, 260));
  EXPECT_EQ(Geometry(client), QRect(60, 40, 340, 260));
  EXPECT_EQ(Geometry(inner), QRect(0, 240, 340, 20));
  EXPECT_EQ(Geometry(free), QRect(33, 44, 20, 21));
  // The records hold what the controls show.
  EXPECT_EQ(left.Top, 40);
  EXPECT_EQ(left.Height, 260);
  EXPECT_EQ(inner.Top, 240);

  // Resizing a shown container lays its children out again.
  window.show();
  // Widening the root by 100 widens Top to 500 and Client to 500-60=440, while Left keeps its
  // width of 60.
  WidgetOf(*root)->resize(500, 300);
  EXPECT_EQ(Geometry(top).width(), 500);
  EXPECT_EQ(Geometry(client), QRect(60, 40, 440, 260));
}

TEST(ObjectFactory, HiddenObjectsShowOnlyWhileDesigning) {
  test::EnsureQtApp();
  // A record with Visible false starts hidden only when running; while designing it stays shown,
  // so isHidden must equal running.
  for (bool running : {true, false}) {
    QWidget window;
    TViewContext context;
    context.Running = running;
    auto root = Root();
    TKsObject& hidden = Child(*root, u"Hidden", alNone, 0, 0, 10, 10);
    hidden.Visible = false;
    ASSERT_TRUE(CreateObjectControls(*root, &window, context));
    EXPECT_EQ(WidgetOf(hidden)->isHidden(), running) << running;
  }
}

// Visibility and the enabled switch follow the record whether the window is on the screen
// already (a control made there starts hidden) or not yet (children show with it), and however
// often the record changes.
TEST(ObjectFactory, VisibleAndEnabledFollowTheRecord) {
  test::EnsureQtApp();
  // Both orders are run, with the window shown before or after the controls are made, because a
  // widget created under a window that is already visible starts hidden.
  for (bool shownFirst : {true, false}) {
    SCOPED_TRACE(shownFirst);
    QWidget window;
    if (shownFirst) window.show();
    TViewContext context;
    auto root = Root();
    TKsObject& a = Child(*root, u"A", alNone, 0, 0, 10, 10, otEdit);
    TKsObject& b = Child(*root, u"B", alNone, 0, 20, 10, 10, otEdit);
    b.Visible = false;
    b.Enable = false;
    ASSERT_TRUE(CreateObjectControls(*root, &window, context));
    window.show();
    EXPECT_TRUE(WidgetOf(a)->isVisible());
    EXPECT_TRUE(WidgetOf(a)->isEnabled());
    EXPECT_FALSE(WidgetOf(b)->isVisible());
    EXPECT_FALSE(WidgetOf(b)->isEnabled());
    // The values go on, off, then on again, so each refresh has to change the widget in both
    // directions and not only once.
    for (bool on : {true, false, true}) {
      a.Visible = b.Visible = on;
      a.Enable = b.Enable = on;
      RefreshObjectControl(a);
      RefreshObjectControl(b);
      for (TKsObject* o : {&a, &b}) {
        EXPECT_EQ(WidgetOf(*o)->isVisible(), on);
        EXPECT_EQ(WidgetOf(*o)->isEnabled(), on);
      }
    }
    // A disabled parent disables its children; enabling the parent again brings them back.
    root->Enable = false;
    RefreshObjectControl(*root);
    EXPECT_FALSE(WidgetOf(a)->isEnabled());
    root->Enable = true;
    RefreshObjectControl(*root);
    EXPECT_TRUE(WidgetOf(a)->isEnabled());
  }
}

TEST(ObjectFactory, WindowBorderMovesTheChildrensOrigin) {
  test::EnsureQtApp();
  QWidget window;
  TViewContext context;
  auto root = Root();
  TKsObject& bordered = Child(*root, u"Bordered", alNone, 10, 10, 100, 100);
  // The cast relies on this record having been made for otPanel; BorderStyle 1 gives the panel a
  // frame that takes 2 pixels from each side.
  static_cast<TKsPanelProps&>(*bordered.Props).BorderStyle = 1;
  TKsObject& inside = Child(bordered, u"Inside", alNone, 5, 6, 20, 20);
  TKsObject& filler = Child(bordered, u"Filler", alClient, 0, 0, 1, 1);
  ASSERT_TRUE(CreateObjectControls(*root, &window, context));
  // Inside asks for 5,6 and lands at 7,8: its origin moves by the 2-pixel border.
  EXPECT_EQ(Geometry(inside).topLeft(), QPoint(7, 8));
  // Filler fills the client area, 100-2*2=96 on each side, starting at 2,2; its record keeps Left
  // 0, counted from inside the border, and the width it was given.
  EXPECT_EQ(Geometry(filler), QRect(2, 2, 96, 96));
  EXPECT_EQ(filler.Left, 0);
  EXPECT_EQ(filler.Width, 96);
}

TEST(ObjectFactory, FindsTheRecordOfAWidget) {
  test::EnsureQtApp();
  QWidget window;
  TViewContext context;
  auto root = Root();
  TKsObject& a = Child(*root, u"A", alNone, 0, 0, 50, 50);
  ASSERT_TRUE(CreateObjectControls(*root, &window, context));
  // A plain child widget made outside the factory has no record of its own, yet the lookup gives
  // the record of the nearest control above it; the window has no record, so it gives nullptr.
  auto* inner = new QWidget(WidgetOf(a));
  EXPECT_EQ(FindKsObjectOfControl(WidgetOf(a)), &a);
  EXPECT_EQ(FindKsObjectOfControl(inner), &a);
  EXPECT_EQ(FindKsObjectOfControl(&window), nullptr);
}

TEST(ObjectFactory, ReportsMouseEventsToTheInnermostObject) {
  test::EnsureQtApp();
  QWidget window;
  RecordingEvents events;
  TViewContext context;
  context.Events = &events;
  auto root = Root();
  // Root gets a name so that a report naming the root could be told apart from one naming A.
  root->ObjectName = u"Root";
  TKsObject& a = Child(*root, u"A", alNone, 10, 10, 50, 50);
  ASSERT_TRUE(CreateObjectControls(*root, &window, context));
  QWidget* w = WidgetOf(a);
  // The point 5,5 lies in A's local coordinates, and it is mapped to global coordinates for each
  // event.
  const QPointF at(5, 5);
  auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                  ulong time) {
    QMouseEvent e(type, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier);
    e.setTimestamp(time);
    QApplication::sendEvent(w, &e);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 1);
  send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 2);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 3);
  send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 4);
  // Every line names A, the innermost object under the point, and not Root.
  EXPECT_EQ(events.Lines, (std::vector<std::string>{"Down:A", "Move:A", "Up:A", "Click:A"}));
}

TEST(ObjectFactory, ControlsGoWithTheirRecordsOrTheirWindow) {
  test::EnsureQtApp();
  // The context is declared before both windows so that it outlives every control built in either
  // block.
  TViewContext context;
  {
    // The record first: its controls leave the window.
    QWidget window;
    auto root = Root();
    Child(*root, u"A", alNone, 0, 0, 5, 5);
    ASSERT_TRUE(CreateObjectControls(*root, &window, context));
    // Destroying the records first removes their widgets, so the window is left with no child
    // widgets at all.
    root.reset();
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
  }
  {
    // The window first: the records forget their controls.
    auto window = std::make_unique<QWidget>();
    auto root = Root();
    TKsObject& a = Child(*root, u"A", alNone, 0, 0, 5, 5);
    ASSERT_TRUE(CreateObjectControls(*root, window.get(), context));
    // Deleting the window deletes the controls; ControlOf must then give nullptr, and root.reset()
    // afterwards must not touch the deleted widgets.
    window.reset();
    EXPECT_EQ(ControlOf(a), nullptr);
    root.reset();
  }
}

}  // namespace
}  // namespace ks
