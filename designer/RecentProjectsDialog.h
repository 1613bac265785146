#pragma once
// The ten recently saved projects, newest first, and the small dialog that offers the ones whose
// files still exist.
#include <QDialog>
#include <QString>
#include <array>

class QListWidget;

namespace ks {

struct TRecentProject {
  QString ProjectName;      // the application title when last saved
  QString ProjectFileName;  // full path
  bool Empty() const { return ProjectFileName.isEmpty(); }
};

inline constexpr int kRecentProjectCount = 10;
using TRecentProjects = std::array<TRecentProject, kRecentProjectCount>;

// Puts the project at the top: an entry with the same file name (letter case ignored) moves up
// from its place; otherwise every entry moves down one and the last is dropped.
void PushRecentProject(TRecentProjects& recent, const QString& name, const QString& fileName);

// The caption of an entry in the Reopen menu and the dialog: "3 [Title] /path/autorun.kesprj",
// "[Untitled]" for an empty title.
QString RecentProjectCaption(const TRecentProjects& recent, int index);

// Lists the entries whose file exists; Open (or a double click) takes the chosen one.
class TRecentProjectsDialog final : public QDialog {
  Q_OBJECT

 public:
  TRecentProjectsDialog(const TRecentProjects& recent, QWidget* parent = nullptr);
  // The chosen project file, empty when cancelled.
  QString ChosenFile() const { return chosen_; }

 private:
  QListWidget* list_;
  QString chosen_;
};

}  // namespace ks
