// The recent-file list as the File menu shows it: after every change, the frame's host is
// told, and what it reads then is the list that its labels open.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "fake_host.h"
#include "platform/commands.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/frame.h"
#include "platform/host.h"
#include "platform/winapp.h"

namespace {

class PlainView : public CView {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
  void OnDraw(CDC*) override {}
};
const CRuntimeClass PlainView::runtimeClass = {"PlainView", &CreateObjectOf<PlainView>, &CView::runtimeClass};

class PlainDoc : public CDocument {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
};
const CRuntimeClass PlainDoc::runtimeClass = {"PlainDoc", &CreateObjectOf<PlainDoc>, &CDocument::runtimeClass};

class PlainFrame : public CFrameWnd {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
};
const CRuntimeClass PlainFrame::runtimeClass = {"PlainFrame", &CreateObjectOf<PlainFrame>, &CFrameWnd::runtimeClass};

// The File menu's labels, as the frame's host would show them: read from the list whenever
// the host is told that it changed (and once when the window is made).
class MenuFrameHost : public CFrameHost {
 public:
  MenuFrameHost() { RecentFilesChanged(); }
  CRect ClientRect() const override { return CRect(0, 0, 800, 600); }
  void Invalidate(bool) override {}
  CDC* GetClientDC() override { return nullptr; }
  void ReleaseClientDC(CDC*) override {}
  CDC* BeginPaint() override { return nullptr; }
  void EndPaint(CDC*) override {}
  void DefaultProcessing(UINT, WPARAM, LPARAM) override {}
  CWndHost* CreateViewHost(CView*) override { return &view; }
  void DestroyViewHost(CWndHost*) override {}
  BOOL CreateToolBar(UINT, UINT, UINT) override { return TRUE; }
  BOOL LoadToolBar(UINT, UINT) override { return TRUE; }
  BOOL CreateStatusBar(UINT, UINT) override { return TRUE; }
  BOOL SetIndicators(UINT, const UINT*, int) override { return TRUE; }
  void EnableBarDocking(UINT, UINT) override {}
  void EnableFrameDocking(UINT) override {}
  void DockControlBar(UINT) override {}
  bool IsBarVisible(UINT) const override { return true; }
  void ShowBar(UINT, bool) override {}
  void SetTitle(const std::string&) override {}
  void RecentFilesChanged() override {
    labels.clear();
    const CRecentFileList* list = AfxGetApp()->GetRecentFileList();
    for (int i = 0; list != nullptr && i < list->GetCount(); ++i) labels.push_back((*list)[i]);
  }
  void Destroy() override {}

  std::vector<std::string> labels;
  FakeHost view;
};

class SettingsAppHost : public CAppHost {
 public:
  CFrameHost* CreateFrameHost(CFrameWnd*, UINT, const CREATESTRUCT&) override {
    frame = std::make_unique<MenuFrameHost>();
    return frame.get();
  }
  int RunModalDialog(CDialog*) override { return IDCANCEL; }
  std::string LoadString(UINT) override { return std::string(); }
  std::string Version() override { return "1"; }
  void SetSettingsLocation(const std::string&, const std::string&) override {}
  std::string ReadSetting(const std::string& section, const std::string& entry, const std::string& fallback) override {
    auto it = settings.find(section + "/" + entry);
    return it == settings.end() ? fallback : it->second;
  }
  void WriteSetting(const std::string& section, const std::string& entry, const std::string& value) override {
    settings[section + "/" + entry] = value;
  }
  void RemoveSetting(const std::string& section, const std::string& entry) override {
    settings.erase(section + "/" + entry);
  }
  bool PromptFileName(bool, const std::string&, std::string*) override { return false; }
  void MessageBox(const std::string&) override { ++messages; }
  void PrintSetup() override {}
  int Snapshot(CView*, const CCommandLineInfo&) override { return 1; }
  int Run() override { return 0; }
  void Quit(int) override {}

  std::map<std::string, std::string> settings;
  std::unique_ptr<MenuFrameHost> frame;
  int messages = 0;
};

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
  SettingsAppHost host;
  CWinApp app;
};

TEST_F(RecentFilesTest, DocumentOpenedFromTheCommandLineShowsInTheMenuOfItsNewFrame) {
  CCommandLineInfo info;
  info.m_nShellCommand = CCommandLineInfo::FileOpen;
  info.m_strFileName = kept;
  ASSERT_TRUE(app.ProcessShellCommand(info));
  ASSERT_NE(nullptr, host.frame);
  EXPECT_EQ((std::vector<std::string>{kept, missing}), List());
  EXPECT_EQ(List(), host.frame->labels);
}

TEST_F(RecentFilesTest, FailedOpenOfALabelTakesItOutOfTheMenu) {
  CCommandLineInfo info;
  ASSERT_TRUE(app.ProcessShellCommand(info));  // a new document
  ASSERT_EQ((std::vector<std::string>{missing, kept}), host.frame->labels);
  EXPECT_TRUE(app.OnCmdMsg(ID_FILE_MRU_FILE1, nullptr));  // the deleted file: refused
  EXPECT_EQ(1, host.messages);
  EXPECT_EQ((std::vector<std::string>{kept}), List());
  EXPECT_EQ(List(), host.frame->labels);
  EXPECT_EQ(0u, host.settings.count("Recent File List/File2"));
  EXPECT_EQ(kept, host.settings["Recent File List/File1"]);
}

}  // namespace
