// The main window's form commands: adding, duplicating, deleting (with the question that lists
// the actions going to the form), moving and renaming forms, renaming objects, and the preview.
#include <QEventLoop>
#include <QStringList>
#include <QTreeWidget>
#include <algorithm>

#include "core/model/ActionReferences.h"
#include "core/project/ProjectFile.h"
#include "core/stream/StreamReader.h"
#include "core/stream/StreamWriter.h"
#include "designer/MainForm.h"
#include "designer/ProjectTree.h"
#include "player/DesktopHost.h"
#include "player/KestrelForm.h"

namespace ks {
namespace {

// Copies the UTF-16 code units of the view into a QString; the length is cast because QString
// takes a qsizetype.
QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The edited form is stored first so its changes survive when the edited window is reset to the
// new form. The new form is pushed before the reset, and `added` stays valid because the
// unique_ptr keeps the form's address.
bool TMainForm::AddForm() {
  if (!StoreEditedForm()) return false;
  auto form = std::make_unique<TFormData>();
  form->FormName = NextFormName(context_.Project);
  TFormData& added = *form;
  context_.Project.Forms.push_back(std::move(form));
  // On failure the appended form is popped again, the edited window is detached and the tree
  // rebuilt, so the project's form list is as it was.
  if (!ResetEditedForm(added.FormName, added)) {
    context_.Project.Forms.pop_back();
    DetachEditedForm();
    ShowTree();
    return false;
  }
  MarkProjectChanged(true);
  ShowTree();
  return true;
}

// Needs a selected form node and an edited form. If copying the edited block fails, the new form
// is dropped with its unique_ptr before it ever joins the project.
bool TMainForm::DuplicateForm() {
  if (!SelectedFormNode() || !editedData_) return false;
  if (!StoreEditedForm()) return false;
  auto form = std::make_unique<TFormData>();
  form->FormName = NextFormName(context_.Project);
  if (!CopyEditedFormInto(*form)) return false;
  TFormData& added = *form;
  context_.Project.Forms.push_back(std::move(form));
  // The edited form now stands for the copy.
  editedData_ = &added;
  // The copy has just received the edited content, so nothing is pending against it.
  formChanged_ = false;
  MarkProjectChanged(true);
  ShowTree();
  return true;
}

// The question lists the places whose actions go to the form. The form is then found in the
// project's list by pointer; if it is not there, nothing changes.
bool TMainForm::DeleteForm() {
  QTreeWidgetItem* node = SelectedFormNode();
  TFormData* form = NodeForm(node);
  if (!form) return false;
  if (prompts_.Message(QStringLiteral("Delete form"), DeleteFormQuestion(*form),
                       msQuestionYesNo) != TMessageAnswer::Yes)
    return false;
  auto& forms = context_.Project.Forms;
  const auto found = std::find_if(forms.begin(), forms.end(),
                                  [&](const auto& f) { return f.get() == form; });
  if (found == forms.end()) return false;
  // Detaching before the erase keeps editedData_ from pointing at a freed form.
  if (form == editedData_) DetachEditedForm();
  const auto index = static_cast<int>(found - forms.begin());
  // selecting_ marks the selection change caused by removing the node as one made by code.
  selecting_ = true;
  delete node;
  selecting_ = false;
  forms.erase(found);
  MarkProjectChanged(true);
  // When the edited form is gone and forms remain, the form at the same index is selected, clamped
  // to the last one. Example: deleting index 2 of three forms leaves two, and min(2, 1) = 1
  // selects the new last form.
  if (!editedData_ && !forms.empty()) {
    ShowTree();
    SelectForm(std::min(index, static_cast<int>(forms.size()) - 1));
  } else {
    UpdateTreeNodeTexts();
  }
  // With no edited form left, the design surface is hidden.
  if (surface_ && !editedData_) surface_->hide();
  return true;
}

// The edited form is searched through its live record, so unsaved changes count. Other forms are
// loaded from the project, and a form whose record cannot be loaded is skipped.
QString TMainForm::DeleteFormQuestion(const TFormData& doomed) {
  QStringList places;
  for (const auto& form : context_.Project.Forms) {
    if (form.get() == &doomed) continue;
    std::unique_ptr<TFormRecord> stored;
    const TFormRecord* record = nullptr;
    if (form.get() == editedData_) {
      record = &editedForm_->Record();
    } else {
      stored = LoadFormRecord(context_, *form);
      record = stored.get();
    }
    if (!record) continue;
    for (const std::u16string& place : PlacesGoingToForm(*record, doomed.FormName))
      places << Q(form->FormName) + (place.empty() ? QString() : QLatin1Char('.') + Q(place));
  }
  QString text = QStringLiteral("Delete current form, continue?");
  if (!places.isEmpty())
    text += QStringLiteral("\n\nActions of these go to the form and will do nothing once it "
                           "is deleted:\n") +
            places.join(QLatin1Char('\n'));
  return text;
}

// The node's index under the project node is used as the form's index in Forms, and both are
// swapped together. Example: delta -1 at index 0 gives target -1 and is refused.
bool TMainForm::MoveForm(int delta) {
  QTreeWidgetItem* node = tree_->currentItem();
  if (!NodeForm(node) || NodeKind(node) != TNodeKind::Form) return false;
  auto& forms = context_.Project.Forms;
  QTreeWidgetItem* project = node->parent();
  const int index = project->indexOfChild(node);
  const int target = index + delta;
  if (target < 0 || target >= static_cast<int>(forms.size())) return false;
  std::swap(forms[static_cast<std::size_t>(index)], forms[static_cast<std::size_t>(target)]);
  // Taking and reinserting the node changes the current item, so selecting_ marks it as done by
  // code.
  selecting_ = true;
  project->takeChild(index);
  project->insertChild(target, node);
  tree_->setCurrentItem(node);
  selecting_ = false;
  MarkProjectChanged(true);
  UpdateTreeNodeTexts();
  return true;
}

// Only validity is checked; a duplicate name is accepted.
bool TMainForm::RenameForm(int index, const std::u16string& name) {
  auto& forms = context_.Project.Forms;
  if (index < 0 || index >= static_cast<int>(forms.size())) return false;
  if (!ValidDesignName(name)) {
    prompts_.Message(QStringLiteral("Form Name"),
                     QStringLiteral("A form name may not be empty or contain \".\"."),
                     msInformation);
    return false;
  }
  forms[static_cast<std::size_t>(index)]->FormName = name;
  MarkProjectChanged(true);
  UpdateTreeNodeTexts();
  return true;
}

bool TMainForm::RenameObject(TKsObject& object, const std::u16string& name) {
  if (!ValidDesignName(name)) {
    prompts_.Message(QStringLiteral("Name"),
                     QStringLiteral("An object name may not be empty or contain \".\"."),
                     msInformation);
    return false;
  }
  object.ObjectName = name;
  MarkFormChanged(true);
  // The parent's tree nodes are refreshed so they show the new name.
  if (object.Parent) ObjectsChanged(*object.Parent);
  // The inspector must not hold the old name: a pending edit would write it back.
  ShowProperties();
  return true;
}

// Refused while a preview is open. preview_ is a QPointer, so it turns null once that window is
// deleted.
bool TMainForm::PreviewForm() {
  if (!SelectedFormNode() || !editedData_ || preview_) return false;
  if (context_.Project.ApplicationType == atWebStandAlone &&
      prompts_.Message(QStringLiteral("Preview Form"),
                       QStringLiteral("The project is for Web Application. Can not preview form "
                                      "as a web page. Preview form as a Windows form?"),
                       msQuestionYesNo) != TMessageAnswer::Yes)
    return false;
  // The preview is loaded from a serialized copy of the edited form, not from the edited window
  // itself.
  TStreamWriter writer;
  if (!editedForm_->SaveToStream(writer)) return false;
  const std::vector<std::uint8_t> bytes = writer.TakeBytes();
  // Previewing before the window is made: its objects take the running mode from it (media
  // plays, pages load, timers run).
  context_.Run.IsPreviewing = true;
  auto* window = new TKestrelForm(*host_);
  window->IsPreview = true;
  TStreamReader reader(bytes);
  bool shown = false;
  TKestrelForm* previousMain = nullptr;
  if (window->LoadFromStream(reader, kLoadWholeForm)) {
    preview_ = window;
    // The preview plays as the application's main window: "[MainForm]" names it, and an exit
    // action closes it (the project's exit actions and exit form belong to the player alone).
    previousMain = host_->MainForm();
    host_->SetMainForm(window);
    window->SetModal(true);
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(window, &TKestrelForm::FormClosed, &loop, &QEventLoop::quit);
    window->show();
    // The form may already have closed while being shown; waiting then would block on a FormClosed
    // signal that was already sent.
    if (!window->CloseFinished()) loop.exec(QEventLoop::DialogExec);
    shown = true;
  }
  if (shown) host_->SetMainForm(previousMain);
  // The preview's sound ends with it: the designer plays nothing of its own.
  host_->Sound().StopAll();
  // A loaded preview is handed to the host to retire. A window that failed to load is deleted
  // here.
  if (preview_) host_->RetireWindow(preview_);
  else if (!shown) delete window;
  preview_ = nullptr;
  // Both flags are cleared so later runs inherit neither the preview mode nor a termination raised
  // during the preview.
  context_.Run.IsPreviewing = false;
  context_.Run.RunTerminated = false;
  return shown;
}

}  // namespace ks
