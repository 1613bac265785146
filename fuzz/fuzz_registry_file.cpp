// Registry files on arbitrary bytes: a file is read or refused with a TRegistryError, never
// anything else; what is read writes a text that reads back to the same tree, every listed key
// and value can be found, and edits of the tree write readable text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/platform/Registry.h"

namespace {

using ks::TRegistryDocument;

void Check(bool condition) {
  if (!condition) std::abort();
}

// Visits every key below `path`; returns how many keys and values were seen.
std::size_t Walk(const TRegistryDocument& doc, const std::u16string& path) {
  Check(doc.KeyExists(path));
  std::size_t seen = 1;
  for (const std::u16string& value : doc.ValueNames(path)) {
    Check(doc.FindValue(path, value) != nullptr);
    ++seen;
  }
  for (const std::u16string& key : doc.KeyNames(path)) {
    seen += Walk(doc, path.empty() ? key : path + u'\\' + key);
  }
  return seen;
}

TRegistryDocument Reparse(const TRegistryDocument& doc) {
  const std::string text = doc.Text();
  TRegistryDocument again = TRegistryDocument::Parse(text);  // must not throw
  Check(again.Text() == text);
  return again;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TRegistryDocument doc;
  try {
    doc = TRegistryDocument::Parse(bytes);
  } catch (const ks::TRegistryError& error) {
    Check(!error.Message().empty());
    return 0;
  }
  const TRegistryDocument again = Reparse(doc);
  Check(Walk(doc, u"") == Walk(again, u""));

  // Edits on the first key (or a new one) keep the text readable.
  const auto keys = doc.KeyNames(u"");
  const std::u16string key = keys.empty() ? std::u16string(u"Fuzz") : keys.front();
  Check(doc.CreateKey(key + u"\\New\u00e9\\Deeper"));
  Check(doc.SetValue(key, u"v\"\\", std::u16string{u'\0', char16_t(0xDBFF), u'x'}));
  Check(doc.SetValue(key + u"\\new\u00c9", u"", std::int32_t{-1}));
  Reparse(doc);
  Check(doc.DeleteKey(key));
  Check(!doc.KeyExists(key));
  Reparse(doc);
  return 0;
}
