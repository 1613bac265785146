#include "designer/MainForm.h"

#include "player/DesktopHost.h"
#include "player/KestrelForm.h"

namespace ks {

TMainForm::TMainForm(TKsContext& context, IPrompts& prompts, QWidget* parent)
    : QMainWindow(parent),
      context_(context),
      prompts_(prompts),
      host_(std::make_unique<TDesktopHost>(context)) {
  editedForm_ = new TKestrelForm(*host_);
  setWindowTitle(QStringLiteral("Kestrel Studio"));
}

TMainForm::~TMainForm() { delete editedForm_; }

std::optional<TObjectType> TMainForm::PaletteKind() const { return std::nullopt; }
void TMainForm::ResetPalette() {}
TKsObject* TMainForm::FocusedObject() { return nullptr; }
void TMainForm::FocusObject(TKsObject*) {}
void TMainForm::ShowProperties() {}
void TMainForm::ObjectsChanged(TKsObject&) {}
void TMainForm::ObjectsReordered(TKsObject&) {}
void TMainForm::MarkFormChanged(bool) {}
void TMainForm::EditMainMenu() {}
void TMainForm::EditStatusBar() {}

}  // namespace ks
