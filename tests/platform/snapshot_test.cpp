// The snapshot export (QtSnapshot) in the process of the layer's example program, under the
// offscreen platform: the file holds the view's own picture at the size asked for, after the
// inputs, pixel for pixel; a name of no picture format leaves the file as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/commandlineinfo.h"
#include "platform/qt/QtAppHost.h"
#include "platform/qt/QtFrameWindow.h"
#include "platform/qt/QtSnapshot.h"
#include "platform/qt/QtViewWidget.h"
#include "tests/example/Hello.h"

namespace {

// Both pointers refer to locals of main, set before the tests run, so the tests share one
// application, one host and one main frame.
CHelloApp* g_app = nullptr;
QtAppHost* g_host = nullptr;

const SnapshotInput kCount = {"count", SnapshotInput::Command, ID_HELLO_COUNT};

CCommandLineInfo SnapshotOf(const QString& file, int width, int height, std::vector<SnapshotInput> inputs) {
  CCommandLineInfo info;
  info.m_nShellCommand = CCommandLineInfo::AppSnapshot;
  info.m_strSnapshotFile = QFile::encodeName(file).toStdString();
  info.m_snapshotSize = CSize(width, height);
  info.m_snapshotEvents = std::move(inputs);
  return info;
}

// The cast is unchecked: the main window must exist and be a CFrameWnd, which is why main runs the
// tests only after InitInstance succeeds.
CView* ActiveView() { return static_cast<CFrameWnd*>(g_app->m_pMainWnd)->GetActiveView(); }

TEST(SnapshotTest, FileHoldsTheViewsPictureAtTheSizeAskedAfterTheInputs) {
  struct Case {
    int width, height;
    std::vector<SnapshotInput> inputs;
  };
  // Each case writes to the same path at a different size, so a picture left by the case before,
  // say 320 by 200 when 640 by 480 is asked, fails the size check.
  const Case cases[] = {{100, 50, {}}, {320, 200, {kCount}}, {640, 480, {kCount, kCount}}, {1, 1, {kCount}}};
  QTemporaryDir dir;
  QtFrameWindow* frame = g_host->MainFrame();
  ASSERT_NE(nullptr, frame);
  for (const Case& c : cases) {
    const QString file = dir.path() + "/view.png";
    const int status = QtSnapshot("hello").Write(frame, ActiveView(), SnapshotOf(file, c.width, c.height, c.inputs));
    ASSERT_EQ(0, status) << c.width;
    const QImage written(file);
    const QImage& shown = frame->ViewWidget()->BackingImage();
    EXPECT_EQ(QSize(c.width, c.height), written.size()) << c.width;
    // QImage equality also depends on the pixel format, and a loaded PNG may come back in another
    // one than the widget's image, hence the conversion.
    EXPECT_EQ(shown, written.convertToFormat(shown.format())) << c.width;
  }
}

TEST(SnapshotTest, NameOfNoPictureFormatLeavesTheFileAsItWas) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/view.notapicture";
  QFile old(file);
  // Known bytes go in first and are closed to disk, so that truncating, replacing or removing the
  // file would show below.
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old bytes");
  old.close();
  EXPECT_EQ(2, QtSnapshot("hello").Write(g_host->MainFrame(), ActiveView(), SnapshotOf(file, 100, 50, {kCount})));
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ("old bytes", old.readAll());
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Qt picks its platform plugin when the application object is built, so this comes before the
  // host; a value already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Declared before the application and host, the folder outlives both and is deleted when main
  // returns.
  QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
  // QApplication needs its arguments to stay valid for its whole life, hence static, writable
  // storage.
  static char name[] = "hello";
  static char* args[] = {name, nullptr};
  CHelloApp app;
  g_app = &app;
  QtAppHost host(1, args, app.GetAppInfo());
  g_host = &host;
  app.AttachHost(&host, 1, args);
  // This value stands if InitInstance fails, so a run without tests counts as failed.
  int status = 1;
  if (app.InitInstance()) status = RUN_ALL_TESTS();
  app.CloseAll();
  return status;
}
