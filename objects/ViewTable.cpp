// The control class of each object kind. Kinds without a row are shown by TKsUnbuiltControl.
#include "objects/ViewTable.h"

#include <array>

#include "objects/ObjectControl.h"
#include "objects/FadeButtonControl.h"
#include "objects/FadeTextControls.h"
#include "objects/GroupBoxControl.h"
#include "objects/PanelControl.h"
#include "objects/ScrollBoxControl.h"
#include "objects/SplitterControl.h"
#include "objects/TabNotebookControl.h"

namespace ks {
namespace {

constexpr TViewRow kRows[] = {
    {otPanel, &MakeControl<TKsPanel>},
    {otTabNotebook, &MakeControl<TKsTabNotebook>},
    {otTabSheet, &MakeControl<TKsTabSheet>},
    {otGroupBox, &MakeControl<TKsGroupBox>},
    {otScrollBox, &MakeControl<TKsScrollBox>},
    {otSplitter, &MakeControl<TKsSplitter>},
    {otFadeButton, &MakeControl<TKsFadeButton>},
    {otLabel, &MakeControl<TKsLabel>},
    {otText, &MakeControl<TKsText>},
};

constexpr std::array<TControlMaker, kObjectTypeCount> MakeIndex() {
  std::array<TControlMaker, kObjectTypeCount> index{};
  for (const TViewRow& row : kRows) index[row.Kind] = row.Make;
  return index;
}

constexpr auto kIndex = MakeIndex();

}  // namespace

TControlMaker FindControlMaker(TObjectType kind) {
  return IsValidOrdinal(kind, kObjectTypeCount) ? kIndex[kind] : nullptr;
}

}  // namespace ks
