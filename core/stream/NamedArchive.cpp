/*
 * Implements the name-keyed archives over a tree of TNamedValue. Each archive keeps a stack of
 * levels: for writing, pointers to the object or array being filled; for reading, levels that also
 * carry a path name and an array cursor. BeginNested and BeginArray push a level and EndNested
 * pops it.
 */
#include "core/stream/NamedArchive.h"

namespace ks {

namespace {

constexpr const char* kVersionMember = "@version";

}  // namespace

// Linear search in member order, so the first member with the name wins; a value that is not an
// object has no members.
const TNamedValue* TNamedValue::Find(std::string_view name) const {
  const auto* object = std::get_if<TNamedObject>(&Value);
  if (!object) return nullptr;
  for (const auto& [key, value] : *object)
    if (key == name) return &value;
  return nullptr;
}

// ---- writing

TNamedWriteArchive::TNamedWriteArchive(TNamedValue& root) {
  if (!root.IsObject()) root.Value = TNamedObject{};
  stack_.push_back(&root);
}

std::int32_t TNamedWriteArchive::Version(std::int32_t current) {
  Put(kVersionMember, {std::int64_t{current}});
  return current;
}

TNamedValue& TNamedWriteArchive::Put(const char* name, TNamedValue value) {
  // Only the top level is changed, so the pointers kept for lower levels stay valid while nested
  // values are written.
  TNamedValue& top = *stack_.back();
  if (auto* array = std::get_if<TNamedArray>(&top.Value)) {
    array->push_back(std::move(value));
    return array->back();
  }
  auto& object = std::get<TNamedObject>(top.Value);
  // A layout that stores a value twice (a repeated step, a flag and its state) keeps one member.
  for (auto& [key, existing] : object) {
    if (key == name) {
      existing = std::move(value);
      return existing;
    }
  }
  object.push_back(TNamedMember{name, std::move(value)});
  return object.back().second;
}

void TNamedWriteArchive::BeginNested(const char* name) {
  stack_.push_back(&Put(name, {TNamedObject{}}));
}

void TNamedWriteArchive::BeginArray(const char* name) {
  stack_.push_back(&Put(name, {TNamedArray{}}));
}

// ---- reading

TNamedReadArchive::TNamedReadArchive(const TNamedValue& root, std::string place) {
  // The root level takes `place` as its name, so it starts every path in messages.
  stack_.push_back({&root, std::move(place)});
}

namespace {

// A member name as a message shows it: cut after a few dozen characters.
std::string IndexName(std::size_t index) {
  std::string text(1, '[');
  text += std::to_string(index);
  text += ']';
  return text;
}

std::string ShownName(std::string_view name) {
  constexpr std::size_t kShown = 40;
  return name.size() <= kShown ? std::string(name) : std::string(name.substr(0, kShown)) + "...";
}

}  // namespace

void TNamedReadArchive::Fail(const char* name, const std::string& expected) const {
  std::string path;
  const auto append = [&](const std::string& part) {
    if (!path.empty() && part.front() != '[') path += '.';
    path += part;
  };
  // Names join with dots, but an index joins directly: root "Forms[3]", level "Objects" and
  // element 2 give "Forms[3].Objects[2]".
  for (const TLevel& level : stack_)
    if (!level.Name.empty()) append(level.Name);
  const TLevel& top = stack_.back();
  if (top.Value && top.Value->IsArray()) {
    // Next has already moved past the element that failed, hence Next - 1; 0 covers a failure
    // before any element was taken.
    append(IndexName(top.Next == 0 ? 0 : top.Next - 1));
  } else {
    append(ShownName(name));
  }
  throw TStreamError(EBADMSG, path + ": " + expected);
}

const TNamedValue* TNamedReadArchive::Take(const char* name) {
  TLevel& top = stack_.back();
  if (!top.Value) return nullptr;
  if (const auto* array = std::get_if<TNamedArray>(&top.Value->Value)) {
    // For a two-element array, a third Take raises Next to 3, so Fail names "[2]".
    if (top.Next >= array->size()) {
      ++top.Next;  // the path names the missing element
      Fail(name, "another element expected");
    }
    return &(*array)[top.Next++];
  }
  return top.Value->Find(name);
}

std::int32_t TNamedReadArchive::Version(std::int32_t current) {
  // A missing "@version" counts as `current`: with current 2 it reads 2, while a stored 3 or -1
  // fails.
  const std::int32_t stored = Integer<std::int32_t>(kVersionMember, current);
  if (stored < 0 || stored > current) throw TDataVersionError();
  return stored;
}

void TNamedReadArchive::Field(const char* name, bool& v) {
  if (const TNamedValue* value = Take(name)) {
    const auto* b = std::get_if<bool>(&value->Value);
    if (!b) Fail(name, "true or false expected");
    v = *b;
  }
}

void TNamedReadArchive::Field(const char* name, double& v) {
  if (const TNamedValue* value = Take(name)) {
    if (const auto* d = std::get_if<double>(&value->Value)) {
      v = *d;
    } else if (const auto* i = std::get_if<std::int64_t>(&value->Value)) {
      v = static_cast<double>(*i);
    } else {
      Fail(name, "a number expected");
    }
  }
}

void TNamedReadArchive::Field(const char* name, std::u16string& v) {
  if (const TNamedValue* value = Take(name)) {
    const auto* s = std::get_if<std::u16string>(&value->Value);
    if (!s) Fail(name, "a string expected");
    v = *s;
  }
}

void TNamedReadArchive::Field(const char* name, std::vector<std::uint8_t>& v) {
  if (const TNamedValue* value = Take(name)) {
    const auto* bytes = std::get_if<TNamedValue::TBytes>(&value->Value);
    if (!bytes) Fail(name, "bytes ({\"@base64\": \"...\"}) expected");
    v = *bytes;
  }
}

std::string TNamedReadArchive::PlaceName(const char* name) const {
  const TLevel& top = stack_.back();
  // Called before Take, which advances Next, so Next is the index of the element about to be
  // taken.
  if (top.Value && top.Value->IsArray()) return IndexName(top.Next);
  return ShownName(name);
}

void TNamedReadArchive::BeginNested(const char* name) {
  // The place is taken first because Take moves an array's cursor. A missing member pushes a null
  // level, under which every field keeps its value.
  std::string place = PlaceName(name);
  const TNamedValue* value = Take(name);
  if (value && !value->IsObject()) Fail(name, "an object expected");
  stack_.push_back({value, std::move(place)});
}

std::size_t TNamedReadArchive::BeginArray(const char* name) {
  std::string place = PlaceName(name);
  const TNamedValue* value = Take(name);
  if (value && !value->IsArray()) Fail(name, "an array expected");
  stack_.push_back({value, std::move(place)});
  // A missing array counts as empty, so the list fields that call this clear their items.
  return value ? std::get<TNamedArray>(value->Value).size() : 0;
}

}  // namespace ks
