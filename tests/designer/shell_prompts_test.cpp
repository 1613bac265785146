// Scripted prompts: the answers tests give the designer, and what happens when they run out.
#include <gtest/gtest.h>

#include "designer/Prompts.h"

namespace ks {
namespace {

TEST(ScriptedPrompts, EmptyQueueAnswersTheCautiousButton) {
  struct Case {
    TMessageStyle style;
    TMessageAnswer expected;
  };
  const Case cases[] = {
      {msPlain, TMessageAnswer::Ok},
      {msError, TMessageAnswer::Ok},
      {msQuestionYesNo, TMessageAnswer::No},
      {msQuestionYesNoCancel, TMessageAnswer::Cancel},
  };
  for (const Case& c : cases) {
    TScriptedPrompts prompts;
    EXPECT_EQ(prompts.Message("Caption", "Text", c.style), c.expected) << int(c.style);
    ASSERT_EQ(prompts.Asked.size(), 1u);
    EXPECT_EQ(prompts.Asked[0], QStringLiteral("Caption: Text"));
  }
}

TEST(ScriptedPrompts, AnswersAndFileNamesComeInOrder) {
  TScriptedPrompts prompts;
  prompts.Answers = {TMessageAnswer::Yes, TMessageAnswer::No};
  prompts.FileNames = {"/tmp/a.kesprj", ""};
  EXPECT_EQ(prompts.Message("Q", "1", msQuestionYesNoCancel), TMessageAnswer::Yes);
  EXPECT_EQ(prompts.Message("Q", "2", msQuestionYesNoCancel), TMessageAnswer::No);
  QString name = "start";
  EXPECT_TRUE(prompts.OpenFileName("Open", "", name));
  EXPECT_EQ(name, "/tmp/a.kesprj");
  // An empty scripted name is a cancelled dialog, and so is an empty queue.
  EXPECT_FALSE(prompts.SaveFileName("Save", "", name));
  EXPECT_FALSE(prompts.FolderName("Folder", name));
  TColor color = 0;
  prompts.Colors = {0x123456};
  EXPECT_TRUE(prompts.PickColor(color));
  EXPECT_EQ(color, 0x123456);
  EXPECT_FALSE(prompts.PickColor(color));
  EXPECT_EQ(color, 0x123456);
}

}  // namespace
}  // namespace ks
