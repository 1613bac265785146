// kestrel-cli export and import: a whole project as JSON and back.
#include "core/project/ProjectDocument.h"
#include "core/text/Utf.h"
#include "tools/cli/Cli.h"
#include "tools/json/NamedJson.h"

namespace ks::cli {

namespace {

// The document's JSON text, made one form at a time: the body's tree with no forms, then each
// form read, turned into its tree and its text, and dropped before the next. What is held at once
// is the text and one form, never the whole document as records, tree and JSON together.
bool ExportText(const TKsContext& context, std::string& text) {
  TProjectDocument body;
  TNamedValue tree;
  if (!LoadProjectBody(context, body) || !WriteProjectDocument(tree, body)) return false;
  text = NamedToJson(tree).dump(2);
  tree = {};
  // "Forms" is the body's last member: its empty list is where the forms go.
  constexpr std::string_view kNoForms = "[]\n}";
  const auto& forms = context.Project.Forms;
  if (forms.empty() || !text.ends_with(kNoForms)) {
    text += '\n';
    return true;
  }
  text.resize(text.size() - kNoForms.size());
  text += "[\n";
  for (std::size_t i = 0; i < forms.size(); ++i) {
    TNamedValue formTree;
    {
      TDocumentForm form;
      if (!LoadDocumentForm(context, i, form)) {
        PrintError("form \"" + ToUtf8(forms[i]->FormName) +
                   "\" cannot be read; \"kestrel-cli validate\" names the place");
        return false;
      }
      if (!WriteDocumentForm(formTree, form)) return false;
    }
    const std::string formText = NamedToJson(formTree).dump(2);
    // Inside the document an element of "Forms" stands two levels in.
    text += "    ";
    for (char c : formText) {
      text += c;
      if (c == '\n') text += "    ";
    }
    text += i + 1 < forms.size() ? ",\n" : "\n";
  }
  text += "  ]\n}\n";
  return true;
}

}  // namespace

int RunExport(const std::vector<std::string>& args) {
  const TArgs a = ParseArgs("export", args, 1, {"-o"});
  if (a.Has("-o") && !CheckOutputPath(a.Get("-o"), a.Positional)) return kExitFailed;
  auto context = NewContext();
  if (!OpenProject(a.Positional[0], *context)) return kExitFailed;
  std::string text;
  try {
    if (!ExportText(*context, text)) return kExitFailed;
  } catch (const std::bad_alloc&) {
    PrintError("export: out of memory");
    return kExitFailed;
  }
  return WriteTextOutput(a.Get("-o"), text) ? kExitOk : kExitFailed;
}

namespace {

// A form of the document that does not read (already printed).
struct TFormFailed {};

// Reads the document's JSON into `context` while it is parsed: each form, once its text is read,
// becomes its tree, its record and its stored block, and only the block is kept; the body's tree
// is read at the end. The JSON text is the largest thing held.
bool ImportText(const std::string& input, std::string& text, TKsContext& context) {
  TKsContext forms;  // the forms as they come, before the body is known
  TNamedValue body;
  try {
    body = ParseNamedJson(text, "Forms", [&](std::size_t index, TNamedValue tree) {
      const std::string place = "Forms[" + std::to_string(index) + "]";
      TDocumentForm form;
      if (!ReadDocumentForm(tree, form, place) || !ApplyDocumentForm(form, forms)) {
        PrintError(input + ": " + place + " does not read as a form (see the message above)");
        throw TFormFailed{};
      }
    });
    if (!body.IsObject()) throw TJsonFormatError("the document is not a JSON object");
  } catch (const TJsonFormatError& e) {
    PrintError(input + ": " + e.what());
    return false;
  } catch (const TFormFailed&) {
    return false;
  }
  std::string().swap(text);
  TProjectDocument document;
  if (!ReadProjectDocument(body, document)) {
    PrintError(input + ": does not read as a project (see the message above)");
    return false;
  }
  body = {};
  if (!ApplyProjectDocument(document, context)) return false;
  for (auto& form : forms.Project.Forms) context.Project.Forms.push_back(std::move(form));
  return true;
}

}  // namespace

int RunImport(const std::vector<std::string>& args) {
  const TArgs a = ParseArgs("import", args, 1, {"-o"});
  if (!a.Has("-o")) throw TUsageError("import: -o OUT.kesprj is required");
  const std::string& input = a.Positional[0];
  if (!CheckOutputPath(a.Get("-o"), a.Positional)) return kExitFailed;
  std::string text;
  if (!ReadTextInput(input, text)) return kExitFailed;
  auto context = NewContext();
  try {
    if (!ImportText(input, text, *context)) return kExitFailed;
  } catch (const std::bad_alloc&) {
    PrintError("import: out of memory");
    return kExitFailed;
  }
  return SaveProject(*context, a.Get("-o")) ? kExitOk : kExitFailed;
}

}  // namespace ks::cli
