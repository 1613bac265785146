// The status bar panels editor and the ListView column editor: rows of caption, alignment and
// width, written back only on OK after a change; columns that were there keep what the dialog
// does not show.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QDir>
#include <cstdlib>
#include <functional>

#include "DialogScript.h"
#include "designer/PanelsEditorDialog.h"

namespace ks {
namespace {

using test::WhenShown;

// Three panels that every case starts from as a fresh copy. Results are compared by value against
// this list, so a case that changes nothing must return exactly these three.
std::vector<TKsStatusPanel> SamplePanels() {
  return {{taLeftJustify, u"Ready", 120}, {taRightJustify, u"Line 1", 60}, {taCenter, u"INS", 40}};
}

// The list as "caption|alignment|width" lines.
QStringList Texts(QTreeWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    // Columns 0, 1 and 2 hold the caption, the alignment name and the width, so the first sample
    // panel reads "Ready|Left|120".
    rows << item->text(0) + QLatin1Char('|') + item->text(1) + QLatin1Char('|') + item->text(2);
  }
  return rows;
}

// WhenShown is armed before EditStatusBar opens the dialog. When the form appears, the script runs
// on it and then OK is clicked, or Cancel when ok is false, so the call can return. The result is
// whatever EditStatusBar reports: the tests expect true only when the panels were written back.
bool EditPanels(std::vector<TKsStatusPanel>& panels, std::function<void(TStatusBarForm&)> script,
                bool ok = true) {
  // The script and flag are captured by value, so the callback does not depend on the caller's
  // locals once it fires.
  WhenShown<TStatusBarForm>([script, ok](TStatusBarForm& form) {
    script(form);
    (ok ? form.OkButton() : form.CancelButton())->click();
  });
  return EditStatusBar(panels, nullptr);
}

void SelectRow(TPanelsEditorForm& form, int row) {
  // topLevelItem gives nullptr for a row that does not exist, and setting that as current clears
  // the selection.
  form.List()->setCurrentItem(form.List()->topLevelItem(row));
}

// Choosing a row fills the caption, alignment and width editors. With no current row, the per-row
// editors and Delete turn off, while Clear stays on because rows remain. Since nothing was edited,
// the call returns false and leaves the panels unchanged.
TEST(PanelsEditor, LoadsRowsAndFillsTheEditorsOfTheSelectedOne) {
  std::vector<TKsStatusPanel> panels = SamplePanels();
  EXPECT_FALSE(EditPanels(panels, [](TStatusBarForm& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Status Bar Panels Editor"));
    EXPECT_EQ(Texts(form.List()),
              QStringList({"Ready|Left|120", "Line 1|Right|60", "INS|Center|40"}));
    SelectRow(form, 2);
    EXPECT_EQ(form.CaptionEdit()->text(), QStringLiteral("INS"));
    EXPECT_EQ(form.AlignmentCombo()->currentText(), QStringLiteral("Center"));
    EXPECT_EQ(form.WidthSpin()->value(), 40);
    EXPECT_TRUE(form.CaptionEdit()->isEnabled());
    EXPECT_TRUE(form.DeleteButton()->isEnabled());
    form.List()->setCurrentItem(nullptr);
    EXPECT_FALSE(form.CaptionEdit()->isEnabled());
    EXPECT_FALSE(form.WidthSpin()->isEnabled());
    EXPECT_FALSE(form.DeleteButton()->isEnabled());
    EXPECT_TRUE(form.ClearButton()->isEnabled());
    EXPECT_FALSE(form.Changed());  // selecting and filling are no edits
  }));
  EXPECT_EQ(panels, SamplePanels());
}

TEST(PanelsEditor, PanelsChangeOnlyOnOkAfterAnEdit) {
  struct Case {
    const char* what;
    std::function<void(TStatusBarForm&)> script;
    bool ok;
    std::vector<TKsStatusPanel> result;
  };
  // The expected return of each case is derived from its result, not listed separately. "alignment
  // right" selects nothing yet changes "Ready", so the dialog opens with row 0 current. "add"
  // appends "New Panel", Left, 100 as row 3 and makes it current.
  const Case cases[] = {
      {"nothing", [](TStatusBarForm&) {}, true, SamplePanels()},
      {"cancel after add", [](TStatusBarForm& form) { form.AddButton()->click(); }, false,
       SamplePanels()},
      {"add",
       [](TStatusBarForm& form) {
         form.AddButton()->click();
         EXPECT_EQ(form.List()->currentItem(), form.List()->topLevelItem(3));
         EXPECT_EQ(form.CaptionEdit()->text(), QStringLiteral("New Panel"));
       },
       true,
       {{taLeftJustify, u"Ready", 120}, {taRightJustify, u"Line 1", 60}, {taCenter, u"INS", 40},
        {taLeftJustify, u"New Panel", 100}}},
      {"edit the second row",
       [](TStatusBarForm& form) {
         SelectRow(form, 1);
         form.CaptionEdit()->setText("Col 7");
         form.AlignmentCombo()->setCurrentText("Center");
         form.WidthSpin()->setValue(75);
         EXPECT_EQ(Texts(form.List())[1], QStringLiteral("Col 7|Center|75"));
       },
       true,
       {{taLeftJustify, u"Ready", 120}, {taCenter, u"Col 7", 75}, {taCenter, u"INS", 40}}},
      {"alignment right",
       [](TStatusBarForm& form) { form.AlignmentCombo()->setCurrentText("Right"); }, true,
       {{taRightJustify, u"Ready", 120}, {taRightJustify, u"Line 1", 60},
        {taCenter, u"INS", 40}}},
      {"delete",
       [](TStatusBarForm& form) {
         SelectRow(form, 0);
         form.DeleteButton()->click();
       },
       true, {{taRightJustify, u"Line 1", 60}, {taCenter, u"INS", 40}}},
      {"clear",
       [](TStatusBarForm& form) {
         // After Clear there is no row left to delete or edit, so Clear, Delete and the caption
         // editor are all disabled, and OK writes an empty list.
         form.ClearButton()->click();
         EXPECT_FALSE(form.ClearButton()->isEnabled());
         EXPECT_FALSE(form.DeleteButton()->isEnabled());
         EXPECT_FALSE(form.CaptionEdit()->isEnabled());
       },
       true, {}},
  };
  for (const Case& c : cases) {
    std::vector<TKsStatusPanel> panels = SamplePanels();
    // For example, "nothing" and "cancel after add" both give SamplePanels(), so changed is false.
    // "clear" gives {}, so it is true.
    const bool changed = c.result != SamplePanels();
    EXPECT_EQ(EditPanels(panels, c.script, c.ok), changed) << c.what;
    EXPECT_EQ(panels, c.result) << c.what;
  }
}

// QSpinBox::setValue clamps to its range, so 0 and -5 are stored as 1, and 10000 and 123456 as
// 9999. Every typed value differs from the starting 120, so each case writes back.
TEST(PanelsEditor, WidthStaysWithinOneTo9999) {
  struct Case {
    int typed;
    std::int32_t stored;
  };
  const Case cases[] = {{0, 1}, {-5, 1}, {1, 1}, {9999, 9999}, {10000, 9999}, {123456, 9999}};
  for (const Case& c : cases) {
    std::vector<TKsStatusPanel> panels = SamplePanels();
    EditPanels(panels, [&c](TStatusBarForm& form) {
      EXPECT_EQ(form.WidthSpin()->minimum(), 1);
      EXPECT_EQ(form.WidthSpin()->maximum(), 9999);
      form.WidthSpin()->setValue(c.typed);
    });
    // Row 0 is current when the dialog opens, so the width edit lands on the first panel.
    EXPECT_EQ(panels[0].Width, c.stored) << c.typed;
  }
}

// Each column gets index-specific values in the fields the dialog does not show. After a delete
// and a rename, the test can then tell whether each surviving column kept its own hidden fields or
// took those of the row position it moved to.
TEST(ListColumnEditor, ColumnsKeepWhatTheDialogDoesNotShow) {
  std::vector<TListViewColumn> columns(3);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    TListViewColumn& c = columns[i];
    // The captions are ColA, ColB and ColC.
    c.Caption = u"Col" + std::u16string(1, char16_t(u'A' + i));
    // Alignments 0, 1 and 2 are listed as Left, Right and Center.
    c.Alignment = static_cast<std::uint8_t>(i);
    c.AutoSize = i == 1;
    c.ImageIndex = static_cast<std::int32_t>(10 + i);
    c.MaxWidth = static_cast<std::int32_t>(300 + i);
    c.MinWidth = static_cast<std::int32_t>(20 + i);
    c.Tag = static_cast<std::int32_t>(7 + i);
    c.Width = 80;
  }
  const std::vector<TListViewColumn> before = columns;
  WhenShown<TListColumnForm>([](TListColumnForm& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ListView Column Editor"));
    EXPECT_EQ(Texts(form.List()), QStringList({"ColA|Left|80", "ColB|Right|80", "ColC|Center|80"}));
    SelectRow(form, 0);
    // After this delete, row 1 is the former ColC, which is the row the rename reaches.
    form.DeleteButton()->click();  // ColB and ColC move up a row
    SelectRow(form, 1);
    form.CaptionEdit()->setText("Renamed");
    form.AddButton()->click();
    EXPECT_EQ(Texts(form.List()).back(), QStringLiteral("New Column|Left|100"));
    form.OkButton()->click();
  });
  ASSERT_TRUE(EditListViewColumn(columns, nullptr));
  ASSERT_EQ(columns.size(), 3u);
  // Compares every field except Caption, which is checked on its own.
  auto same = [](const TListViewColumn& a, const TListViewColumn& b) {
    return a.AutoSize == b.AutoSize && a.ImageIndex == b.ImageIndex && a.MaxWidth == b.MaxWidth &&
           a.MinWidth == b.MinWidth && a.Tag == b.Tag && a.Alignment == b.Alignment &&
           a.Width == b.Width;
  };
  EXPECT_EQ(columns[0].Caption, u"ColB");
  // ColB, now first, still carries the ImageIndex, MaxWidth, MinWidth and Tag it had at index 1.
  EXPECT_TRUE(same(columns[0], before[1]));
  EXPECT_EQ(columns[1].Caption, u"Renamed");
  EXPECT_TRUE(same(columns[1], before[2]));
  // A default-constructed column supplies the expected hidden fields of the column that Add
  // created.
  const TListViewColumn fresh;
  EXPECT_EQ(columns[2].Caption, u"New Column");
  EXPECT_EQ(columns[2].Width, 100);
  EXPECT_EQ(columns[2].Alignment, 0);
  EXPECT_EQ(columns[2].ImageIndex, fresh.ImageIndex);
  EXPECT_EQ(columns[2].AutoSize, fresh.AutoSize);

  // Cancel leaves the columns as they were.
  columns = before;
  WhenShown<TListColumnForm>([](TListColumnForm& form) {
    form.ClearButton()->click();
    form.CancelButton()->click();
  });
  EXPECT_FALSE(EditListViewColumn(columns, nullptr));
  EXPECT_EQ(columns.size(), 3u);
  // 9 is ColC's Tag, 7 + 2, so the Clear was discarded along with the rest.
  EXPECT_EQ(columns[2].Tag, 9);
}

// A picture of the status bar editor for people to look at (KS_SCREENSHOT_DIR).
TEST(Screenshots, StatusBarEditor) {
  test::EnsureQtApp();
  // An unset variable gives an empty folder name, and the test then skips.
  const QString folder = QString::fromLocal8Bit(std::getenv("KS_SCREENSHOT_DIR"));
  if (folder.isEmpty()) GTEST_SKIP() << "KS_SCREENSHOT_DIR is not set";
  std::vector<TPanelRow> rows;
  const std::vector<TKsStatusPanel> panels = SamplePanels();
  for (std::size_t i = 0; i < panels.size(); ++i) {
    const TKsStatusPanel& panel = panels[i];
    // The last field of each row is that panel's index in the panel list.
    rows.push_back({panel.Text, static_cast<std::uint8_t>(panel.Alignment), panel.Width, int(i)});
  }
  TStatusBarForm form(TPanelsEditorForm::TKind::StatusPanels, rows);
  form.show();
  SelectRow(form, 1);
  QDir().mkpath(folder);
  // mkpath creates any missing parent folders. save returns false if the image cannot be written.
  EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/status-bar-editor.png")));
}

}  // namespace
}  // namespace ks
