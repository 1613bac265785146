// Pictures of the designer's windows for people to look at: with KS_SCREENSHOT_DIR set, each test
// fills a window as a user would see it and saves its grab there as a PNG. Without it they skip.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <cstdlib>

#include "DialogScript.h"
#include "core/model/FormRecord.h"
#include "core/objects/NewObject.h"
#include "designer/ActionEditor.h"
#include "designer/FakeDesignerShell.h"
#include "designer/ImageEditorDialog.h"
#include "designer/Inspector.h"
#include "designer/PenBrushDialogs.h"
#include "designer/ReportFrameDialog.h"
#include "support/PictureBytes.h"
#include "designer/Prompts.h"

namespace ks {
namespace {

// Empty when KS_SCREENSHOT_DIR is unset or set to nothing, and KS_NEEDS_SHOT_FOLDER treats either
// case as a reason to skip.
QString ShotFolder() { return QString::fromLocal8Bit(std::getenv("KS_SCREENSHOT_DIR")); }

// A macro rather than a function because GTEST_SKIP only ends the test when it is written in the
// test body itself. The Qt application is made first, so it exists even for a test that then
// skips.
#define KS_NEEDS_SHOT_FOLDER() \
  test::EnsureQtApp(); \
  if (ShotFolder().isEmpty()) GTEST_SKIP() << "KS_SCREENSHOT_DIR is not set"

// mkpath makes any missing parent folders and also succeeds when the folder already exists. The
// PNG format follows from the ".png" suffix. A failed write is recorded as a failed expectation,
// and the test goes on to its next grab.
void Save(QWidget& window, const QString& name) {
  QDir().mkpath(ShotFolder());
  EXPECT_TRUE(window.grab().save(ShotFolder() + QLatin1Char('/') + name + QStringLiteral(".png")));
}

TEST(Screenshots, ImageEditor) {
  KS_NEEDS_SHOT_FOLDER();
  // A transparent 120 x 80 image with a blue block inset 10 pixels on every side (x 10 to 109, y
  // 10 to 69) at alpha 200. The editor therefore shows both clear pixels and partly see-through
  // ones.
  QImage image(120, 80, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 10; y < 70; ++y)
    for (int x = 10; x < 110; ++x) image.setPixelColor(x, y, QColor(30, 120, 220, 200));
  // The PNG bytes are wrapped under the class name TPngImage, in the same way a picture is stored
  // in a project.
  const TPicture picture = test::PictureOf(u"TPngImage", test::EncodedImage(image, "PNG"));
  TScriptedPrompts prompts;
  TImageEditorForm form(picture, false, prompts);
  form.show();
  Save(form, QStringLiteral("image-editor"));
}

TEST(Screenshots, InspectorOnAPanel) {
  KS_NEEDS_SHOT_FOLDER();
  test::FakeDesignerShell shell;
  std::unique_ptr<TFormRecord> record = NewFormRecord(u"Form1", false);
  // The project's form entry carries the same name, Form1, as the record. ShowObject receives both
  // of them along with the panel.
  shell.context.Project.Forms.push_back(std::make_unique<TFormData>());
  shell.context.Project.Forms.back()->FormName = u"Form1";
  TKsObject& panel = AddNewObject(*record->Root, otPanel);
  TInspector inspector(shell);
  inspector.ShowObject(panel, shell.context.Project.Forms.back().get(), record.get());
  // A tall window, so that more of the panel's inspector rows fit in the picture.
  inspector.resize(320, 900);
  inspector.show();
  Save(inspector, QStringLiteral("inspector-panel"));
}

TEST(Screenshots, ActionEditorOnANestedList) {
  KS_NEEDS_SHOT_FOLDER();
  TScriptedPrompts prompts;
  TActionsContext context;
  context.AppDef.AppTitle = "Kestrel Studio";
  context.AppDef.VariableActions = context.AppDef.CDMenu = true;
  context.Prompts = &prompts;
  TKsObject root;
  AddNewObject(root, otEdit);
  context.Root = &root;
  context.Forms = {u"Form1", u"Form2"};
  TKsActions list;
  // The list holds two top-level actions: the branch (row 0) and the exit added last. The branch's
  // first list holds a show-form and a loop, the loop holds a play-sound, and the branch's second
  // list holds a message. The picture therefore shows actions nested two levels deep.
  TKsAction& branch = list.Add(ctIfThenElse);
  branch.Param1 = u"Edit1";
  branch.Param2 = u"[Constant String]";
  branch.Param3 = u"[Text]";
  branch.Param4 = u"yes";
  branch.Actions1.Add(ctShowForm).Param1 = u"Form2";
  TKsAction& loop = branch.Actions1.Add(ctLoop);
  loop.Param1 = u"3";
  loop.Actions1.Add(ctPlaySound).Param1 = u"click.wav";
  TKsAction& message = branch.Actions2.Add(ctMessage);
  message.Param1 = u"[Constant String]";
  message.Param3 = u"Nothing to do";
  list.Add(ctExit);
  TActionsForm form(list, context);
  form.setWindowTitle(QStringLiteral("Actions (OnClick)"));
  form.Select(1);
  form.show();
  Save(form, QStringLiteral("action-editor-nested"));
}

TEST(Screenshots, PenAndFrameDialogs) {
  KS_NEEDS_SHOT_FOLDER();
  TScriptedPrompts prompts;
  // Each dialog is shown and grabbed in turn, and both share one set of scripted prompts.
  TChartPenForm pen(0x0000FF, 1, 2, QStringLiteral("Chart Grid"), prompts);
  pen.show();
  Save(pen, QStringLiteral("pen-dialog"));
  TReportFrame frame;
  // Only the bottom edge is switched on, so the frame dialog shows set and unset edges side by
  // side.
  frame.DrawBottom = true;
  TReportFrameForm form(frame, prompts);
  form.show();
  Save(form, QStringLiteral("frame-dialog"));
}

}  // namespace
}  // namespace ks
