// A program of the project in a real window, for what only a real window shows: an X server of
// the test's own (XServer, on a display it picks itself), the program started on it with its
// settings, data and runtime folders in the test's own folder, its main window found by its
// process and title, and the tools (xdotool, ImageMagick's import) run on that display.
// Skipped where Xvfb is not installed.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/x_server.h"

class RealWindowFixture : public ::testing::Test {
 protected:
  // Starts the X server (a screen of that size) and then binary with args, and waits for its
  // main window: the first shown window of its process whose title matches title (by its ASCII
  // part: without a locale, xdotool matches no Chinese). The program's HOME, XDG_DATA_HOME,
  // XDG_RUNTIME_DIR and VELTROM_DRIVE_A are the test's folder, its XDG_CONFIG_HOME is
  // configHome (the test's folder unless set before). Skips the test without Xvfb; fails it
  // when something does not start. Call it from SetUp and return when HasFatalFailure() or
  // IsSkipped().
  void StartProgram(const QString& binary, const QStringList& args, const QString& title,
                    const QString& screen = QStringLiteral("1024x768")) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
    for (const char* tool : {"xdotool", "import"})
      ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << tool << " is not installed";
    ASSERT_TRUE(dir.isValid());
    display = server.Start(dir.path(), screen);
    ASSERT_FALSE(display.isEmpty()) << "Xvfb gave no display";
    DisplayReady();  // a window manager, say, before the program's first window
    if (HasFatalFailure() || IsSkipped()) return;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "VELTROM_DRIVE_A"})
      env.insert(QString::fromLatin1(name), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.isEmpty() ? dir.path() : configHome);
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(dir.path());
    program.start(binary, args);
    ASSERT_TRUE(program.waitForStarted());
    window = Tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                              QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                              QString::number(program.processId()), QStringLiteral("--name"), title})
                 .section('\n', 0, 0);
    ASSERT_FALSE(window.isEmpty()) << "the main window did not appear";
  }

  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished();
    }
    server.Stop();
  }

  // Called once the display is up and before the program starts; does nothing here.
  virtual void DisplayReady() {}

  // Runs a tool on the test's display; its output. status, when given, gets its exit status.
  QString Tool(const QString& name, const QStringList& args, int* status = nullptr) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    tool.setProcessEnvironment(env);
    tool.start(name, args);
    tool.waitForFinished(60000);
    if (status != nullptr) *status = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
  }

  QTemporaryDir dir;
  QString configHome;  // the program's XDG_CONFIG_HOME; empty: dir
  XServer server;
  QProcess program;
  QString display;
  QString window;  // the program's main window, as xdotool names it
};
