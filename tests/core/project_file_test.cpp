/*
 * Tests how a project is saved to and read back from a project file. A fixture gives each test its
 * own temporary folder and can build a sample project in a context. The tests check that saving,
 * reading and saving again gives the same bytes, and that a version 0 body is read with defaults
 * and saved again as version 1. They also check header peeking and bad, newer or cut files, that
 * forms are read from the file the context holds open, and that a save which fails on a file size
 * limit changes nothing. Each test creates a RecordingSink before the calls whose user messages it
 * counts.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "core/model/ActionsStream.h"
#include "core/project/ProjectFile.h"
#include "core/project/ProjectSettings.h"
#include "stream_test_support.h"
#include "support/EveryKindForm.h"
#include "support/TempFolder.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

using test::ReadFileBytes;
using test::WriteFileBytes;

class ProjectFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }

  // A project with a first form, an every-kind form, settings and actions.
  void MakeProject(TKsContext& ctx) {
    // With these arguments the project starts with one form, so the every-kind form pushed below
    // becomes Forms[1], which is the index the tests use.
    ClearProject(ctx, true, false);
    TKestrelProject& p = ctx.Project;
    p.AppTitle = u"Sample";
    p.SecurityType = stUser;
    p.SplashScreenName = u"Form1";
    p.WebPort = 9000;
    // Six bytes, the icon size the round trip checks.
    p.AppIconFileStream = {0, 0, 1, 0, 1, 0};
    p.DBConnections.resize(1);
    p.DBConnections[0].DBConnectionName = u"Main";
    TKsAction& branch = p.OnStartActions.Add(ctIfThenElse);
    // Four levels of nesting: if, loop, if, then the else branch. The read test follows the same
    // path to reach "deep".
    branch.Actions1.Add(ctLoop).Actions1.Add(ctIfThenElse).Actions2.Add(ctMessage).Param1 = u"deep";
    p.OnExitActions.Add(ctExit);
    auto form = std::make_unique<TFormData>();
    form->FormName = u"Every";
    auto record = test::MakeEveryKindForm();
    // Holds the form's serialized record in memory (FormInfoData), which is not yet in any file.
    // An ASSERT failure here only returns from this helper; the calling test goes on.
    ASSERT_TRUE(StoreFormRecord(*form, *record));
    p.Forms.push_back(std::move(form));
  }

  // The names in the folder, sorted: a save leaves no temporary file behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // directory_iterator gives no fixed order, so the names are sorted before they are compared.
    for (const auto& entry : fs::directory_iterator(folder_.Dir()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempFolder folder_{"ks_project"};
};

// Loads the form's record through the context and serializes it again, so two forms can be
// compared as bytes. If the load fails, it records a test failure and returns empty bytes.
std::vector<std::uint8_t> FormBytes(const TKsContext& ctx, const TFormData& form) {
  auto record = LoadFormRecord(ctx, form);
  EXPECT_NE(record, nullptr);
  TStreamWriter w;
  if (record) {
    EXPECT_TRUE(WriteFormRecord(w, *record));
  }
  return w.TakeBytes();
}

TEST_F(ProjectFileTest, SavesReadsAndSavesAgainByteForByte) {
  TKsContext ctx;
  MakeProject(ctx);
  // Copied before saving, because a successful save drops the in-memory block (see the check after
  // SaveProject).
  const auto everyBlock = *ctx.Project.Forms[1]->FormInfoData;
  const std::string path = Path("p.kesprj");
  // A file beside the project whose name looks like a temporary one belongs to someone else.
  WriteFileBytes(Path("p._"), {'o', 't', 'h', 'e', 'r'});
  ASSERT_TRUE(SaveProject(ctx, path));
  EXPECT_FALSE(ctx.ProjectModified);
  EXPECT_FALSE(ctx.Project.Forms[1]->FormInfoData.has_value());  // read from the file from now on
  const auto first = ReadFileBytes(path);
  // Only the project and the foreign file remain: the save left no temporary file and did not
  // touch "p._".
  EXPECT_EQ(Names(), (std::vector<std::string>{"p._", "p.kesprj"}));
  EXPECT_EQ(ReadFileBytes(Path("p._")), (std::vector<std::uint8_t>{'o', 't', 'h', 'e', 'r'}));

  TKsContext read;
  ASSERT_TRUE(ReadProjectFile(path, read));
  const TKestrelProject& p = read.Project;
  EXPECT_EQ(p.AppTitle, u"Sample");
  EXPECT_EQ(p.SecurityType, stUser);
  EXPECT_EQ(p.WebPort, 9000u);
  EXPECT_EQ(p.AppIconFileStream.size(), 6u);
  ASSERT_EQ(p.DBConnections.size(), 1u);
  EXPECT_EQ(p.DBConnections[0].DBConnectionName, u"Main");
  EXPECT_EQ(p.OnStartActions[0].Actions1[0].Actions1[0].Actions2[0].Param1, u"deep");
  ASSERT_EQ(p.Forms.size(), 2u);
  EXPECT_EQ(p.Forms[1]->FormName, u"Every");
  // The form that ClearProject made keeps its default object name.
  EXPECT_EQ(p.Forms[0]->ObjectInfo->ObjectName, u"Unknown");
  EXPECT_EQ(p.Forms[1]->ObjectInfo->Objects.size(), ctx.Project.Forms[1]->ObjectInfo->Objects.size());
  EXPECT_EQ(FormBytes(read, *p.Forms[1]), everyBlock);
  // Reading records where the connections start in the file, so a positive value means that part
  // of the file was found.
  EXPECT_GT(read.DBConnectionsPosition, 0);

  // Saving without changes gives the same bytes, over itself and to a new name.
  ASSERT_TRUE(SaveProject(read, path));
  EXPECT_EQ(ReadFileBytes(path), first);
  ASSERT_TRUE(SaveProject(read, Path("copy.kesprj")));
  EXPECT_EQ(ReadFileBytes(Path("copy.kesprj")), first);
  // Saving under a new name makes that name the context's project file.
  EXPECT_EQ(read.ProjectFileName, Path("copy.kesprj"));
}

TEST_F(ProjectFileTest, ProjectWithoutForms) {
  TKsContext ctx;
  // With these arguments there are no forms, and the defaults checked after reading apply.
  ClearProject(ctx, false, true);
  ASSERT_TRUE(SaveProject(ctx, Path("empty.kesprj")));
  const auto bytes = ReadFileBytes(Path("empty.kesprj"));
  // The body ends with the start and exit lists (empty) and N = 0.
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 12, bytes.end()),
            std::vector<std::uint8_t>(12, 0));
  TKsContext read;
  ASSERT_TRUE(ReadProjectFile(Path("empty.kesprj"), read));
  EXPECT_TRUE(read.Project.Forms.empty());
  EXPECT_EQ(read.Project.ApplicationType, atWebStandAlone);
  EXPECT_EQ(read.Project.AppTitle, u"Web Application");
}

// A project file as an old version wrote it: body version 0, which has no security, splash, exit
// or full-screen fields, and no forms.
std::vector<std::uint8_t> VersionZeroFile(TKestrelProject& p) {
  TStreamWriter w;
  w.WriteInt32(kProjectFileMagic);
  w.WriteInt32(0);
  w.WriteString(p.AppTitle);
  w.WriteInt32(0);
  for (int i = 0; i < 3; ++i) w.WriteString(u"");
  TBinaryWriteArchive ar(w);
  ar.Version(0);
  // At version 0 the visitor leaves out the fields that only version 1 stores.
  VisitProjectSettings(ar, p, 0);
  ar("DBConnections", p.DBConnections);
  ar("AppIcon", p.AppIconFileStream);
  ar("OnStartActions", p.OnStartActions);
  ar("OnExitActions", p.OnExitActions);
  w.WriteInt32(0);
  return w.TakeBytes();
}

TEST_F(ProjectFileTest, VersionZeroBodyGetsTheDefaultsAndIsSavedAsVersionOne) {
  TKsContext made;
  ClearProject(made, false, false);
  made.Project.AppTitle = u"Old";
  WriteFileBytes(Path("v0.kesprj"), VersionZeroFile(made.Project));

  TKsContext read;
  ASSERT_TRUE(ReadProjectFile(Path("v0.kesprj"), read));
  // The stored body version stays as read until a save, and the fields the file lacked get the
  // defaults checked below.
  EXPECT_EQ(read.Project.Stored.BodyVersion, 0);
  EXPECT_EQ(read.Project.SecurityType, stNone);
  EXPECT_EQ(read.Project.SecurityUserAuthList, u"UserName,Marigold");
  EXPECT_EQ(read.Project.SecurityTitle,
            u"Please input your user name, password or authentication code.");
  EXPECT_EQ(read.Project.SplashScreenTime, 3000);
  EXPECT_EQ(read.Project.ExitFormTime, 3000);

  // Settings that only version 1 stores, given in the designer, reach the file.
  read.Project.SplashScreenName = u"Splash";
  read.Project.ExitFormTime = 5;
  read.Project.SecurityType = stUser;
  ASSERT_TRUE(SaveProject(read, Path("v0.kesprj")));
  const auto bytes = ReadFileBytes(Path("v0.kesprj"));
  // Header (magic, flag, title "Old", version, three empty strings), then the body version.
  const std::size_t bodyAt = 4 + 4 + 4 + 2 * 3 + 4 + 12;
  EXPECT_EQ(bytes[bodyAt], 1);
  EXPECT_EQ(read.Project.Stored.BodyVersion, 1);

  TKsContext again;
  ASSERT_TRUE(ReadProjectFile(Path("v0.kesprj"), again));
  EXPECT_EQ(again.Project.Stored.BodyVersion, 1);
  EXPECT_EQ(again.Project.SplashScreenName, u"Splash");
  EXPECT_EQ(again.Project.ExitFormTime, 5);
  EXPECT_EQ(again.Project.SecurityType, stUser);
  EXPECT_EQ(again.Project.AppTitle, u"Old");

  // A build writes the body the same way.
  TStreamWriter body;
  std::vector<TFormPlacement> placements;
  ASSERT_TRUE(WriteProjectBody(body, read, nullptr, u"Build", {}, placements));
  // With the stored version set back to 0, the body still matches byte for byte, so
  // WriteProjectBody writes the current layout whatever version was read.
  read.Project.Stored.BodyVersion = 0;
  TStreamWriter bodyOfOld;
  ASSERT_TRUE(WriteProjectBody(bodyOfOld, read, nullptr, u"Build", {}, placements));
  EXPECT_EQ(bodyOfOld.TakeBytes(), body.TakeBytes());
}

TEST_F(ProjectFileTest, PeekAndWrongFiles) {
  TKsContext ctx;
  ClearProject(ctx, true, true);
  // 100 units is the longest title the peek still returns. The 101-unit title below gives "[Too
  // Long]".
  ctx.Project.AppTitle = std::u16string(100, u'x');
  ASSERT_TRUE(SaveProject(ctx, Path("a.kesprj")));
  std::u16string title;
  EXPECT_EQ(PeekProjectFile(Path("a.kesprj"), &title), 1);
  EXPECT_EQ(title, std::u16string(100, u'x'));

  ctx.Project.AppTitle += u"y";
  ASSERT_TRUE(SaveProject(ctx, Path("long.kesprj")));
  EXPECT_EQ(PeekProjectFile(Path("long.kesprj"), &title), 1);
  EXPECT_EQ(title, u"[Too Long]");
  TKsContext longRead;
  EXPECT_TRUE(ReadProjectFile(Path("long.kesprj"), longRead));  // still loads

  auto negative = ReadFileBytes(Path("a.kesprj"));
  // Bytes 8 to 11 are the title's length. All 0xFF is int32 -1, and the peek treats it like a
  // title that is too long.
  negative[8] = negative[9] = negative[10] = negative[11] = 0xFF;  // title count -1
  WriteFileBytes(Path("neg.kesprj"), negative);
  EXPECT_EQ(PeekProjectFile(Path("neg.kesprj"), &title), 1);
  EXPECT_EQ(title, u"[Too Long]");
  EXPECT_EQ(PeekProjectFile(Path("missing.kesprj"), &title), -1);

  test::RecordingSink sink;
  auto wrong = ReadFileBytes(Path("a.kesprj"));
  // Flipping one bit of the magic number makes the file unrecognized for both peek and read.
  wrong[0] ^= 1;
  WriteFileBytes(Path("wrong.kesprj"), wrong);
  EXPECT_EQ(PeekProjectFile(Path("wrong.kesprj")), -1);
  TKsContext read;
  EXPECT_FALSE(ReadProjectFile(Path("wrong.kesprj"), read));
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].title, u"File Format");
  EXPECT_EQ(sink.messages[0].text, u"Invalid file format.");

  auto newer = ReadFileBytes(Path("a.kesprj"));
  // The header version follows the 100-unit title: 4 + 4 + 4 + 200 = 212. Setting it to 1 makes it
  // newer than the reader accepts.
  const std::size_t versionAt = 4 + 4 + 4 + 2 * 100;
  newer[versionAt] = 1;
  WriteFileBytes(Path("newer.kesprj"), newer);
  sink.messages.clear();
  EXPECT_FALSE(ReadProjectFile(Path("newer.kesprj"), read));
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].text,
            u"The file is too new to read, maybe you need install newest version of the software.");
  EXPECT_TRUE(read.Project.Forms.empty());

  // Every cut of a project file fails with one message.
  const auto whole = ReadFileBytes(Path("a.kesprj"));
  // Every seventh prefix length from 0, each one shorter than the file. Every cut must fail with
  // exactly one message, wherever it falls.
  for (std::size_t n = 0; n < whole.size(); n += 7) {
    WriteFileBytes(Path("cut.kesprj"), {whole.begin(), whole.begin() + n});
    sink.messages.clear();
    EXPECT_FALSE(ReadProjectFile(Path("cut.kesprj"), read)) << n;
    EXPECT_EQ(sink.messages.size(), 1u) << n;
  }
}

TEST_F(ProjectFileTest, FormsAreReadFromTheFileHeldOpen) {
  TKsContext ctx;
  MakeProject(ctx);
  ASSERT_TRUE(SaveProject(ctx, Path("p.kesprj")));
  TKsContext read;
  ASSERT_TRUE(ReadProjectFile(Path("p.kesprj"), read));
  const auto before = FormBytes(read, *read.Project.Forms[1]);
  // The path is replaced by another file; the forms still come from the one that was read.
  TKsContext other;
  ClearProject(other, true, false);
  ASSERT_TRUE(SaveProject(other, Path("p.kesprj")));
  // The replaced path does not matter: the form still loads the same bytes as before, from the
  // file the context read.
  EXPECT_EQ(FormBytes(read, *read.Project.Forms[1]), before);
}

TEST_F(ProjectFileTest, AFailedSaveLeavesTheFileAndTheProjectAsTheyWere) {
  TKsContext ctx;
  MakeProject(ctx);
  const std::string path = Path("p.kesprj");
  ASSERT_TRUE(SaveProject(ctx, path));
  const auto saved = ReadFileBytes(path);

  // A changed form, and a save whose writes hit a full disk (a file size limit).
  auto record = LoadFormRecord(ctx, *ctx.Project.Forms[1]);
  ASSERT_NE(record, nullptr);
  // 5000 UTF-16 units make about 10000 more bytes than the saved file, more than the 1000-byte
  // margin the limit leaves below.
  record->Caption = std::u16string(5000, u'c');
  ASSERT_TRUE(StoreFormRecord(*ctx.Project.Forms[1], *record));
  ctx.ProjectModified = true;
  const std::int32_t positionBefore = ctx.Project.Forms[1]->Position;

  std::vector<std::uint8_t> seenDuringSave;
  // Called by SaveProject as it progresses. It snapshots the target file mid-save to show that the
  // target stays untouched until the new file is complete.
  auto watch = [&](std::u16string_view, int, int) { seenDuringSave = ReadFileBytes(path); };
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // SIGXFSZ is ignored so that going over RLIMIT_FSIZE makes the write fail with an error instead
  // of ending the test process.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = saved.size() + 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // No ASSERT sits between setting and restoring the limit, so the limit is always put back before
  // any check can return early.
  bool ok;
  {
    test::RecordingSink sink;
    ok = SaveProject(ctx, path, watch);
    EXPECT_FALSE(sink.messages.empty());
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadFileBytes(path), saved);
  EXPECT_EQ(seenDuringSave, saved);  // the target was never touched while writing
  // On failure the context keeps its modified flag, form position and in-memory block, so nothing
  // is lost and the save can be retried.
  EXPECT_TRUE(ctx.ProjectModified);
  EXPECT_EQ(ctx.Project.Forms[1]->Position, positionBefore);
  EXPECT_TRUE(ctx.Project.Forms[1]->FormInfoData.has_value());
  EXPECT_EQ(Names(), std::vector<std::string>{"p.kesprj"});
  TKsContext read;
  EXPECT_TRUE(ReadProjectFile(path, read));

  // With room again the same save goes through.
  ASSERT_TRUE(SaveProject(ctx, path));
  EXPECT_EQ(LoadFormRecord(ctx, *ctx.Project.Forms[1])->Caption.size(), 5000u);
}

TEST_F(ProjectFileTest, CopyingABlockNeedsItsWholeLength) {
  TFormData form;
  // The block spans bytes 4 to 14 of a 12-byte source, so the copy runs out of data with ENODATA
  // and code 5521.
  form.Position = 4;
  form.Length = 10;
  std::vector<std::uint8_t> source(12, 7);
  TStreamReader reader(source);
  TStreamWriter writer;
  test::RecordingSink sink;
  EXPECT_FALSE(CopyFormBlock(writer, form, &reader));
  test::ExpectOneStreamError(sink, ENODATA, 5521);

  sink.messages.clear();
  // With no source reader, the copy fails with a one-off system error message and not a stream
  // error.
  EXPECT_FALSE(CopyFormBlock(writer, form, nullptr));
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].text, u"System Error, \"OrgStream\" Error!");

  // Bytes 4 to 12 end exactly at the source's end, so all 8 bytes (each 7) are copied.
  form.Length = 8;
  EXPECT_TRUE(CopyFormBlock(writer, form, &reader));
  EXPECT_EQ(writer.Bytes(), std::vector<std::uint8_t>(8, 7));
}

}  // namespace
}  // namespace ks
