// The built program in a real window: an X server of the test's own (Xvfb, on a display it
// picks itself), the keyboard and mouse driven with xdotool, pictures of the window taken with
// ImageMagick's import. For what only a real window shows: where the window system sends a key
// after a dialog closes.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

namespace {

class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
    for (const char* tool : {"xdotool", "import"})
      ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " is not installed";
    ASSERT_TRUE(dir.isValid());

    // Xvfb chooses a free display and writes its number to the descriptor it is given.
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
    ASSERT_TRUE(server.waitForStarted());
    while (!server.canReadLine()) ASSERT_TRUE(server.waitForReadyRead(30000)) << "Xvfb gave no display";
    display = ":" + QString::fromLatin1(server.readLine()).trimmed();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "VELTROM_DRIVE_A"})
      env.insert(name, dir.path());
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(dir.path());
    program.start(VELTROM_BINARY, {});
    ASSERT_TRUE(program.waitForStarted());
    window = Tool("xdotool", {"search", "--sync", "--onlyvisible", "--name", "Veltrom$"}).section('\n', 0, 0);
    ASSERT_FALSE(window.isEmpty()) << "the main window did not appear";
  }

  void TearDown() override {
    for (QProcess* process : {&program, &server}) {
      if (process->state() == QProcess::NotRunning) continue;
      process->kill();
      process->waitForFinished();
    }
  }

  // Runs a tool on the test's display; its output. status, when given, gets its exit status.
  QString Tool(const QString& name, const QStringList& args, int* status = nullptr) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    tool.setProcessEnvironment(env);
    tool.start(name, args);
    tool.waitForFinished(60000);
    if (status != nullptr) *status = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
  }

  QImage Shot() {
    const QString file = dir.path() + "/shot.png";
    Tool("import", {"-window", window, file});
    return QImage(file).convertToFormat(QImage::Format_RGB32);
  }

  // The window's picture once it shows what ready says and has stopped changing; the window
  // system and the program go at their own pace, so ask again until then.
  QImage Settled(const std::function<bool(const QImage&)>& ready) {
    QImage last;
    for (int attempt = 0; attempt < 200; ++attempt) {
      const QImage shot = Shot();
      if (!shot.isNull() && ready(shot) && shot == last) return shot;
      last = shot;
      QThread::msleep(50);
    }
    ADD_FAILURE() << "the window never showed what was waited for";
    return last;
  }

  // Waits until no window of the title is shown any more.
  void WaitUntilGone(const QString& title) {
    for (int attempt = 0; attempt < 200; ++attempt) {
      int status = 0;
      Tool("xdotool", {"search", "--onlyvisible", "--name", title}, &status);
      if (status != 0) return;
      QThread::msleep(50);
    }
    ADD_FAILURE() << title.toStdString() << " stayed open";
  }

  QTemporaryDir dir;
  QProcess server;
  QProcess program;
  QString display;
  QString window;
};

// The rows in which after differs from before, other than where after is pure blue (the frame
// of an announcement's preview).
QList<int> ChangedRows(const QImage& before, const QImage& after) {
  QList<int> rows;
  for (int y = 0; y < std::min(before.height(), after.height()); ++y)
    for (int x = 0; x < std::min(before.width(), after.width()); ++x) {
      const QRgb now = after.pixel(x, y) & 0xFFFFFF;
      if (now != (before.pixel(x, y) & 0xFFFFFF) && now != 0x0000FF) {
        rows << y;
        break;
      }
    }
  return rows;
}

TEST_F(RealWindowTest, EnterThatClosesTheAboutBoxLeavesTheTree) {
  const QImage start = Settled([](const QImage&) { return true; });
  Tool("xdotool", {"mousemove", "--window", window, "400", "300", "click", "1"});  // the tree of 256 keys
  const QImage tree = Settled([&](const QImage& shot) { return !ChangedRows(start, shot).isEmpty(); });

  // Help > About with the keyboard, then Enter on its OK button: the key goes down in the
  // dialog and comes up over the view.
  Tool("xdotool", {"key", "alt+h", "a"});
  const QString about = Tool("xdotool", {"search", "--sync", "--onlyvisible", "--name", "关于 Veltrom"});
  ASSERT_FALSE(about.isEmpty()) << "the about box did not appear";
  Tool("xdotool", {"key", "Return"});
  WaitUntilGone("关于 Veltrom");

  // INSERT comes after that key-up: once its announcement shows, the key-up has been handled.
  Tool("xdotool", {"key", "Insert"});
  const QImage after = Settled([&](const QImage& shot) { return !ChangedRows(tree, shot).isEmpty(); });
  // All that changed is the announcement's text line (and its blue frame): the tree is there.
  const QList<int> rows = ChangedRows(tree, after);
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_LE(rows.back() - rows.front(), 30) << "rows " << rows.front() << " to " << rows.back() << " changed";
}

}  // namespace
