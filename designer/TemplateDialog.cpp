/*
 * Shows form templates as a list of preview icons and lets the user pick one, preview one, or, in
 * edit mode, add or delete custom ones. ShowPages fills the list with custom templates first and
 * records their count, so every row below customCount_ is a custom template, and those are the
 * only rows Delete accepts. Each item keeps its full path in its UserRole data. Selection changes
 * drive UpdateButtons. Add and Delete confirm through the prompts, change the files and then
 * refill the list. DoTemplate runs the dialog modally and reads the chosen path afterwards, while
 * SaveFormAsTemplate and PreviewFormTemplate do the file and player work.
 */
#include "designer/TemplateDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/project/FormTemplate.h"
#include "designer/Prompts.h"
#include "designer/TemplatePreview.h"
#include "player/DesktopHost.h"
#include "player/KestrelForm.h"

namespace ks {

TTemplateForm::TTemplateForm(bool editMode, const TTemplateSetup& setup, QWidget* parent)
    : QDialog(parent), editMode_(editMode), setup_(setup) {
  setWindowTitle(QStringLiteral("Form Templates"));
  setModal(true);
  // Without a context both folders stay empty, so the list stays empty and AddTemplate refuses.
  if (setup_.Context) {
    const TTemplateFolders folders = TemplateFolders(*setup_.Context);
    customFolder_ = folders.CustomForms;
    shippedFolder_ = folders.ShippedForms;
  }
  auto* layout = new QHBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListView1"));
  list_->setViewMode(QListView::IconMode);
  list_->setIconSize(kTemplateIconSize);
  list_->setGridSize(kTemplateIconSize + QSize(24, 28));
  list_->setResizeMode(QListView::Adjust);
  list_->setMovement(QListView::Static);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setWordWrap(true);
  list_->setMinimumSize(500, 330);
  layout->addWidget(list_, 1);

  auto* buttons = new QVBoxLayout;
  ok_ = new QPushButton(editMode_ ? QStringLiteral("&Close") : QStringLiteral("&OK"), this);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  preview_ = new QPushButton(QStringLiteral("Preview..."), this);
  add_ = new QPushButton(QStringLiteral("&Add..."), this);
  delete_ = new QPushButton(QStringLiteral("&Delete..."), this);
  // Auto-default is off on every button so that OK alone is the default button pressed by Enter.
  for (QPushButton* b : {ok_, cancel_, preview_, add_, delete_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  ok_->setDefault(true);
  buttons->addStretch();
  layout->addLayout(buttons);
  // Edit mode: adding and deleting, "&Close" instead of OK and Cancel (Escape closes as well).
  cancel_->setVisible(!editMode_);
  add_->setVisible(editMode_);
  delete_->setVisible(editMode_);

  connect(ok_, &QPushButton::clicked, this, [this] {
    // The flag lets DoTemplate tell OK from Escape or Cancel, which reject without setting it.
    ok_pressed_ = true;
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(preview_, &QPushButton::clicked, this, [this] { Preview(); });
  connect(add_, &QPushButton::clicked, this, [this] { AddTemplate(); });
  connect(delete_, &QPushButton::clicked, this, [this] { DeleteTemplate(); });
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  // A double-click acts as OK only in pick mode and only when a selection has enabled OK.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
    if (!editMode_ && ok_->isEnabled()) ok_->click();
  });
  ShowPages();
}

void TTemplateForm::ShowPages() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  list_->clear();
  // Custom templates go in first so that rows 0 to customCount_ - 1 are exactly the custom ones;
  // e.g. 3 custom and 5 shipped templates whose previews read give customCount_ 3 and shipped rows
  // 3 to 7.
  AddTemplateItems(*list_, customFolder_, &LoadFormTemplatePreview);
  customCount_ = list_->count();
  AddTemplateItems(*list_, shippedFolder_, &LoadFormTemplatePreview);
  QApplication::restoreOverrideCursor();
  UpdateButtons();
}

QString TTemplateForm::ItemPath(int row) const {
  // With row -1 the current row counts only when its item is also selected, since an item can stay
  // current after the selection is cleared.
  if (row < 0) row = list_->currentItem() && list_->currentItem()->isSelected() ? list_->currentRow() : -1;
  const QListWidgetItem* item = row >= 0 ? list_->item(row) : nullptr;
  return item ? item->data(Qt::UserRole).toString() : QString();
}

void TTemplateForm::UpdateButtons() {
  const QString path = ItemPath();
  const bool selected = !path.isEmpty();
  preview_->setEnabled(selected && setup_.Host);
  // In edit mode OK is "&Close" and stays enabled.
  if (!editMode_) ok_->setEnabled(selected);
  add_->setEnabled(setup_.FormOrObjectSelected && setup_.EditedForm);
  // Only rows before customCount_ are custom, so shipped templates can never be deleted here.
  delete_->setEnabled(selected && list_->currentRow() < customCount_);
}

bool TTemplateForm::Preview() {
  const QString path = ItemPath();
  if (path.isEmpty() || !setup_.Host) return false;
  return PreviewFormTemplate(path, *setup_.Host);
}

bool TTemplateForm::AddTemplate() {
  if (!setup_.EditedForm || !setup_.Context || !setup_.Prompts) return false;
  // The new file's name is found in the custom folder, so that folder must already exist.
  if (customFolder_.isEmpty() || !QFileInfo(customFolder_).isDir()) return false;
  if (setup_.Prompts->Message(QStringLiteral("Confirm"),
                              QStringLiteral("Add current form as a template, continue?"),
                              msQuestionYesNo) != TMessageAnswer::Yes)
    return false;
  // With an empty prefix the name is the first free of 001, 002, ...; when 001 and 002 exist, the
  // form is saved as 003 in the custom folder.
  const bool saved = SaveFormAsTemplate(*setup_.EditedForm, *setup_.Context,
                                        NextTemplateFileName(customFolder_, QString()));
  // The list is refilled even when saving failed, so it matches the folder either way.
  ShowPages();
  return saved;
}

bool TTemplateForm::DeleteTemplate() {
  const QString path = ItemPath();
  if (path.isEmpty() || list_->currentRow() >= customCount_ || !setup_.Prompts) return false;
  if (setup_.Prompts->Message(QStringLiteral("Confirm"),
                              QStringLiteral("Delete selected form template?"),
                              msQuestionYesNo) != TMessageAnswer::Yes)
    return false;
  // The list is refilled only after the file has actually been removed.
  if (!QFile::remove(path)) return false;
  ShowPages();
  return true;
}

void DoTemplate(bool editMode, QString& path, const TTemplateSetup& setup, QWidget* parent) {
  TTemplateForm form(editMode, setup, parent);
  form.exec();
  // The path is read while the dialog still exists, from the selection it closed with; edit mode,
  // Cancel and Escape give an empty path.
  path = !editMode && form.Ok() ? form.ItemPath() : QString();
}

bool SaveFormAsTemplate(TKestrelForm& form, TKsContext& context, const QString& path) {
  // The preview is painted from the live window before its state is streamed.
  const std::vector<std::uint8_t> bmp = FormTemplatePreview(form, context);
  // The window's present state goes through its stored block into a record.
  TStreamWriter writer;
  // Writing the form and reading the bytes back yields the record SaveFormTemplate stores; a
  // failed write, an unreadable record or a failed save all return false.
  if (!form.SaveToStream(writer)) return false;
  const std::vector<std::uint8_t> block = writer.TakeBytes();
  TStreamReader reader(block);
  std::unique_ptr<TFormRecord> record = ReadFormRecord(reader);
  return record && SaveFormTemplate(path.toStdString(), *record, bmp);
}

bool PreviewFormTemplate(const QString& path, TDesktopHost& host) {
  TKsContext& context = host.Context();
  // The window is made while previewing, so that its objects behave as when playing.
  context.Run.IsPreviewing = true;
  auto* window = new TKestrelForm(host);
  window->IsPreview = true;
  std::unique_ptr<TFormRecord> record = LoadFormTemplate(path.toStdString());
  // A template that does not load is never shown, but the window is still retired and the flags
  // reset below.
  const bool loaded = record && window->LoadFromRecord(std::move(record), kLoadWholeForm);
  if (loaded) {
    window->setWindowTitle(QStringLiteral("Form Template"));
    window->SetModal(true);
    window->setWindowModality(Qt::ApplicationModal);
    // A local event loop makes this call wait until the window emits FormClosed; it is entered
    // only while CloseFinished reports false.
    QEventLoop loop;
    QObject::connect(window, &TKestrelForm::FormClosed, &loop, &QEventLoop::quit);
    window->show();
    if (!window->CloseFinished()) loop.exec(QEventLoop::DialogExec);
  }
  // The preview's sound ends with it.
  host.Sound().StopAll();
  // The window is handed back to the host rather than deleted here.
  host.RetireWindow(window);
  // Both run flags are set to false whatever they held before, so neither outlasts the preview.
  context.Run.IsPreviewing = false;
  context.Run.RunTerminated = false;
  return loaded;
}

}  // namespace ks
