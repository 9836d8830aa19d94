// The layer carries a program it has never heard of: the example's window has its one menu,
// its command runs from that menu and the view shows the result; the built program answers
// its own command line with its own name, help and snapshot input.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/qt/QtAppHost.h"
#include "platform/qt/QtFrameCommands.h"
#include "platform/qt/QtFrameWindow.h"
#include "platform/qt/QtViewWidget.h"
#include "tests/example/Hello.h"

namespace {

// Both point at locals of main(), set before the tests run, so they hold only while RUN_ALL_TESTS
// is running.
CHelloApp* g_app = nullptr;
QtAppHost* g_host = nullptr;

// The mask drops the alpha byte, so only the colour decides.
bool Black(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0; }

struct Outcome {
  int status;
  QString out, err;
};

// Runs the built program to its end without needing a display. A run that outlasts 60 seconds is
// recorded as a failure, but the outcome is still returned, so callers check the status
// themselves.
Outcome RunHello(const QStringList& args) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(env);
  process.start(HELLO_BINARY, args);
  EXPECT_TRUE(process.waitForFinished(60000));
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

TEST(ExampleTest, WindowHasTheProgramsOneMenu) {
  QtFrameWindow* frame = g_host->MainFrame();
  ASSERT_NE(nullptr, frame);
  const QList<QAction*> menus = frame->menuBar()->actions();
  ASSERT_EQ(1, menus.size());
  EXPECT_EQ("&Hello", menus[0]->text().toStdString());
  QStringList items;
  for (QAction* item : menus[0]->menu()->actions()) items << item->text();
  // The empty text is the separator between the two commands.
  EXPECT_EQ((QStringList{"&Count", "", "E&xit"}), items);
  // The layer's own word for a new document is in the program's language, English here.
  EXPECT_EQ("Untitled - Hello", frame->windowTitle().toStdString());
}

TEST(ExampleTest, CountFromTheMenuDrawsABarInTheView) {
  QtFrameWindow* frame = g_host->MainFrame();
  ASSERT_NE(nullptr, frame);
  auto* view = static_cast<CHelloView*>(static_cast<CFrameWnd*>(g_app->m_pMainWnd)->GetActiveView());
  ASSERT_EQ(&CHelloView::runtimeClass, view->GetRuntimeClass());
  // The window is shared by the tests of this process, so the count is compared with its value
  // here and not with zero.
  const int before = view->m_count;
  frame->Commands()->Action(ID_HELLO_COUNT)->trigger();
  EXPECT_EQ(before + 1, view->m_count);
  // The command only invalidates the view; the pending paint has to run before the picture is
  // read.
  frame->ViewWidget()->PaintPending();
  const QImage& picture = frame->ViewWidget()->BackingImage();
  // With before = 0 the new bar is at x = 10 and x = 20 is still blank. Row 20 lies within a bar's
  // span of 10 to 40.
  EXPECT_TRUE(Black(picture, 10 + 10 * before, 20));
  EXPECT_FALSE(Black(picture, 10 + 10 * (before + 1), 20));
}

TEST(ExampleProgramTest, HelpIsTheLayersWithTheProgramsOwnWordsAndInputs) {
  const Outcome run = RunHello({"--help"});
  EXPECT_EQ(0, run.status);
  const QStringList lines = run.out.split('\n');
  // Stops here on short output, since the fixed indexes below would run past the end of the list.
  ASSERT_GT(lines.size(), 10) << run.out.toStdString();
  EXPECT_EQ("Usage: hello [FILE]", lines[0]);
  EXPECT_EQ("Draws a bar for each time its Count command ran.", lines[4]);
  EXPECT_TRUE(lines.contains("                       count")) << run.out.toStdString();
  EXPECT_TRUE(lines.contains("  -h, --help           show this text and exit")) << run.out.toStdString();
}

TEST(ExampleProgramTest, SnapshotReplaysTheProgramsCommand) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/hello.png";
  // Two counts draw bars at x = 10 and 20 and leave x = 30 blank; the 100x50 picture is large
  // enough to hold all three points.
  const Outcome run = RunHello({"--snapshot", file, "--size", "100x50", "--events", "count,count"});
  ASSERT_EQ(0, run.status) << run.err.toStdString();
  const QImage picture(file);
  ASSERT_EQ(QSize(100, 50), picture.size());
  EXPECT_TRUE(Black(picture, 10, 20));
  EXPECT_TRUE(Black(picture, 20, 20));
  EXPECT_FALSE(Black(picture, 30, 20));
}

TEST(ExampleProgramTest, AnotherProgramsEventIsNotKnown) {
  QTemporaryDir dir;
  const Outcome run = RunHello({"--snapshot", dir.path() + "/x.png", "--events", "tree"});
  EXPECT_EQ(2, run.status);
  EXPECT_TRUE(run.err.startsWith("hello: unknown event 'tree'")) << run.err.toStdString();
}

}  // namespace

// The host needs the application's info, and the application needs the host attached before
// InitInstance opens the window. If that fails, no test runs and the status stays 1.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program as started without arguments: a new, empty document in its window.
  static char name[] = "hello";
  // Ends in a null pointer as argv does; the count of 1 passed along leaves it out.
  static char* args[] = {name, nullptr};
  CHelloApp app;
  g_app = &app;
  QtAppHost host(1, args, app.GetAppInfo());
  g_host = &host;
  app.AttachHost(&host, 1, args);
  int status = 1;
  if (app.InitInstance()) status = RUN_ALL_TESTS();
  app.CloseAll();
  return status;
}
