// The RichText control: the record's rich-text bytes shown with their formatting, plain text for
// bytes that are not rich text or a box switched to plain text, and the bytes left as loaded.
#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>
#include <string>
#include <vector>

#include "objects/RichTextControl.h"
#include "objects/ViewFixture.h"

namespace ks {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

const std::string kRtf =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Tahoma;}})"
    R"(\viewkind4\uc1\pard\f0\fs16 Plain \b bold\b0  end\par })";

TEST(RichTextControl, ShowsTheDocumentAndKeepsItsBytes) {
  struct Case {
    std::string bytes;
    bool plainSwitch;
    QString text;
    bool boldAt6;  // the character after "Plain " is bold
  };
  const Case cases[] = {
      {kRtf, false, "Plain bold end", true},
      {kRtf, true, "Plain bold end", false},
      {"just text", false, "just text", false},
      {"", false, "", false},
  };
  for (const Case& c : cases) {
    test::EnsureQtApp();
    test::ViewForm form(true);
    TKsObject& o = form.Add(otRichText, u"Rich");
    auto& props = test::ViewForm::PropsOf<TKsRichTextProps>(o);
    props.RichText = Bytes(c.bytes);
    props.PlainText = c.plainSwitch;
    ASSERT_TRUE(form.Build());
    auto& view = test::ViewForm::ViewOf<TKsRichText>(o);
    EXPECT_EQ(view.toPlainText().trimmed(), c.text) << c.bytes;
    EXPECT_TRUE(view.isReadOnly());
    if (!c.text.isEmpty()) {
      QTextCursor cursor(view.document());
      cursor.setPosition(7);
      EXPECT_EQ(cursor.charFormat().fontWeight() >= QFont::Bold, c.boldAt6) << c.bytes;
    }
    // Showing it again changes nothing in the record.
    RefreshObjectControl(o);
    EXPECT_EQ(props.RichText, Bytes(c.bytes));
  }
}

TEST(RichTextControl, ShowsNewBytesAnActionGave) {
  test::EnsureQtApp();
  test::ViewForm form(true);
  TKsObject& o = form.Add(otRichText, u"Rich");
  ASSERT_TRUE(form.Build());
  auto& props = test::ViewForm::PropsOf<TKsRichTextProps>(o);
  props.RichText = Bytes(kRtf);
  RefreshObjectControl(o);
  EXPECT_EQ(test::ViewForm::ViewOf<TKsRichText>(o).toPlainText().trimmed(),
            QString("Plain bold end"));
}

}  // namespace
}  // namespace ks
