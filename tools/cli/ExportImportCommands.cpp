// kestrel-cli export and import: a whole project as JSON and back.
#include "core/project/ProjectDocument.h"
#include "core/text/Utf.h"
#include "tools/cli/Cli.h"
#include "tools/json/NamedJson.h"

namespace ks::cli {

int RunExport(const std::vector<std::string>& args) {
  const TArgs a = ParseArgs("export", args, 1, {"-o"});
  if (a.Has("-o") && !CheckOutputPath(a.Get("-o"), a.Positional)) return kExitFailed;
  auto context = NewContext();
  if (!OpenProject(a.Positional[0], *context)) return kExitFailed;
  TProjectDocument document;
  int failedForm = -1;
  if (!LoadProjectDocument(*context, document, &failedForm)) {
    if (failedForm >= 0) {
      PrintError("form \"" + ToUtf8(context->Project.Forms[failedForm]->FormName) +
                 "\" cannot be read; \"kestrel-cli validate\" names the place");
    }
    return kExitFailed;
  }
  TNamedValue tree;
  if (!WriteProjectDocument(tree, document)) return kExitFailed;
  return WriteTextOutput(a.Get("-o"), NamedToJson(tree).dump(2) + "\n") ? kExitOk : kExitFailed;
}

int RunImport(const std::vector<std::string>& args) {
  const TArgs a = ParseArgs("import", args, 1, {"-o"});
  if (!a.Has("-o")) throw TUsageError("import: -o OUT.kesprj is required");
  const std::string& input = a.Positional[0];
  if (!CheckOutputPath(a.Get("-o"), a.Positional)) return kExitFailed;
  std::string text;
  if (!ReadTextInput(input, text)) return kExitFailed;
  TNamedValue tree;
  try {
    const TJson json = TJson::parse(text);
    if (!json.is_object()) throw TJsonFormatError("the document is not a JSON object");
    tree = JsonToNamed(json);
  } catch (const TJson::exception& e) {
    PrintError(input + ": " + e.what());
    return kExitFailed;
  } catch (const TJsonFormatError& e) {
    PrintError(input + ": " + e.what());
    return kExitFailed;
  }
  TProjectDocument document;
  if (!ReadProjectDocument(tree, document)) {
    PrintError(input + ": does not read as a project (see the message above)");
    return kExitFailed;
  }
  auto context = NewContext();
  if (!ApplyProjectDocument(document, *context)) return kExitFailed;
  return SaveProject(*context, a.Get("-o")) ? kExitOk : kExitFailed;
}

}  // namespace ks::cli
