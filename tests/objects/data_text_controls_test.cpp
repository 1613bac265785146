// DBText, DBEdit and DBMemo over a real dataset: they show the current record's field and follow
// the cursor, what the user types goes into the field and reaches the database when the record
// is posted, cancelling shows the stored value again, actions read and write their text, and a
// dataset closed or destroyed under them leaves them empty and read-only.
#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <functional>
#include <string>
#include <vector>

#include "DataFormFixture.h"
#include "objects/DataTextControls.h"

namespace ks {
namespace {

using test::DataForm;
using test::ViewForm;

void Type(QWidget& w, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&w, &press);
  }
}

template <class View, class Props>
struct Bound {
  View& view;
  Props& props;
};

// One control showing `field`, set up further by `setup`, on a built and bound form.
template <class View, class Props>
Bound<View, Props> AddField(DataForm& f, TObjectType kind, const char16_t* field,
                            QRect bounds = QRect(10, 10, 120, 24),
                            const std::function<void(Props&)>& setup = {}) {
  TKsObject& o = f.form.Add(kind, kind == otDBEdit ? u"Edit1" : kind == otDBMemo ? u"Memo1" : u"Text1",
                            bounds);
  auto& props = ViewForm::PropsOf<Props>(o);
  props.DataField = field;
  if (setup) setup(props);
  f.BuildAndBind();
  return {ViewForm::ViewOf<View>(o), props};
}

TEST(DataEdit, ShowsTheDisplayTextAndEditsThePlainText) {
  DataForm f;
  f.people->FieldByName("age")->SetDisplayFormat("0 years");
  auto [edit, props] = AddField<TKsDBEdit, TKsDBEditProps>(f, otDBEdit, u"AGE");
  EXPECT_EQ(edit.text(), "30 years");
  f.people->Next();
  EXPECT_EQ(edit.text(), "40 years");
  f.form.Window->show();
  QApplication::setActiveWindow(f.form.Window.get());
  edit.setFocus();
  ASSERT_TRUE(edit.hasFocus());
  EXPECT_EQ(edit.text(), "40");
  edit.selectAll();
  Type(edit, "41");
  EXPECT_EQ(f.people->State(), db::DataSetState::Edit);
  EXPECT_EQ(f.people->FieldByName("age")->AsInteger(), 41);
  EXPECT_EQ(edit.text(), "41");  // its own write does not reset what is typed
  EXPECT_EQ(f.form.Events.Lines, (std::vector<std::string>{"Change:Edit1", "Change:Edit1"}));
  f.people->Post();
  EXPECT_EQ(f.Scalar("SELECT age FROM people WHERE id = 2").toInt(), 41);
  edit.clearFocus();
  EXPECT_EQ(edit.text(), "41 years");
}

TEST(DataEdit, CaseLengthCancelAndReadOnly) {
  DataForm f;
  auto [edit, props] = AddField<TKsDBEdit, TKsDBEditProps>(
      f, otDBEdit, u"name", QRect(10, 10, 120, 24),
      [](TKsDBEditProps& p) { p.CharCase = kCharCaseUpper; });
  EXPECT_EQ(edit.maxLength(), 20);  // the field's size
  edit.end(false);
  Type(edit, "ie");
  EXPECT_EQ(f.people->FieldByName("name")->AsString(), "ANNIE");  // as the plain edit does
  f.people->Cancel();
  EXPECT_EQ(edit.text(), "Ann");
  props.MaxLength = 5;
  edit.ApplyProperties();
  EXPECT_EQ(edit.maxLength(), 5);
  props.ReadOnly = true;
  edit.ApplyProperties();
  EXPECT_TRUE(edit.isReadOnly());
  props.ReadOnly = false;
  props.DataField = u"nothing";
  edit.ApplyProperties();
  EXPECT_TRUE(edit.isReadOnly());
  EXPECT_EQ(edit.text(), "");
}

TEST(DataEdit, ActionsReadAndWriteItsText) {
  DataForm f;
  auto [edit, props] = AddField<TKsDBEdit, TKsDBEditProps>(f, otDBEdit, u"name");
  EXPECT_EQ(edit.ReadLiveValue(u"[Text]")->String, u"Ann");
  ASSERT_TRUE(edit.WriteLiveValue(u"[Text]", TKsValue::OfString(u"Anna")));
  EXPECT_EQ(f.people->State(), db::DataSetState::Edit);
  f.people->Next();  // leaving the record posts it
  EXPECT_EQ(f.Scalar("SELECT name FROM people WHERE id = 1").toString(), "Anna");
  EXPECT_EQ(edit.ReadLiveValue(u"[Text]")->String, u"Bob");
  EXPECT_FALSE(edit.WriteLiveValue(u"[Text]", TKsValue::OfInteger(3)));
  EXPECT_FALSE(edit.ReadLiveValue(u"[Lines]"));
}

TEST(DataMemo, LinesOfTheFieldBothWays) {
  DataForm f;
  f.db.Exec("UPDATE people SET name = 'one' || char(13, 10) || 'two' WHERE id = 1");
  f.people->Refresh();
  auto [memo, props] = AddField<TKsDBMemo, TKsDBMemoProps>(f, otDBMemo, u"name", QRect(0, 0, 200, 100));
  EXPECT_EQ(memo.toPlainText(), "one\ntwo");
  EXPECT_EQ(memo.ReadLiveValue(u"[Text]")->String, u"one\r\ntwo");
  EXPECT_EQ(memo.ReadLiveValue(u"[LineCount]")->Integer, 2);
  ASSERT_TRUE(memo.WriteLiveValue(u"[Add Line]", TKsValue::OfString(u"three")));
  EXPECT_EQ(f.people->FieldByName("name")->AsString(), "one\r\ntwo\r\nthree");
  EXPECT_EQ(memo.toPlainText(), "one\ntwo\nthree");
  f.people->Post();
  EXPECT_EQ(f.Scalar("SELECT name FROM people WHERE id = 1").toString(), "one\r\ntwo\r\nthree");
  // Typed text is written at once; past the limit it is cut.
  props.MaxLength = 6;
  memo.ApplyProperties();
  memo.selectAll();
  memo.insertPlainText("a\nbcdefg");
  EXPECT_EQ(memo.toPlainText(), "a\nbcde");
  EXPECT_EQ(f.people->FieldByName("name")->AsString(), "a\r\nbcde");
  f.people->Cancel();
  EXPECT_EQ(memo.toPlainText(), "one\ntwo\nthree");
}

TEST(DataText, ShowsTheFieldFollowsTheCursorAndFitsItsText) {
  DataForm f;
  auto [text, props] = AddField<TKsDBText, TKsDBTextProps>(
      f, otDBText, u"born", QRect(10, 10, 200, 40),
      [](TKsDBTextProps& p) { p.AutoSize = true; });
  f.form.Window->show();
  EXPECT_FALSE(text.ShownText().isEmpty());
  const int dateWidth = text.width();
  EXPECT_LT(dateWidth, 200);  // fitted to the date, not the stored width
  f.people->Next();
  EXPECT_EQ(text.ShownText(), "");  // Bob has no date
  EXPECT_LT(text.width(), dateWidth);
  f.people->Close();
  EXPECT_EQ(text.ShownText(), "");
}

TEST(DataTextControls, WhileDesigningTheyShowTheirNamesAndAreNotBound) {
  DataForm f(false);
  TKsObject& label = f.form.Add(otDBText, u"Text1", QRect(0, 0, 80, 20));
  TKsObject& edit = f.form.Add(otDBEdit, u"Edit1", QRect(0, 30, 80, 24));
  TKsObject& memo = f.form.Add(otDBMemo, u"Memo1", QRect(0, 60, 80, 80));
  ViewForm::PropsOf<TKsDBTextProps>(label).DataField = u"name";
  ViewForm::PropsOf<TKsDBEditProps>(edit).DataField = u"name";
  ViewForm::PropsOf<TKsDBMemoProps>(memo).DataField = u"name";
  f.BuildAndBind();
  EXPECT_EQ(ViewForm::ViewOf<TKsDBText>(label).ShownText(), "Text1");
  EXPECT_EQ(ViewForm::ViewOf<TKsDBEdit>(edit).text(), "Edit1");
  EXPECT_EQ(ViewForm::ViewOf<TKsDBMemo>(memo).toPlainText(), "Memo1");
  f.people->Next();
  EXPECT_EQ(ViewForm::ViewOf<TKsDBEdit>(edit).text(), "Edit1");
  // The label's dotted design frame: grey on every other pixel of its edge.
  const QImage picture = ViewForm::ViewOf<TKsDBText>(label).grab().toImage();
  EXPECT_EQ(picture.pixelColor(0, 0), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(picture.pixelColor(2, 0), QColor(0x80, 0x80, 0x80));
}

TEST(DataTextControls, ADestroyedDatasetLeavesThemEmptyAndReadOnly) {
  DataForm f;
  TKsObject& edit = f.form.Add(otDBEdit, u"Edit1", QRect(0, 30, 80, 24));
  TKsObject& memo = f.form.Add(otDBMemo, u"Memo1", QRect(0, 60, 80, 80));
  ViewForm::PropsOf<TKsDBEditProps>(edit).DataField = u"name";
  ViewForm::PropsOf<TKsDBMemoProps>(memo).DataField = u"name";
  f.BuildAndBind();
  auto& editView = ViewForm::ViewOf<TKsDBEdit>(edit);
  auto& memoView = ViewForm::ViewOf<TKsDBMemo>(memo);
  f.people.reset();
  EXPECT_EQ(editView.text(), "");
  EXPECT_TRUE(editView.isReadOnly());
  EXPECT_EQ(memoView.toPlainText(), "");
  EXPECT_TRUE(memoView.isReadOnly());
  Type(editView, "x");
  EXPECT_TRUE(memoView.WriteLiveValue(u"[Text]", TKsValue::OfString(u"shown only")));
  EXPECT_EQ(memoView.toPlainText(), "shown only");
}

}  // namespace
}  // namespace ks
