// kestrel-cli run: plays a project without a screen. The start actions run, the form opens and
// runs its show actions, the given events fire in order, and every message, form shown, moved or
// closed and the exit are printed, one line each; at the end the value fields of every variable
// object of the open forms.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <QCoreApplication>
#include <optional>

#include "core/interpreter/HeadlessHost.h"
#include "core/interpreter/Variables.h"
#include "core/text/NumberFormat.h"
#include "core/text/Utf.h"
#include "db/ConnectionList.h"
#include "db/DataRuntime.h"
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

// The limits of a run unless the command line says otherwise: generous for any real project,
// small enough that a runaway loop ends in seconds.
constexpr std::uint64_t kDefaultMaxSteps = 10'000'000;
constexpr double kDefaultTimeout = 60;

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

// A whole number of at least 0 (--max-steps), or a usage error.
std::uint64_t ParseCount(const std::string& option, const std::string& text) {
  std::uint64_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size())
    throw TUsageError("run: " + option + " takes a whole number: \"" + text + "\"");
  return n;
}

// Seconds of at least 0 (--timeout), or a usage error.
double ParseSeconds(const std::string& option, const std::string& text) {
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() || !(seconds >= 0) ||
      !std::isfinite(seconds))
    throw TUsageError("run: " + option + " takes a number of seconds: \"" + text + "\"");
  return seconds;
}

}  // namespace

int RunRun(const std::vector<std::string>& args) {
  std::string file, formName;
  bool trace = false;
  TRunLimits limits;
  limits.MaxSteps = kDefaultMaxSteps;
  limits.MaxSeconds = kDefaultTimeout;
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
    } else if (a == "--max-steps") {
      limits.MaxSteps = ParseCount(a, value());
    } else if (a == "--timeout") {
      limits.MaxSeconds = ParseSeconds(a, value());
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

  // Every line reaches standard output as it happens, so a run that is stopped or killed has
  // shown what it did; a line that cannot be written fails the run.
  bool outputFailed = false;
  THeadlessHost host(*context, [&outputFailed](const std::string& line) {
    if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size() ||
        std::fputc('\n', stdout) == EOF || std::fflush(stdout) != 0)
      outputFailed = true;
  });
  if (trace) host.EnableTrace();
  // The data layer: the project's connections (those saved connected are opened, as the reader
  // of a player does) and the datasets of every form, through the same engine as the player.
  // Qt SQL loads its drivers through an application object.
  std::optional<QCoreApplication> application;
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "kestrel-cli";
    static char* argv[] = {name, nullptr};
    application.emplace(argc, argv);
  }
  const TConnectionHost connectionHost = MakeConnectionHost(*context);
  TConnectionList connections;
  connections.Assign(context->Project.DBConnections);
  connections.OpenConnected(1, connectionHost);
  TDataRuntime data(host.Interpreter(), connections, connectionHost);
  host.AddObjectServices(&data);
  host.AddFormObserver(&data);
  for (TMessageAnswer answer : answers) host.AddAnswer(answer);
  TInterpreter& interpreter = host.Interpreter();
  interpreter.SetLimits(limits);
  interpreter.StartBudget();
  const auto stopped = [&] {
    if (interpreter.LimitReached().empty()) return false;
    PrintError("run: " + ToUtf8(interpreter.LimitReached()));
    return true;
  };

  int status = kExitOk;
  const bool started = host.Start(formIndex);
  if (stopped()) return kExitLimit;
  if (!started && !host.Ended()) {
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
    if (stopped()) return kExitLimit;
  }
  for (THeadlessWindow* window : host.Windows()) DumpVariables(window->FormName(), window->Root());
  if (host.ActionErrors() != 0) {
    PrintError("run: " + std::to_string(host.ActionErrors()) + " error(s) ended running actions");
    status = kExitFailed;
  }
  if (std::fflush(stdout) != 0 || outputFailed) {
    PrintError(std::string("run: cannot write the output: ") + std::strerror(errno));
    status = kExitFailed;
  }
  return status;
}

}  // namespace ks::cli
