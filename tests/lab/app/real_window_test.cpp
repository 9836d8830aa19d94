// veltrom-lab in a real window: an X server of the test's own (the shared one of
// tests/e2e/x_server.h, on a display it picks itself), the keyboard driven with xdotool,
// pictures of the tree taken with ImageMagick's import once the window has settled. A key
// typed and inserted shows a tree; a step back shows another picture; undo gives the empty
// tree's picture again. Skipped where Xvfb is not installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "tests/e2e/x_server.h"

namespace {

class LabRealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
        for (const char *tool : {"xdotool", "import"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) << tool << " is not installed";
        ASSERT_TRUE(dir.isValid());

        display = server.Start(dir.path(), QStringLiteral("1280x1024"));
        ASSERT_FALSE(display.isEmpty()) << "Xvfb gave no display";

        // Instant playback, so that each picture is the step's own and not a moment between two.
        QDir(dir.path()).mkpath(QStringLiteral("config/Veltrom"));
        QFile settings(dir.filePath(QStringLiteral("config/Veltrom/Veltrom Lab.conf")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[playback]\ninstant=true\n");
        settings.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "VELTROM_DRIVE_A"})
            env.insert(QString::fromLatin1(name), dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(dir.path());
        program.start(QStringLiteral(VELTROM_LAB_BINARY), {});
        ASSERT_TRUE(program.waitForStarted());
        // By the program's process and the ASCII part of its title ("Veltrom Lab", "Veltrom 实验室"):
        // without a locale, xdotool matches no Chinese.
        window = Tool("xdotool", {"search", "--sync", "--onlyvisible", "--pid", QString::number(program.processId()),
                                  "--name", "^Veltrom"})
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

    QString Tool(const char *name, const QStringList &args) {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        tool.setProcessEnvironment(env);
        tool.start(QString::fromLatin1(name), args);
        tool.waitForFinished(60000);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    // The tree's area and the caption under it (left of the history, below the toolbars),
    // once the window has settled (three captures in a row agree); a null image when it never did.
    QImage Tree() {
        const QImage shot = server.Settled(window, dir.filePath(QStringLiteral("shot.ppm")));
        if (shot.isNull()) return shot;
        return shot.copy(shot.width() / 50, shot.height() / 5, shot.width() * 3 / 5, shot.height() * 3 / 4);
    }

    void Keys(const QString &keys) { Tool("xdotool", {"key", "--window", window, "--clearmodifiers", keys}); }

    QTemporaryDir dir;
    XServer server;
    QProcess program;
    QString display;
    QString window;
};

TEST_F(LabRealWindowTest, TypeAKeyInsertItStepBackAndUndo) {
    Tool("xdotool", {"mousemove", "1270", "1010"});  // off the window: no tooltip over the tree
    Tool("xdotool", {"windowfocus", "--sync", window});  // no window manager: focus it ourselves
    const QImage empty = Tree();
    ASSERT_FALSE(empty.isNull());
    // The key field has the focus from the start: no click first.
    Tool("xdotool", {"type", "--window", window, "42"});
    Keys(QStringLiteral("Return"));
    const QImage inserted = Tree();
    EXPECT_NE(empty, inserted) << "no tree after typing 42 and Enter";
    Keys(QStringLiteral("alt+Left"));
    const QImage back = Tree();
    EXPECT_NE(inserted, back) << "a step back showed the same picture";
    EXPECT_NE(empty, back);
    Keys(QStringLiteral("ctrl+z"));
    EXPECT_EQ(empty, Tree()) << "undo did not give the empty tree back";
}

}  // namespace
