#pragma once
// Archives: each stored record's layout is written once, as a function template that names its
// fields in stored order, and every archive runs it in its own direction:
//
//   template <class Ar>
//   void visit(Ar& ar, TFadeParam& p) {
//     ar.Version(0);
//     ar("NormalAlpha", p.NormalAlpha);
//     ...
//   }
//
// What an archive offers to a visit function:
//   kIsReading                true while the visit fills the record.
//   Version(current)          the record's version word. Reading accepts 0 to `current` and
//                             returns the stored one (so fields added later are visited only
//                             when it is new enough); any other value fails as a data-version
//                             error and nothing after it is read. Writing stores `current`.
//   ar(name, field)           one field: std::int32_t (also TColor), std::uint32_t, std::int16_t,
//                             std::uint8_t, bool, double (also TDateTime), std::u16string,
//                             std::vector<std::uint8_t> (Int32 byte count, then the bytes), an
//                             enumeration with TEnumTraits (one byte, checked), a TSmallSet (one
//                             byte, checked), a nested record or group (a type with its own visit),
//                             or a std::vector of records or groups, or of unique_ptrs to them
//                             (Int32 count, then the items).
//   Depth()                   how deeply records are nested now; nesting beyond kMaxNestingDepth
//                             fails, so recursive layouts cannot exhaust the stack.
//
// A new archive derives from TArchiveBase<itself> and gives kIsReading, Version and Field overloads
// for the values above; nesting, depth and error codes then work as in the binary archives.
//
// A nested type that declares `static constexpr TStreamCodes kStreamCodes` is a record: when
// anything inside it fails, it reports once with its own code and the records around it fail
// without a second message. A nested type without codes is a group of fields of the record that
// holds it. The field names are the names of the stored properties; an archive that keys its
// values by name (for a text form of a record) uses them, the binary archives ignore them.
#include <cerrno>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/stream/StreamError.h"
#include "core/stream/StreamReader.h"
#include "core/stream/StreamWriter.h"

namespace ks {

// Deepest nesting of records and groups that a stream may hold.
inline constexpr int kMaxNestingDepth = 64;

// Specialise for every enumeration that is stored as one byte: `static constexpr int kCount`.
template <class E>
struct TEnumTraits;

template <class E>
concept StoredEnum = std::is_enum_v<E> && requires { TEnumTraits<E>::kCount; };

// A set of the members of a small enumeration, stored as one byte with bit n for ordinal n.
template <StoredEnum E>
class TSmallSet {
 public:
  static_assert(TEnumTraits<E>::kCount <= 8, "a small set is stored in one byte");
  static constexpr std::uint8_t kMask =
      static_cast<std::uint8_t>((1u << TEnumTraits<E>::kCount) - 1);

  constexpr TSmallSet() = default;
  constexpr TSmallSet(std::initializer_list<E> members) {
    for (E member : members) Include(member);
  }
  // Bits outside the enumeration are dropped.
  static constexpr TSmallSet FromBits(std::uint8_t bits) {
    TSmallSet set;
    set.bits_ = bits & kMask;
    return set;
  }

  constexpr std::uint8_t Bits() const { return bits_; }
  constexpr bool Contains(E member) const { return (bits_ & Bit(member)) != 0; }
  constexpr void Include(E member) { bits_ |= Bit(member); }
  constexpr void Exclude(E member) { bits_ &= static_cast<std::uint8_t>(~Bit(member)); }
  constexpr bool operator==(const TSmallSet&) const = default;

 private:
  static constexpr std::uint8_t Bit(E member) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(member));
  }
  std::uint8_t bits_ = 0;
};

template <class T>
concept HasStreamCodes = requires {
  { T::kStreamCodes } -> std::convertible_to<TStreamCodes>;
};

// The fewest bytes one stored item of T takes (T may say so with kMinStoredBytes); it bounds a
// stored count before a list is read.
template <class T>
constexpr std::size_t MinStoredBytes() {
  if constexpr (requires { T::kMinStoredBytes; }) {
    return T::kMinStoredBytes;
  } else {
    return 1;
  }
}

// What every archive shares: nesting, depth and the reporting of nested records.
template <class Derived>
class TArchiveBase {
 public:
  int Depth() const { return depth_; }

  // One field: a nested record or group when T has a visit function, else a value that the
  // archive itself stores (its Field overloads).
  template <class T>
  void operator()(const char* name, T& value) {
    if constexpr (requires(Derived& ar, T& v) { visit(ar, v); }) {
      if constexpr (HasStreamCodes<T>) {
        Record(name, value, T::kStreamCodes);
      } else {
        TDepthGuard guard(depth_);
        Self().BeginNested(name);
        visit(Self(), value);
        Self().EndNested();
      }
    } else {
      Self().Field(name, value);
    }
  }

  // A nested record with the given codes (for records whose codes come from elsewhere, such as a
  // kind table).
  template <class T>
  void Record(const char* name, T& value, TStreamCodes codes) {
    TDepthGuard guard(depth_);
    const int code = Derived::kIsReading ? codes.Read : codes.Write;
    Self().BeginNested(name);
    if (!GuardStream(code, [&] { visit(Self(), value); })) throw TAlreadyReported();
    Self().EndNested();
  }

  // A nested record or group begins and ends. Archives that key values by name open a nested
  // object here; the binary archives have nothing to do.
  void BeginNested(const char* /*name*/) {}
  void EndNested() {}

 protected:
  class TDepthGuard {
   public:
    explicit TDepthGuard(int& depth) : depth_(depth) {
      if (depth_ >= kMaxNestingDepth) throw TStreamError(EBADMSG);
      ++depth_;
    }
    ~TDepthGuard() { --depth_; }
    TDepthGuard(const TDepthGuard&) = delete;
    TDepthGuard& operator=(const TDepthGuard&) = delete;

   private:
    int& depth_;
  };

  Derived& Self() { return static_cast<Derived&>(*this); }

  int depth_ = 0;
};

// Reads a record from a TStreamReader.
class TBinaryReadArchive : public TArchiveBase<TBinaryReadArchive> {
 public:
  static constexpr bool kIsReading = true;
  explicit TBinaryReadArchive(TStreamReader& reader) : reader_(reader) {}

  TStreamReader& Stream() { return reader_; }

  std::int32_t Version(std::int32_t current) {
    const std::int32_t stored = reader_.ReadInt32();
    if (stored < 0 || stored > current) throw TDataVersionError();
    return stored;
  }

  void Field(const char*, std::int32_t& v) { v = reader_.ReadInt32(); }
  void Field(const char*, std::uint32_t& v) { v = reader_.ReadUInt32(); }
  void Field(const char*, std::int16_t& v) { v = reader_.ReadInt16(); }
  void Field(const char*, std::uint8_t& v) { v = reader_.ReadByte(); }
  void Field(const char*, bool& v) { v = reader_.ReadBoolean(); }
  void Field(const char*, double& v) { v = reader_.ReadDouble(); }
  void Field(const char*, std::u16string& v) { v = reader_.ReadString(); }
  void Field(const char*, std::vector<std::uint8_t>& v) {
    v = reader_.ReadBytes(reader_.ReadCount(1));
  }
  template <StoredEnum E>
  void Field(const char*, E& v) {
    v = static_cast<E>(reader_.ReadOrdinal(TEnumTraits<E>::kCount));
  }
  template <StoredEnum E>
  void Field(const char*, TSmallSet<E>& v) {
    const std::uint8_t bits = reader_.ReadByte();
    if (bits & ~TSmallSet<E>::kMask) throw TStreamError(EBADMSG);
    v = TSmallSet<E>::FromBits(bits);
  }
  template <class T>
  void Field(const char* name, std::vector<T>& items) {
    const std::size_t count = reader_.ReadCount(MinStoredBytes<T>());
    items.clear();
    for (std::size_t i = 0; i < count; ++i) (*this)(name, items.emplace_back());
  }
  // A list of owned records (Int32 count, then the items), such as an action list.
  template <class T>
  void Field(const char* name, std::vector<std::unique_ptr<T>>& items) {
    const std::size_t count = reader_.ReadCount(MinStoredBytes<T>());
    items.clear();
    for (std::size_t i = 0; i < count; ++i) {
      auto item = std::make_unique<T>();
      (*this)(name, *item);
      items.push_back(std::move(item));
    }
  }

 private:
  TStreamReader& reader_;
};

// Writes a record to a TStreamWriter. It takes the record by non-const reference only because a
// visit function serves both directions; it never changes it.
class TBinaryWriteArchive : public TArchiveBase<TBinaryWriteArchive> {
 public:
  static constexpr bool kIsReading = false;
  explicit TBinaryWriteArchive(TStreamWriter& writer) : writer_(writer) {}

  TStreamWriter& Stream() { return writer_; }

  std::int32_t Version(std::int32_t current) {
    writer_.WriteInt32(current);
    return current;
  }

  void Field(const char*, std::int32_t v) { writer_.WriteInt32(v); }
  void Field(const char*, std::uint32_t v) { writer_.WriteUInt32(v); }
  void Field(const char*, std::int16_t v) { writer_.WriteInt16(v); }
  void Field(const char*, std::uint8_t v) { writer_.WriteByte(v); }
  void Field(const char*, bool v) { writer_.WriteBoolean(v); }
  void Field(const char*, double v) { writer_.WriteDouble(v); }
  void Field(const char*, const std::u16string& v) { writer_.WriteString(v); }
  void Field(const char*, std::vector<std::uint8_t>& v) {
    writer_.WriteCount(v.size());
    writer_.Write(v);
  }
  template <StoredEnum E>
  void Field(const char*, E v) {
    writer_.WriteByte(static_cast<std::uint8_t>(v));
  }
  template <StoredEnum E>
  void Field(const char*, TSmallSet<E> v) {
    writer_.WriteByte(v.Bits());
  }
  template <class T>
  void Field(const char* name, std::vector<T>& items) {
    writer_.WriteCount(items.size());
    for (T& item : items) (*this)(name, item);
  }
  template <class T>
  void Field(const char* name, std::vector<std::unique_ptr<T>>& items) {
    writer_.WriteCount(items.size());
    for (auto& item : items) (*this)(name, *item);
  }

 private:
  TStreamWriter& writer_;
};

// Reads `record` with its visit function. A failure is reported once (with `codes.Read`, or by the
// nested record that failed) and gives false; the record is then partly filled.
template <class T>
bool ReadRecord(TStreamReader& reader, T& record, TStreamCodes codes = T::kStreamCodes) {
  return GuardStream(codes.Read, [&] {
    TBinaryReadArchive ar(reader);
    visit(ar, record);
  });
}

// A record as the write archive visits it. Visit functions serve both directions and so take
// their records by non-const reference; the write archive never changes them, which makes this the
// one place where writers, who take their records as const, hand them over.
template <class T>
T& Visited(TBinaryWriteArchive&, const T& record) {
  return const_cast<T&>(record);
}

// Writes `record` with its visit function; a failure is reported once and gives false.
template <class T>
bool WriteRecord(TStreamWriter& writer, const T& record, TStreamCodes codes = T::kStreamCodes) {
  return GuardStream(codes.Write, [&] {
    TBinaryWriteArchive ar(writer);
    visit(ar, Visited(ar, record));
  });
}

}  // namespace ks
