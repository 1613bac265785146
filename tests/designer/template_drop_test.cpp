// Object templates dropped on the design surface: a new object with a unique name at the snapped
// point, an icon picture that may become the form's icon, a "BackImages" picture that becomes the
// container's background, and a file that does not load adding nothing.
#include <gtest/gtest.h>

#include <QMimeData>

#include "core/objects/NewObject.h"
#include "core/objects/kinds/ContainerKinds.h"
#include "core/objects/kinds/ControlKinds.h"
#include "core/objects/kinds/MediaKinds.h"
#include "core/project/ObjectTemplate.h"
#include "designer/EditForm.h"
#include "designer/FakeDesignerShell.h"
#include "designer/TemplateStrip.h"
#include "support/RecordingSink.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

// Members are built in declaration order, so the shell and the clipboard exist before the surface
// that is given them.
class TemplateDropTest : public ::testing::Test {
 protected:
  TemplateDropTest() : surface(shell, test::kObjectsFormat, &clipboard) {}

  // Saves one object of `kind`, named `name` and made ready by `edit`, as a template.
  template <class F>
  std::string Template(const char* file, TObjectType kind, std::u16string name, F&& edit) {
    // The new object needs a parent to be created in, so a throwaway panel holds it. Only the
    // object itself is saved, with the two bytes 'B','M' as its preview.
    TKsObject holder;
    holder.ObjectType = otPanel;
    holder.Props = NewPropertyRecord(otPanel);
    TKsObject& object = AddNewObject(holder, kind);
    object.ObjectName = std::move(name);
    edit(object);
    const std::string path = folder.Path(file);
    EXPECT_TRUE(SaveObjectTemplate(path, object, {'B', 'M'}));
    return path;
  }

  // Only the class name, taken from the graphic class, tells these pictures apart; the four data
  // bytes just make two pictures compare equal.
  static TPicture Picture(TGraphicClass graphic) {
    TPicture picture;
    picture.ClassName = std::u16string(GraphicClassName(graphic));
    picture.Data = {1, 2, 3, 4};
    return picture;
  }

  test::RecordingSink messages;
  test::TempFolder folder{"ks_template_drop"};
  test::FakeDesignerShell shell;
  test::MemoryClipboard clipboard;
  TEditForm surface;
};

// The drop point (133, 141) lies inside the panel at (100, 100), so it becomes (33, 41) there.
// Each coordinate then snaps to the 8-pixel grid: (33 + 4) / 8 * 8 = 32 and (41 + 4) / 8 * 8 = 40.
TEST_F(TemplateDropTest, AddsTheObjectWithAUniqueNameAtTheSnappedPoint) {
  TKsObject& panel = shell.Add(shell.Root(), otPanel, 100, 100, 200, 150);
  TKsObject& taken = shell.Add(panel, otStandardButton, 0, 0);
  taken.ObjectName = u"Send";
  const std::string path = Template("Send", otStandardButton, u"Send", [](TKsObject&) {});
  // Marking the existing button selected lets the test check that the drop clears old selections.
  taken.Selected = true;

  ASSERT_TRUE(surface.DoTemplateDrop(QPoint(133, 141), QString::fromStdString(path), "Buttons"));
  ASSERT_EQ(panel.Objects.size(), 2u);
  TKsObject& added = *panel.Objects.back();
  EXPECT_EQ(added.ObjectType, otStandardButton);
  EXPECT_EQ(added.ObjectName, u"Button1");  // "Send" is taken among the panel's children
  EXPECT_EQ(added.Parent, &panel);
  EXPECT_EQ(added.Left, 32);  // (33, 41) inside the panel, snapped to the 8-pixel grid
  EXPECT_EQ(added.Top, 40);
  EXPECT_TRUE(added.Selected);
  EXPECT_FALSE(taken.Selected);
  EXPECT_NE(WidgetOf(added), nullptr);
  EXPECT_EQ(shell.focused, &added);
  EXPECT_TRUE(shell.formChanged);
  EXPECT_EQ(shell.changedParents.back(), &panel);

  // A name that is free stays.
  const std::string free = Template("Other", otStandardButton, u"Other", [](TKsObject&) {});
  // (400, 300) lies outside the panel, which spans 100..300 by 100..250, so the object lands on
  // the form root and keeps its free name.
  ASSERT_TRUE(surface.DoTemplateDrop(QPoint(400, 300), QString::fromStdString(free), "Buttons"));
  EXPECT_EQ(shell.Root().Objects.back()->ObjectName, u"Other");
}

// A web stand-alone project refuses the drop without adding anything or marking the form changed.
TEST_F(TemplateDropTest, AWebProjectTakesNoDrops) {
  const std::string path = Template("Send", otStandardButton, u"Send", [](TKsObject&) {});
  shell.context.Project.ApplicationType = atWebStandAlone;
  EXPECT_FALSE(surface.DoTemplateDrop(QPoint(40, 40), QString::fromStdString(path), "Buttons"));
  EXPECT_TRUE(shell.Root().Objects.empty());
  EXPECT_FALSE(shell.formChanged);
}

// Three failures are checked: a file whose bytes the loader rejects as a format error, a valid
// template with its last 40 bytes removed, and a path with no file. Each must produce exactly one
// message and no object.
TEST_F(TemplateDropTest, AFileThatDoesNotLoadAddsNothing) {
  test::WriteFileBytes(folder.Path("form"), {0xD1, 0xCA, 0x23, 0x00, 8, 0, 0, 0});
  const std::string whole = Template("Whole", otPanel, u"Box", [](TKsObject& o) {
    AddNewObject(o, otEdit);
    AddNewObject(o, otEdit);
  });
  auto bytes = test::ReadFileBytes(whole);
  bytes.resize(bytes.size() - 40);  // the last child is cut short
  test::WriteFileBytes(folder.Path("cut"), bytes);

  // The messages and the changed flag are reset on every pass so that each file is judged on its
  // own.
  for (const char* file : {"form", "cut", "missing"}) {
    SCOPED_TRACE(file);
    messages.messages.clear();
    shell.formChanged = false;
    EXPECT_FALSE(surface.DoTemplateDrop(QPoint(40, 40), QString::fromStdString(folder.Path(file)),
                                        "Panels"));
    EXPECT_TRUE(shell.Root().Objects.empty());
    EXPECT_FALSE(shell.formChanged);
    ASSERT_EQ(messages.messages.size(), 1u);
    if (std::string(file) == "form") {
      EXPECT_EQ(messages.messages[0].title, u"Error");
      EXPECT_EQ(messages.messages[0].text, u"File format error.");
    }
  }
}

// An icon picture dropped from the "Icons" page first asks the question. "Yes" makes the picture
// the form's icon and adds no object.
TEST_F(TemplateDropTest, AnIconImageMayBecomeTheFormsIcon) {
  const std::string path = Template("Icon", otImage, u"Image1", [&](TKsObject& o) {
    static_cast<TKsImageProps&>(*o.Props).Picture = Picture(gcIcon);
  });
  shell.prompts.Answers = {TMessageAnswer::Yes};
  ASSERT_TRUE(surface.DoTemplateDrop(QPoint(40, 40), QString::fromStdString(path), "Icons"));
  EXPECT_EQ(shell.prompts.Asked.back(),
            QStringLiteral("Set Form Icon or Add an Object: You can set form icon or add a new "
                           "object. Set form icon?"));
  EXPECT_TRUE(shell.Root().Objects.empty());
  EXPECT_EQ(shell.form->Record().Icon, Picture(gcIcon));
  EXPECT_TRUE(shell.formChanged);

  // No: the image is added, stretched and not sized to its picture.
  shell.prompts.Answers = {TMessageAnswer::No};
  ASSERT_TRUE(surface.DoTemplateDrop(QPoint(40, 40), QString::fromStdString(path), "Icons"));
  ASSERT_EQ(shell.Root().Objects.size(), 1u);
  const auto& image = static_cast<const TKsImageProps&>(*shell.Root().Objects[0]->Props);
  EXPECT_TRUE(image.Stretch);
  EXPECT_FALSE(image.AutoSize);
}

// The cases show AutoSize winning over everything (tile), then Stretch, then Center, with plain as
// the fallback. Page names count with a numeric prefix ("02_BackImages") or without one. The drop
// at (220, 220) lands in the panel, which spans 200..300.
TEST_F(TemplateDropTest, BackImagesBecomeTheBackgroundOfAFormOrPanel) {
  struct Case {
    bool autoSize, stretch, center;
    TPictureStyle style;
  };
  const Case cases[] = {{true, true, true, psTile},
                        {false, true, true, psStretch},
                        {false, false, true, psCenter},
                        {false, false, false, psNormal}};
  TKsObject& panel = shell.Add(shell.Root(), otPanel, 200, 200, 100, 100);
  for (const Case& c : cases) {
    // The same "Back" file is rewritten on each pass, so after the loop it holds the last case's
    // settings.
    const std::string path = Template("Back", otImage, u"Image1", [&](TKsObject& o) {
      auto& image = static_cast<TKsImageProps&>(*o.Props);
      image.Picture = Picture(gcPngImage);
      image.AutoSize = c.autoSize;
      image.Stretch = c.stretch;
      image.Center = c.center;
    });
    ASSERT_TRUE(surface.DoTemplateDrop(QPoint(220, 220), QString::fromStdString(path),
                                       "02_BackImages"));
    const TPanelBack& back = static_cast<const TKsPanelProps&>(*panel.Props).Back;
    EXPECT_EQ(back.Picture, Picture(gcPngImage));
    EXPECT_EQ(back.BackImageStyle, c.style);
  }
  // (20, 20) misses the panel, so the form root takes the background.
  ASSERT_TRUE(surface.DoTemplateDrop(QPoint(20, 20), QString::fromLatin1(folder.Path("Back").c_str()),
                                     "BackImages"));  // the form itself
  EXPECT_EQ(static_cast<const TKsPanelProps&>(*shell.Root().Props).Back.Picture,
            Picture(gcPngImage));
  EXPECT_EQ(shell.Root().Objects.size(), 1u);  // only the panel: no image was added

  // Onto another page's drop, or into a container that is not a panel, it is an image.
  ASSERT_TRUE(surface.DoTemplateDrop(QPoint(20, 20), QString::fromLatin1(folder.Path("Back").c_str()),
                                     "Pictures"));
  // From the "Pictures" page the same file adds an image instead, which makes two children with
  // the panel.
  ASSERT_EQ(shell.Root().Objects.size(), 2u);
  EXPECT_TRUE(std::any_of(shell.Root().Objects.begin(), shell.Root().Objects.end(),
                          [](const auto& o) { return o->ObjectType == otImage; }));
}

// The strip puts the item's Qt::UserRole path and the list's page caption under two separate MIME
// types. The caller owns the returned data, hence the unique_ptr; the list owns the item.
TEST_F(TemplateDropTest, TheStripsDragCarriesPathAndPage) {
  TTemplateList list;
  list.PageCaption = QStringLiteral("03_BackImages");
  auto* item = new QListWidgetItem(QStringLiteral("Sunset"), &list);
  item->setData(Qt::UserRole, QStringLiteral("/t/Objects/03_BackImages/Sunset"));
  std::unique_ptr<QMimeData> data(list.mimeData({item}));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->data(QString::fromLatin1(kObjectTemplateMime)),
            QByteArray("/t/Objects/03_BackImages/Sunset"));
  EXPECT_EQ(data->data(QString::fromLatin1(kObjectTemplatePageMime)), QByteArray("03_BackImages"));
}

}  // namespace
}  // namespace ks
