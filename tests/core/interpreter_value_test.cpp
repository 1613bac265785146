/*
 * Checks two value helpers of the interpreter. CompareValues answers an optional flag, which is
 * empty when two kinds cannot be compared or the comparison code is unknown. ValueToText renders a
 * value as a message shows it under US English settings. FakeField implements IDataField with
 * fixed answers, so values wrapped by TKsValue::OfField can be null, hold no converted value, or
 * hold a typed one.
 */
#include <gtest/gtest.h>

#include "core/interpreter/Value.h"
#include "core/model/Clock.h"

namespace ks {
namespace {

// Each answer comes straight from a public member, so a default FakeField is a non-null field with
// no converted value.
struct FakeField : IDataField {
  bool null = false;
  std::u16string text;
  std::optional<TKsValue> value;  // the data type's value; none for a blob
  bool IsNull() const override { return null; }
  std::u16string Text() const override { return text; }
  std::optional<TKsValue> Converted() const override { return value; }
};

TEST(ValueCompare, KindsThatPairAndKindsThatDoNot) {
  FakeField empty;
  empty.null = true;
  FakeField full;
  FakeField two;
  two.value = TKsValue::OfInteger(2);
  FakeField text;
  text.value = TKsValue::OfString(u"abc");
  const TKsValue s = TKsValue::OfString(u"abc"), S = TKsValue::OfString(u"ABC");
  const TKsValue i2 = TKsValue::OfInteger(2), f2 = TKsValue::OfFloat(2.0);
  // d holds the same number as f2 but has the date-time kind, so the cases can compare numbers
  // across kinds.
  const TKsValue c2 = TKsValue::OfColor(2), d = TKsValue::OfFloat(2.0, vkDateTime);
  const TKsValue t = TKsValue::OfBoolean(true), f = TKsValue::OfBoolean(false);
  struct Case {
    const char* what;
    TKsValue left, right;
    std::int32_t comparison;
    // Empty means CompareValues refuses the pair, for example a string against an integer or two
    // plain nulls; this differs from a false result.
    std::optional<bool> expected;
  } cases[] = {
      {"abc = ABC (letter case counts)", s, S, cmpEqual, false},
      {"abc > ABC (code units)", s, S, cmpGreater, true},
      {"2 = 2.0", i2, f2, cmpEqual, true},
      {"2.0 >= colour 2", f2, c2, cmpGreaterEqual, true},
      {"integer and date-time", i2, d, cmpLessEqual, true},
      {"string and integer", s, i2, cmpEqual, std::nullopt},
      {"flag and integer", t, i2, cmpEqual, std::nullopt},
      {"false < true", f, t, cmpLess, true},
      {"true <> true", t, t, cmpNotEqual, false},
      {"unknown comparison", i2, i2, 6, std::nullopt},
      {"null field = null", TKsValue::OfField(empty), TKsValue::Null(), cmpEqual, true},
      {"null = full field", TKsValue::Null(), TKsValue::OfField(full), cmpEqual, false},
      {"full field <> null", TKsValue::OfField(full), TKsValue::Null(), cmpNotEqual, true},
      {"field > null", TKsValue::OfField(full), TKsValue::Null(), cmpGreater, std::nullopt},
      {"blob field and string", TKsValue::OfField(full), s, cmpEqual, std::nullopt},
      {"integer field = 2.0", TKsValue::OfField(two), f2, cmpEqual, true},
      {"2 < text field", i2, TKsValue::OfField(text), cmpLess, std::nullopt},
      {"abc = text field", s, TKsValue::OfField(text), cmpEqual, true},
      {"null and null", TKsValue::Null(), TKsValue::Null(), cmpEqual, std::nullopt},
      {"-1 < 1 (signed)", TKsValue::OfInteger(-1), TKsValue::OfInteger(1), cmpLess, true},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareValues(c.left, c.right, c.comparison), c.expected) << c.what;
}

TEST(ValueText, AsAMessageShowsIt) {
  const TFormatSettings us = TFormatSettings::EnglishUS();
  FakeField field;
  field.text = u"from the field";
  // One instant, which the value's kind cuts to the full date-time, the date only or the time
  // only.
  const TDateTime noon = EncodeDateTime(2026, 12, 12, 12, 30);
  struct Case {
    TKsValue value;
    std::u16string text;
  } cases[] = {
      {TKsValue::OfString(u"as is "), u"as is "},
      {TKsValue::OfInteger(-42), u"-42"},
      {TKsValue::OfColor(0xFF0000), u"16711680"},
      {TKsValue::OfFloat(0.1), u"0.1"},
      {TKsValue::OfFloat(noon, vkDateTime), u"12/12/2026 12:30:00 PM"},
      {TKsValue::OfFloat(noon, vkDate), u"12/12/2026"},
      {TKsValue::OfFloat(noon, vkTime), u"12:30:00 PM"},
      {TKsValue::OfBoolean(true), u"True"},
      {TKsValue::OfField(field), u"from the field"},
      {TKsValue::OfReference(vkPicture, nullptr), u""},
      {TKsValue::Null(), u""},
  };
  // The kind is printed as its number because these cases carry no label.
  for (const auto& c : cases) EXPECT_EQ(ValueToText(c.value, us), c.text) << int(c.value.Kind);
}

}  // namespace
}  // namespace ks
