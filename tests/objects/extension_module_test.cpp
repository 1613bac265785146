// Extension modules: a missing one is reported with the library it looked for, every time it is
// asked for, and never stops the program; the shipped ones load from the module folder.
#include <gtest/gtest.h>

#include "objects/ExtensionModule.h"
#include "objects/MediaModule.h"
#include "objects/PdfModule.h"
#include "support/QtApp.h"

namespace ks {
namespace {

TEST(ExtensionModule, AMissingModuleIsNullWithTheLibraryItLookedForAndStaysSo) {
  test::EnsureQtApp();
  for (int attempt = 0; attempt < 2; ++attempt) {
    QString error;
    EXPECT_EQ(LoadExtensionModule(QStringLiteral("nosuch"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("libks_nosuch.so"))) << error.toStdString();
  }
}

TEST(ExtensionModule, TheMediaAndPdfModulesLoadFromTheModuleFolder) {
  test::EnsureQtApp();
  QString error;
  IMediaFactory* media = MediaModule(&error);
  ASSERT_NE(media, nullptr) << error.toStdString();
  EXPECT_EQ(MediaModule(), media);  // loaded once
  IPdfFactory* pdf = PdfModule(&error);
  ASSERT_NE(pdf, nullptr) << error.toStdString();
}

}  // namespace
}  // namespace ks
