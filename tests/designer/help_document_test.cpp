// Help > Help Document... finds the HTML or PDF help beside the program (the compiled help of the
// original platform cannot be shown here).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "designer/HelpDocument.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

TEST(HelpDocument, TheProgramsOwnPageComesFirstThenTheShippedHelp) {
  const struct {
    std::vector<std::string> files;
    std::string found;
  } cases[] = {
      {{"KestrelStudio.chm"}, ""},
      {{"help/index.html"}, "help/index.html"},
      {{"help/index.html", "KestrelStudio.pdf"}, "KestrelStudio.pdf"},
      {{"help/index.html", "KestrelStudio.pdf", "KestrelStudio.html"}, "KestrelStudio.html"},
  };
  for (const auto& c : cases) {
    test::TempFolder temp("ks_help");
    for (const std::string& f : c.files) {
      std::filesystem::create_directories((temp.Dir() / f).parent_path());
      std::ofstream(temp.Path(f)) << "help";
    }
    const QString folder = QString::fromStdString(temp.Dir().string());
    const QString found = FindHelpDocument(folder, QStringLiteral("/opt/ks/KestrelStudio"));
    EXPECT_EQ(found, c.found.empty() ? QString() : QString::fromStdString(temp.Path(c.found)))
        << c.found;
  }
  EXPECT_TRUE(ExpectedHelpDocument(QStringLiteral("/opt/ks")).endsWith("/opt/ks/help/index.html"));
}

}  // namespace
}  // namespace ks
