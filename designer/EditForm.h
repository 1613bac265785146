#pragma once
// The design surface: a painted copy of the edited form (the off-screen TKestrelForm that holds
// the real controls) inside a painted window frame, with the selection marks drawn over it. The
// mouse places, selects, moves and resizes objects; the keyboard nudges them; the edit commands
// (cut, copy, paste, duplicate, delete, align, z-order, new tab sheet) act on the selected
// objects among the siblings of the focused object. Every change goes into the object records
// and their controls, marks the form changed and keeps the project tree in step through the
// designer shell.
//
// Coordinates called "surface" below are those of the edited form's client area (its
// ScrollBox1), where the form's root panel sits at (0, 0).
#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/model/KsObject.h"
#include "designer/ObjectClipboard.h"
#include "designer/SurfaceGeometry.h"

class QMimeData;

namespace ks {

class IDesignerShell;
class TKestrelForm;

// The commands of the "&Edit" menu that act on the surface, and the popup's "New TabSheet".
enum class TEditCommand {
  Cut, Copy, Paste, Duplicate, Delete,
  AlignToGrid, AlignLeft, AlignCenter, AlignRight, AlignTop, AlignMiddle, AlignBottom,
  BringToFront, SendToBack, NewTabSheet
};

class TEditForm final : public QWidget {
  Q_OBJECT

 public:
  // `clipboard` (not owned) carries copied objects; null uses the system clipboard.
  // `objectsFormat` is the registered name of the objects clipboard format.
  TEditForm(IDesignerShell& shell, const QString& objectsFormat,
            IObjectClipboard* clipboard = nullptr, QWidget* parent = nullptr);
  ~TEditForm() override;

  // ---- the window
  // Takes the frame, size and caption of the edited form, rebuilds the menu strip and the status
  // bar copy, ends any mouse action and repaints.
  void UpdateForm();
  // Paints the form's client area again with the selection marks.
  void DoRefresh();
  // The focus (the tree's selected node) follows the selection.
  void DoSelect();
  // Where the form's client area starts in this widget.
  QPoint ClientOrigin() const;
  // The painted client area with the selection marks, as last refreshed.
  const QImage& SurfaceImage() const { return surface_; }

  // ---- objects at surface points
  QPoint GetControlPoint(const TKsObject& object) const;
  QRect GetControlRect(const TKsObject& object) const;
  // The object's rectangle clipped by each container above it; empty on a tab sheet that is not
  // its notebook's active page.
  QRect GetControlKsObjectVisibleRect(const TKsObject& object) const;
  // kHitNone, kHitBody or a handle 1..8 (handles only on selected objects).
  int GetPointAtKsObject(const TKsObject& object, QPoint p) const;
  // The deepest object at `p` (a notebook searched on its active page only); null on the bare
  // form.
  TKsObject* GetTopObject(QPoint p);
  // The container that something dropped at `p` goes into.
  TKsObject& GetTopParentObject(QPoint p);

  // ---- the mouse on the surface (the widget's own events translate into these)
  void SurfaceMouseDown(QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void SurfaceMouseMove(QPoint p, Qt::MouseButtons buttons);
  void SurfaceMouseUp(QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  // The keys of the surface (Delete, Ctrl or Shift with an arrow); true when used.
  bool KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void KeyUp(int key);

  // Places a new object of `kind` at surface point `p` by the parent rules; null (after the
  // rule's message) when the kind may not go there.
  TKsObject* DoAddKsObject(TObjectType kind, QPoint p);

  // ---- commands
  bool CommandEnabled(TEditCommand command) const;
  void RunCommand(TEditCommand command);
  bool CopyObjects();
  bool CutObjects();
  bool PasteObjects();
  bool DuplicateObjects();
  void DeleteObjects();
  void MoveSelectedObject(int dx, int dy);
  void ResizeSelectedObject(int dw, int dh);
  void AlignSelectedObjects(TAlignKind kind);
  void AlignToGrid();
  void BringToFront();
  void SendToBack();
  TKsObject* AddNewTabSheet();
  bool SaveChildObjects();
  bool LoadChildObjects();

  // ---- files dropped from the project's "Files" page
  bool IsAcceptFileDrop(QPoint p, const QString& path);
  bool DoFileDrop(QPoint p, const QString& path);

  // ---- object templates dragged from the template strip
  // Loads the template at `path` (from the strip's page captioned `pageCaption`) and, at surface
  // point `p`, adds it as a new object, makes its icon the form's icon, or makes its picture a
  // background. False when nothing changed.
  bool DoTemplateDrop(QPoint p, const QString& path, const QString& pageCaption);

  // ---- the press state, for inspection
  int MouseDownGraphic() const { return mouseDownGraphic_; }
  int MouseDownLocate() const { return mouseDownLocate_; }
  bool GraphicMoved() const { return graphicMoved_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  enum class TArea { Frame, Caption, Menu, Client, StatusBar, ResizeEdge };

  TKestrelForm& Form() const;
  TKsObject& Root() const;
  QWidget* Client() const;
  // Where a child at record position (0, 0) of `container` sits on the surface.
  QPoint ChildOriginOf(const TKsObject& container) const;
  // The room that `container` gives its children.
  QSize ChildAreaSize(const TKsObject& container) const;
  bool IsInactiveSheet(const TKsObject& object) const;

  // The selected siblings of the focused object (its parent's selected children).
  std::vector<TKsObject*> SelectedSiblings() const;
  void UnselectAll();
  void SetBounds(TKsObject& object, const QRect& bounds);
  // Applies the records' order to the controls' stacking.
  void ApplyStackOrder(TKsObject& parent);
  // The container that pasted objects go into.
  TKsObject& PasteTarget();
  bool PasteBlock(const QByteArray& bytes);
  void Changed();

  // Paints the client area and the selection marks into the surface image.
  void RenderSurface();
  void PaintSelectFocus(QPainter& painter);
  void PaintMenu();
  void PaintFrame(QPainter& painter);
  TArea AreaAt(QPoint widgetPoint) const;
  QString DroppedPath(const QMimeData* data) const;
  bool WebProject() const;

  IDesignerShell& shell_;
  QString objectsMime_;
  TSystemClipboard systemClipboard_;
  IObjectClipboard* clipboard_;

  QImage surface_;    // the client area with the selection marks
  QImage menuStrip_;  // the menu bar copy
  QImage statusBar_;  // the status bar copy
  // The grid as last painted: shown, and its cell size.
  bool gridShown_ = false;
  QSize gridSize_;
  int menuHeight_ = 0;
  int statusHeight_ = 0;

  bool cancelLeftMouseUp_ = false;
  int mouseDownGraphic_ = -1;
  bool graphicMoved_ = false;
  int mouseDownLocate_ = kHitNone;
  QPoint mouseDownLast_;
  QPoint mouseDownAt_;
  std::optional<QRect> band_;

  // Window resizing by the frame's edges.
  bool resizing_ = false;
  QPoint resizeStart_;
  QSize resizeStartSize_;

  int pasteOff_ = 8;
  int pasteXOff_ = 0;
  int pasteYOff_ = 0;
  bool pasteForDuplicate_ = false;
};

}  // namespace ks
