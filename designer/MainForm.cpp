/*
 * Builds and runs the designer's main window: menus, toolbars, object palette, object tree, file
 * browser, inspector, design area and message list, and the commands behind them. Every menu
 * command goes through AddCommand, which refuses to run while the inspector holds a value that
 * does not validate and brackets the work with history checkpoints; other code finds a command
 * later by its text through Action. Only one form is live at a time: it is loaded into an
 * off-screen TKestrelForm and its tree node shows its live objects, while the other forms' nodes
 * show light nodes built from their stored object info, and switching forms stores the live one
 * back first. The flags selecting_ and fromSurface_ tell the tree's selection handler that a
 * change comes from this code or from the surface rather than from the user. Project files, recent
 * projects and designer settings pass through the context, the project reader and writer, and the
 * settings file.
 */
#include "designer/MainForm.h"

#include "core/platform/DesignerSettings.h"
#include "core/text/Utf.h"

#include "designer/AboutDialog.h"
#include "designer/GridSizeDialog.h"
#include "designer/HelpDocument.h"
#include "designer/MenuEditorDialog.h"
#include "designer/ObjectClipboard.h"
#include "designer/PanelsEditorDialog.h"

#include "designer/Inspector.h"
#include <QTimer>
#include "core/stream/StreamWriter.h"
#include "core/stream/StreamReader.h"
#include "player/WindowStyle.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressDialog>
#include <QScrollBar>
#include <QEventLoop>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QHBoxLayout>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "core/model/FormRecord.h"
#include "core/platform/IniFile.h"
#include "core/platform/ProjectPaths.h"
#include "core/project/Executable.h"
#include "core/project/ProjectFile.h"
#include "designer/NewProjectDialog.h"
#if __has_include("designer/EditForm.h")
#include "designer/EditForm.h"
// Defined only when the edit form header is present; CreateSurface builds the design surface and
// wires the edit commands to it only under this macro, so without it the four surface callbacks
// stay empty.
#define KS_WITH_EDIT_FORM 1
#endif
#include "designer/Palette.h"
#include "designer/ProjectTree.h"
#include "designer/SplashWindow.h"
#include "objects/TabNotebookControl.h"
#include "player/DesktopHost.h"
#include "player/KestrelForm.h"
#include "render/Color.h"

namespace ks {
namespace {

// The length comes from the view, not from a terminator, so a view into a longer string converts
// only its own characters.
QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
// For the byte strings the context keeps, such as file and folder names; fromStdString reads them
// as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The design area's own colour: the system's info-tip background.
constexpr TColor kDefaultBackground = clInfoBk;

// The project file shown in blue with its mark, other files with their type in italics.
class TFilesModel final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  // Full path of the project file, compared exactly with the source model's filePath; no node
  // carries the mark until LoadFilesPage sets it.
  QString ProjectFile;

  // Only column 0 is tested, so the other columns pass through unchanged. Example: with
  // ProjectFile "/work/a.prj", the node a.prj shows as "a.prj  [Project File]" in blue, and its
  // type role comes back empty.
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* model = static_cast<const QFileSystemModel*>(sourceModel());
    const QModelIndex source = mapToSource(index);
    const bool isProject = index.column() == 0 && model->filePath(source) == ProjectFile;
    if (role == Qt::DisplayRole && isProject)
      return QIdentityProxyModel::data(index, role).toString() + QStringLiteral("  [Project File]");
    if (role == Qt::ForegroundRole && isProject) return QColor(Qt::blue);
    // Folders and the project file give an empty type, which TFilesDelegate takes as the sign to
    // draw nothing more.
    if (role == kTypeNameRole) {
      if (isProject || model->isDir(source)) return {};
      return model->type(source);
    }
    return QIdentityProxyModel::data(index, role);
  }

  // A custom role above Qt::UserRole that only TFilesDelegate asks for; the proxy answers it from
  // QFileSystemModel::type.
  static constexpr int kTypeNameRole = Qt::UserRole + 10;
};

// Draws a file's type name in italics after its name, 2 pixels right of the larger of the
// name's width and 80 pixels.
class TFilesDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The standard item is painted first, then the type is drawn over the same row past the name.
    // Example: a name 50 pixels wide puts the type at the text rectangle's left plus 82, and a
    // name 120 pixels wide puts it at left plus 122, so short names line their types up in one
    // column.
    QStyledItemDelegate::paint(painter, option, index);
    const QString type = index.data(TFilesModel::kTypeNameRole).toString();
    if (type.isEmpty()) return;
    QStyleOptionViewItem opt = option;
    // The option passed in is not filled for this index; the copy gets its text, font and metrics
    // from initStyleOption, and the name's width is measured from it.
    initStyleOption(&opt, index);
    const QRect text = opt.widget->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt,
                                                           opt.widget);
    const int nameWidth = opt.fontMetrics.horizontalAdvance(opt.text);
    QFont italic = opt.font;
    italic.setItalic(true);
    // Save and restore keep the italic font and the pen from leaking into the items painted after
    // this one.
    painter->save();
    painter->setFont(italic);
    painter->setPen(opt.palette.color(QPalette::Text));
    const int x = text.left() + std::max(nameWidth, 80) + 2;
    // The 1000-pixel width keeps the type from being clipped on the right; the row's top, height
    // and vertical centring keep it on the name's line.
    painter->drawText(QRect(x, text.top(), 1000, text.height()), Qt::AlignVCenter,
                      QStringLiteral(" [") + type + QLatin1Char(']'));
    painter->restore();
  }
};

// Form node icon drawn in code at 16 by 16: a small window with a title strip, plus a round mark
// in the lower right when the form has changes not yet saved.
QIcon FormIcon(bool changed) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QColor(0x30, 0x40, 0x60));
  p.setBrush(Qt::white);
  p.drawRect(1, 2, 13, 12);
  p.fillRect(2, 3, 12, 3, QColor(0x3B, 0x6E, 0xA8));
  if (changed) {
    p.setBrush(QColor(0xE0, 0x30, 0x20));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(11, 11), 4, 4);
  }
  return QIcon(pixmap);
}

// Project node icon: a rounded square whose colour and letter, W or K, tell a web project from a
// desktop one, with the same kind of changed mark as FormIcon.
QIcon ProjectIcon(bool changed, bool web) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(web ? QColor(0x3A, 0x8A, 0x4B) : QColor(0xC0, 0x5A, 0x2B));
  p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
  p.setPen(Qt::white);
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(10);
  p.setFont(font);
  p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, web ? QStringLiteral("W") : QStringLiteral("K"));
  if (changed) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE0, 0x30, 0x20));
    p.drawEllipse(QPoint(12, 12), 3, 3);
  }
  return QIcon(pixmap);
}

// Toolbar icon: the glyph on a rounded 24-pixel square. Glyphs longer than one character, such as
// "DB" or "+F", are drawn at 10 pixels so they fit; single ones at 14.
QIcon ToolIcon(const QString& glyph, QColor color) {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawRoundedRect(QRectF(1, 1, 22, 22), 4, 4);
  p.setPen(Qt::white);
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(glyph.size() > 1 ? 10 : 14);
  p.setFont(font);
  p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, glyph);
  return QIcon(pixmap);
}

}  // namespace

// The host gets a pointer to connections_ so the edited form's controls use the project's live
// connections; playerPath_ is the running program's own file, which Build passes to
// BuildExecutable as the player.
TMainForm::TMainForm(TKsContext& context, IPrompts& prompts, QWidget* parent)
    : QMainWindow(parent),
      context_(context),
      prompts_(prompts),
      host_(std::make_unique<TDesktopHost>(context, &connections_)),
      playerPath_(context.AppDir + "/" + context.RunningExeName),
      backgroundColor_(kDefaultBackground) {
  setWindowTitle(Q(context_.AppDef.AppTitle));
  // Messages the player host raises are shown through the designer's prompts, and the user's
  // answer goes back to the host.
  host_->SetMessagePresenter([this](std::u16string_view caption, std::u16string_view text,
                                    TMessageStyle style) {
    return prompts_.Message(Q(caption), Q(text), style);
  });

  // The edited form lives off screen, as a child of a hidden box left of the window.
  scrollBox7_ = new QWidget(this);
  // An x of -3000 puts the box and the form inside it entirely left of the window's visible area,
  // so the form keeps real geometry and stays shown without being seen.
  scrollBox7_->setGeometry(-3000, 0, 2000, 2000);
  // Created without a parent: KeepEditedFormOffScreen places it in scrollBox7_, and the destructor
  // deletes it explicitly.
  editedForm_ = new TKestrelForm(*host_);
  KeepEditedFormOffScreen();
  // Loading a form applies its frame, which makes the window a top-level one again: anything
  // that does so outside the commands here is put back once the loop runs.
  editedForm_->installEventFilter(this);
  // The single-character edit that takes the focus away from the inspector and receives the
  // surface's keys.
  edit2_ = new QWidget(this);
  edit2_->setObjectName(QStringLiteral("Edit2"));
  edit2_->setFocusPolicy(Qt::StrongFocus);
  // One pixel square at -200, -200: a child of the window, so it can hold the focus, yet outside
  // anything visible.
  edit2_->setGeometry(-200, -200, 1, 1);

  // The hook captures this, which is why the destructor clears it. It loads a fresh "Form1" record
  // into the live form, copies it into the given form data and makes that form the edited one.
  context_.Hooks.StoreFirstForm = [this](TFormData& form) {
    ResetEditedForm(u"Form1", form);
  };

  // Order matters: CreateToolBars and ApplyEditionSwitches look actions up by text, so CreateMenus
  // must have registered them; ApplyEditionSwitches also needs the panes and the first toolbar;
  // CreateSurface connects to the edit menu and its actions. LoadSettings runs last because it
  // sets check marks on actions that CreateMenus made.
  CreateActions();
  CreateMenus();
  CreateToolBars();
  CreatePanes();
  ApplyEditionSwitches();
  CreateSurface();

  // Single-shot: each start of this timer ends in one CheckpointSoon call.
  checkpointTimer_.setSingleShot(true);
  connect(&checkpointTimer_, &QTimer::timeout, this, [this] { CheckpointSoon(); });
  // Started once by showEvent, so 100 ms after the first show the surface repaints and FirstTick
  // opens or offers a project with the window already on screen.
  timer1_.setInterval(100);
  timer1_.setSingleShot(true);
  connect(&timer1_, &QTimer::timeout, this, [this] {
    if (surface_) surface_->update();
    FirstTick();
  });
  LoadSettings();
}

TMainForm::~TMainForm() {
  // The hook captures this and must not outlive the window.
  context_.Hooks.StoreFirstForm = nullptr;
  if (player_) {
    // Disconnecting keeps the finished handler, which raises this window, from ever running on a
    // destroyed window.
    player_->disconnect(this);
    // An application still playing goes on after the designer closes: its process object is
    // let go rather than freed, which would end it.
    if (player_->state() != QProcess::NotRunning) player_->setParent(nullptr);
  }
  // preview_ is deleted through its pointer, and editedForm_ before the base class destroys the
  // child widgets; removing a deleted widget from its parent is Qt's own work.
  delete preview_.data();
  delete editedForm_;
}

// ---- building the window

QAction* TMainForm::AddCommand(QMenu* menu, const QString& text, std::function<void()> work,
                               const QKeySequence& shortcut) {
  // Every menu and toolbar command runs through this wrapper. The action is owned by the window,
  // and its handler first lets a pending inspector edit validate: a value that fails cancels the
  // command before any state is touched.
  auto* action = new QAction(text, this);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  connect(action, &QAction::triggered, this, [this, work = std::move(work)] {
    if (!UpdateValueEdit()) return;
    // A command starts from a recorded state, and what it changes becomes a step of its own.
    Checkpoint();
    work();
    ScheduleCheckpoint();
  });
  if (menu) menu->addAction(action);
  // The registry key is the text with '&' removed, so a command is found by its plain text; a
  // second command with the same text replaces the first in actions_.
  QString key = text;
  key.remove(QLatin1Char('&'));
  actions_[key] = action;
  return action;
}

QAction* TMainForm::AddAction(QMenu* menu, const QString& text, void (TMainForm::*slot)(),
                              const QKeySequence& shortcut) {
  // Member-function form of AddCommand: the slot is called on this through the same checkpointing
  // handler.
  return AddCommand(menu, text, [this, slot] { (this->*slot)(); }, shortcut);
}

// Returns null when nothing was registered under exactly that text.
QAction* TMainForm::Action(const QString& text) const {
  auto found = actions_.find(text);
  return found == actions_.end() ? nullptr : found->second;
}

void TMainForm::NotAvailable(const QString& caption) {
  // One message for every command whose target is not provided, built from the caption given.
  prompts_.Message(caption, caption + QStringLiteral(" is not available in this version yet."),
                   msInformation);
}

void TMainForm::CreateActions() {}

// The clipboard format is the application title, " V", the build's version and " Objects"; for a
// title "Studio" it reads "Studio V" followed by the version and " Objects".
QString TMainForm::ObjectsClipboardFormat() const {
  return Q(context_.AppDef.AppTitle) + QStringLiteral(" V") + QStringLiteral(KS_VERSION) +
         QStringLiteral(" Objects");
}

void TMainForm::CreateSurface() {
#ifdef KS_WITH_EDIT_FORM
  // The surface gets the window as its shell and the clipboard format name built above.
  auto* surface = new TEditForm(*this, ObjectsClipboardFormat());
  SetDesignSurface(surface);
  // Maps each edit action's text to the surface command it runs; every text must be one
  // CreateMenus registered, since Action returns null for any other. "Align Middle" is still the
  // key of the item whose text reads "Align Center".
  const std::pair<const char*, TEditCommand> commands[] = {
      {"Cut", TEditCommand::Cut}, {"Copy", TEditCommand::Copy}, {"Paste", TEditCommand::Paste},
      {"Duplicate", TEditCommand::Duplicate}, {"Delete", TEditCommand::Delete},
      {"Align to Grid", TEditCommand::AlignToGrid}, {"Align Left", TEditCommand::AlignLeft},
      {"Align Center", TEditCommand::AlignCenter}, {"Align Right", TEditCommand::AlignRight},
      {"Align Top", TEditCommand::AlignTop}, {"Align Middle", TEditCommand::AlignMiddle},
      {"Align Bottom", TEditCommand::AlignBottom}, {"Bring to Front", TEditCommand::BringToFront},
      {"Send to Back", TEditCommand::SendToBack}};
  for (const auto& entry : commands) {
    const TEditCommand command = entry.second;
    QAction* action = Action(QString::fromLatin1(entry.first));
    // This connection is made after AddCommand's own, and Qt calls slots in connection order, so
    // the checkpointing handler runs before the surface acts.
    connect(action, &QAction::triggered, surface, [surface, command] {
      surface->RunCommand(command);
    });
    // Enabled here so the shortcuts work; CreateMenus leaves these actions disabled until a
    // surface is connected.
    action->setEnabled(true);
  }
  // Run when the Edit menu opens: each command is greyed or enabled by what the surface says about
  // its current selection.
  const auto refresh = [this, surface, commands] {
    for (const auto& [text, command] : commands)
      Action(QString::fromLatin1(text))->setEnabled(surface->CommandEnabled(command));
  };
  connect(editMenu_, &QMenu::aboutToShow, this, refresh);
  // The menu greys what cannot run now; the shortcuts stay live and the surface checks itself
  // whether a command can run when it comes.
  connect(editMenu_, &QMenu::aboutToHide, this, [this, commands] {
    for (const auto& entry : commands) Action(QString::fromLatin1(entry.first))->setEnabled(true);
  });
  // Each caller of these four callbacks tests it for emptiness first, so without the edit form
  // they do nothing or report NotAvailable.
  refreshSurface_ = [surface] { surface->UpdateForm(); };
  redrawSurface_ = [surface] { surface->DoRefresh(); };
  saveChildObjects_ = [surface] { surface->SaveChildObjects(); };
  loadChildObjects_ = [surface] { surface->LoadChildObjects(); };
#endif
}

void TMainForm::CreateMenus() {
  QMenuBar* bar = menuBar();
  fileMenu_ = bar->addMenu(QStringLiteral("&File"));
  AddCommand(fileMenu_, QStringLiteral("New Project"), [this] { NewProject(); });
  AddCommand(fileMenu_, QStringLiteral("Open..."), [this] { OpenProjectCommand(); },
             QKeySequence(QStringLiteral("Ctrl+O")));
  reopenMenu_ = fileMenu_->addMenu(QStringLiteral("Reopen"));
  // Reopen is a submenu whose action is registered by hand, so Action and ApplyEditionSwitches
  // reach it like any command; RefreshFileMenu refills it each time the File menu opens.
  actions_[QStringLiteral("Reopen")] = reopenMenu_->menuAction();
  AddCommand(fileMenu_, QStringLiteral("Save"), [this] { Save(); },
             QKeySequence(QStringLiteral("Ctrl+S")));
  AddCommand(fileMenu_, QStringLiteral("Save As..."), [this] { SaveAs(); });
  fileMenu_->addSeparator();
  AddCommand(fileMenu_, QStringLiteral("Build"), [this] { Build(); });
  AddCommand(fileMenu_, QStringLiteral("Run..."), [this] { Run(); });
  AddCommand(fileMenu_, QStringLiteral("Publish Project..."), [this] {
    PublishProject();
  });
  fileMenu_->addSeparator();
  AddCommand(fileMenu_, QStringLiteral("Save Child Objects..."), [this] {
    if (saveChildObjects_) saveChildObjects_();
    else NotAvailable(QStringLiteral("Saving child objects"));
  });
  AddCommand(fileMenu_, QStringLiteral("Load Child Objects..."), [this] {
    if (loadChildObjects_) loadChildObjects_();
    else NotAvailable(QStringLiteral("Loading child objects"));
  });
  fileMenu_->addSeparator();
  AddCommand(fileMenu_, QStringLiteral("Exit"), [this] { close(); },
             QKeySequence(QStringLiteral("Ctrl+Alt+E")));
  // The recent list and the child object commands are rebuilt just before the File menu shows,
  // from the current selection and files.
  connect(fileMenu_, &QMenu::aboutToShow, this, &TMainForm::RefreshFileMenu);

  // The edit commands act on the design surface's selection; they are enabled once a surface
  // is in place and connects to them.
  editMenu_ = bar->addMenu(QStringLiteral("&Edit"));
  AddCommand(editMenu_, QStringLiteral("Undo"), [this] { Undo(); },
             QKeySequence(QStringLiteral("Ctrl+Z")));
  // setShortcuts replaces the single shortcut AddCommand set, so Redo answers both Ctrl+Y and
  // Ctrl+Shift+Z.
  AddCommand(editMenu_, QStringLiteral("Redo"), [this] { Redo(); },
             QKeySequence(QStringLiteral("Ctrl+Y")))
      ->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Y")),
                      QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
  // Undo and Redo show greyed only while the menu is open; the aboutToHide handler below enables
  // them again so their shortcuts keep working with the menu closed.
  connect(editMenu_, &QMenu::aboutToShow, this, [this] {
    Action(QStringLiteral("Undo"))->setEnabled(CanUndo());
    Action(QStringLiteral("Redo"))->setEnabled(CanRedo());
  });
  connect(editMenu_, &QMenu::aboutToHide, this, [this] {
    Action(QStringLiteral("Undo"))->setEnabled(true);
    Action(QStringLiteral("Redo"))->setEnabled(true);
  });
  editMenu_->addSeparator();
  AddCommand(editMenu_, QStringLiteral("Database..."), [this] { EditDatabaseConnections(); });
  editMenu_->addSeparator();
  // Placeholder work: these commands get their real handlers from CreateSurface; here they get
  // only their text, shortcut and the checkpointing wrapper.
  const std::pair<const char*, const char*> edits[] = {
      {"Cut", "Ctrl+X"}, {"Copy", "Ctrl+C"}, {"Paste", "Ctrl+V"},
      {"Duplicate", "Ctrl+D"}, {"Delete", "Del"}};
  for (const auto& [text, key] : edits)
    AddCommand(editMenu_, QString::fromLatin1(text), [] {}, QKeySequence(QString::fromLatin1(key)));
  QMenu* align = editMenu_->addMenu(QStringLiteral("Align"));
  for (const char* text : {"Align to Grid", "Align Left", "Align Center", "Align Right",
                           "Align Top", "Align Middle", "Align Bottom"}) {
    QAction* a = AddCommand(align, QString::fromLatin1(text), [] {});
    // The vertical centring item reads "Align Center" as the horizontal one does.
    if (QLatin1String(text) == QLatin1String("Align Middle")) a->setText(QStringLiteral("Align Center"));
  }
  AddCommand(editMenu_, QStringLiteral("Bring to Front"), [] {});
  AddCommand(editMenu_, QStringLiteral("Send to Back"), [] {});
  // Every edit command starts disabled; CreateSurface enables them once it has connected them, so
  // without a surface they stay grey.
  for (const char* text : {"Cut", "Copy", "Paste", "Duplicate", "Delete", "Align to Grid",
                           "Align Left", "Align Center", "Align Right", "Align Top",
                           "Align Middle", "Align Bottom", "Bring to Front", "Send to Back"})
    Action(QString::fromLatin1(text))->setEnabled(false);

  formMenu_ = bar->addMenu(QStringLiteral("F&orm"));
  AddCommand(formMenu_, QStringLiteral("Add Form"), [this] { AddForm(); },
             QKeySequence(QStringLiteral("Ctrl+Alt+P")));
  AddCommand(formMenu_, QStringLiteral("Duplicate Form"), [this] { DuplicateForm(); });
  AddCommand(formMenu_, QStringLiteral("Load Template..."), [this] { LoadTemplate(); });
  AddCommand(formMenu_, QStringLiteral("Delete Form"), [this] { DeleteForm(); });
  formMenu_->addSeparator();
  AddCommand(formMenu_, QStringLiteral("Preview Form..."), [this] { PreviewForm(); });
  formMenu_->addSeparator();
  // Move Up and Move Down pass -1 and 1 to MoveForm; RefreshFormMenu enables them only when a form
  // node itself is selected.
  AddCommand(formMenu_, QStringLiteral("Move Up"), [this] { MoveForm(-1); });
  AddCommand(formMenu_, QStringLiteral("Move Down"), [this] { MoveForm(1); });
  connect(formMenu_, &QMenu::aboutToShow, this, &TMainForm::RefreshFormMenu);

  QMenu* tools = toolsMenu_ = bar->addMenu(QStringLiteral("&Tools"));
  // The lambda flips displayGrid_ and SetDisplayGrid sets the check mark to match, so the mark
  // always follows the stored state rather than Qt's own toggle alone.
  QAction* grid = AddCommand(tools, QStringLiteral("Display Grid"),
                             [this] { SetDisplayGrid(!displayGrid_); });
  grid->setCheckable(true);
  QAction* snap = AddCommand(tools, QStringLiteral("Snap to Grid"),
                             [this] { SetSnapToGrid(!snapToGrid_); });
  snap->setCheckable(true);
  tools->addSeparator();
  AddCommand(tools, QStringLiteral("Form Templates..."), [this] { FormTemplates(); });
  AddCommand(tools, QStringLiteral("Add Custom Template..."),
             [this] { AddCustomObjectTemplates(); });
  AddCommand(tools, QStringLiteral("Delete Custom Template..."),
             [this] { DeleteCustomObjectTemplate(); });
  connect(tools, &QMenu::aboutToShow, this, &TMainForm::RefreshToolsMenu);
  tools->addSeparator();
  AddCommand(tools, QStringLiteral("Grid Size..."), [this] { ChooseGridSize(); });
  AddCommand(tools, QStringLiteral("Background Color..."), [this] { ChooseBackgroundColor(); });
  tools->addSeparator();
  QAction* full = AddCommand(tools, QStringLiteral("Full Edition (Databases, Reports, Web)"),
                             [this] { SwitchEditionForNextStart(); });
  full->setCheckable(true);
  // The mark starts from the running edition; toggling it only writes the edition for the next
  // start, through SwitchEditionForNextStart.
  full->setChecked(context_.AppDef.DBAndRep);

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  AddCommand(help, QStringLiteral("Help Document..."), [this] {
    // The document is looked for beside the program; when none is found or the system cannot open
    // it, the message names the expected file or the one that failed to open.
    const QString document = FindHelpDocument(Q(context_.AppDir), Q(context_.RunningExeName));
    if (document.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(document)))
      prompts_.Message(QStringLiteral("Help"),
                       QStringLiteral("The help document can not be found: ") +
                           (document.isEmpty() ? ExpectedHelpDocument(Q(context_.AppDir)) : document),
                       msInformation);
  }, QKeySequence(QStringLiteral("F1")));
  AddCommand(help, QStringLiteral("Technical Support..."),
             [this] { NotAvailable(QStringLiteral("The support page")); });
  AddCommand(help, QStringLiteral("Visit Website..."),
             [this] { NotAvailable(QStringLiteral("The home page")); });
  help->addSeparator();
  AddCommand(help, QStringLiteral("About..."), [this] {
    ShowAbout(Q(context_.AppDef.AppTitle), QStringLiteral(KS_VERSION), QApplication::windowIcon(),
              this);
  });
  // The web server inside the designer does not exist in this program: the item stays hidden.
  AddCommand(help, QStringLiteral("Debug..."), [] {})->setVisible(false);
}

void TMainForm::CreateToolBars() {
  toolBar1_ = addToolBar(QStringLiteral("ToolBar1"));
  toolBar1_->setObjectName(QStringLiteral("ToolBar1"));
  toolBar1_->setMovable(false);
  toolBar1_->setIconSize(QSize(24, 24));
  const QColor file(0x3B, 0x6E, 0xA8), build(0xC0, 0x5A, 0x2B), edit(0x55, 0x5F, 0x6B);
  // Each toolbar button shares its menu item's action, so enabling, hiding and shortcuts follow
  // the menu; the lookup needs CreateMenus to have run first.
  const auto add = [this](const char* action, const char* glyph, QColor color) {
    QAction* a = Action(QString::fromLatin1(action));
    a->setIcon(ToolIcon(QString::fromUtf8(glyph), color));
    toolBar1_->addAction(a);
  };
  add("New Project", "N", file);
  add("Open...", "O", file);
  add("Save", "S", file);
  add("Build", "B", build);
  add("Run...", "\u25B6", build);
  toolBar1_->addSeparator();
  add("Database...", "DB", build);
  add("Publish Project...", "P", build);
  toolBar1_->addSeparator();
  add("Copy", "C", edit);
  add("Paste", "V", edit);
  toolBar1_->addSeparator();
  add("Add Form", "+F", file);
  add("Load Template...", "T", file);
  add("Preview Form...", "\u25A3", file);
  toolBar1_->addSeparator();

  // The object palette, scrolling with the first toolbar's row.
  toolBar2_ = new QToolBar(QStringLiteral("ToolBar2"), this);
  toolBar2_->setObjectName(QStringLiteral("ToolBar2"));
  toolBar2_->setIconSize(QSize(22, 22));
  // One exclusive group holds Select and every palette kind: checking one unchecks the rest, and
  // PaletteKind reports which kind, if any, is checked.
  paletteGroup_ = new QActionGroup(this);
  paletteGroup_->setExclusive(true);
  selectTool_ = toolBar2_->addAction(ToolIcon(QStringLiteral("\u2196"), QColor(0x30, 0x30, 0x30)),
                                     QStringLiteral("Select"));
  selectTool_->setObjectName(QStringLiteral("ToolButton_Select"));
  selectTool_->setCheckable(true);
  // Select starts checked, so no object kind is chosen for placing at first; ResetPalette returns
  // to this state.
  selectTool_->setChecked(true);
  paletteGroup_->addAction(selectTool_);
  for (const TPaletteEntry& entry : PaletteEntries()) {
    QAction* a = toolBar2_->addAction(KindIcon(entry.Kind, 22), QString::fromLatin1(entry.Hint));
    a->setToolTip(QString::fromLatin1(entry.Hint));
    a->setCheckable(true);
    paletteGroup_->addAction(a);
    // paletteActions_ maps each kind to its button, for PaletteKind and for DoPalette's show and
    // hide by edition.
    paletteActions_[entry.Kind] = a;
  }
  // PageScroller1: the palette between two 15-pixel scroll buttons, one button (31 pixels) a step.
  auto* scroller = new QWidget(this);
  scroller->setObjectName(QStringLiteral("PageScroller1"));
  auto* row = new QHBoxLayout(scroller);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  paletteArea_ = new QScrollArea(scroller);
  paletteArea_->setWidget(toolBar2_);
  // Not resizable, so the palette keeps its natural width and can be wider than the area that
  // scrolls it.
  paletteArea_->setWidgetResizable(false);
  paletteArea_->setFrameShape(QFrame::NoFrame);
  // Both scroll bars are hidden; only the two arrow buttons move the palette.
  paletteArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  paletteArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  paletteArea_->setFixedHeight(toolBar2_->sizeHint().height());
  paletteArea_->setMinimumWidth(240);
  const auto scrollButton = [&](Qt::ArrowType arrow, int step) {
    auto* button = new QToolButton(scroller);
    button->setArrowType(arrow);
    button->setFixedSize(15, toolBar2_->sizeHint().height());
    // A held button repeats its step. Each step is 31 pixels: from 0, three clicks of the right
    // button reach 93, and the scroll bar clamps the value at both ends of its range.
    button->setAutoRepeat(true);
    connect(button, &QToolButton::clicked, this, [this, step] {
      QScrollBar* bar = paletteArea_->horizontalScrollBar();
      bar->setValue(bar->value() + step);
    });
    return button;
  };
  row->addWidget(scrollButton(Qt::LeftArrow, -31));
  row->addWidget(paletteArea_, 1);
  row->addWidget(scrollButton(Qt::RightArrow, 31));
  // The scroller sits on the first toolbar, so the palette shares that toolbar's row.
  toolBar1_->addWidget(scroller);
}

void TMainForm::CreatePanes() {
  auto* left = new QSplitter(Qt::Vertical, this);
  pageControl1_ = new QTabWidget(left);
  pageControl1_->setObjectName(QStringLiteral("PageControl1"));
  tree_ = new QTreeWidget;
  tree_->setObjectName(QStringLiteral("TreeView1"));
  tree_->setHeaderHidden(true);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setIconSize(QSize(16, 16));
  // The Objects tab is index 0 and the Files tab index 1; the tab handler below and
  // ApplyEditionSwitches refer to them by these indexes.
  pageControl1_->addTab(tree_, QStringLiteral("Objects"));

  auto* filesPage = new QWidget;
  auto* filesLayout = new QVBoxLayout(filesPage);
  filesLayout->setContentsMargins(0, 0, 0, 0);
  filesRoot_ = new QLabel(filesPage);
  filesLayout->addWidget(filesRoot_);
  shellTree_ = new QTreeView(filesPage);
  shellTree_->setObjectName(QStringLiteral("ShellTree"));
  shellTree_->setHeaderHidden(true);
  shellTree_->setDragEnabled(true);
  shellTree_->setDragDropMode(QAbstractItemView::DragOnly);
  shellTree_->setContextMenuPolicy(Qt::CustomContextMenu);
  filesLayout->addWidget(shellTree_);
  pageControl1_->addTab(filesPage, QStringLiteral("Files"));
  files_ = new QFileSystemModel(this);
  // Read-only so the tree can neither rename nor delete files; the filter shows hidden entries but
  // not "." or "..".
  files_->setReadOnly(true);
  files_->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  auto* proxy = new TFilesModel(this);
  proxy->setSourceModel(files_);
  shellTree_->setModel(proxy);
  shellTree_->setItemDelegate(new TFilesDelegate(shellTree_));
  // Only the name column shows; the size, type and date columns are hidden, and the type comes
  // back through TFilesDelegate after the name instead.
  for (int column = 1; column < 4; ++column) shellTree_->hideColumn(column);

  auto* popup = new QMenu(this);
  popup->addAction(QStringLiteral("Refresh"), this, &TMainForm::LoadFilesPage);
  QAction* withName = popup->addAction(QStringLiteral("DragDrop with File Name"));
  withName->setCheckable(true);
  withName->setChecked(true);
  actions_[QStringLiteral("DragDrop with File Name")] = withName;
  // fileDrop_ holds how a file dragged from this tree is dropped: with its name or not.
  connect(withName, &QAction::toggled, this, [this](bool on) { fileDrop_.WithFileName = on; });
  popup->addSeparator();
  auto* icons = new QActionGroup(this);
  const char* modes[] = {"DragDrop with Large Icon", "DragDrop with Small Icon",
                         "DragDrop without Icon"};
  for (int mode = 0; mode < 3; ++mode) {
    QAction* a = popup->addAction(QString::fromLatin1(modes[mode]));
    a->setCheckable(true);
    // Three exclusive icon modes numbered 0, 1 and 2 in menu order; mode 0 starts checked, and
    // picking one stores its number in fileDrop_.IconMode.
    a->setChecked(mode == 0);
    icons->addAction(a);
    actions_[QString::fromLatin1(modes[mode])] = a;
    connect(a, &QAction::triggered, this, [this, mode] { fileDrop_.IconMode = mode; });
  }
  connect(shellTree_, &QTreeView::customContextMenuRequested, this,
          [this, popup](const QPoint& at) { popup->popup(shellTree_->viewport()->mapToGlobal(at)); });
  connect(pageControl1_, &QTabWidget::currentChanged, this, [this](int page) {
    // The files page is read only when its tab is shown, and again on each visit.
    if (page == 1) LoadFilesPage();
  });

  // The property inspector's place.
  properties_ = new QWidget(left);
  properties_->setObjectName(QStringLiteral("ValueEdit"));
  auto* propLayout = new QVBoxLayout(properties_);
  propLayout->setContentsMargins(0, 0, 0, 0);
  auto* propTitle = new QLabel(QStringLiteral("Properties"), properties_);
  propTitle->setStyleSheet(QStringLiteral("font-weight: bold; padding: 3px;"));
  propLayout->addWidget(propTitle);
  // The inspector gets the window as its shell; RowChanged passes the name of each edited row to
  // InspectorRowChanged.
  inspector_ = new TInspector(*this, properties_);
  propLayout->addWidget(inspector_);
  connect(inspector_, &TInspector::RowChanged, this,
          [this](const QString& name) { InspectorRowChanged(name); });
  // The tabs get three parts and the inspector two of any height the left side gains.
  left->setStretchFactor(0, 3);
  left->setStretchFactor(1, 2);

  auto* right = new QSplitter(Qt::Vertical, this);
  designArea_ = new QScrollArea(right);
  designArea_->setObjectName(QStringLiteral("ScrollBox6"));
  designArea_->setAlignment(Qt::AlignCenter);
  designArea_->setWidgetResizable(false);
  CreateTemplateStrip(right);
  messages_ = new QListWidget(right);
  messages_->setObjectName(QStringLiteral("MessageList"));
  // The design area starts at 600 pixels, the template strip at 150 and the messages at 90; growth
  // then goes five to one to one.
  right->setStretchFactor(0, 5);
  right->setStretchFactor(1, 1);
  right->setStretchFactor(2, 1);
  right->setSizes({600, 150, 90});

  auto* main = new QSplitter(Qt::Horizontal, this);
  main->addWidget(left);
  main->addWidget(right);
  main->setStretchFactor(1, 1);
  // The left side starts 209 pixels wide; the stretch factor gives all later growth to the right
  // side.
  main->setSizes({209, 800});
  setCentralWidget(main);

  statusPanel_ = new QLabel(this);
  statusBar()->addWidget(statusPanel_, 1);

  connect(tree_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
            // A pending inspector edit that does not validate keeps the selection where it was.
            if (!selecting_ && !fromSurface_ && previous && !UpdateValueEdit()) {
              selecting_ = true;
              tree_->setCurrentItem(previous);
              selecting_ = false;
              return;
            }
            OnTreeSelection(current);
          });
}

void TMainForm::ApplyEditionSwitches() {
  const TAppDef& d = context_.AppDef;
  // CDMenu is folder mode: the project file is derived from a chosen folder, so Reopen and Save As
  // are hidden.
  const bool folder = d.CDMenu;
  reopenMenu_->menuAction()->setVisible(!folder);
  Action(QStringLiteral("Save As..."))->setVisible(!folder);
  // Publish shows in folder mode, or when the edition asks for the menu item; the toolbar button
  // below follows folder mode alone.
  Action(QStringLiteral("Publish Project..."))->setVisible(folder || d.PublishProjectMenuItem);
  Action(QStringLiteral("Database..."))->setVisible(d.DBAndRep);
  // Child object files are offered in every application type but adtHeron.
  const bool childObjects = d.AppType != adtHeron;
  Action(QStringLiteral("Save Child Objects..."))->setVisible(childObjects);
  Action(QStringLiteral("Load Child Objects..."))->setVisible(childObjects);
  // Template commands show only when a Templates/Forms folder exists beside the program.
  const bool templates = QFileInfo(Q(context_.AppDir) + QStringLiteral("/Templates/Forms")).isDir();
  Action(QStringLiteral("Load Template..."))->setVisible(templates);
  Action(QStringLiteral("Form Templates..."))->setVisible(templates);
  // The Files tab stays hidden unless the edition has FileTreeView; tab 0 is then the only one.
  if (!d.FileTreeView) pageControl1_->setTabVisible(1, false);
  // The toolbar's Publish button shows only in folder mode.
  if (QWidget* button = toolBar1_->widgetForAction(Action(QStringLiteral("Publish Project..."))))
    button->setVisible(folder);
}

void TMainForm::RefreshFileMenu() {
  reopenMenu_->clear();
  // Entries that are empty or whose file is gone are skipped, so "(Empty)" shows, disabled, when
  // none remains.
  bool any = false;
  for (int i = 0; i < kRecentProjectCount; ++i) {
    const TRecentProject& r = recent_[static_cast<std::size_t>(i)];
    if (r.Empty() || !QFileInfo(r.ProjectFileName).isFile()) continue;
    reopenMenu_->addAction(RecentProjectCaption(recent_, i), this, [this, i] { Reopen(i); });
    any = true;
  }
  if (!any) reopenMenu_->addAction(QStringLiteral("(Empty)"))->setEnabled(false);
  QTreeWidgetItem* node = tree_->currentItem();
  // Saving and loading child objects need a panel or scroll box selected in the tree.
  const bool container =
      NodeObject(node) && (NodeObject(node)->ObjectType == otPanel ||
                           NodeObject(node)->ObjectType == otScrollBox);
  Action(QStringLiteral("Save Child Objects..."))->setEnabled(container);
  Action(QStringLiteral("Load Child Objects..."))->setEnabled(container);
}

void TMainForm::RefreshFormMenu() {
  QTreeWidgetItem* node = tree_->currentItem();
  // Form-level commands need a form node or any object node under one; moving needs the form node
  // itself.
  const bool formOrObject = FormNodeOf(node) != nullptr;
  const bool formNode = node && NodeKind(node) == TNodeKind::Form;
  for (const char* text : {"Duplicate Form", "Load Template...", "Delete Form", "Preview Form..."})
    Action(QString::fromLatin1(text))->setEnabled(formOrObject);
  Action(QStringLiteral("Move Up"))->setEnabled(formNode);
  Action(QStringLiteral("Move Down"))->setEnabled(formNode);
}

// ---- shell interface

std::optional<TObjectType> TMainForm::PaletteKind() const {
  // The first checked kind wins; when Select is checked no kind is, and the result is empty.
  for (const auto& [kind, action] : paletteActions_)
    if (action->isChecked()) return kind;
  return std::nullopt;
}

void TMainForm::ResetPalette() { selectTool_->setChecked(true); }

bool TMainForm::UpdateValueEdit() {
  // A pending inspector value that does not validate blocks the command.
  if (inspector_ && !inspector_->UpdateValueEdit()) return false;
  // The surface takes the keys itself; without it the hidden edit holds the focus.
  if (isVisible()) (surface_ && surface_->isVisible() ? surface_ : edit2_)->setFocus();
  return true;
}

TKsObject* TMainForm::FocusedObject() { return NodeObject(tree_->currentItem()); }

bool TMainForm::FormOrObjectSelected() { return FormNodeOf(tree_->currentItem()) != nullptr; }

void TMainForm::FocusObject(TKsObject* object) {
  QTreeWidgetItem* formNode = FormNode(EditedFormIndex());
  // Nothing happens when no form is edited or the object has no node under its form; a null object
  // selects the form node.
  if (!formNode) return;
  QTreeWidgetItem* node = object ? FindObjectNode(formNode, *object) : formNode;
  if (!node) return;
  // fromSurface_ keeps the tree handler from clearing the objects' selection and from checking the
  // inspector, since the surface chose this selection.
  fromSurface_ = true;
  tree_->setCurrentItem(node);
  fromSurface_ = false;
  ShowProperties();
}

void TMainForm::ShowProperties() {
  if (!inspector_) return;
  QTreeWidgetItem* node = tree_->currentItem();
  // Form and object rows show only for the edited form, since the other forms have no live record;
  // their nodes clear the inspector.
  const bool edited = editedData_ && FormNodeOf(node) == FormNode(EditedFormIndex());
  switch (node ? NodeKind(node) : TNodeKind::Project) {
    case TNodeKind::Project:
      // A null node also falls into the project case: rows show only when the project node itself
      // is selected.
      if (node) inspector_->ShowProject();
      else inspector_->ClearRows();
      return;
    case TNodeKind::Form:
      if (edited) inspector_->ShowForm(editedData_, editedForm_->Record());
      else inspector_->ClearRows();
      return;
    case TNodeKind::Object:
      if (TKsObject* object = edited ? NodeObject(node) : nullptr)
        inspector_->ShowObject(*object, editedData_, &editedForm_->Record());
      else
        inspector_->ClearRows();
      return;
  }
}

void TMainForm::InspectorRowChanged(const QString& name) {
  ScheduleCheckpoint();  // the project's rows mark the project themselves
  UpdateTreeNodeTexts();
  UpdateTreeNodeImages();
  if (redrawSurface_ && editedData_) redrawSurface_();
  QTreeWidgetItem* node = tree_->currentItem();
  // Only a changed form row reloads the window; object and project rows stop after the redraw.
  if (!node || NodeKind(node) != TNodeKind::Form || !editedData_) return;
  // The window shows its frame, caption and size from what it was loaded with: reload it from the
  // record the row changed, once the inspector has finished with its edit.
  const bool sizeRow = name == QStringLiteral("Width") || name == QStringLiteral("Height");
  // Several row changes before the event loop runs each schedule a call, but the first clears
  // reloadPending_ and the rest do nothing; the last row's name decides the size. Example: Caption
  // then Width keeps the record's new width, since reloadKeepsSize_ is false.
  reloadPending_ = true;
  reloadKeepsSize_ = !sizeRow;
  QTimer::singleShot(0, this, [this] {
    if (reloadPending_) ReloadEditedFormFromRecord(reloadKeepsSize_);
  });
}

void TMainForm::ReloadEditedFormFromRecord(bool keepWindowSize) {
  reloadPending_ = false;
  if (!editedData_) return;
  TFormRecord& record = editedForm_->Record();
  if (keepWindowSize) {
    // The surface resizes the window directly; the record learns the size when it is stored.
    const QSize outer = editedForm_->size() + FrameAllowance(editedForm_->BorderStyle());
    record.Width = outer.width();
    record.Height = outer.height();
  }
  TStreamWriter writer;
  // A record that cannot be written leaves the window as it was and the form unmarked.
  if (!WriteFormRecord(writer, record)) return;
  const std::vector<std::uint8_t> bytes = writer.TakeBytes();
  TStreamReader reader(bytes);
  // The record goes through a written stream and is read back as a whole form, so frame, caption
  // and size are applied as a fresh load applies them.
  editedForm_->LoadFromStream(reader, kLoadWholeForm);
  KeepEditedFormOffScreen();
  if (refreshSurface_) refreshSurface_();
  MarkFormChanged(true);
  // The tree is rebuilt because the change may alter the form's text or its objects' nodes.
  ShowTree();
}

void TMainForm::ObjectsChanged(TKsObject& parent) {
  // ShowKsObjectSubTreeNode rebuilds the parent's child nodes; ReRangeTreeNode below only reorders
  // them.
  FollowRecords(parent, ShowKsObjectSubTreeNode);
}

void TMainForm::ObjectsReordered(TKsObject& parent) { FollowRecords(parent, ReRangeTreeNode); }

void TMainForm::FollowRecords(TKsObject& parent, void (*follow)(QTreeWidgetItem*, TKsObject&)) {
  QTreeWidgetItem* formNode = FormNode(EditedFormIndex());
  QTreeWidgetItem* node = formNode ? FindObjectNode(formNode, parent) : nullptr;
  // Nothing is followed when no form is edited or the parent has no node.
  if (!node) return;
  // Nodes taken out and put back must not move the tree's selection (which would select the
  // form and clear the objects' selection): the selected object's node is selected again.
  TKsObject* selected = NodeObject(tree_->currentItem());
  // The previous value is put back rather than cleared, so a call made while the tree is already
  // being rebuilt does not end that rebuild's guard early.
  const bool was = selecting_;
  selecting_ = true;
  follow(node, parent);
  QTreeWidgetItem* again = selected ? FindObjectNode(formNode, *selected) : nullptr;
  if (again && again != tree_->currentItem()) tree_->setCurrentItem(again);
  selecting_ = was;
}

void TMainForm::MarkFormChanged(bool changed) {
  formChanged_ = changed;
  if (changed) {
    // Any change makes the project count as not new, so AskSaveChanges asks again; the icons are
    // redrawn whether the flag is set or cleared.
    context_.ProjectIsNew = false;
    ScheduleCheckpoint();
  }
  UpdateTreeNodeImages();
}

void TMainForm::MarkProjectChanged(bool changed) {
  // Same rule as MarkFormChanged, for the project's own modified flag.
  context_.ProjectModified = changed;
  if (changed) {
    context_.ProjectIsNew = false;
    ScheduleCheckpoint();
  }
  UpdateTreeNodeImages();
}

void TMainForm::EditMainMenu() {
  if (!editedData_ || !UpdateValueEdit()) return;
  TFormRecord& record = editedForm_->Record();
  // The menu editor's action lists get a system clipboard and an actions context rooted at the
  // form's root object.
  TSystemClipboard clipboard;
  const TActionsContext actions =
      MakeActionsContext(context_, record.Root.get(), false, prompts_, clipboard);
  // The window is reloaded, keeping its current size, only when the dialog reports a change.
  if (DoMenuEdit(record.MainMenu, actions, this)) ReloadEditedFormFromRecord(true);
}

void TMainForm::EditStatusBar() {
  if (!editedData_ || !UpdateValueEdit()) return;
  // The status bar panels are edited in the record in place; a change reloads the window as the
  // main menu does.
  if (ks::EditStatusBar(editedForm_->Record().StatusPanels, this))
    ReloadEditedFormFromRecord(true);
}

bool TMainForm::ProjectEditChanged() const {
  // Changed when the project itself is, when any form holds FormInfoData, or when the edited form
  // has changes not yet stored.
  if (context_.ProjectModified) return true;
  for (const auto& f : context_.Project.Forms)
    if (f->FormInfoData) return true;
  return editedData_ && formChanged_;
}

int TMainForm::EditedFormIndex() const {
  const auto& forms = context_.Project.Forms;
  // Matched by pointer identity; -1 when no form is edited or its data is no longer in the
  // project.
  for (std::size_t i = 0; i < forms.size(); ++i)
    if (forms[i].get() == editedData_) return static_cast<int>(i);
  return -1;
}

// ---- start

void TMainForm::SetSplash(TSplashWindow* splash) { splash_ = splash; }

void TMainForm::SetDesignSurface(QWidget* surface) {
  surface_ = surface;
  // The scroll area takes ownership of the surface.
  designArea_->setWidget(surface);
}

void TMainForm::ProjectLoaded() {
  // Order: live connections first, then the palette for the project's kind, the tree, which loads
  // the first form, the status bar, the Objects tab and a fresh undo history.
  LoadConnections();
  DoPalette();
  ShowTree();
  SetStatusBar();
  pageControl1_->setCurrentIndex(0);
  ResetHistory();
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only the first show does this setup.
  if (shownOnce_) return;
  shownOnce_ = true;
  // Whatever the first show's calls do to ProjectIsNew, it is put back afterwards.
  const bool wasNew = context_.ProjectIsNew;
  QPalette pal = designArea_->palette();
  pal.setColor(QPalette::Window, ToQColor(backgroundColor_));
  designArea_->setPalette(pal);
  designArea_->setBackgroundRole(QPalette::Window);
  Action(QStringLiteral("Display Grid"))->setChecked(displayGrid_);
  Action(QStringLiteral("Snap to Grid"))->setChecked(snapToGrid_);
  FillTemplateStrip();
  ShowTree();
  SetStatusBar();
  DoPalette();
  if (splash_) splash_->FinishAndClose(2000);
  context_.ProjectIsNew = wasNew;
  // FirstTick runs 100 ms later, from timer1_, with the window already drawn.
  timer1_.start();
}

void TMainForm::FirstTick() {
  const bool open = !context_.ProjectFileName.empty() &&
                    QFileInfo(Q(context_.ProjectFileName)).isFile();
  // A project already given and present on disk needs nothing here.
  if (open) return;
  if (!IsFolderMode()) {
    // Outside folder mode the user picks from recent projects; cancelling or choosing nothing
    // leaves the window empty.
    TRecentProjectsDialog dialog(recent_, this);
    if (dialog.exec() == QDialog::Accepted && !dialog.ChosenFile().isEmpty())
      OpenProject(dialog.ChosenFile());
    return;
  }
  QString folder = Q(context_.DefaultFolder);
  // In folder mode a remembered folder that holds a project file opens at once.
  if (!folder.isEmpty() && QFileInfo(CDMenuProjectFile(folder, context_.AppDef)).isFile()) {
    OpenProject(CDMenuProjectFile(folder, context_.AppDef));
    return;
  }
  folder.clear();
  if (!context_.PersonalFolder.empty()) {
    QString stored = Q(context_.AppDef.PersonalProjFolder);
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Example: a personal folder "/home/u/" and a stored "Kestrel\Projects" give
    // "/home/u/Kestrel/Projects/CDROM"; backslashes become slashes first. The folder is used only
    // if mkpath can create it or finds it.
    const QString cdrom = Q(context_.PersonalFolder) + stored + QStringLiteral("/CDROM");
    if (QDir().mkpath(cdrom)) folder = cdrom;
  }
  const bool picked = folder.isEmpty();
  if (picked) {
    prompts_.Message(QStringLiteral("Project Folder"),
                     QStringLiteral("The default project folder does not exist. Please select "
                                    "project folder."),
                     msInformation);
    // Cancelling the folder choice closes the window, since folder mode has nothing to show
    // without a folder.
    if (!PickProjectFolder(prompts_, context_.PersonalFolder, context_.AppDef, folder)) {
      close();
      return;
    }
  }
  const QString file = CDMenuProjectFile(folder, context_.AppDef);
  if (QFileInfo(file).isFile()) {
    // The folder becomes the default only once a project in it is opened or created.
    context_.DefaultFolder = folder.toStdString();
    OpenProject(file);
    return;
  }
  // A folder the user picked is not taken over without asking; the CDROM folder is ours.
  if (picked &&
      prompts_.Message(QStringLiteral("Information"),
                       QStringLiteral("Project file does not exist (%1). Create a new project?")
                           .arg(QDir::toNativeSeparators(file)),
                       msQuestionYesNo) != TMessageAnswer::Yes) {
    close();
    return;
  }
  context_.DefaultFolder = folder.toStdString();
  // The new project's file is written at once by NewFolderProject.
  NewFolderProject(file, {}, {});
}

// ---- edited form

bool TMainForm::CopyEditedFormInto(TFormData& form) {
  // Copies the live form into form data through its own stream: saved to bytes, read back as a
  // record, stored; false when any step fails.
  TStreamWriter writer;
  if (!editedForm_->SaveToStream(writer)) return false;
  const std::vector<std::uint8_t> bytes = writer.TakeBytes();
  TStreamReader reader(bytes);
  std::unique_ptr<TFormRecord> record = ReadFormRecord(reader);
  return record && StoreFormRecord(form, *record);
}

bool TMainForm::StoreEditedForm() {
  // Nothing edited or nothing changed counts as stored.
  if (!editedData_ || !formChanged_) return true;
  if (!CopyEditedFormInto(*editedData_)) return false;
  formChanged_ = false;
  UpdateTreeNodeImages();
  return true;
}

bool TMainForm::ResetEditedForm(const std::u16string& name, TFormData& form) {
  // The fresh record is a web one when the project is a web stand-alone application.
  const bool web = context_.Project.ApplicationType == atWebStandAlone;
  editedForm_->LoadFromRecord(NewFormRecord(name, web), kLoadWholeForm);
  KeepEditedFormOffScreen();
  // The form becomes the edited one only after its record is stored; on failure editedData_ keeps
  // its old value.
  if (!CopyEditedFormInto(form)) return false;
  editedData_ = &form;
  formChanged_ = false;
  return true;
}

void TMainForm::KeepEditedFormOffScreen() {
  // Loading a frame can make the form top-level again; it is put back into scrollBox7_ as a plain
  // child widget at its origin and shown.
  if (editedForm_->isWindow()) editedForm_->setParent(scrollBox7_, Qt::Widget);
  editedForm_->move(0, 0);
  editedForm_->show();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // The fix waits one turn of the event loop so the show that made the form a window has finished
  // first.
  if (watched == editedForm_ && event->type() == QEvent::Show && editedForm_->isWindow())
    QTimer::singleShot(0, this, [this] { KeepEditedFormOffScreen(); });
  return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::LoadEditedForm(TFormData& form) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The form becomes the edited one even when loading fails; the result only reports the failure.
  const bool loaded = editedForm_->LoadFormData(form, kLoadWholeForm);
  QApplication::restoreOverrideCursor();
  KeepEditedFormOffScreen();
  editedData_ = &form;
  formChanged_ = false;
  return loaded;
}

void TMainForm::DetachEditedForm() {
  // The inspector's rows may point into the form about to go.
  if (inspector_) inspector_->ClearRows();
  editedData_ = nullptr;
  formChanged_ = false;
}

// ---- tree

QTreeWidgetItem* TMainForm::FormNode(int index) const {
  // Form nodes are the children of the single top-level project node in project order, so index i
  // is Forms[i]; a missing index gives null.
  QTreeWidgetItem* project = tree_->topLevelItem(0);
  if (!project || index < 0 || index >= project->childCount()) return nullptr;
  return project->child(index);
}

QTreeWidgetItem* TMainForm::SelectedFormNode() const { return FormNodeOf(tree_->currentItem()); }

void TMainForm::ShowTree() {
  // Clearing and refilling the tree sends currentItemChanged; selecting_ makes OnTreeSelection
  // ignore it.
  selecting_ = true;
  tree_->clear();
  QTreeWidgetItem* project = NewProjectNode(tree_);
  const auto& forms = context_.Project.Forms;
  QTreeWidgetItem* edited = nullptr;
  for (const auto& form : forms) {
    QTreeWidgetItem* node = NewFormNode(*form);
    project->addChild(node);
    // Only the edited form gets live object nodes; the others get light nodes from their
    // ObjectInfo.
    if (form.get() == editedData_) {
      ShowKsObjectSubTreeNode(node, editedForm_->Root());
      edited = node;
    } else {
      AddObjectInfoNodes(node, *form->ObjectInfo);
    }
  }
  UpdateTreeNodeTexts();
  UpdateTreeNodeImages();
  project->setExpanded(true);
  if (edited) {
    edited->setExpanded(true);
    tree_->setCurrentItem(edited);
  }
  selecting_ = false;
  if (surface_) surface_->setVisible(edited != nullptr);
  RangeForm();
  // With no edited form, the first form is selected after selecting_ is cleared, so
  // OnTreeSelection loads it.
  if (!edited && project->childCount() > 0) tree_->setCurrentItem(project->child(0));
  ShowProperties();
}

void TMainForm::UpdateTreeNodeTexts() {
  QTreeWidgetItem* project = tree_->topLevelItem(0);
  if (!project) return;
  project->setText(0, ProjectNodeText(context_.Project));
  const auto& forms = context_.Project.Forms;
  // Bounded by both counts, so a tree and a form list briefly out of step are not overrun.
  for (int i = 0; i < project->childCount() && i < static_cast<int>(forms.size()); ++i)
    project->child(i)->setText(0, FormNodeText(context_.Project, static_cast<std::size_t>(i)));
}

void TMainForm::UpdateTreeNodeImages() {
  QTreeWidgetItem* project = tree_->topLevelItem(0);
  if (!project) return;
  project->setIcon(0, ProjectIcon(context_.ProjectModified,
                                  context_.Project.ApplicationType == atWebStandAlone));
  for (int i = 0; i < project->childCount(); ++i) {
    TFormData* form = NodeForm(project->child(i));
    // A form is marked when it holds FormInfoData or is the edited form with changes not yet
    // stored.
    const bool changed = form && (form->FormInfoData || (form == editedData_ && formChanged_));
    project->child(i)->setIcon(0, FormIcon(changed));
  }
}

void TMainForm::UnselectKsObjects() {
  // Recursive over every object under the edited form's root; nothing when no form is edited.
  std::function<void(TKsObject&)> clear = [&](TKsObject& o) {
    o.Selected = false;
    for (auto& child : o.Objects) clear(*child);
  };
  if (editedData_) clear(editedForm_->Root());
}

void TMainForm::OnTreeSelection(QTreeWidgetItem* current) {
  if (selecting_ || !current) return;
  QTreeWidgetItem* formNode = FormNodeOf(current);
  // The project node hides the surface and shows the project's rows.
  if (!formNode) {  // the project node: its properties, no surface
    if (surface_) surface_->hide();
    ShowProperties();
    return;
  }
  // A selection from the tree starts from nothing selected on the surface; one from the surface
  // keeps its own.
  if (!fromSurface_) UnselectKsObjects();
  TFormData* form = NodeForm(formNode);
  if (form && form != editedData_) {
    // The clicked node may be a light node of the form about to load, which the live nodes
    // replace: it is found again by its place below the form node.
    std::vector<int> path;
    // Example: the second child of the form node's first child gives the path {0, 1}.
    for (QTreeWidgetItem* n = current; n != formNode; n = n->parent())
      path.insert(path.begin(), n->parent()->indexOfChild(n));
    if (surface_) surface_->hide();
    // Switching forms stores the live form first; when that fails the switch stops and the old
    // form stays edited.
    if (!StoreEditedForm()) return;
    // The node of the form left behind shows its light tree again.
    if (QTreeWidgetItem* old = FormNode(EditedFormIndex())) {
      selecting_ = true;
      qDeleteAll(old->takeChildren());
      AddObjectInfoNodes(old, *editedData_->ObjectInfo);
      selecting_ = false;
    }
    LoadEditedForm(*form);
    selecting_ = true;
    // The light nodes become the live ones in place: the node being selected must not be taken
    // out of the tree while the tree is selecting it.
    ShowKsObjectSubTreeNode(formNode, editedForm_->Root());
    formNode->setExpanded(true);
    current = formNode;
    for (int index : path) {
      // A path step past the live nodes' count stops the walk at the deepest node found.
      if (index < 0 || index >= current->childCount()) break;
      current = current->child(index);
    }
    if (tree_->currentItem() != current) tree_->setCurrentItem(current);
    selecting_ = false;
    RangeForm();
  }
  if (TKsObject* object = NodeObject(current)) {
    object->Selected = true;
    // Tab sheets up the chain are switched so the selected object is on a visible page.
    ShowPagesOf(*object);
  }
  if (surface_) {
    surface_->show();
    // The selection marks follow the tree at once.
    if (redrawSurface_) redrawSurface_();
  }
  ShowProperties();
}

void TMainForm::ShowPagesOf(const TKsObject& object) {
  // Every level is checked, so an object inside nested notebooks brings each enclosing page to the
  // front.
  for (const TKsObject* o = &object; o && o->Parent; o = o->Parent) {
    if (o->ObjectType != otTabSheet) continue;
    auto* sheet = dynamic_cast<TKsTabSheet*>(ControlOf(*o));
    auto* notebook = dynamic_cast<TKsTabNotebook*>(ControlOf(*o->Parent));
    if (!sheet || !notebook) continue;
    const int page = notebook->PageIndexOf(*sheet);
    // The page changes only when it is not already active.
    if (page >= 0 && page != notebook->ActivePageIndex())
      notebook->PageControl()->setCurrentIndex(page);
  }
}

bool TMainForm::SelectForm(int index) {
  QTreeWidgetItem* node = FormNode(index);
  if (!node) return false;
  tree_->setCurrentItem(node);
  // True only when the form really became the edited one; a failed load or a refused selection
  // gives false.
  return EditedFormIndex() == index;
}

void TMainForm::RangeForm() {
  // The surface is updated from the form and then sized to it inside the design area.
  if (refreshSurface_) refreshSurface_();
  if (surface_) surface_->adjustSize();
}

void TMainForm::DoPalette() {
  const bool web = context_.Project.ApplicationType == atWebStandAlone;
  for (const auto& [kind, action] : paletteActions_)
    action->setVisible(PaletteKindVisible(kind, context_.AppDef, web));
  toolBar2_->adjustSize();
  paletteArea_->horizontalScrollBar()->setValue(0);
}

std::string TMainForm::ProjectFolder() const {
  // The folder is derived from the project file's name; with no file the result is empty.
  return GetProjectFolder({true, context_.ProjectFileName, {}}, true);
}

void TMainForm::SetStatusBar() {
  // Folder mode shows the project folder, other modes the project file; no project file clears the
  // panel.
  if (context_.ProjectFileName.empty())
    statusPanel_->clear();
  else
    statusPanel_->setText(IsFolderMode() ? Q(ProjectFolder()) : Q(context_.ProjectFileName));
}

QString TMainForm::StatusText() const { return statusPanel_->text(); }

void TMainForm::LoadFilesPage() {
  const std::string folder = ProjectFolder();
  // With no project folder there is nothing to browse, so the view returns to the Objects tab.
  if (folder.empty()) {
    pageControl1_->setCurrentIndex(0);
    return;
  }
  auto* proxy = static_cast<TFilesModel*>(shellTree_->model());
  // ProjectFile is set before the root changes, so the project file is marked from the first
  // paint.
  proxy->ProjectFile = Q(context_.ProjectFileName);
  filesRoot_->setText(QFileInfo(Q(folder)).fileName() + QStringLiteral(" [Project Folder]"));
  const QModelIndex root = files_->setRootPath(Q(folder));
  shellTree_->setRootIndex(proxy->mapFromSource(root));
}

// ---- file commands

bool TMainForm::AskSaveChanges() {
  // An unchanged project, or one still new, needs no question; Yes saves and returns the save's
  // result, and Cancel stops the caller.
  if (!ProjectEditChanged() || context_.ProjectIsNew) return true;
  switch (prompts_.Message(QStringLiteral("Confirm"), QStringLiteral("Save changes to project?"),
                           msQuestionYesNoCancel)) {
    case TMessageAnswer::Yes: return Save();
    case TMessageAnswer::No: return true;
    default: return false;
  }
}

bool TMainForm::NewProject() {
  if (!UpdateValueEdit() || !AskSaveChanges()) return false;
  if (!IsFolderMode()) {
    const int type = SelectApplicationType(context_.AppDef, this);
    // A negative type ends the command with the project unchanged.
    if (type < 0) return false;
    context_.ProjectFileName.clear();
    DetachEditedForm();
    tree_->clear();
    // The third argument is true only for application type 1.
    ClearProject(context_, true, type == 1);
    // A new project counts as changed, yet ProjectIsNew keeps AskSaveChanges silent until the
    // first edit clears it.
    formChanged_ = true;
    context_.ProjectModified = true;
    context_.ProjectIsNew = true;
    ProjectLoaded();
    return true;
  }
  TCDMenuProjectSettings settings;
  if (!GetCDMenuProjectSettings(prompts_, context_.AppDef, context_.PersonalFolder, this, settings))
    return false;
  // The folder is trimmed before the project file name is derived from it.
  return NewFolderProject(CDMenuProjectFile(settings.Folder.trimmed(), context_.AppDef),
                          settings.Title, settings.FileName);
}

bool TMainForm::NewFolderProject(const QString& projectFile, const QString& title,
                                 const QString& exeName) {
  context_.ProjectFileName = projectFile.toStdString();
  DetachEditedForm();
  ClearProject(context_, true, false);
  if (!title.isEmpty()) context_.Project.AppTitle = title.toStdU16String();
  if (!exeName.isEmpty()) context_.Project.AppFileName = exeName.toStdU16String();
  // Dropping the old project's file means no blocks are read from it when the new project is first
  // saved.
  context_.ProjectFile.reset();
  context_.ProjectModified = true;
  context_.ProjectIsNew = true;
  editedForm_->setWindowTitle(QStringLiteral("Form1"));
  formChanged_ = true;
  ProjectLoaded();
  // The project is written at once, since it counts as changed, so the folder holds its project
  // file from the start.
  return SaveProjectFile({});
}

bool TMainForm::OpenProjectCommand() {
  if (!UpdateValueEdit() || !AskSaveChanges()) return false;
  if (!IsFolderMode()) {
    // The file dialog starts at the current project file, or at the picker's start folder when
    // there is none.
    QString name = context_.ProjectFileName.empty() ? ProjectPickerStartFolder(
                                                           {}, context_.PersonalFolder,
                                                           context_.AppDef)
                                                    : Q(context_.ProjectFileName);
    // Example: a description "Projects" and an extension ".prj" give the filter "Projects
    // (*.prj)".
    const QString filter = Q(context_.AppDef.ProjFileDesc) + QStringLiteral(" (*") +
                           Q(context_.AppDef.ProjExt) + QLatin1Char(')');
    if (!prompts_.OpenFileName(QStringLiteral("Open"), filter, name)) return false;
    if (!QFileInfo(name).isFile()) {
      prompts_.Message(QStringLiteral("Open"), QStringLiteral("File can not be found."),
                       msInformation);
      return false;
    }
    return OpenProject(name);
  }
  QString folder = Q(ProjectFolder());
  if (!PickProjectFolder(prompts_, context_.PersonalFolder, context_.AppDef, folder)) return false;
  const QString file = CDMenuProjectFile(folder, context_.AppDef);
  if (QFileInfo(file).isFile()) return OpenProject(file);
  // A folder without a project file gets a new one only when the user agrees.
  if (prompts_.Message(QStringLiteral("Information"),
                       QStringLiteral("Project file does not exist. Create a new project?"),
                       msQuestionYesNo) != TMessageAnswer::Yes)
    return false;
  return NewFolderProject(file, {}, {});
}

bool TMainForm::OpenProject(const QString& fileName) {
  // The edited form is dropped before the project's forms are replaced by the read.
  DetachEditedForm();
  tree_->clear();
  context_.ProjectFileName = fileName.toStdString();
  const bool loaded = ReadProjectFile(context_.ProjectFileName, context_);
  // A file that cannot be read leaves an empty new project without a file name, so the next Save
  // asks for one.
  if (!loaded) {
    ClearProject(context_, true, false);
    context_.ProjectIsNew = true;
    context_.ProjectFileName.clear();
  } else {
    context_.ProjectIsNew = false;
    context_.ProjectModified = false;
  }
  ProjectLoaded();
  return loaded;
}

bool TMainForm::Reopen(int index) {
  if (index < 0 || index >= kRecentProjectCount) return false;
  const QString file = recent_[static_cast<std::size_t>(index)].ProjectFileName;
  // A missing file is refused before the user is asked to save anything.
  if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
  if (!UpdateValueEdit() || !AskSaveChanges()) return false;
  return OpenProject(file);
}

bool TMainForm::Save() {
  // A project that was never saved goes through Save As to get a file name.
  if (context_.ProjectFileName.empty()) return SaveAs();
  return SaveProjectFile({});
}

bool TMainForm::SaveAs() {
  const std::string old = context_.ProjectFileName;
  QString name;
  if (!IsFolderMode()) {
    name = old.empty() ? ProjectPickerStartFolder({}, context_.PersonalFolder, context_.AppDef)
                       : Q(old);
    const QString filter = Q(context_.AppDef.ProjFileDesc) + QStringLiteral(" (*") +
                           Q(context_.AppDef.ProjExt) + QLatin1Char(')');
    if (!prompts_.SaveFileName(QStringLiteral("Save As"), filter, name)) return false;
  } else {
    QString folder = Q(ProjectFolder());
    if (!PickProjectFolder(prompts_, context_.PersonalFolder, context_.AppDef, folder))
      return false;
    name = CDMenuProjectFile(folder, context_.AppDef);
    // An existing project file is replaced only when the user agrees.
    if (QFileInfo(name).exists() &&
        prompts_.Message(QStringLiteral("Project File"),
                         QStringLiteral("Project file exists. Overwrite?"),
                         msQuestionYesNo) != TMessageAnswer::Yes)
      return false;
  }
  context_.ProjectFileName = name.toStdString();
  // The old name is passed, or the new one when there was none, so SaveProjectFile writes even an
  // unchanged project; the old name comes back if the save fails.
  if (SaveProjectFile(Q(old).isEmpty() ? name : Q(old))) return true;
  context_.ProjectFileName = old;
  return false;
}

bool TMainForm::SaveProjectFile(const QString& previous) {
  // An unchanged project is not written again; it is only remembered as recent and shown in the
  // status bar.
  if (ProjectEditChanged() || !previous.isEmpty()) {
    // The checkpoint comes while the live form still holds its edits; StoreEditedForm then copies
    // them into the form data that SaveProject writes.
    Checkpoint();
    if (!StoreEditedForm()) return false;
    // The file the unchanged forms lie in is about to be replaced: the history keeps their bytes.
    if (const TReadOnlyFile* file = context_.ProjectFile.get(); file && file->Ok())
      history_.LoadFileBlocks([file](std::int32_t position, std::int32_t length) -> TBlock {
        // The sum is taken in 64 bits, so a position near the 32-bit limit plus a length cannot
        // wrap; any block reaching past the file's end gives null, as does a read error.
        if (position < 0 || length < 0 ||
            static_cast<std::uint64_t>(position) + static_cast<std::uint64_t>(length) > file->Size())
          return nullptr;
        try {
          TStreamReader reader(file->Fd(), file->Size());
          reader.Seek(static_cast<std::uint64_t>(position));
          return std::make_shared<const std::vector<std::uint8_t>>(
              reader.ReadBytes(static_cast<std::size_t>(length)));
        } catch (const TStreamError&) {
          return nullptr;
        }
      });
    // The live connections are copied into the project so the file gets their current records.
    StoreConnections();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = SaveProject(context_, context_.ProjectFileName);
    QApplication::restoreOverrideCursor();
    if (!saved) return false;
    formChanged_ = false;
    context_.ProjectIsNew = false;
    UpdateTreeNodeImages();
    // The history learns which snapshot matches the file now on disk.
    history_.MarkSaved(TakeSnapshot());
  }
  RememberSavedProject();
  SetStatusBar();
  return true;
}

void TMainForm::RememberSavedProject() {
  if (!context_.IniFileName.empty()) {
    TIniFile ini(context_.IniFileName);
    // Folder mode remembers the folder, other modes the file, in the START section; without a
    // settings file only the recent list changes.
    if (IsFolderMode()) {
      context_.DefaultFolder = ProjectFolder();
      ini.WriteString(u"START", u"DEFAULTFOLDER", Q(context_.DefaultFolder).toStdU16String());
    } else {
      context_.DefaultFile = context_.ProjectFileName;
      ini.WriteString(u"START", u"DEFAULTFILE", Q(context_.DefaultFile).toStdU16String());
    }
  }
  PushRecentProject(recent_, Q(context_.Project.AppTitle), Q(context_.ProjectFileName));
}

bool TMainForm::SwitchEditionForNextStart() {
  QAction* action = Action(QStringLiteral("Full Edition (Databases, Reports, Web)"));
  // Qt toggles a checkable action before its handler runs, so the mark already shows the edition
  // asked for.
  const bool full = action && action->isChecked();
  const TEdition next = full ? TEdition::Full : TEdition::CDMenu;
  if (!WriteDesignerEdition(context_.IniFileName, FromUtf8(EditionName(next)))) {
    prompts_.Message(QStringLiteral("Edition"),
                     QStringLiteral("The settings file could not be written; the edition stays "
                                    "as it is."),
                     msError);
    // On a failed write the mark goes back to match the edition that stays.
    if (action) action->setChecked(!full);
    return false;
  }
  prompts_.Message(QStringLiteral("Edition"),
                   full ? QStringLiteral("The full edition (database and report objects, web "
                                         "applications) starts with the next start of the "
                                         "designer.")
                        : QStringLiteral("The CD-menu edition starts with the next start of the "
                                         "designer."),
                   msInformation);
  return true;
}

bool TMainForm::EnsureSaved() {
  // A project with a file name is taken as saved; otherwise the user is asked, and Save As gives
  // it one.
  if (!context_.ProjectFileName.empty()) return true;
  if (prompts_.Message(QStringLiteral("Save Project"), QStringLiteral("Save project?"),
                       msQuestionYesNo) != TMessageAnswer::Yes)
    return false;
  return SaveAs();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // A pending edit that fails, or a Cancel in the save question, keeps the window open.
  if (!UpdateValueEdit() || !AskSaveChanges()) {
    event->ignore();
    return;
  }
  // Recent projects and colours are written only here, at close; grid and colour settings are
  // written as they change.
  SaveRecentAndColors();
  if (preview_) preview_->close();
  event->accept();
}

// ---- build and run

void TMainForm::AddMessage(const QString& text) {
  messages_->addItem(text);
  // Each message scrolls into view as it is added.
  messages_->scrollToBottom();
}

bool TMainForm::Build() {
  if (!UpdateValueEdit() || !EnsureSaved()) return false;
  // A file name that leads out of the project folder is refused, as New Project refuses it.
  if (!IsValidAppFileName(context_.Project.AppFileName)) {
    prompts_.Message(QStringLiteral("File Name"), QStringLiteral("Invalid file name!"), msError);
    return false;
  }
  AddMessage(QStringLiteral("Building..."));
  const std::string target = BuiltFileName(context_);
  // Nothing is built when there is no target name or the live form cannot be stored.
  bool built = !target.empty() && StoreEditedForm();
  if (built) {
    // The dialog shows only when a build takes longer than 300 ms; the builder's callback resets
    // its maximum as it reports.
    QProgressDialog progress(QStringLiteral("Build"), {}, 0, 5, this);
    progress.setWindowTitle(QStringLiteral("Build"));
    progress.setMinimumDuration(300);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    built = BuildExecutable(context_, playerPath_, target,
                            [&](std::u16string_view caption, int position, int maximum) {
                              progress.setLabelText(Q(caption));
                              progress.setMaximum(maximum);
                              progress.setValue(position);
                            });
    QApplication::restoreOverrideCursor();
    UpdateTreeNodeImages();
  }
  AddMessage(built ? QStringLiteral("Built: \"%1\"").arg(Q(target)) : QStringLiteral("Error!"));
  return built;
}

bool TMainForm::Run() {
  // The player of this version refuses web projects; saying the server started would be a lie.
  if (context_.Project.ApplicationType == atWebStandAlone) {
    prompts_.Message(QStringLiteral("Application Run"),
                     QStringLiteral("Web applications cannot be played by this version. The "
                                    "project was not built and nothing was started."),
                     msInformation);
    return false;
  }
  // Run always builds first, so the player starts the file just written; a failed build starts
  // nothing.
  if (!Build()) return false;
  const QString target = Q(BuiltFileName(context_));
  // The previous process is only disconnected, so its end no longer raises the window.
  if (player_) player_->disconnect(this);
  player_ = new QProcess(this);
  player_->setProgram(target);
  player_->setWorkingDirectory(QFileInfo(target).absolutePath());
  // A reserved first argument, then the designer's process: the player brings it to the front
  // when it ends, and the designer raises itself when it sees its child end.
  player_->setArguments({QStringLiteral("/designer"),
                         QString::number(QCoreApplication::applicationPid())});
  player_->setProcessChannelMode(QProcess::ForwardedChannels);
  connect(player_, &QProcess::finished, this, [this] {
    raise();
    activateWindow();
  });
  player_->start();
  // A player not started within 5000 ms is reported in the message list.
  if (!player_->waitForStarted(5000)) {
    AddMessage(QStringLiteral("Error!"));
    return false;
  }
  return true;
}

// ---- tools and settings

void TMainForm::SetDisplayGrid(bool on) {
  displayGrid_ = on;
  Action(QStringLiteral("Display Grid"))->setChecked(on);
  // Each grid setting is written to the settings file as soon as it changes.
  SaveSettings();
  if (surface_) surface_->update();
}

void TMainForm::SetSnapToGrid(bool on) {
  snapToGrid_ = on;
  Action(QStringLiteral("Snap to Grid"))->setChecked(on);
  SaveSettings();
}

void TMainForm::SetGridSize(int x, int y) {
  // Example: 0 becomes 1 and 250 becomes 100; the grid repaints only when it is shown.
  gridX_ = std::clamp(x, 1, 100);
  gridY_ = std::clamp(y, 1, 100);
  SaveSettings();
  if (surface_ && displayGrid_) surface_->update();
}

bool TMainForm::ChooseGridSize() {
  int x = gridX_, y = gridY_;
  if (!EditGridSize(x, y, this)) return false;
  SetGridSize(x, y);
  return true;
}

bool TMainForm::ChooseBackgroundColor() {
  TColor color = backgroundColor_;
  // The colour goes to the recent colours, the design area's background and the settings file only
  // when the user picks one.
  if (!prompts_.PickColor(color)) return false;
  backgroundColor_ = color;
  context_.RecentColors.AddRecent(color);
  QPalette pal = designArea_->palette();
  pal.setColor(QPalette::Window, ToQColor(color));
  designArea_->setPalette(pal);
  SaveSettings();
  return true;
}

void TMainForm::LoadSettings() {
  if (context_.IniFileName.empty()) return;
  const TIniFile ini(context_.IniFileName);
  // Defaults apply when the settings file lacks a key: grid shown and snapped, 8 by 8 pixels, and
  // the default background.
  displayGrid_ = ini.ReadBool(u"SETTINGS", u"DISPLAYGRID", true);
  snapToGrid_ = ini.ReadBool(u"SETTINGS", u"SNAPTOGRID", true);
  gridX_ = std::clamp(ini.ReadInteger(u"SETTINGS", u"GRIDSIZEX", 8), 1, 100);
  gridY_ = std::clamp(ini.ReadInteger(u"SETTINGS", u"GRIDSIZEY", 8), 1, 100);
  backgroundColor_ = ini.ReadInteger(u"SETTINGS", u"BACKGROUNDCOLOR", kDefaultBackground);
  Action(QStringLiteral("Display Grid"))->setChecked(displayGrid_);
  Action(QStringLiteral("Snap to Grid"))->setChecked(snapToGrid_);
  for (int i = 0; i < kRecentProjectCount; ++i) {
    // Recent entries are numbered from 0 as NAME0, FILENAME0 and so on in the RECENT section.
    const std::u16string n = QString::number(i).toStdU16String();
    recent_[static_cast<std::size_t>(i)] = {
        Q(ini.ReadString(u"RECENT", u"NAME" + n, u"")),
        Q(ini.ReadString(u"RECENT", u"FILENAME" + n, u""))};
  }
  for (int i = 0; i < TRecentColors::kCount; ++i) {
    const std::u16string n = QString::number(i).toStdU16String();
    // Colour entries that are missing read as 0xFFFFFF.
    context_.RecentColors.SetRecent(i, ini.ReadInteger(u"RECENTCOLORS", u"RECENTCOLOR" + n, 0xFFFFFF));
    context_.RecentColors.SetCustom(i, ini.ReadInteger(u"RECENTCOLORS", u"CUSTOMCOLOR" + n, 0xFFFFFF));
  }
}

void TMainForm::SaveSettings() {
  // Without a settings file nothing is saved.
  if (context_.IniFileName.empty()) return;
  TIniFile ini(context_.IniFileName);
  ini.WriteBool(u"SETTINGS", u"DISPLAYGRID", displayGrid_);
  ini.WriteBool(u"SETTINGS", u"SNAPTOGRID", snapToGrid_);
  ini.WriteInteger(u"SETTINGS", u"GRIDSIZEX", gridX_);
  ini.WriteInteger(u"SETTINGS", u"GRIDSIZEY", gridY_);
  ini.WriteInteger(u"SETTINGS", u"BACKGROUNDCOLOR", backgroundColor_);
}

void TMainForm::SaveRecentAndColors() {
  if (context_.IniFileName.empty()) return;
  TIniFile ini(context_.IniFileName);
  // Every slot is written, empty ones included, so a shorter list clears entries left from before.
  for (int i = 0; i < kRecentProjectCount; ++i) {
    const std::u16string n = QString::number(i).toStdU16String();
    const TRecentProject& r = recent_[static_cast<std::size_t>(i)];
    ini.WriteString(u"RECENT", u"NAME" + n, r.ProjectName.toStdU16String());
    ini.WriteString(u"RECENT", u"FILENAME" + n, r.ProjectFileName.toStdU16String());
  }
  for (int i = 0; i < TRecentColors::kCount; ++i) {
    const std::u16string n = QString::number(i).toStdU16String();
    ini.WriteInteger(u"RECENTCOLORS", u"RECENTCOLOR" + n, context_.RecentColors.Recent(i));
    ini.WriteInteger(u"RECENTCOLORS", u"CUSTOMCOLOR" + n, context_.RecentColors.Custom(i));
  }
}

}  // namespace ks
