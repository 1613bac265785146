#pragma once
// The window in which one project form runs: its caption and frame, menu bar, status bar, icon,
// show and close actions, and the controls of its objects under the root panel ("PagePanel"),
// which fills the client area. It is built from a form block, placed by the form's position
// rule, fades in when shown and out when closed, moves to other forms in place, and runs the
// action lists of its objects' events through the host's interpreter.
//
// Every timed step is a QTimer of the user-interface thread: Timer2 performs a pending move to
// another form, Timer3 finishes showing, Timer4 closes, Timer5 (designer) selects the first tree
// nodes after loading, and a 25-ms timer drives the fades. None of them blocks the event loop;
// the steps that follow a fade wait for its end.
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/interpreter/Host.h"
#include "core/layout/WindowFade.h"
#include "core/model/FormRecord.h"
#include "core/stream/StreamReader.h"
#include "core/stream/StreamWriter.h"
#include "objects/ObjectControl.h"
#include "objects/ObjectEvents.h"

class QLabel;
class QMenuBar;
class QStatusBar;

namespace ks {

class TDesktopHost;

// Loading modes of a form block.
inline constexpr int kLoadWholeForm = 0;  // the window is built completely
inline constexpr int kLoadKeepWindow = 1;  // the content is replaced; frame, size, menu,
                                           // close actions and fade settings stay

class TKestrelForm final : public QMainWindow, public IObjectEvents, public IRunWindow {
  Q_OBJECT

 public:
  // An empty form: client area 680 x 429, a root panel with no objects, centred when placed.
  explicit TKestrelForm(TDesktopHost& host);
  // Frees the object records (and their controls) before Qt frees the child widgets.
  ~TKestrelForm() override;

  // ---- building

  // Reads a form block and builds the window from it in `mode` (kLoadWholeForm or
  // kLoadKeepWindow). A block that does not read leaves the window as it was; false then, or
  // when an object's control could not be made (the window keeps what was built).
  bool LoadFromStream(TStreamReader& reader, int mode);
  bool LoadFromRecord(std::unique_ptr<TFormRecord> record, int mode);
  // The project's form: its in-memory block, else its block in the project file.
  bool LoadFormData(const TFormData& form, int mode);
  // Writes the form block from the window: its record with the window's present caption,
  // frame, position settings, fade settings and size.
  bool SaveToStream(TStreamWriter& writer);
  // The record the window was built from (its root holds the object records).
  const TFormRecord& Record() const { return *record_; }
  // The designer's inspector edits the record; the designer then reloads the window from it.
  TFormRecord& Record() { return *record_; }

  // Places the window by its position rule on the present screens, then applies its window
  // state.
  void DoPosition();
  // Shows the window as the full-screen background: no frame, covering the screen, not on top,
  // taking no input or focus.
  void ShowAsFullScreenBackground();

  // ---- fades: only when FormFade is set; `then` runs when the fade has ended (at once
  // without one). A new fade replaces a running one.
  void DoFadeIn(std::function<void()> then = {});
  void DoFadeOut(std::function<void()> then = {});
  // One tick of the running fade, as its 25-ms timer gives it.
  void StepFade();
  bool FadeRunning() const { return fade_.has_value(); }
  // The opacity last given to the window (0..255), and whether per-window opacity is on. Where
  // the windowing system cannot show opacity, the window is simply opaque.
  int Opacity() const { return opacity_; }
  bool AlphaBlending() const { return alphaBlending_; }

  // ---- deferred steps (what the timers do when they fire)
  void OnTimer2();  // the pending move to another form
  void OnTimer3();  // after showing: preparation, fade-in, automatic close
  void OnTimer4();  // closing
  void OnTimer5();  // designer: the selection pass after loading

  // List views show their view style again, and every tree view with nodes selects its first
  // one (which runs its change list and, once the window is shown, the node's actions).
  void SelectTreeViewFirstNodes();

  // The preparation passes of the controls below `object`, depth first.
  void PrepareObjects(TKsObject& object, int phase);
  // Cuts the pixels of the transparent colour out of the window (nothing when it is off).
  void UpdateTransparencyMask();

  // ---- the form's fields
  QPoint MoveX;  // mouse position on the screen at the last left-button press on an object
  bool Closed = false;
  bool CloseEvented = false;
  bool CancelTreeViewEvent = true;
  bool CloseFree = false;
  bool IsFullScreenBackground = false;
  bool AnyKeyClose = false;
  std::int32_t CloseAfterMs = 0;
  bool IsPreview = false;
  bool GotoFormKeepSize = false;
  TFormPositionType FormPositionType = fptScreen;
  std::int32_t FormPositionMargin = 0;
  TFormPosition FormPosition = fpCenter;
  std::int32_t FormPositionX = 0;
  std::int32_t FormPositionY = 0;
  TWindowState FormWindowState = wsNormal;
  std::int32_t FormAlpha = 100;
  bool FormFade = true;
  std::int32_t FormFadeInStep = 10;
  std::int32_t FormFadeOutStep = 10;

  QTimer Timer2, Timer3, Timer4, Timer5;

  void SetParentForm(TKestrelForm* parent) { parent_ = parent; }
  TKestrelForm* ParentKestrelForm() const { return parent_; }
  void SetFormIndex(int index) { formIndex_ = index; }
  void SetModal(bool modal) { modal_ = modal; }
  // The form's frame as applied (kept while moving with the size kept).
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  bool TransparentColor() const { return transparent_; }
  TColor TransparentColorValue() const { return transparentColor_; }

  // The form's menu bar; null while the form has no menu.
  QMenuBar* MainMenu() const { return mainMenu_; }
  QStatusBar* StatusBar() const { return statusBar_; }
  QWidget* ScrollBox1() const { return scrollBox_; }
  const QImage& IconImage() const { return icon_; }
  // The form's icon: the record's, the caption bar's image and the window icon.
  void SetFormIcon(const TPicture& icon);
  // The designer's snap grid, which the root panel paints while the form is designed.
  void SetDesignGrid(int gridX, int gridY) {
    view_.GridX = gridX;
    view_.GridY = gridY;
  }
  // The close handling has run to its end and the window is closed.
  bool CloseFinished() const { return closeFinished_; }

  // ---- IRunWindow
  TKsObject& Root() override { return *record_->Root; }
  IRunWindow* ParentForm() override;
  int FormIndex() const override { return formIndex_; }
  bool IsModal() const override { return modal_; }
  void RequestClose() override;
  void RequestGoToForm(int formIndex, bool keepSizeAndMenu) override;
  void ObjectChanged(TKsObject& object) override;
  void SetFocus(TKsObject& object) override;

  // ---- IObjectEvents. The lists run once the event that the control is handling has been
  // delivered (posted to the window's thread): a list may replace the very object whose control
  // is still handling the event.
  void OnObjectClick(TKsObject& object) override;
  void OnObjectDblClick(TKsObject& object) override;
  void OnObjectEnter(TKsObject& object) override;
  void OnObjectLeave(TKsObject& object) override;
  void OnObjectMouseDown(TKsObject& object, const QPoint& globalPos) override;
  void OnObjectMouseMove(TKsObject& object, const QPoint& globalPos) override;
  void OnObjectMouseUp(TKsObject& object) override;
  void OnObjectChange(TKsObject& object) override;
  void OnObjectFadeOver(TKsObject& object) override;
  // A tree node's actions are skipped until the window has been shown.
  void OnObjectItemActions(TKsObject& object, const TKsActions& actions) override;
  void OnMenuItem(TKsObject* object, const TKsMenuItem& item) override;

 signals:
  // The close handling has ended: close actions, for the main window the exit actions and the
  // exit form, objects freed.
  void FormClosed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void FormKeyUp();
  void FinishClose();
  void FinishFade();
  void ApplyWindowState();
  void AlignRoot();
  void BuildMenu();
  void BuildStatusBar(const TFormRecord& record);
  void ApplyFrame(TFormBorderStyle style, TBorderIcons icons, TFormStyle formStyle);
  void ApplyClientSize(QSize client);
  void SetOpacity(int opacity);
  void StartFade(TWindowFade fade, std::function<void()> then);
  void RunList(const TKsActions& list);
  // Runs `work` after the event being delivered, through the host's error handler; nothing runs
  // once the window is gone.
  void AfterEvent(std::function<void()> work);
  // The object's list, found again through its control when it runs (skipped when the control
  // is gone by then), then `after`.
  void RunObjectList(TKsObject& object, TObjectEvent event, std::function<void()> after = {});
  QSize StoredSize() const;
  // The window's caption, frame, position settings, fade settings and size into `record`.
  void StoreWindowInto(TFormRecord& record) const;

  TDesktopHost& host_;
  TViewContext view_;
  std::unique_ptr<TFormRecord> record_;
  QMenuBar* mainMenu_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  std::vector<QLabel*> panels_;
  QWidget* scrollBox_ = nullptr;
  QImage icon_;
  QPointer<TKestrelForm> parent_;
  int formIndex_ = 0;
  bool modal_ = false;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  TFormStyle formStyle_ = fsNormal;
  bool transparent_ = false;
  TColor transparentColor_ = clBlack;
  int opacity_ = 255;
  bool alphaBlending_ = false;
  std::optional<TWindowFade> fade_;
  std::function<void()> afterFade_;
  QTimer fadeTimer_;
  QPoint moveStart_;  // the window's position at the last left-button press
  int goToIndex_ = -1;
  bool closeFinished_ = false;
  bool inCloseEvent_ = false;  // the close handling runs inside the event that started it
  bool reshowing_ = false;  // shown again after a change of frame: not a new showing
};

}  // namespace ks
