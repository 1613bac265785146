// Standard controls in a running window: what the user types, checks and picks is what the
// actions read, a timer's tick runs its list, and an action's new value shows in the control.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "core/interpreter/Properties.h"
#include "core/objects/kinds/ControlKinds.h"
#include "objects/ObjectControl.h"
#include "objects/ObjectFactory.h"
#include "support/ActionLists.h"
#include "player/PlayerProject.h"

namespace ks::test {
namespace {

// Places an object at left 10 and the given top, 150 wide; list boxes are 60 high, every other
// kind 22.
TKsObject& AddKind(TKsObject& root, std::u16string name, TObjectType kind, int top) {
  TKsObject& o = AddNamed(root, std::move(name), kind);
  o.Props = NewPropertyRecord(kind);
  o.Left = 10;
  o.Top = top;
  o.Width = 150;
  o.Height = kind == otListBox ? 60 : 22;
  return o;
}

class ControlsInPlayer : public PlayerTest {};

TEST_F(ControlsInPlayer, ActionsReadWhatTheUserDid) {
  AddForm(u"Main", [](TFormRecord& f) {
    TKsObject& root = *f.Root;
    TKsObject& name = AddKind(root, u"Name", otEdit, 10);
    // Sets the simple-text object Typed's string variable to Name's [Text]; the edit's list sits
    // in OnMouseUpActions, yet the check below expects it to have run after the key clicks.
    AddSetProperty(name.OnMouseUpActions, u"Typed", u"[VariableString]", u"Name", u"[Text]");
    TKsObject& agree = AddKind(root, u"Agree", otCheckBox, 40);
    AddSetProperty(agree.OnClickActions, u"Ticked", u"[VariableBoolean]", u"Agree", u"[Checked]");
    TKsObject& fruit = AddKind(root, u"Fruit", otListBox, 70);
    auto& list = static_cast<TKsListBoxProps&>(*fruit.Props);
    list.Items = u"Apple\r\nBanana\r\nCherry";
    list.Values = u"a\r\nb\r\nc";
    // Nothing is selected at the start, so Picked can only hold "b" because of the click.
    list.ItemIndex = -1;
    AddSetProperty(fruit.OnClickActions, u"Picked", u"[VariableString]", u"Fruit", u"[Value]");
    // The three lists write into these simple-text objects, which the `variable` helper below
    // reads.
    for (const char16_t* v : {u"Typed", u"Ticked", u"Picked"}) AddKind(root, v, otSimpleText, 200);
  });
  TKestrelForm& w = Window(0);
  w.show();
  // Lets the window show and lay out before any input is sent to it.
  Settle();
  TKsObject& root = w.Root();
  auto variable = [&](std::u16string_view name) -> TKsSimpleTextProps& {
    return static_cast<TKsSimpleTextProps&>(*GetKsObjectFromName(root, name)->Props);
  };
  auto widget = [&](std::u16string_view name) { return WidgetOf(*GetKsObjectFromName(root, name)); };

  QTest::keyClicks(widget(u"Name"), "Hi");
  // Runs only the posted lists of object events, no timers, so the check sees the list's effect at
  // once.
  RunPosted();
  EXPECT_EQ(variable(u"Typed").StringValue, u"Hi");

  auto* box = static_cast<QCheckBox*>(widget(u"Agree"));
  // Clicks 5 pixels from the box's left edge at half its height.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
  RunPosted();
  EXPECT_TRUE(variable(u"Ticked").BooleanValue);

  auto* list = static_cast<QListWidget*>(widget(u"Fruit"));
  // The second item's text is "Banana" but its value is "b", the second line of Values; Picked
  // reads [Value], so the check expects "b".
  const QRect second = list->visualItemRect(list->item(1));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
  RunPosted();
  EXPECT_EQ(variable(u"Picked").StringValue, u"b");
  w.close();
  Settle();
}

TEST_F(ControlsInPlayer, ATimersTickRunsItsListAndAnActionShowsInTheControl) {
  AddForm(u"Main", [](TFormRecord& f) {
    TKsObject& root = *f.Root;
    TKsObject& timer = AddKind(root, u"Tick", otTimer, 10);
    auto& t = static_cast<TKsTimerProps&>(*timer.Props);
    t.Interval = 10;
    t.Enabled = true;
    // The timer's tick list sits in OnMouseUpActions and sets Name's [Text] to the constant
    // "ticked".
    AddSetProperty(timer.OnMouseUpActions, u"Name", u"[Text]", u"[Constant String]", u"ticked");
    AddKind(root, u"Name", otEdit, 40);
  });
  TKestrelForm& w = Window(0);
  w.show();
  TKsObject& name = *GetKsObjectFromName(w.Root(), u"Name");
  auto* edit = static_cast<QLineEdit*>(WidgetOf(name));
  // Ticks need timers, which RunPosted does not run, so the loop runs until the edit shows the
  // text, for at most RunUntil's default 3000 ms.
  EXPECT_TRUE(RunUntil([&] { return edit->text() == "ticked"; }));
  // The timer's own widget stays hidden in the running window.
  EXPECT_TRUE(WidgetOf(*GetKsObjectFromName(w.Root(), u"Tick"))->isHidden());
  w.close();
  Settle();
}

}  // namespace
}  // namespace ks::test
