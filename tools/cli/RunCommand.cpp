// kestrel-cli run: plays a project without a screen. The start actions run, the form opens and
// runs its show actions, the given events fire in order, and every message, form shown, moved or
// closed and the exit are printed, one line each; at the end the value fields of every variable
// object of the open forms.
#include <cstdio>

#include "core/interpreter/HeadlessHost.h"
#include "core/interpreter/Variables.h"
#include "core/text/NumberFormat.h"
#include "core/text/Utf.h"
#include "tools/cli/Cli.h"

namespace ks::cli {

namespace {

struct TEventRequest {
  std::u16string Form;  // empty: the main window
  std::u16string Path;
  TObjectEvent Event = oeClick;
  std::string Text;     // as given, for messages
};

bool EventFromName(const std::string& name, TObjectEvent& event) {
  static const std::pair<const char*, TObjectEvent> kNames[] = {
      {"click", oeClick},    {"dblclick", oeDblClick}, {"enter", oeEnter},
      {"leave", oeLeave},    {"down", oeMouseDown},    {"up", oeMouseUp},
      {"change", oeMouseUp}, {"custom", oeMouseUp}};
  for (const auto& [text, value] : kNames) {
    if (name == text) {
      event = value;
      return true;
    }
  }
  return false;
}

TEventRequest ParseEvent(const std::string& text) {
  const std::size_t colon = text.rfind(':');
  TEventRequest request;
  request.Text = text;
  if (colon == std::string::npos || colon == 0 || !EventFromName(text.substr(colon + 1), request.Event))
    throw TUsageError("--event takes PATH:EVENT with EVENT one of click, dblclick, enter, leave, "
                      "down, up, change, custom: \"" + text + "\"");
  const std::string target = text.substr(0, colon);
  const std::size_t slash = target.find('/');
  if (slash != std::string::npos) {
    request.Form = FromUtf8(target.substr(0, slash));
    request.Path = FromUtf8(target.substr(slash + 1));
  } else {
    request.Path = FromUtf8(target);
  }
  if (request.Path.empty()) throw TUsageError("--event names no object: \"" + text + "\"");
  return request;
}

TMessageAnswer ParseAnswer(const std::string& text) {
  if (text == "yes") return TMessageAnswer::Yes;
  if (text == "no") return TMessageAnswer::No;
  if (text == "ok") return TMessageAnswer::Ok;
  if (text == "cancel") return TMessageAnswer::Cancel;
  throw TUsageError("--answer takes yes, no, ok or cancel: \"" + text + "\"");
}

void PrintLine(const std::u16string& text) { std::printf("%s\n", ToUtf8(text).c_str()); }

// The six value fields of every variable object below `object`, depth first in list order.
void DumpVariables(const std::u16string& form, const TKsObject& object) {
  for (const auto& child : object.Objects) {
    if (const TKsSimpleTextProps* v = AsVariable(child.get())) {
      const std::u16string prefix = form + u"/" + QualifiedObjectName(*child) + u".";
      PrintLine(prefix + u"StringValue=" + EscapeLine(v->StringValue));
      PrintLine(prefix + u"IntegerValue=" + IntToStr(v->IntegerValue));
      PrintLine(prefix + u"FloatValue=" + FloatToStr(v->FloatValue));
      PrintLine(prefix + u"DateTimeValue=" + FloatToStr(v->DateTimeValue));
      PrintLine(prefix + u"BooleanValue=" + (v->BooleanValue ? u"True" : u"False"));
      PrintLine(prefix + u"ColorValue=" + IntToStr(v->ColorValue));
    }
    DumpVariables(form, *child);
  }
}

}  // namespace

int RunRun(const std::vector<std::string>& args) {
  std::string file, formName;
  bool trace = false;
  std::vector<TEventRequest> events;
  std::vector<TMessageAnswer> answers;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw TUsageError("run: " + a + " needs a value");
      return args[++i];
    };
    if (a == "--form") {
      formName = value();
    } else if (a == "--event") {
      events.push_back(ParseEvent(value()));
    } else if (a == "--answer") {
      answers.push_back(ParseAnswer(value()));
    } else if (a == "--trace") {
      trace = true;
    } else if (a.starts_with("-")) {
      throw TUsageError("run: unknown option \"" + a + "\"");
    } else if (file.empty()) {
      file = a;
    } else {
      throw TUsageError("run takes one file");
    }
  }
  if (file.empty()) throw TUsageError("run needs a project file or a built application");

  std::unique_ptr<TKsContext> context = NewContext();
  if (!OpenProject(file, *context)) return kExitFailed;
  if (context->Project.Forms.empty()) {
    PrintError("run: the project has no form");
    return kExitFailed;
  }
  int formIndex = 0;
  if (!formName.empty()) {
    formIndex = context->Project.FindForm(FromUtf8(formName));
    if (formIndex < 0) {
      PrintError("run: the project has no form \"" + formName + "\"");
      return kExitFailed;
    }
  }

  THeadlessHost host(*context, [](const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  });
  if (trace) host.EnableTrace();
  for (TMessageAnswer answer : answers) host.AddAnswer(answer);

  int status = kExitOk;
  if (!host.Start(formIndex) && !host.Ended()) {
    PrintError("run: the form could not be opened");
    return kExitFailed;
  }
  for (const TEventRequest& e : events) {
    if (host.Ended()) {
      PrintError("run: the application has ended; event \"" + e.Text + "\" not fired");
      status = kExitFailed;
      continue;
    }
    if (!host.FireEvent(e.Form, e.Path, e.Event)) {
      PrintError("run: no open form or object for event \"" + e.Text + "\"");
      status = kExitFailed;
    }
  }
  for (THeadlessWindow* window : host.Windows()) DumpVariables(window->FormName(), window->Root());
  std::fflush(stdout);
  return status;
}

}  // namespace ks::cli
