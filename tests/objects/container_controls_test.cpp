// The containers: the tab notebook's pages and icons and its page rule after loading, page
// changes reported only when running, the scroll box scrolling only when running, the group
// box's child origin, and the splitter resizing the object it is aligned against.
#include <gtest/gtest.h>

#include <QBuffer>
#include <climits>
#include <tuple>
#include <QImage>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include "objects/GroupBoxControl.h"
#include "objects/ScrollBoxControl.h"
#include "objects/SplitterControl.h"
#include "objects/TabNotebookControl.h"
#include "render/Color.h"
#include "tests/objects/ViewFixture.h"

namespace ks {
namespace {

using test::SendMouse;
using test::ViewForm;

// Encodes `image` in the given Qt format and pairs the bytes with a class name, in the form a
// picture property stores them.
TPicture PictureOf(const QImage& image, const char* format, std::u16string className) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return {std::move(className), std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

// ARGB32 keeps the alpha of a transparent fill, which the PNG icon case needs.
QImage Filled(QSize size, QColor color) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

// A notebook with `sheets` sheets named Sheet0, Sheet1, ...
struct Notebook {
  // The default and active indexes are both set as a loaded record would have them. The sheet
  // names use one digit, so a notebook here has fewer than ten sheets.
  explicit Notebook(bool running, int sheets, int defaultPage = 0) : Form(running) {
    Object = &Form.Add(otTabNotebook, u"NB", QRect(0, 0, 289, 193));
    ViewForm::PropsOf<TKsTabNotebookProps>(*Object).DefaultActivePageIndex = defaultPage;
    ViewForm::PropsOf<TKsTabNotebookProps>(*Object).ActivePageIndex = defaultPage;
    for (int i = 0; i < sheets; ++i) {
      const std::u16string name = u"Sheet" + std::u16string(1, char16_t(u'0' + i));
      ViewForm::PropsOf<TKsTabSheetProps>(Form.Add(*Object, otTabSheet, name)).Caption = name;
    }
  }
  TKsTabNotebook& View() { return ViewForm::ViewOf<TKsTabNotebook>(*Object); }
  TKsTabNotebookProps& Props() { return ViewForm::PropsOf<TKsTabNotebookProps>(*Object); }
  // The sheets are the notebook object's children, in the order they were added.
  TKsObject& Sheet(int i) { return *Object->Objects[std::size_t(i)]; }

  ViewForm Form;
  TKsObject* Object;
};

// An out-of-range default is clamped to the pages: 7 with three sheets shows page 2, -4 shows page
// 0, and a single sheet shows page 0 for any default.
TEST(TabNotebook, ShowsTheDefaultPageAfterLoadingKeptWithinThePages) {
  struct Case {
    int sheets, defaultPage, shown;
  };
  for (const Case c : {Case{3, 2, 2}, Case{3, 0, 0}, Case{3, 1, 1}, Case{3, 7, 2},
                       Case{3, -4, 0}, Case{1, 0, 0}, Case{1, 5, 0}}) {
    Notebook nb(true, c.sheets, c.defaultPage);
    ASSERT_TRUE(nb.Form.Build());
    EXPECT_EQ(nb.View().PageCount(), c.sheets);
    EXPECT_EQ(nb.View().ActivePageIndex(), c.shown) << c.sheets << " " << c.defaultPage;
    EXPECT_EQ(nb.Props().ActivePageIndex, c.shown);
    // The page shown holds that sheet, and the stored default stays as it was.
    EXPECT_EQ(WidgetOf(nb.Sheet(c.shown))->parentWidget(),
              nb.View().PageControl()->currentWidget());
    EXPECT_EQ(nb.Props().DefaultActivePageIndex, c.defaultPage);
    // Loading is not a change the form hears about.
    EXPECT_TRUE(nb.Form.Events.Lines.empty());
  }
}

// With no sheets there is no page to clamp to, yet a default of 3 must still build.
TEST(TabNotebook, EmptyNotebookBuilds) {
  Notebook nb(true, 0, 3);
  ASSERT_TRUE(nb.Form.Build());
  EXPECT_EQ(nb.View().PageCount(), 0);
}

// Sheet 0 gets a caption of its own, sheet 1 gets the only picture, and sheet 2 keeps its name as
// its caption.
TEST(TabNotebook, TabsShowCaptionsAndIconsOnlyForSheetsWithAPicture) {
  Notebook nb(true, 3);
  ViewForm::PropsOf<TKsTabSheetProps>(nb.Sheet(0)).Caption = u"First";
  ViewForm::PropsOf<TKsTabSheetProps>(nb.Sheet(1)).Icon =
      PictureOf(Filled({8, 8}, Qt::red), "PNG", u"TPngImage");
  ASSERT_TRUE(nb.Form.Build());
  QTabWidget* tabs = nb.View().PageControl();
  EXPECT_EQ(tabs->tabText(0), "First");
  EXPECT_EQ(tabs->tabText(2), "Sheet2");
  EXPECT_TRUE(tabs->tabIcon(0).isNull());
  EXPECT_FALSE(tabs->tabIcon(1).isNull());
  EXPECT_TRUE(tabs->tabIcon(2).isNull());
  // The 8 by 8 picture is shown at a 16 by 16 icon size.
  EXPECT_EQ(tabs->iconSize(), QSize(16, 16));

  // A new icon and caption from an action.
  ViewForm::PropsOf<TKsTabSheetProps>(nb.Sheet(2)).Icon =
      PictureOf(Filled({4, 4}, Qt::blue), "PNG", u"TPngImage");
  ViewForm::PropsOf<TKsTabSheetProps>(nb.Sheet(2)).Caption = u"Third";
  // Refreshing just the changed sheet is enough to update its tab's icon and text.
  RefreshObjectControl(nb.Sheet(2));
  EXPECT_FALSE(tabs->tabIcon(2).isNull());
  EXPECT_EQ(tabs->tabText(2), "Third");
}

TEST(TabNotebook, TabIconIsTheStretchedPictureOnWhite) {
  // A bitmap keys out its bottom-left colour; other pictures keep their own alpha on white.
  QImage bitmap = Filled({2, 2}, Qt::green);
  bitmap.setPixel(1, 0, qRgb(255, 0, 0));
  // A 2 by 2 green bitmap with a red top-right pixel is stretched to 16 by 16. The keyed green at
  // the bottom-left corner (0, 15) turns transparent and the top-right corner (15, 0) stays red.
  const QImage fromBitmap = BuildTabIcon(PictureOf(bitmap, "BMP", u"TBitmap"), 16, 16);
  ASSERT_EQ(fromBitmap.size(), QSize(16, 16));
  EXPECT_EQ(qAlpha(fromBitmap.pixel(0, 15)), 0);
  EXPECT_EQ(fromBitmap.pixel(15, 0), qRgb(255, 0, 0));

  // A fully transparent blue PNG drawn on white gives white at (3, 3) of the 8 by 6 result.
  const QImage fromPng =
      BuildTabIcon(PictureOf(Filled({4, 4}, QColor(0, 0, 255, 0)), "PNG", u"TPngImage"), 8, 6);
  ASSERT_EQ(fromPng.size(), QSize(8, 6));
  EXPECT_EQ(fromPng.pixel(3, 3), qRgb(255, 255, 255));

  const TPicture png = PictureOf(Filled({4, 4}, Qt::red), "PNG", u"TPngImage");
  // An empty picture or a size of zero or less gives a null image. A huge request is capped at
  // kMaxTabIconSize on each side.
  EXPECT_TRUE(BuildTabIcon({}, 16, 16).isNull());
  EXPECT_TRUE(BuildTabIcon(png, 0, 16).isNull());
  EXPECT_TRUE(BuildTabIcon(png, 16, -3).isNull());
  EXPECT_EQ(BuildTabIcon(png, 1 << 30, 1 << 30).size(), QSize(kMaxTabIconSize, kMaxTabIconSize));
}

TEST(TabNotebook, PageChangesAreReportedOnlyWhenRunning) {
  for (bool running : {true, false}) {
    Notebook nb(running, 3);
    ASSERT_TRUE(nb.Form.Build());
    nb.View().PageControl()->setCurrentIndex(2);  // as a click on the third tab does
    // The props follow the tab in both modes; only the Change report depends on running.
    EXPECT_EQ(nb.Props().ActivePageIndex, 2);
    EXPECT_EQ(nb.Form.Events.Lines,
              running ? std::vector<std::string>{"Change:NB"} : std::vector<std::string>{})
        << running;
  }
}

TEST(TabNotebook, EnteringItsTabBarIsOneEnter) {
  Notebook nb(true, 2);
  ASSERT_TRUE(nb.Form.Build());
  // Qt enters the notebook and then each inner widget under the mouse.
  QTabWidget* tabs = nb.View().PageControl();
  for (QWidget* w : {static_cast<QWidget*>(&nb.View()), static_cast<QWidget*>(tabs),
                     static_cast<QWidget*>(tabs->tabBar())}) {
    // The same enter event goes to the notebook, its tab widget and its tab bar, and only one
    // Enter:NB line may come of the three.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &enter);
  }
  EXPECT_EQ(nb.Form.Events.Lines, std::vector<std::string>{"Enter:NB"});
}

TEST(TabNotebook, ActionChoosesThePageWithinThePages) {
  Notebook nb(true, 3);
  ASSERT_TRUE(nb.Form.Build());
  // Asking for 9 with three pages shows page 2 and asking for -1 shows page 0. The clamped value
  // is written back to the props.
  for (const auto& [asked, shown] : {std::pair{2, 2}, {0, 0}, {9, 2}, {-1, 0}}) {
    nb.Props().ActivePageIndex = asked;
    RefreshObjectControl(*nb.Object);
    EXPECT_EQ(nb.View().ActivePageIndex(), shown) << asked;
    EXPECT_EQ(nb.Props().ActivePageIndex, shown) << asked;
  }
  // A page set by an action is not reported as a Change.
  EXPECT_TRUE(nb.Form.Events.Lines.empty());
}

TEST(TabNotebook, TabSizeAndPositionFollowTheRecord) {
  Notebook nb(true, 2);
  nb.Props().TabWidth = 80;
  nb.Props().TabHeight = 30;
  // TabPosition 1 puts the tabs at the bottom (South), and 2 puts them on the left (West) further
  // down.
  nb.Props().TabPosition = 1;
  ASSERT_TRUE(nb.Form.Build());
  nb.Form.Window->show();
  QTabWidget* tabs = nb.View().PageControl();
  EXPECT_EQ(tabs->tabPosition(), QTabWidget::South);
  EXPECT_EQ(tabs->tabBar()->tabRect(0).size(), QSize(80, 30));
  // On the left the tabs stand on end; 16-bit values, a negative one sizes to the caption.
  nb.Props().TabPosition = 2;
  // Only the low 16 bits count, so 0x10000 + 70 gives 70, which on the left side becomes the tab's
  // height. The negative height sizes the tab to its caption, so only a positive width is checked.
  nb.Props().TabWidth = 0x10000 + 70;
  nb.Props().TabHeight = -5;
  RefreshObjectControl(*nb.Object);
  EXPECT_EQ(tabs->tabPosition(), QTabWidget::West);
  EXPECT_EQ(tabs->tabBar()->tabRect(0).height(), 70);
  EXPECT_GT(tabs->tabBar()->tabRect(0).width(), 0);
}

TEST(TabNotebook, SheetsGoWithTheirRecords) {
  Notebook nb(true, 3);
  ASSERT_TRUE(nb.Form.Build());
  // The middle record is taken out and destroyed. Flushing deferred deletes lets its page go,
  // which leaves Sheet0 and Sheet2.
  auto taken = nb.Object->TakeChild(1);
  taken.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(nb.View().PageCount(), 2);
  EXPECT_EQ(nb.View().PageControl()->tabText(1), "Sheet2");
}

// Far at (400, 300) with a size of 50 reaches (450, 350), outside the 289 by 193 box, so only a
// running box may scroll to it.
TEST(ScrollBox, ScrollsOnlyWhenRunning) {
  for (bool running : {true, false}) {
    ViewForm form(running);
    TKsObject& box = form.Add(otScrollBox, u"Box", QRect(0, 0, 289, 193));
    TKsObject& far = form.Add(box, otPanel, u"Far", QRect(400, 300, 50, 50));
    TKsObject& fill = form.Add(box, otPanel, u"Fill", QRect(0, 0, 10, 10), alTop);
    ASSERT_TRUE(form.Build());
    form.Window->show();
    auto& view = ViewForm::ViewOf<TKsScrollBox>(box);
    EXPECT_EQ(WidgetOf(far)->parentWidget(), view.ChildArea());
    EXPECT_EQ(WidgetOf(far)->pos(), QPoint(400, 300));
    const bool scrolls = view.horizontalScrollBar()->maximum() > 0 &&
                         view.verticalScrollBar()->maximum() > 0;
    EXPECT_EQ(scrolls, running);
    // Scroll bar visibility settles only after pending events are processed.
    QApplication::processEvents();
    EXPECT_EQ(view.horizontalScrollBar()->isVisible(), running);
    EXPECT_EQ(view.horizontalScrollBarPolicy(),
              running ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (running) {
      EXPECT_EQ(view.ChildArea()->size(), QSize(450, 350));
      // A top-aligned child spans the scrolled surface.
      EXPECT_EQ(WidgetOf(fill)->width(), 450);
      // Moving the far child back inside ends the scrolling.
      far.Left = far.Top = 10;
      RefreshObjectControl(far);
      // With Far at (10, 10) everything fits, so the horizontal range drops to 0.
      EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    } else {
      // While designing, the child area just fills the viewport and nothing past it can be
      // reached.
      EXPECT_EQ(view.ChildArea()->size(), view.viewport()->size());
    }
  }
}

TEST(ScrollBox, SingleBorderIsTheSunkenEdge) {
  ViewForm form(true);
  TKsObject& box = form.Add(otScrollBox, u"Box", QRect(0, 0, 100, 80));
  TKsObject& child = form.Add(box, otPanel, u"C", QRect(0, 0, 10, 10));
  ViewForm::PropsOf<TKsScrollBoxProps>(box).BorderStyle = 1;
  ASSERT_TRUE(form.Build());
  // BorderStyle 1 adds a 2-pixel sunken edge, which moves the child's origin to (2, 2). Style 0
  // takes the edge away again.
  EXPECT_EQ(WidgetOf(child)->mapTo(WidgetOf(box), QPoint(0, 0)), QPoint(2, 2));
  ViewForm::PropsOf<TKsScrollBoxProps>(box).BorderStyle = 0;
  RefreshObjectControl(box);
  EXPECT_EQ(WidgetOf(child)->mapTo(WidgetOf(box), QPoint(0, 0)), QPoint(0, 0));
}

TEST(GroupBox, ChildrenArePlacedFromTheTopLeftAndAlignedInsideTheFrame) {
  ViewForm form(true);
  TKsObject& box = form.Add(otGroupBox, u"Box", QRect(10, 10, 193, 193));
  TKsObject& placed = form.Add(box, otPanel, u"Placed", QRect(5, 6, 20, 20));
  TKsObject& filled = form.Add(box, otPanel, u"Filled", QRect(0, 0, 10, 10), alClient);
  ASSERT_TRUE(form.Build());
  EXPECT_EQ(WidgetOf(placed)->geometry(), QRect(5, 6, 20, 20));
  // The top inset is the font height plus 2, and the frame takes 2 pixels on each other side. In
  // the 193-pixel box a client child is therefore 189 wide and 193 - top - 2 = 191 - top high.
  const int top = QFontMetrics(WidgetOf(box)->font()).height() + 2;
  EXPECT_EQ(WidgetOf(filled)->geometry(), QRect(2, top, 189, 191 - top));
  // The aligned position is written back into the child's record.
  EXPECT_EQ(filled.Left, 2);
  EXPECT_EQ(filled.Top, top);
}

TEST(GroupBox, PaintsTheFrameAndCaptionOnItsColour) {
  ViewForm form(true);
  TKsObject& box = form.Add(otGroupBox, u"Box", QRect(0, 0, 120, 60));
  ViewForm::PropsOf<TKsGroupBoxProps>(box).Color = 0x00FFFF;  // yellow
  ViewForm::PropsOf<TKsGroupBoxProps>(box).Caption = u"Box";
  ASSERT_TRUE(form.Build());
  const QImage image = WidgetOf(box)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int mid = QFontMetrics(WidgetOf(box)->font()).height() / 2;
  // The inside shows the box colour. Each side edge is a shadow line paired with a highlight line
  // at x 0/1 and 118/119.
  EXPECT_EQ(image.pixel(60, 40), qRgb(255, 255, 0));
  EXPECT_EQ(image.pixel(0, 40), ToQRgb(clBtnShadow));
  EXPECT_EQ(image.pixel(1, 40), ToQRgb(clBtnHighlight));
  EXPECT_EQ(image.pixel(118, 40), ToQRgb(clBtnShadow));
  EXPECT_EQ(image.pixel(119, 40), ToQRgb(clBtnHighlight));
  // The top line runs one pixel above half the font height.
  EXPECT_EQ(image.pixel(100, mid - 1), ToQRgb(clBtnShadow));
  // The caption breaks the top line from 8 pixels in.
  EXPECT_EQ(image.pixel(7, mid - 1), ToQRgb(clBtnShadow));
  const int captionWidth = QFontMetrics(WidgetOf(box)->font()).horizontalAdvance("Box");
  for (int x = 8; x < 8 + captionWidth; ++x)
    EXPECT_NE(image.pixel(x, mid - 1), ToQRgb(clBtnShadow)) << x;
}

// In a 400 x 300 container: the splitter's neighbour (100 wide or high) at the edge the
// splitter is aligned to, the splitter beside it and a client filler.
struct SplitForm {
  // Entries are picked by the align value, after an unused first entry, so their order must match
  // TAlign. For the default alLeft, the neighbour is at (0, 0, 100, 300) and the splitter is at
  // (100, 0, 5, 300).
  explicit SplitForm(bool running, TAlign align = alLeft) : Form(running) {
    const QRect at[] = {{}, {0, 0, 400, 100}, {0, 200, 400, 100}, {0, 0, 100, 300},
                        {300, 0, 100, 300}};
    const QRect next[] = {{}, {0, 100, 400, 5}, {0, 195, 400, 5}, {100, 0, 5, 300},
                          {295, 0, 5, 300}};
    Left = &Form.Add(otPanel, u"Left", at[align], align);
    Splitter = &Form.Add(otSplitter, u"Split", next[align], align);
    // The client filler takes the rest of the container, which limits how far the neighbour can
    // grow.
    Form.Add(otPanel, u"Client", QRect(0, 0, 10, 10), alClient);
  }
  TKsSplitterProps& Props() { return ViewForm::PropsOf<TKsSplitterProps>(*Splitter); }
  QWidget* View() { return WidgetOf(*Splitter); }
  // Presses on the splitter, moves the mouse by `dx` and `dy` and, when `release`, lets go.
  void Drag(int dx, int dy, bool release = true) {
    // The screen position moves away from (1000, 1000) while the local point stays (2, 2), so the
    // splitter sees the drag only through the global position.
    const QPoint start(1000, 1000);
    SendMouse(View(), QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::LeftButton, start);
    SendMouse(View(), QEvent::MouseMove, {2, 2}, Qt::NoButton, Qt::LeftButton,
              start + QPoint(dx, dy));
    if (release)
      SendMouse(View(), QEvent::MouseButtonRelease, {2, 2}, Qt::LeftButton, Qt::NoButton,
                start + QPoint(dx, dy));
  }

  ViewForm Form;
  TKsObject* Left;
  TKsObject* Splitter;
};

TEST(Splitter, DragResizesItsNeighbourWithinTheMinimum) {
  struct Case {
    int dx;
    bool autoSnap;
    int width;
  };
  // Room: 400 less the splitter (5) less the minimum (30) = 365. AutoSnap closes the neighbour
  // down to its own minimum width of 1.
  for (const Case c : {Case{50, false, 150}, Case{-40, false, 60}, Case{-90, false, 30},
                       Case{-90, true, 1}, Case{-70, true, 1}, Case{-69, true, 31},
                       Case{1000, false, 365}, Case{1000, true, 365}}) {
    // From 100, a drag of -90 would leave 10, which is below the minimum of 30: without AutoSnap
    // it stops at 30, and with AutoSnap it closes to 1. A drag of -70 leaves exactly 30 and still
    // snaps, while -69 leaves 31 and does not.
    SplitForm s(true);
    s.Props().MinSize = 30;
    s.Props().AutoSnap = c.autoSnap;
    ASSERT_TRUE(s.Form.Build());
    EXPECT_EQ(ViewForm::ViewOf<TKsSplitter>(*s.Splitter).Neighbour(), s.Left);
    s.Drag(c.dx, 0);
    EXPECT_EQ(WidgetOf(*s.Left)->width(), c.width) << c.dx << " " << c.autoSnap;
    EXPECT_EQ(s.Left->Width, c.width);
    // The splitter follows the edge it sits on.
    EXPECT_EQ(s.View()->x(), c.width);
  }
}

TEST(Splitter, MinimumBeyondTheRoomNeverGrowsTheNeighbourPastIt) {
  // With a minimum of 300 the room is 400 - 5 - 300 = 95; a huge minimum leaves none, and the
  // neighbour keeps its own minimum width of 1.
  for (const auto& [min, autoSnap, width] : {std::tuple{300, false, 95}, {300, true, 1},
                                             {INT_MAX, false, 1}, {-20, false, 50}}) {
    // A minimum of -20 limits nothing, so 100 - 50 leaves 50. With INT_MAX there is no room, and
    // only the neighbour's own minimum of 1 is left.
    SplitForm s(true);
    s.Props().MinSize = min;
    s.Props().AutoSnap = autoSnap;
    ASSERT_TRUE(s.Form.Build());
    s.Drag(-50, 0);
    EXPECT_EQ(WidgetOf(*s.Left)->width(), width) << min << " " << autoSnap;
  }
}

// Styles 1 and 3 draw a line while dragging and resize on release. Style 2 resizes as the mouse
// moves. Style 0 shows no line and also waits for the release.
TEST(Splitter, LineStylesResizeOnReleaseAndUpdateResizesAtOnce) {
  struct Case {
    int style;
    bool line, live;
  };
  for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true},
                       Case{3, true, false}}) {
    SplitForm s(true);
    s.Props().ResizeStyle = std::uint8_t(c.style);
    ASSERT_TRUE(s.Form.Build());
    auto& view = ViewForm::ViewOf<TKsSplitter>(*s.Splitter);
    // The mouse is not released here, so the state during the drag can be checked.
    s.Drag(20, 0, false);
    EXPECT_EQ(WidgetOf(*s.Left)->width(), c.live ? 120 : 100) << c.style;
    ASSERT_EQ(view.DragLine() != nullptr, c.line) << c.style;
    if (c.line) {
      // The line sits at the new edge: the neighbour's 100 plus the drag of 20.
      EXPECT_EQ(view.DragLine()->x(), 120);
    }
    SendMouse(s.View(), QEvent::MouseButtonRelease, {2, 2}, Qt::LeftButton, Qt::NoButton,
              QPoint(1020, 1000));
    EXPECT_EQ(WidgetOf(*s.Left)->width(), 120) << c.style;
    EXPECT_EQ(view.DragLine(), nullptr);
  }
}

// For alRight the neighbour starts at 300 to 400. A drag of +30 shrinks it to 70 while its far
// edge stays at 400, and alBottom does the same against 300.
TEST(Splitter, RightAndBottomSplittersResizeTheObjectBeyondThem) {
  for (TAlign align : {alRight, alBottom}) {
    SplitForm s(true, align);
    ASSERT_TRUE(s.Form.Build());
    // Dragging toward the far edge makes the far object smaller.
    s.Drag(align == alRight ? 30 : 0, align == alBottom ? 30 : 0);
    const QRect g = WidgetOf(*s.Left)->geometry();
    EXPECT_EQ(align == alRight ? g.width() : g.height(), 70) << align;
    EXPECT_EQ(align == alRight ? g.x() + g.width() : g.y() + g.height(),
              align == alRight ? 400 : 300);
  }
}

TEST(Splitter, NothingMovesWhileDesigning) {
  SplitForm s(false);
  ASSERT_TRUE(s.Form.Build());
  // When not running, the drag leaves the neighbour at its original width of 100.
  s.Drag(50, 0);
  EXPECT_EQ(WidgetOf(*s.Left)->width(), 100);
  // The design frame shows where the splitter is.
  const QImage image = s.View()->grab().toImage();
  // The alpha is masked off, so only the colour of the design frame's corner pixel is compared.
  EXPECT_EQ(image.pixel(0, 0) & RGB_MASK, 0x808080u);
}

}  // namespace
}  // namespace ks
