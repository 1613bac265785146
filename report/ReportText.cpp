// The text and comma-separated outputs: the texts of the display lists without their looks.
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "report/ReportDocument.h"
#include "report/ReportExport.h"

namespace ks {

namespace {

constexpr double kCellWidth = kReportUnitsPerInch / 10;
constexpr double kCellHeight = kReportUnitsPerInch / 6;
// Nothing wider or longer than this many cells is laid out, whatever the page claims.
constexpr int kMaxCells = 2000;

int Cell(double at, double size) {
  return std::clamp(static_cast<int>(std::floor(at / size + 0.25)), 0, kMaxCells);
}

QString CsvField(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
      !text.contains(u'\r'))
    return text;
  QString quoted = text;
  quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

}  // namespace

QString ReportText(const TReportDocument& document) {
  struct Placed {
    int row, column, width;
    TReportAlign align;
    QString line;
  };
  QString out;
  for (const TReportPage& page : document.Pages) {
    std::vector<Placed> placed;
    for (const TReportItem& item : page.Items) {
      QString text;
      if (!ReportItemText(item, text) || text.isEmpty()) continue;
      const auto* run = std::get_if<TReportText>(&item.Content);
      const TReportAlign align = run ? run->Align : TReportAlign::Left;
      const int column = Cell(item.Rect.left(), kCellWidth);
      const int width = std::max(1, Cell(item.Rect.width(), kCellWidth));
      int row = Cell(item.Rect.top(), kCellHeight);
      for (const QString& line : text.split(u'\n')) {
        if (row >= kMaxCells) break;
        placed.push_back({row++, column, width, align, line});
      }
    }
    // Proportional text is narrower than the grid's cells, so a left-aligned text may run on
    // past its own width up to the next text of its line.
    std::vector<QString> grid;
    for (const Placed& p : placed) {
      int room = kMaxCells - p.column;
      for (const Placed& other : placed)
        if (other.row == p.row && other.column > p.column)
          room = std::min(room, other.column - p.column - 1);
      const int limit = p.align == TReportAlign::Left ? std::max(p.width, room) : p.width;
      QString line = p.line.left(std::max(1, limit));
      int column = p.column;
      if (line.size() < p.width) {
        const int spare = static_cast<int>(p.width - line.size());
        if (p.align == TReportAlign::Right) column += spare;
        else if (p.align == TReportAlign::Center) column += spare / 2;
      }
      if (static_cast<int>(grid.size()) <= p.row) grid.resize(p.row + 1);
      QString& target = grid[p.row];
      if (target.size() < column + line.size())
        target = target.leftJustified(column + line.size(), u' ');
      target.replace(column, line.size(), line);
    }
    for (QString& line : grid) {
      while (line.endsWith(u' ')) line.chop(1);
      out += line + u'\n';
    }
    out += u'\f';
  }
  return out;
}

QString ReportCsv(const TReportDocument& document) {
  QString out;
  for (const TReportPage& page : document.Pages) {
    // Row by band line, then by top edge; within a row by left edge.
    std::map<std::tuple<int, long long>, std::vector<std::pair<double, QString>>> rows;
    for (const TReportItem& item : page.Items) {
      QString text;
      if (!ReportItemText(item, text)) continue;
      rows[{item.BandLine, std::llround(item.Rect.top())}].emplace_back(item.Rect.left(), text);
    }
    for (auto& [key, cells] : rows) {
      std::stable_sort(cells.begin(), cells.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      QStringList fields;
      for (const auto& cell : cells) fields << CsvField(cell.second);
      out += fields.join(u',') + QStringLiteral("\r\n");
    }
  }
  return out;
}

}  // namespace ks
