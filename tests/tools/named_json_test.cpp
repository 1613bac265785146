/*
 * Tests the JSON form of named value trees. Doubles and UTF-16 strings must survive a trip through
 * text bit for bit, and values JSON cannot hold must take tagged objects such as "@double",
 * "@utf16" and "@base64". Malformed input must name the path of the bad member, and the parser
 * that reads as it goes must build the same tree as the library's parser. Most tests go through
 * ThroughText, so they check the text the command-line tool stores, not only the in-memory tree.
 * The last test turns a form with every kind of object into record bytes, sends it through a named
 * tree and JSON text, reads it back, and requires the same bytes.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

#include "core/objects/kinds/ControlKinds.h"
#include "core/objects/kinds/ReportKinds.h"
#include "support/EveryKindForm.h"
#include "tools/json/NamedJson.h"

namespace ks {
namespace {

// Through the JSON text, as the command-line tool writes and reads it.
TNamedValue ThroughText(const TNamedValue& value) {
  // Dumping with indent 2 and parsing again keeps a value only if its JSON text carries it, not
  // just the library's in-memory tree.
  return JsonToNamed(TJson::parse(NamedToJson(value).dump(2)));
}

// Bit patterns are compared rather than values because under double comparison NaN never equals
// itself and 0.0 equals -0.0.
std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }

TEST(NamedJsonTest, DoublesComeBackBitForBit) {
  const double cases[] = {0.0,
                          -0.0,
                          3.0,
                          0.1,
                          -1e300,
                          std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(),
                          -std::numeric_limits<double>::quiet_NaN(),
                          std::bit_cast<double>(std::uint64_t{0x7FF4000000000001}),  // signalling
                          46000.4375};  // a date-time
  for (double d : cases) {
    // {d} builds a value holding a double; the get_if then checks that the variant kind survived,
    // so 3.0 must not come back as an integer.
    const TNamedValue back = ThroughText({d});
    const double* got = std::get_if<double>(&back.Value);
    ASSERT_NE(got, nullptr) << d;
    EXPECT_EQ(Bits(*got), Bits(d)) << d;
  }
}

// Exact compact text of each value. Whole doubles keep ".0" so 3.0 stays distinct from the int64
// 3. NaN and infinities are named under "@double", and the bit-cast case is written as the hex of
// its bits. Valid UTF-16 becomes UTF-8, while a lone surrogate forces "@utf16" code units. Bytes
// become "@base64", and object members keep their given order rather than being sorted.
TEST(NamedJsonTest, ValuesJsonCannotHoldTakeTaggedForms) {
  const std::vector<std::pair<TNamedValue, const char*>> cases = {
      {{3.0}, "3.0"},
      {{-0.0}, "-0.0"},
      {{std::int64_t{3}}, "3"},
      {{std::numeric_limits<double>::quiet_NaN()}, R"({"@double":"NaN"})"},
      {{-std::numeric_limits<double>::infinity()}, R"({"@double":"-Infinity"})"},
      {{std::bit_cast<double>(std::uint64_t{0xFFF8000000000000})}, R"({"@double":"0xFFF8000000000000"})"},
      {{std::u16string(u"caf\u00e9 \U0001F600")}, "\"caf\xC3\xA9 \xF0\x9F\x98\x80\""},
      {{std::u16string{u'a', char16_t(0xD800)}}, R"({"@utf16":[97,55296]})"},
      {{TNamedValue::TBytes{1, 2, 3, 255}}, R"({"@base64":"AQID/w=="})"},
      {{TNamedObject{{"b", {true}}, {"a", {}}}}, R"({"b":true,"a":null})"},
  };
  // dump() with no indent gives the compact text, with no spaces after ':' or ','.
  for (const auto& [value, text] : cases) EXPECT_EQ(NamedToJson(value).dump(), text);
}

TEST(NamedJsonTest, StringsKeepEveryCodeUnit) {
  // Embedded NUL, control characters, a surrogate pair and each kind of unpaired surrogate must
  // all come back as the same UTF-16 code units.
  const std::u16string cases[] = {
      u"",
      u"plain",
      std::u16string(u"nul\0inside", 10),
      u"\u0001packed",
      u"\U0001F600 pair",
      std::u16string{char16_t(0xD800)},                    // lone high surrogate
      std::u16string{char16_t(0xDC00), u'x'},              // lone low surrogate
      std::u16string{char16_t(0xDC00), char16_t(0xD800)},  // a pair the wrong way round
      std::u16string{u'a', char16_t(0xD83D)},              // high surrogate at the end
  };
  for (const auto& s : cases) EXPECT_EQ(ThroughText({s}), TNamedValue{s});
}

TEST(NamedJsonTest, Base64FollowsTheStandardAlphabetAndPadding) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : vectors) {
    const std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(EncodeBase64(bytes), encoded);
    EXPECT_EQ(DecodeBase64(encoded), bytes);
  }
  // All 256 byte values round-trip, so every character of the alphabet is exercised.
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(DecodeBase64(EncodeBase64(all)), all);
  // Each is refused: a length that is not a multiple of four, too much padding, data after
  // padding, a character outside the alphabet, and padding at the start.
  for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zg="})
    EXPECT_THROW(DecodeBase64(bad), TJsonFormatError) << bad;
}

// Each error message must start with the path to the bad value, in dotted member and [index] form,
// then ": ". The cases are an unknown @double name, base64 of a bad length, a UTF-16 unit above
// 65535, @utf16 that is not an array, and an integer beyond the int64 range.
TEST(NamedJsonTest, MalformedValuesNameTheirPlace) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"Forms":[{"Form":{"Caption":{"@double":"nope"}}}]})", "Forms[0].Form.Caption"},
      {R"({"AppIcon":{"@base64":"abc"}})", "AppIcon"},
      {R"({"A":[1,{"@utf16":[70000]}]})", "A[1]"},
      {R"({"A":{"@utf16":"text"}})", "A"},
      {R"({"Big":18446744073709551615})", "Big"},
  };
  for (const auto& [text, place] : cases) {
    // Both readers: through the JSON library's tree, and straight while parsing.
    for (const auto& read : {std::function([](const char* t) { JsonToNamed(TJson::parse(t)); }),
                             std::function([](const char* t) { ParseNamedJson(t); })}) {
      try {
        read(text);
        ADD_FAILURE() << text;
      } catch (const TJsonFormatError& e) {
        // rfind with position 0 returns 0 only when the message begins with the place.
        EXPECT_EQ(std::string(e.what()).rfind(std::string(place) + ": ", 0), 0u) << e.what();
      }
    }
  }
}

TEST(NamedJsonTest, ParsingStraightIntoATreeGivesTheSameTree) {
  // The texts include a duplicated key "A" and a "@base64" object with a second member; parsing as
  // it goes must treat these exactly as the library tree does.
  const char* const texts[] = {
      R"({"A":1,"B":[true,null,-2,2.5,"x",{"@double":"-Infinity"}],"C":{"@utf16":[55296,65]}})",
      R"({"D":{"@base64":"AAEC"},"F":{"@base64":"AA==","x":1},"A":1,"A":2})",
      R"([{"Only":1},[],{}])",
      R"("text")",
  };
  for (const char* text : texts) {
    EXPECT_EQ(ParseNamedJson(text), JsonToNamed(TJson::parse(text))) << text;
    // The same text is also read from a std::istream, which the parser consumes as it goes.
    std::istringstream stream(text);  // and read from a stream as it goes
    EXPECT_EQ(ParseNamedJson(stream), JsonToNamed(TJson::parse(text))) << text;
  }
  // Malformed text and nesting too deep fail while parsing, with the limit named.
  EXPECT_THROW(ParseNamedJson(R"({"A":[1,)"), TJsonFormatError);
  std::istringstream cut(R"({"A":[1,)");
  EXPECT_THROW(ParseNamedJson(cut), TJsonFormatError);
  // 300 levels is past the 256 limit; ParseJson and ParseNamedJson must each name the limit in
  // their message.
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  for (const auto& parse : {std::function([](const std::string& t) { ParseJson(t); }),
                            std::function([](const std::string& t) { ParseNamedJson(t); })}) {
    try {
      parse(deep);
      ADD_FAILURE() << "not refused";
    } catch (const TJsonFormatError& e) {
      EXPECT_NE(std::string(e.what()).find("nested more than 256 deep"), std::string::npos) << e.what();
    }
  }
}

TEST(NamedJsonTest, AStreamedArrayHandsOverItsElementsInOrder) {
  std::vector<std::pair<std::size_t, TNamedValue>> seen;
  // Only the root-level "Forms" array is handed over. Each element arrives with its index, already
  // converted, so the @utf16 form arrives as the string "A". The inner member named "Forms" stays
  // in the tree.
  const TNamedValue tree = ParseNamedJson(
      R"({"Before":1,"Forms":[{"N":"a"},{"N":{"@utf16":[65]}}],"After":[[2]],"Inner":{"Forms":[3]}})",
      "Forms", [&](std::size_t i, TNamedValue element) { seen.emplace_back(i, std::move(element)); });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, 0u);
  EXPECT_EQ(seen[1].first, 1u);
  EXPECT_EQ(seen[1].second, (TNamedValue{TNamedObject{{"N", {std::u16string(u"A")}}}}));
  // The streamed member stays as an empty array; a member of that name further in is not streamed.
  EXPECT_EQ(tree, JsonToNamed(TJson::parse(R"({"Before":1,"Forms":[],"After":[[2]],"Inner":{"Forms":[3]}})")));
  // A second root member of the streamed name is an error rather than a second stream.
  EXPECT_THROW(ParseNamedJson(R"({"Forms":[],"Forms":[]})", "Forms", [](std::size_t, TNamedValue) {}),
               TJsonFormatError);
}

// Quoted runs longer than 40 characters are cut to 40 followed by "..." inside the quotes. Short
// quotes are kept. An unclosed quote is cut the same way, with no closing mark added.
TEST(NamedJsonTest, MessagesCutLongQuotes) {
  const std::string longRun(500, 'x');
  const std::string cut = CutQuotes("bad '" + longRun + "' and \"" + longRun + "\" but 'short'");
  EXPECT_EQ(cut, "bad '" + std::string(40, 'x') + "...' and \"" + std::string(40, 'x') +
                     "...\" but 'short'");
  EXPECT_EQ(CutQuotes("unclosed '" + longRun), "unclosed '" + std::string(40, 'x') + "...");
}

TEST(NamedJsonTest, NestingDeeperThanAnyRecordIsRefused) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "[";
  for (int i = 0; i < 300; ++i) text += "]";
  // JsonToNamed refuses 300-deep nesting on its own, even though the library parsed the text.
  EXPECT_THROW(JsonToNamed(TJson::parse(text)), TJsonFormatError);
  // A single-member object is read without holding on to a temporary.
  EXPECT_EQ(JsonToNamed(TJson::parse(R"({"Only":1})")), (TNamedValue{TNamedObject{{"Only", {std::int64_t{1}}}}}));
}

// Depth first, each object before its children.
void ForEachObject(TKsObject& object, const std::function<void(TKsObject&)>& f) {
  f(object);
  for (auto& child : object.Objects) ForEachObject(*child, f);
}

TEST(NamedJsonTest, EveryKindFormComesBackByteForByte) {
  auto form = test::MakeEveryKindForm();
  // An unpaired low surrogate in the caption forces the @utf16 form.
  form->Caption = std::u16string{u'F', char16_t(0xDFFF)};
  // Values a double or UTF-8 cannot carry, in the records that hold them.
  ForEachObject(*form->Root, [](TKsObject& o) {
    if (auto* text = dynamic_cast<TKsSimpleTextProps*>(o.Props.get())) {
      text->FloatValue = std::bit_cast<double>(std::uint64_t{0x7FF0000000000ABC});
      text->DateTimeValue = -0.0;
      text->StringValue = std::u16string{char16_t(0xD900)};
    }
    if (auto* report = dynamic_cast<TKsReportProps*>(o.Props.get())) {
      report->TopMargin = TExtended::FromParts(false, 0x3FFF, 0x8000000000000001);  // 64-bit mantissa
      report->LeftMargin = TExtended::FromParts(true, 0x7FFF, 0x4000000000000000);  // pseudo-NaN
      report->Width = TExtended::FromParts(false, 0x0001, 0x0000000000000001);      // unnormal
    }
  });
  // The record bytes from before the JSON trip are the reference; the record read back is written
  // again and must match byte for byte.
  TStreamWriter before;
  ASSERT_TRUE(WriteFormRecord(before, *form));

  TNamedValue tree;
  ASSERT_TRUE(WriteNamedRecord(tree, *form));
  const TNamedValue back = ThroughText(tree);
  TFormRecord read;
  ASSERT_TRUE(ReadNamedRecord(back, read));
  TStreamWriter after;
  ASSERT_TRUE(WriteFormRecord(after, read));
  EXPECT_EQ(before.Bytes(), after.Bytes());
}

}  // namespace
}  // namespace ks
