// The main window's template commands: loading a form template into the edited form, the form
// templates window, and the object template strip with its custom templates.
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTreeWidget>

#include "core/objects/ObjectNaming.h"
#include "core/project/FormTemplate.h"
#include "core/project/ObjectTemplate.h"
#include "designer/MainForm.h"
#include "designer/ProjectTree.h"
#include "designer/TemplateDialog.h"
#include "designer/TemplatePreview.h"
#include "designer/TemplateStrip.h"
#include "player/DesktopHost.h"

namespace ks {

// The strip starts empty. `templateHolder_` is a hidden child of the main window that later hosts
// the rendering of object template previews. Both custom template commands stay hidden until the
// strip is filled.
void TMainForm::CreateTemplateStrip(QWidget* parent) {
  pageControl2_ = new TTemplateStrip(parent);
  templateHolder_ = new QWidget(this);
  templateHolder_->setObjectName(QStringLiteral("TemplateHolder"));
  templateHolder_->hide();
  Action(QStringLiteral("Add Custom Template..."))->setVisible(false);
  Action(QStringLiteral("Delete Custom Template..."))->setVisible(false);
}

// Runs only once: the flag is set before `Fill`, so a failed fill is not retried. The custom
// template commands become visible only when `Fill` reports success.
void TMainForm::FillTemplateStrip() {
  if (templatesFilled_) return;
  templatesFilled_ = true;
  const bool filled = pageControl2_->Fill(TemplateFolders(context_));
  Action(QStringLiteral("Add Custom Template..."))->setVisible(filled);
  Action(QStringLiteral("Delete Custom Template..."))->setVisible(filled);
}

// Adding needs the custom page, an edited form and a focused object. Deleting needs the custom
// page and a selected template path.
void TMainForm::RefreshToolsMenu() {
  const bool custom = pageControl2_->CustomPageActive();
  Action(QStringLiteral("Add Custom Template..."))
      ->setEnabled(custom && editedData_ && FocusedObject());
  Action(QStringLiteral("Delete Custom Template..."))
      ->setEnabled(custom && !pageControl2_->SelectedPath().isEmpty());
}

// Web stand-alone projects are refused. The form is selected by the node's position among its
// parent's children, and the template dialog then supplies the file.
bool TMainForm::LoadTemplate() {
  if (context_.Project.ApplicationType == atWebStandAlone) {
    prompts_.Message(QStringLiteral("Form Template"),
                     QStringLiteral("Can not load form template for Web application."),
                     msInformation);
    return false;
  }
  QTreeWidgetItem* formNode = SelectedFormNode();
  if (!formNode) return false;
  if (!SelectForm(formNode->parent()->indexOfChild(formNode)) || !editedData_) return false;
  QString path;
  // In load mode, `false`, the dialog fills `path` with the chosen template; an empty path means
  // nothing was chosen.
  DoTemplate(false, path, {&context_, &prompts_, host_.get(), editedForm_, true}, this);
  if (path.isEmpty()) return false;
  std::unique_ptr<TFormRecord> record = LoadFormTemplate(path.toStdString());
  if (!record) return false;
  // The form keeps its caption; everything else comes from the template.
  record->Caption = editedForm_->windowTitle().toStdU16String();
  // The copy into `editedData_`, the tree and the changed mark follow whatever `LoadFromRecord`
  // returned. The result is still that load's outcome.
  const bool loaded = editedForm_->LoadFromRecord(std::move(record), kLoadWholeForm);
  KeepEditedFormOffScreen();
  if (!CopyEditedFormInto(*editedData_)) return false;
  ShowTree();
  MarkFormChanged(true);
  return loaded;
}

// The window form of the template dialog. The edited form is passed only while one is being
// edited, the last flag tells whether a form node is selected, and `path` is not used afterwards.
void TMainForm::FormTemplates() {
  QString path;
  DoTemplate(true, path,
             {&context_, &prompts_, host_.get(), editedData_ ? editedForm_ : nullptr,
              SelectedFormNode() != nullptr},
             this);
}

// Every selected object beside the focused one is saved, in the focused object's container or the
// form root when it has no parent. Each object of a template kind gets a preview bitmap and the
// next free file name built from its type's base name in the custom page's folder.
bool TMainForm::AddCustomObjectTemplates() {
  if (!pageControl2_->CustomPageActive() || !editedData_) return false;
  TKsObject* focused = FocusedObject();
  if (!focused) return false;
  if (prompts_.Message(QStringLiteral("Confirm"),
                       QStringLiteral("Add selected object(s) to custom template group?"),
                       msQuestionYesNo) != TMessageAnswer::Yes)
    return false;
  TKsObject& container = focused->Parent ? *focused->Parent : editedForm_->Root();
  const QString folder = pageControl2_->PageFolder(pageControl2_->CustomObjectTemplateIndex());
  bool saved = false;
  for (const auto& child : container.Objects) {
    if (!child->Selected || !IsTemplateKind(child->ObjectType)) continue;
    const std::vector<std::uint8_t> bmp =
        ObjectTemplatePreview(*child, context_, *templateHolder_);
    const std::u16string_view base = ObjectTypeBaseName(child->ObjectType);
    const QString path = NextTemplateFileName(
        folder, QString::fromUtf16(base.data(), static_cast<qsizetype>(base.size())));
    // The save comes before `|| saved` so that each object is still saved after an earlier
    // success. The result is true when any save succeeded.
    saved = SaveObjectTemplate(path.toStdString(), *child, bmp) || saved;
  }
  pageControl2_->RefillList();
  return saved;
}

bool TMainForm::DeleteCustomObjectTemplate() {
  const QString path = pageControl2_->SelectedPath();
  if (!pageControl2_->CustomPageActive() || path.isEmpty()) return false;
  if (prompts_.Message(QStringLiteral("Confirm"),
                       QStringLiteral("Delete object template \"") +
                           pageControl2_->SelectedCaption() + QStringLiteral("\"?"),
                       msQuestionYesNo) != TMessageAnswer::Yes)
    return false;
  // The list is refilled even when the removal fails, and the removal's result is returned.
  const bool deleted = QFile::remove(path);
  pageControl2_->RefillList();
  return deleted;
}

}  // namespace ks
