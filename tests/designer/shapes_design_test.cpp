// Shape, Balloon, Note and SlideShow while designing: on the design surface they show their
// built picture inside the dotted design frame, a resize builds the picture again at the new size,
// each inspector row that shapes their look changes the surface at once, a template preview shows
// them, and files dropped on them become a Shape's picture and a SlideShow's folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTreeWidget>
#include <QFile>
#include <QWidget>
#include <filesystem>
#include <map>
#include <set>

#include "core/objects/kinds/MediaKinds.h"
#include "core/objects/kinds/ShapeKinds.h"
#include "designer/EditForm.h"
#include "designer/FakeDesignerShell.h"
#include "designer/FakeInspectorDialogs.h"
#include "designer/Inspector.h"
#include "designer/TemplatePreview.h"
#include "designer/TemplateStrip.h"
#include "designer/shell_fixture.h"
#include "core/project/ObjectTemplate.h"
#include "objects/ShapeControls.h"
#include "objects/SlideShowControl.h"
#include "support/PictureBytes.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

using test::FakeDesignerShell;

constexpr QRgb kFrameGrey = 0xFF808080;

std::string Utf8(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())).toStdString();
}

// The share of the dots of the design frame (every other pixel along the edges of `image`) that
// are grey.
double FrameShare(const QImage& image) {
  int dots = 0, grey = 0;
  const auto count = [&](int x, int y) {
    ++dots;
    grey += image.pixel(x, y) == kFrameGrey ? 1 : 0;
  };
  for (int x = 0; x < image.width(); x += 2) {
    count(x, 0);
    count(x, image.height() - 1);
  }
  for (int y = 0; y < image.height(); y += 2) {
    count(0, y);
    count(image.width() - 1, y);
  }
  return dots ? static_cast<double>(grey) / dots : 0;
}

class ShapesDesignTest : public ::testing::Test {
 protected:
  ShapesDesignTest() : surface(shell, test::kObjectsFormat, &clipboard), inspector(shell) {
    inspector.SetDialogs(dialogs);
    // Nothing selected: no handles over the pictures.
    shell.displayGrid = false;
  }

  TKsObject& Add(TObjectType kind, int left, int top, int width = 0, int height = 0) {
    TKsObject& o = shell.Add(shell.Root(), kind, left, top, width, height);
    surface.UpdateForm();
    return o;
  }
  // What the surface shows of `o`, painted again.
  QImage Shown(const TKsObject& o) {
    surface.DoRefresh();
    return surface.SurfaceImage().copy(surface.GetControlRect(o));
  }
  QRgb FormColour() {
    surface.DoRefresh();
    return surface.SurfaceImage().pixel(surface.SurfaceImage().width() - 2,
                                        surface.SurfaceImage().height() - 2);
  }

  FakeDesignerShell shell;
  test::MemoryClipboard clipboard;
  TEditForm surface;
  test::FakeInspectorDialogs dialogs;
  TInspector inspector;
};

TEST_F(ShapesDesignTest, EachKindShowsItsPictureInsideTheDesignFrame) {
  TKsObject& shape = Add(otShape, 8, 8, 120, 90);
  TKsObject& balloon = Add(otBalloon, 140, 8);
  TKsObject& note = Add(otNote, 8, 110, 150, 150);
  TKsObject& show = Add(otSlideShow, 180, 110, 150, 120);
  const QRgb form = FormColour();
  for (const TKsObject* o : {&shape, &balloon, &note, &show})
    EXPECT_GT(FrameShare(Shown(*o)), 0.9) << Utf8(o->ObjectName);

  // The shape's default: a rectangle with a yellow-to-white gradient from the bottom.
  const QImage s = Shown(shape);
  EXPECT_EQ(s.pixel(60, 85) & 0xFFFFFF00u, 0xFFFFFF00u);
  EXPECT_LT(qBlue(s.pixel(60, 85)), 24);
  EXPECT_EQ(qRed(s.pixel(60, 45)), 255);
  EXPECT_GT(qBlue(s.pixel(60, 45)), 64);
  // The balloon's body in its fill colour (0x02C5FD) beside its caption, the band of its arrow
  // (bottom right) showing the form.
  const QImage b = Shown(balloon);
  EXPECT_EQ(b.pixel(30, 20), 0xFFFDC502u);
  EXPECT_EQ(b.pixel(30, b.height() - 6), form);
  // The note's face in its back colour (0xFF3E00), its shadow darker than the form.
  const QImage n = Shown(note);
  EXPECT_EQ(n.pixel(75, 110), 0xFF003EFFu);
  EXPECT_LT(qGray(n.pixel(n.width() - 3, 100)), qGray(form));
  // A slide show shows no picture until it runs: the form shows through.
  EXPECT_EQ(Shown(show).pixel(75, 60), form);
}

TEST_F(ShapesDesignTest, ResizingOnTheSurfaceBuildsThePictureAtTheNewSize) {
  TKsObject& shape = Add(otShape, 8, 8, 120, 90);
  TKsObject& balloon = Add(otBalloon, 8, 140, 120, 60);
  TKsObject& note = Add(otNote, 200, 8, 100, 100);
  TKsObject& show = Add(otSlideShow, 200, 140, 100, 60);
  for (TKsObject* o : {&shape, &balloon, &note, &show}) {
    for (auto& child : shell.Root().Objects) child->Selected = false;
    o->Selected = true;
    shell.focused = o;
    // The bottom-right handle, 40 pixels right and 24 down.
    const QPoint corner = surface.GetControlPoint(*o) + QPoint(o->Width, o->Height);
    surface.SurfaceMouseDown(corner, Qt::LeftButton, Qt::NoModifier);
    surface.SurfaceMouseMove(corner + QPoint(40, 24), Qt::LeftButton);
    surface.SurfaceMouseUp(corner + QPoint(40, 24), Qt::LeftButton, Qt::NoModifier);
    auto* picture = dynamic_cast<TAlphaPngImage*>(WidgetOf(*o));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->PNGObject().size(), QSize(o->Width, o->Height)) << Utf8(o->ObjectName);
    EXPECT_EQ(picture->size(), QSize(o->Width, o->Height)) << Utf8(o->ObjectName);
  }
  EXPECT_EQ(QSize(shape.Width, shape.Height), QSize(160, 114));
  // The grown shape fills its new corner; the balloon's body reaches its new right edge.
  for (const auto& child : shell.Root().Objects) child->Selected = false;
  const QImage s = Shown(shape);
  EXPECT_EQ(s.pixel(150, 108) & 0xFFFFFF00u, 0xFFFFFF00u);
  EXPECT_LT(qBlue(s.pixel(150, 108)), 24);
  const QImage b = Shown(balloon);
  EXPECT_EQ(b.pixel(b.width() - 12, 20), 0xFFFDC502u);
}

// How a test gives a row a new value: typed, or confirmed in the row's dialog.
struct TRowChange {
  std::u16string_view Row;
  std::u16string_view Typed;  // empty: the row's dialog or picker answers
};

TEST_F(ShapesDesignTest, EveryRowThatShapesTheLookChangesTheSurfaceAtOnce) {
  // The rows of each kind that change the picture, each changed in turn, and the rows that have
  // no look while designing (names, animations that run only when played, the fade steps and
  // mouse alphas, and the slide show's pictures, which it shows only when running).
  const std::map<TObjectType, std::vector<TRowChange>> looks{
      {otShape,
       {{u"Text", {}}, {u"Font", {}}, {u"FontColor", {}}, {u"Alignment", u"Left"},
        {u"Layout", u"Top"}, {u"TextMargin", u"30"}, {u"Shape", u"RoundRect"},
        {u"Round", u"70"}, {u"PenColor", {}}, {u"PenWidth", u"7"}, {u"BrushColor", {}},
        {u"BrushStyle", u"GradientLeftRight"}, {u"GradientColor", {}}, {u"Image", {}},
        {u"LeftMargin", u"20"}, {u"RightMargin", u"10"}, {u"TopMargin", u"15"},
        {u"BottomMargin", u"5"}, {u"Alpha (%)", u"40"}}},
      {otBalloon,
       {{u"Text", {}}, {u"Font", {}}, {u"FontColor", {}}, {u"Alignment", u"Left"},
        {u"Layout", u"Top"}, {u"Margin", u"30"}, {u"Arrow", u"TopLeft"}, {u"BackColor", {}},
        {u"BorderColor", {}}}},
      {otNote,
       {{u"Text", {}}, {u"Font", {}}, {u"FontColor", {}}, {u"Alignment", u"Right"},
        {u"Margin", u"40"}, {u"Graphic", u"Pad"}, {u"Flat", u"True"}, {u"Shadow", u"False"},
        {u"Round", u"40"}, {u"BackColor", {}}}},
      {otSlideShow, {}},
  };
  const std::set<std::u16string_view> noLook{
      u"Name", u"WindowTitleBar", u"Animated", u"AnimInStyle", u"AnimInStep",
      u"AnimInInterval", u"AnimInDelay", u"AnimInFromMargin", u"AnimOutStyle", u"AnimOutStep",
      u"AnimOutInterval", u"AnimOutDelay", u"AnimOutToMargin", u"AnimRepeatCount", u"Fade",
      u"FadeInStep (%)", u"FadeOutStep (%)", u"MouseAlphaEnabled", u"MouseOverAlpha",
      u"MouseDownAlpha", u"Folder", u"Interval (ms)"};

  QImage red(8, 8, QImage::Format_ARGB32);
  red.fill(Qt::red);
  dialogs.Image = [&](TPicture& p) {
    p = test::PictureOf(u"TBitmap", test::EncodedImage(red, "BMP"));
    return true;
  };
  dialogs.Text = [](const QString&, QString& text) {
    text += QStringLiteral("Some words");
    return true;
  };
  int colour = 0;
  for (const auto& [kind, changes] : looks) {
    TKsObject& o = Add(kind, 8, 8, 200, 150);
    inspector.ShowObject(o);
    // Every row of the kind's own is either one that changes the look or one that has none.
    std::set<std::u16string_view> covered(noLook);
    for (const TRowChange& c : changes) covered.insert(c.Row);
    for (int row = 0; row < inspector.RowCount(); ++row) {
      if (inspector.RowName(row) == u"Align") break;  // the groups every kind shares follow
      EXPECT_TRUE(covered.contains(inspector.RowName(row)))
          << "kind " << int(kind) << " " << Utf8(inspector.RowName(row));
    }
    for (const TRowChange& c : changes) {
      const int row = inspector.FindRow(c.Row);
      ASSERT_GE(row, 0) << Utf8(c.Row);
      const QImage before = Shown(o);
      bool changed = false;
      if (!c.Typed.empty()) {
        changed = inspector.SetValueText(row, std::u16string(c.Typed)) ==
                  TInspector::TEditResult::Changed;
      } else {
        if (inspector.Def(row).Kind == TRowKind::Color)
          shell.prompts.Colors.push_back(colour++ % 2 ? 0x808000 : 0x4000C0);
        if (inspector.Def(row).Kind == TRowKind::Font) {
          TFont font;
          font.Name = u"Courier New";
          font.Size = 16;
          shell.prompts.Fonts.push_back(font);
        }
        changed = inspector.PressEditor(row);
      }
      EXPECT_TRUE(changed) << "kind " << int(kind) << " " << Utf8(c.Row);
      EXPECT_NE(Shown(o), before) << "kind " << int(kind) << " " << Utf8(c.Row);
    }
    std::unique_ptr<TKsObject> done = o.Parent->TakeChild(o.Parent->Objects.size() - 1);
    FreeKsObject(done);
  }
}

TEST_F(ShapesDesignTest, TemplatePreviewsShowThePictures) {
  test::TempFolder folder("ks_shapes_preview");
  std::filesystem::create_directories(folder.Dir() / "pictures");
  test::FilledImage(8, 8, Qt::blue).save(QString::fromStdString(folder.Path("pictures/a.png")));
  shell.context.ProjectFileName = folder.Path("autorun.kesprj");
  TKsObject& shape = Add(otShape, 8, 8, 96, 72);
  auto& shapeProps = static_cast<TKsShapeProps&>(*shape.Props);
  shapeProps.Gradient = sgSolid;
  shapeProps.Color = 0x0000FF;
  // An animated shape that comes in from the left after a delay: the preview shows it in place.
  shapeProps.Animation.AnimActive = true;
  RefreshObjectControl(shape);
  TKsObject& balloon = Add(otBalloon, 120, 8, 96, 72);
  TKsObject& note = Add(otNote, 8, 100, 96, 72);
  TKsObject& show = Add(otSlideShow, 120, 100, 96, 72);
  static_cast<TKsSlideShowProps&>(*show.Props).Folder = u"\\pictures";
  RefreshObjectControl(show);
  // Points clear of the balloon's and the note's captions.
  struct Case {
    TKsObject* object;
    QPoint at;
    QRgb colour;
  } cases[] = {{&shape, {48, 36}, 0xFFFF0000},
               {&balloon, {10, 26}, 0xFFFDC502},
               {&note, {80, 55}, 0xFF003EFF},
               {&show, {48, 36}, 0xFF0000FF}};
  QWidget holder;
  holder.hide();
  for (const Case& c : cases) {
    const QImage preview = PreviewImage(ObjectTemplatePreview(*c.object, shell.context, holder));
    ASSERT_EQ(preview.size(), kTemplateIconSize);
    // 96 x 72 fits the icon as it is.
    EXPECT_EQ(preview.pixel(c.at), c.colour) << Utf8(c.object->ObjectName);
    // Played as in the player: no design frame.
    EXPECT_NE(preview.pixel(0, 36), kFrameGrey) << Utf8(c.object->ObjectName);
  }
}

TEST_F(ShapesDesignTest, DroppedFilesBecomeTheShapesPictureAndTheSlideShowsFolder) {
  test::TempFolder folder("ks_shapes_drop");
  std::filesystem::create_directories(folder.Dir() / "pictures");
  shell.context.ProjectFileName = folder.Path("autorun.kesprj");
  const QString picture = QString::fromStdString(folder.Path("pictures/red.PNG"));
  test::FilledImage(8, 8, Qt::red).save(picture, "PNG");
  const QString pictures = QString::fromStdString(folder.Path("pictures"));
  TKsObject& shape = Add(otShape, 8, 8, 120, 90);
  TKsObject& show = Add(otSlideShow, 150, 8, 120, 90);
  TKsObject& balloon = Add(otBalloon, 8, 120);
  const auto on = [&](const TKsObject& o) { return surface.GetControlPoint(o) + QPoint(40, 40); };
  EXPECT_FALSE(surface.IsAcceptFileDrop(on(shape), pictures));   // a folder on a Shape
  EXPECT_FALSE(surface.IsAcceptFileDrop(on(show), picture));     // a file on a SlideShow
  EXPECT_FALSE(surface.IsAcceptFileDrop(on(balloon), picture));  // nothing on a Balloon

  ASSERT_TRUE(surface.DoFileDrop(on(shape), picture));
  EXPECT_EQ(static_cast<TKsShapeProps&>(*shape.Props).Picture.ClassName, u"TPngImage");
  // The default rectangle now shows the picture stretched over its figure.
  EXPECT_EQ(Shown(shape).pixel(60, 45), 0xFFFF0000u);
  EXPECT_TRUE(shell.formChanged);

  ASSERT_TRUE(surface.DoFileDrop(on(show), pictures));
  EXPECT_EQ(static_cast<TKsSlideShowProps&>(*show.Props).Folder, u"\\pictures");
}

// ---- a picture for people to look at

// With KS_SCREENSHOT_DIR set: the designer's main window editing a form of stars, an arrow,
// balloons, a note and a slide show, one balloon selected, and a template group of these kinds in
// the strip below. Without it the test skips.
class ShapesScreenshot : public test::ShellFixture {
 protected:
  void SetUp() override {
    shots = QString::fromLocal8Bit(qgetenv("KS_SCREENSHOT_DIR"));
    if (shots.isEmpty()) GTEST_SKIP() << "KS_SCREENSHOT_DIR is not set";
    context.AppDir = Folder(QStringLiteral("app")).toStdString();
    context.LocalAppDataFolder = Folder(QStringLiteral("local")).toStdString();
    Open();
    ASSERT_TRUE(main->SelectForm(0));
  }

  // A new object placed on the surface as the palette does, then given its look.
  template <class Props, class F>
  TKsObject& Place(TObjectType kind, QRect bounds, F&& look) {
    auto* surface = qobject_cast<TEditForm*>(main->DesignArea()->widget());
    TKsObject* o = surface->DoAddKsObject(kind, bounds.topLeft());
    EXPECT_NE(o, nullptr);
    o->Left = bounds.left();
    o->Top = bounds.top();
    o->Width = bounds.width();
    o->Height = bounds.height();
    look(static_cast<Props&>(*o->Props));
    RefreshObjectControl(*o);
    return *o;
  }

  QString shots;
};

TEST_F(ShapesScreenshot, DesignerWithShapesBalloonsANoteAndASlideShow) {
  // The template group first: the strip is filled when the window shows.
  const QString group = QString::fromStdString(context.AppDir) + QStringLiteral("/Templates/Objects/Shapes");
  QDir().mkpath(group);
  const auto keep = [&](TKsObject& o, const char* name) {
    QWidget holder;
    const auto bmp = ObjectTemplatePreview(o, context, holder);
    EXPECT_TRUE(SaveObjectTemplate((group + QLatin1Char('/') + QLatin1String(name)).toStdString(),
                                   o, bmp));
  };
  // Figure, fill, colour, second colour, border colour and caption of a shape.
  struct TLook {
    std::int32_t Figure, Fill;
    TColor Color, Second, Border;
    const char16_t* Caption;
    void operator()(TKsShapeProps& p) const {
      p.Shape = Figure;
      p.Gradient = Fill;
      p.Color = Color;
      p.GradientColor = Second;
      p.BorderColor = Border;
      p.Caption = Caption;
    }
  };
  const TLook star{shFivePointStar, sgGradientTopBottom, 0x2030E0, 0x80F0FF, 0x203060, u""};
  const TLook arrow{shRightArrow, sgSolid, 0x30A030, 0, 0x105010, u"Next"};
  const TLook ellipse{shEllipse, sgGradientMiddleTopBottom, 0xC08030, 0xFFF0E0, 0x02C5FD,
                      u"Ellipse"};
  const TLook bolt{shLeftLightningBolt, sgSolid, 0x00D0FF, 0, 0x0060A0, u""};
  // The templates are made from records alone, as saved templates are read.
  TKsObject shelf;
  const auto make = [&]<class Props, class F>(TObjectType kind, QSize size, const char* name,
                                               F&& look) {
    TKsObject& o = AddNewObject(shelf, kind);
    o.Width = size.width();
    o.Height = size.height();
    look(static_cast<Props&>(*o.Props));
    keep(o, name);
  };
  make.operator()<TKsShapeProps>(otShape, {120, 115}, "Star", star);
  make.operator()<TKsShapeProps>(otShape, {150, 80}, "Arrow", arrow);
  make.operator()<TKsBalloonProps>(otBalloon, {150, 80}, "Balloon", [](TKsBalloonProps& p) {
    p.Arrow = baLeftDown;
  });
  make.operator()<TKsNoteProps>(otNote, {150, 100}, "Note", [](TKsNoteProps& p) {
    p.Caption = u"Remember";
  });

  main->resize(1280, 860);
  main->show();
  // The first tick after showing starts a project of its own; the form is built after it.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 400) QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(main->SelectForm(0));
  Place<TKsShapeProps>(otShape, {16, 16, 120, 115}, star);
  Place<TKsShapeProps>(otShape, {150, 40, 150, 80}, arrow);
  Place<TKsNoteProps>(otNote, {320, 16, 170, 120}, [](TKsNoteProps& p) {
    p.Caption = u"Shapes, balloons and notes draw their own pictures.";
  });
  Place<TKsSlideShowProps>(otSlideShow, {504, 16, 160, 130}, [](TKsSlideShowProps& p) {
    p.Folder = u"\\pictures";
  });
  const std::pair<int, const char16_t*> arrows[] = {
      {baLeftDown, u"Arrow LeftDown"}, {baTopRight, u"Arrow TopRight"},
      {baRightUp, u"Arrow RightUp"}, {baBottomLeft, u"Arrow BottomLeft"}};
  TKsObject* selected = nullptr;
  int x = 16;
  for (const auto& tail : arrows) {
    selected = &Place<TKsBalloonProps>(otBalloon, {x, 170, 150, 86}, [&](TKsBalloonProps& p) {
      p.Arrow = tail.first;
      p.Caption = tail.second;
    });
    x += 164;
  }
  Place<TKsShapeProps>(otShape, {16, 290, 160, 110}, ellipse);
  Place<TKsShapeProps>(otShape, {200, 280, 80, 130}, bolt);
  Place<TKsBalloonProps>(otBalloon, {310, 300, 180, 90}, [](TKsBalloonProps& p) {
    p.Arrow = baNone;
    p.Color = 0xF0E0FF;
    p.Caption = u"No arrow";
  });
  for (auto& child : main->EditedForm().Root().Objects) child->Selected = child.get() == selected;
  main->FocusObject(selected);
  for (int i = 0; i < main->TemplateStrip()->count(); ++i)
    if (main->TemplateStrip()->tabText(i) == QStringLiteral("Shapes"))
      main->TemplateStrip()->setCurrentIndex(i);
  main->Tree()->expandAll();
  QApplication::processEvents();
  QDir().mkpath(shots);
  EXPECT_TRUE(main->grab().save(shots + QStringLiteral("/designer-shapes.png")));
}

}  // namespace
}  // namespace ks
