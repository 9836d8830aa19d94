// A lesson saved keeps its own commands (pause, stop at rotations, traverse, code) where the
// history still follows it, in the lines written anew as in the text kept.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "lab/app/key_field.h"
#include "lab/app/lesson_runner.h"
#include "lab/app/main_window.h"
#include "lab/lesson/playback.h"

namespace {

using lab::Command;
using lab::CommandKind;

const char kLesson[] =
    "# rotations\n"
    "code pseudo\n"
    "insert 30 20 pause 10\n"
    "traverse in\n"
    "pause\n"
    "stop at rotations on\n"
    "insert 5 4\n"
    "stop at rotations off\n"
    "delete 30\n";

// The playback's stops, item by item, as text: "e3 L" an entry, "t3 in" a traversal, each
// with its marks (L line end, P pause, R at rotations).
std::string Stops(const lab::LessonPlayback &playback) {
    std::string out;
    for (const lab::PlayItem &item : playback.items) {
        out += (item.traversal ? "t" : "e") + std::to_string(item.entry);
        out += item.marks.lineEnd ? "L" : "";
        out += item.marks.pause ? "P" : "";
        out += item.marks.atRotations ? "R" : "";
        out += ' ';
    }
    return out;
}

TEST(SaveCommands, TheLessonsOwnCommandsStayWhereTheHistoryFollowsIt) {
    const struct {
        const char *name;
        const char *lesson;
        size_t from;      // where the history leaves the lesson (SIZE_MAX: at its end)
        int32_t key;      // the key inserted there
        const char *saved;
    } cases[] = {
        {"a key added at the end", kLesson, SIZE_MAX, 99, nullptr},  // nullptr: the lesson, then "insert 99"
        {"a detour in a line stopping at rotations", kLesson, 4, 7,
         "# rotations\ncode pseudo\ninsert 30 20 pause 10\ntraverse in\npause\nstop at rotations on\ninsert 5\n"
         "stop at rotations off\ninsert 7\n"},
        {"a detour after a pause inside the first line", kLesson, 2, 11, "# rotations\ninsert 30 20 pause\ninsert 11\ncode pseudo\n"},
        {"a detour before a traversal and a code line", "insert 1\ninsert 2\ntraverse post\ninsert 3\ncode c\n", 2, 8,
         "insert 1\ninsert 2\ntraverse post\ninsert 8\ncode c\n"},
        {"a clear with a pause after it", "insert 1\nclear\npause\ninsert 2 3\n", 3, 9,
         "insert 1\nclear\npause\ninsert 2\ninsert 9\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const lab::LessonParse parse = lab::ParseLesson(c.lesson);
        ASSERT_TRUE(parse.ok());
        lab::Session session;
        lab::LessonPlayback playback;
        lab::RunLesson(session, parse.lesson, &playback);
        ASSERT_TRUE(session.goTo(c.from == SIZE_MAX ? session.size() : c.from));
        session.run(Command{CommandKind::Insert, c.key});
        const std::string saved = lab::LessonTextOf(session, "Saved", {}, c.lesson, &playback);
        const std::string want = c.saved ? std::string(c.saved) : c.lesson + std::string("insert 99\n");
        EXPECT_EQ(want, saved);

        // The file saved stops where the history's own playback does, up to the key added.
        const lab::LessonParse again = lab::ParseLesson(saved);
        ASSERT_TRUE(again.ok()) << saved;
        EXPECT_EQ(parse.lesson.code, again.lesson.code);
        lab::Session replay;
        lab::LessonPlayback replayed;
        lab::RunLesson(replay, again.lesson, &replayed);
        ASSERT_EQ(session.size(), replay.size());
        for (size_t i = 0; i < session.size(); i++) EXPECT_TRUE(session.command(i) == replay.command(i)) << i;
        lab::LessonPlayback kept;
        for (const lab::PlayItem &item : playback.items)
            if (item.traversal ? item.entry <= session.size() - 1 : item.entry < session.size() - 1) kept.items.push_back(item);
        ASSERT_FALSE(replayed.items.empty());
        replayed.items.pop_back();  // the key added
        if (!kept.items.empty()) kept.items.back().marks.lineEnd = replayed.items.empty() || replayed.items.back().marks.lineEnd;
        EXPECT_EQ(Stops(kept), Stops(replayed)) << saved;
    }
}

// Saved once from a detour, then typed on and saved again: the first save is the text kept, and
// the lesson's commands are not written twice.
TEST(SaveCommands, ASecondSaveKeepsTheFirstAndAddsOnlyWhatWasTyped) {
    const lab::LessonParse parse = lab::ParseLesson(kLesson);
    ASSERT_TRUE(parse.ok());
    lab::Session session;
    lab::LessonPlayback playback;
    lab::RunLesson(session, parse.lesson, &playback);
    ASSERT_TRUE(session.goTo(3));  // before the traversal's tree is changed: a detour after it
    session.run(Command{CommandKind::Delete, 20});
    const std::string first = lab::LessonTextOf(session, "Saved", {}, kLesson, &playback);
    EXPECT_EQ("# rotations\ncode pseudo\ninsert 30 20 pause 10\ntraverse in\npause\ndelete 20\n", first);
    session.run(Command{CommandKind::Insert, 8});
    EXPECT_EQ(first + "insert 8\n", lab::LessonTextOf(session, "Saved", {}, first, &playback));
}

TEST(SaveCommands, TheWindowSavesADetourWithTheLessonsPauseAndTraversal) {
    QSettings().clear();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stops.lesson"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(qint64(sizeof kLesson - 1), file.write(kLesson));
    }
    auto window = std::make_unique<lab::MainWindow>();
    window->action(lab::ActionId::Speed6)->trigger();  // instant
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(window->openLesson(path));
    // The History row of "Insert 5", then 7 typed: a detour from the lesson.
    QListView *history = window->historyView();
    const QModelIndex row = history->model()->index(4, 0);
    ASSERT_EQ(QStringLiteral("Insert 5"), row.data().toString());
    QTest::mouseClick(history->viewport(), Qt::LeftButton, Qt::NoModifier, history->visualRect(row).center());
    ASSERT_EQ(4u, window->session().position());
    QLineEdit *edit = window->keyField()->lineEdit();
    edit->setText(QStringLiteral("7"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(window->session().awayFromLesson());

    const QString saved = dir.filePath(QStringLiteral("saved.lesson"));
    QString error;
    ASSERT_TRUE(window->saveLesson(saved, &error)) << error.toStdString();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("# rotations\ncode pseudo\ninsert 30 20 pause 10\ntraverse in\npause\nstop at rotations on\n"
                         "insert 5\nstop at rotations off\ninsert 7\n"),
              file.readAll());
    window.reset();
    QSettings().clear();
}

}  // namespace
