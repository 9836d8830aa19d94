// The toolkit-free framework: surfaces, message dispatch, routing, views, the command line,
// documents and their files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/commandlineinfo.h"
#include "platform/commands.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/frame.h"
#include "platform/layerstrings.h"
#include "platform/recentfilelist.h"
#include "platform/sysio.h"
#include "platform/userfolders.h"
#include "platform/winapp.h"
#include "tests/support/fake_window.h"
#include "tests/support/file_faults.h"

namespace {

// A command of a view, and the resources of a document template, as a program numbers them.
enum : unsigned {
  // The input "tree" in kInputs carries the same number.
  ID_PROBE_COMMAND = 32771,
  // The fake host has no string table: a text it is asked for comes back as "#" and its number, so
  // this one appears as "#128" in a frame's title.
  IDR_PROBE = 128,
};

// A view that records its handlers, as the program's view would have them.
class ProbeView : public CScrollView {
 public:
  // What the view's own handlers did, in order. The calls that reach the host are kept apart in
  // FakeHost::log, so a test can check either side alone.
  std::vector<std::string> seen;
  void OnDraw(CDC* dc) override {
    seen.push_back("draw origin " + std::to_string(dc->GetViewportOrg().x) + "," +
                   std::to_string(dc->GetViewportOrg().y) + (dc->IsPrinting() ? " printing" : ""));
  }
  void OnLButtonDown(UINT flags, CPoint p) {
    // Passes the message being handled on to the default processing, which the fake host logs as
    // "default" with the message's number and both parameters. The handler makes its own note
    // after that.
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

  // The entries and the map are local statics, built at the first call and shared by the objects
  // of this class. The map names that of CScrollView as its base, so a message without an entry
  // here can still find a handler there. The entries must outlive the map, which holds only a
  // pointer to them and their number.
  static const MessageMap* GetThisMessageMap() {
    static const MessageEntry entries[] = {
        OnLButtonDownEntry(&ProbeView::OnLButtonDown),
        OnKeyDownEntry(&ProbeView::OnKeyDown),
        OnCommandEntry(ID_PROBE_COMMAND, &ProbeView::OnTree),
        OnCommandEntry(ID_FILE_PRINT_DIRECT, &CView::OnFilePrintDirect),
    };
    static const MessageMap map = {CScrollView::GetThisMessageMap(), entries, std::size(entries)};
    return &map;
  }
  // Virtual, so that dispatch through a base class pointer starts at this class's map and not at
  // the base's.
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
};

// Handles Undo, which ProbeView does not, so that a test can see a command pass from the view to
// its document.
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
  // Members are destroyed in reverse order: the document goes before the view it lists, and the
  // view before the host it is attached to.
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

  // The origin is added to each logical point: (10,20) becomes (0,0) and (30,40) becomes (20,20).
  // The log below holds these shifted numbers.
  dc.SetViewportOrg(-10, -20);
  dc.MoveTo(10, 20);
  dc.LineTo(30, 40);
  dc.Rectangle(10, 20, 100, 60);
  CRect r(10, 20, 90, 40);
  dc.DrawText("7", -1, &r, DT_CENTER | DT_SINGLELINE);
  // flags=33 is DT_CENTER (1) plus DT_SINGLELINE (32). The text's box from (10,20) to (90,40) is
  // logged as 0,0,80,20.
  EXPECT_EQ((std::vector<std::string>{"line 0,0-20,20 pen=0000FF", "rect 0,0,90,40 pen=0000FF hollow",
                                      "text \"7\" 0,0,80,20 flags=33"}),
            dc.ops);
  // The current position stays in logical coordinates, without the shift.
  EXPECT_EQ(CPoint(30, 40), dc.GetCurrentPosition());

  // A pen of the program's own can be deleted. The stock pen is one object that GetStockObject
  // hands to whoever asks, so it refuses.
  EXPECT_TRUE(blue.DeleteObject());
  EXPECT_FALSE(static_cast<CPen*>(GetStockObject(BLACK_PEN))->DeleteObject());
}

TEST_F(ViewTest, MouseAndKeyMessagesUnpackTheirParametersAfterDefaultProcessing) {
  // The point is packed as two 16-bit halves. The upper one must be read as signed: -3 is stored
  // as 65533 and has to come back as -3.
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, -3));
  // The low word is the repeat count, 1, and the high word the flags, here KF_REPEAT, which is
  // 0x4000 or 16384. VK_INSERT is 45.
  view.SendMessage(WM_KEYDOWN, VK_INSERT, LPARAM(1 | (KF_REPEAT << 16)));
  EXPECT_EQ((std::vector<std::string>{"down 1 12,-3", "keydown 45 1 16384"}), view.seen);
  // One default entry for each of the two messages; 513 in the first is WM_LBUTTONDOWN.
  ASSERT_EQ(2u, host.log.size());
  EXPECT_EQ("default 513 1 " + std::to_string(MAKELPARAM(12, -3)), host.log[0]);
}

TEST_F(ViewTest, MessagesWithoutHandlerGetDefaultProcessing) {
  view.SendMessage(WM_CHAR, 32, 1);
  EXPECT_TRUE(view.seen.empty());
  // 258 is WM_CHAR, followed by its two parameters unchanged.
  EXPECT_EQ((std::vector<std::string>{"default 258 32 1"}), host.log);
}

TEST_F(ViewTest, PaintPreparesTheSurfaceWithTheScrollPosition) {
  // With the view scrolled by (5,7) the origin becomes (-5,-7), so the point (5,7) of the drawing
  // lands in the window's top left corner.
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
  // A null second argument runs the command. With a CCmdUI the same call only asks whether there
  // is a handler, and sets m_enabled by the answer.
  EXPECT_TRUE(view.OnCmdMsg(ID_PROBE_COMMAND, nullptr));
  // The view has no entry for Undo, so the count in the document shows that the command was passed
  // on.
  EXPECT_TRUE(view.OnCmdMsg(ID_EDIT_UNDO, nullptr));
  EXPECT_EQ(1, doc.undos);
  CCmdUI copy(ID_EDIT_COPY);
  // Neither the view nor the document handles Copy: the call returns false, and the item that
  // asked is disabled.
  EXPECT_FALSE(view.OnCmdMsg(ID_EDIT_COPY, &copy));
  EXPECT_FALSE(copy.m_enabled);
  CCmdUI tree(ID_PROBE_COMMAND);
  EXPECT_TRUE(view.OnCmdMsg(ID_PROBE_COMMAND, &tree));
  EXPECT_TRUE(tree.m_enabled);
  view.SendMessage(WM_COMMAND, ID_PROBE_COMMAND);
  // Two entries for three calls with this command: the direct call and the WM_COMMAND message ran
  // it, the question with the CCmdUI did not.
  EXPECT_EQ((std::vector<std::string>{"tree", "tree"}), view.seen);
}

TEST_F(ViewTest, PrintingDrawsEveryPageOnThePrinterUnshifted) {
  // The scroll position is set on purpose: it belongs to the screen, and the origin on the printer
  // must stay at 0,0.
  host.scroll = CPoint(5, 7);
  // Two pages mean two calls of OnDraw, both between one begin and one end of printing.
  host.pages = 2;
  view.SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  EXPECT_EQ((std::vector<std::string>{"begin printing", "draw origin 0,0 printing", "draw origin 0,0 printing",
                                      "end printing"}),
            view.seen);
  EXPECT_EQ((std::vector<std::string>{"print direct", "page 1", "page 2"}), host.log);
}

TEST_F(ViewTest, DecliningThePrintDialogAbandonsTheJob) {
  // The host's answer for a cancelled print dialog. Neither OnBeginPrinting nor OnEndPrinting may
  // run then, so a view has nothing to undo.
  host.accept = FALSE;
  view.SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  EXPECT_TRUE(view.seen.empty());
}

struct CommandLineCase {
  // The words after the program's name, dashes included.
  std::vector<const char*> args;
  CCommandLineInfo::ShellCommand command;
  const char* error;  // a part of the message, or null
};

// The snapshot inputs of a program, as it would hand them to the layer.
const std::vector<SnapshotInput> kInputs = {
    {"click", SnapshotInput::Click, 0},
    {"dblclick", SnapshotInput::DblClick, 0},
    {"space", SnapshotInput::Key, VK_SPACE},
    {"tree", SnapshotInput::Command, 32771},
    {"delete", SnapshotInput::Key, VK_DELETE},
    {"enter", SnapshotInput::Key, VK_RETURN},
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ParsesAsExpected) {
  const CommandLineCase& c = GetParam();
  CCommandLineInfo info;
  info.SetSnapshotInputs(kInputs);
  // The parser is told which word is the last, as only then can it know that an option still lacks
  // its value or that options do not go together. With no words at all it is not called, and the
  // command stays as the constructor set it: FileNew.
  for (std::size_t i = 0; i < c.args.size(); ++i)
    info.ParseParam(c.args[i], c.args[i][0] == '-', i + 1 == c.args.size());
  EXPECT_EQ(c.command, info.m_nShellCommand);
  if (c.error != nullptr) {
    EXPECT_NE(std::string::npos, info.m_strError.find(c.error)) << info.m_strError;
  }
  // Only a lone option misused is answered with the whole usage.
  EXPECT_EQ(c.error != nullptr && std::string(c.error).find("takes no other") != std::string::npos, info.m_bShowUsage);
}

// The sizes stand on both sides of the limits: 8192x1 passes, 10x8193 and 0x10 do not. An empty
// name between two commas is an error and not skipped. The options that stand alone are tried
// before and after another word, since either order must be refused.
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
        CommandLineCase{{"--snapshot", "a.png", "--size", "0x10"}, CCommandLineInfo::AppBadArgs,
                        "size '0x10' out of range (each side 1 to 8192 pixels)"},
        CommandLineCase{{"--snapshot", "a.png", "--size", "99999x10"}, CCommandLineInfo::AppBadArgs, "out of range"},
        CommandLineCase{{"--snapshot", "a.png", "--size", "10x8193"}, CCommandLineInfo::AppBadArgs, "out of range"},
        CommandLineCase{{"--snapshot", "a.png", "--size", "8192x1"}, CCommandLineInfo::AppSnapshot, nullptr},
        CommandLineCase{{"-h"}, CCommandLineInfo::AppHelp, nullptr},
        CommandLineCase{{"--help", "x.vel"}, CCommandLineInfo::AppBadArgs, "'--help' takes no other arguments"},
        CommandLineCase{{"-h", "--version"}, CCommandLineInfo::AppBadArgs, "'-h' takes no other arguments"},
        CommandLineCase{{"--version", "--frobnicate"}, CCommandLineInfo::AppBadArgs, "'--version' takes no other"},
        CommandLineCase{{"x.vel", "--help"}, CCommandLineInfo::AppBadArgs, "'--help' takes no other arguments"},
        CommandLineCase{{"--snapshot", "a.png", "--events", "click,,enter"}, CCommandLineInfo::AppBadArgs,
                        "unknown event ''"},
        CommandLineCase{{"--snapshot", "a.png", "--events", "jump"}, CCommandLineInfo::AppBadArgs,
                        "unknown event 'jump'"},
        CommandLineCase{{"--size", "10x10"}, CCommandLineInfo::AppBadArgs, "go with '--snapshot'"},
        CommandLineCase{{"a", "b"}, CCommandLineInfo::AppBadArgs, "more than one file"}));

TEST(CommandLineTest, SnapshotKeepsSizeAndEventsInOrder) {
  CCommandLineInfo info;
  info.SetSnapshotInputs(kInputs);
  // The size is joined to its option with "=", the form the table above does not try. The four
  // events are entries 1 to 4 of kInputs, and must come out in the order typed.
  const char* args[] = {"--snapshot", "a.png", "--size=320x240", "--events", "dblclick,space,tree,delete"};
  for (int i = 0; i < 5; ++i) info.ParseParam(args[i], args[i][0] == '-', i == 4);
  EXPECT_EQ(CSize(320, 240), info.m_snapshotSize);
  EXPECT_EQ((std::vector<SnapshotInput>{kInputs[1], kInputs[2], kInputs[3], kInputs[4]}), info.m_snapshotEvents);
}

TEST(CommandLineTest, EventNamesAreThoseTheProgramGives) {
  // Without the program's inputs no name is known; the application hands its own on.
  CCommandLineInfo bare;
  // A name that is fine in the other tests, but this object was given no inputs.
  const char* args[] = {"--snapshot", "a.png", "--events", "click"};
  for (int i = 0; i < 4; ++i) bare.ParseParam(args[i], args[i][0] == '-', i == 3);
  EXPECT_EQ(CCommandLineInfo::AppBadArgs, bare.m_nShellCommand);

  CAppInfo appInfo;
  appInfo.snapshotInputs = {{"poke", SnapshotInput::Key, VK_SPACE}};
  CWinApp app(appInfo);
  // argv has the type main gets, char*, so the literals are cast; nothing may write through these
  // pointers.
  char* argv[] = {const_cast<char*>("demo"), const_cast<char*>("--snapshot"), const_cast<char*>("a.png"),
                  const_cast<char*>("--events"), const_cast<char*>("poke,poke")};
  FakeAppHost host;
  app.AttachHost(&host, 5, argv);
  CCommandLineInfo info;
  app.ParseCommandLine(info);
  EXPECT_EQ(CCommandLineInfo::AppSnapshot, info.m_nShellCommand);
  // The same name given twice stays in the list twice: the events are a sequence, not a set.
  EXPECT_EQ((std::vector<SnapshotInput>(2, appInfo.snapshotInputs[0])), info.m_snapshotEvents);
}

// The layer writes the usage of its own options; the program gives only what it says of itself
// and the names of its inputs.
TEST(CommandLineTest, UsageIsTheLayersWithTheProgramsWordsAndInputs) {
  struct Case {
    const char* what;
    std::string about;
    std::vector<std::string> inputs;
    std::vector<std::string> present;  // lines that must be in the text, whole
  };
  // The column at which the descriptions of the options begin: "  -h, --help" takes 12 characters
  // and 11 spaces follow.
  const std::string indent(23, ' ');
  const std::string longName(25, 'n');
  const Case cases[] = {
      {"no words of its own", "", {"poke"}, {"Usage: demo [FILE]", indent + "poke", "  -h, --help           show this text and exit"}},
      {"its words after the usage lines", "Pokes a bear.\n", {"poke", "prod"}, {"Pokes a bear.", indent + "poke, prod"}},
      {"names that pass the width wrap", "", {longName, longName, longName},
       {indent + longName + ", " + longName + ",", indent + longName}},
  };
  for (const Case& c : cases) {
    CAppInfo info;
    info.about = c.about;
    for (const std::string& name : c.inputs) info.snapshotInputs.push_back({name, SnapshotInput::Key, VK_SPACE});
    const std::string text = CCommandLineInfo::Usage("demo", info);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      EXPECT_LE(line.size(), 88u) << c.what << ": " << line;
      lines.push_back(line);
    }
    for (const std::string& line : c.present)
      EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), line)) << c.what << ": " << line << "\n" << text;
    // The words of the program stand between the usage lines and the options, set off by blank lines.
    EXPECT_EQ(c.about.empty() ? "  --snapshot PICTURE   render the view to a picture without a display, then exit; the"
                              : "Pokes a bear.",
              lines.at(4))
        << c.what;
    // The program's words bring one more blank line with them, 3 instead of 2.
    EXPECT_EQ(c.about.empty() ? 2 : 3, std::count(lines.begin(), lines.end(), std::string())) << c.what;
  }
}

// ---- Objects made from their class records ----------------------------------------------

// A document that counts its own objects, so that a test sees one left behind.
class CountedDoc : public CDocument {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
  CountedDoc() { ++alive; }
  ~CountedDoc() override { --alive; }
  // Goes up in the constructor and down in the destructor, so a value other than 0 after a test
  // step means that an object was left behind.
  static int alive;
};
int CountedDoc::alive = 0;
// The record holds the class's name, the function that makes an object, and the record of the base
// class. The base's record is what ties CountedDoc to CDocument.
const CRuntimeClass CountedDoc::runtimeClass = {"CountedDoc", &CreateObjectOf<CountedDoc>, &CDocument::runtimeClass};

TEST(ClassRecordTest, MakesAnObjectOnlyOfTheKindAskedForAndLeavesNothingElse) {
  struct Case {
    const char* name;
    const CRuntimeClass* record;
    bool made;
  };
  // The rows are a null record, a class whose record cannot make objects, a document where a view
  // is asked for, and a record that fits. The first three must give null.
  for (Case c : {Case{"no record", nullptr, false}, Case{"not creatable by name", &CView::runtimeClass, false},
                 Case{"another kind", &CountedDoc::runtimeClass, false}, Case{"its own kind", &PlainView::runtimeClass, true}}) {
    CView* view = CreateObjectOfKind<CView>(c.record);
    EXPECT_EQ(c.made, view != nullptr) << c.name;
    if (view != nullptr) {
      EXPECT_EQ(c.record, view->GetRuntimeClass()) << c.name;
    }
    // delete on a null pointer does nothing, so the rows that make no object need no test here.
    delete view;
    // For the document's record this shows that no document survives the refusal, whether none was
    // made or one was made and deleted again.
    EXPECT_EQ(0, CountedDoc::alive) << c.name;
  }
  // The opposite case: asked for as a document, the same record does give an object, and the
  // counter does move. The caller owns it and deletes it.
  CDocument* document = CreateObjectOfKind<CDocument>(&CountedDoc::runtimeClass);
  EXPECT_EQ(1, CountedDoc::alive);
  delete document;
}

// The template, the document and the frame use the application that made them, not whichever
// application object was made last.
TEST(GivenWhatTheyUseTest, ATemplatesDocumentAndFrameUseTheirOwnApplication) {
  char* argv[] = {const_cast<char*>("demo")};
  // Declared before the application attached to it, so that it is destroyed after it.
  FakeAppHost ownHost;
  CWinApp own;
  own.AttachHost(&ownHost, 1, argv);
  own.LoadStdProfileSettings(4);
  own.AddDocTemplate(new CSingleDocTemplate(IDR_PROBE, RuntimeClassOf<PlainDoc>(), RuntimeClassOf<PlainFrame>(),
                                            RuntimeClassOf<PlainView>()));
  FakeAppHost otherHost;
  CWinApp other;  // made last: the one AfxGetApp() names
  other.AttachHost(&otherHost, 1, argv);
  ASSERT_EQ(&other, AfxGetApp());

  // No path is given, so this makes a new document without a file, hence the "untitled" in the
  // title checked below.
  CDocument* document = own.OpenDocumentFile(nullptr);
  ASSERT_NE(nullptr, document);
  EXPECT_EQ(&own, document->GetApp());
  ASSERT_EQ(1u, ownHost.frames.size());
  EXPECT_TRUE(otherHost.frames.empty());
  EXPECT_NE(nullptr, own.m_pMainWnd);
  EXPECT_EQ(nullptr, other.m_pMainWnd);
  // The caption's texts come from the own host: the layer's "untitled", the template's title.
  EXPECT_EQ("#" + std::to_string(AFX_IDS_UNTITLED) + " - #" + std::to_string(IDR_PROBE), ownHost.frames[0]->title);
  // A failed save says so through the own host.
  EXPECT_FALSE(document->DoSave("/nonexistent-folder/notes.vel"));
  EXPECT_EQ(1u, ownHost.messages.size());
  EXPECT_TRUE(otherHost.messages.empty());
  // Closes the documents and frames while the host they use still exists.
  own.CloseAll();
}

// ---- Documents and their files ---------------------------------------------------------------

TEST(DocumentTest, OpensAFileButNotAFolder) {
  // On Linux a folder can be opened for reading just like a file, so a successful open alone would
  // not tell the two apart.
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

// Reads in binary mode, so the bytes are compared as they are. A file that is missing or empty
// gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An application with a single-document template of the classes above, on the fake host, in
// a folder of its own.
class DocumentFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen letters over the X's, so the name must be an array that can be
    // changed and not a literal.
    char name[] = "/tmp/veltrom-doc-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(name));
    folder = name;
    char* argv[] = {const_cast<char*>("veltrom")};
    app.AttachHost(&host, 1, argv);
    app.LoadStdProfileSettings(4);
    app.AddDocTemplate(new CSingleDocTemplate(IDR_PROBE, RuntimeClassOf<PlainDoc>(), RuntimeClassOf<PlainFrame>(),
                                              RuntimeClassOf<PlainView>()));
  }
  void TearDown() override {
    // The documents and frames are closed first, while their folder and the host still exist.
    app.CloseAll();
    std::filesystem::remove_all(folder);
  }
  // Null when the application has no single-document template. The tests ask again at each step
  // instead of keeping the pointer, since a new or opened document may take the place of the old.
  CDocument* Document() const {
    auto* docTemplate = dynamic_cast<CSingleDocTemplate*>(app.GetDocTemplate());
    return docTemplate != nullptr ? docTemplate->GetDocument() : nullptr;
  }
  std::string MakeFile(const std::string& name, const std::string& text) {
    const std::string path = folder + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Declared before the application, so it outlives it.
  FakeAppHost host;
  CWinApp app;
  std::string folder;
};

// The two signs of a changed file: a new file renamed into place has another inode, and a rewrite
// in place moves the modification time.
struct FileTimes {
  ino_t inode;
  timespec modified;
};

FileTimes TimesOf(const std::string& path) {
  struct stat st = {};
  stat(path.c_str(), &st);
  return {st.st_ino, st.st_mtim};
}

TEST_F(DocumentFileTest, SaveLeavesTheOpenedFileAsItWas) {
  const std::string path = MakeFile("notes.txt", "the user's own text\n");
  // A modification time long past, so that any rewrite would show.
  const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), past, 0));
  const FileTimes before = TimesOf(path);
  ASSERT_NE(nullptr, app.OpenDocumentFile(path.c_str()));

  // Both ways to save to the document's own path are tried, the menu command and DoSave with the
  // path given.
  Document()->OnFileSave();
  ASSERT_TRUE(Document()->DoSave(path));
  EXPECT_EQ("the user's own text\n", ReadAll(path));
  EXPECT_EQ(before.inode, TimesOf(path).inode);
  EXPECT_EQ(before.modified.tv_sec, TimesOf(path).modified.tv_sec);
  EXPECT_EQ(before.modified.tv_nsec, TimesOf(path).modified.tv_nsec);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(DocumentFileTest, SaveKeepsANewerFileThatTookTheDocumentsPlace) {
  const std::string path = MakeFile("notes.txt", "first\n");
  ASSERT_NE(nullptr, app.OpenDocumentFile(path.c_str()));
  // Another editor saves through a new file renamed over the old one.
  const std::string newer = MakeFile("notes.txt.new", "second\n");
  // The path now leads to another inode than the one the document was opened from. A Save that
  // emptied or replaced the file would lose the other editor's text.
  ASSERT_EQ(0, std::rename(newer.c_str(), path.c_str()));
  Document()->OnFileSave();
  EXPECT_EQ("second\n", ReadAll(path));
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(DocumentFileTest, SaveAsToANewNameCreatesAnEmptyFileThatBecomesTheDocuments) {
  const std::string opened = MakeFile("notes.txt", "kept\n");
  ASSERT_NE(nullptr, app.OpenDocumentFile(opened.c_str()));
  // The path the fake host gives back when the application asks for a file name, in place of a
  // dialog.
  host.nextPath = folder + "/copy.vel";
  Document()->OnFileSaveAs();
  EXPECT_TRUE(std::filesystem::is_regular_file(host.nextPath));
  EXPECT_EQ(0u, std::filesystem::file_size(host.nextPath));
  // After Save As the document belongs to the new file, while the one it was opened from keeps its
  // text.
  EXPECT_EQ(host.nextPath, Document()->GetPathName());
  EXPECT_EQ("kept\n", ReadAll(opened));

  // A new document has no file: its Save asks for a name and writes the empty file.
  app.OnFileNew();
  host.nextPath = folder + "/new.vel";
  Document()->OnFileSave();
  EXPECT_TRUE(std::filesystem::is_regular_file(host.nextPath));
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(DocumentFileTest, SaveWhereNothingCanBeWrittenSaysSoAndFails) {
  app.OnFileNew();
  const std::string path = folder + "/missing/folder/doc.vel";
  EXPECT_FALSE(Document()->DoSave(path));
  ASSERT_EQ(1u, host.messages.size());
  // A message has three lines: the number of the text, the path, and the reason in the system's
  // words, here that of ENOENT, because a folder on the way is missing.
  EXPECT_EQ("#" + std::to_string(AFX_IDP_FAILED_TO_SAVE_DOC) + "\n" + path + "\n" + std::strerror(ENOENT),
            host.messages[0]);
  // A failed save must not rename the document, or the next Save would go to a path that never
  // worked.
  EXPECT_NE(path, Document()->GetPathName());
}

// A relative name in a current folder so deep that the absolute path is longer than any
// the system takes: Save of the unchanged document opened by that name has nothing to write,
// and so nothing to fail at.
TEST_F(DocumentFileTest, SaveByARelativeNameBeyondPathMaxReportsNoFailure) {
  const std::string start = std::filesystem::current_path().string();
  ASSERT_EQ(0, chdir(folder.c_str()));
  const std::string step(200, 'd');
  int depth = 0;
  // Each level adds 200 letters and a slash. From a folder name of 23 characters, 21 levels give
  // 4244, the first length beyond a PATH_MAX of 4096. The folders are made and entered one at a
  // time by their short names, since the system would refuse the whole path. depth counts them for
  // the way back.
  for (std::size_t length = folder.size(); length <= PATH_MAX; length += step.size() + 1, ++depth)
    ASSERT_TRUE(mkdir(step.c_str(), 0700) == 0 && chdir(step.c_str()) == 0);
  std::ofstream("doc.vel", std::ios::binary) << "the user's text\n";

  ASSERT_NE(nullptr, app.OpenDocumentFile("doc.vel"));
  EXPECT_GT(Document()->GetPathName().size(), std::size_t(PATH_MAX));
  Document()->OnFileSave();
  // The message is put together only when the check fails, so messages[0] is not touched while the
  // list is empty.
  EXPECT_TRUE(host.messages.empty()) << host.messages[0];
  EXPECT_EQ("the user's text\n", ReadAll("doc.vel"));

  unlink("doc.vel");
  // Goes back up as it came, by short names, and removes each level once it has been left; the
  // file had to go first, as rmdir takes only an empty folder.
  for (; depth > 0; --depth) ASSERT_TRUE(chdir("..") == 0 && rmdir(step.c_str()) == 0);
  // The current folder belongs to the whole process, so it is restored for the tests that follow
  // and before TearDown removes the one it was in.
  ASSERT_EQ(0, chdir(start.c_str()));
}

// The look before the open cannot see a pipe that takes the file's place in between: the
// open itself must not wait. Here the look is told of a regular file where a pipe is, and
// an open that would wait (one without O_NONBLOCK) fails the test instead of hanging it.
TEST_F(DocumentFileTest, APipeThatOnlyTheOpenMeetsIsRefusedWithoutWaiting) {
  app.OnFileNew();
  const std::string path = folder + "/pipe";
  ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
  g_sysIo.stat = [](const char* name, struct stat* st) {
    const int result = kSystemIo.stat(name, st);
    // Swaps only the bits for the kind of file from pipe to regular and keeps the permissions, so
    // the look before the open finds nothing to refuse.
    if (result == 0 && S_ISFIFO(st->st_mode)) st->st_mode = (st->st_mode & ~S_IFMT) | S_IFREG;
    return result;
  };
  g_sysIo.open = [](const char* name, int flags, mode_t mode) {
    if ((flags & O_NONBLOCK) == 0) {
      ADD_FAILURE() << "an open without O_NONBLOCK, which waits on a pipe for ever";
      // Fails as the system call would, with -1 and errno set, so the code under test carries on
      // instead of waiting.
      errno = EAGAIN;
      return -1;
    }
    return kSystemIo.open(name, flags, mode);
  };
  const std::string refused = "\n" + path + "\n#" + std::to_string(AFX_IDP_NOT_REGULAR_FILE);
  EXPECT_FALSE(Document()->OnOpenDocument(path.c_str()));
  EXPECT_FALSE(Document()->OnSaveDocument(path.c_str()));
  // g_sysIo is shared by the whole process. The two checks above do not end the test when they
  // fail, so the real calls are put back in either case.
  g_sysIo = kSystemIo;
  EXPECT_EQ((std::vector<std::string>{"#" + std::to_string(AFX_IDP_FAILED_TO_OPEN_DOC) + refused,
                                      "#" + std::to_string(AFX_IDP_FAILED_TO_SAVE_DOC) + refused}),
            host.messages);
}

class NonFileTest : public DocumentFileTest, public ::testing::WithParamInterface<NonFileKind> {
 protected:
  void TearDown() override {
    // make may hand over descriptors that stay open during the test; they are closed before the
    // folder is removed.
    for (int fd : held) close(fd);
    DocumentFileTest::TearDown();
  }
  // Exactly one message since the last look, naming the file and why it is refused.
  void ExpectOneRefusal(UINT message, const std::string& where) {
    ASSERT_EQ(1u, host.messages.size()) << where;
    EXPECT_EQ("#" + std::to_string(message) + "\n" + path + "\n#" + std::to_string(AFX_IDP_NOT_REGULAR_FILE),
              host.messages[0])
        << where;
    // Emptied so that the next call counts only the messages that came after this one.
    host.messages.clear();
  }
  std::vector<int> held;
  std::string path;
};

// Whatever stands at the path, opening it from the command line, File > Open or the recent
// files, or saving onto it, is refused at once with a message that names it, and leaves it as
// it was.
TEST_P(NonFileTest, IsRefusedEverywhereWithoutWaiting) {
  path = folder + "/thing";
  if (!GetParam().make(path, &held)) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
  struct stat before = {};
  // lstat looks at the entry itself. With stat, a link at this path would be compared by what it
  // leads to, and a link that had been replaced could go unnoticed.
  ASSERT_EQ(0, lstat(path.c_str(), &before));

  CCommandLineInfo info;
  info.ParseParam(path.c_str(), FALSE, TRUE);
  ASSERT_EQ(CCommandLineInfo::FileOpen, info.m_nShellCommand);
  EXPECT_FALSE(app.ProcessShellCommand(info));
  // A start from the command line that cannot open its file must also show in the exit code.
  EXPECT_NE(0, app.GetExitCode());
  ExpectOneRefusal(AFX_IDP_FAILED_TO_OPEN_DOC, "command line");

  app.OnFileNew();
  ASSERT_NE(nullptr, Document());
  const std::string title = Document()->GetTitle();
  host.nextPath = path;
  app.OnFileOpen();
  ExpectOneRefusal(AFX_IDP_FAILED_TO_OPEN_DOC, "File > Open");
  // The refused open leaves the document that was there before in its place, title and all.
  EXPECT_EQ(title, Document()->GetTitle());

  app.AddToRecentFileList(path.c_str());
  // Puts the path at the head of the recent files and runs the menu entry for it. The command
  // counts as handled although the open fails, and the entry that cannot be opened is dropped from
  // the list.
  EXPECT_TRUE(app.OnCmdMsg(ID_FILE_MRU_FILE1, nullptr));
  ExpectOneRefusal(AFX_IDP_FAILED_TO_OPEN_DOC, "recent file");
  EXPECT_EQ(0, app.GetRecentFileList()->GetCount());

  EXPECT_FALSE(Document()->DoSave(path));
  ExpectOneRefusal(AFX_IDP_FAILED_TO_SAVE_DOC, "Save");
  // The name comes from host.nextPath, which still holds the refused path from File > Open.
  Document()->OnFileSaveAs();
  ExpectOneRefusal(AFX_IDP_FAILED_TO_SAVE_DOC, "Save As");
  EXPECT_EQ("", Document()->GetPathName());

  struct stat after = {};
  ASSERT_EQ(0, lstat(path.c_str(), &after));
  EXPECT_EQ(before.st_mode, after.st_mode);
  // The same mode and inode mean that the thing was neither replaced by a new file nor changed in
  // kind or permissions.
  EXPECT_EQ(before.st_ino, after.st_ino);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonFileTest, ::testing::ValuesIn(NonFileKinds()),
                         [](const ::testing::TestParamInfo<NonFileKind>& kind) {
                           // Becomes part of the test's name, where gtest takes only letters,
                           // digits and underscores and no name twice; a new kind must keep to
                           // that.
                           return std::string(kind.param.name);
                         });

// The base folders of the XDG rules: a relative HOME or XDG_*_HOME counts for none (a
// relative HOME made the program fill a folder under the current one).
TEST(UserFoldersTest, OnlyAbsolutePathsCount) {
  const passwd* user = getpwuid(getuid());
  ASSERT_NE(nullptr, user);
  // Copied, because a later call of the getpw functions may overwrite what user points to.
  const std::string database = user->pw_dir;
  struct Case {
    const char* home;  // null: unset
    const char* configHome;
    std::string expected;
  };
  // An empty or relative XDG_CONFIG_HOME falls back to HOME, and an empty, relative or unset HOME
  // to the home folder in the user database. An absolute XDG_CONFIG_HOME is enough without any
  // HOME.
  const Case cases[] = {
      {"/home/u", nullptr, "/home/u/.config"},
      {"/home/u", "/elsewhere", "/elsewhere"},
      {"/home/u", "relative", "/home/u/.config"},
      {"/home/u", "", "/home/u/.config"},
      {"relhome", nullptr, database + "/.config"},
      {"relhome", "relative", database + "/.config"},
      {"", nullptr, database + "/.config"},
      {nullptr, "/elsewhere", "/elsewhere"},
  };
  const char* savedHome = std::getenv("HOME");
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  // setenv and unsetenv may make the pointers from getenv invalid, so the values are copied before
  // the loop. Afterwards the pointers serve only to tell whether a variable was set.
  const std::string home = savedHome != nullptr ? savedHome : "";
  const std::string config = savedConfig != nullptr ? savedConfig : "";
  for (const Case& c : cases) {
    c.home != nullptr ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    c.configHome != nullptr ? setenv("XDG_CONFIG_HOME", c.configHome, 1) : unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(c.expected, UserBaseFolder("XDG_CONFIG_HOME", "/.config"))
        << "HOME=" << (c.home ? c.home : "(unset)") << " XDG_CONFIG_HOME=" << (c.configHome ? c.configHome : "(unset)");
  }
  // A variable that was unset is removed again and not set to an empty string, which is a
  // different state.
  savedConfig != nullptr ? setenv("XDG_CONFIG_HOME", config.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
  savedHome != nullptr ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

TEST(RecentFileListTest, NewestFirstWithoutDuplicatesUpToItsSize) {
  CRecentFileList list("Recent File List", 4);
  // After the first four the order is d, c, b, a. The second /b moves to the front instead of
  // appearing twice: b, d, c, a. Then /e goes in front, and /a falls off the end as the fifth.
  for (const char* path : {"/a", "/b", "/c", "/d", "/b", "/e"}) list.Add(path);
  ASSERT_EQ(4, list.GetCount());
  EXPECT_EQ("/e", list[0]);
  EXPECT_EQ("/b", list[1]);
  EXPECT_EQ("/d", list[2]);
  EXPECT_EQ("/c", list[3]);
}

}  // namespace
