// A save keeps the teacher's file: the lesson opened and saved unchanged gives its own bytes,
// one added to gives them with the new lines after, and one left part way keeps its comments,
// blank lines and titles up to where the history leaves it. Whatever is kept, the saved text
// runs to the history saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "lab/app/lesson_runner.h"
#include "lab/lesson/lesson.h"

namespace {

using lab::Command;
using lab::CommandKind;

std::string Saved(const lab::Session &session, const std::string &opened) {
    return lab::LessonTextOf(session, "Saved", {}, opened);
}

// The saved text, run on an empty session, gives the history's operations and captions.
void ExpectRunsTo(const std::string &text, const lab::Session &history) {
    const lab::LessonParse parse = lab::ParseLesson(text);
    ASSERT_TRUE(parse.ok()) << text;
    lab::Session again;
    lab::RunLesson(again, parse.lesson);
    const std::vector<lab::LessonOperation> got = lab::OperationsOf(again), want = lab::OperationsOf(history);
    ASSERT_EQ(want.size(), got.size()) << text;
    for (size_t i = 0; i < want.size(); i++) {
        EXPECT_TRUE(want[i].command == got[i].command) << "operation " << i << "\n" << text;
        EXPECT_EQ(want[i].say, got[i].say) << "operation " << i << "\n" << text;
    }
}

void Open(lab::Session &session, const std::string &text) {
    const lab::LessonParse parse = lab::ParseLesson(text);
    ASSERT_TRUE(parse.ok());
    lab::RunLesson(session, parse.lesson);
}

const std::string kLesson =
    "# Heights count levels.\n"
    "title Demo\n"
    "\n"
    "say.en first two\n"
    "insert 30 20\n"
    "# the rotation\n"
    "say.en the third\n"
    "insert 10\n"
    "title.zh 演示\n"
    "delete 20\n";

}  // namespace

TEST(LessonKeepsItsText, OpenedAndSavedUnchangedGivesTheSameBytes) {
    std::vector<std::string> texts{kLesson,
                                   "\xEF\xBB\xBF# a mark, CRLF ends and no last line end\r\ninsert 1 2\r\n\r\nrandom 5 seed 7",
                                   "title Empty\n# nothing runs\n"};
    for (const auto &entry : std::filesystem::directory_iterator(VELTROM_LESSONS_DIR)) {
        if (entry.path().extension() != ".lesson") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        ASSERT_TRUE(file) << entry.path();
        texts.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    ASSERT_GE(texts.size(), 8u);
    for (const std::string &text : texts) {
        lab::Session session;
        Open(session, text);
        EXPECT_EQ(text, Saved(session, text));
    }
}

// Each row: the history made after opening kLesson, and the text saved.
TEST(LessonKeepsItsText, KeepsWhatTheHistoryStillFollows) {
    struct Row {
        const char *name;
        std::function<void(lab::Session &)> after;
        std::string saved;
    };
    const std::string header = "# Heights count levels.\ntitle Demo\n\n";
    const std::string toThird = header + "say.en first two\ninsert 30 20\n# the rotation\nsay.en the third\ninsert 10\n";
    const Row rows[] = {
        {"one typed at the end", [](lab::Session &s) { s.run(Command{CommandKind::Insert, 99}); },
         kLesson + "insert 99\n"},
        {"two typed at the end", [](lab::Session &s) {
             s.run(Command{CommandKind::Find, 10});
             s.run(Command{CommandKind::Find, 30});
         },
         kLesson + "find 10 30\n"},
        {"back to before the last line, then another",
         [](lab::Session &s) {
             s.goTo(3);
             s.run(Command{CommandKind::Insert, 5});
         },
         toThird + "title.zh 演示\ninsert 5\n"},
        {"back into the first line", [](lab::Session &s) {
             s.goTo(1);
             s.run(Command{CommandKind::Insert, 25});
         },
         header + "title.zh 演示\nsay.en first two\ninsert 30\ninsert 25\n"},
        {"back to the start", [](lab::Session &s) {
             s.goTo(0);
             s.run(Command{CommandKind::Insert, 1});
         },
         header + "title.zh 演示\ninsert 1\n"},
        {"the last operations undone", [](lab::Session &s) { s.goTo(3); }, toThird + "title.zh 演示\n"},
    };
    for (const Row &row : rows) {
        lab::Session session;
        Open(session, kLesson);
        row.after(session);
        const std::string saved = Saved(session, kLesson);
        EXPECT_EQ(row.saved, saved) << row.name;
        ExpectRunsTo(saved, session);
    }
}

// A text without its last line end gets one before the lines added; a history that never
// followed the file keeps only its head; no file opened: a new lesson.
TEST(LessonKeepsItsText, TheEdgesOfTheFile) {
    {
        const std::string text = "# mine\ninsert 1";
        lab::Session session;
        Open(session, text);
        session.run(Command{CommandKind::Insert, 2});
        EXPECT_EQ("# mine\ninsert 1\ninsert 2\n", Saved(session, text));
    }
    // Lines added end as the file's own lines do.
    for (const std::string end : {"\r\n", "\r"}) {
        const std::string text = "# mine" + end + "title T" + end + "insert 1" + end + "insert 2";
        lab::Session session;
        Open(session, text);
        session.run(Command{CommandKind::Insert, 3});
        EXPECT_EQ(text + end + "insert 3" + end, Saved(session, text));
        session.goTo(1);
        session.run(Command{CommandKind::Find, 1});
        const std::string saved = Saved(session, text);
        EXPECT_EQ("# mine" + end + "title T" + end + "insert 1" + end + "find 1" + end, saved);
        ExpectRunsTo(saved, session);
    }
    {
        lab::Session session;
        session.run(Command{CommandKind::Insert, 7});
        Open(session, kLesson);  // after a key typed first
        const std::string saved = Saved(session, kLesson);
        EXPECT_EQ("# Heights count levels.\ntitle Demo\n\ntitle.zh 演示\ninsert 7\nsay.en first two\ninsert 30 20\n"
                  "say.en the third\ninsert 10\ndelete 20\n",
                  saved);
        ExpectRunsTo(saved, session);
    }
    {
        lab::Session session;
        Open(session, kLesson);
        EXPECT_EQ(lab::WriteLesson(lab::LessonOf(session, "Saved")), Saved(session, ""));
    }
}
