// Practice in veltrom-lab's real window (the shared fixture of tests/support/real_window.h):
// a session of two exercises started from Practice ▸ Start, the first answered with the
// keyboard alone (after one wrong answer, whose hint shows in red), the second with mouse
// clicks on the picture, each click where the keyboard's focus mark shows the right target.
// Every right answer moves on without a hint. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>

#include "lab/model/practice.h"
#include "tests/support/real_window.h"

namespace {

// The seed the dialog offers, and the session it gives (as the window makes it: ten
// keys, random trees, any rotation).
lab::Exercise Nth(const std::string &seed, int i) {
    return lab::GenerateSession(lab::TreeKind::Random, 10, lab::CaseFilter::AnyRotation, lab::SeedFromText(seed), 2)
        .at(size_t(i));
}

// A seed whose two exercises are insertions: their every answer is a place or a node.
std::string TwoInsertions() {
    for (int i = 0;; ++i) {
        const std::string seed = "rw-" + std::to_string(i);
        if (Nth(seed, 0).op == lab::ExerciseOp::Insert && Nth(seed, 1).op == lab::ExerciseOp::Insert) return seed;
    }
}

// How far the focus moves from the first target to the right answer: the targets go in the
// tree's order, the empty places in the gaps between the keys, the nodes by their keys.
int Steps(const lab::Decision &d) {
    int before = 0;
    for (const lab::ShapeNode &n : d.tree.nodes)
        if (n.key < d.right.key) ++before;
    if (d.kind == lab::DecisionKind::Attach)
        return d.right.side < 0 ? before : before + 1;  // gap `before` is left of the parent
    return before;
}

class PracticeRealWindowTest : public RealWindowFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("config/Veltrom"));
        QFile settings(dir.filePath(QStringLiteral("config/Veltrom/Veltrom Lab.conf")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        // The dialog offers the last session's setup: two exercises from the seed.
        settings.write("language=en\n[playback]\ninstant=true\n[practice]\ncount=2\nseed=" + QByteArray::fromStdString(seed) + "\n");
        settings.close();
        configHome = dir.filePath(QStringLiteral("config"));
        StartProgram(QStringLiteral(VELTROM_LAB_BINARY), {}, QStringLiteral("^Veltrom"), QStringLiteral("1280x1024"));
    }

    void Keys(const QString &win, const QString &keys) {
        Tool("xdotool", {"key", "--window", win, "--clearmodifiers", keys});
    }
    // A dialog takes what is typed to the window with the focus (XTEST), once it has it.
    void ToDialog(const QString &keys) { Tool("xdotool", {"key", "--clearmodifiers", keys}); }
    // A shown window of the program with that title, other than the main window, focused.
    QString Dialog(const QString &title) {
        QString found;
        for (int i = 0; i < 50 && found.isEmpty(); ++i) {
            const QStringList all = Tool("xdotool", {"search", "--onlyvisible", "--pid", QString::number(program.processId()),
                                                     "--name", title})
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString &w : all)
                if (w != window) found = w;
            if (found.isEmpty()) server.Settled(window, dir.filePath(QStringLiteral("shot.ppm")));
        }
        if (!found.isEmpty()) {
            server.Settled(found, dir.filePath(QStringLiteral("dialog.ppm")));
            Tool("xdotool", {"windowfocus", "--sync", found});
        }
        return found;
    }
    const std::string seed = TwoInsertions();
    QImage Shot() { return server.Settled(window, dir.filePath(QStringLiteral("shot.ppm"))); }
    // The centre of the focus mark (the one violet of the picture).
    static QPoint Focus(const QImage &shot) {
        QRect box;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) == qRgb(0x6a, 0x00, 0xc8)) box |= QRect(x, y, 1, 1);
        return box.isValid() ? box.center() : QPoint(-1, -1);
    }
    // The pixels of a hint's red words (#b00020): no colour of the picture is near it.
    static int Hint(const QImage &shot) {
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb p = shot.pixel(x, y);
                if (qRed(p) > 0x90 && qGreen(p) < 0x30 && qBlue(p) < 0x50) ++n;
            }
        return n;
    }
    void Click(QPoint at) {
        Tool("xdotool", {"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y())});
        Tool("xdotool", {"click", "1"});
        Tool("xdotool", {"mousemove", "1270", "1010"});  // away, so that no tool tip covers the tree
    }
};

TEST_F(PracticeRealWindowTest, OneExerciseByKeyboardAndOneByMouse) {
    Tool("xdotool", {"mousemove", "1270", "1010"});
    Tool("xdotool", {"windowfocus", "--sync", window});
    Keys(window, QStringLiteral("ctrl+p"));
    const QString dialog = Dialog(QStringLiteral("^Practice$"));
    ASSERT_FALSE(dialog.isEmpty()) << "no practice dialog";
    ToDialog(QStringLiteral("Return"));
    Tool("xdotool", {"windowfocus", "--sync", window});
    Shot();

    static const char *const turns[] = {"1", "2", "3", "4"};  // LL, RR, LR, RL
    for (int exercise = 0; exercise < 2; ++exercise) {
        SCOPED_TRACE(exercise == 0 ? "keyboard" : "mouse");
        lab::ExerciseRun run(Nth(seed, exercise));
        for (const lab::Decision &d : run.decisions()) {
            if (exercise == 0 && d.kind == lab::DecisionKind::Attach) {
                // A wrong place first: its hint is written in red, and the question stays.
                if (Steps(d) == 0) Keys(window, QStringLiteral("Right"));
                Keys(window, QStringLiteral("Return"));
                EXPECT_GT(Hint(Shot()), 0) << "no hint after a wrong answer";
            }
            if (d.kind == lab::DecisionKind::Rotation) Keys(window, QString::fromLatin1(turns[int(d.right.rotation)]));
            for (int i = 0; i < Steps(d); ++i) Keys(window, QStringLiteral("Right"));
            if (exercise == 0) {
                Keys(window, QStringLiteral("Return"));
            } else {
                // The mouse answers: a click where the focus mark shows the right target.
                const QPoint at = Focus(Shot());
                ASSERT_NE(QPoint(-1, -1), at) << "no focus mark on the picture";
                Click(at);
            }
            EXPECT_EQ(0, Hint(Shot())) << "a right answer was taken for a wrong one";
        }
        Keys(window, QStringLiteral("Return"));  // the next exercise; the summary after the last
    }
}

}  // namespace
