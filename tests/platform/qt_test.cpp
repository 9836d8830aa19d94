// The layer's Qt backend under the offscreen platform, on its example program: accelerators
// and the menu bar's key, the toolbar's rows, the bars and the command states, the view's
// events and painting, scrolling, the file commands and the recent files, printing, the
// resource tables and the settings. The document is the example's, its frame the example's
// with bars; the view is the tests' stand-in that records what reaches it
// (tests/support/stand_in_view.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "platform/commands.h"
#include "platform/controlbar.h"
#include "platform/doctemplate.h"
#include "platform/layerstrings.h"
#include "platform/qt/QtAppHost.h"
#include "platform/qt/QtFloatingToolBar.h"
#include "platform/qt/QtToolBarPanel.h"
#include "platform/qt/QtFrameCommands.h"
#include "platform/qt/QtFrameWindow.h"
#include "platform/qt/QtPainterDC.h"
#include "platform/qt/QtResources.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/QtStartup.h"
#include "platform/qt/QtViewWidget.h"
#include "platform/recentfilelist.h"
#include "platform/view.h"
#include "platform/winapp.h"
#include "tests/example/Hello.h"
#include "tests/support/stand_in_view.h"

namespace {

const QRgb kScreenBlue = 0x0000FF;

using testsupport::StandInView;

// The example's window as the tests make it: a File menu with New, Print and the recent
// files, a View menu for the bars, accelerators for New and the clipboard's keys, and a
// toolbar, handed over besides the example's own tables.
enum : unsigned { IDR_LAYER_TEST = 2 };

CAppInfo TestAppInfo() {
  CAppInfo info = HelloAppInfo();
  for (const char* table : {"strings2.json", "menu2.json", "accel2.json", "toolbar2.json"})
    info.resources.tables.push_back(info.resources.folder + table);
  return info;
}

// The example's frame with a toolbar and a status bar.
class BarsFrame : public CHelloFrame {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

  int OnCreate(LPCREATESTRUCT cs) {
    static const UINT indicators[] = {ID_SEPARATOR};
    if (CHelloFrame::OnCreate(cs) == -1) return -1;
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT,
                            WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                            CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_toolBar.LoadToolBar(IDR_LAYER_TEST))
      return -1;
    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(indicators, int(std::size(indicators))))
      return -1;
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_toolBar);
    return 0;
  }
  static const MessageMap* GetThisMessageMap() {
    static const MessageEntry entries[] = {OnCreateEntry(&BarsFrame::OnCreate)};
    static const MessageMap map = {CHelloFrame::GetThisMessageMap(), entries, std::size(entries)};
    return &map;
  }
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 private:
  CToolBar m_toolBar;
  CStatusBar m_statusBar;
};

const CRuntimeClass BarsFrame::runtimeClass = {"BarsFrame", &CreateObjectOf<BarsFrame>, &CHelloFrame::runtimeClass};

// The example's start-up with the stand-in view, its settings kept and its recent files.
class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp(TestAppInfo()) {}
  BOOL InitInstance() override {
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);
    AddDocTemplate(new CSingleDocTemplate(IDR_LAYER_TEST, RuntimeClassOf<CHelloDoc>(), RuntimeClassOf<BarsFrame>(),
                                          RuntimeClassOf<StandInView>()));
    CCommandLineInfo info;
    if (!ProcessShellCommand(info)) return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
  }
  static const MessageMap* GetThisMessageMap() {
    static const MessageEntry entries[] = {
        OnCommandEntry(ID_FILE_NEW, &CWinApp::OnFileNew),
    };
    static const MessageMap map = {CWinApp::GetThisMessageMap(), entries, std::size(entries)};
    return &map;
  }
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
};

TestApp* g_app = nullptr;
QtAppHost* g_host = nullptr;
QTemporaryDir* g_dir = nullptr;

// The file the host keeps the test program's settings in.
QString SettingsFile() { return g_dir->path() + "/Local AppWizard-Generated Applications/Hello.conf"; }

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = g_host->MainFrame();
    ASSERT_NE(nullptr, frame);
    widget = frame->ViewWidget();
    view = dynamic_cast<StandInView*>(dynamic_cast<CFrameWnd*>(g_app->m_pMainWnd)->GetActiveView());
    ASSERT_NE(nullptr, view);
    widget->PaintPending();
    view->seen.clear();
  }
  QRgb Pixel(int x, int y) const { return widget->BackingImage().pixel(x, y) & 0xFFFFFF; }

  QtFrameWindow* frame = nullptr;
  QtViewWidget* widget = nullptr;
  StandInView* view = nullptr;
};

TEST_F(ShellTest, ClipboardAcceleratorsNeverReachTheViewAsKeys) {
  for (auto [key, modifier] : {std::pair{Qt::Key_Insert, Qt::ShiftModifier}, std::pair{Qt::Key_Insert, Qt::ControlModifier},
                               std::pair{Qt::Key_Delete, Qt::ShiftModifier}})
    QTest::keyClick(widget, key, modifier);
  // The modifier keys themselves reach the view; INSERT and DELETE do not.
  for (const std::string& event : view->seen) {
    EXPECT_EQ(std::string::npos, event.find(" 45")) << event;
    EXPECT_EQ(std::string::npos, event.find(" 46")) << event;
  }
  view->seen.clear();
  QTest::keyClick(widget, Qt::Key_Insert);
  EXPECT_EQ((std::vector<std::string>{"keydown 45", "keyup 45"}), view->seen);
}

TEST_F(ShellTest, AcceleratorRunsItsCommand) {
  const int paints = view->paints;
  QTest::keyClick(widget, Qt::Key_N, Qt::ControlModifier);  // New: the view's initial update repaints it
  widget->PaintPending();
  EXPECT_EQ(paints + 1, view->paints);
  for (const std::string& event : view->seen) EXPECT_NE("keydown 78", event);
}

TEST_F(ShellTest, F10OpensTheMenuBar) {
  QTest::keyClick(widget, Qt::Key_F10);
  QApplication::processEvents();
  QMenu* first = frame->menuBar()->actions().at(0)->menu();
  EXPECT_EQ(first, QApplication::activePopupWidget());
  EXPECT_EQ(frame->menuBar()->actions().at(0), frame->menuBar()->activeAction());
  for (const std::string& event : view->seen) EXPECT_EQ(std::string::npos, event.find("keydown 121")) << event;
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  QApplication::processEvents();
}

TEST_F(ShellTest, ToolbarButtonsWrapIntoRowsAsNarrowAsAsked) {
  QtToolBarPanel* panel = frame->ToolBar()->Panel();
  const QList<QToolButton*> buttons = panel->findChildren<QToolButton*>();
  ASSERT_EQ(8, buttons.size());
  const int cell = buttons.front()->width();
  struct Case {
    int rowWidth;  // in buttons; 0: one line
    bool vertical;
    int lines;
  };
  for (Case c : {Case{0, false, 1}, Case{4, false, 3}, Case{3, false, 3}, Case{1, false, 8}, Case{0, true, 1}}) {
    panel->SetVertical(c.vertical);
    panel->SetRowWidth(c.rowWidth * cell);
    EXPECT_EQ(c.lines, panel->Lines()) << c.rowWidth;
    if (c.rowWidth > 0) {
      EXPECT_LE(panel->width(), c.rowWidth * cell) << c.rowWidth;
    }
    if (c.vertical) {
      EXPECT_EQ(cell, panel->width());
    }
    // Every button shows whole inside the panel, none over another, in reading order.
    QRect previous;
    for (QToolButton* button : buttons) {
      const QRect box = button->geometry();
      EXPECT_TRUE(button->isVisibleTo(panel));
      EXPECT_TRUE(panel->rect().contains(box)) << c.rowWidth;
      if (!previous.isNull()) {
        EXPECT_FALSE(box.intersects(previous)) << c.rowWidth;
        EXPECT_TRUE(c.vertical ? box.top() > previous.top() || box.left() > previous.left()
                               : box.left() > previous.left() || box.top() > previous.top())
            << c.rowWidth;
      }
      previous = box;
    }
  }
  panel->SetVertical(false);
  panel->SetRowWidth(0);
}

TEST_F(ShellTest, ViewMenuHidesAndShowsTheBars) {
  frame->RunCommand(ID_VIEW_TOOLBAR);
  EXPECT_TRUE(frame->ToolBar()->isHidden());
  QCoreApplication::processEvents();  // the states follow once the frame is idle
  EXPECT_FALSE(frame->Commands()->Action(ID_VIEW_TOOLBAR)->isChecked());
  frame->RunCommand(ID_VIEW_TOOLBAR);
  EXPECT_FALSE(frame->ToolBar()->isHidden());
  frame->RunCommand(ID_VIEW_STATUS_BAR);
  EXPECT_TRUE(frame->statusBar()->isHidden());
  frame->RunCommand(ID_VIEW_STATUS_BAR);
  EXPECT_FALSE(frame->statusBar()->isHidden());
  QCoreApplication::processEvents();
  EXPECT_TRUE(frame->Commands()->Action(ID_VIEW_STATUS_BAR)->isChecked());
}

// The states are asked for when the frame goes idle, not after every input, and at once when a
// menu is about to show.
TEST_F(ShellTest, CommandStatesFollowWhenIdleAndWhenAMenuOpens) {
  QAction* print = frame->Commands()->Action(ID_FILE_PRINT);
  ASSERT_NE(nullptr, print);
  QToolButton* button = nullptr;
  for (QToolButton* candidate : frame->ToolBar()->Panel()->findChildren<QToolButton*>())
    if (candidate->defaultAction() == print) button = candidate;
  ASSERT_NE(nullptr, button);
  ASSERT_TRUE(print->isEnabled());
  auto typeP = [this] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, "p");
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_P, Qt::NoModifier, "p");
    QApplication::sendEvent(widget, &release);
  };
  typeP();
  ASSERT_FALSE(view->printAllowed);
  EXPECT_TRUE(button->isEnabled());  // the input alone asks nothing
  QCoreApplication::processEvents();
  EXPECT_FALSE(print->isEnabled());
  EXPECT_FALSE(button->isEnabled());
  typeP();
  QCoreApplication::processEvents();
  EXPECT_TRUE(button->isEnabled());

  view->printAllowed = false;  // changed with no input at all
  emit frame->Commands()->FileMenu()->aboutToShow();
  EXPECT_FALSE(print->isEnabled());
  EXPECT_FALSE(button->isEnabled());
  view->printAllowed = true;
  emit frame->Commands()->FileMenu()->aboutToShow();
  EXPECT_TRUE(button->isEnabled());
  view->seen.clear();
}

// Nothing but the window system limits how small the frame can be made: its bars do not, so
// that a client area narrower or lower than the view's 100 pixels shows a scroll bar.
TEST_F(ShellTest, FrameCanBeMadeSmallEnoughForTheScrollBarsWithItsBarsShownOrHidden) {
  const QSize original = frame->size();
  for (bool barsShown : {true, false}) {
    if (!barsShown) {
      frame->RunCommand(ID_VIEW_TOOLBAR);
      frame->RunCommand(ID_VIEW_STATUS_BAR);
    }
    ASSERT_EQ(barsShown, !frame->ToolBar()->isHidden());
    frame->resize(80, 80);
    QApplication::processEvents();
    EXPECT_EQ(QSize(80, 80), frame->size()) << barsShown;
    EXPECT_LT(widget->maximumViewportSize().width(), 100) << barsShown;
    EXPECT_EQ(Qt::ScrollBarAlwaysOn, widget->horizontalScrollBarPolicy()) << barsShown;
    EXPECT_EQ(Qt::ScrollBarAlwaysOn, widget->verticalScrollBarPolicy()) << barsShown;
  }
  frame->RunCommand(ID_VIEW_TOOLBAR);
  frame->RunCommand(ID_VIEW_STATUS_BAR);
  frame->resize(original);
  QApplication::processEvents();
  EXPECT_EQ(Qt::ScrollBarAlwaysOff, widget->horizontalScrollBarPolicy());
}

TEST_F(ShellTest, DoubleClickArrivesAsDownUpDoubleClickUp) {
  QWindow* window = frame->windowHandle();
  const QPoint at = widget->viewport()->mapTo(frame, QPoint(20, 20));
  QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ((std::vector<std::string>{"down 0", "up 0", "dblclk 0", "up 0"}), view->seen);
}

TEST_F(ShellTest, HeldKeyRepeatsItsKeyDownAndReleasesOnce) {
  const bool repeats[] = {false, true, true};
  for (bool repeat : repeats) {
    if (repeat) {
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, "\x7f", true);
      QApplication::sendEvent(widget, &release);
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, "\x7f", repeat);
    QApplication::sendEvent(widget, &press);
  }
  QKeyEvent last(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, "\x7f", false);
  QApplication::sendEvent(widget, &last);
  EXPECT_EQ((std::vector<std::string>{"keydown 46", "keydown repeat 46", "keydown repeat 46", "keyup 46"}), view->seen);
}

TEST_F(ShellTest, KeyUpReachesTheViewOnlyAfterItsKeyDown) {
  auto send = [this](QEvent::Type type, int key, const char* text) {
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &event);
  };
  // The Enter that closed a dialog is released over the view: its key-up is not the view's.
  send(QEvent::KeyRelease, Qt::Key_Return, "\r");
  // Held until it repeats after the dialog has closed: the repeats are key-downs of the view,
  // but the key went down in the dialog, and its key-up is not the view's either.
  for (int repeat = 0; repeat < 2; ++repeat) {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(widget, &event);
  }
  send(QEvent::KeyRelease, Qt::Key_Return, "\r");
  // The same when Qt does not tell the repeats: each is a release and a press of one moment.
  for (ulong moment : {1000, 1040}) {
    for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
      QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, "\r");
      event.setTimestamp(moment);
      QApplication::sendEvent(widget, &event);
    }
  }
  send(QEvent::KeyRelease, Qt::Key_Return, "\r");
  // A key held while the keyboard went to another window is let go there.
  send(QEvent::KeyPress, Qt::Key_Insert, "");
  QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(widget, &focusOut);
  send(QEvent::KeyRelease, Qt::Key_Insert, "");
  // A key pressed and released in the view gives both, once.
  send(QEvent::KeyPress, Qt::Key_Return, "\r");
  send(QEvent::KeyRelease, Qt::Key_Return, "\r");
  send(QEvent::KeyRelease, Qt::Key_Return, "\r");
  EXPECT_EQ((std::vector<std::string>{"keydown repeat 13", "char 13", "keydown repeat 13", "char 13",
                                      "keydown repeat 13", "char 13", "keydown repeat 13", "char 13", "keydown 45",
                                      "keydown 13", "char 13", "keyup 13"}),
            view->seen);
}

std::vector<std::string> g_accessEvents;
void RecordAccessEvent(QAccessibleEvent* event) {
  if (event->type() == QAccessible::NameChanged) g_accessEvents.push_back("name");
  if (event->type() == QAccessible::DescriptionChanged) g_accessEvents.push_back("description");
}

TEST_F(ShellTest, ScreenReadersHearTheViewsTextsWhenEitherChanges) {
  const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&RecordAccessEvent);
  // As a screen reader would: Qt tells of changes only while someone listens.
  QPlatformAccessibility* accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
  ASSERT_NE(nullptr, accessibility);
  accessibility->setActive(true);
  g_accessEvents.clear();
  auto text = [this](QAccessible::Text which) {
    return QAccessible::queryAccessibleInterface(widget)->text(which).toStdString();
  };

  // The texts are taken in the frame's idle pass, once per input however many messages it
  // brought: let it run after each step.
  view->name = "AVL 树：3 个结点，根 20";
  QTest::keyClick(widget, Qt::Key_Insert);  // after a message
  QApplication::processEvents();
  EXPECT_EQ((std::vector<std::string>{"name"}), g_accessEvents);
  EXPECT_EQ(view->name, text(QAccessible::Name));
  view->description = "About to insert 5(Press INSERT to finish)";
  view->DrawPreview();  // after a drawing outside a paint
  QApplication::processEvents();
  EXPECT_EQ((std::vector<std::string>{"name", "description"}), g_accessEvents);
  EXPECT_EQ(view->description, text(QAccessible::Description));
  QTest::keyClick(widget, Qt::Key_Space);  // nothing changed: nothing said
  QApplication::processEvents();
  EXPECT_EQ(2u, g_accessEvents.size());
  view->description.clear();
  view->name = "AVL 树：0 个结点";
  view->Invalidate(TRUE);
  widget->PaintPending();  // after a paint
  QApplication::processEvents();
  EXPECT_EQ((std::vector<std::string>{"name", "description", "name", "description"}), g_accessEvents);
  EXPECT_EQ("", text(QAccessible::Description));

  accessibility->setActive(false);
  QAccessible::installUpdateHandler(previous);
}

TEST_F(ShellTest, KeysGiveTheirCodesAndCharacters) {
  QTest::keyClick(widget, Qt::Key_Space, Qt::NoModifier);
  QKeyEvent enterDown(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(widget, &enterDown);
  QKeyEvent enterUp(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(widget, &enterUp);
  EXPECT_EQ((std::vector<std::string>{"keydown 32", "char 32", "keyup 32", "keydown 13", "char 13", "keyup 13"}),
            view->seen);
}

TEST_F(ShellTest, InvalidationsAddUpToOnePaintThatErasesAnEarlierPreview) {
  view->DrawPreview();
  EXPECT_EQ(kScreenBlue, Pixel(100, 100));  // on the screen at once
  widget->PaintPending();
  EXPECT_EQ(kScreenBlue, Pixel(100, 100));  // no paint was asked for: it stays

  const int paints = view->paints;
  view->Invalidate(TRUE);
  view->DrawPreview();  // drawn after the invalidation, before the paint
  view->Invalidate(TRUE);
  widget->PaintPending();
  widget->PaintPending();
  EXPECT_EQ(paints + 1, view->paints);
  EXPECT_EQ(0xFFFFFFu, Pixel(100, 100));
  // The paint's rectangle covers 10..49 by 10..29.
  EXPECT_EQ(0u, Pixel(10, 10));
  EXPECT_EQ(0u, Pixel(49, 29));
  EXPECT_EQ(0xFFFFFFu, Pixel(50, 30));
  EXPECT_EQ(0xFFFFFFu, Pixel(30, 20));
}

TEST_F(ShellTest, ScrollBarsOnlyWhereTheClientAreaIsSmallerThan100) {
  struct Case {
    QSize client;
    bool horizontal;
    bool vertical;
  };
  const QSize original = frame->size();
  // Let the window shrink below what its menu bar and toolbar would like.
  frame->layout()->setSizeConstraint(QLayout::SetNoConstraint);
  frame->setMinimumSize(0, 0);
  for (Case c : {Case{{80, 300}, true, false}, Case{{300, 80}, false, true}, Case{{100, 100}, false, false},
                 Case{{99, 99}, true, true}}) {
    // The bars around the view may lay themselves out anew at another width: settle.
    for (int attempt = 0; attempt < 4 && widget->maximumViewportSize() != c.client; ++attempt) {
      frame->resize(frame->size() + c.client - widget->maximumViewportSize());
      QApplication::processEvents();
    }
    ASSERT_EQ(c.client, widget->maximumViewportSize());
    EXPECT_EQ(c.horizontal, widget->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) << c.client.width();
    EXPECT_EQ(c.vertical, widget->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) << c.client.height();
  }
  widget->horizontalScrollBar()->setValue(widget->horizontalScrollBar()->maximum());
  widget->PaintPending();
  const int shift = widget->horizontalScrollBar()->value();
  ASSERT_GT(shift, 0);
  EXPECT_EQ(0u, Pixel(10 - shift + 39, 20));  // the rectangle's right edge, moved left by the scroll
  frame->resize(original);
  QApplication::processEvents();
}

// The bars and the client area that a frame of one size gives depend on where it came from;
// a snapshot must reach every client area all the same. Every side up to past the scroll
// size and its bars, against sides that want a bar, want none, or are on either edge.
TEST_F(ShellTest, EveryClientAreaFromOnePixelUpCanBeReached) {
  const QSize original = frame->size();
  std::vector<QSize> sizes;
  for (int side = 1; side <= 130; ++side)
    for (int other : {1, 50, 86, 99, 100, 101, 113, 114, 120}) sizes.insert(sizes.end(), {{side, other}, {other, side}});
  sizes.insert(sizes.end(), {{8192, 1}, {1, 8192}, {8192, 100}, {99, 8192}});
  int wrong = 0;
  for (const QSize& size : sizes) {
    if (SizeClientArea(frame, widget, size) && widget->viewport()->size() == size &&
        (widget->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) == (size.width() < 100) &&
        (widget->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) == (size.height() < 100))
      continue;
    ADD_FAILURE() << size.width() << "x" << size.height() << " gave " << widget->viewport()->width() << "x"
                  << widget->viewport()->height();
    if (++wrong == 10) break;
  }
  frame->resize(original);
  QApplication::processEvents();
}

TEST_F(ShellTest, NewSaveAndOpenLeaveThePicture) {
  view->DrawPreview();
  view->Invalidate(TRUE);
  widget->PaintPending();
  const QImage before = widget->BackingImage();
  const std::string path = (g_dir->path() + "/saved.vel").toStdString();

  auto* doc = dynamic_cast<CDocument*>(view->GetDocument());
  ASSERT_NE(nullptr, doc);
  ASSERT_TRUE(doc->DoSave(path));
  EXPECT_EQ(0, QFile(QString::fromStdString(path)).size());
  ASSERT_NE(nullptr, g_app->OpenDocumentFile(path.c_str()));
  EXPECT_EQ("saved.vel - Hello", frame->windowTitle());
  ASSERT_EQ(1, g_app->GetRecentFileList()->GetCount());
  widget->PaintPending();
  EXPECT_EQ(before, widget->BackingImage());
  frame->RunCommand(ID_FILE_NEW);
  widget->PaintPending();
  EXPECT_EQ(before, widget->BackingImage());
  EXPECT_EQ(path, QSettings(SettingsFile(), QSettings::IniFormat).value("Recent File List/File1").toString().toStdString());
}

// A program hands over any number of tables, each known by what it holds; those in another
// language than its strings' are left out, and the layer speaks the strings' language.
TEST(ResourceListTest, TakesEveryTableOfTheProgramsLanguageAndTheLayersStringsInIt) {
  QTemporaryDir dir;
  auto write = [&dir](const QString& name, const QString& json) {
    QFile file(dir.path() + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json.toUtf8());
    return (dir.path() + "/" + name).toStdString();
  };
  auto menu = [](int id, const char* language, const char* title) {
    return QString(R"({"language": "%1", "id": %2, "menus": [{"text": "%3", "items": []}]})").arg(language).arg(id).arg(title);
  };
  CResourceFiles files;
  files.tables = {write("s1.json", R"({"language": "0409", "strings": {"1": "one", "2": "two"}})"),
                  write("s2.json", R"({"language": "0409", "strings": {"3": "three"}})"),
                  write("m1.json", menu(1, "0409", "&First")), write("m2.json", menu(2, "0409", "&Second")),
                  write("m3.json", menu(3, "0804", "&Third")), write("missing.json", "")};
  const QtResources english(files);
  EXPECT_EQ("0409", english.Language().toStdString());
  EXPECT_EQ("one two three", (english.String(1) + " " + english.String(2) + " " + english.String(3)).toStdString());
  ASSERT_EQ(1, english.Menu(1).size());
  EXPECT_EQ("&First", english.Menu(1).front().text.toStdString());
  ASSERT_EQ(1, english.Menu(2).size());
  EXPECT_EQ("&Second", english.Menu(2).front().text.toStdString());
  EXPECT_TRUE(english.Menu(3).isEmpty());  // another language
  EXPECT_EQ("Untitled", english.String(AFX_IDS_UNTITLED).toStdString());

  CResourceFiles chinese;
  chinese.tables = {write("zh.json", R"({"language": "0804", "strings": {"1": "一"}})")};
  EXPECT_EQ("无标题", QtResources(chinese).String(AFX_IDS_UNTITLED).toStdString());
  // A language the layer has no strings in: its English ones.
  CResourceFiles german;
  german.tables = {write("de.json", R"({"language": "0407", "strings": {"1": "eins"}})")};
  EXPECT_EQ("Untitled", QtResources(german).String(AFX_IDS_UNTITLED).toStdString());
  EXPECT_EQ("0409", QtResources(german).LayerLanguage().toStdString());

  // Each of the layer's tables has every string of the others.
  auto ids = [](const char* path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    QStringList keys = QJsonDocument::fromJson(file.readAll()).object().value("strings").toObject().keys();
    keys.sort();
    return keys;
  };
  const QStringList chineseIds = ids(":/platform/layer_strings.json");
  EXPECT_FALSE(chineseIds.isEmpty());
  EXPECT_EQ(chineseIds, ids(":/platform/layer_strings_en.json"));
}

TEST_F(ShellTest, PrintingDrawsTheViewOnThePrinter) {
  QPrinter* printer = frame->Printer();
  const QString pdf = g_dir->path() + "/page.pdf";
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(pdf);
  const int pages = view->printedPages;
  frame->RunCommand(ID_FILE_PRINT_DIRECT);
  EXPECT_EQ(pages + 1, view->printedPages);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(4) == "%PDF");
}

// A tree deeper than the client area is high draws its lower levels below it: on paper, in
// either orientation, they are on the page too, and the whole drawing fills its width or its
// height.
TEST_F(ShellTest, PrintedPageHoldsWhatTheViewDrawsBelowItsClientArea) {
  QPrinter* printer = frame->Printer();
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(g_dir->path() + "/deep.pdf");
  const QSize client = widget->viewport()->size();
  view->below = CRect(client.width() / 2 - 40, 2 * client.height(), client.width() / 2 + 50, 2 * client.height() + 40);
  for (QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
    printer->setPageOrientation(orientation);
    frame->RunCommand(ID_FILE_PRINT_DIRECT);
    const QRectF page(QPointF(0, 0), QSizeF(view->printedPage.size()));
    EXPECT_TRUE(page.adjusted(-1, -1, 1, 1).contains(view->printedBelow)) << orientation;
    EXPECT_TRUE(page.adjusted(-1, -1, 1, 1).contains(view->printedPicture)) << orientation;
    const QRectF drawing = view->printedPicture | view->printedBelow;
    EXPECT_NEAR(1.0, std::max(drawing.width() / page.width(), drawing.height() / page.height()), 0.01) << orientation;
  }
  view->below = CRect();
  printer->setPageOrientation(QPageLayout::Portrait);
}

TEST_F(ShellTest, PrintedPageHoldsTheWholePictureInItsProportions) {
  QPrinter* printer = frame->Printer();
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(g_dir->path() + "/scaled.pdf");
  const QSizeF client = widget->viewport()->size();
  const qreal screenText = QFontMetricsF(QApplication::font()).height();
  for (QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
    printer->setPageOrientation(orientation);
    frame->RunCommand(ID_FILE_PRINT_DIRECT);
    const QRectF page(QPointF(0, 0), QSizeF(view->printedPage.size()));
    const QRectF picture = view->printedPicture;
    // Nothing falls outside the printable area, and the picture fills its width or its height.
    EXPECT_TRUE(page.adjusted(-1, -1, 1, 1).contains(picture)) << orientation;
    EXPECT_NEAR(1.0, std::max(picture.width() / page.width(), picture.height() / page.height()), 0.01) << orientation;
    EXPECT_NEAR(client.width() / client.height(), picture.width() / picture.height(), 0.01) << orientation;
    // Text grows with the picture: a key fits its box on paper as on the screen.
    EXPECT_NEAR(screenText / client.width(), view->printedTextHeight / picture.width(), 0.1 * screenText / client.width())
        << orientation;
  }
  // The preview draws the same page.
  view->printedPicture = QRectF();
  QTimer::singleShot(0, [] {
    if (QWidget* preview = QApplication::activeModalWidget()) preview->close();
  });
  printer->setPageOrientation(QPageLayout::Portrait);
  frame->RunCommand(ID_FILE_PRINT_PREVIEW);
  const QRectF page(QPointF(0, 0), QSizeF(view->printedPage.size()));
  EXPECT_TRUE(page.adjusted(-1, -1, 1, 1).contains(view->printedPicture));
  EXPECT_NEAR(page.width(), view->printedPicture.width(), 1.0);
}

// Settings are bytes: a file name that is not UTF-8 comes back byte for byte after a
// restart (another store on the same file), and text stays text in the file, as other
// programs and earlier versions read it.
TEST(SettingsStoreTest, ValuesComeBackByteForByteAfterARestart) {
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/settings.conf";
  const std::string latin1 = "/tmp/caf\xe9.vel";
  const std::string text = "/tmp/café.vel";
  {
    QtSettingsStore store(path);
    ASSERT_TRUE(store.InFile());
    store.Write("Recent File List/File1", latin1);
    store.Write("Recent File List/File2", text);
    store.Sync();
  }
  QtSettingsStore restarted(path);
  EXPECT_EQ(latin1, restarted.Read("Recent File List/File1", ""));
  EXPECT_EQ(text, restarted.Read("Recent File List/File2", ""));
  EXPECT_EQ(QString::fromStdString(text), QSettings(QString::fromStdString(path), QSettings::IniFormat).value("Recent File List/File2").toString());
}

// Two instances of the program keep each other's recent files: the list is merged with the
// file when it is written, not replaced by one instance's copy.
TEST_F(ShellTest, RecentFilesOfAnotherInstanceAreKeptAndNamesStayBytes) {
  CRecentFileList* list = g_app->GetRecentFileList();
  {
    QtSettingsStore other(SettingsFile().toStdString());
    other.Write("Recent File List/File1", "/elsewhere/other.vel");
    for (int i = 1; i < 4; ++i) other.Remove("Recent File List/File" + std::to_string(i + 1));
    other.Sync();
  }
  const std::string mine = "/elsewhere/min\xe9.vel";
  g_app->AddToRecentFileList(mine.c_str());
  QtSettingsStore later(SettingsFile().toStdString());
  EXPECT_EQ(mine, later.Read("Recent File List/File1", ""));
  EXPECT_EQ("/elsewhere/other.vel", later.Read("Recent File List/File2", ""));
  ASSERT_EQ(2, list->GetCount());
  EXPECT_EQ(mine, (*list)[0]);
  list->Remove(1);
  list->Remove(0);
  list->WriteList(*g_host);
}

TEST_F(ShellTest, FileMenuShowsTheRecentFilesAsTheyAreWhenItOpens) {
  CRecentFileList* list = g_app->GetRecentFileList();
  list->Add("/elsewhere/second.vel");
  list->Add("/elsewhere/first.vel");  // changed without a word to the frame
  QMenu* file = frame->Commands()->FileMenu();
  file->popup(frame->mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  QStringList labels;
  for (QAction* item : file->actions())
    if (item->isVisible() && item->data().toUInt() >= ID_FILE_MRU_FILE1 && item->data().toUInt() < ID_FILE_MRU_FILE1 + 16)
      labels << item->text();
  file->hide();
  EXPECT_EQ(QStringList({"&1 /elsewhere/first.vel", "&2 /elsewhere/second.vel"}), labels.mid(0, 2));
  list->Remove(0);
  list->Remove(0);
}

TEST_F(ShellTest, RecentFileLabelsShowTheNameAsItIsWithTheNumberTheOnlyMnemonic) {
  CRecentFileList* list = g_app->GetRecentFileList();
  const char* const names[] = {"/f/plain.txt", "/f/a&b.txt", "/f/&&x&", "/f/&1"};
  for (const char* name : names) list->Add(name);
  QMenu* file = frame->Commands()->FileMenu();
  emit file->aboutToShow();
  QList<QAction*> labels;
  for (QAction* item : file->actions())
    if (item->isVisible() && item->data().toUInt() >= ID_FILE_MRU_FILE1 && item->data().toUInt() < ID_FILE_MRU_FILE1 + 16)
      labels << item;
  ASSERT_EQ(4, labels.size());
  for (int i = 0; i < 4; ++i) {
    const QString name = QString::fromLatin1(names[3 - i]);  // the last added comes first
    QString shown = labels[i]->text();
    // What a menu shows of a label: "&&" is one '&', an '&' before another character marks it.
    EXPECT_EQ(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)), QKeySequence::mnemonic(shown)) << shown.toStdString();
    shown.replace("&&", "\x01").remove('&').replace("\x01", "&");
    EXPECT_EQ(QString("%1 %2").arg(i + 1).arg(name), shown);
  }
  for (int i = 0; i < 4; ++i) list->Remove(0);
  emit file->aboutToShow();
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir dir;
  g_dir = &dir;
  // The settings file is fixed when the host is told where settings go: redirect it first.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
  TestApp app;
  g_app = &app;
  QtAppHost host(argc, argv, app.GetAppInfo());
  g_host = &host;
  app.AttachHost(&host, argc, argv);
  int status = 1;
  if (app.InitInstance()) status = RUN_ALL_TESTS();
  app.CloseAll();
  return status;
}
