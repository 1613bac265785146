// Writes the templates that ship with the program: form templates into <folder>/Forms and object
// templates into <folder>/Objects/<group>, each with its preview painted by the designer's own
// code. Run at build time (on Qt's offscreen platform) into the folder of the KestrelStudio
// executable, so that a fresh build shows the template strip and the form templates window.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>

#include "core/model/Context.h"
#include "core/objects/NewObject.h"
#include "core/objects/kinds/ContainerKinds.h"
#include "core/objects/kinds/ControlKinds.h"
#include "core/objects/kinds/MediaKinds.h"
#include "core/project/ObjectTemplate.h"
#include "designer/TemplateDialog.h"
#include "designer/TemplatePreview.h"
#include "objects/Fonts.h"
#include "player/DesktopHost.h"
#include "player/KestrelForm.h"
#include "render/PictureImage.h"

namespace ks {
namespace {

TKsPanelProps& PanelOf(TKsObject& o) { return static_cast<TKsPanelProps&>(*o.Props); }

void Place(TKsObject& o, int left, int top, int width, int height) {
  o.Left = left;
  o.Top = top;
  o.Width = width;
  o.Height = height;
}

// A gradient picture stored as PNG.
TPicture GradientPicture(QSize size, QColor from, QColor to) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, size.width(), size.height());
  gradient.setColorAt(0, from);
  gradient.setColorAt(1, to);
  painter.fillRect(image.rect(), gradient);
  painter.end();
  return ImagePicture(image);
}

class TTemplateWriter {
 public:
  explicit TTemplateWriter(const QString& folder)
      : folder_(folder), host_(context_), form_(host_) {
    context_.Run.IsDesigner = true;
    holder_.hide();
  }

  // An object template of one new object of `kind` (made ready by `edit`) in `group`.
  template <class F>
  bool Object(const QString& group, const QString& name, TObjectType kind, F&& edit) {
    auto root = NewFormRecord(u"Form1", false);
    TKsObject& object = AddNewObject(*root->Root, kind);
    edit(object);
    const QString dir = folder_ + QStringLiteral("/Objects/") + group;
    QDir().mkpath(dir);
    const auto bmp = ObjectTemplatePreview(object, context_, holder_);
    return !bmp.empty() && SaveObjectTemplate((dir + QLatin1Char('/') + name).toStdString(), object, bmp);
  }

  // A form template of a new form whose root `edit` fills.
  template <class F>
  bool Form(const QString& name, F&& edit) {
    auto record = NewFormRecord(name.toStdU16String(), false);
    edit(*record);
    if (!form_.LoadFromRecord(std::move(record), kLoadWholeForm)) return false;
    const QString dir = folder_ + QStringLiteral("/Forms");
    QDir().mkpath(dir);
    return SaveFormAsTemplate(form_, context_, dir + QLatin1Char('/') + name);
  }

 private:
  QString folder_;
  TKsContext context_;
  TDesktopHost host_;
  TKestrelForm form_;
  QWidget holder_;
};

bool WriteAll(const QString& folder) {
  TTemplateWriter w(folder);
  bool ok = true;
  ok &= w.Object(QStringLiteral("Buttons"), QStringLiteral("OK Button"), otStandardButton,
                 [](TKsObject& o) {
                   static_cast<TKsStandardButtonProps&>(*o.Props).Caption = u"OK";
                 });
  ok &= w.Object(QStringLiteral("Buttons"), QStringLiteral("Fade Button"), otFadeButton,
                 [](TKsObject&) {});
  ok &= w.Object(QStringLiteral("Texts"), QStringLiteral("Title"), otLabel, [](TKsObject& o) {
    Place(o, 0, 0, 193, 33);
  });
  ok &= w.Object(QStringLiteral("Texts"), QStringLiteral("Note"), otNote, [](TKsObject&) {});
  ok &= w.Object(QStringLiteral("Panels"), QStringLiteral("Blue Panel"), otPanel, [](TKsObject& o) {
    TKsPanelProps& p = PanelOf(o);
    p.Back.Caption = u"";
    p.Back.GradientStyle = gsTopBottom;
    p.Color = 0xC08040;
    p.Back.GradientColor = 0x603010;
  });
  ok &= w.Object(QStringLiteral("Panels"), QStringLiteral("Sunset Panel"), otPanel,
                 [](TKsObject& o) {
                   TKsPanelProps& p = PanelOf(o);
                   p.Back.Caption = u"";
                   p.Back.Picture = GradientPicture(QSize(320, 240), QColor(250, 200, 90),
                                                    QColor(160, 40, 90));
                   p.Back.BackImageStyle = psStretch;
                 });
  ok &= w.Object(QStringLiteral("Panels"), QStringLiteral("Login Box"), otGroupBox,
                 [](TKsObject& o) {
                   Place(o, 0, 0, 241, 121);
                   static_cast<TKsGroupBoxProps&>(*o.Props).Caption = u"Login";
                   Place(AddNewObject(o, otEdit), 16, 24, 209, 21);
                   Place(AddNewObject(o, otEdit), 16, 52, 209, 21);
                   TKsObject& ok = AddNewObject(o, otStandardButton);
                   Place(ok, 128, 84, 97, 25);
                   static_cast<TKsStandardButtonProps&>(*ok.Props).Caption = u"Login";
                 });
  // Dropped on the form or a panel, a "BackImages" template becomes its background picture.
  ok &= w.Object(QStringLiteral("BackImages"), QStringLiteral("Sunset"), otImage,
                 [](TKsObject& o) {
                   auto& image = static_cast<TKsImageProps&>(*o.Props);
                   image.Picture = GradientPicture(QSize(320, 240), QColor(250, 200, 90),
                                                   QColor(160, 40, 90));
                   image.Stretch = true;
                 });
  ok &= w.Form(QStringLiteral("Blank"), [](TFormRecord&) {});
  ok &= w.Form(QStringLiteral("Menu Page"), [](TFormRecord& form) {
    TKsObject& root = *form.Root;
    TKsObject& banner = AddNewObject(root, otPanel);
    Place(banner, 0, 0, 680, 81);
    PanelOf(banner).Back.Caption = u"Welcome";
    PanelOf(banner).Back.GradientStyle = gsLeftRight;
    PanelOf(banner).Color = 0x803000;
    PanelOf(banner).Back.GradientColor = 0xE0A060;
    for (int i = 0; i < 3; ++i) {
      TKsObject& button = AddNewObject(root, otStandardButton);
      Place(button, 40, 120 + i * 48, 161, 33);
    }
  });
  return ok;
}

}  // namespace
}  // namespace ks

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ks_make_templates <Templates folder>\n");
    return 2;
  }
  QApplication app(argc, argv);
  ks::InstallFontAliases();
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // The folder holds only what this tool writes: templates dropped from the list go with it.
  QDir(folder).removeRecursively();
  if (!ks::WriteAll(folder)) {
    std::fprintf(stderr, "ks_make_templates: a template could not be written\n");
    return 1;
  }
  QFile stamp(folder + QStringLiteral("/templates.stamp"));
  return stamp.open(QIODevice::WriteOnly) ? 0 : 1;
}
