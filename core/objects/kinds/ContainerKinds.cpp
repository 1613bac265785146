/*
 * Implements the new-object and form-root hooks of the container records, and a factory that makes
 * a default property record for each container object type. Any other type yields null.
 */
#include "core/objects/kinds/ContainerKinds.h"

#include "core/objects/kinds/KindGroups.h"

namespace ks {

void TKsPanelProps::SetNewObjectContent(const TNewObjectContent& content) {
  Back.Caption = content.Name;
}

// Rebuilds the root panel's face from scratch, so nothing from an earlier state survives.
void TKsPanelProps::SetFormRootDefaults(bool webProject) {
  Color = webProject ? clWhite : clBtnFace;
  BorderStyle = 0;
  Back = TPanelBack{};
  // A default TPanelBack carries the caption "Panel" and a box border, so both are overridden
  // after the reset.
  Back.Caption.clear();
  Back.Border = pbbNone;
  Font = TFont{};
}

void TKsTabSheetProps::SetNewObjectContent(const TNewObjectContent& content) {
  Caption = content.Name;
}

void TKsGroupBoxProps::SetNewObjectContent(const TNewObjectContent& content) {
  Caption = content.Name;
}

std::unique_ptr<TPropertyRecord> NewContainerKindProps(TObjectType kind) {
  switch (kind) {
    case otPanel: return std::make_unique<TKsPanelProps>();
    case otTabNotebook: return std::make_unique<TKsTabNotebookProps>();
    case otTabSheet: return std::make_unique<TKsTabSheetProps>();
    case otGroupBox: return std::make_unique<TKsGroupBoxProps>();
    case otScrollBox: return std::make_unique<TKsScrollBoxProps>();
    case otSplitter: return std::make_unique<TKsSplitterProps>();
    // Non-container kinds return null.
    default: return nullptr;
  }
}

}  // namespace ks
