// Built pictures of the shape kinds: 1,000 shapes (a mix of figures, 200 x 150, gradient fill,
// border and caption), 200 balloons and 200 notes. Each reports its time per picture; the shapes
// also report their ratio to a floor: the same polygons filled into a QImage with one QPainter
// call each. After the benchmarks, interleaved rounds in the building thread's processor time
// (so that other programs on the machine do not count) print the medians: the shapes, the same
// without captions, and without captions filled solid instead of with a gradient, the floor,
// balloons and notes.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/ProcessorTime.h"
#include "core/objects/kinds/ShapeKinds.h"
#include "render/BalloonPicture.h"
#include "render/NotePicture.h"
#include "render/ShapePicture.h"

namespace {

using namespace ks;

constexpr QSize kSize(200, 150);
constexpr int kShapes = 1000;
constexpr int kFigures[] = {shRectangle,  shRoundRect,     shEllipse,      shDiamond,
                            shTriangle1,  shPentagon,      shHexagon,      shRightArrow,
                            shFivePointStar, shSixPointStar, shLeftLightningBolt, shDownArrow};

TShapeLook LookFor(int i) {
  TShapeLook look;
  look.Figure = kFigures[i % std::size(kFigures)];
  look.Fill = 1 + i % 8;
  look.Color = 0x00FFFF;
  look.GradientColor = 0xFFFFFF;
  look.BorderWidth = 2;
  look.Caption = QStringLiteral("Menu item %1").arg(i);
  QFont font;
  font.setPixelSize(13);
  font.setBold(true);
  look.Font = font;
  return look;
}

// The floor: each figure's polygon (the box for the round figures) filled into a fresh picture
// with one call.
void FloorPictures() {
  const QRect r(QPoint(0, 0), kSize);
  for (int i = 0; i < kShapes; ++i) {
    QImage image(kSize, QImage::Format_ARGB32);
    image.fill(0);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::yellow);
    const std::vector<QPoint> points = ShapePolygon(kFigures[i % std::size(kFigures)], r, 2);
    if (points.empty())
      painter.drawRect(r);
    else
      painter.drawPolygon(points.data(), static_cast<int>(points.size()));
    benchmark::DoNotOptimize(image.constBits());
  }
}

double FloorSecondsPerPicture() {
  const auto start = std::chrono::steady_clock::now();
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds; ++round) FloorPictures();
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / (kRounds * kShapes);
}

// The looks of the benchmark, or the same without captions, or without captions filled solid.
enum class TVariant { Full, NoCaptions, Solid };
std::vector<TShapeLook> ShapeLooks(TVariant variant) {
  std::vector<TShapeLook> looks;
  for (int i = 0; i < kShapes; ++i) {
    looks.push_back(LookFor(i));
    if (variant != TVariant::Full) looks.back().Caption.clear();
    if (variant == TVariant::Solid) looks.back().Fill = sgSolid;
  }
  return looks;
}

void ShapePictures(const std::vector<TShapeLook>& looks) {
  const QRect r(QPoint(0, 0), kSize);
  for (const TShapeLook& look : looks) benchmark::DoNotOptimize(BuildShapePicture(kSize, r, look));
}

void BalloonPictures() {
  TBalloonLook look;
  look.Caption = QStringLiteral("New Balloon");
  for (int i = 0; i < 200; ++i) {
    look.Arrow = i % 9;
    benchmark::DoNotOptimize(BuildBalloonPicture({193, 65}, look));
  }
}

void NotePictures() {
  TNoteLook look;
  look.Caption = QStringLiteral("A note with a few words on it");
  for (int i = 0; i < 200; ++i) {
    look.Graphic = i % 15;
    benchmark::DoNotOptimize(BuildNotePicture({193, 193}, look));
  }
}

void BM_ShapePictures(benchmark::State& state) {
  const std::vector<TShapeLook> looks = ShapeLooks(TVariant::Full);
  std::chrono::duration<double> spent{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ShapePictures(looks);
    spent += std::chrono::steady_clock::now() - start;
  }
  state.SetItemsProcessed(state.iterations() * kShapes);
  const double perPicture = spent.count() / static_cast<double>(state.iterations() * kShapes);
  const double floor = FloorSecondsPerPicture();
  state.counters["per_picture_us"] = perPicture * 1e6;
  state.counters["floor_us"] = floor * 1e6;
  state.counters["ratio_to_floor"] = floor > 0 ? perPicture / floor : 0;
}
BENCHMARK(BM_ShapePictures)->Unit(benchmark::kMillisecond);

void BM_BalloonPictures(benchmark::State& state) {
  for (auto _ : state) BalloonPictures();
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_BalloonPictures)->Unit(benchmark::kMillisecond);

void BM_NotePictures(benchmark::State& state) {
  for (auto _ : state) NotePictures();
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_NotePictures)->Unit(benchmark::kMillisecond);

// Round 0 is not counted (fonts and Qt's caches are made then). Each round builds all six in
// turn, so that load from other programs falls on all alike. Microseconds per picture.
void PrintRounds(int rounds) {
  const std::vector<TShapeLook> captioned = ShapeLooks(TVariant::Full),
                                plain = ShapeLooks(TVariant::NoCaptions),
                                solidLooks = ShapeLooks(TVariant::Solid);
  struct TPart {
    const char* Name;
    int Pictures;
    std::function<void()> Build;
    std::vector<double> Us;
  } parts[] = {{"shapes", kShapes, [&] { ShapePictures(captioned); }, {}},
               {"without captions", kShapes, [&] { ShapePictures(plain); }, {}},
               {"solid", kShapes, [&] { ShapePictures(solidLooks); }, {}},
               {"floor", kShapes, FloorPictures, {}},
               {"balloons", 200, BalloonPictures, {}},
               {"notes", 200, NotePictures, {}}};
  for (int round = 0; round <= rounds; ++round)
    for (TPart& part : parts) {
      const double start = bench::ThreadCpuUs();
      part.Build();
      if (round > 0) part.Us.push_back((bench::ThreadCpuUs() - start) / part.Pictures);
    }
  const double shapes = bench::Median(parts[0].Us), plainShapes = bench::Median(parts[1].Us),
               solid = bench::Median(parts[2].Us), floor = bench::Median(parts[3].Us);
  std::printf("median of %d rounds, us of processor time per picture: shapes %.1f, without "
              "captions %.1f, solid without captions %.1f, floor %.1f, balloons %.1f, notes "
              "%.1f; shapes/floor %.2f, without captions/floor %.2f, solid/floor %.2f\n",
              rounds, shapes, plainShapes, solid, floor, bench::Median(parts[4].Us), bench::Median(parts[5].Us),
              shapes / floor, plainShapes / floor, solid / floor);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // "rounds" after the benchmark's own options prints only the rounds, and a number after it
  // sets how many.
  const bool roundsOnly = argc > 1 && QByteArray(argv[1]) == "rounds";
  if (argc > 1 && !roundsOnly) {
    std::fprintf(stderr, "usage: shape_bench [benchmark options] [rounds [count]]\n");
    return 2;
  }
  if (!roundsOnly) benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRounds(argc > 2 ? std::max(1, std::atoi(argv[2])) : 9);
  return 0;
}
