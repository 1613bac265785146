/*
 * Checks WriteNamedJson, which writes a named tree as JSON text through a TTextSink chunk by
 * chunk, against the JSON library's own dump of the same tree. Written and Dumped produce the two
 * texts for a given starting indent, and OddValues supplies every kind of value and escape.
 * Further tests cover a root member whose array elements are fetched one at a time from a
 * callback, and a sink that hands on nothing once a delivery has failed.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "core/stream/NamedArchive.h"
#include "support/EveryKindForm.h"
#include "tools/json/NamedJson.h"
#include "tools/json/NamedJsonWriter.h"

namespace ks {
namespace {

std::string Written(const TNamedValue& value, int indent = 0) {
  TStringSink sink;
  WriteNamedJson(sink, value, indent);
  return sink.Text();
}

// The library's text of `value`, each line after the first indented `indent` spaces further.
std::string Dumped(const TNamedValue& value, int indent = 0) {
  std::string text;
  // The library always starts at column 0 with two-space steps, so the spaces added after each
  // newline shift the whole text to where WriteNamedJson places it at that indent.
  for (char c : NamedToJson(value).dump(2)) {
    text += c;
    if (c == '\n') text.append(static_cast<std::size_t>(indent), ' ');
  }
  return text;
}

TNamedValue Object(TNamedObject members) { return {std::move(members)}; }

// Values of every kind, with the ones JSON holds in tagged forms and the characters that are
// escaped, nested in arrays and objects.
TNamedValue OddValues() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TNamedArray values = {
      {},
      {true},
      {false},
      {std::int64_t{0}},
      {std::numeric_limits<std::int64_t>::min()},
      {std::numeric_limits<std::int64_t>::max()},
      {0.0},
      {-0.0},
      {3.0},
      {0.1},
      {1e-300},
      {1e300},
      {46000.4375},
      {std::numeric_limits<double>::denorm_min()},
      {nan},
      {-std::numeric_limits<double>::infinity()},
      {std::bit_cast<double>(std::uint64_t{0x7FF4000000000001})},
      {std::u16string(u"")},
      {std::u16string(u"quote \" backslash \\ slash / \b\f\n\r\t \u007f caf\u00e9")},
      {std::u16string(u"nul\0\u0001\u001f", 6)},
      {std::u16string(u"\U0001F600 pair")},
      {std::u16string{u'a', char16_t(0xD800)}},
      {TNamedValue::TBytes{}},
      {TNamedValue::TBytes{1, 2, 3, 255}},
      {TNamedArray{}},
      {TNamedObject{}},
  };
  // The nested copy adds an object whose key needs escaping and which holds an array inside an
  // array.
  TNamedArray nested = values;
  nested.push_back(Object({{"a \"key\"\n", {TNamedArray{{TNamedArray{{std::int64_t{1}}}}}}}, {"b", {}}}));
  return Object({{"Values", {std::move(values)}}, {"Nested", {TNamedArray{{std::move(nested)}}}}});
}

TEST(NamedJsonWriterTest, WritesTheLibrarysTextAtAnyIndent) {
  TNamedValue form;
  auto record = test::MakeEveryKindForm();
  ASSERT_TRUE(WriteNamedRecord(form, *record));
  const TNamedValue odd = OddValues();
  for (const TNamedValue* tree : {&odd, static_cast<const TNamedValue*>(&form)}) {
    for (int indent : {0, 4}) EXPECT_EQ(Written(*tree, indent), Dumped(*tree, indent));
  }
  // Each value is also written alone at indent 2, so scalars and empty containers are checked at
  // the root too.
  for (const auto& value : std::get<TNamedArray>(odd.Find("Values")->Value))
    EXPECT_EQ(Written(value, 2), Dumped(value, 2));
  // A string longer than a chunk goes through whole.
  const TNamedValue big{std::u16string(3 * TTextSink::kChunk + 5, u'x')};
  EXPECT_EQ(Written(big), Dumped(big));
}

TEST(NamedJsonWriterTest, AStreamedMemberTakesItsElementsOneAtATime) {
  const TNamedValue elements[] = {OddValues(), {std::int64_t{2}}, Object({{"N", {true}}})};
  const TNamedValue root = Object({{"Before", {std::int64_t{1}}}, {"Forms", {TNamedArray{}}}, {"After", {}}});
  TNamedValue whole = root;
  // whole is root with all three elements in Forms, which is member [1].
  std::get<TNamedObject>(whole.Value)[1].second = {TNamedArray(std::begin(elements), std::end(elements))};
  std::vector<std::size_t> asked;
  // Fills the element for index i and records each index it is asked for.
  const auto source = [&](std::size_t i, TNamedValue& element) {
    asked.push_back(i);
    element = elements[i];
    return true;
  };
  // For 0, 1 and 3 elements, the text must equal the dump with the first count elements in place,
  // and the callback must be called exactly count times.
  for (std::size_t count : {0, 1, 3}) {
    TNamedValue expected = root;
    std::get<TNamedArray>(std::get<TNamedObject>(expected.Value)[1].second.Value)
        .assign(elements, elements + count);
    TStringSink sink;
    asked.clear();
    EXPECT_TRUE(WriteNamedJson(sink, root, "Forms", count, source));
    EXPECT_EQ(sink.Text(), Dumped(expected));
    EXPECT_EQ(asked.size(), count);
  }
  // An element that cannot be made ends the text there.
  TStringSink stopped;
  // Index 1 fails, so writing returns false; the text written so far must be a prefix of the full
  // text and must never reach "After".
  EXPECT_FALSE(WriteNamedJson(stopped, root, "Forms", 3, [&](std::size_t i, TNamedValue& element) {
    return i < 1 && source(i, element);
  }));
  const std::string full = Dumped(whole);
  EXPECT_EQ(full.rfind(stopped.Text(), 0), 0u);
  EXPECT_EQ(stopped.Text().find("\"After\""), std::string::npos);
  // The streamed member must be an empty array of the root.
  for (const TNamedValue& bad : {Object({{"Before", {}}}), Object({{"Forms", {std::int64_t{1}}}}), whole,
                                 TNamedValue{TNamedArray{}}}) {
    TStringSink sink;
    EXPECT_THROW(WriteNamedJson(sink, bad, "Forms", 1, source), std::invalid_argument);
  }
}

// Takes `chunks` chunks, then fails.
class TFailingSink : public TTextSink {
 public:
  explicit TFailingSink(int chunks) : left_(chunks) {}
  int delivered = 0;

 protected:
  bool Deliver(std::string_view) override {
    // left_ counts the deliveries still allowed; once it is used up, every later call returns
    // false.
    if (left_-- <= 0) return false;
    ++delivered;
    return true;
  }

 private:
  int left_;
};

TEST(NamedJsonWriterTest, NothingIsHandedOnAfterAFailedChunk) {
  // The first chunk-sized Put is delivered. The second fails and sets Failed. The third then
  // reaches no Deliver call, and Flush reports the failure, so delivered stays 1.
  TFailingSink sink(1);
  const std::string chunk(TTextSink::kChunk, 'x');
  sink.Put(chunk);
  EXPECT_FALSE(sink.Failed());
  sink.Put(chunk);
  EXPECT_TRUE(sink.Failed());
  sink.Put(chunk);
  EXPECT_FALSE(sink.Flush());
  EXPECT_EQ(sink.delivered, 1);
}

}  // namespace
}  // namespace ks
