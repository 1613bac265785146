// Chart pictures into an 800 x 600 image: a 10,000-point line series and a 50-bar chart with
// marks, flat, with title, legend, axes and the gradient background, each beside its floor: one
// QPainter::drawPolyline of the same points (and one fillRect per bar) into the same image. The
// 3-D forms are timed too, and the bars without marks, and alone (no marks, title, legend, axes or
// gradient), to show where the time goes. Interleaved rounds in the drawing thread's processor time
// (so that other programs on the machine do not count) print the medians and the ratios to the
// floors.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPolygonF>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "bench/ProcessorTime.h"
#include "core/objects/kinds/DataKinds.h"
#include "render/ChartRenderer.h"

namespace {

using namespace ks;

constexpr QSize kSize(800, 600);
constexpr int kLinePoints = 10000;
constexpr int kBars = 50;

double Wave(int i) {
  return 500 + 400 * std::sin(i * 0.01) + (i * 7919 % 101);
}

TKsDBChartProps LineChart(bool view3D) {
  TKsDBChartProps chart;
  chart.Title.Text = u"Line";
  chart.View3D = view3D;
  TDBChartSeries& s = chart.Series.emplace_back();
  s.Part = NewChartSeriesPart(skLine);
  s.Common.Title = u"Wave";
  s.Common.HorizAxis = 1;
  for (int i = 0; i < kLinePoints; ++i) s.Points.push_back({double(i), Wave(i), u""});
  return chart;
}

enum class TBars { Full, NoMarks, Alone };

TKsDBChartProps BarChart(bool view3D, TBars variant = TBars::Full) {
  TKsDBChartProps chart;
  if (variant == TBars::Alone) {
    chart.Title.Visible = false;
    chart.Legend.Visible = false;
    chart.GradientVisible = false;
    chart.AxisVisible = false;
  }
  chart.Title.Text = u"Bars";
  chart.View3D = view3D;
  TDBChartSeries& s = chart.Series.emplace_back();
  s.Part = NewChartSeriesPart(skBar);
  s.Common.Title = u"Bars";
  s.Common.HorizAxis = 1;
  s.Common.Marks.Visible = variant == TBars::Full;
  for (int i = 0; i < kBars; ++i) s.Points.push_back({double(i), Wave(i * 200), u""});
  return chart;
}

void Draw(QImage& image, const TKsDBChartProps& chart) {
  QPainter painter(&image);
  RenderChart(chart, painter, image.rect());
  benchmark::DoNotOptimize(image.constBits());
}

void FloorLine(QImage& image) {
  QPolygonF points;
  points.reserve(kLinePoints);
  for (int i = 0; i < kLinePoints; ++i)
    points << QPointF(20 + i * 760.0 / kLinePoints, 580 - Wave(i) * 560 / 1100);
  QPainter painter(&image);
  painter.setPen(QPen(Qt::red, 1));
  painter.drawPolyline(points);
  benchmark::DoNotOptimize(image.constBits());
}

void FloorBars(QImage& image) {
  QPainter painter(&image);
  for (int i = 0; i < kBars; ++i) {
    const int h = static_cast<int>(Wave(i * 200) * 560 / 1100);
    painter.fillRect(QRect(20 + i * 15, 580 - h, 10, h), Qt::red);
  }
  benchmark::DoNotOptimize(image.constBits());
}

QImage NewImage() {
  QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

// Round 0 is not counted (fonts and Qt's caches are made then). Microseconds per picture.
void PrintRounds(int rounds) {
  const TKsDBChartProps line = LineChart(false), line3D = LineChart(true), bars = BarChart(false),
                        bars3D = BarChart(true), plainBars = BarChart(false, TBars::NoMarks),
                        bareBars = BarChart(false, TBars::Alone);
  QImage image = NewImage();
  struct TPart {
    const char* Name;
    std::function<void()> Draw;
    std::vector<double> Us;
  } parts[] = {{"line", [&] { Draw(image, line); }, {}},
               {"line floor", [&] { FloorLine(image); }, {}},
               {"bars with marks", [&] { Draw(image, bars); }, {}},
               {"bars floor", [&] { FloorBars(image); }, {}},
               {"line 3-D", [&] { Draw(image, line3D); }, {}},
               {"bars 3-D", [&] { Draw(image, bars3D); }, {}},
               {"bars without marks", [&] { Draw(image, plainBars); }, {}},
               {"bars alone", [&] { Draw(image, bareBars); }, {}}};
  for (int round = 0; round <= rounds; ++round)
    for (TPart& part : parts) {
      const double start = bench::ThreadCpuUs();
      for (int k = 0; k < 5; ++k) part.Draw();
      if (round > 0) part.Us.push_back((bench::ThreadCpuUs() - start) / 5);
    }
  std::printf("median of %d rounds, us of processor time per picture:", rounds);
  for (const TPart& part : parts) std::printf(" %s %.0f;", part.Name, bench::Median(part.Us));
  std::printf(" line/floor %.2f, bars/floor %.2f\n",
              bench::Median(parts[0].Us) / bench::Median(parts[1].Us),
              bench::Median(parts[2].Us) / bench::Median(parts[3].Us));
}

}  // namespace

// The only argument, when given, is the number of rounds.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
  if (argc > 2 || rounds < 1) {
    std::fprintf(stderr, "usage: chart_bench [rounds]\n");
    return 2;
  }
  PrintRounds(rounds);
  return 0;
}
