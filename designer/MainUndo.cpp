// The main window's undo and redo: after each change (an inspector edit, a surface command or
// drag, a dialog, a template, a form command) the project's state goes into the undo history as
// one step; Undo and Redo put a recorded state back into the project, the edited form, the tree
// and the inspector, and keep the changed marks right.
#include <QApplication>
#include <QTreeWidget>

#include "core/project/ProjectFile.h"
#include "core/stream/StreamReader.h"
#include "core/stream/StreamWriter.h"
#include "designer/Inspector.h"
#include "designer/MainForm.h"
#include "player/KestrelForm.h"

namespace ks {
namespace {

TBlock Shared(std::vector<std::uint8_t> bytes) {
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

}  // namespace

TBlock TMainForm::SettingsBlock() {
  // The project body without its forms: the settings, connections, icon and project actions.
  auto forms = std::move(context_.Project.Forms);
  context_.Project.Forms.clear();
  TStreamWriter writer;
  std::vector<TFormPlacement> placements;
  const bool written = WriteProjectBody(writer, context_, nullptr, {}, {}, placements);
  context_.Project.Forms = std::move(forms);
  return written ? Shared(writer.TakeBytes()) : nullptr;
}

TProjectSnapshot TMainForm::TakeSnapshot() {
  TProjectSnapshot snapshot;
  snapshot.Settings = SettingsBlock();
  snapshot.Edited = EditedFormIndex();
  for (const auto& form : context_.Project.Forms) {
    TFormSnapshot entry{form->FormName, nullptr, form->Position, form->Length};
    if (form.get() == editedData_ && formChanged_) {
      TStreamWriter writer;
      if (editedForm_->SaveToStream(writer)) entry.Block = Shared(writer.TakeBytes());
    } else if (form->FormInfoData) {
      entry.Block = Shared(*form->FormInfoData);
    }
    snapshot.Forms.push_back(std::move(entry));
  }
  return snapshot;
}

void TMainForm::ResetHistory() {
  checkpointTimer_.stop();
  const bool saved = !context_.ProjectFileName.empty() && !ProjectEditChanged();
  history_.Reset(TakeSnapshot(), saved);
}

void TMainForm::ScheduleCheckpoint() {
  if (!restoring_ && !checkpointTimer_.isActive()) checkpointTimer_.start(0);
}

void TMainForm::CheckpointSoon() {
  // A drag records one step when the button is let go; the form's own rows wait for the window
  // to be reloaded from the record.
  if (QApplication::mouseButtons() != Qt::NoButton || reloadPending_) {
    checkpointTimer_.start(50);
    return;
  }
  Checkpoint();
}

void TMainForm::Checkpoint() {
  checkpointTimer_.stop();
  if (restoring_) return;
  if (reloadPending_) ReloadEditedFormFromRecord(reloadKeepsSize_);
  history_.Record(TakeSnapshot());
}

bool TMainForm::Undo() { return HistoryStep(false); }
bool TMainForm::Redo() { return HistoryStep(true); }

bool TMainForm::HistoryStep(bool forward) {
  Checkpoint();
  const TProjectSnapshot from = history_.Current();
  const TProjectSnapshot* to = forward ? history_.Redo() : history_.Undo();
  if (!to) return false;
  RestoreSnapshot(*to, from);
  return true;
}

bool TMainForm::CanUndo() const { return history_.CanUndo(); }
bool TMainForm::CanRedo() const { return history_.CanRedo(); }

void TMainForm::RestoreSnapshot(const TProjectSnapshot& to, const TProjectSnapshot& from) {
  restoring_ = true;
  // The form shown after the step: the first one the step changed, else the one shown then.
  int show = to.Edited;
  for (std::size_t i = 0; i < to.Forms.size(); ++i)
    if (i >= from.Forms.size() || !to.Forms[i].SameContent(from.Forms[i])) {
      show = static_cast<int>(i);
      break;
    }
  DetachEditedForm();
  selecting_ = true;
  tree_->clear();
  selecting_ = false;

  // The settings, keeping what the file's header holds.
  TKsContext settings;
  if (to.Settings) {
    TStreamReader reader(*to.Settings);
    if (ReadProjectBody(reader, settings, false)) {
      const TApplicationType type = context_.Project.ApplicationType;
      auto header = context_.Project.Stored;
      auto forms = std::move(context_.Project.Forms);
      context_.Project = std::move(settings.Project);
      context_.Project.ApplicationType = type;
      for (std::size_t i = 0; i < std::size(header.HeaderReserved); ++i)
        context_.Project.Stored.HeaderReserved[i] = header.HeaderReserved[i];
      context_.Project.Forms = std::move(forms);
      FollowProjectConnections();
    }
  }
  // The forms, each from its block or from its place in the file.
  std::vector<std::unique_ptr<TFormData>> forms;
  for (const TFormSnapshot& entry : to.Forms) {
    auto form = std::make_unique<TFormData>();
    form->FormName = entry.Name;
    form->Position = entry.Position;
    form->Length = entry.Length;
    std::unique_ptr<TFormRecord> record;
    if (entry.Block) {
      TStreamReader reader(*entry.Block);
      record = ReadFormRecord(reader);
    } else {
      record = LoadFormRecord(context_, *form);
    }
    if (record && StoreFormRecord(*form, *record)) {
      if (entry.Block)
        form->FormInfoData = *entry.Block;
      else
        form->FormInfoData.reset();
    }
    forms.push_back(std::move(form));
  }
  context_.Project.Forms = std::move(forms);

  // The marks: the project's own when its settings or its list of forms differ from the file's.
  const TProjectSnapshot* saved = history_.Saved();
  bool projectChanged = !saved || !saved->Settings || !to.Settings ||
                        *saved->Settings != *to.Settings || saved->Forms.size() != to.Forms.size();
  for (std::size_t i = 0; !projectChanged && i < to.Forms.size(); ++i)
    projectChanged = saved->Forms[i].Name != to.Forms[i].Name;
  context_.ProjectModified = projectChanged;

  const int count = static_cast<int>(context_.Project.Forms.size());
  if (count > 0) LoadEditedForm(*context_.Project.Forms[static_cast<std::size_t>(
                     std::clamp(show, 0, count - 1))]);
  ShowTree();
  if (surface_ && editedData_) RangeForm();
  ShowProperties();
  restoring_ = false;
  history_.ReplaceCurrent(TakeSnapshot());
}

}  // namespace ks
