// The standard controls: what the user types, checks and picks is in the record before the form
// hears of it, an action's change is shown without being reported back, the multi-line text's
// typewriter and scroll, the scrolling text only while running, the image button's hover picture
// and layouts, and the bevel's lines.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QEnterEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QShortcut>
#include <algorithm>
#include <functional>
#include <map>

#include "core/objects/kinds/ContainerKinds.h"
#include "core/objects/kinds/ControlKinds.h"
#include "core/records/ChartData.h"
#include "objects/BevelControl.h"
#include "objects/ButtonControls.h"
#include "objects/InputControls.h"
#include "objects/LabelControls.h"
#include "objects/ListControls.h"
#include "objects/ScrollTextControl.h"
#include "render/Color.h"
#include "render/Font.h"
#include "ViewFixture.h"

namespace ks {
namespace {

using test::ViewForm;

// Events that also note, at the moment each arrives, what `read` says of the record.
class SnapshotEvents final : public IObjectEvents {
 public:
  // Set by each test only after the form is built; while it is empty, each event is noted with
  // nothing after the equals sign.
  std::function<std::string()> Read;
  // Each noted event as "Name=reading", in arrival order. Enter, Leave, MouseMove, FadeOver and
  // menu events have empty bodies, so they never appear here, and tests can compare the whole
  // vector.
  std::vector<std::string> Lines;
  void OnObjectClick(TKsObject&) override { Add("Click"); }
  void OnObjectDblClick(TKsObject&) override { Add("DblClick"); }
  void OnObjectEnter(TKsObject&) override {}
  void OnObjectLeave(TKsObject&) override {}
  void OnObjectMouseDown(TKsObject&, const QPoint&) override { Add("Down"); }
  void OnObjectMouseMove(TKsObject&, const QPoint&) override {}
  void OnObjectMouseUp(TKsObject&) override { Add("Up"); }
  void OnObjectChange(TKsObject&) override { Add("Change"); }
  void OnObjectFadeOver(TKsObject&) override {}
  void OnMenuItem(TKsObject*, const TKsMenuItem&) override {}

 private:
  // Called from inside the event itself, so the reading shows the record as it stood when the form
  // heard of the event, not after the control finished handling the input.
  void Add(const char* what) { Lines.push_back(std::string(what) + "=" + (Read ? Read() : "")); }
};

// A running form whose events go to SnapshotEvents.
struct SnapshotForm : ViewForm {
  // Builds a running form, then points the context's event sink at Snap. Snap is a member, so it
  // already exists when the constructor body takes its address.
  SnapshotForm() : ViewForm(true) { Context.Events = &Snap; }
  SnapshotEvents Snap;
};

// Converts UTF-16 record text to UTF-8 through QString, so the record's text can be compared with
// plain string literals.
std::string Utf8(const std::u16string& s) { return QString::fromStdU16String(s).toStdString(); }

// Sends the press and the release straight to the widget with sendEvent. Both are delivered at
// once, with no event loop and no keyboard focus needed. Each call therefore counts as one
// keystroke.
void TypeKey(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

// A left-button press, then a release at the same point. On the release, no button is still held,
// so the widget sees a whole click.
void Click(QWidget* w, QPoint at) {
  test::SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  test::SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// ---- the user's input is in the record first ----------------------------------------------------

TEST(StandardControlInput, TypingWritesTheRecordBeforeTheChangeEvent) {
  // One input kind, how to read its record's text, which widget takes the keys, and the line
  // expected after the second key.
  struct Case {
    TObjectType Kind;
    std::function<std::string(TKsObject&)> Read;
    std::function<QWidget*(TKsObject&)> KeyTarget;
    std::string Expected;
  };
  // Both kinds read their own record field (the edit's Text, the memo's Lines). Typing "a" then
  // "b" must leave "ab" in the record by the time the second Change arrives.
  const std::vector<Case> cases = {
      {otEdit, [](TKsObject& o) { return Utf8(ViewForm::PropsOf<TKsEditProps>(o).Text); },
       [](TKsObject& o) { return WidgetOf(o); }, "Change=ab"},
      {otMemo, [](TKsObject& o) { return Utf8(ViewForm::PropsOf<TKsMemoProps>(o).Lines); },
       [](TKsObject& o) { return static_cast<QWidget*>(WidgetOf(o)); }, "Change=ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    SnapshotForm form;
    SnapshotEvents& events = form.Snap;
    TKsObject& o = form.Add(c.Kind, u"Input", {10, 10, 120, 60});
    ASSERT_TRUE(form.Build());
    // Emptying the content first means the first key leaves exactly "a" in the record, not "a"
    // added to some default text.
    o.Props->SetNewObjectContent({});  // the content of a new object without a name: empty
    // Pushes the emptied record into the widget before typing. Otherwise the widget would still
    // hold its earlier text.
    RefreshObjectControl(o);
    // Installed only after the setup, and by reference. `c` and `o` both live for this loop pass,
    // which outlasts every event noted.
    events.Read = [&] { return c.Read(o); };
    TypeKey(c.KeyTarget(o), Qt::Key_A, "a");
    TypeKey(c.KeyTarget(o), Qt::Key_B, "b");
    // One Change per key press and none for the releases. The first line reading "a" shows that
    // the record had the character before the form was told.
    ASSERT_EQ(events.Lines.size(), 2u);
    EXPECT_EQ(events.Lines[0], "Change=a");
    EXPECT_EQ(events.Lines[1], c.Expected);
  }
}

TEST(StandardControlInput, EditKeepsItsCharacterCaseAndTypingIsNoChangeWhileDesigning) {
  ViewForm form(true);
  TKsObject& o = form.Add(otEdit, u"E");
  // Per the note, 1 selects upper case. Typing a lower-case "a" must then reach both the record
  // and the line edit as "A".
  ViewForm::PropsOf<TKsEditProps>(o).CharCase = 1;  // upper
  // Emptied so that the typed character is the whole text.
  ViewForm::PropsOf<TKsEditProps>(o).Text.clear();
  ASSERT_TRUE(form.Build());
  TypeKey(WidgetOf(o), Qt::Key_A, "a");
  EXPECT_EQ(ViewForm::PropsOf<TKsEditProps>(o).Text, u"A");
  EXPECT_EQ(static_cast<QLineEdit*>(WidgetOf(o))->text(), "A");

  // The same typing on a form that is not running. The fixture's own event sink must stay empty,
  // so no Change is reported while designing.
  ViewForm designing(false);
  TKsObject& d = designing.Add(otEdit, u"E");
  ASSERT_TRUE(designing.Build());
  TypeKey(WidgetOf(d), Qt::Key_A, "a");
  EXPECT_TRUE(designing.Events.Lines.empty());
}

TEST(StandardControlInput, ClickingACheckBoxStepsItsStateBeforeTheClick) {
  // Whether the third, grayed state is in the cycle, and the expected "state:value" reading at
  // each of three clicks.
  struct Case {
    bool AllowGrayed;
    std::vector<std::string> Expected;  // state:value text, as seen by each click
  };
  // Starting from 0 (no), the plain cycle is 1, 0, 1. With grayed allowed, the cycle is 1, 2, 0.
  // For example, the second click of the grayed case reads "2:maybe".
  const Case cases[] = {
      {false, {"1:yes", "0:no", "1:yes"}},
      {true, {"1:yes", "2:maybe", "0:no"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.AllowGrayed);
    SnapshotForm form;
    SnapshotEvents& events = form.Snap;
    TKsObject& o = form.Add(otCheckBox, u"C", {0, 0, 97, 20});
    auto& p = ViewForm::PropsOf<TKsCheckBoxProps>(o);
    p.AllowGrayed = c.AllowGrayed;
    p.CheckedValue = u"yes";
    p.UncheckedValue = u"no";
    p.GrayedValue = u"maybe";
    ASSERT_TRUE(form.Build());
    auto& box = ViewForm::ViewOf<TKsCheckBox>(o);
    // Reads both the record's numeric state and the value text the control derives from it. A
    // mismatch between the two would show up in the line.
    events.Read = [&] { return std::to_string(p.State) + ":" + Utf8(box.ValueText()); };
    // QAbstractButton::click() sends no mouse events, so only Click lines are expected.
    for (int i = 0; i < 3; ++i) box.click();
    std::vector<std::string> expected;
    // Prefixes each expected reading the way SnapshotEvents::Add writes it.
    for (const std::string& e : c.Expected) expected.push_back("Click=" + e);
    EXPECT_EQ(events.Lines, expected);
  }
}

TEST(StandardControlInput, CheckingARadioButtonUnchecksTheRecordsOfItsSiblings) {
  SnapshotForm form;
  SnapshotEvents& events = form.Snap;
  TKsObject& a = form.Add(otRadioButton, u"A", {0, 0, 97, 20});
  TKsObject& b = form.Add(otRadioButton, u"B", {0, 30, 97, 20});
  // Only A starts checked, so after B is clicked, the reading "-B" proves that A's record was
  // cleared before the Click reached the form.
  ViewForm::PropsOf<TKsRadioButtonProps>(a).Checked = true;
  ASSERT_TRUE(form.Build());
  auto& pa = ViewForm::PropsOf<TKsRadioButtonProps>(a);
  auto& pb = ViewForm::PropsOf<TKsRadioButtonProps>(b);
  events.Read = [&] { return std::string(pa.Checked ? "A" : "-") + (pb.Checked ? "B" : "-"); };
  // A programmatic click gives no Down or Up and, as the expected vector shows, no separate Change
  // line either.
  ViewForm::ViewOf<TKsRadioButton>(b).click();
  EXPECT_EQ(events.Lines, std::vector<std::string>{"Click=-B"});
  // A's value text follows its cleared record.
  EXPECT_EQ(Utf8(ViewForm::ViewOf<TKsRadioButton>(a).ValueText()), "false");
}

TEST(StandardControlInput, PickingAListItemSetsTheItemIndexBeforeTheClick) {
  SnapshotForm form;
  SnapshotEvents& events = form.Snap;
  TKsObject& list = form.Add(otListBox, u"L", {0, 0, 120, 120});
  TKsObject& combo = form.Add(otComboBox, u"C", {150, 0, 120, 25});
  for (TKsObject* o : {&list, &combo}) {
    // Both kinds are set up through their common list base. dynamic_cast to a reference throws
    // std::bad_cast if a props type lacks that base.
    auto& source = dynamic_cast<TListSource&>(*o->Props);
    // Items and Values are parallel CRLF-separated lists, so the item at index i has the value on
    // line i.
    source.Items = u"Red\r\nGreen\r\nBlue";
    source.Values = u"#f00\r\n#0f0\r\n#00f";
  }
  ASSERT_TRUE(form.Build());
  // Maps an item index to its value line. Any negative index reads "none". For example, index 1
  // gives the second line, "#0f0".
  auto valueOf = [](const TListSource& s, int index) {
    const auto values = SplitLines(s.Values);
    return index < 0 ? std::string("none")
                     : Utf8(std::u16string(values[static_cast<std::size_t>(index)]));
  };

  auto& lp = ViewForm::PropsOf<TKsListBoxProps>(list);
  events.Read = [&] { return valueOf(lp, lp.ItemIndex); };
  auto& widget = ViewForm::ViewOf<TKsListBox>(list);
  // Clicks the centre of the second row on the viewport, because a list's mouse input arrives
  // there and not on the list widget itself.
  const QRect second = widget.visualItemRect(widget.item(1));
  Click(widget.viewport(), second.center());
  EXPECT_EQ(lp.ItemIndex, 1);
  // The press selects the item; the form hears of the press before the list does.
  EXPECT_EQ(events.Lines, (std::vector<std::string>{"Down=none", "Up=#0f0", "Click=#0f0"}));
  events.Lines.clear();
  // From row 1, the first Down moves to row 2 and reports "#00f".
  TypeKey(&widget, Qt::Key_Down, {});
  TypeKey(&widget, Qt::Key_Down, {});  // past the last item: no move, no click
  EXPECT_EQ(events.Lines, (std::vector<std::string>{"Click=#00f"}));

  events.Lines.clear();
  auto& cp = ViewForm::PropsOf<TKsComboBoxProps>(combo);
  events.Read = [&] { return valueOf(cp, cp.ItemIndex); };
  // The combo starts with nothing picked, so the first Down picks index 0 ("#f00") and the second
  // picks index 1 ("#0f0"). Each move is one Click.
  TypeKey(&ViewForm::ViewOf<TKsComboBox>(combo), Qt::Key_Down, {});
  TypeKey(&ViewForm::ViewOf<TKsComboBox>(combo), Qt::Key_Down, {});
  EXPECT_EQ(cp.ItemIndex, 1);
  EXPECT_EQ(events.Lines, (std::vector<std::string>{"Click=#f00", "Click=#0f0"}));
}

TEST(StandardControlInput, AnActionsChangeShowsAfterARefreshAndIsNotReported) {
  ViewForm form(true);
  TKsObject& edit = form.Add(otEdit, u"E");
  TKsObject& memo = form.Add(otMemo, u"M");
  TKsObject& check = form.Add(otCheckBox, u"C");
  TKsObject& radio = form.Add(otRadioButton, u"R");
  TKsObject& list = form.Add(otListBox, u"L");
  TKsObject& combo = form.Add(otComboBox, u"O");
  ViewForm::PropsOf<TKsListBoxProps>(list).Items = u"a\r\nb";
  ViewForm::PropsOf<TKsComboBoxProps>(combo).Items = u"a\r\nb";
  ASSERT_TRUE(form.Build());

  // Writes every record directly, as an action would, with no user input. Nothing should show
  // until the refresh below.
  ViewForm::PropsOf<TKsEditProps>(edit).Text = u"typed by an action";
  ViewForm::PropsOf<TKsMemoProps>(memo).Lines = u"one\r\ntwo";
  ViewForm::PropsOf<TKsCheckBoxProps>(check).State = kChecked;
  ViewForm::PropsOf<TKsRadioButtonProps>(radio).Checked = true;
  ViewForm::PropsOf<TKsListBoxProps>(list).ItemIndex = 1;
  ViewForm::PropsOf<TKsComboBoxProps>(combo).ItemIndex = 1;
  // The refresh is what moves each record into its widget.
  for (TKsObject* o : {&edit, &memo, &check, &radio, &list, &combo}) RefreshObjectControl(*o);

  EXPECT_EQ(ViewForm::ViewOf<TKsEdit>(edit).text(), "typed by an action");
  // The widget shows plain newlines, while the record keeps the CRLF it was given (checked below).
  EXPECT_EQ(ViewForm::ViewOf<TKsMemo>(memo).toPlainText(), "one\ntwo");
  EXPECT_EQ(ViewForm::ViewOf<TKsCheckBox>(check).checkState(), Qt::Checked);
  EXPECT_TRUE(ViewForm::ViewOf<TKsRadioButton>(radio).isChecked());
  EXPECT_EQ(ViewForm::ViewOf<TKsListBox>(list).currentRow(), 1);
  EXPECT_EQ(ViewForm::ViewOf<TKsComboBox>(combo).currentIndex(), 1);
  // This form uses the fixture's own sink. Putting the record into the widgets must report
  // nothing: no Change and no Click.
  EXPECT_TRUE(form.Events.Lines.empty());
  // The record keeps what the action wrote (the memo's lines as written, not as the widget has
  // them).
  EXPECT_EQ(ViewForm::PropsOf<TKsMemoProps>(memo).Lines, u"one\r\ntwo");

  // An index past the items selects none, and the record is not rewritten by the widget.
  ViewForm::PropsOf<TKsListBoxProps>(list).ItemIndex = 7;
  // Index 7 is past both items, so the list shows no current row, yet the record still holds 7.
  RefreshObjectControl(list);
  EXPECT_EQ(ViewForm::ViewOf<TKsListBox>(list).currentRow(), -1);
  EXPECT_EQ(ViewForm::PropsOf<TKsListBoxProps>(list).ItemIndex, 7);
}

TEST(StandardControlInput, AButtonReportsEachClickOnce) {
  ViewForm form(true);
  TKsObject& o = form.Add(otStandardButton, u"B", {0, 0, 97, 25});
  ASSERT_TRUE(form.Build());
  auto& button = ViewForm::ViewOf<TKsStandardButton>(o);
  // The mouse click gives Down, Up and one Click. The key-style click() after it adds just one
  // more Click. The fixture's sink writes "Name:object".
  Click(&button, {10, 10});
  button.click();  // by a key
  EXPECT_EQ(form.Events.Lines,
            (std::vector<std::string>{"Down:B", "Up:B", "Click:B", "Click:B"}));
}

// The window-wide keys of a button, by key, as they stand; a key the button has no shortcut for
// is missing.
std::map<int, QShortcut*> ButtonKeys(TKsStandardButton& button) {
  // Keys each shortcut child by the key of its first combination, without modifiers. If two
  // shortcuts had the same key, the later one found would replace the earlier.
  std::map<int, QShortcut*> keys;
  for (QShortcut* s : button.findChildren<QShortcut*>()) keys[s->key()[0].key()] = s;
  return keys;
}

TEST(StandardControlInput, DefaultAndCancelButtonsAreClickedByTheirKeysOnlyWhileRunning) {
  struct Case {
    // Running or designing, the Default and Cancel flags, and the keys whose shortcuts should be
    // enabled.
    bool running, isDefault, isCancel;
    std::vector<int> enabledKeys;
  };
  // Default brings Return and Enter, and Cancel brings Escape. While designing, neither flag
  // enables any key, even with both set.
  const Case cases[] = {
      {true, false, false, {}},
      {true, true, false, {Qt::Key_Return, Qt::Key_Enter}},
      {true, false, true, {Qt::Key_Escape}},
      {true, true, true, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}},
      {false, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.running << c.isDefault << c.isCancel);
    ViewForm form(c.running);
    TKsObject& o = form.Add(otStandardButton, u"B", {0, 0, 97, 25});
    auto& props = ViewForm::PropsOf<TKsStandardButtonProps>(o);
    props.Default = c.isDefault;
    props.Cancel = c.isCancel;
    ASSERT_TRUE(form.Build());
    // The window is shown before its shortcuts are looked at, as it would be on screen.
    form.Window->show();
    auto& button = ViewForm::ViewOf<TKsStandardButton>(o);
    std::vector<int> enabled;
    // Only enabled shortcuts are fired, each by emitting activated directly. For example, Default
    // together with Cancel fires three keys and expects three "Click:B" lines.
    for (auto [key, shortcut] : ButtonKeys(button)) {
      if (!shortcut->isEnabled()) continue;
      enabled.push_back(key);
      emit shortcut->activated();
    }
    // The map yields keys in key order, while the case lists them in its own order, so both lists
    // are sorted before comparing.
    std::sort(enabled.begin(), enabled.end());
    std::vector<int> expected = c.enabledKeys;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(enabled, expected);
    EXPECT_EQ(form.Events.Lines, std::vector<std::string>(expected.size(), "Click:B"));
  }
}

TEST(StandardControlInput, AButtonMadeDefaultLaterTakesEnterAndGivesItBack) {
  ViewForm form(true);
  TKsObject& o = form.Add(otStandardButton, u"B", {0, 0, 97, 25});
  ASSERT_TRUE(form.Build());
  form.Window->show();
  auto& button = ViewForm::ViewOf<TKsStandardButton>(o);
  auto& props = ViewForm::PropsOf<TKsStandardButtonProps>(o);
  // A missing Return shortcut counts the same as a disabled one.
  auto enterEnabled = [&button] {
    const auto keys = ButtonKeys(button);
    const auto it = keys.find(Qt::Key_Return);
    return it != keys.end() && it->second->isEnabled();
  };
  EXPECT_FALSE(enterEnabled());
  props.Default = true;
  // The flag set after the build takes effect only through the refresh.
  RefreshObjectControl(o);
  ASSERT_TRUE(enterEnabled());
  // One activation of Return must give exactly one Click.
  emit ButtonKeys(button)[Qt::Key_Return]->activated();
  EXPECT_EQ(form.Events.Lines, (std::vector<std::string>{"Click:B"}));
  props.Default = false;
  // Clearing Default and refreshing must disable Return again, so Enter is not kept by a button
  // that is no longer default.
  RefreshObjectControl(o);
  EXPECT_FALSE(enterEnabled());
}

// The rows of `image` that hold dark pixels.
int DarkRows(const QImage& image) {
  // Counts rows that hold at least one pixel of grey level below 100. The inner loop stops at the
  // first such pixel in a row.
  int rows = 0;
  for (int y = 0; y < image.height(); ++y) {
    bool dark = false;
    for (int x = 0; x < image.width() && !dark; ++x) dark = qGray(image.pixel(x, y)) < 100;
    rows += dark ? 1 : 0;
  }
  return rows;
}

// The record's font and back colours show on the edit, list and button, follow later changes
// (also back to the default ones), a disabled control greys as the style does, and the panel's
// colour does not reach them.
TEST(StandardControlLook, ControlsShowTheirRecordsColours) {
  ViewForm form(true);
  TKsObject& edit = form.Add(otEdit, u"E");
  TKsObject& list = form.Add(otListBox, u"L");
  TKsObject& button = form.Add(otStandardButton, u"B");
  ASSERT_TRUE(form.Build());
  auto& editProps = ViewForm::PropsOf<TKsEditProps>(edit);
  auto& listProps = ViewForm::PropsOf<TKsListBoxProps>(list);
  auto& buttonProps = ViewForm::PropsOf<TKsStandardButtonProps>(button);
  QWidget& e = ViewForm::ViewOf<TKsEdit>(edit);
  QWidget& l = ViewForm::ViewOf<TKsListBox>(list);
  QWidget& b = ViewForm::ViewOf<TKsStandardButton>(button);
  // The starting colours are kept so that the middle round of the loop, and the steps after it,
  // can go back to them.
  const TColor defaultText = editProps.Font.Color;
  const TColor defaultBack = editProps.BackColor;
  // Checks only the Active and Inactive colour groups. The Disabled group is checked on its own
  // further down.
  auto shows = [](QWidget& w, QPalette::ColorRole role, TColor color) {
    for (const auto group : {QPalette::Active, QPalette::Inactive})
      if (w.palette().color(group, role) != ToQColor(color)) return false;
    return true;
  };
  // Three rounds: red on yellow, back to the defaults, then blue on lime. The middle round shows
  // that returning to the default colours is applied too.
  for (const auto& [text, back] : {std::pair<TColor, TColor>{clRed, clYellow},
                                   {defaultText, defaultBack}, {clBlue, clLime}}) {
    editProps.Font.Color = listProps.Font.Color = buttonProps.Font.Color = text;
    // The button has no back colour in this setup; only its text colour is checked.
    editProps.BackColor = listProps.BackColor = back;
    for (TKsObject* o : {&edit, &list, &button}) RefreshObjectControl(*o);
    EXPECT_TRUE(shows(e, QPalette::Text, text));
    EXPECT_TRUE(shows(e, QPalette::Base, back));
    EXPECT_TRUE(shows(l, QPalette::Text, text));
    EXPECT_TRUE(shows(l, QPalette::Base, back));
    EXPECT_TRUE(shows(b, QPalette::ButtonText, text));
  }
  // Back to the defaults, then the panel below turns its colours: the edit keeps its own.
  editProps.Font.Color = defaultText;
  editProps.BackColor = defaultBack;
  // Once disabled, the edit's disabled text colour must equal the one the application palette
  // gives that widget.
  edit.Enable = false;
  RefreshObjectControl(edit);
  EXPECT_EQ(e.palette().color(QPalette::Disabled, QPalette::Text),
            QApplication::palette(&e).color(QPalette::Disabled, QPalette::Text));
  // The panel's colour does not reach an edit that kept the default colours from the start.
  TKsObject& fresh = form.Add(otEdit, u"F");
  // The edit is added after the build, so its control is created by hand. The panel is then
  // navy-coloured and refreshed, and the edit must still show the default text and back colours.
  ASSERT_TRUE(CreateObjectControl(fresh, nullptr, form.Context));
  ViewForm::PropsOf<TKsPanelProps>(*form.Root).Color = clNavy;
  RefreshObjectControl(*form.Root);
  QWidget& f = ViewForm::ViewOf<TKsEdit>(fresh);
  EXPECT_TRUE(shows(f, QPalette::Text, defaultText));
  EXPECT_TRUE(shows(f, QPalette::Base, defaultBack));
}

TEST(StandardControlLook, WordWrapBreaksTheCaptionIntoLines) {
  const TObjectType kinds[] = {otStandardButton, otCheckBox, otRadioButton};
  for (TObjectType kind : kinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    // Dark row counts, indexed by the wrap flag: [0] without wrap, [1] with it.
    int rows[2] = {};
    for (bool wrap : {false, true}) {
      ViewForm form(true);
      TKsObject& o = form.Add(kind, u"W", {0, 0, 90, 60});
      std::u16string caption = u"Wrapped words here";
      // Picks whichever props type the kind has. All three set the same caption and wrap flag.
      if (auto* b = dynamic_cast<TKsStandardButtonProps*>(o.Props.get())) {
        b->Caption = caption;
        b->WordWrap = wrap;
      } else if (auto* c = dynamic_cast<TKsCheckBoxProps*>(o.Props.get())) {
        c->Caption = caption;
        c->WordWrap = wrap;
      } else if (auto* r = dynamic_cast<TKsRadioButtonProps*>(o.Props.get())) {
        r->Caption = caption;
        r->WordWrap = wrap;
      }
      ASSERT_TRUE(form.Build());
      const QImage image = WidgetOf(o)->grab().toImage();
      // An image is saved only when KS_SCREENSHOT_DIR is set, and only for the wrapped form.
      if (wrap && !qEnvironmentVariableIsEmpty("KS_SCREENSHOT_DIR"))
        image.save(qEnvironmentVariable("KS_SCREENSHOT_DIR") +
                   QStringLiteral("/wrapped_%1.png").arg(static_cast<int>(kind)));
      rows[wrap] = DarkRows(image);
    }
    // One line of the default font, plus 4 pixels of slack, is the yardstick. Unwrapped text stays
    // under it, and wrapped text must go over it.
    const int lineHeight = QFontMetrics(ToQFont(TFont{})).height();
    EXPECT_LT(rows[0], lineHeight + 4);
    EXPECT_GT(rows[1], lineHeight + 4);
  }
}

// ---- MultilineText ------------------------------------------------------------------------------

TEST(MultilineText, TextStartNeverSplitsASurrogatePair) {
  const std::u16string text = u"a\U0001F600b";  // a, the two halves of one emoji, b
  struct Case {
    std::int64_t Count;
    std::size_t Length;
  };
  // The count is in UTF-16 units. Count 2 would cut the emoji in half, so it gives 1. Count 3
  // takes the whole pair, for 3. Counts at or below 0 give 0, and 99 is held to the length, 4.
  const Case cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {99, 4}};
  for (const Case& c : cases)
    EXPECT_EQ(TextStart(text, c.Count).size(), c.Length) << "count " << c.Count;
  // A lone high surrogate at the end is not half of a pair: it is shown when reached.
  EXPECT_EQ(TextStart(u"a\xD800", 2).size(), 2u);
}

struct Typewriter {
  // Builds a 200 x 100 multiline text that types its text out with the given step and repeat
  // count. The form is running unless told otherwise.
  explicit Typewriter(std::u16string text, int step = 1, int repeat = 0, bool running = true)
      : Form(running) {
    TKsObject& o = Form.Add(otMultilineText, u"T", {0, 0, 200, 100});
    auto& p = ViewForm::PropsOf<TKsMultilineTextProps>(o);
    p.Text = std::move(text);
    p.AnimActive = true;
    p.AnimStyle = kMultilineAnimInput;
    p.AnimStep = step;
    p.AnimRepeatCount = repeat;
    // The View pointer points into the widget the form owns. It stays valid only while Form lives.
    EXPECT_TRUE(Form.Build());
    View = &ViewForm::ViewOf<TKsMultilineText>(o);
  }
  ViewForm Form;
  TKsMultilineText* View = nullptr;
};

TEST(MultilineText, InputTypesTheTextOutTickByTick) {
  // Text of five UTF-16 units: a, b, the two halves of the emoji, and c.
  Typewriter t(u"ab\U0001F600c");
  // Before any tick, the timer is armed with the 2000 delay.
  EXPECT_TRUE(t.View->AnimTimerActive());
  EXPECT_EQ(t.View->AnimTimerInterval(), 2000);  // the delay before the first run
  std::vector<std::u16string> shown;
  // Six ticks called by hand, not by the timer. The third still shows "ab", because three units
  // would end inside the emoji.
  for (int i = 0; i < 6; ++i) {
    t.View->AnimTick();
    shown.push_back(t.View->ShownText());
  }
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"a", u"ab", u"ab", u"ab\U0001F600",
                                                u"ab\U0001F600c", u"a"}));
  // Typed out, the whole text waited for the delay; then the next run started afresh.
  EXPECT_EQ(t.View->AnimState(), 0);
  // By now the interval is 25 in state 0, against the 2000 seen before the first run.
  EXPECT_EQ(t.View->AnimTimerInterval(), 25);
}

TEST(MultilineText, StepAndRepeatCount) {
  // Step 2 and one run. The counts go 2, 4, 6; six is held to the length of 5. The last two ticks
  // leave the whole text in place.
  Typewriter t(u"abcde", 2, 1);
  std::vector<std::u16string> shown;
  for (int i = 0; i < 5; ++i) {
    t.View->AnimTick();
    shown.push_back(t.View->ShownText());
  }
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"ab", u"abcd", u"abcde", u"abcde", u"abcde"}));
  // One run, then it stops with the text whole.
  EXPECT_FALSE(t.View->AnimTimerActive());
}

TEST(MultilineText, StandsStillWhileDesigningAndScrollsUpFromTheBottom) {
  // Not running: the timer is never armed, a tick changes nothing, the whole text shows, and it
  // sits at the top.
  Typewriter designing(u"text", 1, 0, false);
  EXPECT_FALSE(designing.View->AnimTimerActive());
  designing.View->AnimTick();
  EXPECT_EQ(designing.View->ShownText(), u"text");
  EXPECT_EQ(designing.View->TextTop(), 0);

  ViewForm form(true);
  TKsObject& o = form.Add(otMultilineText, u"S", {0, 0, 100, 50});
  auto& p = ViewForm::PropsOf<TKsMultilineTextProps>(o);
  p.Text = u"x";
  p.AnimActive = true;
  p.AnimStyle = kMultilineAnimScroll;
  // A 50-high box and a step of 10. The first tick puts the text's top at 50 minus 10, that is 40,
  // then 30 and 20.
  p.AnimStep = 10;
  ASSERT_TRUE(form.Build());
  auto& view = ViewForm::ViewOf<TKsMultilineText>(o);
  EXPECT_EQ(test::AfterEach(3, [&] { view.AnimTick(); }, [&] { return view.TextTop(); }),
            (std::vector<int>{40, 30, 20}));
  // Ticks until the state leaves 0, at most 20 more times.
  for (int i = 0; i < 20 && view.AnimState() == 0; ++i) view.AnimTick();
  EXPECT_EQ(view.AnimState(), 1);  // gone past the top: waits for the next run
  EXPECT_EQ(view.AnimTimerInterval(), 2000);
}

// ---- ScrollText ---------------------------------------------------------------------------------

// A scrolling text of 120 x 80 with the settings `set` gives it.
struct Scroller {
  // `set` edits the record before the build, so the control starts from those settings.
  Scroller(bool running, const std::function<void(TKsScrollTextProps&)>& set) : Form(running) {
    TKsObject& o = Form.Add(otScrollText, u"S", {0, 0, 120, 80});
    set(ViewForm::PropsOf<TKsScrollTextProps>(o));
    EXPECT_TRUE(Form.Build());
    View = &ViewForm::ViewOf<TKsScrollText>(o);
  }
  ViewForm Form;
  TKsScrollText* View = nullptr;
};

TEST(ScrollText, ScrollsOnlyWhenRunning) {
  for (bool running : {false, true}) {
    SCOPED_TRACE(running);
    // The head space and the box height are both 80. The running tops go 80 minus 3 per tick (77,
    // then 74). While designing, the top stays 0 and no timer runs.
    Scroller s(running, [](TKsScrollTextProps& p) {
      p.Text = u"one\r\ntwo";
      p.HeadSpace = 80;
      p.ScrollStep = 3;
    });
    auto& view = *s.View;
    EXPECT_EQ(view.ScrollTimerActive(), running);
    const auto tops =
        test::AfterEach(2, [&] { view.ScrollTick(); }, [&] { return view.TextTop(); });
    EXPECT_EQ(tops, (running ? std::vector<int>{77, 74} : std::vector<int>{0, 0}));
  }
}

TEST(ScrollText, RoundsRepeatAfterTheirDelayAndStopAfterTheCount) {
  Scroller s(true, [](TKsScrollTextProps& p) {
    p.Text = u"x";
    p.RepeatCount = 2;
    p.RepeatDelay = 500;
    // With this step, each round passes in one tick.
    p.ScrollStep = 1000;  // one tick per round
  });
  auto& view = *s.View;
  // First tick: round one passes, and the control waits for the 500 repeat delay.
  view.ScrollTick();
  EXPECT_TRUE(view.Waiting());
  EXPECT_EQ(view.ScrollTimerInterval(), 500);
  // Second tick: the offset goes back to 0 and the interval returns to 50.
  view.ScrollTick();
  EXPECT_EQ(view.Offset(), 0);
  EXPECT_EQ(view.ScrollTimerInterval(), 50);
  // Third tick: the second round ends, which reaches the count of 2, so the timer stops.
  view.ScrollTick();
  EXPECT_EQ(view.Rounds(), 2);
  EXPECT_FALSE(view.ScrollTimerActive());
}

TEST(ScrollText, OddSettingsNeitherCrashNorStall) {
  struct Case {
    std::int32_t FontSize, Step, Delay;
    bool TimerRuns;
  };
  // A font size of 0, a zero step, a negative step, and a zero delay. Only the zero delay leaves
  // the timer off.
  const Case cases[] = {{0, 1, 50, true}, {8, 0, 50, true}, {8, -5, 50, true}, {8, 1, 0, false}};
  for (const Case& c : cases) {
    // The trace key folds size and step into one number. For example, size 8 and step -5 give
    // 7995.
    SCOPED_TRACE(c.FontSize * 1000 + c.Step);
    Scroller s(true, [&c](TKsScrollTextProps& p) {
      p.Font.Size = c.FontSize;
      p.ScrollStep = c.Step;
      p.ScrollDelay = c.Delay;
      p.Text = u"\U0001F600 text";
    });
    auto& view = *s.View;
    EXPECT_EQ(view.ScrollTimerActive(), c.TimerRuns);
    // A tick by hand still moves the offset to 1, even where the timer is off. Painting must still
    // yield an image.
    view.ScrollTick();
    EXPECT_EQ(view.Offset(), 1);  // a step below 1 still moves
    EXPECT_FALSE(view.grab().isNull());
  }
}

// ---- ImageButton --------------------------------------------------------------------------------

TPicture Png(QColor color, QSize size = {16, 16}) {
  // A solid image of one colour, encoded as PNG bytes, in a picture tagged as a PNG image.
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return {u"TPngImage", std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

// Grabs the widget and forces alpha to opaque, so a pixel compares equal to a qRgb value whatever
// its alpha.
QRgb At(QWidget& w, QPoint p) { return w.grab().toImage().pixel(p) | 0xFF000000u; }

TEST(ImageButton, HoverPictureUnderTheMouseAndSlideWhilePressed) {
  struct Case {
    bool WithOver;
    bool Slide;
    QRgb Hovered;
    bool Moves;
  };
  // With a hover picture and sliding: blue under the mouse, and the pressed picture moved. With
  // neither: red throughout, and nothing moved.
  const Case cases[] = {{true, true, qRgb(0, 0, 255), true},
                        {false, false, qRgb(255, 0, 0), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.WithOver);
    ViewForm form(true);
    TKsObject& o = form.Add(otImageButton, u"I", {0, 0, 60, 40});
    auto& p = ViewForm::PropsOf<TKsImageButtonProps>(o);
    p.Caption.clear();
    p.ImageLayout = ilCenter;
    p.ButtonStyle = bsTransparent;
    p.Image = Png(Qt::red);
    if (c.WithOver) p.ImageOver = Png(Qt::blue);
    p.Slide = c.Slide;
    ASSERT_TRUE(form.Build());
    // The 16 x 16 picture is centred in 60 x 40, so its corner is at ((60-16)/2, (40-16)/2) = (22,
    // 12).
    auto& button = ViewForm::ViewOf<TKsImageButton>(o);
    // The picture covers (22, 12)..(37, 27).
    EXPECT_EQ(At(button, {23, 13}), qRgb(255, 0, 0));
    // Enter sets the mouse-inside state that selects the hover picture.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.MouseInside());
    EXPECT_EQ(At(button, {23, 13}), c.Hovered);
    // Pressed with sliding, the picture covers (24, 14)..(39, 29), so (38, 28) turns red. Without
    // the slide, that point stays outside the picture.
    test::SendMouse(&button, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    // Pressed: the normal picture, two pixels right and down when sliding.
    EXPECT_EQ(At(button, {38, 28}) == qRgb(255, 0, 0), c.Moves);
    test::SendMouse(&button, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    // After release and leave, the normal picture is shown in its place again.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.MouseInside());
    EXPECT_EQ(At(button, {23, 13}), qRgb(255, 0, 0));
  }
}

TEST(ImageButton, PlacesPictureAndCaptionByLayout) {
  // The face is 100 x 60, the picture 20 x 10, and the caption 30 x 12. The call below passes a
  // margin of 10 and a spacing of 5.
  const QSize face(100, 60), picture(20, 10), caption(30, 12);
  struct Case {
    TImageLayout Layout;
    bool WithPicture;
    QRect Picture;
    QPoint Caption;
  };
  // For example, ilLeft puts the picture at x = 10 (the margin) and y = (60-10)/2 = 25, and the
  // caption at 10 + 20 + 5 = 35. ilBottom puts the picture at 60 - 10 - 10 = 40, and the caption
  // at 40 - 5 - 12 = 23.
  const Case cases[] = {
      {ilLeft, true, {10, 25, 20, 10}, {35, 24}},
      {ilLeft, false, {}, {15, 24}},
      {ilTop, true, {40, 10, 20, 10}, {35, 25}},
      {ilRight, true, {70, 25, 20, 10}, {35, 24}},
      {ilBottom, false, {}, {35, 33}},  // just above the bottom margin and spacing
      {ilBottom, true, {40, 40, 20, 10}, {35, 23}},
      {ilCenter, true, {40, 25, 20, 10}, {35, 29}},
      {ilCenterStretch, true, {10, 10, 80, 40}, {35, 29}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Layout));
    const TImageButtonPlacement place =
        PlaceImageButton(face, c.WithPicture ? picture : QSize(), caption, c.Layout, 10, 5);
    EXPECT_EQ(place.Picture, c.Picture);
    EXPECT_EQ(place.Caption, c.Caption);
  }
  // Margins of any size stored: no overflow, and a stretched picture with no room is empty.
  EXPECT_FALSE(PlaceImageButton(face, picture, caption, ilCenterStretch, 1 << 30, 0)
                   .Picture.isValid());
  // Extreme margin and spacing values still put the caption at 70, flush with the right edge (100
  // - 30).
  EXPECT_EQ(PlaceImageButton(face, {}, caption, ilRight, INT32_MIN, INT32_MAX).Caption.x(), 70);
  // A caption wider than the room stays within the margins as the layout says.
  EXPECT_EQ(PlaceImageButton(face, {}, {95, 12}, ilLeft, 10, 5).Caption.x(), -5);
  // A 95-wide caption: ilLeft gives x = -5, ending at 90 (the face minus the margin). ilRight
  // gives x = 10, starting at the margin.
  EXPECT_EQ(PlaceImageButton(face, {}, {95, 12}, ilRight, 10, 5).Caption.x(), 10);
}

// ---- Bevel --------------------------------------------------------------------------------------

TEST(Bevel, PaintsItsShapeInHighlightAndShadow) {
  // The stored 0x800000 is expected to come out as qRgb(0, 0, 128), so the stored word holds blue
  // in its top byte. The background is green, so untouched pixels can be told apart.
  constexpr QRgb kHi = qRgb(255, 255, 255), kSh = qRgb(0, 0, 128), kBg = qRgb(0, 255, 0);
  struct Case {
    TBevelShape Shape;
    std::uint8_t Style;
    std::vector<std::pair<QPoint, QRgb>> Pixels;
  };
  // Box style 0 has shadow on the top and left and highlight on the bottom and right, with the
  // inside untouched. Style 1 swaps the two. Frame and line shapes pair a shadow line with a
  // highlight line beside it. The spacer paints nothing.
  const std::vector<Case> cases = {
      {bvBox, 0, {{{0, 5}, kSh}, {{5, 0}, kSh}, {{19, 5}, kHi}, {{5, 9}, kHi}, {{5, 5}, kBg}}},
      {bvBox, 1, {{{0, 5}, kHi}, {{19, 5}, kSh}}},
      {bvFrame, 0, {{{0, 0}, kSh}, {{1, 1}, kHi}, {{18, 5}, kSh}, {{19, 5}, kHi}}},
      {bvTopLine, 0, {{{5, 0}, kSh}, {{5, 1}, kHi}, {{5, 2}, kBg}, {{5, 9}, kBg}}},
      {bvBottomLine, 1, {{{5, 8}, kHi}, {{5, 9}, kSh}, {{5, 0}, kBg}}},
      {bvLeftLine, 0, {{{0, 5}, kSh}, {{1, 5}, kHi}, {{19, 5}, kBg}}},
      {bvRightLine, 0, {{{18, 5}, kSh}, {{19, 5}, kHi}, {{0, 5}, kBg}}},
      {bvSpacer, 0, {{{0, 0}, kBg}, {{19, 9}, kBg}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Shape) * 10 + c.Style);
    TKsBevelProps props;
    props.Shape = c.Shape;
    props.Style = c.Style;
    props.HighlightColor = 0xFFFFFF;
    props.ShadowColor = 0x800000;
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(kBg);
    QPainter painter(&image);
    PaintBevel(painter, image.size(), props);
    // The painter is ended before any pixel is read.
    painter.end();
    for (const auto& [point, rgb] : c.Pixels)
      EXPECT_EQ(image.pixel(point), rgb) << point.x() << "," << point.y();
  }
}

// ---- fonts --------------------------------------------------------------------------------------

TEST(FontAliases, ArialAndTahomaMeasureAsOnTheOriginalPlatform) {
  // The first family must resolve to the alias family. The second may be installed itself or fall
  // back to that same alias.
  ViewForm form(true);  // installs the aliases
  TFont arial;
  arial.Name = u"Arial";
  EXPECT_EQ(QFontInfo(ToQFont(arial)).family(), "Liberation Sans");
  TFont tahoma;
  tahoma.Name = u"Tahoma";
  const QString family = QFontInfo(ToQFont(tahoma)).family();
  EXPECT_TRUE(family == "Tahoma" || family == "Liberation Sans") << family.toStdString();
}

// ---- all of them together -----------------------------------------------------------------------

// The panel as it runs and, with the design frames of the kinds that have no edge of their own,
// as it is designed.
void AllKindsOnOnePanel(bool running) {
  // Grey 460 x 330 panel with one of each kind of control. Three pixels and one dark count are
  // then checked on a grab of the whole panel.
  ViewForm form(running, 460, 330);
  auto& back = ViewForm::PropsOf<TKsPanelProps>(*form.Root);
  back.Color = 0xE0E0E0;
  back.Back.Caption.clear();
  TKsObject& button = form.Add(otStandardButton, u"Button1", {10, 10, 97, 25});
  ViewForm::PropsOf<TKsStandardButtonProps>(button).Caption = u"&OK";
  TKsObject& image = form.Add(otImageButton, u"ImageButton1", {120, 6, 150, 33});
  ViewForm::PropsOf<TKsImageButtonProps>(image).Image = Png(QColor(0, 128, 0));
  ViewForm::PropsOf<TKsImageButtonProps>(image).ButtonStyle = bsNormal;
  TKsObject& label = form.Add(otSimpleText, u"Label1", {290, 12, 150, 17});
  ViewForm::PropsOf<TKsSimpleTextProps>(label).Caption = u"Variable label & text";
  TKsObject& edit = form.Add(otEdit, u"Edit1", {10, 50, 120, 23});
  ViewForm::PropsOf<TKsEditProps>(edit).Text = u"Edit text";
  TKsObject& check = form.Add(otCheckBox, u"Check1", {150, 50, 110, 20});
  ViewForm::PropsOf<TKsCheckBoxProps>(check).Caption = u"Check box";
  ViewForm::PropsOf<TKsCheckBoxProps>(check).State = kChecked;
  TKsObject& radio = form.Add(otRadioButton, u"Radio1", {270, 50, 110, 20});
  ViewForm::PropsOf<TKsRadioButtonProps>(radio).Caption = u"Radio button";
  ViewForm::PropsOf<TKsRadioButtonProps>(radio).Checked = true;
  TKsObject& list = form.Add(otListBox, u"List1", {10, 85, 120, 90});
  ViewForm::PropsOf<TKsListBoxProps>(list).Items = u"Red\r\nGreen\r\nBlue";
  ViewForm::PropsOf<TKsListBoxProps>(list).ItemIndex = 1;
  TKsObject& combo = form.Add(otComboBox, u"Combo1", {150, 85, 120, 25});
  ViewForm::PropsOf<TKsComboBoxProps>(combo).Items = u"First\r\nSecond";
  ViewForm::PropsOf<TKsComboBoxProps>(combo).ItemIndex = 0;
  TKsObject& memo = form.Add(otMemo, u"Memo1", {290, 85, 160, 90});
  ViewForm::PropsOf<TKsMemoProps>(memo).Lines = u"A memo with words that wrap\r\nat its width.";
  TKsObject& bevel = form.Add(otBevel, u"Bevel1", {150, 120, 120, 55});
  // Style 1 is the raised bevel. Its top edge is at y = 120, spanning x 150..270, which is where
  // pixel (200, 120) is read below.
  ViewForm::PropsOf<TKsBevelProps>(bevel).Style = 1;
  // A spacer inside the bevel, with its top edge at y = 135. It is checked at (170, 135).
  TKsObject& spacer = form.Add(otBevel, u"Bevel2", {160, 135, 100, 30});
  ViewForm::PropsOf<TKsBevelProps>(spacer).Shape = bvSpacer;
  // A flat button with no caption and no picture. It only has to paint without harm.
  TKsObject& flat = form.Add(otImageButton, u"Flat1", {212, 195, 16, 16});
  ViewForm::PropsOf<TKsImageButtonProps>(flat).ButtonStyle = bsThemesFlat;
  ViewForm::PropsOf<TKsImageButtonProps>(flat).Caption.clear();
  TKsObject& multi = form.Add(otMultilineText, u"Text1", {10, 190, 200, 60});
  ViewForm::PropsOf<TKsMultilineTextProps>(multi).Text =
      u"Multi-line text that wraps its words within the object's width.";
  ViewForm::PropsOf<TKsMultilineTextProps>(multi).Transparent = false;
  ViewForm::PropsOf<TKsMultilineTextProps>(multi).BackColor = 0xFFFFFF;
  TKsObject& scroll = form.Add(otScrollText, u"Scroll1", {230, 190, 220, 130});
  auto& sp = ViewForm::PropsOf<TKsScrollTextProps>(scroll);
  sp.Text = u"Scrolling\r\ntext";
  sp.Font.Size = 20;
  // Texture is off, and there is a head space of 20 below the box's top at 190.
  sp.FontEffect.TextureEnabled = false;
  sp.HeadSpace = 20;
  ASSERT_TRUE(form.Build());
  QWidget* root = WidgetOf(*form.Root);
  const QImage shot = root->grab().toImage();
  if (!qEnvironmentVariableIsEmpty("KS_SCREENSHOT_DIR"))
    shot.save(qEnvironmentVariable("KS_SCREENSHOT_DIR") +
              (running ? "/standard_controls.png" : "/standard_controls_designing.png"));
  // The raised bevel's highlight on its top edge.
  EXPECT_EQ(shot.pixel(200, 120) | 0xFF000000u, ToQRgb(clBtnHighlight) | 0xFF000000u);
  // The scrolling text's rows are drawn near its top.
  int dark = 0;
  // Scans y 210..259, the box top 190 plus the head space of 20, and x 240..439, inside the box's
  // span of 230..450.
  for (int y = 210; y < 260; ++y)
    for (int x = 240; x < 440; ++x)
      if (qGray(shot.pixel(x, y)) < 128) ++dark;
  EXPECT_GT(dark, 20);
  // The spacer is seen only while designing, by its dotted frame.
  const QRgb spacerEdge = running ? qRgb(0xE0, 0xE0, 0xE0) : qRgb(0x80, 0x80, 0x80);
  // Running, the spacer leaves the panel's own grey. Designing, its frame is mid grey.
  EXPECT_EQ(shot.pixel(170, 135) | 0xFF000000u, spacerEdge);
}

// The same panel, checked once as it runs and once as it is designed.
TEST(StandardControls, AllKindsOnOnePanelRunning) { AllKindsOnOnePanel(true); }
TEST(StandardControls, AllKindsOnOnePanelDesigning) { AllKindsOnOnePanel(false); }

}  // namespace
}  // namespace ks
