#pragma once
// The designer's main window: menus, toolbars, the project tree and the "Files" page, the object
// palette, the design area that holds the edited form, the place of the property inspector, the
// message list and the status bar. It carries out the file, form, build and run commands.
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "db/ConnectionList.h"
#include "designer/DesignerShell.h"
#include "designer/Prompts.h"
#include "designer/RecentProjectsDialog.h"
#include "designer/SplashWindow.h"
#include "designer/UndoHistory.h"
#include "player/KestrelForm.h"

class QAction;
class QActionGroup;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QMenu;
class QScrollArea;
class QTabWidget;
class QToolBar;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace ks {

class TInspector;
class TTemplateStrip;

class TDesktopHost;
class TSplashWindow;

class TMainForm final : public QMainWindow, public IDesignerShell {
  Q_OBJECT

 public:
  TMainForm(TKsContext& context, IPrompts& prompts, QWidget* parent = nullptr);
  ~TMainForm() override;

  // ---- IDesignerShell
  TKsContext& Context() override { return context_; }
  TKestrelForm& EditedForm() override { return *editedForm_; }
  bool HasEditedForm() const override { return editedData_ != nullptr; }
  IPrompts& Prompts() override { return prompts_; }
  std::optional<TObjectType> PaletteKind() const override;
  void ResetPalette() override;
  bool DisplayGrid() const override { return displayGrid_; }
  bool SnapToGrid() const override { return snapToGrid_; }
  int GridX() const override { return gridX_; }
  int GridY() const override { return gridY_; }
  TFileDropOptions FileDropOptions() const override { return fileDrop_; }
  TKsObject* FocusedObject() override;
  bool FormOrObjectSelected() override;
  void FocusObject(TKsObject* object) override;
  // Takes the focus from the inspector so that a pending edit is validated; until the inspector
  // exists there is none, and the answer is always true.
  bool UpdateValueEdit() override;
  void ShowProperties() override;
  void ObjectsChanged(TKsObject& parent) override;
  void ObjectsReordered(TKsObject& parent) override;
  void MarkFormChanged(bool changed) override;
  void EditMainMenu() override;
  void EditStatusBar() override;

  // ---- start
  // Shows the splash window until the main window is first shown.
  void SetSplash(TSplashWindow* splash);
  // Where the design surface goes (the design area's widget).
  void SetDesignSurface(QWidget* surface);
  // The program that builds copy (the running executable unless set).
  void SetPlayerPath(std::string path) { playerPath_ = std::move(path); }
  // After loading or resetting the project at start: palette, tree, status bar.
  void ProjectLoaded();
  // What the first timer tick does: in folder mode without an open project, the default
  // folder's project (or a new one there); in file mode the recent-projects dialog.
  void FirstTick();

  // ---- file commands; false when abandoned or failed
  bool NewProject();
  bool OpenProjectCommand();
  bool OpenProject(const QString& fileName);
  bool Save();
  bool SaveAs();
  bool Reopen(int index);
  // "Save changes to project?": true when the command may go on.
  bool AskSaveChanges();
  // Starts a new folder project whose file is `projectFile`, and saves it.
  bool NewFolderProject(const QString& projectFile, const QString& title,
                        const QString& exeName);

  // ---- form commands
  bool AddForm();
  bool DuplicateForm();
  bool DeleteForm();
  bool MoveForm(int delta);  // -1 up, +1 down
  bool SelectForm(int index);
  // Renames a form or an object as the inspector's name rows do: refused (with a message) when
  // empty or holding "."; a name already used elsewhere is allowed.
  bool RenameForm(int index, const std::u16string& name);
  bool RenameObject(TKsObject& object, const std::u16string& name);
  // Plays the edited form in a window of its own until it closes; sound it started stops then.
  bool PreviewForm();
  TKestrelForm* PreviewWindow() const { return preview_; }
  // The host that plays previews and templates (sound, object commands, shell operations).
  TDesktopHost& Host() const { return *host_; }
  TInspector* Inspector() const { return inspector_; }

  // ---- templates
  // "Load Template...": a form template chosen in the form templates window replaces the
  // selected form's content (its caption stays); not for a web project.
  bool LoadTemplate();
  // "Form Templates...": the form templates window in edit mode.
  void FormTemplates();
  // "Add Custom Template...": each selected sibling of the focused object (but the kinds that
  // make no template) is saved to the custom object templates as <base name>001, 002, ...
  bool AddCustomObjectTemplates();
  // "Delete Custom Template...": the selected item of the "Custom" page, after a question.
  bool DeleteCustomObjectTemplate();
  // Fills the object template strip (once, when the window is first shown); the strip and the
  // two custom template items stay hidden without shipped object templates.
  void FillTemplateStrip();
  TTemplateStrip* TemplateStrip() const { return pageControl2_; }

  // ---- undo and redo
  // Puts the project back as it was before the last recorded change (after the last undone one).
  bool Undo();
  bool Redo();
  bool CanUndo() const;
  bool CanRedo() const;
  // Records the changes made since the last step as one step now (normally done once the event
  // loop has finished the change, or when a drag ends).
  void Checkpoint();
  const TUndoHistory& History() const { return history_; }

  // ---- build and run
  bool Build();
  bool Run();
  // Tools > "Full Edition ...": keeps the edition the menu item now shows for the next start.
  bool SwitchEditionForNextStart();
  // "Publish Project...": the publish dialog, the autorun files, the build, then the medium.
  bool PublishProject();
  // Copies the project folder into a folder the user picks (removable drives offered first).
  bool PublishToUsb(const QString& projectFolder);
  // Where the removable drives are read from ("/" but in tests).
  void SetDrivesRoot(const std::string& root) { drivesRoot_ = root; }
  QProcess* RunningPlayer() const { return player_; }

  // ---- database
  // "Database...": the connections dialog on the live connections; on a change their records go
  // back into the project and the project is marked changed.
  bool EditDatabaseConnections() override;
  TDesktopHost* DesignerHost() override { return host_.get(); }
  // The project's connections as live ones (the designer's own, as the player has its own).
  TConnectionList& Connections() { return connections_; }

  // ---- tools
  void SetDisplayGrid(bool on);
  void SetSnapToGrid(bool on);
  void SetGridSize(int x, int y);
  bool ChooseGridSize();
  bool ChooseBackgroundColor();
  TColor BackgroundColor() const { return backgroundColor_; }

  // ---- state
  bool ProjectEditChanged() const;
  void MarkProjectChanged(bool changed);
  bool FormChanged() const { return formChanged_; }
  int EditedFormIndex() const;
  bool ProjectIsNew() const { return context_.ProjectIsNew; }
  void SetProjectIsNew(bool isNew) { context_.ProjectIsNew = isNew; }
  bool IsFolderMode() const { return context_.AppDef.CDMenu; }

  // ---- settings
  void LoadSettings();
  void SaveSettings();
  void SaveRecentAndColors();
  const TRecentProjects& RecentProjects() const { return recent_; }

  // ---- tree
  void ShowTree();
  void UpdateTreeNodeTexts();
  void UpdateTreeNodeImages();
  void UnselectKsObjects();
  void SetStatusBar();
  void DoPalette();

  // ---- widgets, for the surface and tests
  QAction* Action(const QString& text) const;
  QTreeWidget* Tree() const { return tree_; }
  QListWidget* MessageList() const { return messages_; }
  QToolBar* Palette() const { return toolBar2_; }
  QTreeView* FilesView() const { return shellTree_; }
  QTabWidget* LeftPages() const { return pageControl1_; }
  QScrollArea* DesignArea() const { return designArea_; }
  QString StatusText() const;
  QWidget* KeyTarget() const { return edit2_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateActions();
  void CreateSurface();
  QString ObjectsClipboardFormat() const;
  void CreateMenus();
  void CreateToolBars();
  void CreatePanes();
  void RefreshFormMenu();
  void RefreshToolsMenu();
  void CreateTemplateStrip(QWidget* parent);
  void RefreshFileMenu();
  void ApplyEditionSwitches();
  QAction* AddAction(QMenu* menu, const QString& text, void (TMainForm::*slot)(),
                     const QKeySequence& shortcut = {});
  QAction* AddCommand(QMenu* menu, const QString& text, std::function<void()> work,
                      const QKeySequence& shortcut = {});
  void NotAvailable(const QString& caption);

  // The edited form's content back into its project form when it changed; false on failure.
  bool StoreEditedForm();
  // Writes the edited form's block into `form` (its in-memory block and light tree).
  bool CopyEditedFormInto(TFormData& form);
  // Resets the edited form to an empty one captioned `name` and stores it into `form`.
  bool ResetEditedForm(const std::u16string& name, TFormData& form);
  bool LoadEditedForm(TFormData& form);
  // The edited form stays a child of the hidden box left of the window, at its origin, shown.
  void KeepEditedFormOffScreen();
  void DetachEditedForm();
  // Writes the project; `previous` is the file saved from (Save As), empty for Save.
  bool SaveProjectFile(const QString& previous);
  void RememberSavedProject();
  bool EnsureSaved();  // "Save project?" for a project without a file
  // "Delete current form, continue?", listing the forms and objects whose actions go to it.
  QString DeleteFormQuestion(const TFormData& doomed);
  void AddMessage(const QString& text);
  void OnTreeSelection(QTreeWidgetItem* current);
  // Every tab sheet on the way from `object` up to the form becomes its notebook's shown page.
  void ShowPagesOf(const TKsObject& object);
  // Brings the tree nodes below `parent` in line with its records through `follow`, keeping the
  // selected object's node selected.
  void FollowRecords(TKsObject& parent, void (*follow)(QTreeWidgetItem*, TKsObject&));
  QTreeWidgetItem* FormNode(int index) const;
  QTreeWidgetItem* SelectedFormNode() const;
  void LoadFilesPage();
  void RangeForm();
  std::string ProjectFolder() const;
  // The live connections made anew from the project's records, opening those saved open.
  void LoadConnections();
  // The live connections' records (with their open state) into the project.
  void StoreConnections();
  // After undo or redo: the live connections made anew when the project's records differ from
  // them (the open state aside).
  void FollowProjectConnections();

  TKsContext& context_;
  IPrompts& prompts_;
  TConnectionList connections_;
  std::unique_ptr<TDesktopHost> host_;
  TKestrelForm* editedForm_ = nullptr;
  TFormData* editedData_ = nullptr;  // the project form the edited form holds, or none
  bool formChanged_ = false;         // DataChanged of the edited form
  QPointer<TKestrelForm> preview_;
  std::string drivesRoot_ = "/";
  QPointer<TSplashWindow> splash_;
  QProcess* player_ = nullptr;
  std::string playerPath_;

  // settings
  bool displayGrid_ = true;
  bool snapToGrid_ = true;
  int gridX_ = 8;
  int gridY_ = 8;
  TColor backgroundColor_;
  TRecentProjects recent_;
  TFileDropOptions fileDrop_;

  // widgets
  std::map<QString, QAction*> actions_;
  QMenu* fileMenu_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QMenu* formMenu_ = nullptr;
  QMenu* reopenMenu_ = nullptr;
  QToolBar* toolBar1_ = nullptr;
  QToolBar* toolBar2_ = nullptr;
  QScrollArea* paletteArea_ = nullptr;
  QActionGroup* paletteGroup_ = nullptr;
  QAction* selectTool_ = nullptr;
  std::map<TObjectType, QAction*> paletteActions_;
  QTreeWidget* tree_ = nullptr;
  QTabWidget* pageControl1_ = nullptr;
  QTreeView* shellTree_ = nullptr;
  QFileSystemModel* files_ = nullptr;
  QLabel* filesRoot_ = nullptr;
  QWidget* properties_ = nullptr;
  TInspector* inspector_ = nullptr;
  // A row of the inspector changed: the tree's texts and marks, and for the form's own rows the
  // edited window reloaded from its record.
  void InspectorRowChanged(const QString& name);
  void ReloadEditedFormFromRecord(bool keepWindowSize);
  QScrollArea* designArea_ = nullptr;
  TTemplateStrip* pageControl2_ = nullptr;  // the object template strip
  QWidget* templateHolder_ = nullptr;       // hidden; object previews are painted in it
  QMenu* toolsMenu_ = nullptr;
  bool templatesFilled_ = false;
  QWidget* surface_ = nullptr;
  QWidget* scrollBox7_ = nullptr;
  QWidget* edit2_ = nullptr;
  QListWidget* messages_ = nullptr;
  QLabel* statusPanel_ = nullptr;
  std::function<void()> refreshSurface_, redrawSurface_, saveChildObjects_, loadChildObjects_;
  QTimer timer1_;

  // undo and redo
  TBlock SettingsBlock();
  TProjectSnapshot TakeSnapshot();
  void ResetHistory();
  void ScheduleCheckpoint();
  void CheckpointSoon();
  bool HistoryStep(bool forward);
  void RestoreSnapshot(const TProjectSnapshot& to, const TProjectSnapshot& from);
  TUndoHistory history_;
  QTimer checkpointTimer_;
  bool restoring_ = false;
  bool reloadPending_ = false;   // the edited window waits to be reloaded from its record
  bool reloadKeepsSize_ = true;
  bool shownOnce_ = false;
  bool selecting_ = false;   // the tree selection is being set by code
  bool fromSurface_ = false;  // the selection change comes from the design surface
};

}  // namespace ks
