/*
 * Shows a PDF file named by the record inside a framed box. Load resolves the name against the
 * project folder and checks that the file exists. It then makes the document view on first need
 * and either shows the document with its tool bar or puts a message in its place. MakeView builds
 * the view once from the PDF module's factory, inserts the tool bar above it and wires the page
 * and zoom controls to GoToPage and SetZoom. The view's page-change callback and GoToPage both end
 * in ShowPageNumber, which keeps the spin box and arrows in step. loaded_ and missing_ record the
 * last name tried and a module failure, so neither is repeated needlessly.
 */
#include "objects/PdfReaderControl.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/platform/ProjectPaths.h"
#include "objects/ControlEvents.h"
#include "objects/PlayerBox.h"

namespace ks {
namespace {

// One entry of the zoom box: its label, and the mode and factor handed together to the view's
// SetZoom; the two fit modes carry 1.0.
struct TZoomChoice {
  const char* Text;
  IPdfView::TZoomMode Mode;
  double Factor;
};

// In the order of TKsPDFReader::TZoom.
constexpr TZoomChoice kZooms[] = {
    {"Fit width", IPdfView::TZoomMode::FitWidth, 1.0},
    {"Fit page", IPdfView::TZoomMode::FitPage, 1.0},
    {"50%", IPdfView::TZoomMode::Custom, 0.5},
    {"75%", IPdfView::TZoomMode::Custom, 0.75},
    {"100%", IPdfView::TZoomMode::Custom, 1.0},
    {"125%", IPdfView::TZoomMode::Custom, 1.25},
    {"150%", IPdfView::TZoomMode::Custom, 1.5},
    {"200%", IPdfView::TZoomMode::Custom, 2.0},
};

// Wraps a file name in double quotes for the messages, e.g. report.pdf becomes "report.pdf".
QString Quoted(std::u16string_view name) {
  return QStringLiteral("\"%1\"").arg(QString::fromStdU16String(std::u16string(name)));
}

}  // namespace

// At first only the message label sits in the layout; MakeView inserts the tool bar and document
// view above it when a running reader first shows a file.
TKsPDFReader::TKsPDFReader(TKsObject& object, const TViewContext& context, QWidget* parent)
    : QFrame(parent), TKsControl(object, context), layout_(new QVBoxLayout(this)),
      message_(new QLabel(this)) {
  setAutoFillBackground(true);
  // No margins or spacing, so the tool bar, view and message fill the box edge to edge.
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  StylePlayerMessage(*message_);
  layout_->addWidget(message_);
}

TKsPDFReader::~TKsPDFReader() = default;

// Before MakeView there is no view, so only the box and the message report the mouse; afterwards
// the view's surface is added.
TEventWidgets TKsPDFReader::EventWidgets() {
  TEventWidgets widgets{this, message_};
  if (view_) widgets.push_back(view_->Surface());
  return widgets;
}

void TKsPDFReader::ApplyProperties() {
  const TKsPDFReaderProps& p = Props();
  ApplyPlayerBox(*this, p.Color, p.BorderStyle);
  // loaded_ starts unset, so the first running apply always loads, even for an empty name; later
  // applies load only when the record's name differs from the last one tried.
  if (Context().Running && loaded_ != p.FileName) Load();
}

std::optional<TKsValue> TKsPDFReader::ReadLiveValue(std::u16string_view property) {
  // Any other property gives nullopt.
  if (property != u"[FileName]") return std::nullopt;
  return TKsValue::OfString(Props().FileName);
}

bool TKsPDFReader::WriteLiveValue(std::u16string_view property, const TKsValue& value) {
  // Other properties and non-string values are refused; a string goes through SetFileName, so
  // while running the new file shows at once.
  if (property != u"[FileName]" || value.Kind != vkString) return false;
  SetFileName(value.String);
  return true;
}

void TKsPDFReader::SetFileName(std::u16string_view name) {
  Props().FileName = std::u16string(name);
  if (Context().Running) Load();
}

void TKsPDFReader::Load() {
  const std::u16string& name = Props().FileName;
  // The name is recorded before any check, so a missing or unreadable file is not retried on every
  // apply until the name changes.
  loaded_ = name;
  if (name.empty()) {
    // No file: the empty box.
    message_->hide();
    // Before MakeView there is no view or tool bar to hide.
    if (view_) {
      view_->Close();
      view_->Widget()->hide();
      toolBar_->hide();
    }
    return;
  }
  const QString path = QString::fromStdString(ResolveStoredPath(Context().ProjectFolder, name));
  // The file is checked before the module is touched, so a missing file is reported even where the
  // module is absent.
  if (!QFileInfo(path).isFile()) {
    ShowMessage(QStringLiteral("The file %1 was not found.").arg(Quoted(name)));
    return;
  }
  if (!MakeView()) {
    ShowMessage(missing_);
    return;
  }
  switch (view_->Load(path)) {
    case IPdfView::TLoad::Loaded:
      break;
    case IPdfView::TLoad::Protected:
      ShowMessage(QStringLiteral("The file %1 is protected by a password.").arg(Quoted(name)));
      return;
    case IPdfView::TLoad::Unreadable:
      ShowMessage(QStringLiteral("The file %1 cannot be shown: it is not a PDF document or it is "
                                 "damaged.").arg(Quoted(name)));
      return;
  }
  // The spin box counts from 1 where the view counts from 0, and keeps a range of at least 1..1
  // even for a document with no pages.
  page_->setRange(1, std::max(1, view_->PageCount()));
  pageCount_->setText(QStringLiteral("/ %1").arg(view_->PageCount()));
  // GoToPage ignores page 0 when the document has no pages, so ShowPageNumber follows to refresh
  // the spin box and arrows in any case.
  GoToPage(0);
  ShowPageNumber();
  message_->hide();
  toolBar_->show();
  view_->Widget()->show();
}

// After a failure missing_ is non-empty, so the module is asked only once.
bool TKsPDFReader::MakeView() {
  if (view_) return true;
  if (!missing_.isEmpty()) return false;
  QString error;
  IPdfFactory* factory = PdfModule(&error);
  if (!factory) {
    missing_ = QStringLiteral("PDF documents cannot be shown here: the PDF module is missing (") +
               error + QStringLiteral(").");
    return false;
  }
  view_.reset(factory->CreateView(this));

  toolBar_ = new QWidget(this);
  toolBar_->setAutoFillBackground(true);
  // The tool bar takes the button colour as its background, setting it apart from the box's own
  // colour.
  QPalette face = toolBar_->palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  toolBar_->setPalette(face);
  auto* row = new QHBoxLayout(toolBar_);
  row->setContentsMargins(2, 1, 2, 1);
  row->setSpacing(2);
  prior_ = new QToolButton(toolBar_);
  prior_->setArrowType(Qt::LeftArrow);
  prior_->setToolTip(QStringLiteral("Previous page"));
  page_ = new QSpinBox(toolBar_);
  page_->setButtonSymbols(QAbstractSpinBox::NoButtons);
  page_->setAlignment(Qt::AlignRight);
  // Without keyboard tracking the spin box reports a page only when editing finishes, not at each
  // typed digit.
  page_->setKeyboardTracking(false);
  pageCount_ = new QLabel(toolBar_);
  next_ = new QToolButton(toolBar_);
  next_->setArrowType(Qt::RightArrow);
  next_->setToolTip(QStringLiteral("Next page"));
  zoom_ = new QComboBox(toolBar_);
  for (const TZoomChoice& z : kZooms) zoom_->addItem(QString::fromLatin1(z.Text));
  row->addWidget(prior_);
  row->addWidget(page_);
  row->addWidget(pageCount_);
  row->addWidget(next_);
  row->addStretch(1);
  row->addWidget(zoom_);
  // Click focus only, so tabbing through the form does not stop on the tool bar's controls.
  for (QWidget* w : std::initializer_list<QWidget*>{prior_, page_, next_, zoom_})
    w->setFocusPolicy(Qt::ClickFocus);

  // Tool bar at row 0 and view at row 1 with stretch 1: the message stays last and the view takes
  // the spare height.
  layout_->insertWidget(0, toolBar_);
  layout_->insertWidget(1, view_->Widget(), 1);

  connect(prior_, &QToolButton::clicked, this, [this] { GoToPage(CurrentPage() - 1); });
  connect(next_, &QToolButton::clicked, this, [this] { GoToPage(CurrentPage() + 1); });
  // ShowPageNumber blocks this spin box's signals while setting it, so only the user's edits reach
  // GoToPage.
  connect(page_, &QSpinBox::valueChanged, this, [this](int page) { GoToPage(page - 1); });
  // The combo index is a TZoom value because kZooms and the enum share their order.
  connect(zoom_, &QComboBox::activated, this,
          [this](int index) { SetZoom(static_cast<TZoom>(index)); });
  view_->OnPageChanged([this] { ShowPageNumber(); });
  // Every new view starts at Fit width.
  SetZoom(zFitWidth);
  // The document's surface reports the mouse as the box does.
  InstallControlEvents(*this);
  return true;
}

// The loaded document is closed and the view and tool bar hidden first, so a message never shows
// beside an older document.
void TKsPDFReader::ShowMessage(const QString& text) {
  if (view_) {
    view_->Close();
    view_->Widget()->hide();
    toolBar_->hide();
  }
  message_->setText(text);
  message_->show();
}

void TKsPDFReader::SetZoom(TZoom zoom) {
  // Ignored before there is a view and for indices outside kZooms; e.g. z125 (index 5) reaches the
  // view as Custom with factor 1.25.
  if (!view_ || zoom < 0 || zoom >= static_cast<int>(std::size(kZooms))) return;
  const TZoomChoice& z = kZooms[zoom];
  view_->SetZoom(z.Mode, z.Factor);
  zoom_->setCurrentIndex(zoom);
}

void TKsPDFReader::GoToPage(int page) {
  // PageCount is 0 without a view, so every page is then out of range and ignored; the arrows at
  // either end do nothing for the same reason.
  if (page < 0 || page >= PageCount()) return;
  view_->GoToPage(page);
  ShowPageNumber();
}

void TKsPDFReader::ShowPageNumber() {
  if (!view_) return;
  const int page = CurrentPage();
  // Blocks valueChanged while the value is set, so showing the page does not call GoToPage again.
  const QSignalBlocker quiet(page_);
  page_->setValue(page + 1);
  // e.g. with 5 pages, on page index 4 only the previous arrow is enabled.
  prior_->setEnabled(page > 0);
  next_->setEnabled(page + 1 < PageCount());
}

// Until MakeView made the view these return neutral values: 0 pages, page 0, factor 1.0, no
// widget.
int TKsPDFReader::PageCount() const { return view_ ? view_->PageCount() : 0; }

int TKsPDFReader::CurrentPage() const { return view_ ? view_->CurrentPage() : 0; }

double TKsPDFReader::ZoomFactor() const { return view_ ? view_->ZoomFactor() : 1.0; }

QWidget* TKsPDFReader::View() const { return view_ ? view_->Widget() : nullptr; }

// Empty while the label is hidden, so the text of an earlier message is not reported.
QString TKsPDFReader::Message() const { return message_->isHidden() ? QString() : message_->text(); }

}  // namespace ks
