// A seeded random user drives the real main window on Qt's offscreen platform: clicks on any
// tree node, palette placements, drags and keys on the surface, inspector edits with valid and
// invalid text (and answered dialogs), the edit and form commands, undo and redo, form switches
// and saves. After each step the project must still write and read back, and the tree, the
// surface and the inspector must name the same objects.
//
// The seeds below run in CI (and under AddressSanitizer by scripts/asan.sh); each crash a long
// run finds becomes one of them. KS_MONKEY_SEEDS ("1,2,3" or "100-199") and KS_MONKEY_STEPS
// replace them: scripts/monkey.sh runs long ones. KS_MONKEY_TRACE prints each step.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <random>

#include "core/project/ProjectFile.h"
#include "core/stream/StreamReader.h"
#include "designer/EditForm.h"
#include "designer/FakeInspectorDialogs.h"
#include "designer/Inspector.h"
#include "designer/MainForm.h"
#include "designer/ProjectTree.h"
#include "designer/shell_fixture.h"
#include "player/KestrelForm.h"

namespace ks {
namespace {

// The seeds that CI runs, with the steps of each.
constexpr unsigned kCiSeeds[] = {1, 2, 3};
constexpr int kCiSteps = 400;

std::vector<unsigned> Seeds() {
  const QString seedList = qEnvironmentVariable("KS_MONKEY_SEEDS");
  if (seedList.isEmpty()) return {std::begin(kCiSeeds), std::end(kCiSeeds)};
  std::vector<unsigned> seeds;
  for (const QString& part : seedList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QStringList range = part.split(QLatin1Char('-'));
    const unsigned first = range[0].toUInt();
    const unsigned last = range.size() > 1 ? range[1].toUInt() : first;
    for (unsigned s = first; s <= last; ++s) seeds.push_back(s);
  }
  return seeds;
}

int Steps() {
  bool ok = false;
  const int steps = qEnvironmentVariableIntValue("KS_MONKEY_STEPS", &ok);
  return ok && steps > 0 ? steps : kCiSteps;
}

class Monkey : public test::ShellFixture {
 protected:
  Monkey() {
    context.ProjectFileName = (dir.path() + QStringLiteral("/monkey.kesprj")).toStdString();
    dialogs.Text = [this](const QString&, QString& text) {
      text += QStringLiteral("x");
      return Chance(2);
    };
    dialogs.Actions = [this](TKsActions& actions, bool, const QString&) {
      const auto& forms = context.Project.Forms;
      TKsAction& action = actions.Add(ctGoToForm);
      action.Param1 = forms.empty() ? u"Nowhere" : forms[Pick(forms.size())]->FormName;
      return true;
    };
    main->Inspector()->SetDialogs(dialogs);
    main->resize(1200, 800);
    main->show();
    QApplication::processEvents();
  }
  ~Monkey() override { main->hide(); }

  std::size_t Pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }
  bool Chance(int oneIn) { return Pick(static_cast<std::size_t>(oneIn)) == 0; }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  TEditForm& Surface() const { return *static_cast<TEditForm*>(main->DesignArea()->widget()); }
  QPoint SurfacePoint() {
    const QSize size = Surface().size();
    return QPoint(Between(0, std::max(1, size.width() - 1)), Between(0, std::max(1, size.height() - 1)));
  }

  std::vector<QTreeWidgetItem*> TreeNodes() const {
    std::vector<QTreeWidgetItem*> nodes;
    std::function<void(QTreeWidgetItem*)> add = [&](QTreeWidgetItem* node) {
      nodes.push_back(node);
      for (int i = 0; i < node->childCount(); ++i) add(node->child(i));
    };
    if (QTreeWidgetItem* top = main->Tree()->topLevelItem(0)) add(top);
    return nodes;
  }

  void Trigger(const char* name) {
    if (QAction* action = main->Action(QString::fromLatin1(name))) action->trigger();
  }

  QString InspectorText() {
    static const char* const texts[] = {"0", "1", "42", "-5", "300", "99999", "abc", "", "12a",
                                        "Form1", "A.B", "  x  ", "1.5", "True", "False"};
    return QString::fromLatin1(texts[Pick(std::size(texts))]);
  }

  // One random user action; `what` says which, for the failure message.
  void Step(QString& what) {
    const int kind = static_cast<int>(Pick(14));
    TInspector& inspector = *main->Inspector();
    switch (kind) {
      case 0:
      case 1: {  // a click on any node of the tree
        const auto nodes = TreeNodes();
        if (nodes.empty()) return;
        QTreeWidgetItem* node = nodes[Pick(nodes.size())];
        what = QStringLiteral("tree click on ") + node->text(0);
        main->Tree()->setCurrentItem(node);
        return;
      }
      case 2: {  // a palette placement
        std::vector<QAction*> kinds;
        for (QAction* a : main->Palette()->actions())
          if (a->isCheckable() && a->isVisible() && a->text() != QStringLiteral("Select")) kinds.push_back(a);
        if (kinds.empty() || !Surface().isVisible()) return;
        QAction* a = kinds[Pick(kinds.size())];
        const QPoint at = SurfacePoint();
        what = QStringLiteral("place ") + a->text();
        a->setChecked(true);
        QTest::mouseClick(&Surface(), Qt::LeftButton, {}, at);
        main->ResetPalette();
        return;
      }
      case 3: {  // a drag on the surface
        if (!Surface().isVisible()) return;
        QPoint at = SurfacePoint();
        what = QStringLiteral("drag");
        QTest::mousePress(&Surface(), Qt::LeftButton, {}, at);
        for (int i = Between(1, 6); i > 0; --i) {
          at += QPoint(Between(-30, 30), Between(-30, 30));
          QTest::mouseMove(&Surface(), at);
        }
        QTest::mouseRelease(&Surface(), Qt::LeftButton, {}, at);
        return;
      }
      case 4:
      case 5: {  // an inspector edit
        if (inspector.RowCount() == 0) return;
        const int row = static_cast<int>(Pick(static_cast<std::size_t>(inspector.RowCount())));
        what = QStringLiteral("inspector ") + QString::fromStdU16String(inspector.RowName(row));
        if (!inspector.RowEnabled(row)) return;
        const std::vector<std::u16string> picks = inspector.PickList(row);
        if (inspector.LineEditOf(row)) {
          const QString text = InspectorText();
          what += QStringLiteral(" = ") + text;
          inspector.SetValueText(row, text.toStdU16String());
        } else if (!picks.empty()) {
          inspector.SetValueText(row, picks[Pick(picks.size())]);
        } else if (Chance(2)) {
          switch (inspector.Def(row).Kind) {
            case TRowKind::Text: case TRowKind::Editor: case TRowKind::Actions:
            case TRowKind::Command:
              inspector.PressEditor(row);
              break;
            default:
              break;
          }
        }
        return;
      }
      case 6: {  // keys on the surface
        if (!Surface().isVisible()) return;
        static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                       Qt::Key_Delete};
        const Qt::Key key = keys[Pick(std::size(keys))];
        const Qt::KeyboardModifiers mods = Chance(2) ? Qt::ControlModifier : Qt::ShiftModifier;
        what = QStringLiteral("key %1").arg(key);
        Surface().setFocus();
        QTest::keyClick(&Surface(), key, mods);
        return;
      }
      case 7:
      case 8: {  // an edit command
        static const char* const commands[] = {"Cut", "Copy", "Paste", "Duplicate", "Delete",
                                               "Align to Grid", "Align Left", "Align Middle",
                                               "Bring to Front", "Send to Back"};
        const char* command = commands[Pick(std::size(commands))];
        what = QString::fromLatin1(command);
        Trigger(command);
        return;
      }
      case 9: {  // undo or redo, by menu or by key
        const bool undo = !Chance(3);
        what = undo ? QStringLiteral("undo") : QStringLiteral("redo");
        if (Chance(2))
          Trigger(undo ? "Undo" : "Redo");
        else
          QTest::keyClick(main->Tree(), undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
        return;
      }
      case 10: {  // a form command
        static const char* const commands[] = {"Add Form", "Duplicate Form", "Delete Form",
                                               "Move Up", "Move Down"};
        const char* command = commands[Pick(std::size(commands))];
        what = QString::fromLatin1(command);
        prompts.Answers = {Chance(2) ? TMessageAnswer::Yes : TMessageAnswer::No};
        Trigger(command);
        prompts.Answers.clear();
        return;
      }
      case 11: {  // a form switch
        const std::size_t forms = context.Project.Forms.size();
        what = QStringLiteral("select form");
        main->SelectForm(static_cast<int>(Pick(forms)));
        return;
      }
      case 12: {  // the wheel over the inspector
        if (inspector.RowCount() == 0) return;
        const int row = static_cast<int>(Pick(static_cast<std::size_t>(inspector.RowCount())));
        what = QStringLiteral("wheel");
        if (QWidget* cell = inspector.cellWidget(row, 1)) {
          const QPointF at(2, 2);
          QWheelEvent wheel(at, cell->mapToGlobal(at), QPoint(), QPoint(0, Chance(2) ? 120 : -120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
          QApplication::sendEvent(cell, &wheel);
        }
        return;
      }
      default:  // a save
        what = QStringLiteral("save");
        main->Save();
        return;
    }
  }

  // The tree's nodes below the edited form stand for the edited form's records, in order.
  void ExpectTreeFollowsRecords(const QTreeWidgetItem* node, const TKsObject& record,
                                const QString& what) {
    ASSERT_EQ(node->childCount(), static_cast<int>(record.Objects.size())) << what.toStdString();
    for (int i = 0; i < node->childCount(); ++i) {
      const TKsObject& child = *record.Objects[static_cast<std::size_t>(i)];
      ASSERT_EQ(NodeObject(node->child(i)), &child) << what.toStdString();
      ASSERT_EQ(node->child(i)->text(0), QString::fromStdU16String(child.ObjectName));
      ASSERT_NE(child.ObjectControl, nullptr) << what.toStdString();
      ExpectTreeFollowsRecords(node->child(i), child, what);
    }
  }

  void Check(const QString& what) {
    const std::string where = what.toStdString();
    // The project writes and reads back: its settings and every form block.
    main->Checkpoint();
    const TProjectSnapshot& now = main->History().Current();
    ASSERT_TRUE(now.Settings) << where;
    {
      TKsContext back;
      TStreamReader reader(*now.Settings);
      ASSERT_TRUE(ReadProjectBody(reader, back, false)) << where;
    }
    ASSERT_EQ(now.Forms.size(), context.Project.Forms.size()) << where;
    for (const TFormSnapshot& form : now.Forms) {
      if (!form.Block) continue;
      TStreamReader reader(*form.Block);
      ASSERT_NE(ReadFormRecord(reader), nullptr) << where;
      ASSERT_EQ(reader.Position(), form.Block->size()) << where;
    }
    // The tree names the forms and, below the edited one, its objects.
    QTreeWidgetItem* project = main->Tree()->topLevelItem(0);
    ASSERT_NE(project, nullptr) << where;
    ASSERT_EQ(project->childCount(), static_cast<int>(context.Project.Forms.size())) << where;
    for (int i = 0; i < project->childCount(); ++i)
      ASSERT_EQ(NodeForm(project->child(i)), context.Project.Forms[static_cast<std::size_t>(i)].get());
    const int edited = main->EditedFormIndex();
    if (edited >= 0) {
      ASSERT_NO_FATAL_FAILURE(
          ExpectTreeFollowsRecords(project->child(edited), main->EditedForm().Root(), what));
    }
    // The inspector shows the selected object's name; the surface shows only for an edited form.
    TInspector& inspector = *main->Inspector();
    QTreeWidgetItem* current = main->Tree()->currentItem();
    if (TKsObject* object = NodeObject(current)) {
      const int name = inspector.FindRow(u"Name");
      ASSERT_GE(name, 0) << where;
      ASSERT_EQ(inspector.ValueText(name), object->ObjectName) << where;
    }
    if (edited < 0) {
      ASSERT_TRUE(Surface().isHidden()) << where;
    }
  }

  std::mt19937 random;
  test::FakeInspectorDialogs dialogs;
};

TEST_F(Monkey, SeededRunsKeepTheProjectAndTheViewsConsistent) {
  const int steps = Steps();
  const bool trace = qEnvironmentVariableIsSet("KS_MONKEY_TRACE");  // each step on stderr
  for (unsigned seed : Seeds()) {
    random.seed(seed);
    prompts.Answers.clear();
    for (int step = 0; step < steps; ++step) {
      QString what;
      // Windows that a step opens for an answer (the menu and status bar editors, opened by a
      // click on their strips) are cancelled, as a user closing them would.
      QString dialogs;
      QTimer closer;
      QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
          dialogs += QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(' ');
          modal->close();
        }
      });
      closer.start(100);
      Step(what);
      closer.stop();
      if (!dialogs.isEmpty()) what += QStringLiteral(" (closed ") + dialogs.trimmed() + QLatin1Char(')');
      if (trace) std::fprintf(stderr, "monkey %u %d %s\n", seed, step, qPrintable(what));
      QApplication::processEvents();
      ASSERT_NO_FATAL_FAILURE(
          Check(QStringLiteral("seed %1 step %2: %3").arg(seed).arg(step).arg(what)));
    }
    // Every seed ends saved and read back by a fresh reader.
    main->MarkProjectChanged(true);
    ASSERT_TRUE(main->Save()) << "seed " << seed;
    TKsContext back;
    ASSERT_TRUE(ReadProjectFile(context.ProjectFileName, back)) << "seed " << seed;
    EXPECT_EQ(back.Project.Forms.size(), context.Project.Forms.size());
  }
}

}  // namespace
}  // namespace ks
