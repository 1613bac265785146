// INI parsing and editing on arbitrary bytes: the text survives a parse unchanged, every listed
// key can be read, and each edit changes only what it names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "core/platform/IniFile.h"
#include "core/text/Utf.h"

namespace {

using ks::TIniDocument;
using TValues = std::map<std::pair<std::u16string, std::u16string>, std::u16string>;

void Check(bool condition) {
  if (!condition) std::abort();
}

// Every readable value, by section and key folded to lower case.
TValues AllValues(const TIniDocument& doc) {
  TValues values;
  for (const std::u16string& section : doc.Sections()) {
    for (const std::u16string& key : doc.Keys(section)) {
      const auto value = doc.Value(section, key);
      Check(value.has_value());
      values[{ks::LowerCase(section), ks::LowerCase(key)}] = *value;
    }
  }
  return values;
}

// The values of the edited document equal the old ones, except those of `section` (and of
// `key` in it, when a key is given), which are left to the caller.
void CheckOthersKept(const TValues& before, const TIniDocument& edited,
                     const std::u16string& section, const std::u16string* key) {
  TValues after = AllValues(TIniDocument(edited.Text()));
  TValues expected = before;
  const std::u16string s = ks::LowerCase(section);
  const auto mine = [&](const TValues::key_type& k) {
    return k.first == s && (key == nullptr || k.second == ks::LowerCase(*key));
  };
  std::erase_if(expected, [&](const auto& entry) { return mine(entry.first); });
  std::erase_if(after, [&](const auto& entry) { return mine(entry.first); });
  Check(after == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const TIniDocument doc(bytes);
  Check(doc.Text() == bytes);
  const TValues before = AllValues(doc);

  // A new section and key, and the first key of the first section.
  std::u16string section = u"Fuzz Section";
  std::u16string key = u"FuzzKey";
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      const auto sections = doc.Sections();
      if (sections.empty()) break;
      section = sections.front();
      const auto keys = doc.Keys(section);
      key = keys.empty() ? u"FuzzKey" : keys.front();
    }
    TIniDocument edited = doc;
    const std::u16string value = u"v=\u00e9 [x] ;y";
    if (!edited.SetValue(section, key, value)) {
      Check(edited.Text() == bytes);
      continue;
    }
    Check(TIniDocument(edited.Text()).Value(section, key) == value);
    CheckOthersKept(before, edited, section, &key);

    TIniDocument deleted = doc;
    deleted.DeleteKey(section, key);
    Check(!TIniDocument(deleted.Text()).Value(section, key).has_value());
    CheckOthersKept(before, deleted, section, &key);

    TIniDocument erased = doc;
    erased.EraseSection(section);
    Check(!TIniDocument(erased.Text()).HasSection(section));
    CheckOthersKept(before, erased, section, nullptr);
  }
  return 0;
}
