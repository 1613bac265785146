// The action interpreter against Lua 5.4 on the same program: a loop of 1,000,000 passes adding 1
// to an integer variable, appending to a string variable every 1,000th pass. The action program
// is an outer ctLoop of 1,000 passes whose body sets an inner counter to 1,000, runs the inner
// ctLoop (one action each pass) and appends; Lua runs the same two loops over tables with the
// same fields. The program is written twice: with ctArithmetic, and with ctSetPropertyValue
// ("[Constant Integer + ]" 1 into "[VariableInteger]", "[VariableString + ]" for the append).
// Reported: actions per second, and Lua's rate over ours for each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/interpreter/Interpreter.h"
#include "core/interpreter/Variables.h"
#include "core/objects/NewObject.h"

namespace {

using namespace ks;

constexpr int kOuter = 1000, kInner = 1000;
// DoAction calls of one run: per outer pass the set, the inner loop, its 1,000 bodies and the
// append; and the outer loop itself.
constexpr double kActions = 1.0 + kOuter * (3.0 + kInner);

class TQuietWindow : public IRunWindow {
 public:
  explicit TQuietWindow(TKsObject& root) : root_(root) {}
  TKsObject& Root() override { return root_; }
  IRunWindow* ParentForm() override { return nullptr; }
  int FormIndex() const override { return 0; }
  bool IsModal() const override { return false; }
  void RequestClose() override {}
  void RequestGoToForm(int, bool) override {}
  void ObjectChanged(TKsObject&) override {}
  void SetFocus(TKsObject&) override {}

 private:
  TKsObject& root_;
};

class TQuietHost : public IRunHost, public IRunServices {
 public:
  TRunMode RunMode() const override { return TRunMode::Player; }
  IRunWindow* MainWindow() override { return nullptr; }
  bool ShowForm(int, bool, bool, IRunWindow*) override { return false; }
  void RequestExit() override {}
  TMessageAnswer MessageBox(std::u16string_view, std::u16string_view, TMessageStyle) override {
    return TMessageAnswer::Ok;
  }
  void ShowActionError(std::u16string_view text) override { error = std::u16string(text); }
  IRunServices& Services() override { return *this; }
  std::int32_t ShellExecute(std::u16string_view, std::u16string_view, std::u16string_view,
                            std::u16string_view, std::int32_t, bool) override { return 0; }
  std::u16string FindExecutable(std::u16string_view, std::u16string_view) override { return {}; }
  std::int32_t FindWindow(std::u16string_view) override { return 0; }
  void SetForegroundWindow(std::int32_t) override {}
  void MinimizeApplication() override {}
  void RestoreApplication() override {}
  void PlaySound(int, std::u16string_view, bool) override {}
  void StopSound(int) override {}
  bool FileDialog(TFileDialogKind, std::u16string_view, std::u16string&) override { return false; }
  bool ColorDialog(TColor&) override { return false; }
  bool FontDialog(TFont&) override { return false; }
  bool SelectDirectory(std::u16string&, bool) override { return false; }
  TDateTime Now() override { return 0; }
  double Random() override { return 0; }
  std::u16string UserName() override { return {}; }
  void OsVersion(std::int32_t& a, std::int32_t& b, std::int32_t& c) override { a = b = c = 0; }
  bool Is64Bit() override { return true; }
  std::vector<std::u16string> CommandLine() override { return {}; }
  bool ObjectCommand(TCommandType, TKsObject&, std::int32_t) override { return false; }
  std::u16string error;
};

TKsSimpleTextProps& Variable(TKsObject& root, std::u16string name) {
  TKsObject& o = AddNewObject(root, otSimpleText);
  o.ObjectName = std::move(name);
  return *AsVariable(&o);
}

TKsAction& Arithmetic(TKsActions& list, std::int32_t operation, std::u16string x,
                      std::u16string y, std::u16string z) {
  TKsAction& a = list.Add(ctArithmetic);
  a.OptionInt = operation;
  a.Param1 = std::move(x);
  a.Param2 = std::move(y);
  a.Param3 = std::move(z);
  return a;
}

TKsAction& SetValue(TKsActions& list, std::u16string target, std::u16string targetProperty,
                    std::u16string source, std::u16string sourceProperty) {
  TKsAction& a = list.Add(ctSetPropertyValue);
  a.Param1 = std::move(target);
  a.Param3 = std::move(targetProperty);
  a.Param2 = std::move(source);
  a.Param4 = std::move(sourceProperty);
  return a;
}

double g_interpreterRate = 0;
double g_setValueRate = 0;

// Runs `program` over the variables in `root` until the state is done; false when the program
// failed or did not compute the sum and the text.
bool RunProgram(benchmark::State& state, TKsObject& root, const TKsActions& program,
                double& rate) {
  TKsSimpleTextProps& sum = *AsVariable(GetKsObjectFromName(root, u"Sum"));
  TKsSimpleTextProps& text = *AsVariable(GetKsObjectFromName(root, u"Text"));
  TKsSimpleTextProps& outer = *AsVariable(GetKsObjectFromName(root, u"Outer"));
  TKsSimpleTextProps& inner = *AsVariable(GetKsObjectFromName(root, u"Inner"));
  TKsContext context;
  TQuietHost host;
  TInterpreter interpreter(context, host);
  TQuietWindow window(root);
  double seconds = 0;
  for (auto _ : state) {
    sum.IntegerValue = 0;
    text.StringValue.clear();
    outer.IntegerValue = kOuter;
    inner.IntegerValue = 0;
    const auto start = std::chrono::steady_clock::now();
    interpreter.RunEvent(&window, program);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["actions/s"] =
      benchmark::Counter(kActions * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  if (seconds > 0) rate = kActions * static_cast<double>(state.iterations()) / seconds;
  return host.error.empty() && sum.IntegerValue == kOuter * kInner &&
         text.StringValue.size() == kOuter;
}

void BM_InterpreterLoop(benchmark::State& state) {
  auto root = NewKsObject();
  Variable(*root, u"Sum");
  Variable(*root, u"One").IntegerValue = 1;
  Variable(*root, u"Text");
  Variable(*root, u"Piece").StringValue = u"x";
  Variable(*root, u"Outer");
  Variable(*root, u"Inner");
  Variable(*root, u"InnerStart").IntegerValue = kInner;

  TKsActions program;
  TKsAction& outerLoop = program.Add(ctLoop);
  outerLoop.Param1 = u"Outer";
  // Inner.Integer = InnerStart.Integer + Zero.Integer: the inner counter starts again.
  Arithmetic(outerLoop.Actions1, 1, u"Inner", u"InnerStart", u"Zero");
  Variable(*root, u"Zero");
  TKsAction& innerLoop = outerLoop.Actions1.Add(ctLoop);
  innerLoop.Param1 = u"Inner";
  Arithmetic(innerLoop.Actions1, 1, u"Sum", u"Sum", u"One");
  Arithmetic(outerLoop.Actions1, 0, u"Text", u"Text", u"Piece");

  if (!RunProgram(state, *root, program, g_interpreterRate)) {
    state.SkipWithError("ctArithmetic did not compute the sum and the text");
  }
}
BENCHMARK(BM_InterpreterLoop)->Unit(benchmark::kMillisecond);

// The same program with ctSetPropertyValue: Sum = Sum + 1 as "[Constant Integer + ]" with the text
// "1" into Sum's "[VariableInteger]", Text = Text + Piece as Piece's "[VariableString + ]" into
// Text's "[VariableString]", the inner counter set from "[Constant Integer]" 1000.
void BM_SetPropertyValueLoop(benchmark::State& state) {
  auto root = NewKsObject();
  Variable(*root, u"Sum");
  Variable(*root, u"Text");
  Variable(*root, u"Piece").StringValue = u"x";
  Variable(*root, u"Outer");
  Variable(*root, u"Inner");

  TKsActions program;
  TKsAction& outerLoop = program.Add(ctLoop);
  outerLoop.Param1 = u"Outer";
  SetValue(outerLoop.Actions1, u"Inner", u"[VariableInteger]", u"[Constant Integer]", u"1000");
  TKsAction& innerLoop = outerLoop.Actions1.Add(ctLoop);
  innerLoop.Param1 = u"Inner";
  SetValue(innerLoop.Actions1, u"Sum", u"[VariableInteger]", u"[Constant Integer + ]", u"1");
  SetValue(outerLoop.Actions1, u"Text", u"[VariableString]", u"Piece", u"[VariableString + ]");

  if (!RunProgram(state, *root, program, g_setValueRate)) {
    state.SkipWithError("ctSetPropertyValue did not compute the sum and the text");
  }
}
BENCHMARK(BM_SetPropertyValueLoop)->Unit(benchmark::kMillisecond);

// The Lua program times itself (os.clock) so that starting the interpreter is not counted, and
// prints the seconds and its checks.
constexpr const char* kLuaProgram =
    "local sum, one = {IntegerValue = 0}, {IntegerValue = 1} "
    "local text, piece = {StringValue = ''}, {StringValue = 'x'} "
    "local outer, inner = {IntegerValue = 1000}, {IntegerValue = 0} "
    "local t0 = os.clock() "
    "while outer.IntegerValue > 0 do "
    "  inner.IntegerValue = 1000 "
    "  while inner.IntegerValue > 0 do "
    "    sum.IntegerValue = sum.IntegerValue + one.IntegerValue "
    "    inner.IntegerValue = inner.IntegerValue - 1 "
    "  end "
    "  text.StringValue = text.StringValue .. piece.StringValue "
    "  outer.IntegerValue = outer.IntegerValue - 1 "
    "end "
    "print(string.format('%.9f %d %d', os.clock() - t0, sum.IntegerValue, #text.StringValue))";

void BM_Lua54Loop(benchmark::State& state) {
  if (std::system("command -v lua5.4 >/dev/null 2>&1") != 0) {
    state.SkipWithError("lua5.4 is not installed (scripts/install-deps.sh installs it)");
    return;
  }
  const std::string command = std::string("lua5.4 -e \"") + kLuaProgram + "\"";
  double seconds = 0;
  for (auto _ : state) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
      state.SkipWithError("lua5.4 could not be started");
      return;
    }
    double s = 0;
    long sum = 0, length = 0;
    const int read = std::fscanf(pipe, "%lf %ld %ld", &s, &sum, &length);
    pclose(pipe);
    if (read != 3 || sum != kOuter * kInner || length != kOuter) {
      state.SkipWithError("the Lua program did not run as expected");
      return;
    }
    seconds += s;
    state.SetIterationTime(s);
  }
  const double luaRate = kActions * static_cast<double>(state.iterations()) / seconds;
  state.counters["actions/s"] = luaRate;
  if (g_interpreterRate > 0) state.counters["lua/ours"] = luaRate / g_interpreterRate;
  if (g_setValueRate > 0) state.counters["lua/ours set"] = luaRate / g_setValueRate;
}
BENCHMARK(BM_Lua54Loop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
