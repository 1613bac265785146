// kestrel-cli export and import: a whole project as JSON and back.
#include "core/project/ProjectDocument.h"
#include "core/text/Utf.h"
#include "tools/cli/Cli.h"
#include "tools/json/NamedJson.h"

namespace ks::cli {

namespace {

// Writes the document's JSON to `out` as it is made: the body's tree (no forms) is made first,
// then each form is read, turned into its tree, written and dropped before the next. What is held
// at once is the project's headers, the body's tree and one form as record and tree, never the
// document's text. False when something does not read or cannot be written (printed).
bool ExportText(const TKsContext& context, TTextSink& out) {
  TNamedValue body;
  {
    TProjectDocument document;
    if (!RunCoreStep([&] { return LoadProjectBody(context, document); }) ||
        !RunCoreStep([&] { return WriteProjectDocument(body, document); }))
      return false;
  }
  const auto& forms = context.Project.Forms;
  const auto form = [&](std::size_t i, TNamedValue& tree) {
    if (out.Failed()) return false;  // the output is lost already: no need to read on
    TDocumentForm document;
    if (!RunCoreStep([&] { return LoadDocumentForm(context, i, document); })) {
      PrintError("form \"" + ToUtf8(forms[i]->FormName) +
                 "\" cannot be read; \"kestrel-cli validate\" names the place");
      return false;
    }
    return RunCoreStep([&] { return WriteDocumentForm(tree, document); });
  };
  const bool written = WriteNamedJson(out, body, "Forms", forms.size(), form);
  out.Put('\n');
  return written;
}

}  // namespace

int RunExport(const std::vector<std::string>& args) {
  const TArgs a = ParseArgs("export", args, 1, {"-o"});
  if (a.Has("-o") && !CheckOutputPath(a.Get("-o"), a.Positional)) return kExitFailed;
  try {
    auto context = NewContext();
    if (!RunCoreStep([&] { return OpenProject(a.Positional[0], *context); })) return kExitFailed;
    TTextOutput output(a.Get("-o"));
    if (!output.Open()) return kExitFailed;
    // A write that failed is told by Commit(); whatever else failed is told already.
    if (!ExportText(*context, output) && !output.Failed()) return kExitFailed;
    return output.Commit() ? kExitOk : kExitFailed;
  } catch (const std::bad_alloc&) {
    PrintError("export: out of memory");
    return kExitFailed;
  }
}

namespace {

// A form of the document that does not read (already printed).
struct TFormFailed {};

// Reads the document's JSON into `context` while it is read and parsed: each form, once its text
// is read, becomes its tree, its record and its stored block, and only the block is kept; the
// body's tree is read at the end. Neither the text nor the document's tree is held whole.
bool ImportText(const std::string& input, TTextInput& source, TKsContext& context) {
  TKsContext forms;  // the forms as they come, before the body is known
  TNamedValue body;
  try {
    std::istream text(&source);
    body = ParseNamedJson(text, "Forms", [&](std::size_t index, TNamedValue tree) {
      const std::string place = "Forms[" + std::to_string(index) + "]";
      TDocumentForm form;
      const auto read = [&] {
        return ReadDocumentForm(tree, form, place) && ApplyDocumentForm(form, forms);
      };
      if (!RunCoreStep(read)) {
        PrintError(input + ": " + place + " does not read as a form (see the message above)");
        throw TFormFailed{};
      }
    });
    // A read that failed ended the text early, whether or not what came reads.
    if (source.ReportReadFailure()) return false;
    if (!body.IsObject()) throw TJsonFormatError("the document is not a JSON object");
  } catch (const TJsonFormatError& e) {
    if (!source.ReportReadFailure()) PrintError(input + ": " + e.what());
    return false;
  } catch (const TFormFailed&) {
    return false;
  }
  TProjectDocument document;
  if (!RunCoreStep([&] { return ReadProjectDocument(body, document); })) {
    PrintError(input + ": does not read as a project (see the message above)");
    return false;
  }
  body = {};
  if (!RunCoreStep([&] { return ApplyProjectDocument(document, context); })) return false;
  for (auto& form : forms.Project.Forms) context.Project.Forms.push_back(std::move(form));
  return true;
}

}  // namespace

int RunImport(const std::vector<std::string>& args) {
  const TArgs a = ParseArgs("import", args, 1, {"-o"});
  if (!a.Has("-o")) throw TUsageError("import: -o OUT.kesprj is required");
  const std::string& input = a.Positional[0];
  if (!CheckOutputPath(a.Get("-o"), a.Positional)) return kExitFailed;
  try {
    TTextInput source(input);
    if (!source.Open()) return kExitFailed;
    auto context = NewContext();
    if (!ImportText(input, source, *context)) return kExitFailed;
    return RunCoreStep([&] { return SaveProject(*context, a.Get("-o")); }) ? kExitOk : kExitFailed;
  } catch (const std::bad_alloc&) {
    PrintError("import: out of memory");
    return kExitFailed;
  }
}

}  // namespace ks::cli
