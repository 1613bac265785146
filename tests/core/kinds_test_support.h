#pragma once
// Helpers shared by the tests of the kinds' property blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/objects/PropertyRecord.h"
#include "stream_test_support.h"

namespace ks::test {

using Bytes = std::vector<std::uint8_t>;

// Stored values appended by hand, little-endian, as the layouts give them. `Self` is the builder
// itself, so that a file can add its own pieces (a default font and the like) to the chain.
template <class Self>
struct TLayoutOf {
  Bytes bytes;

  Self& U8(std::uint8_t v) { return Le(v, 1); }
  Self& Bool(bool v) { return U8(v ? 1 : 0); }
  Self& I16(std::int32_t v) { return Le(static_cast<std::uint16_t>(v), 2); }
  Self& I32(std::int64_t v) { return Le(static_cast<std::uint32_t>(v), 4); }
  // The count of UTF-16 units, then the units.
  Self& Str(std::u16string_view s) {
    I32(static_cast<std::int64_t>(s.size()));
    for (char16_t c : s) I16(c);
    return Me();
  }
  Self& Raw(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return Me();
  }

 protected:
  Self& Le(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return Me();
  }

 private:
  Self& Me() { return static_cast<Self&>(*this); }
};

struct TLayout : TLayoutOf<TLayout> {};

// The block `record` writes.
inline Bytes WriteBlock(const TPropertyRecord& record) {
  TStreamWriter w;
  EXPECT_TRUE(WritePropertyBlock(w, record));
  return w.TakeBytes();
}

// The block a new record of `kind` writes.
inline Bytes NewBlock(TObjectType kind) { return WriteBlock(*NewPropertyRecord(kind)); }

// Reads a whole block of `kind`; null on failure. A block that reads must take every byte.
inline std::unique_ptr<TPropertyRecord> ReadBlock(TObjectType kind, const Bytes& bytes) {
  TStreamReader r(bytes);
  std::unique_ptr<TPropertyRecord> record = ReadNewPropertyBlock(r, kind);
  if (record) {
    EXPECT_EQ(r.Remaining(), 0u);
  }
  return record;
}

template <class T>
std::unique_ptr<T> ReadBlock(const Bytes& bytes) {
  return std::unique_ptr<T>(static_cast<T*>(ReadBlock(T::kKind, bytes).release()));
}

// Reads `bytes` into a fresh record of `kind` and writes that record again: the same bytes. Gives
// the record read, null when reading failed.
inline std::unique_ptr<TPropertyRecord> RereadBlock(TObjectType kind, const Bytes& bytes) {
  std::unique_ptr<TPropertyRecord> back = ReadBlock(kind, bytes);
  if (back) {
    EXPECT_EQ(WriteBlock(*back), bytes);
  }
  return back;
}

// Puts `value` over the four bytes at `at` of `bytes` (a version word, a count).
inline void PutInt32(Bytes& bytes, std::size_t at, std::int32_t value) {
  const Bytes word = TLayout().I32(value).bytes;
  std::copy(word.begin(), word.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// A version-0 block made from a newer one: a zero version word, then `newer` from `from` on
// (leaving out the fields that only the newer version has).
inline Bytes VersionZeroOf(const Bytes& newer, std::size_t from) {
  Bytes v0{0, 0, 0, 0};
  v0.insert(v0.end(), newer.begin() + static_cast<std::ptrdiff_t>(from), newer.end());
  return v0;
}

// Exactly one message was shown: the data version error.
inline void ExpectOneDataVersionError(const RecordingSink& sink) {
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].title, u"Data Error");
  EXPECT_EQ(sink.messages[0].text, u"Invalid data, maybe software version problem.");
}

// A new record's block of `kind`, its version word at `at` (the block's own at 0) set to
// `version`, fails to read with the data version error.
inline void ExpectVersionRejected(TObjectType kind, std::int32_t version, std::size_t at = 0) {
  SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", version " << version << " at "
                                  << at);
  Bytes bytes = NewBlock(kind);
  PutInt32(bytes, at, version);
  RecordingSink sink;
  EXPECT_EQ(ReadBlock(kind, bytes), nullptr);
  ExpectOneDataVersionError(sink);
}

// Reading `bytes` as a block of `kind` fails with one stream error of `errnum` and `code`.
inline void ExpectReadFails(TObjectType kind, const Bytes& bytes, int errnum, int code) {
  RecordingSink sink;
  EXPECT_EQ(ReadBlock(kind, bytes), nullptr);
  ExpectOneStreamError(sink, errnum, code);
}

// A new record's block of `kind`, cut to its first `keep` bytes, fails with the end-of-data error
// of `code`.
inline void ExpectCutFails(TObjectType kind, std::size_t keep, int code) {
  SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", keeping " << keep);
  Bytes bytes = NewBlock(kind);
  ASSERT_LT(keep, bytes.size());
  bytes.resize(keep);
  ExpectReadFails(kind, bytes, ENODATA, code);
}

// Cut anywhere before its end, `whole` fails to read as a block of `kind`, with one message.
inline void ExpectEveryCutFailsOnce(TObjectType kind, const Bytes& whole) {
  SCOPED_TRACE(testing::Message() << "kind " << int(kind));
  for (std::size_t keep = 0; keep < whole.size(); ++keep) {
    RecordingSink sink;
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
    EXPECT_EQ(ReadBlock(kind, cut), nullptr) << keep;
    EXPECT_EQ(sink.messages.size(), 1u) << keep;
  }
}

// A new record of `T` as `fill` changes it.
template <class T>
std::unique_ptr<TPropertyRecord> Make(std::function<void(T&)> fill) {
  auto record = std::make_unique<T>();
  fill(*record);
  return record;
}

struct LayoutCase {
  const char* what;
  std::function<std::unique_ptr<TPropertyRecord>()> make;
  Bytes expected;
};

// Each case's record writes the expected layout, and reading that layout into a fresh record
// writes it again unchanged, with no message shown.
inline void ExpectLayouts(std::span<const LayoutCase> cases) {
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingSink sink;
    const auto record = c.make();
    EXPECT_EQ(WriteBlock(*record), c.expected);
    const auto back = RereadBlock(record->Kind(), c.expected);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Kind(), record->Kind());
    EXPECT_TRUE(sink.messages.empty());
  }
}

}  // namespace ks::test
