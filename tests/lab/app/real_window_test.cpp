// veltrom-lab in a real window (the shared fixture of tests/support/real_window.h): the
// keyboard driven with xdotool, pictures of the tree taken with ImageMagick's import once the
// window has settled. A key typed and inserted shows a tree; a step back shows another picture;
// undo gives the empty tree's picture again. A lesson named on the command line is opened, as
// a file manager opens one. Skipped where Xvfb is not installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "tests/support/real_window.h"

namespace {

class LabRealWindowTest : public RealWindowFixture {
protected:
    void SetUp() override { Start({}); }

    // Starts the program with args, with instant playback, so that each picture is the step's
    // own and not a moment between two.
    void Start(const QStringList &args) {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("config/Veltrom"));
        QFile settings(dir.filePath(QStringLiteral("config/Veltrom/Veltrom Lab.conf")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[playback]\ninstant=true\n");
        settings.close();
        configHome = dir.filePath(QStringLiteral("config"));
        // By the ASCII part of its title ("Veltrom Lab", "Veltrom 实验室").
        StartProgram(QStringLiteral(VELTROM_LAB_BINARY), args, QStringLiteral("^Veltrom"), QStringLiteral("1280x1024"));
    }

    // The tree's area and the caption under it (left of the history, below the toolbars),
    // once the window has settled (three captures in a row agree); a null image when it never did.
    QImage Tree() {
        const QImage shot = server.Settled(window, dir.filePath(QStringLiteral("shot.ppm")));
        if (shot.isNull()) return shot;
        return shot.copy(shot.width() / 50, shot.height() / 5, shot.width() * 3 / 5, shot.height() * 3 / 4);
    }

    void Keys(const QString &keys) { Tool("xdotool", {"key", "--window", window, "--clearmodifiers", keys}); }
};

// The program started as the desktop entry starts it for a lesson file (veltrom-lab %f).
class LabLessonArgumentTest : public LabRealWindowTest {
protected:
    void SetUp() override { Start({QStringLiteral(VELTROM_LESSONS "/1-rotations.lesson")}); }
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

TEST_F(LabLessonArgumentTest, ALessonNamedOnTheCommandLineIsOpened) {
    // The window takes the lesson's title ("The four rotations — Veltrom Lab").
    const QString titled = Tool("xdotool", {"search", "--sync", "--onlyvisible", "--pid", QString::number(program.processId()),
                                            "--name", "^The four rotations"})
                               .section('\n', 0, 0);
    EXPECT_EQ(window, titled) << "the main window never took the lesson's title";
}

}  // namespace
