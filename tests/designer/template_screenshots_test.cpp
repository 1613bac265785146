// Pictures of the template windows for people to look at: with KS_SCREENSHOT_DIR set, the form
// templates window and the main window with its object template strip are filled as a user
// would see them and saved there as PNGs. Without it they skip.
#include <QDir>
#include <QListWidget>
#include <QScrollArea>
#include <QTemporaryDir>
#include <cstdlib>

#include "core/objects/NewObject.h"
#include "core/objects/kinds/ContainerKinds.h"
#include "core/objects/kinds/ControlKinds.h"
#include "core/project/ObjectTemplate.h"
#include "designer/EditForm.h"
#include "designer/TemplateDialog.h"
#include "designer/TemplatePreview.h"
#include "designer/TemplateStrip.h"
#include "designer/shell_fixture.h"
#include "objects/ObjectFactory.h"

namespace ks {
namespace {

// When the variable is unset, getenv returns null and the result is an empty string, which SetUp
// treats as the signal to skip.
QString ShotFolder() { return QString::fromLocal8Bit(std::getenv("KS_SCREENSHOT_DIR")); }

class TemplateScreenshots : public test::ShellFixture {
 protected:
  // The skip comes before anything is created. The template folders are made before Open so that
  // the opened window can find them.
  void SetUp() override {
    if (ShotFolder().isEmpty()) GTEST_SKIP() << "KS_SCREENSHOT_DIR is not set";
    context.AppDir = Folder(QStringLiteral("app")).toStdString();
    context.LocalAppDataFolder = Folder(QStringLiteral("local")).toStdString();
    folders = TemplateFolders(context);
    QDir().mkpath(folders.ShippedForms);
    QDir().mkpath(folders.CustomForms);
    Open();
    ASSERT_TRUE(main->SelectForm(0));
  }

  // The window as at start, once the templates are in place: the strip is filled when shown.
  void ShowMain() {
    Open();
    main->resize(1280, 860);
    main->show();
    ASSERT_TRUE(main->SelectForm(0));
  }

  // Pending events are processed first so that layout and painting have happened before the grab.
  void Save(QWidget& window, const QString& name) {
    QApplication::processEvents();
    QDir().mkpath(ShotFolder());
    EXPECT_TRUE(window.grab().save(ShotFolder() + QLatin1Char('/') + name + QStringLiteral(".png")));
  }

  // An object template of a new object in `group`, previewed as the designer does.
  template <class F>
  void ObjectTemplate(const char* group, const char* name, TObjectType kind, F&& edit) {
    // The object is added to the edited form only so that it can be previewed and saved.
    // Afterwards it is taken back out as the root's last child, which is where AddNewObject put
    // it.
    TKsObject& object = AddNewObject(main->EditedForm().Root(), kind);
    edit(object);
    const QString dir = folders.ShippedObjects + QLatin1Char('/') + QLatin1String(group);
    QDir().mkpath(dir);
    QWidget holder;
    const auto bmp = ObjectTemplatePreview(object, context, holder);
    ASSERT_TRUE(SaveObjectTemplate((dir + QLatin1Char('/') + QLatin1String(name)).toStdString(),
                                   object, bmp));
    main->EditedForm().Root().TakeChild(main->EditedForm().Root().Objects.size() - 1);
  }

  TTemplateFolders folders;
};

// Two groups are written, Buttons and Panels, with Panels holding two templates. Dropping "Login
// Box" onto the surface makes the saved picture show a placed template as well as the strip.
TEST_F(TemplateScreenshots, MainWindowWithTheStrip) {
  ObjectTemplate("Buttons", "OK Button", otStandardButton, [](TKsObject& o) {
    static_cast<TKsStandardButtonProps&>(*o.Props).Caption = u"OK";
  });
  ObjectTemplate("Panels", "Blue Panel", otPanel, [](TKsObject& o) {
    auto& p = static_cast<TKsPanelProps&>(*o.Props);
    p.Back.Caption.clear();
    p.Back.GradientStyle = gsTopBottom;
    p.Color = 0xC08040;
    p.Back.GradientColor = 0x603010;
  });
  ObjectTemplate("Panels", "Login Box", otGroupBox, [](TKsObject& o) {
    o.Width = 241;
    o.Height = 121;
    static_cast<TKsGroupBoxProps&>(*o.Props).Caption = u"Login";
    AddNewObject(o, otEdit).Top = 24;
    AddNewObject(o, otEdit).Top = 52;
  });
  ShowMain();
  main->TemplateStrip()->setCurrentIndex(1);
  auto* surface = qobject_cast<TEditForm*>(main->DesignArea()->widget());
  ASSERT_TRUE(surface->DoTemplateDrop(QPoint(40, 40),
                                      folders.ShippedObjects + QStringLiteral("/Panels/Login Box"),
                                      QStringLiteral("Panels")));
  Save(*main, QStringLiteral("main-window-template-strip"));
}

// "Blank" is saved from the form while it is still empty. The dark banner is added only
// afterwards, so the custom template "001" looks different from it.
TEST_F(TemplateScreenshots, FormTemplates) {
  ASSERT_TRUE(SaveFormAsTemplate(main->EditedForm(), context,
                                 folders.ShippedForms + QStringLiteral("/Blank")));
  TKsObject& banner = AddNewObject(main->EditedForm().Root(), otPanel);
  banner.Width = 680;
  banner.Height = 81;
  static_cast<TKsPanelProps&>(*banner.Props).Color = 0x803000;
  // The banner gets its widgets here; without them it would not appear in the saved preview.
  ASSERT_TRUE(CreateObjectControls(banner, nullptr,
                                   ControlOf(main->EditedForm().Root())->Context()));
  ASSERT_TRUE(SaveFormAsTemplate(main->EditedForm(), context,
                                 folders.CustomForms + QStringLiteral("/001")));
  // The dialog opens in edit mode with no host. Row 0 is the custom "001", since custom templates
  // are listed first.
  TTemplateForm form(true, {&context, &prompts, nullptr, &main->EditedForm(), true}, main.get());
  form.show();
  form.List()->setCurrentRow(0);
  Save(form, QStringLiteral("form-templates"));
}

}  // namespace
}  // namespace ks
