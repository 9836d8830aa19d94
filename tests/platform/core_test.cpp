// The toolkit-free framework: surfaces, message dispatch, routing, views, the command line.
#include <gtest/gtest.h>

#include "app/resource.h"
#include "platform/commandlineinfo.h"
#include "platform/document.h"
#include "platform/recentfilelist.h"
#include "tests/support/fake_window.h"

namespace {

// A view that records its handlers, as the program's view would have them.
class ProbeView : public CScrollView {
 public:
  std::vector<std::string> seen;
  void OnDraw(CDC* dc) override {
    seen.push_back("draw origin " + std::to_string(dc->GetViewportOrg().x) + "," +
                   std::to_string(dc->GetViewportOrg().y) + (dc->IsPrinting() ? " printing" : ""));
  }
  void OnLButtonDown(UINT flags, CPoint p) {
    Default();
    seen.push_back("down " + std::to_string(flags) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
  }
  void OnKeyDown(UINT code, UINT repeat, UINT flags) {
    Default();
    seen.push_back("keydown " + std::to_string(code) + " " + std::to_string(repeat) + " " + std::to_string(flags));
  }
  void OnTree() { seen.push_back("tree"); }
  void OnBeginPrinting(CDC*, CPrintInfo*) override { seen.push_back("begin printing"); }
  void OnEndPrinting(CDC*, CPrintInfo*) override { seen.push_back("end printing"); }

  static const MessageMap* GetThisMessageMap() {
    static const MessageEntry entries[] = {
        OnLButtonDownEntry(&ProbeView::OnLButtonDown),
        OnKeyDownEntry(&ProbeView::OnKeyDown),
        OnCommandEntry(ID_VIEW_TREE, &ProbeView::OnTree),
        OnCommandEntry(ID_FILE_PRINT_DIRECT, &CView::OnFilePrintDirect),
    };
    static const MessageMap map = {CScrollView::GetThisMessageMap(), entries, std::size(entries)};
    return &map;
  }
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
};

class ProbeDoc : public CDocument {
 public:
  int undos = 0;
  void OnUndo() { ++undos; }
  static const MessageMap* GetThisMessageMap() {
    static const MessageEntry entries[] = {OnCommandEntry(ID_EDIT_UNDO, &ProbeDoc::OnUndo)};
    static const MessageMap map = {CDocument::GetThisMessageMap(), entries, std::size(entries)};
    return &map;
  }
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
};

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.AttachHost(&host);
    doc.AddView(&view);
  }
  FakeHost host;
  ProbeView view;
  ProbeDoc doc;
};

TEST(SurfaceTest, SelectionHandsBackWhatItReplacesAndOriginShiftsDrawing) {
  RecordingDC dc;
  EXPECT_EQ(GetStockObject(BLACK_PEN), &dc.GetCurrentPen());
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), &dc.GetCurrentBrush());
  CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
  CPen* old = dc.SelectObject(&blue);
  EXPECT_EQ(GetStockObject(BLACK_PEN), old);
  CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), oldBrush);

  dc.SetViewportOrg(-10, -20);
  dc.MoveTo(10, 20);
  dc.LineTo(30, 40);
  dc.Rectangle(10, 20, 100, 60);
  CRect r(10, 20, 90, 40);
  dc.DrawText("7", -1, &r, DT_CENTER | DT_SINGLELINE);
  EXPECT_EQ((std::vector<std::string>{"line 0,0-20,20 pen=0000FF", "rect 0,0,90,40 pen=0000FF hollow",
                                      "text \"7\" 0,0,80,20 flags=33"}),
            dc.ops);
  EXPECT_EQ(CPoint(30, 40), dc.GetCurrentPosition());

  EXPECT_TRUE(blue.DeleteObject());
  EXPECT_FALSE(static_cast<CPen*>(GetStockObject(BLACK_PEN))->DeleteObject());
}

TEST_F(ViewTest, MouseAndKeyMessagesUnpackTheirParametersAfterDefaultProcessing) {
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, -3));
  view.SendMessage(WM_KEYDOWN, VK_INSERT, LPARAM(1 | (KF_REPEAT << 16)));
  EXPECT_EQ((std::vector<std::string>{"down 1 12,-3", "keydown 45 1 16384"}), view.seen);
  ASSERT_EQ(2u, host.log.size());
  EXPECT_EQ("default 513 1 " + std::to_string(MAKELPARAM(12, -3)), host.log[0]);
}

TEST_F(ViewTest, MessagesWithoutHandlerGetDefaultProcessing) {
  view.SendMessage(WM_CHAR, 32, 1);
  EXPECT_TRUE(view.seen.empty());
  EXPECT_EQ((std::vector<std::string>{"default 258 32 1"}), host.log);
}

TEST_F(ViewTest, PaintPreparesTheSurfaceWithTheScrollPosition) {
  host.scroll = CPoint(5, 7);
  view.SendMessage(WM_PAINT);
  EXPECT_EQ((std::vector<std::string>{"begin paint", "end paint"}), host.log);
  EXPECT_EQ((std::vector<std::string>{"draw origin -5,-7"}), view.seen);
}

TEST_F(ViewTest, InitialUpdateInvalidatesWithErase) {
  view.OnInitialUpdate();
  EXPECT_EQ((std::vector<std::string>{"invalidate erase"}), host.log);
}

TEST_F(ViewTest, CommandsGoToTheViewThenTheDocumentAndUnhandledOnesAreDisabled) {
  EXPECT_TRUE(view.OnCmdMsg(ID_VIEW_TREE, nullptr));
  EXPECT_TRUE(view.OnCmdMsg(ID_EDIT_UNDO, nullptr));
  EXPECT_EQ(1, doc.undos);
  CCmdUI copy(ID_EDIT_COPY);
  EXPECT_FALSE(view.OnCmdMsg(ID_EDIT_COPY, &copy));
  EXPECT_FALSE(copy.m_enabled);
  CCmdUI tree(ID_VIEW_TREE);
  EXPECT_TRUE(view.OnCmdMsg(ID_VIEW_TREE, &tree));
  EXPECT_TRUE(tree.m_enabled);
  view.SendMessage(WM_COMMAND, ID_VIEW_TREE);
  EXPECT_EQ((std::vector<std::string>{"tree", "tree"}), view.seen);
}

TEST_F(ViewTest, PrintingDrawsEveryPageOnThePrinterUnshifted) {
  host.scroll = CPoint(5, 7);
  host.pages = 2;
  view.SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  EXPECT_EQ((std::vector<std::string>{"begin printing", "draw origin 0,0 printing", "draw origin 0,0 printing",
                                      "end printing"}),
            view.seen);
  EXPECT_EQ((std::vector<std::string>{"print direct", "page 1", "page 2"}), host.log);
}

TEST_F(ViewTest, DecliningThePrintDialogAbandonsTheJob) {
  host.accept = FALSE;
  view.SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  EXPECT_TRUE(view.seen.empty());
}

struct CommandLineCase {
  std::vector<const char*> args;
  CCommandLineInfo::ShellCommand command;
  const char* error;  // a part of the message, or null
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ParsesAsExpected) {
  const CommandLineCase& c = GetParam();
  CCommandLineInfo info;
  for (std::size_t i = 0; i < c.args.size(); ++i)
    info.ParseParam(c.args[i], c.args[i][0] == '-', i + 1 == c.args.size());
  EXPECT_EQ(c.command, info.m_nShellCommand);
  if (c.error != nullptr) {
    EXPECT_NE(std::string::npos, info.m_strError.find(c.error)) << info.m_strError;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        CommandLineCase{{}, CCommandLineInfo::FileNew, nullptr},
        CommandLineCase{{"tree.vel"}, CCommandLineInfo::FileOpen, nullptr},
        CommandLineCase{{"--help"}, CCommandLineInfo::AppHelp, nullptr},
        CommandLineCase{{"--version"}, CCommandLineInfo::AppVersion, nullptr},
        CommandLineCase{{"--snapshot", "a.png"}, CCommandLineInfo::AppSnapshot, nullptr},
        CommandLineCase{{"--snapshot", "a.png", "--size", "50x70", "--events", "click,enter"},
                        CCommandLineInfo::AppSnapshot, nullptr},
        CommandLineCase{{"--frobnicate"}, CCommandLineInfo::AppBadArgs, "unknown option '--frobnicate'"},
        CommandLineCase{{"--snapshot"}, CCommandLineInfo::AppBadArgs, "needs a value"},
        CommandLineCase{{"--snapshot", "a.png", "--size", "50x"}, CCommandLineInfo::AppBadArgs, "malformed size"},
        CommandLineCase{{"--snapshot", "a.png", "--size", "0x10"}, CCommandLineInfo::AppBadArgs, "malformed size"},
        CommandLineCase{{"--snapshot", "a.png", "--size", "99999x10"}, CCommandLineInfo::AppBadArgs, "malformed"},
        CommandLineCase{{"--snapshot", "a.png", "--events", "click,,enter"}, CCommandLineInfo::AppBadArgs,
                        "unknown event ''"},
        CommandLineCase{{"--snapshot", "a.png", "--events", "jump"}, CCommandLineInfo::AppBadArgs,
                        "unknown event 'jump'"},
        CommandLineCase{{"--size", "10x10"}, CCommandLineInfo::AppBadArgs, "go with '--snapshot'"},
        CommandLineCase{{"a", "b"}, CCommandLineInfo::AppBadArgs, "more than one file"}));

TEST(CommandLineTest, SnapshotKeepsSizeAndEventsInOrder) {
  CCommandLineInfo info;
  const char* args[] = {"--snapshot", "a.png", "--size=320x240", "--events", "dblclick,space,tree,delete"};
  for (int i = 0; i < 5; ++i) info.ParseParam(args[i], args[i][0] == '-', i == 4);
  EXPECT_EQ(CSize(320, 240), info.m_snapshotSize);
  using E = CCommandLineInfo::SnapshotEvent;
  EXPECT_EQ((std::vector<E>{E::DblClick, E::Space, E::Tree, E::Delete}), info.m_snapshotEvents);
}

TEST(DocumentTest, OpensAFileButNotAFolder) {
  const std::string folder = ::testing::TempDir();
  const std::string file = folder + "/document_open_test.vel";
  std::FILE* made = std::fopen(file.c_str(), "w");
  ASSERT_NE(nullptr, made);
  std::fclose(made);
  CDocument doc;
  EXPECT_TRUE(doc.OnOpenDocument(file.c_str()));
  EXPECT_FALSE(doc.OnOpenDocument(folder.c_str()));
  std::remove(file.c_str());
}

TEST(RecentFileListTest, NewestFirstWithoutDuplicatesUpToItsSize) {
  CRecentFileList list("Recent File List", 4);
  for (const char* path : {"/a", "/b", "/c", "/d", "/b", "/e"}) list.Add(path);
  ASSERT_EQ(4, list.GetCount());
  EXPECT_EQ("/e", list[0]);
  EXPECT_EQ("/b", list[1]);
  EXPECT_EQ("/d", list[2]);
  EXPECT_EQ("/c", list[3]);
}

}  // namespace
