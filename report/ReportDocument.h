#pragma once
// A prepared report: pages, each a display list of items placed in page units (1/720 inch) from
// the page's top-left corner. Every output (the painter of pages behind PDF, printing and the
// preview; the text grid; comma-separated values) reads these lists and nothing else, so a new
// output is a new reader of them, not a second way of laying out the report.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <variant>
#include <vector>

class QTextDocument;

namespace ks {

struct TKsDBChartProps;

// Page units per inch: fine enough for text placement, and whole numbers for every point size.
inline constexpr double kReportUnitsPerInch = 720.0;
inline constexpr double kReportUnitsPerMm = kReportUnitsPerInch / 25.4;

enum class TReportAlign { Left, Right, Center };

// A line of text (or a word-wrapped block) in a rectangle.
struct TReportText {
  QString Text;
  QFont Font;  // pixel size in page units
  QColor Color;
  TReportAlign Align = TReportAlign::Left;
  bool WordWrap = false;
};

// A rectangle, ellipse or line with a pen and a brush.
struct TReportShape {
  // In the order of the stored shape numbers.
  enum Kind { Rectangle, Ellipse, VerticalLine, HorizontalLine, TopAndBottom, RightAndLeft,
              RoundRectangle, LeftDiagonal, RightDiagonal };
  Kind Shape = Rectangle;
  QColor PenColor = Qt::black;
  double PenWidth = 1;  // page units
  Qt::PenStyle PenStyle = Qt::SolidLine;
  QColor BrushColor = Qt::white;
  Qt::BrushStyle BrushStyle = Qt::SolidPattern;
};

// A background fill (an element's colour behind its content).
struct TReportFill {
  QColor Color;
};

// The sides of an element's frame.
struct TReportFrameLines {
  QColor Color = Qt::black;
  double Width = 1;  // page units
  Qt::PenStyle Style = Qt::SolidLine;
  bool Left = false, Top = false, Right = false, Bottom = false;
};

// A picture, already fitted into its rectangle.
struct TReportPicture {
  QImage Image;
};

// Formatted text; `PlainText` is what text outputs write.
struct TReportRichText {
  // Laid out at the rectangle's width. Drawing lays it out again, so one document is painted
  // by one thread at a time.
  std::shared_ptr<QTextDocument> Document;
  double Scale = 1;  // page units per unit of the document's layout
  QString PlainText;
};

// A chart drawn at output time, so vector outputs keep it as lines and text.
struct TReportChart {
  std::shared_ptr<const TKsDBChartProps> Chart;
  QSizeF FormSize;  // the chart's size on its form, in pixels; drawn at that size, scaled
};

struct TReportItem {
  QRectF Rect;       // page units
  int BandLine = 0;  // the printed band it belongs to, counted from 1 across the document
  std::variant<TReportText, TReportShape, TReportFill, TReportFrameLines, TReportPicture,
               TReportRichText, TReportChart>
      Content;
};

struct TReportPage {
  QSizeF Size;  // page units
  std::vector<TReportItem> Items;
};

struct TReportDocument {
  QString Title;
  std::vector<TReportPage> Pages;
};

// The text an item shows, for the outputs that write text only; false for items without text.
inline bool ReportItemText(const TReportItem& item, QString& text) {
  if (const auto* run = std::get_if<TReportText>(&item.Content)) {
    text = run->Text;
    return true;
  }
  if (const auto* rich = std::get_if<TReportRichText>(&item.Content)) {
    text = rich->PlainText;
    return true;
  }
  return false;
}

// Page units for a length in pixels on the report's form at 96 per inch.
inline constexpr double FormPixelsToUnits(double pixels) {
  return pixels * kReportUnitsPerInch / 96.0;
}

}  // namespace ks
