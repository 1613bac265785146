/*
 * Runs one project form as a Qt main window. The form's objects come from a TFormRecord whose root
 * panel fills scrollBox_, and the frame, size, position, menu and status bar are applied around
 * it. LoadFromStream and LoadFormData read a record and pass it to LoadFromRecord, which swaps
 * record_, hands the old record to the host and builds the new controls. A show posts FormShow,
 * which runs the show actions and starts Timer3 for preparation and the fade-in; a close is held
 * in closeEvent until the fade-out and FinishClose have run. Object and menu events are queued
 * through AfterEvent, so their action lists run only after the control has finished handling the
 * event.
 */
#include "player/KestrelForm.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QRegion>
#include <QShowEvent>
#include <QStatusBar>
#include <algorithm>
#include <utility>

#include "core/layout/FormPlacement.h"
#include "core/platform/ProjectPaths.h"
#include "core/project/ProjectFile.h"
#include "objects/ItemViewControls.h"
#include "objects/Menus.h"
#include "objects/ObjectFactory.h"
#include "objects/PanelControl.h"
#include "player/DesktopHost.h"
#include "player/WindowStyle.h"
#include "render/Color.h"
#include "render/Font.h"
#include "render/PictureImage.h"

namespace ks {
namespace {

// Converts by explicit length, so the whole string is kept even if it holds a zero unit.
QString Text(const std::u16string& s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// The delay of every deferred step (Timer2 to Timer5). It is short, but it still goes through the
// event loop, so the caller's own handling ends first.
constexpr int kTimerMs = 10;

// Any value other than right and centre falls through to left alignment.
Qt::Alignment PanelAlignment(TStatusPanelAlignment alignment) {
  switch (alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case taLeftJustify: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

// view_ is filled before any control is made, because CreateObjectControls reads it.
TKestrelForm::TKestrelForm(TDesktopHost& host) : QMainWindow(nullptr), host_(host) {
  host_.Register(this);
  const TKsContext& context = host_.Context();
  const bool web = context.Project.ApplicationType == atWebStandAlone;
  view_.Running = context.Run.IsRunning();
  view_.WebProject = web;
  view_.Events = this;
  setFont(ToQFont(TFont()));

  scrollBox_ = new QWidget(this);
  scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
  // The filter keeps the root panel aligned with this widget whenever it is resized (see
  // eventFilter).
  scrollBox_->installEventFilter(this);
  setCentralWidget(scrollBox_);
  statusBar_ = new QStatusBar(this);
  statusBar_->setSizeGripEnabled(false);
  setStatusBar(statusBar_);
  // Stays hidden until BuildStatusBar finds at least one panel.
  statusBar_->hide();
  // record_ is still null here, so BuildMenu makes no bar.
  BuildMenu();

  // Each handler stops its own timer again and runs through host_.Guard, so an error in a step
  // goes to the host's handler.
  for (QTimer* timer : {&Timer2, &Timer3, &Timer4, &Timer5}) {
    timer->setSingleShot(true);
    timer->setInterval(kTimerMs);
  }
  connect(&Timer2, &QTimer::timeout, this, [this] { host_.Guard([this] { OnTimer2(); }); });
  connect(&Timer3, &QTimer::timeout, this, [this] { host_.Guard([this] { OnTimer3(); }); });
  connect(&Timer4, &QTimer::timeout, this, [this] { host_.Guard([this] { OnTimer4(); }); });
  connect(&Timer5, &QTimer::timeout, this, [this] { host_.Guard([this] { OnTimer5(); }); });
  fadeTimer_.setInterval(kFadeTickMs);
  connect(&fadeTimer_, &QTimer::timeout, this, [this] { host_.Guard([this] { StepFade(); }); });

  // The root panel of an empty form.
  record_ = NewFormRecord(u"", web);
  CreateObjectControls(*record_->Root, scrollBox_, view_);
  if (QWidget* root = WidgetOf(*record_->Root)) root->setObjectName(QStringLiteral("PagePanel"));
  ApplyFrame(bsSizeable, borderIcons_, fsNormal);
  ApplyClientSize(QSize(kNewFormClientWidth, kNewFormClientHeight));

  // Key preview: key releases anywhere in the window reach the form.
  qApp->installEventFilter(this);
}

// qApp may already be gone when a form outlives the application object.
TKestrelForm::~TKestrelForm() {
  if (qApp) qApp->removeEventFilter(this);
  // Stopped first so that no fade tick reaches a half-destroyed window.
  fadeTimer_.stop();
  // The records free their controls while the widgets they sit in still exist.
  record_.reset();
  host_.Unregister(this);
}

// ---- building

bool TKestrelForm::LoadFromStream(TStreamReader& reader, int mode) {
  std::unique_ptr<TFormRecord> record = ReadFormRecord(reader);
  if (!record) return false;
  return LoadFromRecord(std::move(record), mode);
}

bool TKestrelForm::LoadFormData(const TFormData& form, int mode) {
  std::unique_ptr<TFormRecord> record = LoadFormRecord(host_.Context(), form);
  if (!record) return false;
  return LoadFromRecord(std::move(record), mode);
}

// `old` refers to the current record and stays valid only until the exchange below hands it to the
// host.
bool TKestrelForm::LoadFromRecord(std::unique_ptr<TFormRecord> incoming, int mode) {
  if (!incoming || !incoming->Root) return false;
  const bool keep = mode == kLoadKeepWindow;
  TFormRecord& r = *incoming;
  TFormRecord& old = *record_;

  setWindowTitle(Text(r.Caption));
  FormPositionType = r.FormPositionType;
  FormPositionMargin = r.FormPositionMargin;
  FormPosition = r.FormPosition;
  FormWindowState = r.FormWindowState;
  // In keep mode StoreWindowInto copies the window's present frame, size and fade settings into
  // the new record, so a later SaveToStream writes what is on screen.
  if (keep) {
    // The window keeps its frame, fade settings, size, close actions and menu; the record that
    // it keeps says so, so that the window saves as it is.
    StoreWindowInto(r);
    r.OnCloseActions = std::move(old.OnCloseActions);
    r.MainMenu = std::move(old.MainMenu);  // the menu bar's items stay where they are
  } else {
    FormAlpha = ClampFormAlpha(r.FormAlpha);
    FormFade = r.FormFade;
    FormFadeInStep = r.FormFadeInStep;
    FormFadeOutStep = r.FormFadeOutStep;
    FormPositionX = r.FormPositionX;
    FormPositionY = r.FormPositionY;
    transparent_ = r.TransparentColor;
    transparentColor_ = r.TransparentColorValue;
    ApplyFrame(r.BorderStyle, r.BorderIcons, r.FormStyle);
  }
  // The icon always comes from the new record, whatever the mode.
  icon_ = PictureToImage(r.Icon);

  // The previous objects go (once no list runs on them); the new ones are built in their place.
  bool grid = false;
  // The design grid setting moves from the old root panel to the new one, and the old root hides
  // so it is not seen while the new one is built.
  if (TKsControl* control = ControlOf(*old.Root)) {
    if (auto* panel = dynamic_cast<TKsPanel*>(control)) grid = panel->PaintGrid();
    control->Widget()->hide();
  }
  // FormClosing is only reported when the old form actually had objects.
  if (!old.Root->Objects.empty()) host_.FormClosing(*this);
  host_.RetireRecord(std::exchange(record_, std::move(incoming)));
  host_.Interpreter().InvalidateCache();

  // BuildMenu reads record_->MainMenu, so it must follow the exchange. In keep mode the moved menu
  // already matches the bar, so the bar is left as it is.
  if (!keep) BuildMenu();
  BuildStatusBar(*record_);
  if (!keep) ApplyClientSize(ClientSizeOf(record_->Width, record_->Height, borderStyle_));
  // Taken anew for every form: the designer's project may have been saved somewhere else since.
  const TKsContext& context = host_.Context();
  view_.ProjectFolder = GetProjectFolder(
      {context.Run.IsDesigner, context.ProjectFileName, context.ProjectFileName}, /*quiet=*/true);
  // A false result does not stop the load: the rest of the window is still set up, and the false
  // is returned at the end.
  const bool built = CreateObjectControls(*record_->Root, scrollBox_, view_);
  if (TKsControl* control = ControlOf(*record_->Root)) {
    control->Widget()->setObjectName(QStringLiteral("PagePanel"));
    if (auto* panel = dynamic_cast<TKsPanel*>(control)) panel->SetPaintGrid(grid);
  }
  // Gives the new root the scroll box's rectangle, so the objects see the real client size before
  // anything is placed.
  AlignRoot();

  // Opacity and placement are applied only for a whole-form load; a kept window stays where it is
  // and keeps its opacity.
  if (!keep) {
    alphaBlending_ = NeedsAlphaBlending(FormAlpha, FormFade);
    SetOpacity(InitialOpacity(FormAlpha, FormFade));
    DoPosition();
  }
  setWindowIcon(icon_.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon_)));
  UpdateTransparencyMask();
  // The selection pass is deferred, and in design mode only, not for a preview.
  if (host_.Context().Run.IsDesigning() && !IsPreview) Timer5.start();
  host_.FormBuilt(*this);
  return built;
}

// A picture that gives a null image clears the window icon.
void TKestrelForm::SetFormIcon(const TPicture& icon) {
  record_->Icon = icon;
  icon_ = PictureToImage(icon);
  setWindowIcon(icon_.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon_)));
}

// The window's present state is copied into the record first, so the stream reflects the window
// rather than the record as it was loaded.
bool TKestrelForm::SaveToStream(TStreamWriter& writer) {
  StoreWindowInto(*record_);
  return WriteFormRecord(writer, *record_);
}

void TKestrelForm::StoreWindowInto(TFormRecord& r) const {
  r.Caption = windowTitle().toStdU16String();
  r.BorderIcons = borderIcons_;
  r.BorderStyle = borderStyle_;
  r.FormPositionType = FormPositionType;
  r.FormPositionMargin = FormPositionMargin;
  r.FormPosition = FormPosition;
  r.FormWindowState = FormWindowState;
  r.FormStyle = formStyle_;
  r.TransparentColor = transparent_;
  r.TransparentColorValue = transparentColor_;
  r.FormAlpha = FormAlpha;
  r.FormFade = FormFade;
  r.FormFadeInStep = FormFadeInStep;
  r.FormFadeOutStep = FormFadeOutStep;
  r.FormPositionX = FormPositionX;
  r.FormPositionY = FormPositionY;
  const QSize stored = StoredSize();
  r.Width = stored.width();
  r.Height = stored.height();
}

// The window's widget size plus the frame allowance of its present border style; DoPosition uses
// the same sum for the outer size.
QSize TKestrelForm::StoredSize() const { return size() + FrameAllowance(borderStyle_); }

void TKestrelForm::BuildMenu() {
  // A form without a menu has no bar at all: making one loads the style's icons (and with them
  // every picture format plugin), a good part of a small form's start-up.
  if (!record_ || record_->MainMenu.empty()) {
    // Setting the widget to null removes a bar left by an earlier form, so a form without a menu
    // really has none.
    if (mainMenu_) setMenuWidget(nullptr);  // the previous bar is deleted later
    mainMenu_ = nullptr;
    return;
  }
  auto* bar = new QMenuBar(this);
  // A non-native bar stays inside the window, even on desktops that would otherwise move it to a
  // global menu.
  bar->setNativeMenuBar(false);
  FillMenuBar(*bar, record_->MainMenu, [this](const TKsMenuItem& item) { OnMenuItem(nullptr, item); });
  // Shown with the window, and taking its room in the layout already (the designer measures it).
  bar->setVisible(true);
  setMenuBar(bar);  // the previous bar is deleted later
  mainMenu_ = bar;
}

void TKestrelForm::BuildStatusBar(const TFormRecord& record) {
  // panels_ is the only list of these labels, so each one is removed and deleted before the new
  // panels are made.
  for (QLabel* label : panels_) {
    statusBar_->removeWidget(label);
    delete label;
  }
  panels_.clear();
  statusBar_->setFont(ToQFont(record.StatusBarFont));
  // Values are clamped to 0..kMaxWindowExtent; for example, a negative height becomes 0.
  statusBar_->setFixedHeight(std::clamp(record.StatusBarHeight, 0, kMaxWindowExtent));
  const std::size_t count = record.StatusPanels.size();
  for (std::size_t i = 0; i < count; ++i) {
    const TKsStatusPanel& panel = record.StatusPanels[i];
    auto* label = new QLabel(Text(panel.Text));
    label->setAlignment(PanelAlignment(panel.Alignment));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The last panel takes what the others leave.
    const bool last = i + 1 == count;
    if (!last) label->setFixedWidth(std::clamp(panel.Width, 0, kMaxWindowExtent));
    statusBar_->addWidget(label, last ? 1 : 0);
    panels_.push_back(label);
  }
  statusBar_->setVisible(count > 0);
}

// The three fields are stored even when the flags do not change, so StoreWindowInto always sees
// the style that was asked for.
void TKestrelForm::ApplyFrame(TFormBorderStyle style, TBorderIcons icons, TFormStyle formStyle) {
  borderStyle_ = style;
  borderIcons_ = icons;
  formStyle_ = formStyle;
  const Qt::WindowFlags flags = FormWindowFlags(style, icons, formStyle);
  // Returning early skips setWindowFlags, which would hide the window.
  if (windowFlags() == flags) return;
  // A window whose flags change is hidden by Qt; it shows again without being shown anew.
  const bool visible = isVisible();
  setWindowFlags(flags);
  if (visible) {
    // reshowing_ makes showEvent skip this show, so the show actions do not run a second time.
    reshowing_ = true;
    show();
    reshowing_ = false;
  }
}

// Clamped first: for example (-5, 90000) becomes (0, kMaxWindowExtent). A fixed-size style pins
// both minimum and maximum; the full-screen background is left out so it can grow to cover the
// screen.
void TKestrelForm::ApplyClientSize(QSize client) {
  client = client.boundedTo(QSize(kMaxWindowExtent, kMaxWindowExtent)).expandedTo(QSize(0, 0));
  if (HasFixedSize(borderStyle_) && !IsFullScreenBackground) {
    setFixedSize(client);
    return;
  }
  // Clears limits that an earlier fixed-size style left behind; otherwise the resize would be held
  // at the old size.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(client);
}

// The root object's Left, Top, Width and Height mirror the widget's geometry, so actions read the
// client area as it really is.
void TKestrelForm::AlignRoot() {
  if (!record_) return;
  QWidget* root = WidgetOf(*record_->Root);
  if (!root) return;
  const QRect client = scrollBox_->rect();
  root->setGeometry(client);
  TKsObject& o = *record_->Root;
  o.Left = client.x();
  o.Top = client.y();
  o.Width = client.width();
  o.Height = client.height();
}

// The outer size goes to PlaceWindow, and the placed outer rectangle is turned back into a client
// size. The window state is applied only while running, so the designer keeps a normal window.
void TKestrelForm::DoPosition() {
  const QSize outer = size() + FrameAllowance(borderStyle_);
  const TPlacement placement{FormPositionType, FormPositionMargin, FormPosition, FormPositionX,
                             FormPositionY};
  const TRect placed = PlaceWindow(CurrentScreenRects(), placement, outer.width(), outer.height());
  ApplyClientSize(ClientSizeOf(placed.Width, placed.Height, borderStyle_));
  move(placed.Left, placed.Top);
  if (host_.Context().Run.IsRunning()) ApplyWindowState();
}

// Only the minimised, maximised and full-screen bits are cleared; other state bits such as active
// are kept. A full-screen background overrides FormWindowState.
void TKestrelForm::ApplyWindowState() {
  Qt::WindowStates state =
      windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
  if (IsFullScreenBackground)
    state |= Qt::WindowFullScreen;
  else if (FormWindowState == wsMinimized)
    state |= Qt::WindowMinimized;
  else if (FormWindowState == wsMaximized)
    state |= Qt::WindowMaximized;
  setWindowState(state);
}

// The frame is removed before the state is set, input is refused, and the window is lowered only
// after it is shown.
void TKestrelForm::ShowAsFullScreenBackground() {
  IsFullScreenBackground = true;
  FormWindowState = wsMaximized;
  ApplyFrame(bsNone, borderIcons_, fsNormal);
  setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  setEnabled(false);  // input goes to the windows in front
  ApplyClientSize(size());
  ApplyWindowState();
  show();
  lower();
}

// ---- opacity and fades

void TKestrelForm::SetOpacity(int opacity) {
  // opacity_ is kept even while blending is off, so a later fade-out starts from it. For example,
  // 128 gives 0.502 with blending on.
  opacity_ = std::clamp(opacity, 0, 255);
  setWindowOpacity(alphaBlending_ ? opacity_ / 255.0 : 1.0);
}

void TKestrelForm::DoFadeIn(std::function<void()> then) {
  if (!FormFade) {
    if (then) then();
    return;
  }
  // Blending goes on before the fade starts, otherwise SetOpacity would keep the window at 1.0.
  alphaBlending_ = true;
  StartFade(TWindowFade::In(FormAlpha, FormFadeInStep), std::move(then));
}

void TKestrelForm::DoFadeOut(std::function<void()> then) {
  if (!FormFade) {
    if (then) then();
    return;
  }
  alphaBlending_ = true;
  // Starts from the present opacity_, so an interrupted fade-in fades out from where it stopped.
  StartFade(TWindowFade::Out(opacity_, FormFadeOutStep), std::move(then));
}

// The timer is stopped first so a tick of the old fade cannot act on the new one. A replaced
// afterFade_ is dropped without running.
void TKestrelForm::StartFade(TWindowFade fade, std::function<void()> then) {
  fadeTimer_.stop();
  fade_ = fade;
  afterFade_ = std::move(then);
  SetOpacity(fade_->Opacity());
  // A fade that is already done finishes here, before StartFade returns; closeEvent relies on this
  // when the fade takes no time.
  if (fade_->Done())
    FinishFade();
  else
    fadeTimer_.start();
}

void TKestrelForm::StepFade() {
  if (!fade_) return;
  fade_->Tick();
  SetOpacity(fade_->Opacity());
  if (fade_->Done()) FinishFade();
}

// afterFade_ is cleared before `then` runs, so `then` may start a new fade without its own
// continuation being overwritten.
void TKestrelForm::FinishFade() {
  fadeTimer_.stop();
  fade_.reset();
  std::function<void()> then = std::exchange(afterFade_, nullptr);
  if (then) then();
}

// ---- showing, moving to another form, closing

void TKestrelForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A spontaneous show, such as restoring from minimised, and a reshow after a frame change do not
  // run the show actions again.
  if (event->spontaneous() || reshowing_) return;
  // The show actions run once the window is on the screen.
  QTimer::singleShot(0, this, [this] { host_.Guard([this] { FormShow(); }); });
}

// closeFinished_ stops a show that was queued before the close ended. Clearing CancelTreeViewEvent
// lets tree-node actions run from now on.
void TKestrelForm::FormShow() {
  if (closeFinished_) return;
  CancelTreeViewEvent = false;
  if (host_.Context().Run.IsDesigning()) return;
  RunList(record_->OnShowActions);
  Timer3.start();
}

// Phase 1 runs before the fade-in and phase 0 after it. Auto-close needs CloseAfterMs above 100:
// for example, 100 never closes, while 3000 closes after three seconds.
void TKestrelForm::OnTimer3() {
  Timer3.stop();
  if (QWidget* root = WidgetOf(Root())) root->update();
  UpdateTransparencyMask();
  PrepareObjects(Root(), 1);
  DoFadeIn([this] {
    if (CloseAfterMs > 100) {
      Timer4.setInterval(CloseAfterMs);
      Timer4.start();
    }
    PrepareObjects(Root(), 0);
  });
}

// The object passed in is not prepared itself; each child is prepared before its own children.
void TKestrelForm::PrepareObjects(TKsObject& object, int phase) {
  for (const auto& child : object.Objects) {
    if (TKsControl* control = ControlOf(*child)) control->Prepare(phase);
    PrepareObjects(*child, phase);
  }
}

// Only the last request before Timer2 fires is kept, since goToIndex_ holds a single index.
void TKestrelForm::RequestGoToForm(int formIndex, bool keepSizeAndMenu) {
  GotoFormKeepSize = keepSizeAndMenu;
  goToIndex_ = formIndex;
  Timer2.start();
}

// The index is checked here and again inside moveToForm, because a close or a change of the form
// list can happen during the fade-out.
void TKestrelForm::OnTimer2() {
  Timer2.stop();
  const int index = goToIndex_;
  const auto& forms = host_.Context().Project.Forms;
  if (CloseEvented || index < 0 || static_cast<std::size_t>(index) >= forms.size()) return;
  // This is the old form's setting; a whole-form load may change FormFade. The new form fades in
  // if either the old form or the new one fades.
  const bool fadedBefore = FormFade;
  auto moveToForm = [this, index, fadedBefore] {
    const auto& list = host_.Context().Project.Forms;
    if (CloseEvented || static_cast<std::size_t>(index) >= list.size()) return;
    if (QWidget* root = WidgetOf(Root())) root->hide();
    LoadFormData(*list[static_cast<std::size_t>(index)],
                 GotoFormKeepSize ? kLoadKeepWindow : kLoadWholeForm);
    SetFormIndex(index);
    if (QWidget* root = WidgetOf(Root())) root->update();
    PrepareObjects(Root(), 1);
    auto finish = [this] {
      PrepareObjects(Root(), 0);
      SelectTreeViewFirstNodes();
    };
    if (fadedBefore || FormFade)
      DoFadeIn(finish);
    else
      finish();
  };
  if (fadedBefore)
    DoFadeOut(moveToForm);
  else
    moveToForm();
}

void TKestrelForm::OnTimer5() {
  Timer5.stop();
  SelectTreeViewFirstNodes();
}

// A QPointer becomes null once its widget is deleted, and dynamic_cast of null gives null, so
// controls removed by earlier selections are skipped.
void TKestrelForm::SelectTreeViewFirstNodes() {
  // Selecting runs actions, which may change the objects: the controls are collected first, in
  // the order of the objects, and skipped once gone.
  std::vector<QPointer<QWidget>> controls;
  const std::function<void(const TKsObject&)> collect = [&](const TKsObject& o) {
    for (const auto& child : o.Objects) {
      if (child->ObjectType == otListView || child->ObjectType == otTreeView)
        controls.emplace_back(WidgetOf(*child));
      collect(*child);
    }
  };
  collect(Root());
  for (const QPointer<QWidget>& w : controls) {
    if (auto* list = dynamic_cast<TKsListView*>(w.data())) {
      list->Prepare(1);
    } else if (auto* tree = dynamic_cast<TKsTreeView*>(w.data())) {
      if (tree->topLevelItemCount() > 0) tree->SelectFirstNode();
    }
  }
}

// The interval is reset because OnTimer3 may have set it to CloseAfterMs.
void TKestrelForm::RequestClose() {
  Timer4.setInterval(kTimerMs);
  Timer4.start();
}

// Closed makes a second request a no-op.
void TKestrelForm::OnTimer4() {
  Timer4.stop();
  if (Closed) return;
  Closed = true;
  close();
}

void TKestrelForm::FormKeyUp() {
  if (AnyKeyClose || IsPreview) RequestClose();
}

// After FinishClose, or in design mode, the base handler closes the window. Otherwise the event is
// held, and CloseEvented makes the handling start only once.
void TKestrelForm::closeEvent(QCloseEvent* event) {
  if (closeFinished_ || host_.Context().Run.IsDesigning()) {
    QMainWindow::closeEvent(event);
    return;
  }
  // The window closes once its fade-out and its close handling have run.
  event->ignore();
  if (CloseEvented) return;
  CloseEvented = true;
  Timer2.stop();
  Timer3.stop();
  Timer4.stop();
  // inCloseEvent_ tells FinishClose not to call close() again from inside this event. With a fade,
  // FinishClose runs later and its close() re-enters here with closeFinished_ set.
  inCloseEvent_ = true;
  host_.Guard([this] { DoFadeOut([this] { FinishClose(); }); });
  inCloseEvent_ = false;
  // Without a fade the handling ended here, and this event closes the window.
  if (closeFinished_) event->accept();
}

// Only the main form, and only outside the designer, runs the exit actions and shows the exit
// form.
void TKestrelForm::FinishClose() {
  RunList(record_->OnCloseActions);
  if (!host_.Context().Run.IsDesigner && host_.MainForm() == this) {
    host_.RunExitActions();
    host_.ShowExitForm();
  }
  // The objects, their controls and the action lists go; the window keeps an empty root.
  if (QWidget* root = WidgetOf(Root())) root->hide();
  host_.FormClosing(*this);
  // The record is replaced by an empty one, and BuildMenu then removes the menu bar.
  host_.RetireRecord(std::exchange(record_, std::make_unique<TFormRecord>()));
  host_.Interpreter().InvalidateCache();
  BuildMenu();
  host_.ClearFullScreenBackgroundForm(this);
  // The flags are set before close(), so the closeEvent it triggers accepts at once.
  closeFinished_ = true;
  Closed = true;
  fadeTimer_.stop();
  Timer2.stop();
  Timer3.stop();
  Timer4.stop();
  Timer5.stop();
  if (!inCloseEvent_) QMainWindow::close();
  emit FormClosed();
  // Retiring the window comes last, after the signal, since it gives up the window.
  if (CloseFree) host_.RetireWindow(this);
}

void TKestrelForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The client area lays out after the window; the mask follows it.
  if (transparent_) QTimer::singleShot(0, this, [this] { UpdateTransparencyMask(); });
}

bool TKestrelForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scrollBox_ && event->type() == QEvent::Resize) {
    AlignRoot();
  } else if (event->type() == QEvent::KeyRelease) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this) host_.Guard([this] { FormKeyUp(); });
  }
  // Always returns the base result, so the events still reach their targets.
  return QMainWindow::eventFilter(watched, event);
}

void TKestrelForm::UpdateTransparencyMask() {
  QWidget* root = record_ ? WidgetOf(*record_->Root) : nullptr;
  if (!transparent_ || !root || root->size().isEmpty()) {
    clearMask();
    return;
  }
  QPixmap face = root->grab();
  // The grab may differ in size from the widget (for example at a device pixel ratio above one),
  // so it is scaled to match the widget's coordinates.
  if (face.size() != root->size()) face = face.scaled(root->size());
  // The pixels of the key colour are left out of the root's region; the rest of the window (menu
  // and status bars) stays.
  const QBitmap opaque = face.createMaskFromColor(ToQColor(transparentColor_), Qt::MaskInColor);
  const QRect rootRect(root->mapTo(this, QPoint(0, 0)), root->size());
  // The region is the whole window minus the root's rectangle, plus the root's bitmap region moved
  // to the root's position.
  setMask((QRegion(rect()) - QRegion(rootRect)) + QRegion(opaque).translated(rootRect.topLeft()));
}

// ---- IRunWindow

IRunWindow* TKestrelForm::ParentForm() { return parent_.data(); }

// Children whose objects are no longer in the list hide. New children get controls, and the mask
// is redone because the root's face may have changed.
void TKestrelForm::ObjectChanged(TKsObject& object) {
  // Children an action brought (loaded child objects) get their controls; the controls of
  // children it took away hide until their records are freed.
  if (TKsControl* control = ControlOf(object)) {
    if (QWidget* area = control->ChildArea()) {
      for (QWidget* w : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* child = dynamic_cast<TKsControl*>(w);
        if (child && object.IndexOfChild(&child->KsObject()) < 0) w->hide();
      }
    }
    for (const auto& child : object.Objects)
      if (!ControlOf(*child)) CreateObjectControls(*child, nullptr, view_);
  }
  RefreshObjectControl(object);
  if (transparent_) UpdateTransparencyMask();
}

void TKestrelForm::SetFocus(TKsObject& object) {
  QWidget* w = WidgetOf(object);
  // Hidden or disabled widgets are skipped.
  if (w && w->isVisible() && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

// ---- object events

void TKestrelForm::RunList(const TKsActions& list) { host_.RunEvent(this, list); }

void TKestrelForm::AfterEvent(std::function<void()> work) {
  // `this` is the receiver, so Qt drops the queued call if the window is deleted first.
  QMetaObject::invokeMethod(
      this, [this, work = std::move(work)] { host_.Guard(work); }, Qt::QueuedConnection);
}

void TKestrelForm::RunObjectList(TKsObject& object, TObjectEvent event,
                                 std::function<void()> after) {
  // A QPointer is captured rather than the object, because the object may be replaced before the
  // queued call runs.
  QPointer<QWidget> control = WidgetOf(object);
  AfterEvent([this, control, event, after = std::move(after)] {
    // A record lives as long as its control; a control gone took its object's lists with it.
    TKsObject* record = control ? FindKsObjectOfControl(control) : nullptr;
    if (record) RunList(record->EventActions(event));
    if (after) after();
  });
}

void TKestrelForm::OnObjectClick(TKsObject& object) {
  // Worked out now, because the root may have been replaced by the time the list has run.
  const bool onRoot = record_ && &object == record_->Root.get();
  RunObjectList(object, oeClick, [this, onRoot] {
    if (AnyKeyClose || (IsPreview && onRoot)) RequestClose();
  });
}

void TKestrelForm::OnObjectDblClick(TKsObject& object) { RunObjectList(object, oeDblClick); }

void TKestrelForm::OnObjectEnter(TKsObject& object) { RunObjectList(object, oeEnter); }

void TKestrelForm::OnObjectLeave(TKsObject& object) { RunObjectList(object, oeLeave); }

void TKestrelForm::OnObjectMouseDown(TKsObject& object, const QPoint& globalPos) {
  // The press point and the window position are kept so that a drag can move the window by the
  // offset.
  MoveX = globalPos;
  moveStart_ = pos();
  RunObjectList(object, oeMouseDown);
}

void TKestrelForm::OnObjectMouseMove(TKsObject& object, const QPoint& globalPos) {
  // Example: pressed at (500,300) with the window at (100,100); the mouse at (520,310) moves the
  // window to (120,110).
  if (object.MoveHandle) move(moveStart_ + (globalPos - MoveX));
}

void TKestrelForm::OnObjectMouseUp(TKsObject& object) { RunObjectList(object, oeMouseUp); }

// A change runs the object's oeMouseUp list, the same list as a mouse release.
void TKestrelForm::OnObjectChange(TKsObject& object) { RunObjectList(object, oeMouseUp); }

void TKestrelForm::OnObjectFadeOver(TKsObject& object) {
  // Only a slide show that has just loaded its next picture file reports the end of a fade as
  // its change.
  if (object.ObjectType == otSlideShow) RunObjectList(object, oeMouseUp);
}

void TKestrelForm::OnObjectItemActions(TKsObject& object, const TKsActions& actions) {
  if (object.ObjectType == otTreeView && CancelTreeViewEvent) return;
  // The list is copied because the caller's reference may not outlive the queued call.
  auto copy = std::make_shared<const TKsActions>(actions);
  AfterEvent([this, copy] { RunList(*copy); });
}

void TKestrelForm::OnMenuItem(TKsObject* /*object*/, const TKsMenuItem& item) {
  auto actions = std::make_shared<TKsActions>();
  // An item whose hint does not unpack into actions runs nothing.
  if (!UnpackActions(item.Hint, *actions)) return;
  AfterEvent([this, actions] { RunList(*actions); });
}

}  // namespace ks
