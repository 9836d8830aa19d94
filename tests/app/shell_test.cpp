// The program's main window on the Qt backend, under the offscreen platform: its menu,
// accelerators, toolbar and status bar, its about box, its texts and its printing. The frame,
// the document and the resources are the program's; the view is the tests' stand-in that
// records what reaches it (tests/support/stand_in_view.h). What the layer does with any
// program's window is tested on its example, in tests/platform.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "app/AboutDlg.h"
#include "app/AppInfo.h"
#include "app/MainFrame.h"
#include "app/VeltromDoc.h"
#include "app/resource.h"
#include "platform/doctemplate.h"
#include "platform/layerstrings.h"
#include "platform/qt/QtAppHost.h"
#include "platform/qt/QtDialogWindow.h"
#include "platform/qt/QtFloatingToolBar.h"
#include "platform/qt/QtFrameCommands.h"
#include "platform/qt/QtFrameWindow.h"
#include "platform/qt/QtResources.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/QtStartup.h"
#include "platform/qt/QtStatusPanes.h"
#include "platform/qt/QtLockKeys.h"
#include "platform/qt/QtPainterDC.h"
#include "platform/qt/QtToolBarPanel.h"
#include "platform/qt/QtViewWidget.h"
#include "platform/view.h"
#include "platform/winapp.h"
#include "tests/support/file_faults.h"
#include "tests/support/stand_in_view.h"

namespace {


// The tests' stand-in view with the program's own command of the View menu.
class StandInView : public testsupport::StandInView {
 public:
  // Records the class by name, factory and base; the document template in TestApp makes the view
  // from this record, not from a constructor call in the tests.
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

  // The word "tree" in seen is the trace that the command was routed through the frame to the
  // view.
  void OnTree() { seen.push_back("tree"); }

  static const MessageMap* GetThisMessageMap() {
    static const MessageEntry entries[] = {
        OnCommandEntry(ID_VIEW_TREE, &StandInView::OnTree),
    };
    static const MessageMap map = {testsupport::StandInView::GetThisMessageMap(), entries, std::size(entries)};
    return &map;
  }
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
};

const CRuntimeClass StandInView::runtimeClass = {"ProgramStandInView", &CreateObjectOf<StandInView>,
                                                 &testsupport::StandInView::runtimeClass};

// The program's start-up with the stand-in view.
class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp(VeltromAppInfo()) {}
  // The order matters: m_pMainWnd is null until the shell command has made the frame through the
  // template, so the template is added before it and the window is shown after it. A FALSE result
  // makes main skip the tests and return 1.
  BOOL InitInstance() override {
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RuntimeClassOf<CVeltromDoc>(), RuntimeClassOf<CMainFrame>(),
                                          RuntimeClassOf<StandInView>()));
    // The object keeps its defaults because ParseCommandLine is not called: an argument meant for
    // the test runner is not taken for a document to open.
    CCommandLineInfo info;
    if (!ProcessShellCommand(info)) return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
  }
  // DoModal returns only when the dialog has closed, so aboutResult is set by the time the command
  // that led here returns.
  void OnAppAbout() {
    CAboutDlg dialog;
    aboutResult = dialog.DoModal();
  }
  // OnFileNew and OnFilePrintSetup are implemented in CWinApp but have to be listed here to be
  // reached as commands. Whatever is not listed goes on to the parent map of CWinApp.
  static const MessageMap* GetThisMessageMap() {
    static const MessageEntry entries[] = {
        OnCommandEntry(ID_APP_ABOUT, &TestApp::OnAppAbout),
        OnCommandEntry(ID_FILE_NEW, &CWinApp::OnFileNew),
        OnCommandEntry(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup),
    };
    static const MessageMap map = {CWinApp::GetThisMessageMap(), entries, std::size(entries)};
    return &map;
  }
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
  // Starts at 0, which is not IDOK, so a dialog that never ran cannot look like one that was
  // accepted.
  int aboutResult = 0;
};

// These three point at locals of main and own nothing. They are set before the first test runs and
// stay good until the last one has ended.
TestApp* g_app = nullptr;
QtAppHost* g_host = nullptr;
QTemporaryDir* g_dir = nullptr;

// Every test works on the one window that main started, not on a fresh one. What a test changes in
// the frame, the printer or the view is still there for the next test, so a test that changes
// shared settings puts them back.
class ShellTest : public ::testing::Test {
 protected:
  // Runs before each test and fetches the window's parts anew. A failed assertion here keeps the
  // test body from running on null pointers.
  void SetUp() override {
    frame = g_host->MainFrame();
    ASSERT_NE(nullptr, frame);
    widget = frame->ViewWidget();
    view = dynamic_cast<StandInView*>(dynamic_cast<CFrameWnd*>(g_app->m_pMainWnd)->GetActiveView());
    ASSERT_NE(nullptr, view);
    // A paint left over from start-up or from an earlier test is carried out first, so that its
    // entries are wiped by the clear below and do not turn up in the middle of this test.
    widget->PaintPending();
    view->seen.clear();
  }

  // Borrowed from the host and the application; the fixture deletes none of them.
  QtFrameWindow* frame = nullptr;
  QtViewWidget* widget = nullptr;
  StandInView* view = nullptr;
};

// Compares the menu with the expected one item by item, then asks for the state of chosen
// commands. Commands with a handler in some table, such as New in TestApp and the tree command in
// the view, are enabled; the Edit commands have none and are grey.
TEST_F(ShellTest, MenuBarHoldsMenu128WithDisabledCommandsThatNothingHandles) {
  QStringList titles;
  for (QAction* menu : frame->menuBar()->actions()) titles << menu->text();
  EXPECT_EQ(QStringList({"文件(&F)", "编辑(&E)", "查看(&V)", "帮助(&H)"}), titles);

  QList<unsigned> fileIds;
  // Each action carries its command number as its data. A separator is written as 0, so the list
  // below checks grouping as well as order.
  for (QAction* item : frame->Commands()->FileMenu()->actions()) fileIds << (item->isSeparator() ? 0 : item->data().toUInt());
  EXPECT_EQ(QList<unsigned>({57600, 57601, 57603, 57604, 0, 57607, 57609, 57606, 0, 57616, 0, 57665}), fileIds);
  EXPECT_EQ("新建(&N)\tCtrl+N", frame->Commands()->Action(ID_FILE_NEW)->text());

  // Enabled and checked states are worked out on request, so they are brought up to date before
  // they are read.
  frame->Commands()->UpdateStates();
  struct State {
    unsigned id;
    bool enabled;
  };
  // The first recent-file entry is expected to be off because the settings live in a new temporary
  // folder and so name no recent files.
  for (State s : {State{ID_FILE_NEW, true}, State{ID_FILE_SAVE, true}, State{ID_FILE_MRU_FILE1, false},
                  State{ID_EDIT_UNDO, false}, State{ID_EDIT_CUT, false}, State{ID_EDIT_COPY, false},
                  State{ID_EDIT_PASTE, false}, State{ID_VIEW_TREE, true}, State{ID_APP_ABOUT, true}})
    EXPECT_EQ(s.enabled, frame->Commands()->Action(s.id)->isEnabled()) << s.id;
  EXPECT_TRUE(frame->Commands()->Action(ID_VIEW_TOOLBAR)->isChecked());
  EXPECT_TRUE(frame->Commands()->Action(ID_VIEW_STATUS_BAR)->isChecked());
}

TEST_F(ShellTest, StatusBarShowsIdleTextAndEmptyLockPanesWithoutAWindowSystem) {
  EXPECT_EQ("就绪", frame->StatusPanes()->MessagePane()->text());
  // The idle text is the text of a pane of its own. QStatusBar's temporary message is a separate
  // thing and stays empty until a prompt is shown.
  EXPECT_TRUE(frame->statusBar()->currentMessage().isEmpty());
  for (unsigned id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
    ASSERT_NE(nullptr, frame->StatusPanes()->Pane(id)) << id;
    EXPECT_TRUE(frame->StatusPanes()->Pane(id)->text().isEmpty()) << id;
  }
}

// A variable at namespace scope because the reader is handed over as a plain function pointer,
// which cannot capture anything.
bool g_capsOn = false;
// Only Caps follows g_capsOn; for the other locks it reports off, so a test can tell that one pane
// changed and the others did not.
bool CapsReader(LockKey key, bool* on) {
  *on = key == LockKey::Caps && g_capsOn;
  return true;
}

// Puts a reader of its own in place of the real one and changes the lock behind the panes' back.
// The panes may change only at NotifyAll, not at the events sent in between.
TEST_F(ShellTest, LockPanesAreSunkenBoxesThatFollowTheWindowSystemsWordOfTheLocks) {
  for (unsigned id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
    QLabel* pane = frame->StatusPanes()->Pane(id);
    ASSERT_NE(nullptr, pane) << id;
    EXPECT_EQ(QFrame::Panel | QFrame::Sunken, pane->frameStyle()) << id;
    EXPECT_TRUE(pane->text().isEmpty()) << id;
    EXPECT_TRUE(pane->isVisible()) << id;
    // The pane is empty now, yet it must already be wider than its text, so that the status bar
    // does not shift when a lock goes on.
    EXPECT_GT(pane->width(), pane->fontMetrics().horizontalAdvance(g_host->Resources().String(id))) << id;
  }
  SetLockKeyReader(&CapsReader);
  // Caps lock went on, while another window had the keyboard or not: the window system says so.
  g_capsOn = true;
  QtLockKeyWatcher::NotifyAll();
  EXPECT_EQ("大写", frame->StatusPanes()->Pane(ID_INDICATOR_CAPS)->text().toStdString());
  EXPECT_TRUE(frame->StatusPanes()->Pane(ID_INDICATOR_NUM)->text().isEmpty());
  // Idle moments, keys and focus ask nothing: only the window system's word changes a pane.
  g_capsOn = false;
  // Qt's event dispatcher emits this signal before it sleeps, which makes it the idle moment. A
  // pane that polled the lock then would lose its text here, since g_capsOn is already false.
  emit QAbstractEventDispatcher::instance()->aboutToBlock();
  QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(widget, &focusIn);
  QTest::keyClick(widget, Qt::Key_Space);
  QApplication::processEvents();
  EXPECT_EQ("大写", frame->StatusPanes()->Pane(ID_INDICATOR_CAPS)->text().toStdString());
  QtLockKeyWatcher::NotifyAll();
  EXPECT_TRUE(frame->StatusPanes()->Pane(ID_INDICATOR_CAPS)->text().isEmpty());
  // Takes the test's reader out again, so that later tests do not depend on g_capsOn.
  SetLockKeyReader(nullptr);
}

TEST_F(ShellTest, RestingOnADisabledMenuItemShowsItsPrompt) {
  QMenu* edit = frame->menuBar()->actions().at(1)->menu();
  ASSERT_NE(nullptr, edit);
  // popup returns at once, unlike exec, so the test itself can move the mouse while the menu is
  // open.
  edit->popup(frame->mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
  // Moves the pointer to the middle of the item and lets Qt handle the move, so the prompt is in
  // place when the caller looks.
  auto restOn = [edit](QAction* action) {
    QTest::mouseMove(edit, edit->actionGeometry(action).center());
    QApplication::processEvents();
  };
  const QList<QAction*> items = edit->actions();  // undo, separator, cut, copy, paste
  // Guards the fixed indexes below: 0 is undo, 1 the separator, 2 to 4 are cut, copy and paste.
  ASSERT_EQ(5, items.size());
  for (auto [item, prompt] : {std::pair{0, "撤消最后一步操作"}, std::pair{2, "剪切被选对象并将其置于剪贴板上"},
                              std::pair{3, "复制被选对象并将其置于剪贴板上"}, std::pair{4, "插入剪贴板内容"}}) {
    ASSERT_FALSE(items[item]->isEnabled());
    restOn(items[item]);
    EXPECT_EQ(prompt, frame->statusBar()->currentMessage().toStdString());
  }
  restOn(items[1]);  // a separator has no prompt
  EXPECT_TRUE(frame->statusBar()->currentMessage().isEmpty());
  // The separator has just cleared the prompt. Resting on copy brings one back, so the check after
  // hide shows that closing the menu removes it and does not pass on an already empty bar.
  restOn(items[3]);
  edit->hide();
  QApplication::processEvents();
  EXPECT_TRUE(frame->statusBar()->currentMessage().isEmpty());
}

TEST_F(ShellTest, ArrowKeysOverDisabledMenuItemsShowTheirPrompts) {
  QMenu* edit = frame->menuBar()->actions().at(1)->menu();
  ASSERT_NE(nullptr, edit);
  edit->popup(frame->mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
  // Undo, then (over the separator) cut, copy and paste, all disabled; then round to undo.
  for (const char* prompt : {"撤消最后一步操作", "剪切被选对象并将其置于剪贴板上", "复制被选对象并将其置于剪贴板上",
                             "插入剪贴板内容", "撤消最后一步操作"}) {
    QTest::keyClick(edit, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_NE(nullptr, edit->activeAction());
    EXPECT_FALSE(edit->activeAction()->isEnabled());
    EXPECT_EQ(prompt, frame->statusBar()->currentMessage().toStdString());
  }
  QTest::keyClick(edit, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(frame->statusBar()->currentMessage().isEmpty());
  // An open popup would catch the mouse and keys of the tests that follow, so it is closed here
  // even if Escape failed to do so.
  if (edit->isVisible()) edit->hide();
}

// Checks order, tips, prompts and docking. Zeros in the command list are the gaps between groups
// of buttons.
TEST_F(ShellTest, ToolbarHasTheButtonsInOrderWithTipsAndDocksEverywhere) {
  EXPECT_EQ(QList<unsigned>({57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 0, 57664}),
            frame->ToolBar()->Panel()->Commands());
  // A button shows its command's state, and resting on it shows the command's prompt.
  frame->Commands()->UpdateStates();
  for (QToolButton* button : frame->ToolBar()->Panel()->findChildren<QToolButton*>())
    EXPECT_EQ(button->defaultAction()->isEnabled(), button->isEnabled()) << button->defaultAction()->data().toUInt();
  // Index 1 is the second button, Open, as in the command list above.
  QToolButton* openButton = frame->ToolBar()->Panel()->findChildren<QToolButton*>().at(1);
  EXPECT_EQ("打开", openButton->toolTip());
  // Resting is simulated by sending the enter event directly, which does not depend on where the
  // real pointer is. The leave event below ends it again.
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), openButton->mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(openButton, &enter);
  EXPECT_EQ("打开一个现有文档", frame->statusBar()->currentMessage());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(openButton, &leave);
  QAction* open = frame->Commands()->Action(ID_FILE_OPEN);
  EXPECT_EQ("打开", open->toolTip());
  EXPECT_EQ("打开一个现有文档", open->statusTip());
  EXPECT_FALSE(open->icon().isNull());
  EXPECT_EQ(Qt::AllToolBarAreas, frame->ToolBar()->allowedAreas());
  EXPECT_TRUE(frame->ToolBar()->isMovable());
  EXPECT_TRUE(frame->ToolBar()->isFloatable());
  EXPECT_EQ(Qt::TopToolBarArea, frame->toolBarArea(frame->ToolBar()));
}

// The checks run while the dialog is open, the results are compared after it has closed. Sizes are
// compared through ToPixels, so the test holds for whatever font the dialog gets.
TEST_F(ShellTest, AboutBoxIsDialog100InDialogUnitsOfItsFont) {
  QString caption;
  bool glyphs = false;
  QRect button;
  QRect expectedButton;
  // RunCommand below does not return while the dialog is open. The zero timer fires inside the
  // dialog's own event loop, which is the only place where the dialog can be inspected. The
  // captured locals stay alive because RunCommand returns before they go.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<QtDialogWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(nullptr, dialog);
    caption = dialog->windowTitle();
    glyphs = true;
    // Each character of the caption and the texts must exist in the dialog's font, spaces aside;
    // one missing glyph turns the result false for good.
    for (QChar c : QStringLiteral("关于 Veltrom 1.0 版确定"))
      glyphs = glyphs && (c.isSpace() || QFontMetrics(dialog->font()).inFont(c));
    auto* ok = dialog->findChild<QAbstractButton*>();
    ASSERT_NE(nullptr, ok);
    button = ok->geometry();
    expectedButton = dialog->ToPixels(QRect(178, 7, 50, 14));
    EXPECT_EQ(dialog->ToPixels(QRect(0, 0, 235, 55)).size(), dialog->size());
    // This click ends the modal loop and so lets RunCommand return with IDOK.
    ok->click();
  });
  frame->RunCommand(ID_APP_ABOUT);
  EXPECT_EQ(IDOK, g_app->aboutResult);
  EXPECT_EQ("关于 Veltrom", caption);
  EXPECT_TRUE(glyphs);
  EXPECT_EQ(expectedButton, button);
  EXPECT_GT(button.width(), 50);  // dialog units are not pixels
}

TEST_F(ShellTest, NewDocumentIsUntitledInTheCaption) {
  // The frame fetched in SetUp is asked again afterwards: the single-document template keeps its
  // window when a new document begins.
  frame->RunCommand(ID_FILE_NEW);
  EXPECT_EQ("无标题 - Veltrom", frame->windowTitle().toStdString());
}

TEST_F(ShellTest, EveryResourceTableIsInTheLanguageOfTheStrings) {
  const QtResources& resources = g_host->Resources();
  EXPECT_EQ("0804", resources.Language().toStdString());
  // The loader takes a table only when it carries the strings' language tag.
  EXPECT_FALSE(resources.Menu(IDR_MAINFRAME).isEmpty());
  EXPECT_FALSE(resources.Accelerators(IDR_MAINFRAME).isEmpty());
  EXPECT_TRUE(resources.ToolBar(IDR_MAINFRAME).valid);
  EXPECT_TRUE(resources.Dialog(100).valid);
  EXPECT_EQ("1.0.0.1", resources.VersionField("ProductVersion").toStdString());
}

TEST_F(ShellTest, QtsOwnDialogsSpeakTheLanguageOfTheResources) {
  QTemporaryDir empty;
  // A folder without translation files must be reported as a failure.
  EXPECT_FALSE(InstallQtTranslation(empty.path(), QLocale(QLocale::Chinese, QLocale::China)));
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // The file comes with the Qt installation, not with the program, so its absence skips the test
  // instead of failing it.
  if (!QFile::exists(folder + "/qtbase_zh_CN.qm")) GTEST_SKIP() << "Qt's Chinese translation is not installed";
  // The host installed it when it made the application.
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
  // The ampersand marks the access key and is taken out before the comparison.
  EXPECT_EQ("取消", box.button(QMessageBox::Cancel)->text().remove('&').toStdString());
  // translate returns its source text when it finds no translation, so getting "Cancel" back would
  // mean that this context is untranslated.
  EXPECT_NE("Cancel", QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString());
}

TEST_F(ShellTest, PrintSetupChoosesPrinterPaperAndOrientationWithoutPrinting) {
  QPrinter* printer = frame->Printer();
  // The printer object belongs to the frame and outlives a single test, so the starting paper and
  // orientation are set explicitly.
  printer->setPageSize(QPageSize(QPageSize::A4));
  printer->setPageOrientation(QPageLayout::Portrait);
  const int pages = view->printedPages;
  struct Choice {
    bool accept;
    QPageSize::PageSizeId expectedSize;
    QPageLayout::Orientation expectedOrientation;
  };
  // Both rounds choose A5 landscape in the dialog. The first cancels and must leave A4 portrait,
  // the second accepts. Cancel comes first so that the dialog again opens on A4 in the second
  // round, which the check inside relies on.
  for (Choice c : {Choice{false, QPageSize::A4, QPageLayout::Portrait}, Choice{true, QPageSize::A5, QPageLayout::Landscape}}) {
    QString title;
    QStringList printers;
    // Runs inside the dialog's event loop, as in the about box test; the click on OK or Cancel at
    // its end lets RunCommand return.
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(nullptr, dialog);
      title = dialog->windowTitle();
      auto* printerBox = dialog->findChild<QComboBox*>("printer");
      auto* paper = dialog->findChild<QComboBox*>("paper");
      auto* landscape = dialog->findChild<QRadioButton*>("landscape");
      ASSERT_TRUE(printerBox != nullptr && paper != nullptr && landscape != nullptr);
      for (int i = 0; i < printerBox->count(); ++i) printers << printerBox->itemText(i);
      EXPECT_EQ("A4", paper->currentText().toStdString());
      paper->setCurrentIndex(paper->findText("A5"));
      landscape->setChecked(true);
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      ASSERT_NE(nullptr, buttons);
      buttons->button(c.accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    frame->RunCommand(ID_FILE_PRINT_SETUP);
    EXPECT_EQ("打印设置", title.toStdString());
    // The entry for printing to a PDF file has to be offered whatever printers the machine has.
    EXPECT_TRUE(printers.contains("PDF 文件"));
    EXPECT_EQ(c.expectedSize, printer->pageLayout().pageSize().id()) << c.accept;
    EXPECT_EQ(c.expectedOrientation, printer->pageLayout().orientation()) << c.accept;
  }
  EXPECT_EQ(pages, view->printedPages);  // set-up prints nothing
  // Gives later tests the page layout this one began with.
  printer->setPageSize(QPageSize(QPageSize::A4));
  printer->setPageOrientation(QPageLayout::Portrait);
}

// What the program writes on the standard error while it lives: on the offscreen platform,
// message boxes go there.
class StandardErrorCapture {
 public:
  // The flush sends text that is still buffered to the real standard error before the switch. The
  // redirection works on descriptor 2 itself, so it catches what Qt or a C library writes as well
  // as output through stderr; the saved copy is what Stop restores.
  StandardErrorCapture() : m_file(std::tmpfile()) {
    std::fflush(stderr);
    m_saved = dup(2);
    dup2(fileno(m_file), 2);
  }
  // Restores the standard error even when a test leaves early without calling Stop.
  ~StandardErrorCapture() { Stop(); }
  // Everything written so far; the standard error is its own again.
  std::string Stop() {
    // m_saved is -1 once the capture has ended, so a second call, such as the destructor's after
    // an explicit Stop, touches no descriptor and returns the same text.
    if (m_saved >= 0) {
      // What stderr still buffers belongs to the capture and must reach the file before descriptor
      // 2 is switched back.
      std::fflush(stderr);
      dup2(m_saved, 2);
      close(m_saved);
      m_saved = -1;
      // Descriptor 2 was a duplicate of the file's own descriptor and shared its position, which
      // now stands after the last write; reading starts from the beginning.
      std::rewind(m_file);
      char chunk[512];
      for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, m_file)) > 0;) m_text.append(chunk, n);
      std::fclose(m_file);
    }
    return m_text;
  }

 private:
  std::FILE* m_file;
  // The copy of the original descriptor 2 while capturing, otherwise -1.
  int m_saved = -1;
  std::string m_text;
};

// Prints the view with the printer writing a PDF to path; what the message boxes said.
std::string PrintToFile(QtFrameWindow* frame, const std::string& path) {
  // This is the frame's own printer, so the PDF format and the file name set here stay in force
  // after the call; each test that prints sets its own path.
  QPrinter* printer = frame->Printer();
  printer->setOutputFormat(QPrinter::PdfFormat);
  // decodeName turns the path's bytes into Qt's text by the file system's encoding.
  printer->setOutputFileName(QFile::decodeName(QByteArray::fromStdString(path)));
  // Begins just before the command, so the returned text holds only what was written during the
  // print.
  StandardErrorCapture messages;
  frame->RunCommand(ID_FILE_PRINT_DIRECT);
  return messages.Stop();
}

// Describes an entry by its type, permissions and inode without opening it, so a pipe cannot block
// the test. lstat looks at a symbolic link itself, not at its target. If there is no entry the
// result is a pair of zeros.
std::pair<mode_t, ino_t> Entry(const std::string& path) {
  struct stat st = {};
  lstat(path.c_str(), &st);
  return {st.st_mode, st.st_ino};
}

class PrintToNonFileTest : public ShellTest, public ::testing::WithParamInterface<NonFileKind> {
 protected:
  // Closes the descriptors that making the entry left in held; they stay open through the test
  // body.
  void TearDown() override {
    for (int fd : held) close(fd);
  }
  std::vector<int> held;
};

// Printing to a file where something else is (a pipe froze the dialog until killed) is
// refused with a message box naming it, and leaves it as it was.
TEST_P(PrintToNonFileTest, IsRefusedWithAMessage) {
  const std::string path = g_dir->path().toStdString() + "/" + GetParam().name + ".pdf";
  // Some kinds cannot be made on every system or by every user; the test is then skipped, not
  // failed.
  if (!GetParam().make(path, &held)) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
  const auto before = Entry(path);
  const int pages = view->printedPages;
  EXPECT_EQ("无法打印到该文件。\n" + path + "\n它不是普通文件。\n", PrintToFile(frame, path));
  // No page may have been drawn: the refusal comes before the view is asked to print.
  EXPECT_EQ(pages, view->printedPages);
  // An equal inode as well as an equal mode shows that the entry was neither removed nor replaced
  // by a new file of the same kind.
  EXPECT_EQ(before, Entry(path));
}

// One test for each kind, named after it. GoogleTest wants these names unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, PrintToNonFileTest, ::testing::ValuesIn(NonFileKinds()),
                         [](const ::testing::TestParamInfo<NonFileKind>& kind) { return std::string(kind.param.name); });

// The print button of the preview prints as Print does: a file that is not one is refused.
TEST_F(ShellTest, ThePreviewsPrintButtonPrintsToAFileAsPrintDoes) {
  const std::string path = g_dir->path().toStdString() + "/preview-pipe.pdf";
  // A named pipe with no reader: opening it for writing in the ordinary way would wait without
  // end, so a print that skipped the check would hang here.
  ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
  QPrinter* printer = frame->Printer();
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(path));
  bool found = false;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    auto* preview = dialog != nullptr ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
    found = preview != nullptr;
    if (preview != nullptr) preview->print();  // what its print button does after its dialog
    // Closes the dialog whether or not the preview was found, since RunCommand waits for it.
    if (dialog != nullptr) dialog->close();
  });
  StandardErrorCapture messages;
  frame->RunCommand(ID_FILE_PRINT_PREVIEW);
  EXPECT_TRUE(found);
  EXPECT_EQ("无法打印到该文件。\n" + path + "\n它不是普通文件。\n", messages.Stop());
}

// The parameter is one way in which the disk fails, with the system error number that the message
// is expected to explain.
class PrintWriteFaultTest : public ShellTest, public ::testing::WithParamInterface<WriteFault> {};

// A disk that refuses the PDF: a message box names the file and says why ("磁盘已满" for a
// full one), a PDF that was there stays byte for byte, and nothing is left behind.
TEST_P(PrintWriteFaultTest, KeepsTheOldFileAndSaysWhy) {
  // Each fault gets a folder of its own, so the disks of different runs do not meet.
  const std::string folder = g_dir->path().toStdString() + "/disk-" + GetParam().name;
  ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
  SmallDisk disk;
  std::string why;
  // Where a small disk cannot be mounted, the test is skipped and why gives the reason.
  if (!disk.Mount(folder, &why)) GTEST_SKIP() << why;
  const std::string old = folder + "/page.pdf";
  // The stream is a temporary and closes at the end of this statement, so the old file is
  // completely written before the disk is broken below.
  std::ofstream(old, std::ios::binary) << "an old PDF";
  ASSERT_TRUE(disk.Break(GetParam()));
  // Hidden and system entries are included so that a temporary file left behind shows up even if
  // its name begins with a dot.
  const QDir::Filters every = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
  const QStringList before = QDir(QString::fromStdString(folder)).entryList(every);

  // A full disk is worded by the layer itself; for other errors the system's text is expected, the
  // same split that AfxFileErrorReason makes.
  const std::string reason = GetParam().error == ENOSPC ? "磁盘已满" : std::strerror(GetParam().error);
  // Tries a file that exists and one that does not: the first must survive, the second must not
  // appear.
  for (const std::string& path : {old, folder + "/new.pdf"})
    EXPECT_EQ("无法打印到该文件。\n" + path + "\n" + reason + "\n", PrintToFile(frame, path));
  std::ifstream in(old, std::ios::binary);
  EXPECT_EQ("an old PDF", std::string(std::istreambuf_iterator<char>(in), {}));
  // Equal listings before and after prove that neither new.pdf nor a partial file remains.
  EXPECT_EQ(before, QDir(QString::fromStdString(folder)).entryList(every));
}

INSTANTIATE_TEST_SUITE_P(Faults, PrintWriteFaultTest, ::testing::ValuesIn(WriteFaults()),
                         [](const ::testing::TestParamInfo<WriteFault>& fault) { return std::string(fault.param.name); });

}  // namespace

// Starts the program once and runs every test against it. The order is fixed: the environment is
// set before the host creates the Qt application, the host takes the application's info, and
// InitInstance needs the host attached.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Chosen only when the caller has not named a platform, so the tests can also be run on a real
  // window system.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Declared before the application and the host, so it is destroyed after them and the folder
  // exists as long as they may write settings.
  QTemporaryDir dir;
  g_dir = &dir;
  // The settings file is fixed when the host is told where settings go: redirect it first.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
  TestApp app;
  g_app = &app;
  QtAppHost host(argc, argv, app.GetAppInfo());
  g_host = &host;
  app.AttachHost(&host, argc, argv);
  // Stays 1 when start-up fails, so a run without any test does not count as a success.
  int status = 1;
  if (app.InitInstance()) status = RUN_ALL_TESTS();
  // Windows and documents go while the host is still alive; the host and then the application are
  // destroyed only when main returns.
  app.CloseAll();
  return status;
}
