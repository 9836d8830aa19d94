// A session saved as a lesson and run again on an empty session gives the same
// tree and the same steps; and how a lesson runs on a session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/lesson/lesson.h"
#include "lab/app/lesson_runner.h"
#include "tests/lab/lesson/lesson_support.h"

namespace {

// A session of random insertions, deletions, finds and clears, with captions on
// some of them (texts with `#`, backslashes and Chinese), undone in places and
// continued, ending with a few operations undone that a save must leave out.
void PlaySession(lab::Session &session, uint64_t seed) {
    const lab::Captions captions[] = {
        {},
        {{"", "plain # one"}},
        {{"en", "a \\ b \\# c"}, {"zh", "旋转 \\\\"}},
        {{"", "x"}, {"en", "y"}, {"zh", "z"}},
    };
    lab::Random random(seed);
    for (int i = 0; i < 400; i++) {
        const uint64_t r = random.next() % 100;
        const int32_t key = random.between(-40, 40);
        const lab::Captions &say = captions[random.next() % 4];
        if (r < 50)
            session.run({lab::CommandKind::Insert, key}, say);
        else if (r < 75)
            session.run({lab::CommandKind::Delete, key}, say);
        else if (r < 88)
            session.run({lab::CommandKind::Find, key}, say);
        else if (r < 90)
            session.run({lab::CommandKind::Clear, 0}, say);
        else
            for (uint64_t n = random.next() % 4; n > 0; n--)
                session.undo();
    }
    session.undo();
    session.undo();
}

TEST(LessonRoundTrip, SavedSessionRunsToTheSameTreeAndSteps) {
    for (uint64_t seed : {1u, 2u, 3u, 20261225u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        lab::Session session;
        PlaySession(session, seed);
        ASSERT_LT(session.position(), session.size());

        const lab::Captions titles = {{"en", "Saved, in English"}, {"zh", "保存的 # 会话"}};
        const std::string text = lab::WriteLesson(lab::LessonOf(session, "Saved # session", titles));
        const lab::LessonParse parse = lab::ParseLesson(text);
        ASSERT_TRUE(parse.ok()) << lab::DescribeError(parse.errors.front());
        EXPECT_EQ(parse.lesson.title, "Saved # session");
        EXPECT_EQ(parse.lesson.titles, titles);
        EXPECT_EQ(lab::TitleFor(parse.lesson, "zh"), "保存的 # 会话");

        lab::Session again;
        lab::RunLesson(again, parse.lesson);
        EXPECT_EQ(again.tree().shape(), session.tree().shape());
        EXPECT_EQ(lab_test::HistoryDifference(session, session.position(), again), "");
    }
}

// A caption at the line limit whose # stand inside words (no comment there) is written back
// whole: escaping them would make the line too long and cut the caption.
TEST(LessonRoundTrip, ACaptionAtTheLineLimitReadsBackWhole) {
    for (const std::string &said : {std::string("C# and F# ") + std::string(lab::kLessonMaxLineChars - 14, 'x'),
                                    std::string("a \\# b \\\\ c#d \\")}) {
        const std::string text = "insert 1\nsay " + said + "\nclear\n";
        const lab::LessonParse first = lab::ParseLesson(text);
        ASSERT_TRUE(first.ok()) << lab::DescribeError(first.errors[0]);
        const lab::LessonParse again = lab::ParseLesson(lab::WriteLesson(first.lesson));
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(again.lesson.lines, first.lesson.lines) << said.substr(0, 40);
    }
}

TEST(LessonRoundTrip, EmptySessionGivesAnEmptyLesson) {
    lab::Session session;
    session.run({lab::CommandKind::Insert, 5});
    session.undo();
    const lab::Lesson lesson = lab::LessonOf(session, "");
    EXPECT_TRUE(lesson.lines.empty());
    EXPECT_TRUE(lab::ParseLesson(lab::WriteLesson(lesson)).ok());
}

TEST(LessonRun, OneOperationPerKeyWithTheLinesCaptions) {
    const lab::LessonParse parse = lab::ParseLesson("say.en three\ninsert 3 1 2\nfind 1\nclear\ndelete 7\n");
    ASSERT_TRUE(parse.ok());
    lab::Session session;
    lab::RunLesson(session, parse.lesson);
    const std::vector<lab::Command> expected = {
        {lab::CommandKind::Insert, 3}, {lab::CommandKind::Insert, 1}, {lab::CommandKind::Insert, 2},
        {lab::CommandKind::Find, 1},   {lab::CommandKind::Clear, 0},  {lab::CommandKind::Delete, 7},
    };
    ASSERT_EQ(session.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++) {
        EXPECT_EQ(session.command(i), expected[i]) << i;
        EXPECT_EQ(session.captions(i).count("en"), i < 3 ? 1u : 0u) << i;
        EXPECT_EQ(session.operation(i)->say, session.captions(i)) << i;
    }
}

// Random keys come from the lesson's range (1..99 when it names none) and
// leave out present keys. A seeded random draws with its seed; an unseeded one
// with the seed its text and line give, so another text draws other keys.
TEST(LessonRun, RandomDrawsFreeKeysOfTheLessonsRange) {
    lab::Session session;
    std::string text = "insert";
    for (int k = 1; k <= 98; k++)
        text += " " + std::to_string(k);
    text += "\nrandom 5\n";
    lab::RunLesson(session, lab::ParseLesson(text).lesson);
    ASSERT_EQ(session.size(), 99u);
    EXPECT_EQ(session.command(98), (lab::Command{lab::CommandKind::Insert, 99}));

    const std::string seeded = "insert 5\nrandom 20 from -1000 to 1000 seed 42\n";
    const std::string unseeded = "insert 5\nrandom 20 from -1000 to 1000\n";
    const std::string commented = "# another text\ninsert 5\nrandom 20 from -1000 to 1000\n";
    struct Case {
        const std::string &text;
        uint64_t seed;
    } cases[] = {{seeded, 42}, {unseeded, lab::LessonSeed(unseeded, 2)}, {commented, lab::LessonSeed(commented, 3)}};
    for (const Case &c : cases) {
        lab::Session a;
        lab::RunLesson(a, lab::ParseLesson(c.text).lesson);
        const std::vector<int32_t> drawn = lab::RandomKeys(20, c.seed, {-1000, 1000}, {5});
        ASSERT_EQ(a.size(), 21u) << c.text;
        for (size_t i = 0; i < drawn.size(); i++)
            EXPECT_EQ(a.command(i + 1).key, drawn[i]) << c.text;
    }
    EXPECT_NE(lab::LessonSeed(unseeded, 2), lab::LessonSeed(commented, 3));
    EXPECT_NE(lab::LessonSeed(unseeded, 2), lab::LessonSeed(unseeded, 1));
    // FNV-1a of "a" then of line 0's four zero bytes: the same on every machine and build.
    EXPECT_EQ(lab::LessonSeed("a", 0), 0x6de9d1fe51c9cb4cULL);
}

}  // namespace
