// Operands, assignments and the property vocabulary, through the scripted host.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "core/interpreter/Interpreter.h"
#include "core/interpreter/Properties.h"
#include "core/interpreter/Variables.h"
#include "core/objects/NewObject.h"
#include "core/objects/kinds/ControlKinds.h"
#include "core/objects/kinds/ControlKindsLists.h"
#include "core/objects/kinds/DataKinds.h"
#include "core/text/Format.h"
#include "core/text/Utf.h"
#include "support/EveryKindForm.h"
#include "support/FakeRunHost.h"

namespace ks {
namespace {

using test::FakeHost;
using test::FakeServices;
using test::FakeWindow;

// Creates a child of the given kind under parent and names it; callers chain the returned
// reference to build nested paths such as Panel1.Edit1.
TKsObject& Add(TKsObject& parent, TObjectType kind, std::u16string name) {
  TKsObject& o = AddNewObject(parent, kind);
  o.ObjectName = std::move(name);
  return o;
}

// A main window with Edit1, Var1, Var2, Panel1.Edit1, ListBox1 and a table, and a second
// window opened from it holding Var1.
struct World {
  World() {
    Add(*root, otEdit, u"Edit1");
    // AsVariable gives the simple-text properties directly, so cases can preset integer, float and
    // string values without going through the interpreter.
    var1 = AsVariable(&Add(*root, otSimpleText, u"Var1"));
    var2 = AsVariable(&Add(*root, otSimpleText, u"Var2"));
    Add(Add(*root, otPanel, u"Panel1"), otEdit, u"Edit1");
    // The cast relies on a list box object carrying TKsListBoxProps as its properties.
    list = static_cast<TKsListBoxProps*>(Add(*root, otListBox, u"ListBox1").Props.get());
    Add(*root, otDBTable, u"Table1");
    // This Var1 lives in the second window's tree and shares only its name with the main window's
    // Var1, so reads and writes across windows can be told apart.
    second2 = AsVariable(&Add(*root2, otSimpleText, u"Var1"));
    // Registers the main window with the host, which lets "[MainForm]" resolve from the second
    // window.
    host.mainWindow = &main;
  }

  // Runs ctSetPropertyValue in `window`: target (object, property) from source (object,
  // property).
  void Set(std::u16string target, std::u16string targetProperty, std::u16string source,
           std::u16string sourceProperty, IRunWindow* in = nullptr) {
    // The parameters interleave: Param1 and Param3 name the target object and property, and Param2
    // and Param4 name the source object and property.
    TKsAction a;
    a.Command = ctSetPropertyValue;
    a.Param1 = std::move(target);
    a.Param3 = std::move(targetProperty);
    a.Param2 = std::move(source);
    a.Param4 = std::move(sourceProperty);
    // With no window given, the action runs in the main window.
    DoSetPropertyValueAction(interpreter, in ? in : &main, a);
  }
  std::optional<TKsValue> Get(std::u16string_view object, std::u16string_view property,
                              IRunWindow* in = nullptr) {
    return GetKsObjectValue(interpreter, in ? in : &main, object, property);
  }
  std::u16string Text(std::u16string_view object, std::u16string_view property,
                      IRunWindow* in = nullptr) {
    const std::optional<TKsValue> v = Get(object, property, in);
    return v ? ValueToText(*v, TFormatSettings::EnglishUS()) : u"<none>";
  }

  // Members initialise in declaration order: context and host must exist before the interpreter
  // takes them, the roots before the windows that show them, and main before second, whose parent
  // it is.
  TKsContext context;
  FakeHost host;
  TInterpreter interpreter{context, host};
  std::unique_ptr<TKsObject> root = NewKsObject();
  std::unique_ptr<TKsObject> root2 = NewKsObject();
  FakeWindow main{*root};
  FakeWindow second{*root2, 1, &main};
  TKsSimpleTextProps* var1;
  TKsSimpleTextProps* var2;
  TKsSimpleTextProps* second2;
  TKsListBoxProps* list;
};

// The target decides the kind: a plain "[Constant]" is parsed in the target's kind, while a typed
// constant must match it. Relative sources combine the target's current value with the source,
// target first: Var2 is 10 and Var1 is 3, so "[VariableInteger - ]" gives 10 - 3 = 7, and the
// constant -3 divides 10 to -3. Floats round half to even into an integer: 2.5 gives 2, 3.5 gives
// 4 and -2.5 gives -2.
TEST(PropertyValues, AssignmentsTakeTheirKindsFromTheTarget) {
  struct Case {
    const char* what;
    std::u16string target, targetProperty, source, sourceProperty;
    std::u16string after;  // the target read back, as a message shows it
    // True when the assignment is refused with one information box.
    bool mismatch = false;
  } cases[] = {
      {"an integer constant into a text", u"Edit1", u"[Text]", u"[Constant Integer]", u"5",
       u"Edit1", true},
      {"a constant takes the text's kind", u"Edit1", u"[Text]", u"[Constant]", u"5", u"5"},
      {"a constant is not trimmed for a text", u"Edit1", u" [Text] ", u"[Constant]", u" 5 ",
       u" 5 "},
      {"a variable added to itself", u"Var1", u"[VariableInteger]", u"Var1",
       u"[VariableInteger + ]", u"6"},
      {"incremented by a relative constant", u"Var1", u"[VariableInteger]",
       u"[Constant Integer + ]", u" 1 ", u"4"},
      {"other minus the variable", u"Var2", u"[VariableInteger]", u"Var1",
       u"[VariableInteger - ]", u"7"},
      {"other div the constant", u"Var2", u"[VariableInteger]", u"[Constant Integer / ]", u"-3",
       u"-3"},
      {"2.5 rounds to 2", u"Var1", u"[VariableInteger]", u"[Constant Float]", u"2.5", u"2"},
      {"3.5 rounds to 4", u"Var1", u"[VariableInteger]", u"[Constant Float]", u"3.5", u"4"},
      {"-2.5 rounds to -2", u"Var1", u"[VariableInteger]", u"[Constant Float]", u"-2.5", u"-2"},
      {"an integer into a float", u"Var1", u"[VariableFloat]", u"Var2", u"[VariableInteger]",
       u"10"},
      {"a float into a colour", u"Var1", u"[VariableColor]", u"[Constant Float]", u"1",
       IntToStr(clNone), true},
      {"'yes' is no flag: nothing at all", u"Var1", u"[VariableBoolean]", u"[Constant Boolean]",
       u"yes", u"False"},
      {"' TRUE ' is one", u"Var1", u"[VariableBoolean]", u"[Constant Boolean]", u" TRUE ",
       u"True"},
      {"a flag constant in the flag's kind", u"Var1", u"[VariableBoolean]", u"[Constant]", u"1",
       u"True"},
      {"not the variable's flag", u"Var1", u"[VariableBoolean]", u"Var1",
       u"[VariableBoolean Not]", u"True"},
      {"a text after the other text", u"Var1", u"[VariableString]", u"[Constant String + ]",
       u"def", u"abcdef"},
      {"a relative text needs a text target", u"Var1", u"[VariableInteger]",
       u"[Constant String + ]", u"def", u"3"},
      {"a float operator needs a float target", u"Var1", u"[VariableInteger]",
       u"[Constant Float + ]", u"1", u"3"},
      {"float relative constants", u"Var1", u"[VariableFloat]", u"[Constant Float - ]", u"0.25",
       u"1.25"},
      {"an integer relative constant on a float", u"Var1", u"[VariableFloat]",
       u"[Constant Integer / ]", u"2", u"0.75"},
      {"a missing source does nothing", u"Var1", u"[VariableString]", u"Nothing",
       u"[VariableString]", u"abc"},
      {"a missing target does nothing", u"Nothing", u"[Text]", u"[Constant]", u"x",
       u"<none>"},
      {"an unknown property does nothing", u"Edit1", u"[Caption]", u"[Constant String]", u"x",
       u"<none>"},
  };
  // Each case starts from a fresh World, so no case sees another's result. Var1 added to itself
  // gives 3 + 3 = 6 and 1.5 / 2 gives 0.75. A relative text or float operator leaves an integer
  // target at 3. "yes" is no flag, so the flag stays False.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    w.var1->IntegerValue = 3;
    w.var1->FloatValue = 1.5;
    w.var1->StringValue = u"abc";
    w.var2->IntegerValue = 10;
    w.Set(c.target, c.targetProperty, c.source, c.sourceProperty);
    // The property is read back trimmed, because Set accepts " [Text] " while the lookup uses the
    // bare name.
    EXPECT_EQ(w.Text(c.target, TrimBlanks(c.targetProperty)), c.after);
    // Any message in a case not marked as a mismatch fails it, so only refused assignments may
    // show a box.
    EXPECT_EQ(w.host.messages.size(), c.mismatch ? 1u : 0u);
    if (c.mismatch && !w.host.messages.empty()) {
      EXPECT_EQ(w.host.messages[0].caption, u"Information");
      EXPECT_EQ(w.host.messages[0].text, u"The value types are not matched");
      EXPECT_EQ(w.host.messages[0].style, msInformation);
    }
  }
}

// Integer operators wrap in 32 bits instead of failing: INT32_MAX + 1 gives INT32_MIN, and
// 0x40000000 * 2, which is 2^31, also lands on INT32_MIN. Division by zero and INT32_MIN / -1
// raise TActionError, while bad text raises TConvertError. In each raising case the target is left
// at its start.
TEST(PropertyValues, ArithmeticWrapsAndBadInputRaises) {
  // The target starts at `start`; an error leaves it there.
  struct Case {
    const char* what;
    std::u16string source, sourceProperty;
    // Var1's integer before the assignment; for every raising case `after` equals it.
    std::int32_t start;
    std::int32_t after;
    const char16_t* error = nullptr;  // TActionError text; u"convert" for a conversion error
  } cases[] = {
      {"INT_MAX + 1 wraps", u"[Constant Integer + ]", u"1", INT32_MAX, INT32_MIN},
      {"INT_MIN - 1 wraps", u"[Constant Integer - ]", u"1", INT32_MIN, INT32_MAX},
      {"0x40000000 * 2 wraps", u"[Constant Integer * ]", u"2", 0x40000000, INT32_MIN},
      {"div 0", u"[Constant Integer / ]", u"0", 7, 7, u"Division by zero"},
      {"INT_MIN div -1 overflows", u"[Constant Integer / ]", u"-1", INT32_MIN, INT32_MIN,
       u"Integer overflow"},
      {"div by a zero variable", u"Var2", u"[VariableInteger / ]", 7, 7, u"Division by zero"},
      {"trailing garbage", u"[Constant Integer]", u"12a", 7, 7, u"convert"},
      {"out of range", u"[Constant Integer]", u"2147483648", 7, 7, u"convert"},
      {"a bad float", u"[Constant Float]", u"1.5x", 7, 7, u"convert"},
      {"a float too large for an integer", u"[Constant Float]", u"3e9", 7, 7, u"convert"},
      {"a relative constant's bad text", u"[Constant Integer + ]", u"one", 7, 7, u"convert"},
      {"a variable's bad text", u"Var1", u"[VariableStringToInteger]", 7, 7, u"convert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    w.var1->StringValue = u"abc";
    // Var2 at zero feeds the division-by-variable case, and Var1's text "abc" cannot become an
    // integer, so "[VariableStringToInteger]" raises.
    w.var2->IntegerValue = 0;
    w.var1->IntegerValue = c.start;
    if (!c.error) {
      w.Set(u"Var1", u"[VariableInteger]", c.source, c.sourceProperty);
    } else if (std::u16string_view(c.error) == u"convert") {
      EXPECT_THROW(w.Set(u"Var1", u"[VariableInteger]", c.source, c.sourceProperty),
                   TConvertError);
    } else {
      try {
        w.Set(u"Var1", u"[VariableInteger]", c.source, c.sourceProperty);
        // Reached only when Set returns normally, which for these cases is itself the failure.
        ADD_FAILURE() << "no error";
      } catch (const TActionError& e) {
        EXPECT_EQ(e.Message(), c.error);
      }
    }
    // Checked after every path, so a raising case also proves the target was not written.
    EXPECT_EQ(w.var1->IntegerValue, c.after);
  }
  // A float divided by zero raises too.
  World w;
  w.var1->FloatValue = 1;
  EXPECT_THROW(w.Set(u"Var1", u"[VariableFloat]", u"[Constant Float / ]", u"0"), TActionError);
  // This divides by Var2's float, which this World never sets, and expects the same error as the
  // constant zero.
  EXPECT_THROW(w.Set(u"Var1", u"[VariableFloat]", u"Var2", u"[VariableFloat / ]"), TActionError);
  // Neither failed division touched the float, which still holds 1.
  EXPECT_EQ(w.var1->FloatValue, 1);
}

TEST(PropertyValues, ConstantsAndSystemValues) {
  World w;
  // "[Random]" is a date-time and compares numerically with a float constant.
  const std::optional<TKsValue> random = w.Get(u"[Global]", u"[Random]");
  const std::optional<TKsValue> half = w.Get(u"[Constant Float]", u" 0.5 ");
  ASSERT_TRUE(random && half);
  EXPECT_EQ(random->Kind, vkDateTime);
  EXPECT_EQ(CompareValues(*random, *half, cmpLess), std::optional<bool>(true));
  // A "[Constant]" against it takes its kind: a date text or the date-time number.
  const auto asDate = [&](std::u16string_view text) {
    // This overload passes the other side, "[Random]" of "[Global]", so the constant is parsed in
    // the date-time kind: either a date text through StrToDate or a plain number taken as the
    // date-time value.
    return GetKsObjectValue(w.interpreter, &w.main, u"[Constant]", text, u"[Random]", u"[Global]");
  };
  ASSERT_TRUE(asDate(u"12/31/2026"));
  EXPECT_EQ(asDate(u"12/31/2026")->Kind, vkDateTime);
  EXPECT_EQ(asDate(u"12/31/2026")->Float, StrToDate(u"12/31/2026"));
  // Blanks around the number are trimmed before it is parsed.
  EXPECT_EQ(asDate(u" 45000.5 ")->Float, 45000.5);
  // Text that is neither a date nor a number raises instead of reading as nothing.
  EXPECT_THROW(asDate(u"soon"), TConvertError);
  // Without another side a "[Constant]" is nothing.
  EXPECT_FALSE(w.Get(u"[Constant]", u"5"));

  struct Case {
    std::u16string property;
    std::u16string text;
  } globals[] = {
      {u"[User Name]", u"tester"},
      {u"[Windows Version]", u"6.2.9200"},
      {u"[Windows Build Number]", u"9200"},
      {u"[Is 64-bit Windows]", u"True"},
      {u"[Application Folder]", u"/srv/app"},
      {u"[Nothing]", u"<none>"},
  };
  // The application folder comes from the project file's path with the file name dropped, so
  // "/srv/app/player" gives "/srv/app".
  w.context.ProjectFileName = "/srv/app/player";
  for (const Case& c : globals) EXPECT_EQ(w.Text(u"[Global]", c.property), c.text) << ToUtf8(c.property);
  // The current time comes from the host's services, so the fake's fixed `now` must come back
  // unchanged.
  EXPECT_EQ(w.Get(u"[Global]", u"[DateTime Now]")->Float, w.host.services.now);
  // A string constant keeps its blanks.
  EXPECT_EQ(w.Text(u"[Constant String]", u" as is "), u" as is ");
}

TEST(PropertyValues, ListBoxSelectionByTextAndValue) {
  World w;
  // Three items but only two values, so the third item has no value of its own.
  w.list->Items = u"a\r\nb\r\nc";
  w.list->Values = u"1\r\n2";
  // A missing value falls back to the item's text, so index 2 reads "c" twice; indices -1 and 3
  // select nothing and read empty.
  struct Case {
    std::int32_t index;
    std::u16string text, value;
  } cases[] = {{0, u"a", u"1"}, {1, u"b", u"2"}, {2, u"c", u"c"}, {-1, u"", u""}, {3, u"", u""}};
  for (const Case& c : cases) {
    w.list->ItemIndex = c.index;
    EXPECT_EQ(w.Text(u"ListBox1", u"[Text]"), c.text) << c.index;
    EXPECT_EQ(w.Text(u"ListBox1", u"[Value]"), c.value) << c.index;
  }
  // Writing "[Value]" selects the item whose value is "2", index 1. Writing "[Text]" matches item
  // text, and text that matches nothing clears the selection to -1.
  w.Set(u"ListBox1", u"[Value]", u"[Constant String]", u"2");
  EXPECT_EQ(w.list->ItemIndex, 1);
  w.Set(u"ListBox1", u"[Text]", u"[Constant String]", u"c");
  EXPECT_EQ(w.list->ItemIndex, 2);
  w.Set(u"ListBox1", u"[Text]", u"[Constant String]", u"zzz");
  EXPECT_EQ(w.list->ItemIndex, -1);
  // An index past the end selects nothing, so the selection reads -1.
  w.Set(u"ListBox1", u"[SelectedIndex]", u"[Constant Integer]", u"9");
  EXPECT_EQ(w.list->ItemIndex, -1);
  // "[Add Item]" appends even an empty string, so three items become five while the values stay
  // two; reading "[Add Item]" gives empty text.
  w.Set(u"ListBox1", u"[Add Item]", u"[Constant String]", u"d");
  w.Set(u"ListBox1", u"[Add Item]", u"[Constant String]", u"");
  EXPECT_EQ(w.Text(u"ListBox1", u"[Count]"), u"5");
  EXPECT_EQ(w.Text(u"ListBox1", u"[ValueCount]"), u"2");
  EXPECT_EQ(w.Text(u"ListBox1", u"[Add Item]"), u"");
  // A new item list drops the selection.
  w.list->ItemIndex = 0;
  // Bare line feeds are stored as CRLF, and new items reset ItemIndex from 0 to -1.
  w.Set(u"ListBox1", u"[Items]", u"[Constant String]", u"x\ny");
  EXPECT_EQ(w.list->Items, u"x\r\ny");
  EXPECT_EQ(w.list->ItemIndex, -1);
}

TEST(PropertyValues, OtherWindows) {
  World w;
  // From the second window, a target in the main window, its path's segments trimmed.
  w.Set(u"[MainForm]", u" Panel1 . Edit1 .[Text]", u"[Constant]", u"hi", &w.second);
  EXPECT_EQ(w.Text(u"Panel1.Edit1", u"[Text]"), u"hi");
  // The change is recorded on the window that owns the object, not on the window running the
  // action.
  ASSERT_EQ(w.main.changed.size(), 1u);
  EXPECT_EQ(w.main.changed[0], GetKsObjectFromName(*w.root, u"Panel1.Edit1"));
  EXPECT_TRUE(w.second.changed.empty());
  // A source in the parent window.
  w.var1->StringValue = u"from the parent";
  // "[ParentForm]" reads from the second window's parent, so the main window's Var1 text is copied
  // into the second window's Var1.
  w.Set(u"Var1", u"[VariableString]", u"[ParentForm]", u"Var1.[VariableString]", &w.second);
  EXPECT_EQ(w.second2->StringValue, u"from the parent");
  // Parts missing, no parent, or the designer: nothing.
  for (const char16_t* property : {u"[Text]", u"Panel1.Edit1.", u".[Text]"}) {
    EXPECT_FALSE(w.Get(u"[MainForm]", property, &w.second)) << ToUtf8(property);
  }
  // The main window has no parent, so "[ParentForm]" reads nothing there.
  EXPECT_FALSE(w.Get(u"[ParentForm]", u"Var1.[VariableString]", &w.main));
  // In preview mode "[MainForm]" does not resolve, so the write below leaves Edit1 with its
  // earlier text.
  w.host.mode = TRunMode::Preview;
  EXPECT_FALSE(w.Get(u"[MainForm]", u"Var1.[VariableString]", &w.second));
  w.Set(u"[MainForm]", u"Edit1.[Text]", u"[Constant String]", u"no", &w.second);
  EXPECT_EQ(w.Text(u"Edit1", u"[Text]"), u"Edit1");
}

TEST(PropertyValues, TheWebRuntimeOffersLess) {
  World w;
  // In the web run mode some globals and properties are absent: the user name and the mask edit's
  // text and visibility read nothing, while "[Random]" and a memo's line count remain.
  w.host.mode = TRunMode::Web;
  Add(*w.root, otMemo, u"Memo1");
  Add(*w.root, otMaskEdit, u"Mask1");
  EXPECT_EQ(w.Text(u"[Global]", u"[User Name]"), u"<none>");
  EXPECT_TRUE(w.Get(u"[Global]", u"[Random]"));
  EXPECT_EQ(w.Text(u"Mask1", u"[Text]"), u"<none>");
  EXPECT_EQ(w.Text(u"Mask1", u"[Visible]"), u"<none>");
  EXPECT_EQ(w.Text(u"Memo1", u"[LineCount]"), u"1");
  // A web memo reads "[Add Line]" but does not take it.
  w.Set(u"Memo1", u"[Add Line]", u"[Constant String]", u"more");
  EXPECT_EQ(w.Text(u"Memo1", u"[Text]"), u"Memo1");
  // A mismatch raises instead of showing a box.
  try {
    // In web mode a kind mismatch throws TActionError, whose message ends in a full stop, instead
    // of showing the information box, so the host records no message.
    w.Set(u"Edit1", u"[Text]", u"[Constant Integer]", u"5");
    ADD_FAILURE() << "no error";
  } catch (const TActionError& e) {
    EXPECT_EQ(e.Message(), u"The value types are not matched.");
  }
  EXPECT_TRUE(w.host.messages.empty());
}

// Services that hold datasets: they answer for one table and record what they are given.
struct DataServices : FakeServices, ILiveValues {
  std::optional<TKsValue> ReadLiveValue(TKsObject&, std::u16string_view property,
                                        TValueKind wanted) override {
    reads.push_back({std::u16string(property), wanted});
    if (property == u"[RecordCount]") return TKsValue::OfInteger(12);
    if (property == u"Name") return TKsValue::OfString(u"Ann");
    return std::nullopt;
  }
  // Records every write but reports success only for "Name".
  bool WriteLiveValue(TKsObject&, std::u16string_view property, const TKsValue& value) override {
    writes.push_back({std::u16string(property), value.Kind});
    return property == u"Name";
  }
  std::vector<std::pair<std::u16string, TValueKind>> reads, writes;
};

struct DataHost : FakeHost {
  // Returns the data services in place of the base host's, which is how an interpreter built on
  // DataHost reaches ILiveValues.
  IRunServices& Services() override { return data; }
  DataServices data;
};

TEST(PropertyValues, DatasetValuesNeedTheDataService) {
  World w;
  // The filter lives in the record: an empty one turns filtering off.
  auto& table = static_cast<TKsDBTableProps&>(*GetKsObjectFromName(*w.root, u"Table1")->Props);
  // A non-empty filter turns Filtered on; an empty one clears both the text and the flag.
  w.Set(u"Table1", u"[Filter]", u"[Constant String]", u"Age > 3");
  EXPECT_TRUE(table.Filtered);
  w.Set(u"Table1", u"[Filter]", u"[Constant String]", u"");
  EXPECT_FALSE(table.Filtered);
  EXPECT_EQ(table.Filter, u"");
  // Without a data service state and fields do not read, and writing a field says so.
  EXPECT_FALSE(w.Get(u"Table1", u"[RecordCount]"));
  EXPECT_FALSE(w.Get(u"Table1", u"Name"));
  EXPECT_THROW(w.Set(u"Table1", u"Name", u"[Constant String]", u"Bo"), TActionError);

  DataHost host;
  // A second interpreter over the same context but with the data host, so w's objects are read
  // through DataServices.
  TInterpreter interpreter(w.context, host);
  EXPECT_EQ(GetKsObjectValue(interpreter, &w.main, u"Table1", u"[RecordCount]")->Integer, 12);
  // A field against a plain other side is read in that side's kind, else as a field.
  GetKsObjectValue(interpreter, &w.main, u"Table1", u"Name", u"[VariableInteger]", u"Var1");
  GetKsObjectValue(interpreter, &w.main, u"Table1", u"Name");
  ASSERT_EQ(host.data.reads.size(), 3u);
  EXPECT_EQ(host.data.reads[1].second, vkInteger);
  EXPECT_EQ(host.data.reads[2].second, vkField);
  // Any kind may be written to a field.
  TKsAction a;
  a.Command = ctSetPropertyValue;
  // Commas chain the four parameter assignments: the target is the field Name and the source a
  // float constant.
  a.Param1 = u"Table1", a.Param3 = u"Name", a.Param2 = u"[Constant Float]", a.Param4 = u"1.5";
  DoSetPropertyValueAction(interpreter, &w.main, a);
  ASSERT_EQ(host.data.writes.size(), 1u);
  // The float reaches the service with its own kind, and no mismatch box appears.
  EXPECT_EQ(host.data.writes[0].second, vkFloat);
  EXPECT_TRUE(host.messages.empty());
}

TEST(PropertyVocabulary, EveryRowOfEveryKindReadsAndWritesItsRecord) {
  // A form holding objects of every kind, so walking it covers each kind's property table.
  auto form = test::MakeEveryKindForm();
  FakeHost host;
  TKsContext context;
  TInterpreter interpreter(context, host);
  FakeWindow window(*form->Root);
  std::set<TObjectType> seen;
  std::vector<TKsObject*> objects;
  // The lambda receives itself so it can recurse; it collects objects depth first, and only the
  // first object of each kind is checked.
  const auto walk = [&](auto& self, TKsObject& parent) -> void {
    for (auto& child : parent.Objects) {
      objects.push_back(child.get());
      self(self, *child);
    }
  };
  walk(walk, *form->Root);
  for (TKsObject* object : objects) {
    if (!seen.insert(object->ObjectType).second) continue;
    const std::u16string name = QualifiedObjectName(*object);
    std::set<std::u16string_view> names;
    for (const TPropertyInfo& row : KindProperties(object->ObjectType)) {
      SCOPED_TRACE(ToUtf8(name + u" " + std::u16string(row.Name)));
      EXPECT_TRUE(names.insert(row.Name).second) << "named twice";
      // A row has a writer exactly when it accepts some kind.
      EXPECT_EQ(row.Write != nullptr, row.Accepts != TWriteAccepts::None);
      // Relative rows need another side, and the conversions of a variable's text raise or fail
      // on the empty text.
      if (row.NeedsService || row.Relative || row.Name.find(u"StringTo") != row.Name.npos) {
        continue;
      }
      // Reading gives the row's kind (a chart's current point exists only once chosen).
      const std::optional<TKsValue> v = GetKsObjectValue(interpreter, &window, name, row.Name);
      // A chart's X and Y value rows read nothing while no point is current.
      if (object->ObjectType == otDBChart &&
          (row.Name == u"[XValue]" || row.Name == u"[YValue]")) {
        EXPECT_FALSE(v);
        continue;
      }
      ASSERT_TRUE(v);
      // "[DateTime]" may read as any float-like kind, so only that family is checked.
      if (row.Name == u"[DateTime]") {
        EXPECT_TRUE(IsFloatLike(v->Kind));
      } else {
        EXPECT_EQ(v->Kind, row.ReadKind);
      }
      // Writing back what was read changes nothing and shows nothing.
      if (!row.Write || !AcceptsKind(row.Accepts, v->Kind) || row.Name.starts_with(u"[Add")) {
        continue;
      }
      const TKsValue copy = *v;
      SetPropertyValue(interpreter, &window, *object, row.Name, copy);
      const std::optional<TKsValue> again = GetKsObjectValue(interpreter, &window, name, row.Name);
      ASSERT_TRUE(again);
      // Compared through text, as a message would show both values.
      EXPECT_EQ(ValueToText(*again), ValueToText(copy));
    }
    EXPECT_TRUE(host.messages.empty());
    // The bounds belong to the kinds that have them.
    const bool bounds = FindProperty(object->ObjectType, u"[Left]") != nullptr;
    const TObjectType k = object->ObjectType;
    EXPECT_EQ(bounds, k != otTabSheet && k != otSplitter && k != otTimer && k != otDBQuery &&
                          k != otDBTable && k != otReport)
        << k;
  }
  // The walk must meet every object kind, so a kind missing from the form fails here.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kObjectTypeCount));
}

TEST(PropertyVocabulary, KindsWithTheirOwnRules) {
  World w;
  TKsObject& root = *w.root;
  auto& spin = static_cast<TKsSpinEditProps&>(*Add(root, otSpinEdit, u"Spin1").Props);
  spin.MinValue = 0, spin.MaxValue = 10;
  // Writing 50 to a spin edit with range 0 to 10 stores 10; below, a progress bar position of -5
  // reads back as 0.
  w.Set(u"Spin1", u"[Value]", u"[Constant Integer]", u"50");
  EXPECT_EQ(w.Text(u"Spin1", u"[AsString]"), u"10");
  Add(root, otProgressBar, u"Bar1");
  w.Set(u"Bar1", u"[Position]", u"[Constant Integer]", u"-5");
  EXPECT_EQ(w.Text(u"Bar1", u"[Position]"), u"0");
  auto& check = static_cast<TKsCheckBoxProps&>(*Add(root, otCheckBox, u"Check1").Props);
  // A grayed check box reads as unchecked, and writing true makes it fully checked.
  check.State = kGrayed;
  EXPECT_EQ(w.Text(u"Check1", u"[Checked]"), u"False");
  w.Set(u"Check1", u"[Checked]", u"[Constant Boolean]", u"true");
  EXPECT_EQ(check.State, kChecked);
  // A timer's "[Enabled]" is the timer's own.
  auto& timer = static_cast<TKsTimerProps&>(*Add(root, otTimer, u"Timer1").Props);
  // Disabling the timer changes only the timer's own flag; the object's Enable stays true.
  w.Set(u"Timer1", u"[Enabled]", u"[Constant Boolean]", u"false");
  EXPECT_FALSE(timer.Enabled);
  EXPECT_TRUE(GetKsObjectFromName(root, u"Timer1")->Enable);
  TKsObject& tabs = Add(root, otTabNotebook, u"Tabs1");
  Add(tabs, otTabSheet, u"Sheet1");
  Add(tabs, otTabSheet, u"Sheet2");
  EXPECT_EQ(w.Text(u"Tabs1", u"[Count]"), u"2");
  // Tree nodes count depth first.
  auto& tree = static_cast<TKsTreeViewProps&>(*Add(root, otTreeView, u"Tree1").Props);
  // There are two top nodes, and the first has two children. Depth first, the first top node is
  // index 0, its children are 1 and 2, and the second top node is 3. So index 3 selects Nodes[1],
  // and the count is 4.
  tree.Nodes.resize(2);
  tree.Nodes[0].Nodes.resize(2);
  w.Set(u"Tree1", u"[SelectedIndex]", u"[Constant Integer]", u"3");
  EXPECT_TRUE(tree.Nodes[1].Item.Selected);
  EXPECT_EQ(w.Text(u"Tree1", u"[SelectedIndex]"), u"3");
  EXPECT_EQ(w.Text(u"Tree1", u"[Count]"), u"4");
  // -1 clears the tree selection and reads back as -1.
  w.Set(u"Tree1", u"[SelectedIndex]", u"[Constant Integer]", u"-1");
  EXPECT_EQ(w.Text(u"Tree1", u"[SelectedIndex]"), u"-1");
  // A chart adds points to its current series and makes the new one current.
  auto& chart = static_cast<TKsDBChartProps&>(*Add(root, otDBChart, u"Chart1").Props);
  chart.Series.resize(1);
  // With no current series, adding a value does nothing.
  w.Set(u"Chart1", u"[Add Value]", u"[Constant String]", u"none");
  EXPECT_TRUE(chart.Series[0].Points.empty());
  w.Set(u"Chart1", u"[SeriesIndex]", u"[Constant Integer]", u"0");
  // Once series 0 is current, a string adds a labelled point and a float adds another. The newest
  // point, index 1, becomes current, so "[YValue]" reads 2.5.
  w.Set(u"Chart1", u"[Add Value]", u"[Constant String]", u"North");
  w.Set(u"Chart1", u"[Add Value]", u"[Constant Float]", u"2.5");
  ASSERT_EQ(chart.Series[0].Points.size(), 2u);
  EXPECT_EQ(chart.Series[0].Points[0].Label, u"North");
  EXPECT_EQ(w.Text(u"Chart1", u"[ValueIndex]"), u"1");
  EXPECT_EQ(w.Text(u"Chart1", u"[YValue]"), u"2.5");
  // Deleting index 0 leaves one point.
  w.Set(u"Chart1", u"[Delete Value]", u"[Constant Integer]", u"0");
  EXPECT_EQ(chart.Series[0].Points.size(), 1u);
  EXPECT_TRUE(w.host.messages.empty());
}

TEST(PropertyVocabulary, NameListsWalkDepthFirst) {
  auto root = NewKsObject();
  TKsObject& panel = Add(*root, otPanel, u"Panel1");
  Add(panel, otSimpleText, u"Var1");
  Add(panel, otEdit, u"Edit1");
  Add(*root, otSimpleText, u"Var2");
  TKsObject& tabs = Add(*root, otTabNotebook, u"Tabs1");
  // The query sits inside a tab sheet, so its qualified name carries both parents.
  Add(Add(tabs, otTabSheet, u"Sheet1"), otDBQuery, u"Query1");
  using L = std::vector<std::u16string>;
  // Each list filters the same depth-first walk. The label list gives the simple texts, the
  // dataset list the query, the load-parent list only Panel1, and the focus list only
  // Panel1.Edit1. The set-value list gives every object except the tab sheet.
  EXPECT_EQ(ObjectNames(*root, TNameList::Label), (L{u"Panel1.Var1", u"Var2"}));
  EXPECT_EQ(ObjectNames(*root, TNameList::DataSet), (L{u"Tabs1.Sheet1.Query1"}));
  EXPECT_EQ(ObjectNames(*root, TNameList::LoadObjectsParent), (L{u"Panel1"}));
  EXPECT_EQ(ObjectNames(*root, TNameList::SetValue),
            (L{u"Panel1", u"Panel1.Var1", u"Panel1.Edit1", u"Var2", u"Tabs1",
               u"Tabs1.Sheet1.Query1"}));
  EXPECT_EQ(ObjectNames(*root, TNameList::SetFocus), (L{u"Panel1.Edit1"}));
}

}  // namespace
}  // namespace ks
