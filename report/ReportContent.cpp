/*
 * Turns the bound controls of a report band into a list of positioned drawing items: fills, frame
 * lines, text runs, pictures, rich text, shapes and charts. ReportControlItems picks a builder by
 * the control's kind. Each builder reads its content from the bound dataset, the record or the
 * print state and appends items in the order they are to be drawn. Rectangles come from form
 * pixels converted to report units. Each builder returns the bottom of what it placed; this lies
 * below the control's rectangle when a text or rich text stretched, so the caller can grow the
 * band.
 */
#include "report/ReportContent.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "core/objects/kinds/ContainerKinds.h"
#include "core/objects/kinds/DataKinds.h"
#include "core/text/Format.h"
#include "render/Caption.h"
#include "render/Color.h"
#include "render/Font.h"
#include "render/PanelBackground.h"
#include "render/PictureImage.h"
#include "render/RichText.h"

namespace ks {

namespace {

template <class Props>
const Props* PropsOf(const TKsObject& object) {
  return object.ObjectType == Props::kKind ? static_cast<const Props*>(object.Props.get())
                                           : nullptr;
}

QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

// A zero or negative width or height counts as one pixel, so no control gets an empty rectangle.
QRectF ControlRect(const TKsObject& object) {
  return QRectF(FormPixelsToUnits(object.Left), FormPixelsToUnits(object.Top),
                FormPixelsToUnits(std::max(object.Width, 1)),
                FormPixelsToUnits(std::max(object.Height, 1)));
}

TReportAlign AlignOf(std::uint8_t alignment) {
  switch (alignment) {
    case kAlignRight: return TReportAlign::Right;
    case kAlignCenter: return TReportAlign::Center;
    default: return TReportAlign::Left;
  }
}

// Stored codes map to Qt pen styles, and any unknown code is drawn solid; code 5 is no pen, which
// ReportLookItems treats as no frame.
Qt::PenStyle PenStyleOf(std::uint8_t style) {
  switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

Qt::BrushStyle BrushStyleOf(std::uint8_t style) {
  switch (style) {
    case 1: return Qt::NoBrush;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::FDiagPattern;
    case 5: return Qt::BDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
  }
}

// Widths are clamped to 1..100 pixels before conversion, so a zero or negative width still draws a
// one-pixel line.
double LineWidth(std::int32_t pixels) {
  return FormPixelsToUnits(std::clamp(pixels, 1, 100));
}

// The content is taken by value and moved into the item, so callers can pass temporaries of any
// content type.
void Add(std::vector<TReportItem>& items, const QRectF& rect, auto content) {
  TReportItem item;
  item.Rect = rect;
  item.Content = std::move(content);
  items.push_back(std::move(item));
}

// A text control: its look, then the text; stretches downwards when asked to and wrapping.
double TextItems(const TReportTextLook& look, QString text, QRectF rect, double bandWidth,
                 std::vector<TReportItem>& items) {
  // AlignToBand widens the text to the whole band from x = 0, keeping its top and height.
  if (look.AlignToBand) rect = QRectF(0, rect.top(), bandWidth, rect.height());
  TReportText run;
  run.Text = std::move(text);
  run.Font = ReportQFont(look.Font);
  run.Color = FontColor(look.Font);
  run.Align = AlignOf(look.Alignment);
  run.WordWrap = look.WordWrap;
  // The text is measured in an almost unbounded height at the control's width; the height only
  // grows, rounded up, so short text keeps the box. Empty text never stretches.
  if (look.AutoStretch && !run.Text.isEmpty()) {
    const QFontMetricsF metrics(run.Font);
    const int flags = run.WordWrap ? Qt::TextWordWrap : 0;
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, rect.width(), 1e9), flags, run.Text);
    rect.setHeight(std::max(rect.height(), std::ceil(needed.height())));
  }
  if (!look.Transparent) ReportLookItems(look, rect, items);
  else ReportLookItems(TReportLook{clWhite, look.Font, look.Frame}, rect, items);
  Add(items, rect, std::move(run));
  return rect.bottom();
}

// A picture placed as an image control places it: stretched over the rectangle, centred, or at
// its top-left corner, cut to the rectangle.
void PictureItems(const QImage& image, bool center, bool stretch, const QRectF& rect,
                  std::vector<TReportItem>& items) {
  if (image.isNull()) return;
  QRectF target = rect;
  QImage shown = image;
  // An unstretched picture keeps its natural size in report units, placed at the top left or
  // centred on the rectangle, and is then cut to the rectangle.
  if (!stretch) {
    const QSizeF size(FormPixelsToUnits(image.width()), FormPixelsToUnits(image.height()));
    target = QRectF(rect.topLeft(), size);
    if (center) target.moveCenter(rect.center());
    const QRectF visible = target.intersected(rect);
    if (visible.isEmpty()) return;
    if (visible != target) {
      // The scale is image pixels per report unit, and the visible part's offsets times it give
      // the source rectangle, truncated to whole pixels. For a 200-pixel-wide image whose visible
      // part starts a quarter of the way across, the source starts at pixel 50.
      const double scale = image.width() / target.width();
      const QRect source((visible.left() - target.left()) * scale,
                         (visible.top() - target.top()) * scale, visible.width() * scale,
                         visible.height() * scale);
      shown = image.copy(source);
      target = visible;
    }
  }
  Add(items, target, TReportPicture{std::move(shown)});
}

// Null when the dataset is missing or inactive, the field is absent or null, or its bytes do not
// decode as an image.
QImage FieldImage(const db::DataSet* dataset, const std::u16string& fieldName) {
  if (!dataset || !dataset->IsActive()) return {};
  const db::Field* field = dataset->FindField(Q(fieldName));
  if (!field || field->IsNull()) return {};
  const QByteArray bytes = field->Value().toByteArray();
  QImage image = QImage::fromData(bytes);
  return image;
}

// Rich text (RTF, or plain text when the bytes are not RTF), laid out in form pixels as the
// rich-edit control lays it out on the form, at the rectangle's width, and scaled to the page.
double RichTextItems(const QByteArray& bytes, const TReportLook& look, std::uint8_t alignment,
                     bool stretch, QRectF rect, std::vector<TReportItem>& items) {
  // Report units per form pixel. The document is laid out in form pixels (width divided by
  // kScale), and its height is scaled back by kScale.
  constexpr double kScale = FormPixelsToUnits(1);
  auto document = std::make_shared<QTextDocument>();
  document->setDefaultFont(ToQFont(look.Font));
  // Bytes that ReadRtf rejects are shown as UTF-8 plain text.
  if (!ReadRtf(bytes, *document)) document->setPlainText(QString::fromUtf8(bytes));
  QTextOption option = document->defaultTextOption();
  option.setAlignment(alignment == kAlignRight    ? Qt::AlignRight
                      : alignment == kAlignCenter ? Qt::AlignHCenter
                                                  : Qt::AlignLeft);
  document->setDefaultTextOption(option);
  // A zero margin makes the measured height that of the text alone.
  document->setDocumentMargin(0);
  document->setTextWidth(rect.width() / kScale);
  // Stretching only grows the rectangle, rounded up to a whole unit.
  if (stretch)
    rect.setHeight(std::max(rect.height(), std::ceil(document->size().height() * kScale)));
  ReportLookItems(look, rect, items);
  TReportRichText rich;
  rich.PlainText = document->toPlainText();
  // PlainText is read before the document moves into the item, which then holds the only shared
  // reference made here.
  rich.Document = std::move(document);
  rich.Scale = kScale;
  Add(items, rect, std::move(rich));
  return rect.bottom();
}

QImage PanelLook(const TKsObject& panel) {
  const auto* p = PropsOf<TKsPanelProps>(panel);
  if (!p) return {};
  // The panel is drawn in form pixels, each side clamped to 1..4000, so an empty or huge panel
  // still gives a bounded image.
  QImage image(std::clamp(panel.Width, 1, 4000), std::clamp(panel.Height, 1, 4000),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  const QImage picture = PictureToImage(p->Back.Picture);
  // The caption is drawn through a callback passed to PaintPanelBackground, and only when it is
  // not empty.
  const auto caption = [&](QPainter& on) {
    if (!p->Back.Caption.empty())
      DrawCaption(on, Q(p->Back.Caption), image.rect(), true, p->Back.Layout, p->Back.Alignment,
                  ToQFont(p->Font), FontColor(p->Font));
  };
  PaintPanelBackground(painter, p->Back, p->Color, image.rect(),
                       picture.isNull() ? nullptr : &picture, 0, 0, false, caption);
  return image;
}

void ContainerItems(const TBoundControl& control, const TKsRepContainerProps& p,
                    const QRectF& rect, std::vector<TReportItem>& items) {
  const TKsObject* contained = control.Contained;
  if (!contained) return;
  // The chart item gets its size in form pixels; target is in report units unless Stretch fills
  // the rectangle.
  const QSizeF formSize(std::max(contained->Width, 1), std::max(contained->Height, 1));
  QRectF target(rect.topLeft(),
                p.Stretch ? rect.size()
                          : QSizeF(FormPixelsToUnits(formSize.width()),
                                   FormPixelsToUnits(formSize.height())));
  // Centring applies only at natural size; a stretched target already fills the rectangle.
  if (p.Center && !p.Stretch) target.moveCenter(rect.center());
  if (const auto* chart = PropsOf<TKsDBChartProps>(*contained)) {
    // The item holds a clone of the chart's props rather than a pointer to the window's record.
    auto copy = std::shared_ptr<const TKsDBChartProps>(
        static_cast<TKsDBChartProps*>(chart->Clone().release()));
    Add(items, target, TReportChart{std::move(copy), formSize});
  } else {
    // The target is already sized and placed, so the panel image is stretched to fill it exactly.
    PictureItems(PanelLook(*contained), p.Center, true, target, items);
  }
}

// Text followed by the chosen value; an unknown Data code gives Text alone.
QString SysDataText(const TKsRepSysDataProps& p, const TReportPrintState& state) {
  QString data;
  switch (p.Data) {
    case kSysDataTime: data = Q(TimeToStr(state.Now)); break;
    case kSysDataDate: data = Q(DateToStr(state.Now)); break;
    case kSysDataDateTime: data = Q(DateTimeToStr(state.Now)); break;
    case kSysDataPageNumber: data = QString::number(state.PageNumber); break;
    case kSysDataReportTitle: data = Q(state.Title); break;
    case kSysDataDetailCount: data = QString::number(state.DetailCount); break;
    case kSysDataDetailNo: data = QString::number(state.DetailNo); break;
    default: break;
  }
  return Q(p.Text) + data;
}

}  // namespace

// A positive size is points (1/72 inch), so 12 becomes 12/72 inch in report units. A negative size
// is form pixels, so -16 becomes 16 pixels converted. The result is rounded and clamped to
// 1..20000.
QFont ReportQFont(const TFont& font) {
  QFont qfont = ToQFont(font);
  // Stored sizes are points (a negative size: pixels at 96 per inch; none: 8 points).
  const double size = font.Size > 0   ? font.Size * kReportUnitsPerInch / 72.0
                      : font.Size < 0 ? FormPixelsToUnits(-static_cast<double>(font.Size))
                                      : 8 * kReportUnitsPerInch / 72.0;
  qfont.setPixelSize(std::clamp(static_cast<int>(std::lround(size)), 1, 20000));
  return qfont;
}

void ReportLookItems(const TReportLook& look, const QRectF& rect, std::vector<TReportItem>& items) {
  const QColor fill = ToQColor(look.Color);
  // No fill item is added for clNone or pure white, so white backgrounds add nothing.
  if (look.Color != clNone && fill != QColor(Qt::white)) Add(items, rect, TReportFill{fill});
  const TReportFrame& f = look.Frame;
  // No frame item is added when no side is drawn or the style is no pen.
  if (!(f.DrawLeft || f.DrawTop || f.DrawRight || f.DrawBottom) || PenStyleOf(f.Style) == Qt::NoPen)
    return;
  TReportFrameLines lines;
  lines.Color = ToQColor(f.Color);
  lines.Width = LineWidth(f.Width);
  lines.Style = PenStyleOf(f.Style);
  lines.Left = f.DrawLeft;
  lines.Top = f.DrawTop;
  lines.Right = f.DrawRight;
  lines.Bottom = f.DrawBottom;
  Add(items, rect, lines);
}

// Empty when the dataset is missing or inactive or the field is absent. A mask applies only to
// non-null numeric and date/time fields; every other case gives the field's display text.
QString ReportFieldText(const db::DataSet* dataset, const std::u16string& fieldName,
                        const std::u16string& mask) {
  if (!dataset || !dataset->IsActive()) return {};
  const db::Field* field = dataset->FindField(Q(fieldName));
  if (!field) return {};
  if (mask.empty() || field->IsNull()) return field->DisplayText();
  switch (field->Type()) {
    case db::FieldType::Integer:
    case db::FieldType::LargeInt:
    case db::FieldType::Float:
    case db::FieldType::Currency: return Q(FormatFloat(mask, field->AsFloat()));
    case db::FieldType::Date:
    case db::FieldType::Time:
    case db::FieldType::DateTime:
      return Q(FormatDateTime(mask, db::ToDateTimeNumber(field->Value())));
    default: return field->DisplayText();
  }
}

// Kinds are tested in turn. A kind matching none adds nothing and returns the control's bottom.
double ReportControlItems(const TBoundControl& control, const TReportPrintState& state,
                          double bandWidth, std::vector<TReportItem>& items) {
  const TKsObject& object = *control.Object;
  const QRectF rect = ControlRect(object);
  if (const auto* p = PropsOf<TKsRepLabelProps>(object))
    return TextItems(*p, Q(p->Caption), rect, bandWidth, items);
  if (const auto* p = PropsOf<TKsRepDBTextProps>(object))
    return TextItems(*p, ReportFieldText(control.DataSet, p->DataField, p->Mask), rect, bandWidth,
                     items);
  if (const auto* p = PropsOf<TKsRepExprProps>(object)) {
    // The expression's text stays empty unless a sum is bound; the total itself comes from
    // state.Sum, which the caller fills.
    QString text;
    if (control.Sum.DataSet)
      text = Q(p->Mask.empty() ? FloatToStr(state.Sum) : FormatFloat(p->Mask, state.Sum));
    return TextItems(*p, text, rect, bandWidth, items);
  }
  if (const auto* p = PropsOf<TKsRepMemoProps>(object)) {
    QString lines = Q(p->Lines);
    // Only CR LF pairs become LF; a lone CR is left in the text.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return TextItems(*p, lines, rect, bandWidth, items);
  }
  if (const auto* p = PropsOf<TKsRepSysDataProps>(object)) {
    TReportTextLook look;
    // Copies only the base look part of the props; the text settings are set one by one below.
    static_cast<TReportLook&>(look) = *p;
    look.Alignment = p->Alignment;
    look.AlignToBand = p->AlignToBand;
    look.Transparent = p->Transparent;
    look.WordWrap = false;
    return TextItems(look, SysDataText(*p, state), rect, bandWidth, items);
  }
  if (const auto* p = PropsOf<TKsRepRichTextProps>(object)) {
    const QByteArray bytes(reinterpret_cast<const char*>(p->RichText.data()),
                           static_cast<qsizetype>(p->RichText.size()));
    return RichTextItems(bytes, *p, p->Alignment, p->AutoStretch, rect, items);
  }
  if (const auto* p = PropsOf<TKsRepDBRichTextProps>(object)) {
    QByteArray bytes;
    if (control.DataSet && control.DataSet->IsActive()) {
      if (const db::Field* field = control.DataSet->FindField(Q(p->DataField))) {
        const QVariant value = field->Value();
        // Byte values are used as they are; any other value is read as text and encoded as UTF-8.
        bytes = value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                        : value.toString().toUtf8();
      }
    }
    return RichTextItems(bytes, *p, p->Alignment, p->AutoStretch, rect, items);
  }
  if (const auto* p = PropsOf<TKsRepImageProps>(object)) {
    PictureItems(PictureToImage(p->Picture), p->Center, p->Stretch, rect, items);
  } else if (const auto* p = PropsOf<TKsRepDBImageProps>(object)) {
    PictureItems(FieldImage(control.DataSet, p->DataField), p->Center, p->Stretch, rect, items);
    // The frame comes after the picture and uses clWhite, so it adds only frame lines over the
    // picture, never a fill.
    ReportLookItems(TReportLook{clWhite, ReportFont(), p->Frame}, rect, items);
  } else if (const auto* p = PropsOf<TKsRepShapeProps>(object)) {
    TReportShape shape;
    // Shape codes above RightDiagonal are taken as RightDiagonal.
    shape.Shape =
        static_cast<TReportShape::Kind>(std::min<int>(p->Shape, TReportShape::RightDiagonal));
    shape.PenColor = ToQColor(p->PenColor);
    shape.PenWidth = LineWidth(p->PenWidth);
    shape.PenStyle = PenStyleOf(p->PenStyle);
    shape.BrushColor = ToQColor(p->BrushColor);
    shape.BrushStyle = BrushStyleOf(p->BrushStyle);
    Add(items, rect, shape);
    ReportLookItems(TReportLook{clWhite, ReportFont(), p->Frame}, rect, items);
  } else if (const auto* p = PropsOf<TKsRepContainerProps>(object)) {
    ContainerItems(control, *p, rect, items);
  }
  // Pictures, shapes and containers never stretch, so they end at the control's own bottom.
  return rect.bottom();
}

}  // namespace ks
