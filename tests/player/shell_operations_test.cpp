// The desktop's handlers of documents, folders and addresses as the XDG MIME associations name
// them (a desktop of our own, made in a temporary folder), their Exec= lines as argument lists,
// the original platform's result codes, and waiting for a program with the wait window while
// other windows still answer, a second wait inside the first among them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "player/DesktopServices.h"
#include "player/ShellOperations.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// Converts a UTF-8 std::string through QString into the UTF-16 strings the services take.
std::u16string U16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }

// Sets owner read, write and execute only, so the file can be run as a program.
void WriteExecutable(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
  fs::permissions(path, fs::perms::owner_all);
}

// Reads the whole file. A missing file gives an empty string, which is what a handler that never
// ran leaves.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A desktop of its own: XDG folders in a temporary folder, a handler script that writes its
// arguments (one per line) to a file, and desktop entries for it.
class OwnDesktop {
 public:
  // OverrideXdgRoots points the desktop lookups at these folders: config holds the user's
  // mimeapps.list, and data/applications holds the entries, the lower mimeapps.list and
  // mimeinfo.cache. The destructor lifts the override, so the object must outlive every call that
  // reads associations. The handler overwrites args.txt each run, one argument per line.
  explicit OwnDesktop(const test::TempFolder& temp)
      : data_(temp.Path("data")), config_(temp.Path("config")), out_(temp.Path("args.txt")) {
    fs::create_directories(data_ + "/applications");
    fs::create_directories(config_);
    OverrideXdgRoots(TXdgRoots{{QString::fromStdString(config_)}, {QString::fromStdString(data_)}});
    handler_ = temp.Path("handler.sh");
    WriteExecutable(handler_,
                    "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + out_ + "\"\n");
  }
  // nullopt lifts the override and returns lookups to the real desktop.
  ~OwnDesktop() { OverrideXdgRoots(std::nullopt); }
  // Writes a desktop entry named `id` and returns its path. The trailing action section carries
  // its own Exec=/bin/false, so a parser that took the last Exec= line instead of the main entry's
  // would yield /bin/false and fail these cases.
  std::string Entry(const std::string& id, const std::string& exec) {
    const std::string path = data_ + "/applications/" + id;
    std::ofstream(path) << "[Desktop Entry]\nType=Application\nName=" << id << "\nExec=" << exec
                        << "\n[Desktop Action x]\nExec=/bin/false\n";
    return path;
  }
  // Each call replaces the file; empty text leaves a file with no associations.
  void MimeApps(const std::string& text) { std::ofstream(config_ + "/mimeapps.list") << text; }
  // The associations of the applications' folder, below the user's.
  void LowerMimeApps(const std::string& text) {
    std::ofstream(data_ + "/applications/mimeapps.list") << text;
  }
  // Prepends the section header, so callers pass only the type lines.
  void Cache(const std::string& text) {
    std::ofstream(data_ + "/applications/mimeinfo.cache") << "[MIME Cache]\n" << text;
  }
  const std::string& Handler() const { return handler_; }
  std::string Arguments() const { return ReadAll(out_); }

 private:
  std::string data_, config_, out_, handler_;
};

// The cases cover the following: %f, %F, %u and %U take the files, and drop out when there are
// none; %i, %c and %k vanish; %% gives one %; a relative program is found on the search path. The
// quoted case is unescaped twice: the entry text "q\\"uote\\$" first becomes "q\"uote\$" as a
// string value, then, as a quoted argument, q"uote$.
TEST(ShellOperations, ExecLinesBecomeArgumentLists) {
  test::EnsureQtApp();
  test::TempFolder temp("ks_shell");
  OwnDesktop desktop(temp);
  const QString sh = QStringLiteral("/bin/sh");
  const struct {
    std::string exec;
    QStringList files;
    QStringList expected;
  } cases[] = {
      {"/bin/sh %f", {"/a b.txt"}, {sh, "/a b.txt"}},
      {"/bin/sh %F", {"/1", "/2"}, {sh, "/1", "/2"}},
      {"/bin/sh %U --x", {}, {sh, "--x"}},
      {"/bin/sh --file=%u %i %c %k", {"/f"}, {sh, "--file=/f"}},
      {"/bin/sh \"two words\" 100%% \"q\\\\\"uote\\\\$\"",
       {},
       {sh, "two words", "100%", "q\"uote$"}},
      {"sh -c", {}, {QStandardPaths::findExecutable("sh"), "-c"}},  // from the search path
  };
  for (const auto& c : cases) {
    // The same entry file is rewritten for each case.
    const std::string entry = desktop.Entry("case.desktop", c.exec);
    EXPECT_EQ(DesktopEntryCommand(QString::fromStdString(entry), c.files), c.expected) << c.exec;
  }
  // A missing program, an unclosed quote and an empty Exec each give an empty list.
  for (const std::string bad : {"/no/such/program %f", "\"/bin/sh", ""})
    EXPECT_TRUE(DesktopEntryCommand(QString::fromStdString(desktop.Entry("bad.desktop", bad)), {})
                    .isEmpty())
        << bad;
}

TEST(ShellOperations, DocumentsOpenWithTheHandlerTheAssociationsName) {
  test::EnsureQtApp();
  test::TempFolder temp("ks_shell");
  OwnDesktop desktop(temp);
  desktop.Entry("mine.desktop", desktop.Handler() + " --open %f");
  desktop.Entry("other.desktop", desktop.Handler() + " --other %f");
  desktop.Entry("cached.desktop", desktop.Handler() + " --cached %F");
  const std::string document = temp.Path("notes.txt");
  std::ofstream(document) << "text";
  TKsContext context;
  TDesktopServices services(context);

  struct Case {
    const char* what;
    std::string mimeApps, lowerMimeApps, cache, expectedArgs;
  };
  // Makes mine.desktop the default, used as the lower folder's list or as the user's.
  const std::string mineDefault = "[Default Applications]\ntext/plain=mine.desktop\n";
  // The cases, in order: missing.desktop is skipped for the next default in the list; the user's
  // default outranks the lower list; a removed association cancels the lower default, and the
  // added one is used instead; the cache serves when no list names a handler; run.sh, which has no
  // entry of its own, opens with mine.desktop, named only for text/plain.
  const Case cases[] = {
      {"the default", "[Default Applications]\ntext/plain=missing.desktop;mine.desktop;\n", "", "",
       "--open\n" + document + "\n"},
      {"the user's default before the lower one's",
       "[Default Applications]\ntext/plain=other.desktop\n", mineDefault, "",
       "--other\n" + document + "\n"},
      {"a default the user removed gives way to an added one",
       "[Removed Associations]\ntext/plain=mine.desktop\n"
       "[Added Associations]\ntext/plain=other.desktop\n",
       mineDefault, "", "--other\n" + document + "\n"},
      {"the installed applications' cache", "", "", "text/plain=cached.desktop;\n",
       "--cached\n" + document + "\n"},
      {"a parent type's handler", mineDefault, "", "", "--open\n" + temp.Path("run.sh") + "\n"},
  };
  // The script has its execute bits but no #!, so it is opened as a document rather than run.
  WriteExecutable(temp.Path("run.sh"), "echo not run\n");  // a script, yet not a program: no #!
  for (const Case& c : cases) {
    desktop.MimeApps(c.mimeApps);
    desktop.LowerMimeApps(c.lowerMimeApps);
    desktop.Cache(c.cache);
    // Removed so that a case whose handler never ran reads as empty rather than as the previous
    // case's output.
    fs::remove(temp.Path("args.txt"));
    const std::string target =
        std::string(c.what) == "a parent type's handler" ? temp.Path("run.sh") : document;
    // The true argument waits for the handler to finish, so args.txt is complete when it is read
    // just below.
    EXPECT_EQ(services.ShellExecute(u"open", U16(target), u"", u"", 1, true), kShellWaitedOk)
        << c.what;
    EXPECT_EQ(desktop.Arguments(), c.expectedArgs) << c.what;
  }
  // The lists still hold the last case's mineDefault, so text/plain resolves to mine.desktop,
  // whose program is the handler script.
  EXPECT_EQ(services.FindExecutable(U16(document), u""), U16(desktop.Handler()));
  // Nothing names a handler: a document is not opened, and waiting for it says so.
  desktop.MimeApps("");
  desktop.LowerMimeApps("");
  desktop.Cache("");
  // With no handler anywhere, the waited open reports kShellWaitNoAssociation instead of starting
  // anything.
  EXPECT_EQ(services.ShellExecute(u"open", U16(document), u"", u"", 1, true),
            kShellWaitNoAssociation);
  EXPECT_EQ(services.FindExecutable(U16(document), u""), u"");
}

// Each cause has its own code: a missing file, a missing folder on the path, a file without
// execute permission, and a folder given as the program. An existing program gives 0.
TEST(ShellOperations, WhatStandsInTheWayGivesThePlatformsCode) {
  test::EnsureQtApp();
  test::TempFolder temp("ks_shell");
  std::ofstream(temp.Path("plain")) << "x";
  fs::permissions(temp.Path("plain"), fs::perms::owner_read | fs::perms::owner_write);
  const struct {
    std::string program;
    std::int32_t code;
  } cases[] = {
      {temp.Path("missing"), kShellFileNotFound},
      {temp.Path("no-folder/missing"), kShellPathNotFound},
      {temp.Path("plain"), kShellAccessDenied},
      {temp.Dir().string(), kShellAccessDenied},
      {"/bin/sh", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StartFailureCode(QString::fromStdString(c.program)), c.code) << c.program;
    if (c.code != 0) {
      // Starting a failing program returns the same code that StartFailureCode predicted.
      EXPECT_EQ(StartCommand({QString::fromStdString(c.program)}, {}, true), c.code) << c.program;
    }
  }
  // The program exists, but the missing working folder still gives kShellPathNotFound.
  EXPECT_EQ(StartCommand({"/bin/sh", "-c", "true"}, QString::fromStdString(temp.Path("no-folder")),
                         false),
            kShellPathNotFound);
}

// While a waited program runs, the wait window shows, another window's button still runs what
// it is connected to, and that may wait for a program of its own.
TEST(ShellOperations, WaitingKeepsTheWindowsAnswering) {
  // The outer script sleeps 0.8 s. At 200 ms the timer clicks the button in the middle of that
  // wait, and the click starts an inner wait of 0.1 s. The log must read inner, then outer, and
  // the events must nest, which shows that the inner wait finishes inside the outer one.
  test::EnsureQtApp();
  test::TempFolder temp("ks_shell");
  const std::string slow = temp.Path("slow.sh");
  WriteExecutable(slow, "#!/bin/sh\nsleep \"$1\"\necho \"$2\" >> \"" + temp.Path("log") + "\"\n");
  QPushButton button(QStringLiteral("Other"));
  button.show();
  std::vector<std::string> events;
  bool sawWaitWindow = false;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      for (QLabel* label : w->findChildren<QLabel*>())
        if (w->isVisible() && label->text() == QStringLiteral("Please Wait..."))
          sawWaitWindow = true;
    events.push_back("click");
    EXPECT_EQ(StartCommand({QString::fromStdString(slow), "0.1", "inner"}, {}, true),
              kShellWaitedOk);
    events.push_back("inner done");
  });
  // The timer can fire only if the waiting StartCommand below keeps processing events.
  QTimer::singleShot(200, &button, [&] { button.click(); });
  EXPECT_EQ(StartCommand({QString::fromStdString(slow), "0.8", "outer"}, {}, true), kShellWaitedOk);
  events.push_back("outer done");
  EXPECT_TRUE(sawWaitWindow);
  EXPECT_EQ(events, (std::vector<std::string>{"click", "inner done", "outer done"}));
  EXPECT_EQ(ReadAll(temp.Path("log")), "inner\nouter\n");
}

}  // namespace
}  // namespace ks
