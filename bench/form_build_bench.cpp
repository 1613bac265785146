// Building a form of 1,000 objects (nested panels holding labels, buttons, edits and fade texts)
// from its stored block into live widgets, against two references built from the same tree with
// the nearest Qt classes (QFrame, QLabel, QPushButton, QLineEdit), each with its geometry and text:
// Qt's run-time .ui loader reading a .ui file, and the floor, the same widgets constructed directly
// in code. All run under the offscreen platform and stop before anything is shown; the ratios
// ours / loader and ours / floor are printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUiLoader>
#include <QWidget>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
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

int CountObjects(const TKsObject& o) {
  int n = 0;
  for (const auto& c : o.Objects) n += 1 + CountObjects(*c);
  return n;
}

// The 1,000-object form: 20 panels of 4 panels of 11 leaves each, and 20 leaves on the root.
std::unique_ptr<TFormRecord> MakeFormRecord() {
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
  return record;
}

std::vector<std::uint8_t> MakeFormBlock() {
  TStreamWriter writer;
  WriteFormRecord(writer, *MakeFormRecord());
  return writer.TakeBytes();
}

// The form as the references build it: each object as the nearest Qt class, parents first, with
// the record's bounds and, for all but panels, its name as text (a new object's caption).
enum class TQtClass { Frame, Label, PushButton, LineEdit };
constexpr const char* kQtClassNames[] = {"QFrame", "QLabel", "QPushButton", "QLineEdit"};

struct TQtNode {
  int Parent;  // index of the parent node, -1 for the root's children
  TQtClass Class;
  QRect Geometry;
  QString Text;
};

TQtClass NearestQtClass(TObjectType kind) {
  switch (kind) {
    case otPanel: return TQtClass::Frame;
    case otStandardButton: return TQtClass::PushButton;
    case otEdit: return TQtClass::LineEdit;
    default: return TQtClass::Label;
  }
}

void AddQtNodes(const TKsObject& parent, int parentIndex, std::vector<TQtNode>& nodes) {
  for (const auto& child : parent.Objects) {
    const TKsObject& o = *child;
    nodes.push_back({parentIndex, NearestQtClass(o.ObjectType),
                     QRect(o.Left, o.Top, o.Width, o.Height),
                     QString::fromStdU16String(o.ObjectName)});
    AddQtNodes(o, static_cast<int>(nodes.size()) - 1, nodes);
  }
}

std::vector<TQtNode> MakeQtNodes() {
  std::vector<TQtNode> nodes;
  AddQtNodes(*MakeFormRecord()->Root, -1, nodes);
  return nodes;
}

// The same tree as a .ui file.
QByteArray MakeUiFile(const std::vector<TQtNode>& nodes) {
  QByteArray ui = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n"
                  "<class>Bench</class>\n<widget class=\"QWidget\" name=\"Bench\">\n";
  std::vector<int> open;  // the nodes whose element is open, innermost last
  auto closeTo = [&](int parent) {
    while (!open.empty() && open.back() != parent) {
      ui += "</widget>\n";
      open.pop_back();
    }
  };
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const TQtNode& n = nodes[i];
    closeTo(n.Parent);
    const QRect& g = n.Geometry;
    ui += QByteArray("<widget class=\"") + kQtClassNames[static_cast<int>(n.Class)] +
          "\" name=\"w" + QByteArray::number(static_cast<int>(i)) + "\">" +
          "<property name=\"geometry\"><rect><x>" + QByteArray::number(g.x()) + "</x><y>" +
          QByteArray::number(g.y()) + "</y><width>" + QByteArray::number(g.width()) +
          "</width><height>" + QByteArray::number(g.height()) + "</height></rect></property>\n";
    if (n.Class != TQtClass::Frame)
      ui += "<property name=\"text\"><string>" + n.Text.toUtf8() + "</string></property>";
    open.push_back(static_cast<int>(i));
  }
  closeTo(-1);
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

// The floor: the widgets made in code, as a form written by hand would make them.
void BuildDirect(const std::vector<TQtNode>& nodes) {
  QWidget window;
  window.resize(689, 480);
  std::vector<QWidget*> made;
  made.reserve(nodes.size());
  for (const TQtNode& n : nodes) {
    QWidget* parent = n.Parent < 0 ? &window : made[static_cast<std::size_t>(n.Parent)];
    QWidget* w = nullptr;
    switch (n.Class) {
      case TQtClass::Frame: w = new QFrame(parent); break;
      case TQtClass::Label: w = new QLabel(n.Text, parent); break;
      case TQtClass::PushButton: w = new QPushButton(n.Text, parent); break;
      case TQtClass::LineEdit: w = new QLineEdit(n.Text, parent); break;
    }
    w->setGeometry(n.Geometry);
    made.push_back(w);
  }
}

void BM_FormFromBlock(benchmark::State& state) {
  const auto block = MakeFormBlock();
  for (auto _ : state) BuildOurs(block);
  state.counters["objects"] = 1000;
}
BENCHMARK(BM_FormFromBlock)->Unit(benchmark::kMillisecond);

void BM_FormFromUiFile(benchmark::State& state) {
  const QByteArray ui = MakeUiFile(MakeQtNodes());
  for (auto _ : state) BuildWithLoader(ui);
  state.counters["widgets"] = 1000;
}
BENCHMARK(BM_FormFromUiFile)->Unit(benchmark::kMillisecond);

void BM_FormInCode(benchmark::State& state) {
  const auto nodes = MakeQtNodes();
  for (auto _ : state) BuildDirect(nodes);
  state.counters["widgets"] = 1000;
}
BENCHMARK(BM_FormInCode)->Unit(benchmark::kMillisecond);

// The build's own processor time: on a machine that other programs keep busy, time spent
// waiting for the processor would count in wall-clock time.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // "ours", "loader" or "floor" after the benchmark's own options builds only that one, for
  // profiling (valgrind --tool=callgrind --toggle-collect='*BuildOurs*' form_build_bench ours),
  // and a number after it sets the rounds.
  const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (!only.isEmpty() && only != "ours" && only != "loader" && only != "floor") {
    std::fprintf(stderr,
                 "usage: form_build_bench [benchmark options] [ours|loader|floor [rounds]]\n");
    return 2;
  }
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  if (only.isEmpty()) benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const auto block = MakeFormBlock();
  const auto nodes = MakeQtNodes();
  const QByteArray ui = MakeUiFile(nodes);
  // Round 0 is not counted (fonts, styles and Qt's caches are made then). Each round builds the
  // three in turn, so that load from other programs falls on all three alike.
  std::vector<double> ours, loader, floor;
  for (int i = 0; i <= rounds; ++i) {
    const double t0 = CpuMs();
    if (only.isEmpty() || only == "ours") BuildOurs(block);
    const double t1 = CpuMs();
    if (only.isEmpty() || only == "loader") BuildWithLoader(ui);
    const double t2 = CpuMs();
    if (only.isEmpty() || only == "floor") BuildDirect(nodes);
    const double t3 = CpuMs();
    if (i == 0) continue;
    ours.push_back(t1 - t0);
    loader.push_back(t2 - t1);
    floor.push_back(t3 - t2);
  }
  const double o = Median(ours), l = Median(loader), f = Median(floor);
  if (!only.isEmpty()) {
    const double alone = only == "ours" ? o : only == "loader" ? l : f;
    std::printf("1000-object form, median of %d: %s %.2f ms of processor time\n", rounds,
                qPrintable(only), alone);
    return 0;
  }
  std::printf("1000-object form, median of %d in ms of processor time: ours %.2f, "
              ".ui loader %.2f, in code (floor) %.2f; ours/loader %.2f, ours/floor %.2f\n",
              rounds, o, l, f, o / l, o / f);
  return 0;
}
