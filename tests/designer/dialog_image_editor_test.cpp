// The picture editor: the picture comes back only on OK after a load or a clear; a file that is
// not a readable picture never replaces it; with icons only, OK refuses other graphics and stays
// open; "Save As..." writes the picture's own bytes under its own extension.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "DialogScript.h"
#include "designer/ImageEditorDialog.h"
#include "designer/Prompts.h"
#include "support/PictureBytes.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

using test::WhenShown;

using test::FilledImage;

// Wraps test::EncodedImage and fails the test, naming the format, when it returns no bytes.
// Without this check, later comparisons would run on empty data.
QByteArray Encoded(const QImage& image, const char* format) {
  const QByteArray bytes = test::EncodedImage(image, format);
  EXPECT_FALSE(bytes.isEmpty()) << format;
  return bytes;
}

// An ASSERT in a helper returns only from the helper. A file that cannot be opened records a
// failure, but the calling test goes on.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Converts the Latin-1 class name into the UTF-16 string that test::PictureOf takes.
TPicture PictureOf(const char* className, const QByteArray& bytes) {
  return test::PictureOf(QString::fromLatin1(className).toStdU16String(), bytes);
}

// What the prompts were asked, without the file pickers.
std::vector<QString> Messages(const TScriptedPrompts& prompts) {
  // Lines starting with "Load: " or "Save As: " record the file pickers and are dropped. What
  // remains is the message boxes.
  std::vector<QString> messages;
  for (const QString& line : prompts.Asked) {
    if (!line.startsWith(QStringLiteral("Load: ")) && !line.startsWith(QStringLiteral("Save As: ")))
      messages.push_back(line);
  }
  return messages;
}

// What the script does before closing the editor: nothing, a load that gets a file, a load whose
// picker gets no file name, or a clear.
enum class TStep { Nothing, Load, LoadCancelled, Clear };

TEST(DialogImageEditor, PictureComesBackOnlyOnOkAfterLoadOrClear) {
  test::TempFolder folder("image_editor");
  const QByteArray png = Encoded(FilledImage(3, 2, Qt::red), "PNG");
  const QString pngFile = QString::fromStdString(folder.Path("red.png"));
  const QString brokenFile = QString::fromStdString(folder.Path("broken.png"));
  const QString textFile = QString::fromStdString(folder.Path("notes.txt"));
  WriteFile(pngFile, png);
  WriteFile(brokenFile, png.left(png.size() / 2));  // a cut file: never half a picture
  WriteFile(textFile, "text");
  const TPicture start = PictureOf("TBitmap", Encoded(FilledImage(5, 4, Qt::blue), "BMP"));
  const TPicture loaded = PictureOf("TPngImage", png);

  struct Case {
    TStep step;
    QString file;
    bool ok;
    bool expected;
    TPicture result;
    QString info;  // the label after the step
    QString asked;
  };
  // The third case shows that the label follows a load even though Cancel then discards it. A
  // truncated PNG and a text file both fail to load: exactly one error message is asked, the label
  // keeps the start picture, and OK returns false. Clear leaves an empty TPicture shown as
  // "[None]".
  const Case cases[] = {
      {TStep::Nothing, {}, true, false, start, QStringLiteral("Bitmap  [5 X 4]"), {}},
      {TStep::Load, pngFile, true, true, loaded, QStringLiteral("PngImage  [3 X 2]"), {}},
      {TStep::Load, pngFile, false, false, start, QStringLiteral("PngImage  [3 X 2]"), {}},
      {TStep::LoadCancelled, {}, true, false, start, QStringLiteral("Bitmap  [5 X 4]"), {}},
      {TStep::Load, brokenFile, true, false, start, QStringLiteral("Bitmap  [5 X 4]"),
       QStringLiteral("Error: Can not load the picture: ") + brokenFile},
      {TStep::Load, textFile, true, false, start, QStringLiteral("Bitmap  [5 X 4]"),
       QStringLiteral("Error: Can not load the picture: ") + textFile},
      {TStep::Clear, {}, true, true, TPicture{}, QStringLiteral("[None]"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString() + " step " + std::to_string(static_cast<int>(c.step)));
    TScriptedPrompts prompts;
    // Only a real load gets a scripted file name. For LoadCancelled the list stays empty, so the
    // picker yields no file.
    if (c.step == TStep::Load) prompts.FileNames = {c.file};
    TPicture picture = start;
    WhenShown<TImageEditorForm>([&c](TImageEditorForm& form) {
      EXPECT_EQ(form.windowTitle(), QStringLiteral("Image Editor"));
      EXPECT_EQ(form.InfoLabel()->text(), QStringLiteral("Bitmap  [5 X 4]"));
      if (c.step == TStep::Load || c.step == TStep::LoadCancelled) form.LoadButton()->click();
      if (c.step == TStep::Clear) form.ClearButton()->click();
      EXPECT_EQ(form.InfoLabel()->text(), c.info);
      // Save is enabled exactly when the form holds a picture, so it turns off after Clear.
      EXPECT_EQ(form.SaveButton()->isEnabled(), !form.Picture().Empty());
      (c.ok ? form.OkButton() : form.CancelButton())->click();
    });
    EXPECT_EQ(EditImage(picture, false, prompts), c.expected);
    EXPECT_EQ(picture, c.result);
    const std::vector<QString> messages = Messages(prompts);
    if (c.asked.isEmpty()) {
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], c.asked);
    }
  }
}

TEST(DialogImageEditor, IconsOnlyRefusesOtherGraphicsAndStaysOpen) {
  test::TempFolder folder("image_editor_icon");
  const QString pngFile = QString::fromStdString(folder.Path("a.png"));
  const QString icoFile = QString::fromStdString(folder.Path("a.ico"));
  WriteFile(pngFile, Encoded(FilledImage(16, 16, Qt::green), "PNG"));
  const QByteArray ico = Encoded(FilledImage(16, 16, Qt::yellow), "ICO");
  WriteFile(icoFile, ico);

  // A PNG: OK is refused with the message and the dialog stays open; then an icon is taken.
  TScriptedPrompts prompts;
  // File names are used in order: the first load gets the PNG, the second the icon.
  prompts.FileNames = {pngFile, icoFile};
  TPicture picture;
  WhenShown<TImageEditorForm>([&prompts](TImageEditorForm& form) {
    form.LoadButton()->click();
    // With icons only, OK on a PNG shows the information message and leaves the dialog open
    // instead of accepting it.
    form.OkButton()->click();
    EXPECT_TRUE(form.isVisible());
    const std::vector<QString> messages = Messages(prompts);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("Information: The image is not an icon."));
    form.LoadButton()->click();
    EXPECT_EQ(form.InfoLabel()->text(), QStringLiteral("Icon  [16 X 16]"));
    form.OkButton()->click();
  });
  EXPECT_TRUE(EditImage(picture, true, prompts));
  EXPECT_EQ(picture, PictureOf("TIcon", ico));

  // Clearing is accepted with icons only.
  WhenShown<TImageEditorForm>([](TImageEditorForm& form) {
    // The same prompts object is reused. Clearing asks for no file, so its used-up file list does
    // not matter.
    form.ClearButton()->click();
    form.OkButton()->click();
  });
  EXPECT_TRUE(EditImage(picture, true, prompts));
  EXPECT_TRUE(picture.Empty());
}

TEST(DialogImageEditor, SaveAsWritesTheBytesWithTheGraphicsExtension) {
  test::TempFolder folder("image_editor_save");
  const TPicture picture = PictureOf("TPngImage", Encoded(FilledImage(2, 2, Qt::black), "PNG"));
  TScriptedPrompts prompts;
  // The name has no extension. The editor adds the picture's own extension, so the file appears as
  // copy.png.
  prompts.FileNames = {QString::fromStdString(folder.Path("copy"))};
  TPicture edited = picture;
  WhenShown<TImageEditorForm>([](TImageEditorForm& form) {
    form.SaveButton()->click();
    form.OkButton()->click();
  });
  EXPECT_FALSE(EditImage(edited, false, prompts));  // saving is no change
  QFile saved(QString::fromStdString(folder.Path("copy.png")));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray bytes = saved.readAll();
  // The saved file holds exactly the picture's stored bytes, not a new encoding.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), picture.Data);
}

TEST(DialogImageEditor, LargePicturesAreScaledDownCentred) {
  test::EnsureQtApp();
  TPictureView view;
  view.resize(400, 200);
  view.SetPicture(PictureOf("TPngImage", Encoded(FilledImage(800, 200, Qt::red), "PNG")));
  // 800x200 into a 400x200 view: the width limits the fit, so the scale is 0.5 and the size
  // 400x100. It is centred vertically at y = (200 - 100) / 2 = 50.
  EXPECT_EQ(view.PictureRect(), QRect(0, 50, 400, 100));
  view.SetPicture(PictureOf("TPngImage", Encoded(FilledImage(20, 10, Qt::red), "PNG")));
  // A picture smaller than the view is not enlarged. The 20x10 picture is centred at x = (400 -
  // 20) / 2 = 190 and y = (200 - 10) / 2 = 95.
  EXPECT_EQ(view.PictureRect(), QRect(190, 95, 20, 10));
  view.SetPicture(TPicture{});
  EXPECT_TRUE(view.PictureRect().isNull());
}

}  // namespace
}  // namespace ks
