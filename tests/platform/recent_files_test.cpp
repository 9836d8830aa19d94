// The recent-file list as the File menu shows it: after every change, the frame's host is
// told, and what it reads then is the list that its labels open.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/commands.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/frame.h"
#include "platform/host.h"
#include "platform/winapp.h"
#include "tests/support/fake_window.h"

namespace {

class RecentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of each test's own, named as the document's path names it.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder = std::filesystem::path(::testing::TempDir() + "/recent_files_" + name).lexically_normal().string();
    std::filesystem::create_directories(folder);
    kept = folder + "/kept.vel";
    missing = folder + "/missing.vel";
    std::FILE* file = std::fopen(kept.c_str(), "w");
    ASSERT_NE(nullptr, file);
    std::fclose(file);
    // The list as an earlier run left it: a file since deleted, then one that still exists.
    host.settings["Recent File List/File1"] = missing;
    host.settings["Recent File List/File2"] = kept;
    char* argv[] = {const_cast<char*>("veltrom")};
    app.AttachHost(&host, 1, argv);
    app.LoadStdProfileSettings(4);
    app.AddDocTemplate(new CSingleDocTemplate(128, RuntimeClassOf<PlainDoc>(), RuntimeClassOf<PlainFrame>(),
                                              RuntimeClassOf<PlainView>()));
  }
  void TearDown() override {
    app.CloseAll();
    std::filesystem::remove_all(folder);
  }
  std::vector<std::string> List() const {
    std::vector<std::string> files;
    for (int i = 0; i < app.GetRecentFileList()->GetCount(); ++i) files.push_back((*app.GetRecentFileList())[i]);
    return files;
  }

  std::string folder, kept, missing;
  FakeAppHost host;
  CWinApp app;
};

TEST_F(RecentFilesTest, DocumentOpenedFromTheCommandLineShowsInTheMenuOfItsNewFrame) {
  CCommandLineInfo info;
  info.m_nShellCommand = CCommandLineInfo::FileOpen;
  info.m_strFileName = kept;
  ASSERT_TRUE(app.ProcessShellCommand(info));
  ASSERT_EQ(1u, host.frames.size());
  EXPECT_EQ((std::vector<std::string>{kept, missing}), List());
  EXPECT_EQ(List(), host.frames[0]->recentFiles);
}

TEST_F(RecentFilesTest, FailedOpenOfALabelTakesItOutOfTheMenu) {
  CCommandLineInfo info;
  ASSERT_TRUE(app.ProcessShellCommand(info));  // a new document
  ASSERT_EQ(1u, host.frames.size());
  ASSERT_EQ((std::vector<std::string>{missing, kept}), host.frames[0]->recentFiles);
  EXPECT_TRUE(app.OnCmdMsg(ID_FILE_MRU_FILE1, nullptr));  // the deleted file: refused
  EXPECT_EQ(1u, host.messages.size());
  EXPECT_EQ((std::vector<std::string>{kept}), List());
  EXPECT_EQ(List(), host.frames[0]->recentFiles);
  EXPECT_EQ(0u, host.settings.count("Recent File List/File2"));
  EXPECT_EQ(kept, host.settings["Recent File List/File1"]);
}

}  // namespace
