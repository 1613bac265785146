/*
 * Checks the static table that describes each object kind. The tests cover row placement, lookup
 * of valid and invalid kinds, the pairing of save and load error codes, and the exact column
 * values of a few chosen rows. KindTable() yields the rows in kind order. FindKindInfo returns a
 * pointer, or null for a kind out of range, while KindInfo returns a reference and throws
 * std::out_of_range. The last test ties each row's change-event flag to the name held in its
 * oeMouseUp event slot.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <utility>

#include "core/objects/KindTable.h"

namespace ks {
namespace {

TEST(KindTable, RowsAreIndexedByKindAndInvalidKindsAreRejected) {
  const auto& table = KindTable();
  for (int i = 0; i < kObjectTypeCount; ++i) {
    // Each row's Kind equals its position, so indexing the table by a kind value is a direct
    // lookup with no search.
    EXPECT_EQ(table[static_cast<std::size_t>(i)].Kind, i);
    EXPECT_EQ(FindKindInfo(i), &table[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(table[static_cast<std::size_t>(i)].ClassName.starts_with(u"TKs")) << i;
  }
  EXPECT_TRUE(IsValidObjectType(0));
  EXPECT_TRUE(IsValidObjectType(kObjectTypeCount - 1));
  EXPECT_FALSE(IsValidObjectType(-1));
  EXPECT_FALSE(IsValidObjectType(kObjectTypeCount));
  // One past the last kind gives null here, whereas KindInfo on an out-of-range kind throws
  // instead, as the next check shows.
  EXPECT_EQ(FindKindInfo(kObjectTypeCount), nullptr);
  EXPECT_THROW(KindInfo(static_cast<TObjectType>(255)), std::out_of_range);
}

TEST(KindTable, ErrorCodesAreOddEvenPairsExceptTheKnownOnes) {
  // Codes that break the odd save / next even load rule, as existing files report them.
  const std::map<TObjectType, std::pair<int, int>> exceptions{
      {otDBGrid, {4056, 4058}},
  };
  // Pairs that two kinds share.
  const std::map<TObjectType, TObjectType> shared{
      {otMultilineText, otSimpleText},
      {otRepContainer, otRepImage},
  };
  // Maps each save code to the first kind seen with it. A later kind with the same code must be
  // listed in shared as pointing at that first owner. Since rows run in kind order, otSimpleText
  // must come before otMultilineText, and both carry 4073.
  std::map<int, TObjectType> owner;
  for (const TKindInfo& row : KindTable()) {
    // Listed exceptions are checked against their exact pair and skip the odd/even rule and the
    // ownership check.
    if (auto it = exceptions.find(row.Kind); it != exceptions.end()) {
      EXPECT_EQ(std::make_pair(row.SaveErrorCode, row.LoadErrorCode), it->second);
      continue;
    }
    // A zero save code means the kind has no error codes at all, so its load code must also be
    // zero, as with the timer below.
    if (row.SaveErrorCode == 0) {
      EXPECT_EQ(row.LoadErrorCode, 0) << row.Kind;
      continue;
    }
    // For the panel, 4089 is odd and its load code must be 4090.
    EXPECT_EQ(row.SaveErrorCode % 2, 1) << row.Kind;
    EXPECT_EQ(row.LoadErrorCode, row.SaveErrorCode + 1) << row.Kind;
    auto [it, fresh] = owner.emplace(row.SaveErrorCode, row.Kind);
    if (!fresh) {
      auto s = shared.find(row.Kind);
      // ASSERT stops the test here, because dereferencing s when it is end() would be invalid.
      ASSERT_TRUE(s != shared.end()) << "kinds " << it->second << " and " << row.Kind;
      EXPECT_EQ(s->second, it->second);
    }
  }
}

TEST(KindTable, RowsCarryTheirColumns) {
  const TKindInfo& panel = KindInfo(otPanel);
  EXPECT_EQ(panel.ClassName, u"TKsPanel");
  EXPECT_EQ(panel.BaseName, u"Panel");
  EXPECT_EQ(panel.Size.Rule, TSizeRule::Both);
  EXPECT_EQ(std::make_pair(panel.Size.Width, panel.Size.Height), std::make_pair(193, 193));
  EXPECT_EQ(std::make_pair(panel.Size.MinWidth, panel.Size.MaxWidth), std::make_pair(1, 0));
  EXPECT_EQ(panel.Children, TChildRule::Objects);
  EXPECT_EQ(panel.DataAware, TDataAware::No);
  EXPECT_EQ(panel.StreamVersion, 0);
  EXPECT_EQ(panel.SaveErrorCode, 4089);
  // Events is a bit set, so the expected value is the OR of the single event flags.
  EXPECT_EQ(panel.Events, kevClick | kevEnter | kevMouse);
  EXPECT_EQ(panel.Stacking, TStackGroup::Windowed);
  EXPECT_EQ(panel.EventListNames,
            (TEventListNames{u"OnClick", u"OnDoubleClick", u"OnMouseEnter", u"OnMouseLeave", u"", u""}));

  const TKindInfo& timer = KindInfo(otTimer);
  EXPECT_EQ(timer.BaseName, u"Timer");
  EXPECT_EQ(timer.Size.Rule, TSizeRule::FixedIcon);
  // A fixed-icon kind has its size, minimum and maximum all equal, so it cannot be resized away
  // from 24.
  for (int v : {timer.Size.Width, timer.Size.Height, timer.Size.MinWidth, timer.Size.MinHeight,
                timer.Size.MaxWidth, timer.Size.MaxHeight})
    EXPECT_EQ(v, 24);
  EXPECT_EQ(std::make_pair(timer.SaveErrorCode, timer.LoadErrorCode), std::make_pair(0, 0));
  EXPECT_EQ(timer.Events, kevTimer);
  EXPECT_EQ(timer.Stacking, TStackGroup::OnTop);
  EXPECT_EQ(timer.EventListNames, (TEventListNames{u"", u"", u"", u"", u"", u"OnTimer"}));

  const TKindInfo& balloon = KindInfo(otBalloon);
  EXPECT_EQ(std::make_pair(balloon.Size.Width, balloon.Size.Height), std::make_pair(193, 65));
  EXPECT_EQ(std::make_pair(balloon.Size.MinWidth, balloon.Size.MinHeight), std::make_pair(40, 40));
  EXPECT_EQ(balloon.Size.MaxWidth, 0);
  // Delivers takes an OR-ed mask, here two flags at once.
  EXPECT_TRUE(balloon.Delivers(kevClick | kevFade));
  EXPECT_EQ(balloon.Stacking, TStackGroup::NonWindowed);
  EXPECT_EQ(balloon.SaveErrorCode, 5409);

  const TKindInfo& text = KindInfo(otMultilineText);
  EXPECT_EQ(text.ClassName, u"TKsMultilineText");
  EXPECT_EQ(text.BaseName, u"Text");
  EXPECT_EQ(text.StreamVersion, 1);
  EXPECT_EQ(std::make_pair(text.SaveErrorCode, text.LoadErrorCode), std::make_pair(4073, 4074));
  EXPECT_EQ(text.Stacking, TStackGroup::NonWindowed);
  EXPECT_FALSE(text.Delivers(kevChange));

  const TKindInfo& grid = KindInfo(otDBGrid);
  EXPECT_EQ(grid.DataAware, TDataAware::Yes);
  EXPECT_EQ(std::make_pair(grid.Size.Width, grid.Size.Height), std::make_pair(289, 193));
  EXPECT_EQ(grid.Events, kevEnter);
  // A default-constructed list means every event slot of the grid has an empty name.
  EXPECT_EQ(grid.EventListNames, TEventListNames{});

  EXPECT_EQ(KindInfo(otDBQuery).EventListNames,
            (TEventListNames{u"", u"AfterDelete", u"AfterPost", u"OnCalcFields", u"AfterInsert",
                             u"AfterScroll"}));
  EXPECT_EQ(KindInfo(otTabNotebook).Events,
            kevClick | kevEnter | kevMouseDownMove | kevChange);
  // EventListNames is indexed by event slot constants. For the simple text kind, the oeMouseUp
  // slot holds a name that is not an event.
  EXPECT_EQ(KindInfo(otSimpleText).EventListNames[oeMouseUp], u"CustomActions");
  EXPECT_EQ(KindInfo(otEdit).Size.Rule, TSizeRule::WidthOnly);
  EXPECT_EQ(KindInfo(otTabSheet).Size.Rule, TSizeRule::Page);
}

// For every row, delivering kevChange must hold exactly when the oeMouseUp slot reads "OnChange",
// so adding one without the other fails here.
TEST(KindTable, ChangeEventsAndOnChangeRowsAgree) {
  // Every kind that reports a change (other than as its timer or dataset) shows "OnChange".
  for (const TKindInfo& row : KindTable())
    EXPECT_EQ(row.Delivers(kevChange), row.EventListNames[oeMouseUp] == u"OnChange") << row.Kind;
}

}  // namespace
}  // namespace ks
