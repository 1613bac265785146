/*
 * Every reader and writer here reaches its property record through Rec, which gives the record
 * cast to R only when its Kind matches R::kKind. So for a missing record or one of another kind,
 * each writer does nothing and each reader gives an empty optional. Readers turn a field into a
 * value through Fill: the integer, boolean and double overloads set fields of the value directly,
 * and every other type goes through ValueOf. Writers copy a value into a field through Assign.
 * Field, ObjectField, Lines, AddLineTo, LinesCount and Live pair a reader with a writer in a
 * TAccess. Row and its helpers then wrap that pair with a name, kinds and web flags into a
 * TPropertyInfo.
 */
#pragma once
// The building blocks of the property vocabulary's rows: reading and writing fields of property
// records, lists of lines, values kept above core, and the row constructors. Used by the files
// of the vocabulary only.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/interpreter/Interpreter.h"
#include "core/interpreter/Properties.h"
#include "core/objects/PropertyRecord.h"
#include "core/records/ChartData.h"
#include "core/stream/Font.h"
#include "core/stream/Picture.h"

namespace ks::rows {

// ---- Reading and writing record fields ------------------------------------------------------

template <class R>
R* Rec(TPropertyCall& c) {
  // A null record, or one whose Kind differs from R::kKind, gives nullptr; the static_cast is
  // reached only after that kind check has passed.
  TPropertyRecord* p = c.Object.Props.get();
  return p && p->Kind() == R::kKind ? static_cast<R*>(p) : nullptr;
}

inline TKsValue ValueOf(const std::u16string& s, TValueKind) { return TKsValue::OfString(s); }
inline TKsValue ValueOf(std::int32_t n, TValueKind kind) {
  TKsValue v = TKsValue::OfInteger(n);
  v.Kind = kind;  // integer or colour
  return v;
}
inline TKsValue ValueOf(bool b, TValueKind) { return TKsValue::OfBoolean(b); }
inline TKsValue ValueOf(double d, TValueKind kind) { return TKsValue::OfFloat(d, kind); }
// Fonts, pictures and rich text are passed as the address of the field together with a kind. For
// rich text that kind is the row's own ReadKind, so report and data rich text keep their kinds.
inline TKsValue ValueOf(const TFont& f, TValueKind) { return TKsValue::OfReference(vkFont, &f); }
inline TKsValue ValueOf(const TPicture& p, TValueKind) { return TKsValue::OfReference(vkPicture, &p); }
inline TKsValue ValueOf(const std::vector<std::uint8_t>& rich, TValueKind kind) {
  return TKsValue::OfReference(kind, &rich);
}

// The accepted kind has been checked before a writer runs.
inline void Assign(std::u16string& s, const TKsValue& v) { s = v.String; }
inline void Assign(std::int32_t& n, const TKsValue& v) { n = v.Integer; }
inline void Assign(bool& b, const TKsValue& v) { b = v.Boolean; }
inline void Assign(double& d, const TKsValue& v) {
  // An integer-like value is widened, so 3 becomes 3.0; this lets numeric rows take integers as
  // well as floats.
  d = IsIntegerLike(v.Kind) ? static_cast<double>(v.Integer) : v.Float;
}
inline void Assign(TFont& f, const TKsValue& v) {
  // A value that carries no reference leaves the field as it was.
  if (v.Reference) f = *static_cast<const TFont*>(v.Reference);
}
inline void Assign(TPicture& p, const TKsValue& v) {
  if (v.Reference) p = *static_cast<const TPicture*>(v.Reference);
}
inline void Assign(std::vector<std::uint8_t>& rich, const TKsValue& v) {
  if (v.Reference) rich = *static_cast<const std::vector<std::uint8_t>*>(v.Reference);
}

// The same values built in a fresh value `v`, for the readers that return them in place: the
// scalar kinds set their fields, the others are assigned.
inline void Fill(TKsValue& v, std::int32_t n, TValueKind kind) {
  v.Kind = kind;
  v.Integer = n;
}
inline void Fill(TKsValue& v, bool b, TValueKind) {
  v.Kind = vkBoolean;
  v.Boolean = b;
}
inline void Fill(TKsValue& v, double d, TValueKind kind) {
  // A float-like row kind is kept on the value; any other row kind falls back to vkFloat.
  v.Kind = IsFloatLike(kind) ? kind : vkFloat;
  v.Float = d;
}
// Used for strings, fonts, pictures and rich text: the whole value is replaced by ValueOf's
// result.
template <class T>
void Fill(TKsValue& v, const T& field, TValueKind kind) {
  v = ValueOf(field, kind);
}

template <class R, auto M>
std::optional<TKsValue> ReadField(TPropertyCall& c) {
  std::optional<TKsValue> value;
  // The optional stays empty when the record is missing or of another kind; otherwise it is
  // emplaced and filled from field M under the row's ReadKind.
  if (R* r = Rec<R>(c)) Fill(value.emplace(), r->*M, c.Row.ReadKind);
  return value;
}

template <class R, auto M>
void WriteField(TPropertyCall& c, const TKsValue& v) {
  if (R* r = Rec<R>(c)) Assign(r->*M, v);
}

struct TAccess {
  TPropertyRead Read;
  TPropertyWrite Write;
};

template <class R, auto M>
constexpr TAccess Field{ReadField<R, M>, WriteField<R, M>};

// Serves as the reader of the add-a-line rows, so reading such a row always gives the empty
// string.
inline std::optional<TKsValue> ReadEmptyText(TPropertyCall&) { return TKsValue::OfString({}); }

// ---- The generic properties -------------------------------------------------------------------

template <auto M>
std::optional<TKsValue> ReadObjectField(TPropertyCall& c) {
  std::optional<TKsValue> value;
  // The generic properties are members of the object itself, so there is no record to check and
  // the value is always present.
  Fill(value.emplace(), c.Object.*M, c.Row.ReadKind);
  return value;
}
template <auto M>
void WriteObjectField(TPropertyCall& c, const TKsValue& v) {
  Assign(c.Object.*M, v);
}
template <auto M>
constexpr TAccess ObjectField{ReadObjectField<M>, WriteObjectField<M>};

// ---- Lists of lines ---------------------------------------------------------------------------

// Lines joined with CR LF between them; a last empty line keeps a line break after it, so that
// the text splits into the same lines again.
inline std::u16string JoinLines(const std::vector<std::u16string_view>& lines) {
  std::u16string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += u"\r\n";
    text += lines[i];
  }
  // For the lines {"a", ""} this gives "a\r\n\r\n" rather than "a\r\n"; an empty list gives the
  // empty string.
  if (!lines.empty() && lines.back().empty()) text += u"\r\n";
  return text;
}

// Passes any text through SplitLines and JoinLines, so a stored list always has CR LF between its
// lines.
inline std::u16string NormalLines(std::u16string_view text) { return JoinLines(SplitLines(text)); }

// The whole list is split and rejoined, so appending one line also rewrites the line breaks of the
// existing text.
inline void AppendLine(std::u16string& list, std::u16string_view line) {
  std::vector<std::u16string_view> lines = SplitLines(list);
  lines.push_back(line);
  list = JoinLines(lines);
}

// Gives the index of the first line that is exactly equal to the given one, with case counting, or
// -1 when no line matches.
inline int LineIndex(std::u16string_view list, std::u16string_view line) {
  const std::vector<std::u16string_view> lines = SplitLines(list);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == line) return static_cast<int>(i);
  }
  return -1;
}

inline std::int32_t LineCount(std::u16string_view list) {
  return static_cast<std::int32_t>(SplitLines(list).size());
}

template <class R, auto M>
void WriteLines(TPropertyCall& c, const TKsValue& v) {
  // The written text is normalised before it is stored, unlike a plain Field row.
  if (R* r = Rec<R>(c)) r->*M = NormalLines(v.String);
}
template <class R, auto M>
void AddLine(TPropertyCall& c, const TKsValue& v) {
  if (R* r = Rec<R>(c)) AppendLine(r->*M, v.String);
}
template <class R, auto M>
std::optional<TKsValue> CountLines(TPropertyCall& c) {
  R* r = Rec<R>(c);
  // A missing record gives no value rather than a count of zero.
  if (!r) return std::nullopt;
  return TKsValue::OfInteger(LineCount(r->*M));
}
template <class R, auto M>
constexpr TAccess Lines{ReadField<R, M>, WriteLines<R, M>};
template <class R, auto M>
constexpr TAccess AddLineTo{ReadEmptyText, AddLine<R, M>};
template <class R, auto M>
constexpr TAccess LinesCount{CountLines<R, M>, nullptr};

// ---- Values kept above core -------------------------------------------------------------------

inline std::optional<TKsValue> ReadLive(TPropertyCall& c) {
  // The host's services are asked for the value by object and row name. A host whose services
  // object does not implement ILiveValues gives no value.
  ILiveValues* live = LiveValues(c.Interpreter.Host());
  if (!live) return std::nullopt;
  return live->ReadLiveValue(c.Object, c.Row.Name, c.Row.ReadKind);
}
inline void WriteLive(TPropertyCall& c, const TKsValue& v) {
  ILiveValues* live = LiveValues(c.Interpreter.Host());
  // A missing service and a service that refuses the write both end the action with a TActionError
  // naming the row and the object.
  if (!live || !live->WriteLiveValue(c.Object, c.Row.Name, v)) {
    throw TActionError(u"\"" + std::u16string(c.Row.Name) + u"\" of \"" + c.Object.ObjectName +
                       u"\" can not be set here: no service holds its value.");
  }
}
constexpr TAccess Live{ReadLive, WriteLive};

// ---- The rows ---------------------------------------------------------------------------------

constexpr TWriteAccepts kRO = TWriteAccepts::None, kStr = TWriteAccepts::String,
                        kInt = TWriteAccepts::Integer, kNum = TWriteAccepts::Numeric,
                        kBool = TWriteAccepts::Boolean, kFont = TWriteAccepts::Font,
                        kPic = TWriteAccepts::Picture, kRich = TWriteAccepts::RichText,
                        kStrNum = TWriteAccepts::StringOrNumeric;

// Which runtimes offer a row: the desktop always; the web not, for reading, or for both.
enum TWebUse : std::uint8_t { Desk, WebR, WebRW };

// Any web use other than Desk makes the row visible on the web. It is writable there only with
// WebRW and an accepts other than kRO. For kRO the writer is dropped even when the access pair has
// one, so every read-only row has a null Write. For example, Row(name, vkInteger, kRO, WebRW, ...)
// gives Web true and WebWrite false.
constexpr TPropertyInfo Row(std::u16string_view name, TValueKind kind, TWriteAccepts accepts,
                            TWebUse web, TAccess access) {
  TPropertyInfo p{name, kind, accepts};
  p.Web = web != Desk;
  p.WebWrite = web == WebRW && accepts != kRO;
  p.Read = access.Read;
  p.Write = accepts == kRO ? nullptr : access.Write;
  return p;
}
constexpr TPropertyInfo LiveRow(std::u16string_view name, TValueKind kind, TWriteAccepts accepts,
                                TWebUse web) {
  TPropertyInfo p = Row(name, kind, accepts, web, Live);
  // Marks the row as one that is read and written through ILiveValues rather than through a
  // record.
  p.NeedsService = true;
  return p;
}
constexpr TPropertyInfo RelativeRow(std::u16string_view name, TValueKind kind, TPropertyRead read) {
  // Relative rows are always read-only and offered for reading on the web; their reader combines
  // the record with the other side of the call.
  TPropertyInfo p = Row(name, kind, kRO, WebR, {read, nullptr});
  p.Relative = true;
  return p;
}

// Rows that several kinds share, over a record type R.
template <class R>
constexpr TPropertyInfo CaptionRow(TWebUse web = Desk) {
  return Row(u"[Caption]", vkString, kStr, web, Field<R, &R::Caption>);
}
template <class R>
constexpr TPropertyInfo TextRow(TWebUse web = Desk) {
  return Row(u"[Text]", vkString, kStr, web, Field<R, &R::Text>);
}
template <class R>
constexpr TPropertyInfo FontRow(TWebUse web = Desk) {
  return Row(u"[Font]", vkFont, kFont, web, Field<R, &R::Font>);
}
template <class R, auto M>
constexpr TPropertyInfo ColorRow(std::u16string_view name, TWebUse web = Desk) {
  return Row(name, vkColor, kInt, web, Field<R, M>);
}
template <class R>
constexpr TPropertyInfo BackColorRow(TWebUse web = Desk) {
  // The back colour row of these kinds reads and writes the record's Color member.
  return ColorRow<R, &R::Color>(u"[BackColor]", web);
}
template <class R, auto M>
constexpr TPropertyInfo IntRow(std::u16string_view name, TWebUse web = Desk) {
  return Row(name, vkInteger, kInt, web, Field<R, M>);
}
template <class R>
constexpr TPropertyInfo ReadOnlyRow(TWebUse web = Desk) {
  return Row(u"[ReadOnly]", vkBoolean, kBool, web, Field<R, &R::ReadOnly>);
}

// The rows of the data kinds (DBQuery to DBChart), by kind; empty for the others.
std::span<const TPropertyInfo> DataKindRows(TObjectType kind);

}  // namespace ks::rows
