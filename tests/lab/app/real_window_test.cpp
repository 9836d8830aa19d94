// veltrom-lab in a real window (the shared fixture of tests/support/real_window.h): the
// keyboard driven with xdotool, pictures of the tree taken with ImageMagick's import once the
// window has settled. A key typed and inserted shows a tree; a step back shows another picture;
// undo gives the empty tree's picture again. A lesson named on the command line is opened, as
// a file manager opens one. Under openbox, the first window fits small screens, title bar and
// all, and presentation mode takes the whole screen and gives the window back. Skipped where
// Xvfb is not installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRect>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <vector>

#include "tests/support/real_window.h"

namespace {

class LabRealWindowTest : public RealWindowFixture {
protected:
    void SetUp() override { Start({}); }

    // Starts the program with args, with instant playback, so that each picture is the step's
    // own and not a moment between two.
    void Start(const QStringList &args, const QString &screen = QStringLiteral("1280x1024")) {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("config/Veltrom"));
        QFile settings(dir.filePath(QStringLiteral("config/Veltrom/Veltrom Lab.conf")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[playback]\ninstant=true\n");
        settings.close();
        configHome = dir.filePath(QStringLiteral("config"));
        // By the ASCII part of its title ("Veltrom Lab", "Veltrom 实验室").
        StartProgram(QStringLiteral(VELTROM_LAB_BINARY), args, QStringLiteral("^Veltrom"), screen);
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

// The program's first start on a small screen, as a projector's, with a window manager that
// frames the window (openbox).
class LabFirstWindowTest : public LabRealWindowTest, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override { Start({}, QString::fromLatin1(GetParam())); }
    void TearDown() override {
        if (manager.state() != QProcess::NotRunning) {
            manager.kill();
            manager.waitForFinished();
        }
        LabRealWindowTest::TearDown();
    }
    void DisplayReady() override {
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            GTEST_SKIP() << "openbox is not installed (scripts/setup.sh --tests)";
        const QString ready = dir.filePath(QStringLiteral("wm-ready"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
        manager.setProcessEnvironment(env);
        manager.start(QStringLiteral("openbox"), {QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
        ASSERT_TRUE(manager.waitForStarted());
        // openbox runs its start-up command once it manages the screen.
        for (int i = 0; i < 300 && !QFile::exists(ready); i++) QThread::msleep(100);
        ASSERT_TRUE(QFile::exists(ready)) << "openbox did not start";
    }

    // An X property of the window as numbers ("_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 23, 4").
    QList<int> Property(const char *name) {
        const QString text = Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QString::fromLatin1(name)});
        QList<int> numbers;
        for (const QString &part : text.section('=', 1).split(',', Qt::SkipEmptyParts)) numbers << part.trimmed().toInt();
        return numbers;
    }

    // The window's place and size on the screen, without the frame. From xwininfo, not
    // xdotool: xdotool counts a reparenting manager's offset twice.
    QRect Client() {
        QMap<QString, int> geometry;
        for (const QString &line : Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}).split('\n'))
            geometry[line.section(':', 0, 0).trimmed()] = line.section(':', 1).trimmed().toInt();
        return QRect(geometry.value(QStringLiteral("Absolute upper-left X")),
                     geometry.value(QStringLiteral("Absolute upper-left Y")), geometry.value(QStringLiteral("Width")),
                     geometry.value(QStringLiteral("Height")));
    }

    // The client rectangle once it is `wanted` (10 s at most); the last one seen otherwise.
    QRect WaitFor(const QRect &wanted) {
        QRect now = Client();
        for (int i = 0; i < 100 && now != wanted; i++) {
            QThread::msleep(100);
            now = Client();
        }
        return now;
    }

    QSize Screen() const {
        const QString size = QString::fromLatin1(GetParam());
        return QSize(size.section('x', 0, 0).toInt(), size.section('x', 1).toInt());
    }

    QProcess manager;
};

TEST_P(LabFirstWindowTest, TheWindowAndItsTitleBarAreOnTheScreen) {
    const QSize screen = Screen();
    // The window once it is framed: its place and size, and the frame around it.
    QList<int> frame;
    for (int i = 0; i < 100 && frame.size() != 4; i++) {
        frame = Property("_NET_FRAME_EXTENTS");
        if (frame.size() != 4) QThread::msleep(100);
    }
    ASSERT_EQ(4, frame.size()) << "openbox never framed the window";
    ASSERT_FALSE(server.Settled(window, dir.filePath(QStringLiteral("shot.ppm"))).isNull());
    const QRect client = Client();
    const QRect framed = client.adjusted(-frame[0], -frame[2], frame[1], frame[3]);
    EXPECT_TRUE(QRect(QPoint(0, 0), screen).contains(framed))
        << "window " << framed.x() << "," << framed.y() << " " << framed.width() << "x" << framed.height() << " on "
        << GetParam() << ", frame " << frame[0] << " " << frame[1] << " " << frame[2] << " " << frame[3];
    // Not fitted by being made small: most of the screen is the window's.
    EXPECT_GT(client.width(), screen.width() * 3 / 4);
    EXPECT_GT(client.height(), screen.height() * 3 / 4);
}

// F5 under a window manager: the whole screen, no frame; Escape: the window where it was.
TEST_P(LabFirstWindowTest, PresentationTakesTheWholeScreenAndEscapeGivesTheWindowBack) {
    ASSERT_FALSE(server.Settled(window, dir.filePath(QStringLiteral("shot.ppm"))).isNull());
    const QRect before = Client();
    Tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F5")});
    const QRect whole(QPoint(0, 0), Screen());
    EXPECT_EQ(whole, WaitFor(whole));
    Tool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_EQ(before, WaitFor(before));
}

INSTANTIATE_TEST_SUITE_P(SmallScreens, LabFirstWindowTest, ::testing::Values("800x600", "1024x768"));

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

// The left edge of what is drawn in each text line of the History list: the bands of pixel
// rows holding ink (text, or the selection) on the list's white, within the right quarter of
// the window where the dock stands, each with its leftmost inked column.
std::vector<int> HistoryRowEdges(const QImage &window) {
    const int top = window.height() / 8, bottom = window.height() * 7 / 8;
    const auto white = [&window](int x, int y) { return qGray(window.pixel(x, y)) >= 240; };
    // The list's white, across: the widest white run in the right quarter, low in the dock.
    int from = -1, to = -1;
    const int y0 = window.height() * 3 / 4;
    for (int x = window.width() * 3 / 4, run = -1; x < window.width(); x++) {
        if (!white(x, y0)) {
            run = -1;
            continue;
        }
        if (run < 0) run = x;
        if (x - run > to - from) from = run, to = x;
    }
    std::vector<int> edges;
    if (from < 0) return edges;
    bool inBand = false;
    for (int y = top; y < bottom; y++) {
        int left = -1;
        for (int x = from; x <= to && left < 0; x++)
            if (qGray(window.pixel(x, y)) < 200) left = x - from;
        if (left < 0) {
            inBand = false;
            continue;
        }
        if (!inBand) edges.push_back(left);
        inBand = true;
        edges.back() = std::min(edges.back(), left);
    }
    return edges;
}

// Back three rows in the lesson, a key typed: a detour, drawn indented in the History list.
// Back to the lesson: the same picture as the step left; Redo: the lesson's next operation.
TEST_F(LabLessonArgumentTest, ADetourFromTheLessonAndBackToTheStepLeft) {
    Tool("xdotool", {"search", "--sync", "--onlyvisible", "--pid", QString::number(program.processId()), "--name",
                     "^The four rotations"});
    Tool("xdotool", {"mousemove", "1270", "1010"});
    Tool("xdotool", {"windowfocus", "--sync", window});
    for (int i = 0; i < 14; i++) Keys(QStringLiteral("alt+Next"));  // to the lesson's last operation
    ASSERT_FALSE(Tree().isNull());
    QImage back[3];  // the trees three, two and one rows back
    for (int i = 2; i >= 0; i--) {
        Keys(QStringLiteral("ctrl+z"));
        back[i] = Tree();
    }
    const QImage left = back[0];
    const QImage before = server.Settled(window, dir.filePath(QStringLiteral("before.ppm")));
    Tool("xdotool", {"type", "--window", window, "26"});
    Keys(QStringLiteral("Return"));
    EXPECT_NE(left, Tree()) << "the key typed made no tree of its own";

    const QImage after = server.Settled(window, dir.filePath(QStringLiteral("after.ppm")));
    const std::vector<int> edgesBefore = HistoryRowEdges(before), edgesAfter = HistoryRowEdges(after);
    ASSERT_FALSE(edgesBefore.empty());
    const int margin = *std::min_element(edgesBefore.begin(), edgesBefore.end());
    EXPECT_EQ(0, std::count_if(edgesBefore.begin(), edgesBefore.end(), [margin](int e) { return e >= margin + 12; }));
    EXPECT_EQ(edgesBefore.size() + 1, edgesAfter.size()) << "one row more in the History list";
    EXPECT_EQ(1, std::count_if(edgesAfter.begin(), edgesAfter.end(), [margin](int e) { return e >= margin + 12; }))
        << "the detour's row is not indented";

    Keys(QStringLiteral("ctrl+shift+l"));  // Lesson > Back to the lesson
    EXPECT_EQ(left, Tree()) << "Back to the lesson did not show the step left";
    Keys(QStringLiteral("ctrl+shift+z"));
    EXPECT_EQ(back[1], Tree()) << "Redo did not go on along the lesson";
}

}  // namespace
