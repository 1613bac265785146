#pragma once
// Name-keyed archives: the same visit functions that read and write the binary layouts turn a
// record into a tree of named values and back, for text forms of records such as JSON. Every
// field becomes a member named after the stored property; a nested record or group becomes a
// nested object; a list becomes an array; the version word becomes the member "@version".
// Reading takes members by name, so a member left out keeps its default.
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/stream/Archive.h"

namespace ks {

struct TNamedValue;
struct TNamedMember;
using TNamedArray = std::vector<TNamedValue>;
// Members in the order the layout visits them.
using TNamedObject = std::vector<TNamedMember>;

struct TNamedValue {
  using TBytes = std::vector<std::uint8_t>;
  std::variant<std::monostate, bool, std::int64_t, double, std::u16string, TBytes, TNamedArray,
               TNamedObject>
      Value;

  bool IsObject() const { return std::holds_alternative<TNamedObject>(Value); }
  bool IsArray() const { return std::holds_alternative<TNamedArray>(Value); }
  // The member called `name`, or null.
  const TNamedValue* Find(std::string_view name) const;
  bool operator==(const TNamedValue&) const = default;
};

struct TNamedMember {
  std::string first;  // the name
  TNamedValue second;
  bool operator==(const TNamedMember&) const = default;
};

// Writes a record into a tree of named values.
class TNamedWriteArchive : public TArchiveBase<TNamedWriteArchive> {
 public:
  static constexpr bool kIsReading = false;
  explicit TNamedWriteArchive(TNamedValue& root);

  std::int32_t Version(std::int32_t current);

  void Field(const char* name, std::int32_t v) { Put(name, {std::int64_t{v}}); }
  void Field(const char* name, std::uint32_t v) { Put(name, {std::int64_t{v}}); }
  void Field(const char* name, std::int16_t v) { Put(name, {std::int64_t{v}}); }
  void Field(const char* name, std::uint8_t v) { Put(name, {std::int64_t{v}}); }
  void Field(const char* name, bool v) { Put(name, {v}); }
  void Field(const char* name, double v) { Put(name, {v}); }
  void Field(const char* name, const std::u16string& v) { Put(name, {v}); }
  void Field(const char* name, std::vector<std::uint8_t>& v) { Put(name, {v}); }
  template <StoredEnum E>
  void Field(const char* name, E v) {
    Put(name, {std::int64_t{static_cast<std::uint8_t>(v)}});
  }
  template <StoredEnum E>
  void Field(const char* name, TSmallSet<E> v) {
    Put(name, {std::int64_t{v.Bits()}});
  }
  template <class T>
  void Field(const char* name, std::vector<T>& items) {
    BeginArray(name);
    for (T& item : items) (*this)(name, item);
    EndNested();
  }
  template <class T>
  void Field(const char* name, std::vector<std::unique_ptr<T>>& items) {
    BeginArray(name);
    for (auto& item : items) (*this)(name, *item);
    EndNested();
  }

  void BeginNested(const char* name);
  void EndNested() { stack_.pop_back(); }

 private:
  TNamedValue& Put(const char* name, TNamedValue value);
  void BeginArray(const char* name);

  std::vector<TNamedValue*> stack_;
};

// Reads a record from a tree of named values. A member of the wrong type or out of range fails
// like malformed bytes do (EBADMSG), with a text that names the member by its path from the root
// ("Forms[3].Form.Root.Objects[2].Properties.Caption") and what it should have been.
class TNamedReadArchive : public TArchiveBase<TNamedReadArchive> {
 public:
  static constexpr bool kIsReading = true;
  // `place` names the root in messages ("Forms[3]" for a form read on its own).
  explicit TNamedReadArchive(const TNamedValue& root, std::string place = {});

  std::int32_t Version(std::int32_t current);

  void Field(const char* name, std::int32_t& v) { v = Integer<std::int32_t>(name, v); }
  void Field(const char* name, std::uint32_t& v) { v = Integer<std::uint32_t>(name, v); }
  void Field(const char* name, std::int16_t& v) { v = Integer<std::int16_t>(name, v); }
  void Field(const char* name, std::uint8_t& v) { v = Integer<std::uint8_t>(name, v); }
  void Field(const char* name, bool& v);
  void Field(const char* name, double& v);
  void Field(const char* name, std::u16string& v);
  void Field(const char* name, std::vector<std::uint8_t>& v);
  template <StoredEnum E>
  void Field(const char* name, E& v) {
    const auto ordinal = Integer<std::uint8_t>(name, static_cast<std::uint8_t>(v));
    if (ordinal >= TEnumTraits<E>::kCount)
      Fail(name, "an ordinal below " + std::to_string(TEnumTraits<E>::kCount) + " expected");
    v = static_cast<E>(ordinal);
  }
  template <StoredEnum E>
  void Field(const char* name, TSmallSet<E>& v) {
    const auto bits = Integer<std::uint8_t>(name, v.Bits());
    if (bits & ~TSmallSet<E>::kMask)
      Fail(name, "a set of bits within " + std::to_string(TSmallSet<E>::kMask) + " expected");
    v = TSmallSet<E>::FromBits(bits);
  }
  template <class T>
  void Field(const char* name, std::vector<T>& items) {
    const std::size_t count = BeginArray(name);
    items.clear();
    for (std::size_t i = 0; i < count; ++i) (*this)(name, items.emplace_back());
    EndNested();
  }
  template <class T>
  void Field(const char* name, std::vector<std::unique_ptr<T>>& items) {
    const std::size_t count = BeginArray(name);
    items.clear();
    for (std::size_t i = 0; i < count; ++i) {
      auto item = std::make_unique<T>();
      (*this)(name, *item);
      items.push_back(std::move(item));
    }
    EndNested();
  }

  void BeginNested(const char* name);
  void EndNested() { stack_.pop_back(); }

 private:
  struct TLevel {
    const TNamedValue* Value;  // an object, an array, or null for a member that is missing
    std::string Name;          // its place in its parent: a member name or "[index]"
    std::size_t Next = 0;      // the next element of an array
  };

  // Fails on the member `name` of the current level (the element last taken in an array).
  [[noreturn]] void Fail(const char* name, const std::string& expected) const;
  // How the path names the value that Take(name) takes next.
  std::string PlaceName(const char* name) const;

  // The member `name` of the current object, or the next element of the current array; null when
  // an object has no such member.
  const TNamedValue* Take(const char* name);
  std::size_t BeginArray(const char* name);
  template <class I>
  I Integer(const char* name, I current) {
    const TNamedValue* value = Take(name);
    if (!value) return current;
    const auto* number = std::get_if<std::int64_t>(&value->Value);
    if (!number || *number < std::numeric_limits<I>::min() ||
        *number > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
      Fail(name, "an integer from " + std::to_string(std::numeric_limits<I>::min()) + " to " +
                     std::to_string(std::numeric_limits<I>::max()) + " expected");
    return static_cast<I>(*number);
  }

  std::vector<TLevel> stack_;
};

// The record as a tree of named values; false when the record cannot be written (reported).
template <class T>
bool WriteNamedRecord(TNamedValue& out, const T& record, TStreamCodes codes = T::kStreamCodes) {
  out = TNamedValue{TNamedObject{}};
  return GuardStream(codes.Write, [&] {
    TNamedWriteArchive ar(out);
    visit(ar, const_cast<T&>(record));
  });
}

// Fills `record` from a tree of named values; a failure is reported once and gives false.
// `place` names `in` in messages.
template <class T>
bool ReadNamedRecord(const TNamedValue& in, T& record, TStreamCodes codes = T::kStreamCodes,
                     std::string place = {}) {
  return GuardStream(codes.Read, [&] {
    if (!in.IsObject())
      throw TStreamError(EBADMSG, (place.empty() ? std::string() : place + ": ") + "an object expected");
    TNamedReadArchive ar(in, std::move(place));
    visit(ar, record);
  });
}

}  // namespace ks
