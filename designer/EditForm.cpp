/*
 * Draws a still picture of the edited form and turns mouse, key, menu and drag events on it into
 * edits of the form's object tree. It goes through the shell for focus, grid settings, prompts and
 * change notices. The picture is layered: a painted frame and caption, a flat copy of the main
 * menu, surface_ (the client area rendered to an image with the selection drawn over it), and a
 * snapshot of the status bar. Widget points become client points by subtracting ClientOrigin();
 * object Left and Top are relative to the parent's child area. mouseDownGraphic_ carries a press
 * to its release (-1 idle, 0 band or click, 1 newly picked, 2 moving or sizing), and every model
 * edit must be followed by DoRefresh(), every change of the form's size or bars by UpdateForm().
 */
#include "designer/EditForm.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <functional>

#include "core/model/Clock.h"
#include "core/objects/KindTable.h"
#include "core/objects/NewObject.h"
#include "core/objects/ObjectNaming.h"
#include "core/objects/Stacking.h"
#include "core/objects/kinds/AnimatedKinds.h"
#include "core/objects/kinds/ControlKinds.h"
#include "core/objects/kinds/MediaKinds.h"
#include "core/objects/kinds/ShapeKinds.h"
#include "core/platform/FileIo.h"
#include "core/platform/ProjectPaths.h"
#include "core/project/ObjectTemplate.h"
#include "designer/ChildObjects.h"
#include "designer/DefaultPictures.h"
#include "designer/DesignerShell.h"
#include "designer/PictureFiles.h"
#include "designer/Prompts.h"
#include "designer/TemplateStrip.h"
#include "objects/ObjectFactory.h"
#include "objects/PanelControl.h"
#include "objects/TabNotebookControl.h"
#include "player/FrameMetrics.h"
#include "player/KestrelForm.h"
#include "render/PictureImage.h"

namespace ks {

namespace {

// Builds the QString from the view's pointer and length, so the view needs no terminating zero.
QString Text(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// Kinds that take new, pasted or template objects inside them when their body is under the point;
// GetTopParentObject and PasteTarget use this.
bool IsContainerKind(TObjectType kind) {
  switch (kind) {
    case otPanel:
    case otTabSheet:
    case otGroupBox:
    case otScrollBox:
    case otReport:
    case otRepBand:
    case otRepSubDetailBand: return true;
    default: return false;
  }
}

// Kinds placed on the form's root at the clicked point, whatever lies there.
bool GoesOnRoot(TObjectType kind) {
  return kind == otTimer || kind == otDBQuery || kind == otDBTable || kind == otReport;
}

// Relies on the enum order: every kind from otRepLabel to otRepContainer counts, both ends
// included, so a kind declared between them counts too.
bool IsReportContent(TObjectType kind) { return kind >= otRepLabel && kind <= otRepContainer; }

// Walks the objects below `parent` from the top of the z-order down: last child first, and the
// children of each object before the object itself. Stops when `visit` returns true.
bool WalkTopFirst(TKsObject& parent, const std::function<bool(TKsObject&)>& visit,
                  const std::function<bool(const TKsObject&)>& skip) {
  // Children are listed back to front (ApplyStackOrder raises them in list order). Walking in
  // reverse, with a child's subtree before the child itself, therefore meets what is painted on
  // top first. A skipped object's whole subtree is left out, and a true from any depth stops the
  // whole walk.
  for (auto it = parent.Objects.rbegin(); it != parent.Objects.rend(); ++it) {
    TKsObject& child = **it;
    if (skip && skip(child)) continue;
    if (WalkTopFirst(child, visit, skip)) return true;
    if (visit(child)) return true;
  }
  return false;
}

// Every object below `parent`, parents before their children.
void WalkAll(TKsObject& parent, const std::function<void(TKsObject&)>& visit) {
  // Unlike WalkTopFirst, this never stops early and goes from the front of each list.
  for (auto& child : parent.Objects) {
    visit(*child);
    WalkAll(*child, visit);
  }
}

// The desktop's icon of a file, as a PNG picture; nothing when the desktop has none.
std::optional<TPicture> FileIconPicture(const QString& path, int size) {
  const QIcon icon = QFileIconProvider().icon(QFileInfo(path));
  const QPixmap pixmap = icon.pixmap(size, size);
  // The provider can give an icon with no pixmap at the asked size.
  if (pixmap.isNull()) return std::nullopt;
  TPicture picture = ImagePicture(pixmap.toImage());
  if (picture.Empty()) return std::nullopt;
  return picture;
}

// The caption of each clickable kind that DoFileDrop turns into a link, or null for any other
// kind. The static casts hold only while Props matches ObjectType, which DoFileDrop checks first.
std::u16string* LinkCaption(TKsObject& o) {
  switch (o.ObjectType) {
    case otStandardButton: return &static_cast<TKsStandardButtonProps&>(*o.Props).Caption;
    case otImageButton: return &static_cast<TKsImageButtonProps&>(*o.Props).Caption;
    case otSimpleText: return &static_cast<TKsSimpleTextProps&>(*o.Props).Caption;
    case otFadeButton: return &static_cast<TKsFadeButtonProps&>(*o.Props).Caption;
    case otLabel: return &static_cast<TKsLabelProps&>(*o.Props).Caption;
    default: return nullptr;
  }
}

// The property that a dropped file's path becomes, for the kinds that only keep the path.
std::u16string* DroppedPathField(TKsObject& o) {
  // Null for kinds that keep no path; the casts need Props to match ObjectType, as in LinkCaption.
  switch (o.ObjectType) {
    case otSlideShow: return &static_cast<TKsSlideShowProps&>(*o.Props).Folder;
    case otWebBrowser: return &static_cast<TKsWebBrowserProps&>(*o.Props).Address;
    case otMediaPlayer: return &static_cast<TKsMediaPlayerProps&>(*o.Props).MediaFile;
    case otFlashPlayer: return &static_cast<TKsFlashPlayerProps&>(*o.Props).MovieFile;
    case otPDFReader: return &static_cast<TKsPDFReaderProps&>(*o.Props).FileName;
    default: return nullptr;
  }
}

}  // namespace

// With no clipboard given, the widget's own systemClipboard_ is used, so clipboard_ is never null.
// UpdateForm() at the end sizes the widget and renders the surface at once, so the shell must
// already hold an edited form.
TEditForm::TEditForm(IDesignerShell& shell, const QString& objectsFormat,
                     IObjectClipboard* clipboard, QWidget* parent)
    : QWidget(parent),
      shell_(shell),
      objectsMime_(ClipboardMimeType(objectsFormat)),
      clipboard_(clipboard ? clipboard : &systemClipboard_) {
  setObjectName(QStringLiteral("EditForm"));
  // Tracking lets moves without a button reach SurfaceMouseMove, which sets the cursor for the
  // handle under it.
  setMouseTracking(true);
  // Key events reach KeyDown only while this widget has focus, which a click (and
  // SurfaceMouseDown) gives it.
  setFocusPolicy(Qt::ClickFocus);
  setAcceptDrops(true);
  UpdateForm();
}

TEditForm::~TEditForm() = default;

// ---- the edited form

TKestrelForm& TEditForm::Form() const { return shell_.EditedForm(); }
TKsObject& TEditForm::Root() const { return Form().Root(); }
QWidget* TEditForm::Client() const { return Form().ScrollBox1(); }

// The widget point where the client area's corner is drawn: past the left and top frame and below
// the menu strip. Subtracting it turns a widget point into a client point.
QPoint TEditForm::ClientOrigin() const {
  const TFrameMetrics& frame = FrameMetricsOf(Form().BorderStyle());
  return QPoint(frame.Left, frame.Top + menuHeight_);
}

// An object without a widget, or whose widget lies outside the client area, gets (0,0).
QPoint TEditForm::GetControlPoint(const TKsObject& object) const {
  QWidget* w = WidgetOf(object);
  if (!w || (w != Client() && !Client()->isAncestorOf(w))) return {};
  return w->mapTo(Client(), QPoint(0, 0));
}

// In client coordinates. The size comes from the widget, not from the model's Width and Height,
// and an object without a widget gets an empty rectangle.
QRect TEditForm::GetControlRect(const TKsObject& object) const {
  QWidget* w = WidgetOf(object);
  if (!w) return {};
  return QRect(GetControlPoint(object), w->size());
}

// A sheet counts as inactive only when both controls have the expected types and its page index is
// not the active one; any other object is never inactive.
bool TEditForm::IsInactiveSheet(const TKsObject& object) const {
  if (object.ObjectType != otTabSheet || !object.Parent) return false;
  auto* notebook = dynamic_cast<TKsTabNotebook*>(ControlOf(*object.Parent));
  auto* sheet = dynamic_cast<TKsTabSheet*>(ControlOf(object));
  return notebook && sheet && notebook->PageIndexOf(*sheet) != notebook->ActivePageIndex();
}

// Clips the object's rectangle by each ancestor's in turn, so a part hidden by a smaller parent
// can't be hit. A child at (10,10) sized 100x100, in a parent at (0,0) sized 50x50, keeps (10,10)
// sized 40x40. Any inactive sheet on the way gives an empty rectangle.
QRect TEditForm::GetControlKsObjectVisibleRect(const TKsObject& object) const {
  if (IsInactiveSheet(object)) return {};
  QRect visible = GetControlRect(object);
  for (const TKsObject* a = object.Parent; a; a = a->Parent) {
    if (IsInactiveSheet(*a)) return {};
    visible &= GetControlRect(*a);
  }
  return visible;
}

// HitTestObject gets both rectangles and the selected flag. Results above kHitBody are handles,
// kHitBody is the body, and kHitNone is a miss.
int TEditForm::GetPointAtKsObject(const TKsObject& object, QPoint p) const {
  return HitTestObject(GetControlRect(object), GetControlKsObjectVisibleRect(object),
                       object.Selected, p);
}

// Where the container's children have their (0,0), in client coordinates. A control with a child
// area maps its ChildOrigin() from that area; other containers use their own corner. DoAddKsObject
// and DoTemplateDrop subtract it from the drop point to get Left and Top.
QPoint TEditForm::ChildOriginOf(const TKsObject& container) const {
  TKsControl* control = ControlOf(container);
  QWidget* area = control ? control->ChildArea() : nullptr;
  if (!area) return GetControlPoint(container);
  return area->mapTo(Client(), control->ChildOrigin());
}

// The room children may take, used to keep dragged objects inside and to place pasted ones;
// without a child area, the model's Width and Height are used.
QSize TEditForm::ChildAreaSize(const TKsObject& container) const {
  TKsControl* control = ControlOf(container);
  QWidget* area = control ? control->ChildArea() : nullptr;
  if (!area) return QSize(container.Width, container.Height);
  return area->contentsRect().size();
}

// The topmost object whose visible rectangle holds p, skipping sheets not on view together with
// all their objects; null when p is over no object.
TKsObject* TEditForm::GetTopObject(QPoint p) {
  TKsObject* found = nullptr;
  WalkTopFirst(
      Root(),
      [&](TKsObject& o) {
        if (GetControlKsObjectVisibleRect(o).contains(p)) found = &o;
        return found != nullptr;
      },
      [&](const TKsObject& o) { return IsInactiveSheet(o); });
  return found;
}

// The container that a new object at p goes into; the first object hit from the top decides. A hit
// on a container's body makes that container the result. A handle, or a hit on any other kind,
// gives that object's parent instead. Nothing hit gives the root.
TKsObject& TEditForm::GetTopParentObject(QPoint p) {
  TKsObject* container = &Root();
  WalkTopFirst(
      Root(),
      [&](TKsObject& o) {
        const int hit = GetPointAtKsObject(o, p);
        if (hit == kHitNone) return false;
        if (hit == kHitBody && IsContainerKind(o.ObjectType))
          container = &o;
        else
          container = o.Parent ? o.Parent : &Root();
        return true;
      },
      [&](const TKsObject& o) { return IsInactiveSheet(o); });
  return *container;
}

// ---- selection

std::vector<TKsObject*> TEditForm::SelectedSiblings() const {
  // Only the focused object's siblings, the focused one among them, count as the selection for
  // moving, aligning, copying and deleting. The list is empty when nothing is focused or the root
  // is.
  std::vector<TKsObject*> siblings;
  TKsObject* focused = shell_.FocusedObject();
  if (!focused || !focused->Parent) return siblings;
  for (auto& child : focused->Parent->Objects)
    if (child->Selected) siblings.push_back(child.get());
  return siblings;
}

void TEditForm::UnselectAll() {
  WalkAll(Root(), [](TKsObject& o) { o.Selected = false; });
}

// Keeps the focus while the focused object is still selected. Otherwise it focuses the topmost
// selected object, or clears the focus when nothing is selected.
void TEditForm::DoSelect() {
  TKsObject* focused = shell_.FocusedObject();
  if (focused && focused->Selected) return;
  TKsObject* first = nullptr;
  WalkTopFirst(Root(), [&](TKsObject& o) {
    if (o.Selected) first = &o;
    return first != nullptr;
  }, {});
  if (first)
    shell_.FocusObject(first);
  else if (focused)
    shell_.FocusObject(nullptr);
}

// The model always takes the new bounds. The widget follows only when there is one and the kind's
// size rule is not Page; it is placed at the bounds moved by the parent control's ChildOrigin().
void TEditForm::SetBounds(TKsObject& object, const QRect& bounds) {
  object.Left = bounds.x();
  object.Top = bounds.y();
  object.Width = bounds.width();
  object.Height = bounds.height();
  QWidget* w = WidgetOf(object);
  if (!w || KindInfo(object.ObjectType).Size.Rule == TSizeRule::Page) return;
  QPoint origin;
  if (object.Parent)
    if (TKsControl* parent = ControlOf(*object.Parent)) origin = parent->ChildOrigin();
  w->setGeometry(bounds.translated(origin));
}

// Raising each widget in list order leaves the last child on top, which is the order WalkTopFirst
// relies on.
void TEditForm::ApplyStackOrder(TKsObject& parent) {
  for (auto& child : parent.Objects)
    if (child->ObjectType != otTabSheet)
      if (QWidget* w = WidgetOf(*child)) w->raise();
}

void TEditForm::Changed() { shell_.MarkFormChanged(true); }

// ---- the window

void TEditForm::UpdateForm() {
  // Measures the form's bars from the client's place in it. With the client at y=20, 360 high, in
  // a form 400 high, the menu strip is 20 and the status strip is 20. The widget's fixed size is
  // the frame plus the menu, client and status heights. Any mouse action under way is dropped, so
  // a call in the middle of a drag ends it.
  TKestrelForm& form = Form();
  // The form's menu bar, client area and status bar take their places before they are measured.
  if (QLayout* layout = form.layout()) layout->activate();
  // The menu strip and the status bar copy take the room the form's own bars take, so that the
  // surface is the form's window with the frame around it.
  const QPoint clientAt = Client()->mapTo(&form, QPoint(0, 0));
  menuHeight_ = std::max(0, clientAt.y());
  statusHeight_ = std::max(0, form.height() - clientAt.y() - Client()->height());
  QStatusBar* status = form.StatusBar();
  const TFrameMetrics& frame = FrameMetricsOf(form.BorderStyle());
  const QSize client = Client()->size();
  setFixedSize(frame.Width() + client.width(),
               frame.Height() + menuHeight_ + client.height() + statusHeight_);
  setWindowTitle(form.windowTitle());
  PaintMenu();
  // A snapshot of the status bar, taken only when it has room and is shown; it does not follow
  // later changes until the next UpdateForm().
  statusBar_ = statusHeight_ > 0 && status && !status->isHidden() ? status->grab().toImage()
                                                                  : QImage();
  mouseDownGraphic_ = -1;
  graphicMoved_ = false;
  band_.reset();
  DoRefresh();
}

// Call this after every change of the objects: paintEvent only draws the cached surface_.
void TEditForm::DoRefresh() {
  RenderSurface();
  update();
}

// Renders the client area with all its child widgets into surface_ and draws the selection over
// it.
void TEditForm::RenderSurface() {
  QWidget* client = Client();
  gridShown_ = shell_.DisplayGrid();
  const QSize grid(shell_.GridX(), shell_.GridY());
  if (auto* panel = dynamic_cast<TKsPanel*>(WidgetOf(Root()))) {
    if (grid != gridSize_) {
      // A new cell size: the panel's cached grid is painted anew.
      Form().SetDesignGrid(grid.width(), grid.height());
      panel->SetPaintGrid(false);
    }
    panel->SetPaintGrid(gridShown_);
  }
  // Stored so that paintEvent can tell when the shell's grid settings differ from the ones
  // rendered.
  gridSize_ = grid;
  // While the mouse works the grid picture is reused as it is.
  const bool mouseAction = mouseDownGraphic_ >= 0;
  if (mouseAction) TKsPanel::SetGridFrozen(true);
  // The surface has the client's size. The white fill shows wherever no child paints, as
  // DrawChildren alone renders no window background.
  surface_ = QImage(client->size(), QImage::Format_ARGB32_Premultiplied);
  surface_.fill(Qt::white);
  {
    QPainter painter(&surface_);
    client->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    PaintSelectFocus(painter);
  }
  // Lifted right after rendering, because the freeze is static and holds for every panel.
  if (mouseAction) TKsPanel::SetGridFrozen(false);
}

// The focused object gets four dotted outlines, 3, 2, 1 and 0 pixels outside its rectangle. Each
// selected object gets handle squares: grey, or white with a grey outline when locked, or light
// grey when aligned. Locked wins over aligned.
void TEditForm::PaintSelectFocus(QPainter& painter) {
  const TKsObject* focused = shell_.FocusedObject();
  WalkAll(Root(), [&](TKsObject& o) {
    if (!o.Selected) return;
    const QRect r = GetControlRect(o);
    if (&o == focused) {
      QPen dotted(QColor(0, 0, 0), 1, Qt::DotLine);
      painter.setPen(dotted);
      painter.setBrush(Qt::NoBrush);
      for (int inflate = 3; inflate >= 0; --inflate)
        painter.drawRect(r.adjusted(-inflate, -inflate, inflate - 1, inflate - 1));
    }
    QColor fill(128, 128, 128), outline(0, 0, 0);
    if (o.Locked) {
      fill = QColor(255, 255, 255);
      outline = QColor(128, 128, 128);
    } else if (o.Align != alNone) {
      fill = QColor(192, 192, 192);
      outline = QColor(128, 128, 128);
    }
    for (const QPoint& centre : HandleCentres(r)) {
      const QRect square = HandleSquare(centre);
      painter.fillRect(square, fill);
      painter.setPen(QPen(outline, 1));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(square.adjusted(0, 0, -1, -1));
    }
  });
}

// A flat copy of the main menu's top items, left to right: a 16x16 glyph when there is one, 5
// pixels, the caption without '&' ("&File" shows "File"), then 5 pixels. Hidden items take no
// room, and an empty caption is drawn as one space so it still has width. No strip is made when
// the form has no menu room or no menu items.
void TEditForm::PaintMenu() {
  if (menuHeight_ <= 0 || Form().Record().MainMenu.empty()) {
    menuStrip_ = QImage();
    return;
  }
  menuStrip_ = QImage(Client()->width(), menuHeight_, QImage::Format_ARGB32_Premultiplied);
  menuStrip_.fill(palette().color(QPalette::Window));
  QPainter painter(&menuStrip_);
  painter.setPen(Qt::white);
  painter.drawLine(0, menuHeight_ - 1, menuStrip_.width() - 1, menuHeight_ - 1);
  const QFont font = Form().MainMenu() ? Form().MainMenu()->font() : QFont();
  painter.setFont(font);
  const QFontMetrics metrics(font);
  painter.setPen(palette().color(QPalette::WindowText));
  int x = 0;
  for (const auto& item : Form().Record().MainMenu) {
    if (!item->Visible) continue;
    QString caption = Text(item->Caption).remove(QLatin1Char('&'));
    if (caption.isEmpty()) caption = QStringLiteral(" ");
    const QImage glyph = item->Glyph.Empty() ? QImage() : PictureToImage(item->Glyph);
    if (!glyph.isNull()) {
      painter.drawImage(QRect(x, (menuHeight_ - 16) / 2, 16, 16), glyph);
      x += 16;
    }
    x += 5;
    const int width = metrics.horizontalAdvance(caption);
    painter.drawText(QRect(x, 0, width, menuHeight_), Qt::AlignVCenter | Qt::AlignLeft, caption);
    x += width + 5;
  }
}

// Paints a raised grey border and a caption bar whenever the frame has any width or height. The
// caption bar takes the lowest Caption pixels of the top frame, 2 pixels short, and runs between
// the side frames.
void TEditForm::PaintFrame(QPainter& painter) {
  const TFrameMetrics& frame = FrameMetricsOf(Form().BorderStyle());
  if (frame.Width() == 0 && frame.Height() == 0) return;
  const QRect outer = rect();
  painter.fillRect(outer, QColor(212, 208, 200));
  painter.setPen(QColor(64, 64, 64));
  painter.drawRect(outer.adjusted(0, 0, -1, -1));
  painter.setPen(Qt::white);
  painter.drawLine(1, 1, outer.width() - 3, 1);
  painter.drawLine(1, 1, 1, outer.height() - 3);
  painter.setPen(QColor(128, 128, 128));
  painter.drawLine(outer.width() - 2, 1, outer.width() - 2, outer.height() - 2);
  painter.drawLine(1, outer.height() - 2, outer.width() - 2, outer.height() - 2);

  // The caption bar below the top border.
  const QRect caption(frame.Left, frame.Top - frame.Caption, outer.width() - frame.Width(),
                      frame.Caption - 2);
  QLinearGradient gradient(caption.topLeft(), caption.topRight());
  gradient.setColorAt(0, QColor(10, 36, 106));
  gradient.setColorAt(1, QColor(166, 202, 240));
  painter.fillRect(caption, gradient);
  int textLeft = caption.left() + 6;
  const QImage& icon = Form().IconImage();
  if (!icon.isNull()) {
    // The icon is square, at most 24 pixels and 4 less than the bar's height.
    const int side = std::min(24, caption.height() - 4);
    painter.drawImage(QRect(textLeft, caption.center().y() - side / 2, side, side), icon);
    textLeft += side + 6;
  }
  // The buttons the border icons ask for, right to left: close, maximise, minimise.
  const Qt::WindowFlags flags = Form().windowFlags();
  // Buttons are square, at most 26 pixels. Each one drawn moves buttonLeft left by its side plus
  // 2, so the title ends where the leftmost button begins.
  const int side = std::min(caption.height() - 8, 26);
  int buttonLeft = caption.right() - 4 - side;
  const auto button = [&](const QString& glyph) {
    const QRect r(buttonLeft, caption.center().y() - side / 2, side, side);
    painter.fillRect(r, QColor(212, 208, 200));
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(r, Qt::AlignCenter, glyph);
    buttonLeft -= side + 2;
  };
  QFont glyphFont = font();
  glyphFont.setBold(true);
  painter.setFont(glyphFont);
  if (flags & Qt::WindowCloseButtonHint) button(QStringLiteral("x"));
  if (flags & Qt::WindowMaximizeButtonHint) button(QStringLiteral("\u25A1"));
  if (flags & Qt::WindowMinimizeButtonHint) button(QStringLiteral("_"));
  painter.setPen(Qt::white);
  // The title's width is held at zero when the buttons reach past the text's left edge.
  painter.drawText(QRect(textLeft, caption.top(), std::max(0, buttonLeft - textLeft), caption.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, Form().windowTitle());
}

void TEditForm::paintEvent(QPaintEvent*) {
  // The main window asks for a repaint when the grid settings change.
  if (gridShown_ != shell_.DisplayGrid() || gridSize_ != QSize(shell_.GridX(), shell_.GridY()))
    RenderSurface();
  // Layers, back to front: the frame, the menu strip at the frame's top-left corner, the surface
  // at the client origin, the status bar right under the surface, then the rubber band. The band
  // is kept in client coordinates and moved by the origin here.
  QPainter painter(this);
  PaintFrame(painter);
  const TFrameMetrics& frame = FrameMetricsOf(Form().BorderStyle());
  if (!menuStrip_.isNull()) painter.drawImage(QPoint(frame.Left, frame.Top), menuStrip_);
  const QPoint origin = ClientOrigin();
  painter.drawImage(origin, surface_);
  if (!statusBar_.isNull())
    painter.drawImage(QPoint(frame.Left, origin.y() + surface_.height()), statusBar_);
  if (band_) {
    painter.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(band_->translated(origin).adjusted(0, 0, -1, -1));
  }
}

// The tests run in order, so the client area wins over the bars and the bars win over the frame.
// Only sizeable styles have a resize edge, and only along the right and bottom frames. What
// remains above frame.Top is caption; everything else is frame.
TEditForm::TArea TEditForm::AreaAt(QPoint w) const {
  const TFrameMetrics& frame = FrameMetricsOf(Form().BorderStyle());
  const QPoint origin = ClientOrigin();
  const QSize client = Client()->size();
  if (QRect(origin, client).contains(w)) return TArea::Client;
  if (menuHeight_ > 0 && QRect(frame.Left, frame.Top, client.width(), menuHeight_).contains(w))
    return TArea::Menu;
  if (statusHeight_ > 0 &&
      QRect(frame.Left, origin.y() + client.height(), client.width(), statusHeight_).contains(w))
    return TArea::StatusBar;
  const TFormBorderStyle style = Form().BorderStyle();
  const bool sizeable = style == bsSizeable || style == bsSizeToolWin;
  if (sizeable && (w.x() >= width() - frame.Right || w.y() >= height() - frame.Bottom))
    return TArea::ResizeEdge;
  if (w.y() < frame.Top) return TArea::Caption;
  return TArea::Frame;
}

// ---- the mouse

void TEditForm::mousePressEvent(QMouseEvent* event) {
  // Presses on the caption or the frame do nothing.
  const QPoint w = event->position().toPoint();
  switch (AreaAt(w)) {
    case TArea::Client:
      SurfaceMouseDown(w - ClientOrigin(), event->button(), event->modifiers());
      break;
    case TArea::Menu:
      if (event->button() == Qt::LeftButton) shell_.EditMainMenu();
      break;
    case TArea::StatusBar:
      if (event->button() == Qt::LeftButton) shell_.EditStatusBar();
      break;
    case TArea::ResizeEdge:
      if (event->button() == Qt::LeftButton) {
        resizing_ = true;
        // The drag is measured in global coordinates from this point and this size.
        resizeStart_ = event->globalPosition().toPoint();
        resizeStartSize_ = size();
      }
      break;
    default: break;
  }
}

void TEditForm::mouseMoveEvent(QMouseEvent* event) {
  const QPoint w = event->position().toPoint();
  if (resizing_) {
    const QPoint d = event->globalPosition().toPoint() - resizeStart_;
    // allowance is this widget's size less the form's, and the new outer size is never below it,
    // so the form never gets a negative size. From 400x300 with an allowance of 8x30, a drag by
    // (20,-10) resizes the form to 412x260.
    const QSize allowance = size() - Form().size();
    const QSize outer = (resizeStartSize_ + QSize(d.x(), d.y())).expandedTo(allowance);
    if (outer != size()) {
      Form().resize(outer - allowance);
      UpdateForm();
      Changed();
    }
    return;
  }
  // Once a press has begun on the surface, moves keep going to it even outside the client area, so
  // a drag or band can leave it.
  if (mouseDownGraphic_ >= 0 || AreaAt(w) == TArea::Client) {
    SurfaceMouseMove(w - ClientOrigin(), event->buttons());
  } else {
    setCursor(AreaAt(w) == TArea::ResizeEdge ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
  }
}

// A resize ends here. Any other release goes to SurfaceMouseUp, which does nothing unless a
// surface press is under way.
void TEditForm::mouseReleaseEvent(QMouseEvent* event) {
  if (resizing_) {
    resizing_ = false;
    return;
  }
  SurfaceMouseUp(event->position().toPoint() - ClientOrigin(), event->button(), event->modifiers());
}

// With a kind picked in the palette, a left press adds that object at p and marks the coming left
// release to be ignored. Otherwise, without Ctrl, up to three passes decide what to act on. A
// selected object's handle starts sizing. Else the topmost object under p is dragged if it is
// selected or a handle was hit, or it is newly selected and then made the only selection. With
// Ctrl no pass runs, so mouseDownGraphic_ stays 0 and the release toggles or bands.
void TEditForm::SurfaceMouseDown(QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (!shell_.HasEditedForm()) return;
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  if (button == Qt::LeftButton) {
    if (const std::optional<TObjectType> kind = shell_.PaletteKind()) {
      cancelLeftMouseUp_ = true;
      // cancelLeftMouseUp_ is already set, so even when UpdateValueEdit() fails and nothing is
      // added, the release is swallowed.
      if (!shell_.UpdateValueEdit()) return;
      DoAddKsObject(*kind, p);
      return;
    }
  }
  if (!shell_.UpdateValueEdit()) return;
  setFocus(Qt::MouseFocusReason);
  graphicMoved_ = false;
  mouseDownGraphic_ = 0;
  mouseDownLocate_ = kHitNone;
  mouseDownAt_ = p;
  mouseDownLast_ = p;
  // An empty skip function: these passes walk into inactive sheets too.
  const std::function<bool(const TKsObject&)> noSkip;
  if (!(modifiers & Qt::ControlModifier)) {
    // A selected object (or one of its handles) under the point.
    WalkTopFirst(Root(), [&](TKsObject& o) {
      if (!o.Selected) return false;
      const int hit = GetPointAtKsObject(o, p);
      if (hit == kHitNone) return false;
      // A handle of a selected object: sizing starts from that handle.
      if (hit > kHitBody) {
        mouseDownLocate_ = hit;
        mouseDownGraphic_ = 2;
      } else if (o.ObjectType == otTabNotebook) {
        if (auto* notebook = dynamic_cast<TKsTabNotebook*>(ControlOf(o))) {
          QTabBar* bar = notebook->PageControl()->tabBar();
          // p is in client coordinates and is mapped into the tab bar's own.
          const int tab = bar->tabAt(bar->mapFrom(Client(), p));
          if (tab >= 0 && tab != notebook->ActivePageIndex()) {
            notebook->PageControl()->setCurrentIndex(tab);
            auto& props = notebook->PropsAs<TKsTabNotebookProps>();
            if (props.DefaultActivePageIndex != tab) {
              props.DefaultActivePageIndex = tab;
              Changed();
            }
          }
        }
      }
      return true;
    }, noSkip);
    // Else the first object under the point.
    if (mouseDownGraphic_ == 0) {
      WalkTopFirst(Root(), [&](TKsObject& o) {
        const int hit = GetPointAtKsObject(o, p);
        if (hit == kHitNone) return false;
        // Selected, or hit on a handle: the drag acts with the part that was hit.
        if (o.Selected || hit > kHitBody) {
          mouseDownLocate_ = hit;
          mouseDownGraphic_ = 2;
        } else {
          o.Selected = true;
          mouseDownGraphic_ = 1;
        }
        return true;
      }, noSkip);
    }
    // A newly picked object is selected alone and dragged at once.
    if (mouseDownGraphic_ == 1) {
      bool kept = false;
      WalkTopFirst(Root(), [&](TKsObject& o) {
        // Everything but the picked object is unselected. It is the first object under p in this
        // walk, and the walk visits its parents after it.
        if (GetPointAtKsObject(o, p) == kHitNone || kept) {
          o.Selected = false;
        } else {
          kept = o.Selected;
        }
        return false;
      }, noSkip);
      mouseDownGraphic_ = 2;
      mouseDownLocate_ = kHitBody;
    }
  }
  DoRefresh();
}

// A drag moves or sizes, by the same step, every selected and unlocked object except tab sheets,
// in whole steps from DragStep with the snap setting and grid. Each one is held to its kind's
// least size and kept inside its parent's child area. Each parent touched is realigned once.
void TEditForm::SurfaceMouseMove(QPoint p, Qt::MouseButtons buttons) {
  const int gridX = shell_.GridX(), gridY = shell_.GridY();
  if (mouseDownGraphic_ > 0 && (buttons & (Qt::LeftButton | Qt::RightButton))) {
    const QPoint step = DragStep(p - mouseDownLast_, shell_.SnapToGrid(), gridX, gridY);
    if (step.isNull()) return;
    std::vector<TKsObject*> parents;
    WalkAll(Root(), [&](TKsObject& o) {
      if (!o.Selected || o.Locked || o.ObjectType == otTabSheet) return;
      const QRect bounds(o.Left, o.Top, o.Width, o.Height);
      QRect moved =
          ApplyDragStep(bounds, mouseDownLocate_, step, gridX, gridY, KindLeastSize(o.ObjectType));
      if (o.Parent) moved = KeepInsideParent(moved, ChildAreaSize(*o.Parent), gridX, gridY);
      SetBounds(o, moved);
      if (o.Parent && std::find(parents.begin(), parents.end(), o.Parent) == parents.end())
        parents.push_back(o.Parent);
    });
    for (TKsObject* parent : parents)
      if (TKsControl* control = ControlOf(*parent)) control->RealignChildren();
    graphicMoved_ = true;
    // The last point advances by the step taken, not to p, so movement the step did not use
    // carries into the next event.
    mouseDownLast_ += step;
    Changed();
    DoRefresh();
    return;
  }
  // A press on nothing draggable: only the rubber band changes, so update() repaints without
  // rendering the surface again.
  if (mouseDownGraphic_ == 0 && (buttons & (Qt::LeftButton | Qt::RightButton))) {
    graphicMoved_ = true;
    band_ = BandRect(mouseDownAt_, p);
    update();
    return;
  }
  // No button: the cursor tells what a press would grab.
  Qt::CursorShape shape = Qt::ArrowCursor;
  WalkTopFirst(Root(), [&](TKsObject& o) {
    // Only unlocked selected objects change the cursor, and the topmost one under p decides.
    if (!o.Selected || o.Locked) return false;
    const int hit = GetPointAtKsObject(o, p);
    if (hit == kHitNone) return false;
    shape = HandleCursor(hit);
    return true;
  }, {});
  setCursor(shape);
}

// Ends a press, and the left release after adding an object is swallowed. Only a press with
// mouseDownGraphic_ below 2 (on nothing draggable, or with Ctrl) changes the selection here; a
// drag or size keeps it.
void TEditForm::SurfaceMouseUp(QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (button == Qt::LeftButton && cancelLeftMouseUp_) {
    cancelLeftMouseUp_ = false;
    return;
  }
  if (mouseDownGraphic_ < 0) return;
  const bool ctrl = modifiers & Qt::ControlModifier;
  TKsObject* involved = nullptr;
  if (mouseDownGraphic_ < 2) {
    if (graphicMoved_) {
      // A band works only on the root's own objects. Those it does not meet are unselected even
      // with Ctrl; those it meets are selected, or toggled with Ctrl.
      const QRect band = BandRect(mouseDownAt_, p);
      for (auto& child : Root().Objects) {
        TKsObject& o = *child;
        if (!GetControlRect(o).intersects(band)) {
          o.Selected = false;
        } else {
          o.Selected = ctrl ? !o.Selected : true;
          if (!involved) involved = &o;
        }
      }
    } else {
      // A click: the topmost object under p is selected, or toggled with Ctrl. Without Ctrl every
      // other object is unselected, so a click on nothing unselects all; with Ctrl the rest stay
      // as they are.
      WalkTopFirst(Root(), [&](TKsObject& o) {
        if (!involved && GetPointAtKsObject(o, p) != kHitNone) {
          involved = &o;
          o.Selected = ctrl ? !o.Selected : true;
        } else if (!ctrl) {
          o.Selected = false;
        }
        return false;
      }, {});
    }
    // The selection never spans two parents.
    if (involved) {
      // Objects under any other parent are unselected, which keeps SelectedSiblings() covering the
      // whole selection.
      TKsObject* parent = involved->Parent;
      WalkAll(Root(), [&](TKsObject& o) {
        if (o.Parent != parent) o.Selected = false;
      });
    }
  }
  mouseDownGraphic_ = -1;
  graphicMoved_ = false;
  band_.reset();
  // DoSelect() moves the focus to match the new selection before the surface and the property list
  // are refreshed.
  DoSelect();
  DoRefresh();
  shell_.ShowProperties();
}

// ---- the keyboard

void TEditForm::keyPressEvent(QKeyEvent* event) {
  // Keys that KeyDown does not take go on to QWidget.
  if (!KeyDown(event->key(), event->modifiers())) QWidget::keyPressEvent(event);
}

void TEditForm::keyReleaseEvent(QKeyEvent* event) {
  KeyUp(event->key());
  QWidget::keyReleaseEvent(event);
}

// Delete removes the selection. An arrow with Ctrl moves it by one pixel and with Shift sizes it;
// Ctrl wins when both are held. Plain arrows and any other key are not taken.
bool TEditForm::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (!shell_.HasEditedForm()) return false;
  if (key == Qt::Key_Delete) {
    DeleteObjects();
    return true;
  }
  QPoint d;
  switch (key) {
    case Qt::Key_Left: d = QPoint(-1, 0); break;
    case Qt::Key_Right: d = QPoint(1, 0); break;
    case Qt::Key_Up: d = QPoint(0, -1); break;
    case Qt::Key_Down: d = QPoint(0, 1); break;
    default: return false;
  }
  if (modifiers & Qt::ControlModifier) {
    MoveSelectedObject(d.x(), d.y());
    return true;
  }
  if (modifiers & Qt::ShiftModifier) {
    ResizeSelectedObject(d.x(), d.y());
    return true;
  }
  return false;
}

void TEditForm::KeyUp(int key) {
  // The property list is brought up to date once the modifier is let go, not on each step of a key
  // move.
  if (key == Qt::Key_Control || key == Qt::Key_Shift) shell_.ShowProperties();
}

// Moves every selected sibling by exactly dx, dy; neither the grid nor the parent's bounds hold
// here.
void TEditForm::MoveSelectedObject(int dx, int dy) {
  const std::vector<TKsObject*> objects = SelectedSiblings();
  if (objects.empty()) return;
  for (TKsObject* o : objects)
    SetBounds(*o, QRect(o->Left + dx, o->Top + dy, o->Width, o->Height));
  Changed();
  DoRefresh();
}

void TEditForm::ResizeSelectedObject(int dw, int dh) {
  const std::vector<TKsObject*> objects = SelectedSiblings();
  if (objects.empty()) return;
  // The grid does not hold here, but each kind's least size does.
  for (TKsObject* o : objects) {
    const QSize least = KindLeastSize(o->ObjectType);
    // With a least width of 20, an object 21 wide shrinks to 20 on one Shift+Left and stays 20 on
    // the next.
    SetBounds(*o, QRect(o->Left, o->Top, std::max(least.width(), o->Width + dw),
                        std::max(least.height(), o->Height + dh)));
  }
  Changed();
  DoRefresh();
}

// ---- placing objects

TKsObject* TEditForm::DoAddKsObject(TObjectType kind, QPoint p) {
  if (!shell_.HasEditedForm()) return nullptr;
  TKsObject* parent = &Root();
  QPoint pos = p;
  if (!GoesOnRoot(kind)) {
    parent = &GetTopParentObject(p);
    pos = p - ChildOriginOf(*parent);
  }
  const std::u16string_view name = KindInfo(kind).BaseName;
  QString caption, message;
  // Splitters, bands and report content are refused outside the containers they need: the message
  // is shown, the palette reset and nothing added.
  if (kind == otSplitter && (parent == &Root() || parent->ObjectType == otPanel)) {
    caption = QStringLiteral("Add Splitter Object");
    message = QStringLiteral(
        "Form or Panel object can not be container (parent) for Splitter object, please try to "
        "add the Splitter to the ScrollBox, GroupBox or TabSheet object.");
  } else if ((kind == otRepBand || kind == otRepSubDetailBand) && parent->ObjectType != otReport) {
    caption = QStringLiteral("Add ") + Text(name) + QStringLiteral(" object");
    message = QStringLiteral("Only the Report object can be container (parent) for ") + Text(name) +
              QStringLiteral(" object.");
  } else if (IsReportContent(kind) && parent->ObjectType != otReport &&
             parent->ObjectType != otRepBand && parent->ObjectType != otRepSubDetailBand) {
    caption = QStringLiteral("Add ") + Text(name) + QStringLiteral(" object");
    message = QStringLiteral("Only the Report, RepBand or RepSubDetail object can be container "
                             "(parent) for ") +
              Text(name) + QStringLiteral(" object.");
  }
  if (!message.isEmpty()) {
    shell_.Prompts().Message(caption, message, msInformation);
    shell_.ResetPalette();
    return nullptr;
  }
  TKsControl* parentControl = ControlOf(*parent);
  // A parent without a control adds nothing and leaves the palette as it is.
  if (!parentControl) return nullptr;

  TNewObjectContent content;
  content.Now = NowDateTime();
  // A new fade button shows the application's icon.
  TPicture appIcon;
  // appIcon lives only for this call, so content's pointers are good only during AddNewObject.
  const std::vector<std::uint8_t>& iconBytes = shell_.Context().Project.AppIconFileStream;
  if (!iconBytes.empty()) {
    appIcon.ClassName = std::u16string(GraphicClassName(gcIcon));
    appIcon.Data = iconBytes;
    content.AppIcon = &appIcon;
  }
  // A new image button shows the designer's arrow glyphs.
  content.ButtonNormal = &DefaultButtonPicture();
  content.ButtonHover = &DefaultButtonHoverPicture();
  TKsObject& object = AddNewObject(*parent, kind, content);
  // Snapping works on the parent-relative position.
  if (shell_.SnapToGrid()) pos = SnapPoint(pos, shell_.GridX(), shell_.GridY());
  object.Left = pos.x();
  object.Top = pos.y();
  if (!CreateObjectControls(object, nullptr, parentControl->Context())) {
    // The new object is the parent's last child, so that is the one taken back and freed when its
    // controls can't be made.
    std::unique_ptr<TKsObject> failed = parent->TakeChild(parent->Objects.size() - 1);
    FreeKsObject(failed);
    shell_.ResetPalette();
    return nullptr;
  }
  // After success the parent is realigned, and the new object is selected alone. The child order
  // and widget stacking are reset before the shell hears of the change, and the new object is
  // focused last.
  parentControl->RealignChildren();
  shell_.ResetPalette();
  UnselectAll();
  object.Selected = true;
  Changed();
  ReSetObjectsOrder(*parent);
  ApplyStackOrder(*parent);
  shell_.ObjectsChanged(*parent);
  shell_.ObjectsReordered(*parent);
  shell_.FocusObject(&object);
  DoRefresh();
  return &object;
}

// Adds a sheet to the focused notebook, or to the notebook of the focused sheet; nothing is added
// when the focus is neither.
TKsObject* TEditForm::AddNewTabSheet() {
  TKsObject* focused = shell_.FocusedObject();
  if (!focused) return nullptr;
  TKsObject* notebook = focused->ObjectType == otTabSheet ? focused->Parent : focused;
  if (!notebook || notebook->ObjectType != otTabNotebook) return nullptr;
  auto* notebookControl = dynamic_cast<TKsTabNotebook*>(ControlOf(*notebook));
  if (!notebookControl) return nullptr;
  TKsObject& sheet = AddNewObject(*notebook, otTabSheet);
  if (!CreateObjectControls(sheet, nullptr, notebookControl->Context())) {
    std::unique_ptr<TKsObject> failed = notebook->TakeChild(notebook->Objects.size() - 1);
    FreeKsObject(failed);
    return nullptr;
  }
  notebookControl->RebuildIcons();
  UnselectAll();
  sheet.Selected = true;
  shell_.ObjectsChanged(*notebook);
  shell_.FocusObject(&sheet);
  Changed();
  DoRefresh();
  return &sheet;
}

// ---- commands

bool TEditForm::CommandEnabled(TEditCommand command) const {
  if (!shell_.HasEditedForm()) return false;
  TKsObject* focused = shell_.FocusedObject();
  switch (command) {
    case TEditCommand::Paste:
      return shell_.FormOrObjectSelected() && clipboard_->Data(objectsMime_).has_value();
    case TEditCommand::AlignLeft:
    case TEditCommand::AlignCenter:
    case TEditCommand::AlignRight:
    case TEditCommand::AlignTop:
    case TEditCommand::AlignMiddle:
    case TEditCommand::AlignBottom: return SelectedSiblings().size() > 1;
    case TEditCommand::NewTabSheet:
      return focused && (focused->ObjectType == otTabSheet || focused->ObjectType == otTabNotebook);
    default: return focused != nullptr;
  }
}

void TEditForm::RunCommand(TEditCommand command) {
  // The enabled state is checked again here, and the pending property value is taken in by
  // UpdateValueEdit() first; if either fails, nothing runs.
  if (!CommandEnabled(command) || !shell_.UpdateValueEdit()) return;
  switch (command) {
    case TEditCommand::Cut: CutObjects(); break;
    case TEditCommand::Copy: CopyObjects(); break;
    case TEditCommand::Paste: PasteObjects(); break;
    case TEditCommand::Duplicate: DuplicateObjects(); break;
    case TEditCommand::Delete: DeleteObjects(); break;
    case TEditCommand::AlignToGrid: AlignToGrid(); break;
    case TEditCommand::AlignLeft: AlignSelectedObjects(TAlignKind::Left); break;
    case TEditCommand::AlignCenter: AlignSelectedObjects(TAlignKind::Center); break;
    case TEditCommand::AlignRight: AlignSelectedObjects(TAlignKind::Right); break;
    case TEditCommand::AlignTop: AlignSelectedObjects(TAlignKind::Top); break;
    case TEditCommand::AlignMiddle: AlignSelectedObjects(TAlignKind::Middle); break;
    case TEditCommand::AlignBottom: AlignSelectedObjects(TAlignKind::Bottom); break;
    case TEditCommand::BringToFront: BringToFront(); break;
    case TEditCommand::SendToBack: SendToBack(); break;
    case TEditCommand::NewTabSheet: AddNewTabSheet(); break;
  }
}

// Copies the selected siblings except tab sheets and remembers their top-left corner for pasting:
// objects at (40,30) and (10,60) give offsets (10,30). pasteOff_ restarts at 8 with every copy.
// The result is false when nothing is left to copy or the block can't be made or stored.
bool TEditForm::CopyObjects() {
  std::vector<const TKsObject*> copied;
  int left = INT_MAX, top = INT_MAX;
  for (TKsObject* o : SelectedSiblings()) {
    if (o->ObjectType == otTabSheet) continue;
    copied.push_back(o);
    left = std::min(left, o->Left);
    top = std::min(top, o->Top);
  }
  if (copied.empty()) return false;
  const std::optional<QByteArray> block = EncodeObjectsBlock(copied);
  if (!block || !clipboard_->SetData(objectsMime_, *block)) return false;
  pasteXOff_ = left;
  pasteYOff_ = top;
  pasteOff_ = 8;
  return true;
}

bool TEditForm::CutObjects() {
  // The objects go only once the clipboard holds them.
  if (!CopyObjects()) return false;
  DeleteObjects();
  return true;
}

// A focused container takes the pasted objects inside it, except for Duplicate, which puts copies
// beside the originals. Otherwise they go to the focused object's parent, or to the root when
// nothing is focused.
TKsObject& TEditForm::PasteTarget() {
  TKsObject* focused = shell_.FocusedObject();
  if (!focused) return Root();
  if (!pasteForDuplicate_ && IsContainerKind(focused->ObjectType)) return *focused;
  return focused->Parent ? *focused->Parent : Root();
}

bool TEditForm::PasteObjects() {
  const std::optional<QByteArray> bytes = clipboard_->Data(objectsMime_);
  if (!bytes) return false;
  return PasteBlock(*bytes);
}

// Each decoded object gets a name unique in the container and a place from PastePosition (its
// bounds, the copy's offsets, pasteOff_ and the container's room) before it is added. The first
// object whose controls can't be made is removed and stops the paste; the ones before it stay.
// pasteOff_ grows by 8 after each paste. The result is the block's Complete flag, so a partly
// decoded block returns false even though objects were added.
bool TEditForm::PasteBlock(const QByteArray& bytes) {
  TObjectsBlock block = DecodeObjectsBlock(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
  TKsObject& container = PasteTarget();
  TKsControl* control = ControlOf(container);
  if (!control) return false;
  UnselectAll();
  const QSize room = ChildAreaSize(container);
  int pasted = 0;
  for (auto& incoming : block.Objects) {
    TKsObject& object = *incoming;
    EnsureUniqueObjectName(&container, object);
    const QPoint at = PastePosition(QRect(object.Left, object.Top, object.Width, object.Height),
                                    QPoint(pasteXOff_, pasteYOff_), pasteOff_, room);
    object.Left = at.x();
    object.Top = at.y();
    object.Selected = true;
    TKsObject& added = container.AddChild(std::move(incoming));
    if (!CreateObjectControls(added, nullptr, control->Context())) {
      std::unique_ptr<TKsObject> failed = container.TakeChild(container.Objects.size() - 1);
      FreeKsObject(failed);
      break;
    }
    ++pasted;
  }
  control->RealignChildren();
  // Nothing pasted: the earlier selection is still lost, as UnselectAll() ran above.
  if (pasted == 0) {
    DoRefresh();
    return false;
  }
  if (auto* notebook = dynamic_cast<TKsTabNotebook*>(control)) notebook->RebuildIcons();
  ReSetObjectsOrder(container);
  ApplyStackOrder(container);
  shell_.ObjectsChanged(container);
  shell_.ObjectsReordered(container);
  pasteOff_ += 8;
  Changed();
  // UnselectAll() unselected the old focus, so DoSelect() moves the focus to the topmost pasted
  // object.
  DoSelect();
  DoRefresh();
  return block.Complete;
}

// Copies, then pastes the same block with the offsets zeroed and pasteForDuplicate_ set, so the
// copies land in the originals' parent. The copy offsets are put back afterwards, and the
// clipboard keeps the duplicated objects.
bool TEditForm::DuplicateObjects() {
  if (!CopyObjects()) return false;
  const std::optional<QByteArray> bytes = clipboard_->Data(objectsMime_);
  if (!bytes) return false;
  const int savedX = pasteXOff_, savedY = pasteYOff_;
  pasteXOff_ = 0;
  pasteYOff_ = 0;
  pasteForDuplicate_ = true;
  const bool pasted = PasteBlock(*bytes);
  pasteForDuplicate_ = false;
  pasteXOff_ = savedX;
  pasteYOff_ = savedY;
  return pasted;
}

// Removes the focused object's selected siblings, and nothing when the focus is empty or the root.
void TEditForm::DeleteObjects() {
  TKsObject* focused = shell_.FocusedObject();
  if (!focused || !focused->Parent) return;
  TKsObject& parent = *focused->Parent;
  std::vector<const TKsObject*> doomed;
  for (auto& child : parent.Objects)
    if (child->Selected) doomed.push_back(child.get());
  if (doomed.empty()) return;
  // The focus leaves the objects before they go.
  shell_.FocusObject(&parent == &Root() ? nullptr : &parent);
  // Indexes run from the back, so taking a child does not shift the ones still to be checked.
  for (int i = static_cast<int>(parent.Objects.size()) - 1; i >= 0; --i) {
    const TKsObject* child = parent.Objects[static_cast<std::size_t>(i)].get();
    if (std::find(doomed.begin(), doomed.end(), child) == doomed.end()) continue;
    std::unique_ptr<TKsObject> gone = parent.TakeChild(static_cast<std::size_t>(i));
    FreeKsObject(gone);
  }
  if (TKsControl* control = ControlOf(parent)) {
    control->RealignChildren();
    if (auto* notebook = dynamic_cast<TKsTabNotebook*>(control)) notebook->RebuildIcons();
  }
  shell_.ObjectsChanged(parent);
  Changed();
  DoRefresh();
}

// The focused object is the reference and stays where it is. The others change position only,
// keeping their size, and the form is marked changed only when one moved.
void TEditForm::AlignSelectedObjects(TAlignKind kind) {
  TKsObject* focused = shell_.FocusedObject();
  if (!focused) return;
  const QRect reference(focused->Left, focused->Top, focused->Width, focused->Height);
  bool moved = false;
  for (TKsObject* o : SelectedSiblings()) {
    if (o == focused) continue;
    const QRect bounds(o->Left, o->Top, o->Width, o->Height);
    const QPoint at = AlignedPosition(kind, reference, bounds);
    if (at == bounds.topLeft()) continue;
    SetBounds(*o, QRect(at, bounds.size()));
    moved = true;
  }
  if (!moved) return;
  Changed();
  DoRefresh();
}

// Snaps only the top-left corner of each selected sibling; sizes stay.
void TEditForm::AlignToGrid() {
  bool moved = false;
  for (TKsObject* o : SelectedSiblings()) {
    const QPoint at = SnapPoint(QPoint(o->Left, o->Top), shell_.GridX(), shell_.GridY());
    if (at == QPoint(o->Left, o->Top)) continue;
    SetBounds(*o, QRect(at, QSize(o->Width, o->Height)));
    moved = true;
  }
  if (!moved) return;
  Changed();
  DoRefresh();
}

// The last child is the top one, so moving the object there brings it to the front; nothing
// changes when it is already last.
void TEditForm::BringToFront() {
  TKsObject* focused = shell_.FocusedObject();
  if (!focused || !focused->Parent || focused->ObjectType == otTabSheet) return;
  TKsObject& parent = *focused->Parent;
  const int index = parent.IndexOfChild(focused);
  const int last = static_cast<int>(parent.Objects.size()) - 1;
  if (index == last) return;
  MoveKsObject(parent, index, last);
  ApplyStackOrder(parent);
  Changed();
  shell_.ObjectsReordered(parent);
  DoRefresh();
}

void TEditForm::SendToBack() {
  TKsObject* focused = shell_.FocusedObject();
  if (!focused || !focused->Parent || focused->ObjectType == otTabSheet) return;
  TKsObject& parent = *focused->Parent;
  const int index = parent.IndexOfChild(focused);
  // An index of 0 or below leaves the order as it is.
  if (index <= 0) return;
  MoveKsObject(parent, index, 0);
  ApplyStackOrder(parent);
  Changed();
  shell_.ObjectsReordered(parent);
  DoRefresh();
}

bool TEditForm::SaveChildObjects() { return SaveChildObjectsCommand(shell_); }

bool TEditForm::LoadChildObjects() {
  if (!shell_.HasEditedForm()) return false;
  if (!LoadChildObjectsCommand(shell_)) return false;
  DoRefresh();
  return true;
}

// ---- the popup menu

void TEditForm::contextMenuEvent(QContextMenuEvent* event) {
  if (AreaAt(event->pos()) != TArea::Client) return;
  // The menu takes the mouse: the press that opened it ends here, as a release would end it.
  if (mouseDownGraphic_ >= 0)
    SurfaceMouseUp(event->pos() - ClientOrigin(), Qt::RightButton, event->modifiers());
  QMenu menu(this);
  // Each item's enabled state is read when the menu opens, and RunCommand checks it again when the
  // item is chosen.
  const auto add = [&](QMenu& into, const QString& text, TEditCommand command) {
    QAction* action = into.addAction(text);
    action->setEnabled(CommandEnabled(command));
    connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    return action;
  };
  // The New TabSheet item is shown only where it applies.
  add(menu, QStringLiteral("New TabSheet"), TEditCommand::NewTabSheet)
      ->setVisible(CommandEnabled(TEditCommand::NewTabSheet));
  menu.addSeparator();
  add(menu, QStringLiteral("Cut"), TEditCommand::Cut);
  add(menu, QStringLiteral("Copy"), TEditCommand::Copy);
  add(menu, QStringLiteral("Paste"), TEditCommand::Paste);
  add(menu, QStringLiteral("Duplicate"), TEditCommand::Duplicate);
  add(menu, QStringLiteral("Delete"), TEditCommand::Delete);
  menu.addSeparator();
  QMenu* align = menu.addMenu(QStringLiteral("Align"));
  add(*align, QStringLiteral("Align to Grid"), TEditCommand::AlignToGrid);
  align->addSeparator();
  add(*align, QStringLiteral("Align Left"), TEditCommand::AlignLeft);
  add(*align, QStringLiteral("Align Center"), TEditCommand::AlignCenter);
  add(*align, QStringLiteral("Align Right"), TEditCommand::AlignRight);
  align->addSeparator();
  add(*align, QStringLiteral("Align Top"), TEditCommand::AlignTop);
  add(*align, QStringLiteral("Align Center"), TEditCommand::AlignMiddle);
  add(*align, QStringLiteral("Align Bottom"), TEditCommand::AlignBottom);
  menu.addSeparator();
  add(menu, QStringLiteral("Bring to Front"), TEditCommand::BringToFront);
  add(menu, QStringLiteral("Send to Back"), TEditCommand::SendToBack);
  menu.exec(event->globalPos());
}

// ---- files dropped on objects

QString TEditForm::DroppedPath(const QMimeData* data) const {
  // Only a drag of exactly one local file or folder gives a path; anything else gives an empty
  // string.
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().front();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

// Web projects take no files. The drop target is the topmost object at p, and a folder is
// described with an empty extension. AcceptsFileDrop then decides by the object's kind.
bool TEditForm::IsAcceptFileDrop(QPoint p, const QString& path) {
  if (!shell_.HasEditedForm() || WebProject() || path.isEmpty()) return false;
  TKsObject* target = GetTopObject(p);
  if (!target) return false;
  const QFileInfo info(path);
  const std::u16string extension = info.isDir() ? std::u16string() : info.suffix().toStdU16String();
  return AcceptsFileDrop(target->ObjectType, TDroppedFile{info.exists(), info.isDir(), extension});
}

bool TEditForm::DoFileDrop(QPoint p, const QString& path) {
  if (!IsAcceptFileDrop(p, path)) return false;
  TKsObject& target = *GetTopObject(p);
  // The static casts below need Props to be of the object's kind.
  if (!target.Props || target.Props->Kind() != target.ObjectType) return false;
  const QFileInfo info(path);
  // The path is stored as MakeProjectRelativePath gives it for the project file.
  const std::u16string stored = MakeProjectRelativePath(
      path.toStdString(), true, TProjectFolderSource{true, shell_.Context().ProjectFileName, {}});
  bool repaint = true;
  switch (target.ObjectType) {
    case otStandardButton:
    case otImageButton:
    case otSimpleText:
    case otFadeButton:
    case otLabel: {
      TKsActions& onClick = target.OnClickActions;
      // When OnClick actions exist, Yes deletes them, No keeps them and adds the new action after
      // them, and Cancel drops the whole drop.
      if (!onClick.empty()) {
        const TMessageAnswer answer = shell_.Prompts().Message(
            QStringLiteral("Actions"),
            QStringLiteral("One or more actions exits for the OnClick event of the object, delete "
                           "them?"),
            msQuestionYesNoCancel);
        if (answer == TMessageAnswer::Cancel) return false;
        if (answer == TMessageAnswer::Yes) onClick.Actions.clear();
      }
      // A folder gets a browse action and a file an open-or-run action, each with the stored path
      // as its first parameter.
      TKsAction& action = onClick.Add(info.isDir() ? ctBrowse : ctOpenRunFile);
      action.Param1 = stored;
      action.OptionBool = false;
      action.OptionInt = 1;
      const TFileDropOptions options = shell_.FileDropOptions();
      // IconMode 0 takes a 32-pixel icon, 1 a 16-pixel one, and any other value none. Image
      // buttons keep their image when its layout is centred; otherwise the icon replaces it and
      // the hover image is cleared.
      if (options.IconMode == 0 || options.IconMode == 1) {
        const std::optional<TPicture> icon = FileIconPicture(path, options.IconMode == 0 ? 32 : 16);
        if (icon && target.ObjectType == otFadeButton) {
          static_cast<TKsFadeButtonProps&>(*target.Props).Picture = *icon;
        } else if (icon && target.ObjectType == otImageButton) {
          auto& props = static_cast<TKsImageButtonProps&>(*target.Props);
          if (props.ImageLayout != ilCenter && props.ImageLayout != ilCenterStretch) {
            props.Image = *icon;
            props.ImageOver = TPicture();
          }
        }
      }
      // The caption becomes the folder's name, or the file's name without its last extension:
      // "setup.tar.gz" gives "setup.tar".
      if (options.WithFileName)
        if (std::u16string* caption = LinkCaption(target))
          *caption = (info.isDir() ? info.fileName() : info.completeBaseName()).toStdU16String();
      break;
    }
    case otImage:
    case otShape: {
      // A file that can't be read as a picture changes nothing.
      std::optional<TPicture> picture = PictureFromFile(path);
      if (!picture) return false;
      if (target.ObjectType == otImage)
        static_cast<TKsImageProps&>(*target.Props).Picture = std::move(*picture);
      else
        static_cast<TKsShapeProps&>(*target.Props).Picture = std::move(*picture);
      break;
    }
    default: {
      // The players and the slide show keep the path; the surface shows no change.
      std::u16string* field = DroppedPathField(target);
      if (!field) return false;
      *field = stored;
      repaint = false;
      break;
    }
  }
  // The control is refreshed from the changed properties before the surface is rendered again.
  RefreshObjectControl(target);
  Changed();
  if (repaint) DoRefresh();
  shell_.ShowProperties();
  return true;
}

// ---- object templates

namespace {

// The template's path, read as UTF-8 text from its own MIME format; empty when the drag carries
// none.
QString TemplatePath(const QMimeData* data) {
  const QString format = QString::fromLatin1(kObjectTemplateMime);
  return data && data->hasFormat(format) ? QString::fromUtf8(data->data(format)) : QString();
}

// The part of a page caption after its first "_" ("03_BackImages" gives "BackImages").
QString PageGroupName(const QString& caption) {
  // With no "_", indexOf gives -1, so the whole caption is returned.
  return caption.mid(caption.indexOf(QLatin1Char('_')) + 1);
}

// AutoSize wins over Stretch, and Stretch over Center.
TPictureStyle BackImageStyleOf(const TKsImageProps& image) {
  if (image.AutoSize) return psTile;
  if (image.Stretch) return psStretch;
  if (image.Center) return psCenter;
  return psNormal;
}

}  // namespace

// The container and position are found as for a new object. An icon picture may become the form's
// icon if the user says so. An image from the "BackImages" page dropped on the root or a panel
// becomes its background. Any other image is added set to stretch, and each failure frees the
// object and refreshes the surface.
bool TEditForm::DoTemplateDrop(QPoint p, const QString& path, const QString& pageCaption) {
  if (!shell_.HasEditedForm() || path.isEmpty() || WebProject()) return false;
  TKsObject& container = GetTopParentObject(p);
  TKsControl* control = ControlOf(container);
  if (!control) return false;
  QPoint pos = p - ChildOriginOf(container);
  if (shell_.SnapToGrid()) pos = SnapPoint(pos, shell_.GridX(), shell_.GridY());
  UnselectAll();
  std::unique_ptr<TKsObject> object = LoadObjectTemplate(path.toStdString(), &container);
  // A template that does not load, or whose properties are not of its kind, is freed and nothing
  // is added.
  if (!object || !object->Props || object->Props->Kind() != object->ObjectType) {
    if (object) FreeKsObject(object);
    DoRefresh();
    return false;
  }
  if (object->ObjectType == otImage) {
    auto& image = static_cast<TKsImageProps&>(*object->Props);
    if (image.Picture.GraphicClass() == gcIcon &&
        shell_.Prompts().Message(QStringLiteral("Set Form Icon or Add an Object"),
                                 QStringLiteral("You can set form icon or add a new object. Set "
                                                "form icon?"),
                                 msQuestionYesNo) == TMessageAnswer::Yes) {
      Form().SetFormIcon(image.Picture);
      FreeKsObject(object);
      Changed();
      UpdateForm();
      if (!shell_.FocusedObject()) shell_.ShowProperties();
      return true;
    }
    if (PageGroupName(pageCaption) == QLatin1String("BackImages") &&
        (&container == &Root() || container.ObjectType == otPanel)) {
      // The root's properties are cast to panel properties here, as a panel's are.
      TPanelBack& back = static_cast<TKsPanelProps&>(*container.Props).Back;
      back.Picture = image.Picture;
      back.BackImageStyle = BackImageStyleOf(image);
      FreeKsObject(object);
      RefreshObjectControl(container);
      Changed();
      DoRefresh();
      shell_.ShowProperties();
      return true;
    }
    image.AutoSize = false;
    image.Stretch = true;
  }
  object->Left = pos.x();
  object->Top = pos.y();
  object->Selected = true;
  EnsureUniqueObjectName(&container, *object);
  TKsObject& added = container.AddChild(std::move(object));
  // When the controls can't be made, the last child (the one just added) is taken back and the
  // container realigned.
  if (!CreateObjectControls(added, nullptr, control->Context())) {
    std::unique_ptr<TKsObject> failed = container.TakeChild(container.Objects.size() - 1);
    FreeKsObject(failed);
    control->RealignChildren();
    DoRefresh();
    return false;
  }
  control->RealignChildren();
  if (auto* notebook = dynamic_cast<TKsTabNotebook*>(control)) notebook->RebuildIcons();
  ReSetObjectsOrder(container);
  ApplyStackOrder(container);
  shell_.ObjectsChanged(container);
  shell_.ObjectsReordered(container);
  Changed();
  DoSelect();
  DoRefresh();
  shell_.UpdateValueEdit();
  return true;
}

bool TEditForm::WebProject() const {
  return shell_.Context().Project.ApplicationType == atWebStandAlone;
}

// Nothing is dropped on a web project: its forms take neither templates nor files.
void TEditForm::dragEnterEvent(QDragEnterEvent* event) {
  if (WebProject()) return;
  if (!TemplatePath(event->mimeData()).isEmpty() || !DroppedPath(event->mimeData()).isEmpty())
    event->acceptProposedAction();
}

// Templates are accepted anywhere over the client area, files only over an object that accepts
// them. p is in client coordinates, client in widget coordinates.
void TEditForm::dragMoveEvent(QDragMoveEvent* event) {
  const QPoint p = event->position().toPoint() - ClientOrigin();
  const QPoint client = event->position().toPoint();
  if (WebProject()) {
    event->ignore();
    return;
  }
  if (!TemplatePath(event->mimeData()).isEmpty() ? AreaAt(client) == TArea::Client
                                                  : IsAcceptFileDrop(p, DroppedPath(event->mimeData())))
    event->acceptProposedAction();
  else
    event->ignore();
}

// A template drop wins over a file drop. The page caption travels in a second MIME format and
// picks the BackImages handling.
void TEditForm::dropEvent(QDropEvent* event) {
  const QPoint p = event->position().toPoint() - ClientOrigin();
  const QString templatePath = TemplatePath(event->mimeData());
  if (!templatePath.isEmpty()) {
    const QString page = QString::fromUtf8(
        event->mimeData()->data(QString::fromLatin1(kObjectTemplatePageMime)));
    if (DoTemplateDrop(p, templatePath, page)) event->acceptProposedAction();
    return;
  }
  if (DoFileDrop(p, DroppedPath(event->mimeData()))) event->acceptProposedAction();
}

}  // namespace ks
