// Built pictures of the shape kinds: 1,000 shapes (a mix of figures, 200 x 150, gradient fill,
// border and caption), 200 balloons and 200 notes. Each reports its time per picture; the shapes
// also report their ratio to a floor: the same polygons filled into a QImage with one QPainter
// call each.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <chrono>
#include <vector>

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

// The floor: each figure's polygon (its bounding ellipse or box for the round figures) filled
// into a fresh picture with one call.
double FloorSecondsPerPicture() {
  const QRect r(QPoint(0, 0), kSize);
  const auto start = std::chrono::steady_clock::now();
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds; ++round) {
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
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / (kRounds * kShapes);
}

void BM_ShapePictures(benchmark::State& state) {
  std::vector<TShapeLook> looks;
  for (int i = 0; i < kShapes; ++i) looks.push_back(LookFor(i));
  const QRect r(QPoint(0, 0), kSize);
  std::chrono::duration<double> spent{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const TShapeLook& look : looks) benchmark::DoNotOptimize(BuildShapePicture(kSize, r, look));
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
  TBalloonLook look;
  look.Caption = QStringLiteral("New Balloon");
  for (auto _ : state)
    for (int i = 0; i < 200; ++i) {
      look.Arrow = i % 9;
      benchmark::DoNotOptimize(BuildBalloonPicture({193, 65}, look));
    }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_BalloonPictures)->Unit(benchmark::kMillisecond);

void BM_NotePictures(benchmark::State& state) {
  TNoteLook look;
  look.Caption = QStringLiteral("A note with a few words on it");
  for (auto _ : state)
    for (int i = 0; i < 200; ++i) {
      look.Graphic = i % 15;
      benchmark::DoNotOptimize(BuildNotePicture({193, 193}, look));
    }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_NotePictures)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
