// Looking objects up by dotted path: the interpreter does this for every operand.
#include <benchmark/benchmark.h>

#include <string>

#include "core/model/KsObject.h"

namespace {

using namespace ks;

// A form of `panels` panels, each holding `perPanel` buttons.
std::unique_ptr<TKsObject> MakeForm(int panels, int perPanel) {
  auto root = NewKsObject();
  for (int p = 0; p < panels; ++p) {
    auto panel = NewKsObject();
    // The digit is p % 10 and the letter p / 10, so panel 13 is "Panel3b"; the names stay distinct
    // across the 200 panels of the largest run.
    panel->ObjectName = u"Panel" + std::u16string(1, u'0' + p % 10) + std::u16string(1, u'a' + p / 10);
    for (int b = 0; b < perPanel; ++b) {
      auto button = NewKsObject();
      button->ObjectType = otStandardButton;
      // The same scheme in base 26: button 27 is "Buttonbb", so the 50 buttons of a panel all get
      // distinct names.
      button->ObjectName = u"Button" + std::u16string(1, u'a' + b % 26) + std::u16string(1, u'a' + b / 26);
      panel->AddChild(std::move(button));
    }
    root->AddChild(std::move(panel));
  }
  return root;
}

void BM_FindLastObjectByPath(benchmark::State& state) {
  const int panels = static_cast<int>(state.range(0));
  auto root = MakeForm(panels, 50);
  // The qualified name of the last button in the last panel is computed once, outside the timed
  // loop.
  const std::u16string path = QualifiedObjectName(*root->Objects.back()->Objects.back());
  for (auto _ : state) benchmark::DoNotOptimize(GetKsObjectFromName(*root, path));
  // Complexity() fits the time per lookup against this panel count over the runs of 4, 32 and 200
  // panels.
  state.SetComplexityN(panels);
}
BENCHMARK(BM_FindLastObjectByPath)->Arg(4)->Arg(32)->Arg(200)->Complexity();

}  // namespace
