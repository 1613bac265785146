// The PDFReader object: a document written here with QPdfWriter shows with its page count and
// pages to move between; a missing file and a file that is no PDF show the message in place of
// the document; while designing, and without a file, it stays an empty box.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QTemporaryDir>
#include <QThread>

#include "core/objects/kinds/MediaKinds.h"
#include "objects/PdfReaderControl.h"
#include "tests/objects/ViewFixture.h"

namespace ks {
namespace {

using test::ViewForm;

// A PDF of `pages` A6 pages, each with its number in large letters near the top.
void WritePdf(const QString& path, int pages) {
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A6));
  QPainter painter(&writer);
  for (int i = 0; i < pages; ++i) {
    if (i > 0) writer.newPage();
    QFont font = painter.font();
    font.setPointSize(48);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, writer.width(), writer.height() / 3), Qt::AlignCenter,
                     QStringLiteral("Page %1").arg(i + 1));
  }
}

// With KS_SCREENSHOT_DIR set, the picture of `view` is saved there to be looked at, once the
// page had time to render.
void SaveShot(QWidget& view, const char* name) {
  if (qEnvironmentVariableIsEmpty("KS_SCREENSHOT_DIR")) return;
  for (int i = 0; i < 50; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(10);
  }
  view.grab().save(qEnvironmentVariable("KS_SCREENSHOT_DIR") + "/" + name);
}

class PdfReader : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureQtApp();
    ASSERT_TRUE(dir.isValid());
    WritePdf(dir.filePath(QStringLiteral("Manual.pdf")), 2);
    QFile junk(dir.filePath(QStringLiteral("junk.pdf")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("%PDF-1.4 but nothing after it");
  }

  // A reader of `file` (stored form) in a form of the temporary folder.
  TKsPDFReader& Make(ViewForm& form, std::u16string file) {
    form.Context.ProjectFolder = dir.path().toStdString();
    TKsObject& o = form.Add(otPDFReader, u"PDF1", {0, 0, 289, 193});
    ViewForm::PropsOf<TKsPDFReaderProps>(o).FileName = std::move(file);
    EXPECT_TRUE(form.Build());
    form.Window->show();
    return ViewForm::ViewOf<TKsPDFReader>(o);
  }

  QTemporaryDir dir;
};

TEST_F(PdfReader, ShowsTheDocumentWithItsPageCountAndMovesBetweenPages) {
  ViewForm form(true);
  // The stored name is relative to the project folder; its letter case may differ.
  TKsPDFReader& view = Make(form, u"\\manual.PDF");
  EXPECT_EQ(view.Message(), QString());
  EXPECT_EQ(view.PageCount(), 2);
  EXPECT_EQ(view.CurrentPage(), 0);
  ASSERT_NE(view.ToolBar(), nullptr);
  EXPECT_TRUE(view.ToolBar()->isVisible());
  EXPECT_TRUE(view.View()->isVisible());
  const QList<QLabel*> labels = view.ToolBar()->findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0]->text(), QStringLiteral("/ 2"));

  view.GoToPage(1);
  EXPECT_EQ(view.CurrentPage(), 1);
  SaveShot(view, "pdf-reader-page2.png");
  view.GoToPage(2);  // past the end: stays
  view.GoToPage(-1);
  EXPECT_EQ(view.CurrentPage(), 1);
  view.SetZoom(TKsPDFReader::z200);
  EXPECT_EQ(view.ZoomFactor(), 2.0);
}

TEST_F(PdfReader, AMissingOrUnreadableFileShowsTheMessageInPlaceOfTheDocument) {
  struct Case {
    std::u16string file;
    QString message;
  } cases[] = {
      {u"\\Missing.pdf", QStringLiteral("The file \"\\Missing.pdf\" was not found.")},
      {u"\\junk.pdf", QStringLiteral("The file \"\\junk.pdf\" cannot be shown: it is not a PDF "
                                     "document or it is damaged.")},
  };
  for (const Case& c : cases) {
    ViewForm form(true);
    TKsPDFReader& view = Make(form, c.file);
    EXPECT_EQ(view.Message(), c.message);
    EXPECT_EQ(view.PageCount(), 0);
    if (c.file == u"\\Missing.pdf") SaveShot(view, "pdf-reader-missing.png");
    EXPECT_TRUE(view.View() == nullptr || !view.View()->isVisible());
    // Writing [FileName] shows the named file at once and takes the message away.
    ASSERT_TRUE(view.WriteLiveValue(u"[FileName]", TKsValue::OfString(u"\\Manual.pdf")));
    EXPECT_EQ(view.Message(), QString());
    EXPECT_EQ(view.PageCount(), 2);
    EXPECT_TRUE(view.View()->isVisible());
    EXPECT_EQ(view.ReadLiveValue(u"[FileName]")->String, u"\\Manual.pdf");
    // And back to a missing one.
    ASSERT_TRUE(view.WriteLiveValue(u"[FileName]", TKsValue::OfString(c.file)));
    EXPECT_EQ(view.Message(), c.message);
    EXPECT_FALSE(view.View()->isVisible());
    EXPECT_FALSE(view.ToolBar()->isVisible());
  }
}

TEST_F(PdfReader, WhileDesigningOrWithoutAFileItIsAnEmptyWhiteBox) {
  const struct {
    bool running;
    std::u16string file;
  } cases[] = {{false, u"\\Manual.pdf"}, {false, u"\\Missing.pdf"}, {true, u""}};
  for (const auto& c : cases) {
    ViewForm form(c.running);
    TKsPDFReader& view = Make(form, c.file);
    EXPECT_EQ(view.View(), nullptr);  // nothing of the PDF library
    EXPECT_EQ(view.Message(), QString());
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(view.rect().center()), QColor(Qt::white));
  }
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// A page nearly as high as the reader once fitted to its width needs the vertical scroll bar
// only while the bar is hidden: the view must settle instead of showing and hiding it forever.
TEST_F(PdfReader, AWidePageFittedToTheWidthSettles) {
  QPdfWriter writer(dir.filePath(QStringLiteral("wide.pdf")));
  writer.setPageSize(QPageSize(QSizeF(300, 200), QPageSize::Point));
  writer.setPageMargins({});
  { QPainter(&writer).fillRect(QRect(0, 0, writer.width(), writer.height()), Qt::green); }
  ViewForm form(true);
  form.Context.ProjectFolder = dir.path().toStdString();
  TKsObject& o = form.Add(otPDFReader, u"PDF1", {0, 0, 300, 230});
  ViewForm::PropsOf<TKsPDFReaderProps>(o).FileName = u"\\wide.pdf";
  ASSERT_TRUE(form.Build());
  form.Window->show();
  TKsPDFReader& view = ViewForm::ViewOf<TKsPDFReader>(o);
  ASSERT_EQ(view.PageCount(), 1);
  auto* area = qobject_cast<QAbstractScrollArea*>(view.View());
  ASSERT_NE(area, nullptr);
  int changes = 0;
  bool shown = area->verticalScrollBar()->isVisible();
  for (int i = 0; i < 60; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(5);
    if (area->verticalScrollBar()->isVisible() != shown) {
      shown = !shown;
      ++changes;
    }
  }
  EXPECT_LE(changes, 1);
}

}  // namespace
}  // namespace ks
