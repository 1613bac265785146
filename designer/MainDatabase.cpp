// The main window's database side: the project's live connections and the "Database..." command.
#include "core/report/Messages.h"
#include "designer/MainForm.h"
#include "designer/database/ConnectionsDialog.h"
#include "designer/NewProjectDialog.h"

namespace ks {

void TMainForm::LoadConnections() {
  connections_.Assign(context_.Project.DBConnections);
  // As the project reader of the player does: those saved open are opened, failures reported.
  connections_.OpenConnected(1, MakeConnectionHost(context_));
}

void TMainForm::StoreConnections() { context_.Project.DBConnections = connections_.StoredRecords(); }

void TMainForm::FollowProjectConnections() {
  std::vector<TKsDBConnectionProps> live = connections_.StoredRecords();
  std::vector<TKsDBConnectionProps> stored = context_.Project.DBConnections;
  for (auto* records : {&live, &stored})
    for (TKsDBConnectionProps& r : *records) r.DBConnected = false;
  if (live != stored) LoadConnections();
}

bool TMainForm::EditDatabaseConnections() {
  QString projects = ProjectPickerStartFolder({}, context_.PersonalFolder, context_.AppDef);
  if (projects.isEmpty()) projects = QString::fromStdString(context_.PersonalFolder);
  const TDatabaseTools tools{prompts_, MakeConnectionHost(context_), projects};
  if (!EditDBConnections(connections_, tools, this)) return false;
  StoreConnections();
  MarkProjectChanged(true);
  if (refreshSurface_) refreshSurface_();
  return true;
}

}  // namespace ks
