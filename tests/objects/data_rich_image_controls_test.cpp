// DBRichText and DBImage over blob fields: what the field holds is shown, kept byte for byte
// until the user changes it, and loading a file that cannot be read changes nothing. Their own
// popup menus, and the "[RichText]" and "[Image]" values of the action language.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QSqlQuery>
#include <QTextCursor>
#include <QTextDocument>
#include <fstream>

#include "core/model/MenuItem.h"
#include "core/objects/kinds/DataKinds.h"
#include "objects/DataRichImageControls.h"
#include "render/PictureImage.h"
#include "render/RichText.h"
#include "tests/objects/DataViewFixture.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/TempFolder.h"

namespace ks {
namespace {

using test::DataViewForm;

// RTF as another writer made it: its own font table and spacing, which a round trip through
// a document would not keep byte for byte.
const QByteArray kLetter =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Dear \\b Ann\\b0 ,\\par}";

// A 12 x 8 one-colour image, so a shown picture's size and any inner pixel tell which one it is.
QImage Swatch(QColor color) { return test::FilledImage(12, 8, color); }

class DataRichImageControls : public ::testing::Test {
 protected:
  // Row 1 holds RTF and a picture record, row 2 plain text and bare PNG bytes, and row 3 two nulls
  // for the empty cases.
  void SetUp() override {
    form.Db.Exec("CREATE TABLE docs (id INTEGER PRIMARY KEY, title VARCHAR(20), body BLOB, "
                 "photo BLOB)");
    // A prepared query with bound values keeps the blob bytes exact, which text pasted into SQL
    // would not.
    QSqlQuery insert(form.Db.Db());
    insert.prepare("INSERT INTO docs VALUES (?, ?, ?, ?)");
    // The red swatch wrapped as a picture record with the class name TPngImage, unlike the bare
    // PNG of row 2.
    const QByteArray record = FieldBytesOfPicture(
        test::PictureOf(u"TPngImage", test::EncodedImage(Swatch(Qt::red), "PNG")));
    // Scaling to 20 x 10 makes row 2's picture tell itself apart from row 1's by size alone.
    const QByteArray plain = test::EncodedImage(Swatch(Qt::blue).scaled(20, 10), "PNG");
    const QVariantList rows[] = {{1, "letter", kLetter, record},
                                 {2, "plain", QByteArray("just text"), plain},
                                 {3, "empty", QVariant(), QVariant()}};
    for (const QVariantList& row : rows) {
      for (int i = 0; i < row.size(); ++i) insert.bindValue(i, row[i]);
      ASSERT_TRUE(insert.exec());
    }
    docs = form.Open("SELECT * FROM docs ORDER BY id");
  }

  // Reads a column of one row from the database itself, so only posted data is seen.
  QByteArray Stored(const char* column, int id) const {
    return form.Db.Scalar(QStringLiteral("SELECT %1 FROM docs WHERE id = %2").arg(column).arg(id))
        .toByteArray();
  }

  TKsObject& AddRich() {
    TKsObject& o = form.Add(otDBRichText, u"Body", {10, 10, 200, 100});
    DataViewForm::PropsOf<TKsDBRichTextProps>(o).DataField = u"body";
    return o;
  }
  TKsObject& AddImage() {
    TKsObject& o = form.Add(otDBImage, u"Photo", {10, 120, 100, 60});
    DataViewForm::PropsOf<TKsDBImageProps>(o).DataField = u"photo";
    return o;
  }

  DataViewForm form;
  std::unique_ptr<db::DataSet> docs;
  test::TempFolder temp{"ks_db_rich"};
};

// Scrolling to the plain row and back, then posting only the title, must leave the body blob byte
// for byte as it was.
TEST_F(DataRichImageControls, RichTextBytesStayAsStoredUntilEdited) {
  TKsObject& o = AddRich();
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(o, docs.get());
  auto& rich = DataViewForm::ViewOf<TKsDBRichText>(o);
  EXPECT_EQ(rich.toPlainText().trimmed(), "Dear Ann,");
  QTextCursor ann = rich.document()->find("Ann");
  // The \b and \b0 around Ann must come through as bold.
  EXPECT_EQ(ann.charFormat().fontWeight(), QFont::Bold);

  // Scrolling away and back, and posting another field of the record, keep the stored bytes.
  docs->Next();
  EXPECT_EQ(rich.toPlainText(), "just text") << "bytes that are no RTF show as text";
  docs->Prior();
  docs->Edit();
  docs->FieldByName("title")->SetValue("renamed");
  docs->Post();
  EXPECT_EQ(Stored("body", 1), kLetter);
  // Reading the live value gives a reference to the field's raw bytes, of kind vkDBRichText.
  const std::optional<TKsValue> live = rich.ReadLiveValue(u"[RichText]");
  ASSERT_TRUE(live && live->Kind == vkDBRichText);
  const auto& liveBytes = *static_cast<const std::vector<std::uint8_t>*>(live->Reference);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(liveBytes.data()), liveBytes.size()), kLetter);

  // The user's typing is written back as RTF.
  QTextCursor cursor(rich.document());
  cursor.movePosition(QTextCursor::End);
  rich.setTextCursor(cursor);
  // Typing must put the dataset into Edit by itself.
  test::TypeText(&rich, "Hi");
  EXPECT_EQ(docs->State(), db::DataSetState::Edit);
  docs->Post();
  const QByteArray edited = Stored("body", 1);
  EXPECT_TRUE(IsRtf(edited));
  const QString text = RtfToPlainText(edited).trimmed();
  // Typed text is saved as RTF the control writes, so only the text is compared, not the bytes.
  EXPECT_TRUE(text.startsWith("Dear Ann,") && text.endsWith("Hi")) << text.toStdString();
}

// A missing file returns false before the dataset is put into Edit, so the record and the shown
// text stay as they were.
TEST_F(DataRichImageControls, RichTextLoadsFilesAndActionsAsTheyAre) {
  TKsObject& o = AddRich();
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(o, docs.get());
  auto& rich = DataViewForm::ViewOf<TKsDBRichText>(o);

  EXPECT_FALSE(rich.LoadRichTextFromFile(QString::fromStdString(temp.Path("missing.rtf"))));
  EXPECT_EQ(docs->State(), db::DataSetState::Browse);
  EXPECT_EQ(rich.toPlainText().trimmed(), "Dear Ann,");

  const QByteArray note = "{\\rtf1 Note\\par}";
  std::ofstream(temp.Path("note.rtf"), std::ios::binary) << note.toStdString();
  ASSERT_TRUE(rich.LoadRichTextFromFile(QString::fromStdString(temp.Path("note.rtf"))));
  EXPECT_EQ(docs->State(), db::DataSetState::Edit);
  EXPECT_EQ(rich.toPlainText().trimmed(), "Note");
  docs->Post();
  EXPECT_EQ(Stored("body", 1), note) << "the file's bytes, not a rewrite of them";

  const std::vector<std::uint8_t> other{'{', '\\', 'r', 't', 'f', '1', ' ', 'X', '}'};
  // Writing accepts a byte reference of kind vkRichText and shows it; a plain string is refused.
  ASSERT_TRUE(rich.WriteLiveValue(u"[RichText]", TKsValue::OfReference(vkRichText, &other)));
  EXPECT_EQ(rich.toPlainText().trimmed(), "X");
  EXPECT_FALSE(rich.WriteLiveValue(u"[RichText]", TKsValue::OfString(u"X")));
}

// Row 1's record and row 2's bare bytes must both show; row 3's null shows no image.
TEST_F(DataRichImageControls, ImagesShowPictureRecordsAndPlainImageBytes) {
  TKsObject& o = AddImage();
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(o, docs.get());
  auto& image = DataViewForm::ViewOf<TKsDBImage>(o);

  EXPECT_EQ(image.ShownImage().size(), QSize(12, 8));
  EXPECT_EQ(image.ShownImage().pixelColor(3, 3), QColor(Qt::red));
  EXPECT_EQ(image.Picture().ClassName, u"TPngImage");
  EXPECT_EQ(image.PictureRect().center(), image.contentsRect().center()) << "Center";
  docs->Next();
  EXPECT_EQ(image.ShownImage().size(), QSize(20, 10));
  EXPECT_EQ(image.Picture().ClassName, u"TPngImage") << "told by the bytes' signature";
  docs->Next();
  EXPECT_TRUE(image.ShownImage().isNull());

  auto& p = DataViewForm::PropsOf<TKsDBImageProps>(o);
  // Property changes take effect through ApplyProperties; the cursor goes back to row 1 so a
  // picture is there to lay out.
  p.Stretch = true;
  docs->First();
  image.ApplyProperties();
  EXPECT_EQ(image.PictureRect(), image.contentsRect());
  p.Stretch = false;
  p.Center = false;
  image.ApplyProperties();
  EXPECT_EQ(image.PictureRect().topLeft(), image.contentsRect().topLeft());
}

// A missing file and one that only begins with the PNG signature must both fail without editing
// the record or replacing the red picture.
TEST_F(DataRichImageControls, LoadingAnImageFileStoresABitmapRecordAndBadFilesChangeNothing) {
  TKsObject& o = AddImage();
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(o, docs.get());
  auto& image = DataViewForm::ViewOf<TKsDBImage>(o);

  std::ofstream(temp.Path("broken.png"), std::ios::binary) << "\x89PNG not really";
  for (const char* name : {"missing.png", "broken.png"}) {
    EXPECT_FALSE(image.LoadImageFromFile(QString::fromStdString(temp.Path(name)))) << name;
    EXPECT_EQ(docs->State(), db::DataSetState::Browse) << name;
    EXPECT_EQ(image.ShownImage().pixelColor(3, 3), QColor(Qt::red)) << name;
  }

  const QString green = QString::fromStdString(temp.Path("green.png"));
  // The file is PNG, but loading it stores a TBitmap record of the 6 x 4 image.
  ASSERT_TRUE(Swatch(Qt::green).scaled(6, 4).save(green));
  ASSERT_TRUE(image.LoadImageFromFile(green));
  EXPECT_EQ(docs->State(), db::DataSetState::Edit);
  EXPECT_EQ(image.ShownImage().size(), QSize(6, 4));
  docs->Post();
  const TPicture stored = PictureFromFieldBytes(Stored("photo", 1));
  EXPECT_EQ(stored.ClassName, u"TBitmap");
  EXPECT_EQ(PictureToImage(stored).pixelColor(2, 2), QColor(Qt::green));

  // An action's picture goes the same way; the live value is the picture shown.
  const TPicture blue = test::PictureOf(u"TPngImage", test::EncodedImage(Swatch(Qt::blue), "PNG"));
  // A picture written by an action keeps its own class and bytes, so the stored record equals the
  // blue TPngImage exactly.
  ASSERT_TRUE(image.WriteLiveValue(u"[Image]", TKsValue::OfReference(vkPicture, &blue)));
  docs->Post();
  EXPECT_EQ(PictureFromFieldBytes(Stored("photo", 1)), blue);
  const std::optional<TKsValue> live = image.ReadLiveValue(u"[Image]");
  ASSERT_TRUE(live && live->Kind == vkPicture);
  EXPECT_EQ(*static_cast<const TPicture*>(live->Reference), blue);
}

// A picture or rich text written into a number or a text field would be converted and lost.
TEST_F(DataRichImageControls, FieldsThatCannotKeepTheBytesAreLeftAlone) {
  TKsObject& image = AddImage();
  DataViewForm::PropsOf<TKsDBImageProps>(image).DataField = u"title";
  TKsObject& rich = AddRich();
  DataViewForm::PropsOf<TKsDBRichTextProps>(rich).DataField = u"id";
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(image, docs.get());
  DataViewForm::Bind(rich, docs.get());

  const QString green = QString::fromStdString(temp.Path("green.png"));
  ASSERT_TRUE(Swatch(Qt::green).save(green));
  EXPECT_FALSE(DataViewForm::ViewOf<TKsDBImage>(image).LoadImageFromFile(green));
  auto& richView = DataViewForm::ViewOf<TKsDBRichText>(rich);
  richView.LoadRichText(kLetter);
  EXPECT_EQ(docs->State(), db::DataSetState::Browse);
  EXPECT_EQ(docs->FieldByName("title")->AsString(), "letter");
  EXPECT_EQ(richView.toPlainText(), "1");
}

TEST_F(DataRichImageControls, PopupMenusOfferWhatTheControlCanDo) {
  TKsObject& rich = AddRich();
  TKsObject& image = AddImage();
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(rich, docs.get());
  DataViewForm::Bind(image, docs.get());
  auto& imageView = DataViewForm::ViewOf<TKsDBImage>(image);
  auto& richView = DataViewForm::ViewOf<TKsDBRichText>(rich);

  // Lists each action as text|shortcut|on or off, a separator as "-", so a whole menu compares as
  // one string.
  const auto items = [](QMenu& menu) {
    QStringList texts;
    for (QAction* a : menu.actions())
      texts << (a->isSeparator() ? "-" : a->text() + "|" + a->shortcut().toString() + "|" +
                                             (a->isEnabled() ? "on" : "off"));
    return texts.join(", ");
  };
  // The rich text menu has only the load item, which read-only turns off; UpdatedPopupMenu reads
  // the props each time, so no ApplyProperties is needed.
  EXPECT_EQ(items(richView.UpdatedPopupMenu()), "Load from File...|Ctrl+L|on");
  DataViewForm::PropsOf<TKsDBRichTextProps>(rich).ReadOnly = true;
  EXPECT_EQ(items(richView.UpdatedPopupMenu()), "Load from File...|Ctrl+L|off");

  // First is a record with a picture and Last is the null row; Cut and Copy need a picture, Paste
  // needs an image on the clipboard, and read-only turns off all but Copy.
  struct Case {
    bool readOnly, picture, clipboard;
    const char* shown;
  } const cases[] = {
      {false, true, true,
       "Load from File...|Ctrl+L|on, -, Cut|Ctrl+X|on, Copy|Ctrl+C|on, Paste|Ctrl+V|on"},
      {false, false, false,
       "Load from File...|Ctrl+L|on, -, Cut|Ctrl+X|off, Copy|Ctrl+C|off, Paste|Ctrl+V|off"},
      {true, true, true,
       "Load from File...|Ctrl+L|off, -, Cut|Ctrl+X|off, Copy|Ctrl+C|on, Paste|Ctrl+V|off"},
  };
  for (const Case& c : cases) {
    DataViewForm::PropsOf<TKsDBImageProps>(image).ReadOnly = c.readOnly;
    c.picture ? docs->First() : docs->Last();
    if (c.clipboard) {
      QGuiApplication::clipboard()->setImage(Swatch(Qt::yellow));
    } else {
      QGuiApplication::clipboard()->clear();
    }
    EXPECT_EQ(items(imageView.UpdatedPopupMenu()), c.shown);
  }
}

// Copy puts the red swatch on the clipboard; Cut also clears the field, which is stored as empty
// bytes; pasting yellow stores a picture record again.
TEST_F(DataRichImageControls, ClipboardCutCopyAndPaste) {
  TKsObject& o = AddImage();
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(o, docs.get());
  auto& image = DataViewForm::ViewOf<TKsDBImage>(o);
  image.CopyToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->image().pixelColor(1, 1), QColor(Qt::red));
  image.CutToClipboard();
  EXPECT_TRUE(image.ShownImage().isNull());
  docs->Post();
  EXPECT_TRUE(Stored("photo", 1).isEmpty());
  QGuiApplication::clipboard()->setImage(Swatch(Qt::yellow));
  image.PasteFromClipboard();
  docs->Post();
  EXPECT_EQ(PictureToImage(PictureFromFieldBytes(Stored("photo", 1))).pixelColor(1, 1),
            QColor(Qt::yellow));
}

// An object with its own popup items gets a custom context menu and none of the built menu's
// shortcut actions; without them the widget carries the four built actions, Load, Cut, Copy and
// Paste.
TEST_F(DataRichImageControls, TheObjectsOwnPopupMenuReplacesTheBuiltOne) {
  TKsObject& plain = AddImage();
  TKsObject& own = form.Add(otDBImage, u"Own");
  auto item = std::make_unique<TKsMenuItem>();
  item->Caption = u"Zoom";
  own.PopupMenu.push_back(std::move(item));
  ASSERT_TRUE(form.Build());
  QWidget* plainWidget = ControlOf(plain)->Widget();
  QWidget* ownWidget = ControlOf(own)->Widget();
  EXPECT_EQ(plainWidget->contextMenuPolicy(), Qt::DefaultContextMenu);
  EXPECT_EQ(plainWidget->actions().size(), 4) << "the built menu's shortcuts";
  EXPECT_EQ(ownWidget->contextMenuPolicy(), Qt::CustomContextMenu);
  EXPECT_TRUE(ownWidget->actions().isEmpty());
}

// With AutoDisplay off, nothing is shown until a double-click or Return loads the field, and each
// move to another record empties it again.
TEST_F(DataRichImageControls, WithoutAutoDisplayTheFieldLoadsOnDoubleClick) {
  TKsObject& o = AddImage();
  DataViewForm::PropsOf<TKsDBImageProps>(o).AutoDisplay = false;
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(o, docs.get());
  auto& image = DataViewForm::ViewOf<TKsDBImage>(o);
  EXPECT_TRUE(image.ShownImage().isNull());
  test::SendMouse(&image, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(image.ShownImage().size(), QSize(12, 8));
  docs->Next();
  EXPECT_TRUE(image.ShownImage().isNull()) << "the next record's picture waits again";
  test::PressKey(&image, Qt::Key_Return);
  EXPECT_EQ(image.ShownImage().size(), QSize(20, 10));
}

// With the dataset gone, a paste still shows the image, and typing into the rich text leaves it
// empty.
TEST_F(DataRichImageControls, ADatasetFreedUnderTheControlsLeavesThemEmpty) {
  TKsObject& rich = AddRich();
  TKsObject& image = AddImage();
  ASSERT_TRUE(form.Build());
  DataViewForm::Bind(rich, docs.get());
  DataViewForm::Bind(image, docs.get());
  docs.reset();
  auto& imageView = DataViewForm::ViewOf<TKsDBImage>(image);
  EXPECT_TRUE(imageView.ShownImage().isNull());
  QGuiApplication::clipboard()->setImage(Swatch(Qt::yellow));
  imageView.PasteFromClipboard();  // shown, with nowhere to store it
  EXPECT_FALSE(imageView.ShownImage().isNull());
  test::TypeText(ControlOf(rich)->Widget(), "x");
  EXPECT_EQ(DataViewForm::ViewOf<TKsDBRichText>(rich).toPlainText(), "");
}

}  // namespace
}  // namespace ks
