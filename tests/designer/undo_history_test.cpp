// The undo history's bounds and sharing: unchanged blocks are shared between steps, the oldest
// steps go first when the step or byte limit is passed, and the saved mark follows.
#include <gtest/gtest.h>

#include "designer/UndoHistory.h"

namespace ks {
namespace {

TBlock Bytes(std::size_t size, std::uint8_t fill) {
  return std::make_shared<const std::vector<std::uint8_t>>(size, fill);
}

TProjectSnapshot State(std::uint8_t edited, std::size_t size = 1000) {
  TProjectSnapshot s;
  s.Settings = Bytes(10, 1);
  s.Forms = {{u"Big", Bytes(size, 7), 0, 0}, {u"Edited", Bytes(size, edited), 0, 0}};
  return s;
}

TEST(UndoHistory, SharesUnchangedBlocksAndKeepsItsBounds) {
  TUndoHistory history(100, 1u << 20);
  history.Reset(State(0), true);
  EXPECT_FALSE(history.Record(State(0)));  // no change, no step
  for (int i = 1; i <= 150; ++i) ASSERT_TRUE(history.Record(State(static_cast<std::uint8_t>(i))));
  // 100 undo steps stay; the untouched block is one block for all of them.
  EXPECT_EQ(history.Steps(), 101u);
  EXPECT_LT(history.HeldBytes(), 101u * 1000 + 2000 + 101 * 200);
  EXPECT_EQ(history.Saved(), nullptr);  // the saved state was dropped
  int undone = 0;
  while (history.Undo()) ++undone;
  EXPECT_EQ(undone, 100);
  EXPECT_EQ((*history.Current().Forms[1].Block)[0], 50);

  // A byte cap below the steps' size drops steps sooner; the current state always stays.
  TUndoHistory small(100, 50000);
  small.Reset(State(0, 20000), false);
  for (int i = 1; i <= 10; ++i) small.Record(State(static_cast<std::uint8_t>(i), 20000));
  EXPECT_LE(small.HeldBytes(), 50000u);
  EXPECT_GE(small.Steps(), 1u);
  EXPECT_EQ((*small.Current().Forms[1].Block)[0], 10);

  // Recording after an undo drops the redo states; the saved mark goes with them.
  TUndoHistory branch;
  branch.Reset(State(0), false);
  branch.Record(State(1));
  branch.MarkSaved(State(1));
  ASSERT_TRUE(branch.AtSaved());
  ASSERT_NE(branch.Undo(), nullptr);
  branch.Record(State(2));
  EXPECT_FALSE(branch.CanRedo());
  EXPECT_EQ(branch.Saved(), nullptr);
}

}  // namespace
}  // namespace ks
