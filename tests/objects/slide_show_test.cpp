// SlideShow: the folder's picture list (extensions in any case, names sorted without regard to
// case), stepping with and without Loop, and changes shown at once or after the fade-out, each
// running the change list once.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "objects/SlideShowControl.h"
#include "tests/objects/ViewFixture.h"

namespace ks {
namespace {

using test::ViewForm;

// A folder with A.JPG (red), b.png (green), C.bmp (blue) and c.txt.
struct Folder {
  Folder() {
    auto save = [&](const char* name, QColor color, const char* format) {
      QImage image(8, 8, QImage::Format_RGB32);
      image.fill(color);
      EXPECT_TRUE(image.save(dir.filePath(QString::fromLatin1(name)), format));
    };
    save("A.JPG", Qt::red, "JPG");
    save("b.png", Qt::green, "PNG");
    save("C.bmp", Qt::blue, "BMP");
    QFile text(dir.filePath(QStringLiteral("c.txt")));
    EXPECT_TRUE(text.open(QIODevice::WriteOnly));
  }
  std::string Path() const { return dir.path().toStdString(); }
  QTemporaryDir dir;
};

TEST(SlideShowList, PicturesSortedWithoutCase) {
  Folder f;
  EXPECT_EQ(SlideShowFileList(f.Path()), (std::vector<std::string>{"A.JPG", "b.png", "C.bmp"}));
  EXPECT_TRUE(SlideShowFileList(f.Path() + "/missing").empty());
  EXPECT_TRUE(SlideShowFileList("").empty());
}

TEST(SlideShowList, Steps) {
  struct Case {
    int index;
    bool loop;
    int next;
    int prior;
  };
  // Three pictures.
  const Case cases[] = {
      {-1, false, 0, 2}, {0, false, 1, 0}, {1, false, 2, 0}, {2, false, 2, 1},
      {-1, true, 0, 2},  {0, true, 1, 2},  {2, true, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SlideShowNext(c.index, 3, c.loop), c.next) << c.index << c.loop;
    EXPECT_EQ(SlideShowPrior(c.index, 3, c.loop), c.prior) << c.index << c.loop;
  }
  EXPECT_EQ(SlideShowNext(-1, 0, true), -1);
  EXPECT_EQ(SlideShowPrior(-1, 0, true), -1);
}

struct Show {
  Show(const Folder& folder, bool fade, bool loop) : Form(true) {
    Object = &Form.Add(otSlideShow, u"SS", QRect(0, 0, 40, 40));
    auto& p = ViewForm::PropsOf<TKsSlideShowProps>(*Object);
    p.Folder = QString::fromStdString(folder.Path()).toStdU16String();
    p.FadeParam.Fade = fade;
    p.Loop = loop;
  }
  TKsSlideShow& View() { return ViewForm::ViewOf<TKsSlideShow>(*Object); }
  int Changes() const {
    return static_cast<int>(std::count(Form.Events.Lines.begin(), Form.Events.Lines.end(),
                                       std::string("Change:SS")));
  }
  ViewForm Form;
  TKsObject* Object;
};

TEST(SlideShowView, ShowsAtOnceWithoutFade) {
  Folder f;
  for (bool loop : {false, true}) {
    Show s(f, false, loop);
    ASSERT_TRUE(s.Form.Build());
    EXPECT_EQ(s.View().Index(), 0);
    EXPECT_EQ(s.View().GetFileName(), u"A.JPG");
    EXPECT_TRUE(s.View().TimerActive());
    EXPECT_EQ(s.Changes(), 1);
    // Stretched over the control, opaque, in the picture's colour.
    const QRgb first = s.View().PNGObject().pixel(20, 20);
    EXPECT_GT(qRed(first), 240);
    EXPECT_LT(qGreen(first), 16);
    EXPECT_EQ(qAlpha(first), 255);
    s.View().DoNext();
    s.View().DoNext();
    EXPECT_EQ(s.View().GetFileName(), u"C.bmp");
    EXPECT_EQ(s.View().PNGObject().pixel(20, 20), qRgb(0, 0, 255));
    s.View().DoNext();
    EXPECT_EQ(s.View().Index(), loop ? 0 : 2);
    EXPECT_EQ(s.Changes(), loop ? 4 : 3);
    s.View().DoPrior();
    EXPECT_EQ(s.View().Index(), loop ? 2 : 1);
    // The command's operations and the values only the view knows.
    EXPECT_TRUE(SlideShowCommand(*s.Object, 2));
    EXPECT_EQ(s.View().Index(), 0);
    EXPECT_EQ(SlideShowLiveValue(*s.Object, u"[FileName]")->String, u"A.JPG");
    EXPECT_EQ(SlideShowLiveValue(*s.Object, u"[Count]")->Integer, 3);
    EXPECT_FALSE(SlideShowLiveValue(*s.Object, u"[Interval]"));
    EXPECT_FALSE(SlideShowCommand(*s.Object, 6));
    EXPECT_TRUE(SlideShowCommand(*s.Object, 1));
    EXPECT_FALSE(s.View().TimerActive());
    // An action setting the index, and the folder, which reloads the list.
    auto& p = ViewForm::PropsOf<TKsSlideShowProps>(*s.Object);
    p.ActiveIndex = 1;
    RefreshObjectControl(*s.Object);
    EXPECT_EQ(s.View().GetFileName(), u"b.png");
    p.Folder = u"/nonexistent-folder";
    RefreshObjectControl(*s.Object);
    EXPECT_EQ(s.View().Index(), -1);
    EXPECT_EQ(p.ActiveIndex, -1);
    EXPECT_TRUE(s.View().GetFileName().empty());
  }
}

TEST(SlideShowView, FadesOutBeforeTheNextPicture) {
  Folder f;
  Show s(f, true, true);
  ASSERT_TRUE(s.Form.Build());
  // The first picture of a show that is visible also waits for the fade-out.
  int ticks = 0;
  while (s.View().ShownFile().empty() && ticks++ < 50) s.View().FadeTick();
  EXPECT_EQ(s.Changes(), 1);
  // Back in view, then the last picture waits for the next fade-out.
  for (int i = 0; i < 10; ++i) s.View().FadeTick();
  EXPECT_EQ(s.View().AlphaBlend(), 100);
  s.View().DoLast();
  EXPECT_EQ(s.View().Index(), 2);
  EXPECT_NE(s.View().ShownFile().find("A.JPG"), std::string::npos);
  for (int i = 0; i < 11; ++i) s.View().FadeTick();
  EXPECT_NE(s.View().ShownFile().find("C.bmp"), std::string::npos);
  EXPECT_EQ(s.Changes(), 2);
  // Interval 0 stops the show instead of spinning.
  ViewForm::PropsOf<TKsSlideShowProps>(*s.Object).Interval = 0;
  RefreshObjectControl(*s.Object);
  EXPECT_FALSE(s.View().TimerActive());
}

}  // namespace
}  // namespace ks
