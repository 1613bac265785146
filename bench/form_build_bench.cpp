// Building a form of 1,000 objects (nested panels holding labels, buttons, edits and fade texts)
// from its stored block into live widgets, against Qt's run-time .ui loader building a .ui file
// with the same number of widgets of the nearest Qt classes. Both run under the offscreen platform
// and stop before anything is shown; the ratio ours / loader is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QUiLoader>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/model/FormRecord.h"
#include "core/objects/NewObject.h"
#include "core/stream/StreamReader.h"
#include "core/stream/StreamWriter.h"
#include "objects/ObjectFactory.h"

namespace {

using namespace ks;

constexpr int kOuterPanels = 20;
constexpr int kInnerPanels = 4;
constexpr int kLeavesPerInner = 11;
constexpr int kLeavesOnRoot = 20;
constexpr TObjectType kLeafKinds[] = {otSimpleText, otStandardButton, otEdit, otText, otLabel};
constexpr const char* kLeafClasses[] = {"QLabel", "QPushButton", "QLineEdit", "QLabel", "QLabel"};

int CountObjects(const TKsObject& o) {
  int n = 0;
  for (const auto& c : o.Objects) n += 1 + CountObjects(*c);
  return n;
}

// The stored block of the 1,000-object form.
std::vector<std::uint8_t> MakeFormBlock() {
  auto record = NewFormRecord(u"Bench", false);
  TKsObject& root = *record->Root;
  int leaf = 0;
  auto addLeaf = [&leaf](TKsObject& parent, int i) {
    TKsObject& o = AddNewObject(parent, kLeafKinds[leaf++ % 5]);
    o.Left = 4 + (i % 4) * 40;
    o.Top = 4 + (i / 4) * 30;
  };
  for (int p = 0; p < kOuterPanels; ++p) {
    TKsObject& outer = AddNewObject(root, otPanel);
    outer.Left = (p % 5) * 130;
    outer.Top = (p / 5) * 100;
    for (int q = 0; q < kInnerPanels; ++q) {
      TKsObject& inner = AddNewObject(outer, otPanel);
      inner.Left = (q % 2) * 60;
      inner.Top = (q / 2) * 45;
      for (int i = 0; i < kLeavesPerInner; ++i) addLeaf(inner, i);
    }
  }
  for (int i = 0; i < kLeavesOnRoot; ++i) addLeaf(root, i);
  if (CountObjects(root) != 1000) std::fprintf(stderr, "form has %d objects\n", CountObjects(root));
  TStreamWriter writer;
  WriteFormRecord(writer, *record);
  return writer.TakeBytes();
}

// The same tree as a .ui file: QFrame for panels, the nearest Qt class for each leaf.
QByteArray MakeUiFile() {
  QByteArray ui = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n"
                  "<class>Bench</class>\n<widget class=\"QWidget\" name=\"Bench\">\n";
  int leaf = 0;
  int name = 0;
  auto geometry = [](int x, int y, int w, int h) {
    return QByteArray("<property name=\"geometry\"><rect><x>") + QByteArray::number(x) +
           "</x><y>" + QByteArray::number(y) + "</y><width>" + QByteArray::number(w) +
           "</width><height>" + QByteArray::number(h) + "</height></rect></property>\n";
  };
  auto addLeaf = [&](int i) {
    const int k = leaf++ % 5;
    ui += QByteArray("<widget class=\"") + kLeafClasses[k] + "\" name=\"w" +
          QByteArray::number(name++) + "\">" + geometry(4 + (i % 4) * 40, 4 + (i / 4) * 30, 97, 25);
    if (k != 2) ui += "<property name=\"text\"><string>Text</string></property>";
    ui += "</widget>\n";
  };
  for (int p = 0; p < kOuterPanels; ++p) {
    ui += "<widget class=\"QFrame\" name=\"w" + QByteArray::number(name++) + "\">" +
          geometry((p % 5) * 130, (p / 5) * 100, 193, 193);
    for (int q = 0; q < kInnerPanels; ++q) {
      ui += "<widget class=\"QFrame\" name=\"w" + QByteArray::number(name++) + "\">" +
            geometry((q % 2) * 60, (q / 2) * 45, 193, 193);
      for (int i = 0; i < kLeavesPerInner; ++i) addLeaf(i);
      ui += "</widget>\n";
    }
    ui += "</widget>\n";
  }
  for (int i = 0; i < kLeavesOnRoot; ++i) addLeaf(i);
  ui += "</widget>\n</ui>\n";
  return ui;
}

// Ours: read the block, build the controls under a window that is not shown.
void BuildOurs(const std::vector<std::uint8_t>& block) {
  TStreamReader reader(block);
  std::unique_ptr<TFormRecord> record = ReadFormRecord(reader);
  QWidget window;
  window.resize(689, 480);
  TViewContext context;
  if (!record || !CreateObjectControls(*record->Root, &window, context)) std::abort();
  record.reset();  // the records free their controls before the window goes
}

void BuildWithLoader(const QByteArray& ui) {
  QUiLoader loader;
  QBuffer buffer;
  buffer.setData(ui);
  buffer.open(QIODevice::ReadOnly);
  std::unique_ptr<QWidget> widget(loader.load(&buffer));
  if (!widget) std::abort();
}

void BM_FormFromBlock(benchmark::State& state) {
  const auto block = MakeFormBlock();
  for (auto _ : state) BuildOurs(block);
  state.counters["objects"] = 1000;
}
BENCHMARK(BM_FormFromBlock)->Unit(benchmark::kMillisecond);

void BM_FormFromUiFile(benchmark::State& state) {
  const QByteArray ui = MakeUiFile();
  for (auto _ : state) BuildWithLoader(ui);
  state.counters["widgets"] = 1000;
}
BENCHMARK(BM_FormFromUiFile)->Unit(benchmark::kMillisecond);

template <class F>
double MedianMs(F&& build, int rounds) {
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    build();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const auto block = MakeFormBlock();
  const QByteArray ui = MakeUiFile();
  const double ours = MedianMs([&] { BuildOurs(block); }, 15);
  const double loader = MedianMs([&] { BuildWithLoader(ui); }, 15);
  std::printf("1000-object form, median of 15: ours %.2f ms, .ui loader %.2f ms, ours/loader %.2f\n",
              ours, loader, ours / loader);
  return 0;
}
