// The JSON form of a project, as `kestrel-cli import` reads it, from arbitrary text: parsing
// (nesting counted as it goes), turning it into a tree of named values and reading the project document from the tree must
// fail cleanly or give a document that writes back to a tree that reads again.
#include <nlohmann/json.hpp>

#include "core/project/ProjectDocument.h"
#include "fuzz_stream_support.h"
#include "tools/json/NamedJson.h"
#include "tools/json/NamedJsonWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ks::fuzz::InstallSilentSink();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Messages quote at most a few dozen characters of each quoted run.
  if (ks::CutQuotes(text).size() > size + 8 * (size / 40 + 1)) std::abort();
  ks::TJson json;
  ks::TNamedValue tree;
  bool read = true;
  try {
    json = ks::ParseJson(text);
    tree = ks::JsonToNamed(json);
  } catch (const ks::TJsonFormatError&) {
    read = false;
  }
  // Parsing straight into a tree, as the import does (its forms handed over one at a time),
  // accepts exactly the same texts and gives the same tree. NaNs compare unequal: the text is
  // compared again instead.
  std::size_t streamed = 0;
  try {
    const ks::TNamedValue direct =
        ks::ParseNamedJson(text, "Forms", [&](std::size_t, ks::TNamedValue) { ++streamed; });
    if (!read) std::abort();
    const ks::TNamedValue* forms = tree.Find("Forms");
    const bool streamable = tree.IsObject() && forms && forms->IsArray();
    if (!streamable && streamed != 0) std::abort();
    if (!streamable && ks::NamedToJson(direct).dump() != ks::NamedToJson(tree).dump()) std::abort();
  } catch (const ks::TJsonFormatError& e) {
    // Only a streamed member given twice is refused where the library's tree keeps the last.
    if (read && std::string_view(e.what()).find("given twice") == std::string_view::npos) std::abort();
  }
  if (!read) return 0;
  // The tree's JSON is the same tree again.
  if (ks::JsonToNamed(ks::NamedToJson(tree)) != tree) std::abort();
  // Written piece by piece, as the export does (its forms made one at a time), the text is the
  // library's to the byte.
  const std::string dumped = ks::NamedToJson(tree).dump(2);
  ks::TStringSink written;
  ks::WriteNamedJson(written, tree);
  if (written.Text() != dumped) std::abort();
  if (const ks::TNamedValue* forms = tree.Find("Forms"); forms && forms->IsArray()) {
    ks::TNamedValue root = tree;
    ks::TNamedArray all;
    for (auto& [name, member] : std::get<ks::TNamedObject>(root.Value)) {
      if (name != "Forms") continue;
      all = std::move(std::get<ks::TNamedArray>(member.Value));
      member = ks::TNamedValue{ks::TNamedArray{}};
    }
    ks::TStringSink streamed;
    ks::WriteNamedJson(streamed, root, "Forms", all.size(), [&](std::size_t i, ks::TNamedValue& element) {
      element = all[i];
      return true;
    });
    if (streamed.Text() != dumped) std::abort();
  }
  ks::TProjectDocument document;
  if (!ks::ReadProjectDocument(tree, document)) return 0;
  ks::TNamedValue again;
  if (!ks::WriteProjectDocument(again, document)) std::abort();
  ks::TProjectDocument second;
  if (!ks::ReadProjectDocument(again, second)) std::abort();
  return 0;
}
