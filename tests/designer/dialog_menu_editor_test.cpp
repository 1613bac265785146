// The menu editor: it loads a menu into a tree of records, writes every edit into the selected
// record, and rebuilds the menu (captions without "&", every hint packed with the item's name and
// actions) only on OK after a change. Short-cuts travel as text and come back as the codes the
// player reads.
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <functional>

#include "DialogScript.h"
#include "core/model/ShortCutText.h"
#include "core/stream/StreamWriter.h"
#include "designer/ImageEditorDialog.h"
#include "designer/MenuEditorDialog.h"
#include "designer/PanelsEditorDialog.h"
#include "designer/Prompts.h"
#include "objects/Menus.h"
#include "render/PictureImage.h"
#include "shell_fixture.h"
#include "support/PictureBytes.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

using test::WhenShown;

// Builds a QString straight from the UTF-16 code units. The size is passed, so the view need not
// end in a null.
QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Makes a menu record. A hint is packed only when there is a name or at least one action, so
// Item(caption, u"", 0) leaves Hint empty. Actions alternate by index, even ones ctCloseForm and
// odd ones ctExit, so two actions give CloseForm then Exit.
std::unique_ptr<TKsMenuItem> Item(std::u16string caption, std::u16string name, int actions,
                                  TKsMenuItems children = {}) {
  auto item = std::make_unique<TKsMenuItem>();
  item->Caption = std::move(caption);
  if (!name.empty() || actions > 0) {
    TKsActions list;
    for (int i = 0; i < actions; ++i) list.Add(i % 2 ? ctExit : ctCloseForm);
    EXPECT_TRUE(item->SetHint(name, list));
  }
  item->Items = std::move(children);
  return item;
}

// File (Open, Exit), Help: names and actions in the hints, one item without any hint.
TKsMenuItems SampleMenu() {
  TKsMenuItems file;
  file.push_back(Item(u"&Open", u"", 0));  // no hint at all
  file.push_back(Item(u"E&xit", u"ExitItem", 2));
  file.back()->ShortCut = static_cast<std::int16_t>(kShortCutAlt | 0x73);  // Alt+F4
  // The short-cut and GroupIndex are fields the editor has to carry unchanged through a rebuild.
  file.back()->GroupIndex = 7;
  TKsMenuItems menu;
  menu.push_back(Item(u"&File", u"FileMenu", 1, std::move(file)));
  menu.push_back(Item(u"&Help", u"", 0));
  menu.back()->Hint = u"plain hint";  // a hint without actions
  return menu;
}

// Serialises the menu with WriteMenuItem, so two menus can be compared byte for byte. Captions,
// hints and every written field are covered at once.
std::vector<std::uint8_t> Bytes(const TKsMenuItems& menu) {
  TStreamWriter writer;
  for (const auto& item : menu) EXPECT_TRUE(WriteMenuItem(writer, *item));
  return writer.TakeBytes();
}

// The node whose text is `text`, anywhere in the tree.
QTreeWidgetItem* Node(TMenuEditorForm& form, const QString& text) {
  // The search is exact and recursive, so "Exit" matches the child under File. The test fails
  // unless exactly one node has that text.
  const auto found = form.Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  EXPECT_EQ(found.size(), 1) << text.toStdString();
  return found.empty() ? nullptr : found.front();
}

void Select(TMenuEditorForm& form, const QString& text) {
  // Making a node current is what loads its record into the property controls, as the later checks
  // on CaptionEdit show.
  form.Tree()->setCurrentItem(Node(form, text));
}

// The captions of the tree as "A(B,C),D".
QString Shape(const TKsMenuItems& items) {
  // Recursion gives nested parentheses: File with children Open and Exit, then Help, becomes
  // "File(Open,Exit),Help".
  QStringList parts;
  for (const auto& item : items) {
    QString part = Q(item->Caption);
    if (!item->Items.empty()) part += QLatin1Char('(') + Shape(item->Items) + QLatin1Char(')');
    parts << part;
  }
  return parts.join(QLatin1Char(','));
}

// Holds the scripted prompts and the context passed to DoMenuEdit. The context points at the
// prompts, so both live in the fixture for every Edit call.
struct MenuFixture {
  TScriptedPrompts prompts;
  TActionsContext context;
  MenuFixture() {
    test::EnsureQtApp();
    context.AppDef.AppTitle = "Kestrel Studio";
    context.Prompts = &prompts;
    context.Version = QStringLiteral("1.0.0.0");
  }
  // Runs the editor on `menu` with `script` and says what DoMenuEdit returned.
  bool Edit(TKsMenuItems& menu, std::function<void(TMenuEditorForm&)> script, bool ok = true) {
    // WhenShown is registered before DoMenuEdit opens the form. The script runs once the form is
    // shown, and then OK or Cancel ends the dialog.
    WhenShown<TMenuEditorForm>([script, ok](TMenuEditorForm& form) {
      script(form);
      (ok ? form.OkButton() : form.CancelButton())->click();
    });
    return DoMenuEdit(menu, context, nullptr);
  }
};

TEST(MenuEditor, NoChangeOrCancelLeavesTheMenuUntouched) {
  MenuFixture f;
  struct Case {
    const char* what;
    std::function<void(TMenuEditorForm&)> script;
    bool ok;
  };
  // Each case either changes nothing or cancels. DoMenuEdit must return false, and the bytes must
  // be identical, including the "&" in every caption.
  const Case cases[] = {
      {"ok at once", [](TMenuEditorForm&) {}, true},
      {"ok after selecting", [](TMenuEditorForm& form) { Select(form, "Exit"); }, true},
      {"cancel after adding", [](TMenuEditorForm& form) { form.AddRootButton()->click(); }, false},
      {"cancel after editing",
       [](TMenuEditorForm& form) {
         Select(form, "Exit");
         form.CaptionEdit()->setText("Quit");
       },
       false},
  };
  for (const Case& c : cases) {
    TKsMenuItems menu = SampleMenu();
    const std::vector<std::uint8_t> before = Bytes(menu);
    EXPECT_FALSE(f.Edit(menu, c.script, c.ok)) << c.what;
    EXPECT_EQ(Bytes(menu), before) << c.what;
  }
}

TEST(MenuEditor, LoadsCaptionsWithoutAmpersandsAndFillsTheGroup) {
  MenuFixture f;
  TKsMenuItems menu = SampleMenu();
  f.Edit(menu, [](TMenuEditorForm& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Menu Editor"));
    QTreeWidget* tree = form.Tree();
    // The tree shows captions with their "&" removed.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("File"));
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0), QStringLiteral("Exit"));
    Select(form, "Exit");
    EXPECT_EQ(form.CaptionEdit()->text(), QStringLiteral("Exit"));
    EXPECT_EQ(form.ShortCutCombo()->currentText(), QStringLiteral("Alt+F4"));
    EXPECT_EQ(form.GroupIndexSpin()->value(), 7);
    EXPECT_EQ(form.NameEdit()->text(), QStringLiteral("ExitItem"));
    // The name from the hint is loaded into a hidden edit, so it is kept although the user never
    // sees that field.
    EXPECT_TRUE(form.NameEdit()->isHidden());
    EXPECT_EQ(form.ActionsPanel()->text(), QStringLiteral("[Actions]"));
    EXPECT_TRUE(form.EnabledCheck()->isChecked());
    Select(form, "Open");
    EXPECT_EQ(form.ActionsPanel()->text(), QStringLiteral("[None]"));
    EXPECT_EQ(form.ShortCutCombo()->currentText(), QString());
    EXPECT_TRUE(form.PropertiesGroup()->isEnabled());
    EXPECT_TRUE(form.AddSubButton()->isEnabled());
    // Only selecting nodes does not mark the form changed.
    EXPECT_FALSE(form.Changed());
  });
}

TEST(MenuEditor, AnEditRebuildsEveryItemWithPackedHintsAndKeepsTheRest) {
  MenuFixture f;
  TKsMenuItems menu = SampleMenu();
  ASSERT_TRUE(f.Edit(menu, [](TMenuEditorForm& form) {
    Select(form, "Exit");
    form.CheckedCheck()->setChecked(true);
  }));
  // A single edit on Exit rebuilds every item on OK, and every caption loses its "&", not only the
  // edited one.
  EXPECT_EQ(Shape(menu), QStringLiteral("File(Open,Exit),Help"));
  const TKsMenuItem& exit = *menu[0]->Items[1];
  EXPECT_TRUE(exit.Checked);
  EXPECT_EQ(exit.ShortCut, static_cast<std::int16_t>(kShortCutAlt | 0x73));
  EXPECT_EQ(exit.GroupIndex, 7);
  struct Expected {
    const TKsMenuItem* item;
    std::u16string name;
    std::size_t actions;
  };
  // Open had no hint and Help had plain text, yet both come back with a packed hint containing the
  // U+0001 separator. Help's name then reads as empty, and it has no actions.
  const Expected expected[] = {{menu[0].get(), u"FileMenu", 1},
                               {menu[0]->Items[0].get(), u"", 0},
                               {&exit, u"ExitItem", 2},
                               {menu[1].get(), u"", 0}};
  for (const Expected& e : expected) {
    EXPECT_NE(e.item->Hint.find(u'\u0001'), std::u16string::npos) << Q(e.item->Caption).toStdString();
    EXPECT_EQ(e.item->VisibleHint(), e.name);
    TKsActions actions;
    ASSERT_TRUE(e.item->Actions(actions));
    EXPECT_EQ(actions.size(), e.actions) << Q(e.item->Caption).toStdString();
  }
  TKsActions exitActions;
  ASSERT_TRUE(exit.Actions(exitActions));
  EXPECT_EQ(exitActions[0].Command, ctCloseForm);
  // Action order survives the rebuild: index 0 was ctCloseForm and index 1 ctExit, as built by
  // Item.
  EXPECT_EQ(exitActions[1].Command, ctExit);
}

TEST(MenuEditor, EnterInTheCaptionPressesOk) {
  MenuFixture f;
  TKsMenuItems menu = SampleMenu();
  WhenShown<TMenuEditorForm>([](TMenuEditorForm& form) {
    Select(form, "Help");
    form.CaptionEdit()->setText("About");
    // Should Enter open another dialog (the picture editor), that one is closed again.
    QTimer::singleShot(0, &form, [&form] {
      auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (other && other != &form) other->reject();
    });
    test::PressKey(form.CaptionEdit(), Qt::Key_Return);
    // Enter in the caption edit accepted the form, and no button is clicked afterwards. That is
    // why DoMenuEdit is called directly and not through f.Edit.
    EXPECT_TRUE(form.Ok());
  });
  ASSERT_TRUE(DoMenuEdit(menu, f.context, nullptr));
  EXPECT_EQ(Shape(menu), QStringLiteral("File(Open,Exit),About"));
}

TEST(MenuEditor, EachEditWritesTheSelectedItem) {
  MenuFixture f;
  struct Case {
    const char* what;
    std::function<void(TMenuEditorForm&)> edit;
    std::function<bool(const TKsMenuItem&)> check;
  };
  // A short-cut can be picked from the list or typed; typed text is matched without regard to
  // case. Text naming an unknown modifier stores 0. The caption case keeps the "&" the user typed.
  const Case cases[] = {
      {"caption", [](TMenuEditorForm& form) { form.CaptionEdit()->setText("&Quit"); },
       [](const TKsMenuItem& i) { return i.Caption == u"&Quit"; }},
      {"listed short-cut",
       [](TMenuEditorForm& form) {
         form.ShortCutCombo()->setCurrentIndex(form.ShortCutCombo()->findText("Ctrl+Q"));
       },
       [](const TKsMenuItem& i) { return i.ShortCut == std::int16_t(kShortCutCtrl | 'Q'); }},
      {"typed short-cut",
       [](TMenuEditorForm& form) { form.ShortCutCombo()->setEditText("shift+ctrl+home"); },
       [](const TKsMenuItem& i) {
         return i.ShortCut == std::int16_t(kShortCutShift | kShortCutCtrl | 0x24);
       }},
      {"unknown short-cut",
       [](TMenuEditorForm& form) { form.ShortCutCombo()->setEditText("Hyper+Q"); },
       [](const TKsMenuItem& i) { return i.ShortCut == 0; }},
      {"group index", [](TMenuEditorForm& form) { form.GroupIndexSpin()->setValue(255); },
       [](const TKsMenuItem& i) { return i.GroupIndex == 255; }},
      {"name", [](TMenuEditorForm& form) { form.NameEdit()->setText("Quitter"); },
       [](const TKsMenuItem& i) { return i.VisibleHint() == u"Quitter"; }},
      {"radio item", [](TMenuEditorForm& form) { form.RadioItemCheck()->setChecked(true); },
       [](const TKsMenuItem& i) { return i.RadioItem; }},
      {"enabled", [](TMenuEditorForm& form) { form.EnabledCheck()->setChecked(false); },
       [](const TKsMenuItem& i) { return !i.Enabled; }},
      {"visible", [](TMenuEditorForm& form) { form.VisibleCheck()->setChecked(false); },
       [](const TKsMenuItem& i) { return !i.Visible; }},
      {"default", [](TMenuEditorForm& form) { form.DefaultCheck()->setChecked(true); },
       [](const TKsMenuItem& i) { return i.Default; }},
      {"auto-check", [](TMenuEditorForm& form) { form.AutoCheckCheck()->setChecked(true); },
       [](const TKsMenuItem& i) { return i.AutoCheck; }},
  };
  for (const Case& c : cases) {
    TKsMenuItems menu = SampleMenu();
    ASSERT_TRUE(f.Edit(menu, [&c](TMenuEditorForm& form) {
      Select(form, "Exit");
      c.edit(form);
      // Any single property edit marks the form changed.
      EXPECT_TRUE(form.Changed()) << c.what;
      // The caption also renames the node.
      EXPECT_EQ(form.Tree()->currentItem()->text(0), form.CaptionEdit()->text()) << c.what;
    })) << c.what;
    EXPECT_TRUE(c.check(*menu[0]->Items[1])) << c.what;
    // File was not edited, but it is rebuilt too and loses its "&".
    EXPECT_EQ(menu[0]->Caption, u"File") << c.what;  // the others are untouched but for "&"
  }
}

// A new item is named MenuItemN, with the smallest N not used by a sibling's name. The loaded
// item's name comes from its hint, MenuItem2, not from its caption "Second". So the first new root
// is MenuItem1 and the next MenuItem3. Each level counts on its own, so every first child is
// MenuItem1 again.
TEST(MenuEditor, NewItemsTakeTheSmallestNameUnusedAmongTheirSiblings) {
  MenuFixture f;
  TKsMenuItems menu;
  menu.push_back(Item(u"Second", u"MenuItem2", 0));
  ASSERT_TRUE(f.Edit(menu, [](TMenuEditorForm& form) {
    form.AddRootButton()->click();  // MenuItem1: the gap before the loaded MenuItem2
    EXPECT_EQ(form.Tree()->currentItem()->text(0), QStringLiteral("MenuItem1"));
    EXPECT_EQ(form.CaptionEdit()->text(), QStringLiteral("MenuItem1"));
    form.AddRootButton()->click();  // MenuItem3
    form.AddSubButton()->click();   // under MenuItem3
    form.AddSubButton()->click();   // under the new sub-item: again MenuItem1
    // Selecting top-level index 1, the root MenuItem1 after Second, makes the next two AddSub
    // clicks nest under it. Each new node becomes current, which is why the second click goes one
    // level deeper.
    form.Tree()->setCurrentItem(form.Tree()->topLevelItem(1));
    form.AddSubButton()->click();  // its first child
    form.AddSubButton()->click();
  }));
  EXPECT_EQ(Shape(menu),
            QStringLiteral("Second,MenuItem1(MenuItem1(MenuItem1)),MenuItem3(MenuItem1(MenuItem1))"));
  // The new items' names are their captions; the new records have the defaults.
  const TKsMenuItem& added = *menu[1];
  // A new item's name in its hint equals its caption.
  EXPECT_EQ(added.VisibleHint(), u"MenuItem1");
  EXPECT_TRUE(added.Enabled && added.Visible);
  EXPECT_FALSE(added.Checked || added.RadioItem || added.Default || added.AutoCheck);
  EXPECT_EQ(added.ShortCut, 0);
  EXPECT_TRUE(added.Glyph.Empty());
}

TEST(MenuEditor, FirstNewItemsOfAnEmptyMenu) {
  MenuFixture f;
  TKsMenuItems menu;
  ASSERT_TRUE(f.Edit(menu, [](TMenuEditorForm& form) {
    // With nothing selected, the property group, Add Sub and Delete are disabled, and only Add
    // Root works.
    EXPECT_FALSE(form.PropertiesGroup()->isEnabled());
    EXPECT_FALSE(form.AddSubButton()->isEnabled());
    EXPECT_FALSE(form.DeleteButton()->isEnabled());
    form.AddRootButton()->click();
    // The second root gets MenuItem2, since its sibling holds MenuItem1. The following AddSub goes
    // under it because it is now current.
    form.AddRootButton()->click();
    form.AddSubButton()->click();
    form.Tree()->setCurrentItem(form.Tree()->topLevelItem(0));
    form.AddSubButton()->click();
  }));
  EXPECT_EQ(Shape(menu), QStringLiteral("MenuItem1(MenuItem1),MenuItem2(MenuItem1)"));
}

TEST(MenuEditor, DeleteTakesTheWholeSubTree) {
  MenuFixture f;
  TKsMenuItems menu = SampleMenu();
  ASSERT_TRUE(f.Edit(menu, [](TMenuEditorForm& form) {
    Select(form, "File");
    // Delete removes the node together with its children, so Open and Exit go with File.
    form.DeleteButton()->click();
    // The tree selects the next node, and the group shows it.
    ASSERT_NE(form.Tree()->currentItem(), nullptr);
    EXPECT_EQ(form.CaptionEdit()->text(), form.Tree()->currentItem()->text(0));
    EXPECT_TRUE(form.Tree()->findItems("Exit", Qt::MatchRecursive).isEmpty());
  }));
  EXPECT_EQ(Shape(menu), QStringLiteral("Help"));

  menu = SampleMenu();
  ASSERT_TRUE(f.Edit(menu, [](TMenuEditorForm& form) {
    while (form.Tree()->currentItem()) form.DeleteButton()->click();
    EXPECT_FALSE(form.PropertiesGroup()->isEnabled());
    EXPECT_FALSE(form.DeleteButton()->isEnabled());
    EXPECT_FALSE(form.AddSubButton()->isEnabled());
  }));
  // Deleting everything counts as a change, so OK writes back an empty menu.
  EXPECT_TRUE(menu.empty());
}

TEST(MenuEditor, DropInsertsBeforeTheTargetAsItsSibling) {
  MenuFixture f;
  struct Case {
    const char* source;
    const char* target;
    bool moves;
    const char* shape;
  };
  // Dropping Help on Exit moves it into File, just before Exit. A drop on itself, into its own
  // sub-tree (Exit is under File) or on no target moves nothing, and DropNode returns false.
  const Case cases[] = {
      {"Help", "File", true, "Help,File(Open,Exit)"},
      {"Exit", "Open", true, "File(Exit,Open),Help"},
      {"Open", "Help", true, "File(Exit),Open,Help"},
      {"Help", "Exit", true, "File(Open,Help,Exit)"},
      {"File", "File", false, "File(Open,Exit),Help"},
      {"File", "Exit", false, "File(Open,Exit),Help"},  // into its own sub-tree
      {"File", nullptr, false, "File(Open,Exit),Help"},
  };
  for (const Case& c : cases) {
    TKsMenuItems menu = SampleMenu();
    const bool changed = f.Edit(menu, [&c](TMenuEditorForm& form) {
      QTreeWidgetItem* source = Node(form, c.source);
      QTreeWidgetItem* target = c.target ? Node(form, c.target) : nullptr;
      EXPECT_EQ(form.DropNode(source, target), c.moves) << c.source;
      if (c.moves) {
        // A moved node becomes the current one.
        EXPECT_EQ(form.Tree()->currentItem(), source);
      }
    });
    // DoMenuEdit returns true only when the drop moved something.
    EXPECT_EQ(changed, c.moves) << c.source;
    // A drop that moves nothing is no change: the menu keeps its "&"s.
    EXPECT_EQ(Shape(menu), c.moves ? QString::fromLatin1(c.shape)
                                   : QStringLiteral("&File(&Open,E&xit),&Help"))
        << c.source;
  }
}

TEST(MenuEditor, OnClickActionsComeFromTheActionEditor) {
  MenuFixture f;
  // The action editor opens both from the button and from a left-button release on the actions
  // panel, and both paths must give the same result.
  for (const bool viaPanel : {false, true}) {
    TKsMenuItems menu = SampleMenu();
    ASSERT_TRUE(f.Edit(menu, [viaPanel](TMenuEditorForm& form) {
      Select(form, "Open");
      // Cancel in the action editor changes nothing.
      WhenShown<TActionsForm>([](TActionsForm& editor) {
        editor.AddAction();
        editor.reject();
      });
      form.ActionsButton()->click();
      EXPECT_EQ(form.ActionsPanel()->text(), QStringLiteral("[None]"));
      EXPECT_FALSE(form.Changed());
      WhenShown<TActionsForm>([](TActionsForm& editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Actions (OnClick)"));
        editor.AddAction();
        // The action editor's OK button is found by its "&OK" text among its buttons.
        for (QPushButton* b : editor.findChildren<QPushButton*>())
          if (b->text() == QStringLiteral("&OK")) b->click();
      });
      if (viaPanel) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form.ActionsPanel(), &release);
      } else {
        form.ActionsButton()->click();
      }
      EXPECT_EQ(form.ActionsPanel()->text(), QStringLiteral("[Actions]"));
    })) << viaPanel;
    TKsActions actions;
    ASSERT_TRUE(menu[0]->Items[0]->Actions(actions));
    EXPECT_EQ(actions.size(), 1u);
    TKsActions exitActions;
    ASSERT_TRUE(menu[0]->Items[1]->Actions(exitActions));
    // Only Open's actions changed; Exit keeps its two.
    EXPECT_EQ(exitActions.size(), 2u);
  }
}

// Fails the test, naming the format, when encoding gives no bytes.
QByteArray Encoded(const QImage& image, const char* format) {
  const QByteArray bytes = test::EncodedImage(image, format);
  EXPECT_FALSE(bytes.isEmpty()) << format;
  return bytes;
}

TEST(MenuEditor, ImagesComeFromThePictureEditorAsBitmaps) {
  MenuFixture f;
  test::TempFolder folder("menu_editor_images");
  QImage red(12, 10, QImage::Format_ARGB32);
  red.fill(QColor(200, 10, 10));
  const QByteArray bmp = Encoded(red, "BMP");
  const QString pngFile = QString::fromStdString(folder.Path("red.png"));
  const QString bmpFile = QString::fromStdString(folder.Path("red.bmp"));
  // The same 12x10 image is written as PNG and as BMP, so both load paths can be compared.
  for (const auto& [file, bytes] : {std::pair{pngFile, Encoded(red, "PNG")}, {bmpFile, bmp}}) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  // Scripts one picture-editor run: the picker gets file, and the editor loads it and accepts. It
  // must be called before the click that opens the editor.
  auto loadIn = [&f](const QString& file) {
    f.prompts.FileNames = {file};
    WhenShown<TImageEditorForm>([](TImageEditorForm& editor) {
      editor.LoadButton()->click();
      editor.OkButton()->click();
    });
  };

  // A PNG becomes a bitmap of the same pixels; a bitmap keeps its bytes.
  for (const QString& file : {pngFile, bmpFile}) {
    TKsMenuItems menu = SampleMenu();
    ASSERT_TRUE(f.Edit(menu, [&](TMenuEditorForm& form) {
      Select(form, "Exit");
      loadIn(file);
      form.SelectImageButton()->click();
      EXPECT_FALSE(form.ImagePreview()->pixmap().isNull());
    })) << file.toStdString();
    const TPicture& glyph = menu[0]->Items[1]->Glyph;
    // Whatever was loaded, the glyph is stored as TBitmap. A PNG becomes the same pixels, checked
    // by the size and one pixel colour.
    EXPECT_EQ(glyph.ClassName, u"TBitmap");
    const QImage shown = PictureToImage(glyph);
    EXPECT_EQ(shown.size(), red.size());
    EXPECT_EQ(shown.pixelColor(3, 3), QColor(200, 10, 10));
    if (file == bmpFile) {
      // A BMP is kept byte for byte, not encoded again.
      EXPECT_EQ(glyph.Data, std::vector<std::uint8_t>(bmp.begin(), bmp.end()));
    }
  }

  // A click on the preview opens the editor too; clearing there removes the image.
  TKsMenuItems menu = SampleMenu();
  menu[0]->Items[1]->Glyph.ClassName = u"TBitmap";
  menu[0]->Items[1]->Glyph.Data.assign(bmp.begin(), bmp.end());
  ASSERT_TRUE(f.Edit(menu, [](TMenuEditorForm& form) {
    Select(form, "Exit");
    EXPECT_FALSE(form.ImagePreview()->pixmap().isNull());
    WhenShown<TImageEditorForm>([](TImageEditorForm& editor) {
      editor.ClearButton()->click();
      editor.OkButton()->click();
    });
    // A left-button release on the preview opens the picture editor, just like the select button.
    // Clearing there empties the preview and the glyph.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.ImagePreview(), &release);
    EXPECT_TRUE(form.ImagePreview()->pixmap().isNull());
  }));
  EXPECT_TRUE(menu[0]->Items[1]->Glyph.Empty());
}

TEST(MenuShortCuts, EveryListedTextRoundTripsAndReachesThePlayer) {
  test::EnsureQtApp();
  const std::vector<std::u16string>& texts = FixedShortCutTexts();
  // The list is sized as 26 * 2 + 12 * 4 + 8 = 108 entries. Index 26 is where Ctrl+Alt+A starts,
  // and index 52 is where F1 starts.
  ASSERT_EQ(texts.size(), 26u * 2 + 12u * 4 + 8u);
  EXPECT_EQ(texts.front(), u"Ctrl+A");
  EXPECT_EQ(texts[26], u"Ctrl+Alt+A");
  EXPECT_EQ(texts[52], u"F1");
  EXPECT_EQ(texts.back(), u"Shift+Alt+BkSp");
  for (const std::u16string& text : texts) {
    const std::int16_t code = TextToShortCut(text);
    ASSERT_NE(code, 0) << Q(text).toStdString();
    // Each listed text parses to a non-zero code and prints back unchanged.
    EXPECT_EQ(ShortCutToText(code), text);
    // The player's key sequence names the same keys.
    QString portable = Q(text);
    // QKeySequence names this key "Backspace", so the short form is spelled out before parsing.
    portable.replace(QStringLiteral("BkSp"), QStringLiteral("Backspace"));
    EXPECT_EQ(ShortCutToKeySequence(code), QKeySequence::fromString(portable))
        << portable.toStdString();
  }
}

TEST(MenuShortCuts, TypedTextsAndStoredCodes) {
  struct Case {
    std::u16string typed;
    std::uint16_t code;
    std::u16string shown;
  };
  // Parsing ignores spaces and case and accepts aliases such as Control, Delete, Backspace and
  // PageDown. Printing orders the modifiers Shift, Ctrl, Alt and uses the short key names. A lone
  // modifier, a trailing "+", F25, a leading zero, an unknown modifier or two letters all give 0
  // and an empty text.
  const Case cases[] = {
      {u"Ctrl+S", kShortCutCtrl | 'S', u"Ctrl+S"},
      {u" ctrl + shift + f5 ", kShortCutShift | kShortCutCtrl | 0x74, u"Shift+Ctrl+F5"},
      {u"Alt+Ctrl+Delete", kShortCutCtrl | kShortCutAlt | 0x2E, u"Ctrl+Alt+Del"},
      {u"Control+Backspace", kShortCutCtrl | 0x08, u"Ctrl+BkSp"},
      {u"Shift+Alt+BkSp", kShortCutShift | kShortCutAlt | 0x08, u"Shift+Alt+BkSp"},
      {u"Ctrl+Num +", kShortCutCtrl | 0x6B, u"Ctrl+Num +"},
      {u"Alt+Num 7", kShortCutAlt | 0x67, u"Alt+Num 7"},
      {u"F24", 0x87, u"F24"},
      {u"PageDown", 0x22, u"PgDn"},
      {u"Ctrl+=", kShortCutCtrl | 0xBB, u"Ctrl+="},
      {u"q", 'Q', u"Q"},
      {u"", 0, u""},
      {u"Ctrl+", 0, u""},
      {u"Ctrl", 0, u""},
      {u"F25", 0, u""},
      {u"F01", 0, u""},
      {u"Hyper+A", 0, u""},
      {u"Ctrl+AB", 0, u""},
  };
  for (const Case& c : cases) {
    const std::int16_t code = TextToShortCut(c.typed);
    // The code is compared as unsigned because the expected values are unsigned. The int16 holding
    // the same bits may be negative.
    EXPECT_EQ(static_cast<std::uint16_t>(code), c.code) << Q(c.typed).toStdString();
    EXPECT_EQ(ShortCutToText(code), c.shown) << Q(c.typed).toStdString();
  }
  // A stored code whose key has no name shows as nothing.
  EXPECT_EQ(ShortCutToText(static_cast<std::int16_t>(kShortCutCtrl | 0xFF)), u"");
}

// The design surface opens the editors on the edited form's record, and a change reaches the
// window and marks the form changed.
class MenuEditorShell : public test::ShellFixture {};

TEST_F(MenuEditorShell, MainMenuAndStatusBarEditsReachTheEditedForm) {
  // An edited form must exist on the fixture's main window and must start unchanged.
  ASSERT_GE(main->EditedFormIndex(), 0);
  EXPECT_FALSE(main->FormChanged());
  // Cancel leaves the edited form unmarked.
  WhenShown<TMenuEditorForm>([](TMenuEditorForm& form) { form.CancelButton()->click(); });
  main->EditMainMenu();
  EXPECT_FALSE(main->FormChanged());

  WhenShown<TMenuEditorForm>([](TMenuEditorForm& form) {
    form.AddRootButton()->click();
    form.CaptionEdit()->setText("&Tools");
    form.OkButton()->click();
  });
  main->EditMainMenu();
  EXPECT_TRUE(main->FormChanged());
  // The record keeps the caption as typed, "&" included. The form's menu bar gets an action with
  // that same text.
  const TFormRecord& record = main->EditedForm().Record();
  ASSERT_EQ(record.MainMenu.size(), 1u);
  EXPECT_EQ(record.MainMenu[0]->Caption, u"&Tools");
  QMenuBar* bar = main->EditedForm().findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  bool shown = false;
  for (QAction* action : bar->actions()) shown = shown || action->text() == QStringLiteral("&Tools");
  EXPECT_TRUE(shown);

  // The status bar editor follows the same path: one added panel with its default text reaches the
  // record.
  WhenShown<TStatusBarForm>([](TStatusBarForm& form) {
    form.AddButton()->click();
    form.OkButton()->click();
  });
  main->EditStatusBar();
  ASSERT_EQ(main->EditedForm().Record().StatusPanels.size(), 1u);
  EXPECT_EQ(main->EditedForm().Record().StatusPanels[0].Text, u"New Panel");
}

// A picture of the editor over a small nested menu, for people to look at (KS_SCREENSHOT_DIR).
TEST(Screenshots, MenuEditor) {
  test::EnsureQtApp();
  // An unset variable gives an empty string, and the test is skipped.
  const QString folder = QString::fromLocal8Bit(std::getenv("KS_SCREENSHOT_DIR"));
  if (folder.isEmpty()) GTEST_SKIP() << "KS_SCREENSHOT_DIR is not set";
  MenuFixture f;
  TKsMenuItems menu = SampleMenu();
  TKsMenuItems recent;
  recent.push_back(Item(u"Project &1", u"", 0));
  recent.push_back(Item(u"Project &2", u"", 0));
  // Inserted at index 1, which moves Exit to index 2, so Exit gets the glyph.
  menu[0]->Items.insert(menu[0]->Items.begin() + 1, Item(u"&Recent", u"", 0, std::move(recent)));
  QImage glyph(16, 16, QImage::Format_ARGB32);
  glyph.fill(QColor(30, 120, 220));
  const QByteArray bmp = Encoded(glyph, "BMP");
  menu[0]->Items[2]->Glyph.ClassName = u"TBitmap";
  menu[0]->Items[2]->Glyph.Data.assign(bmp.begin(), bmp.end());
  // The form is built and shown directly rather than through DoMenuEdit, so no modal loop runs and
  // it can be grabbed at once.
  TMenuEditorForm form(menu, f.context);
  form.show();
  Select(form, "Exit");
  QDir().mkpath(folder);
  EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/menu-editor.png")));
}

}  // namespace
}  // namespace ks
