// The lesson's `practice` line: what it reads and refuses, its round trip, and the operations
// it puts into a session: each generated exercise's tree from the empty one, then its
// operation with the line's captions. And `ask` lines: the questions of the next command line.
#include <gtest/gtest.h>

#include "lab/app/lesson_runner.h"
#include "lab/lesson/lesson.h"
#include "lab/model/practice.h"
#include "lab/model/session.h"

namespace {

using lab::LessonErrorKind;

// Checks `practice` and `ask` lines by parsing short lesson texts and comparing the result with
// tables of expected values. Accepted texts are also written out with WriteLesson and parsed
// again, so reader and writer must agree. One test goes further and runs a parsed lesson on a
// session, then walks the session's entries beside exercises generated directly with the same
// seed.
struct PracticeCase {
    const char *text;
    bool ok;
    uint32_t count;
    // Compared with treeKind as a number: 0 when the line names no kind, 1 for sorted, 2 for
    // fibonacci.
    uint8_t kind;
    bool seeded;
    uint64_t seed;
    // Read only when ok is false; refused rows leave the count, kind and seed unchecked.
    LessonErrorKind error;
};

TEST(LessonPractice, ReadsItsCountKindAndSeedAndRefusesTheRest) {
    const PracticeCase cases[] = {
        {"practice 3", true, 3, 0, false, 0, {}},
        {"practice 2 kind fibonacci seed 7", true, 2, 2, true, 7, {}},
        {"PRACTICE 4 KIND Sorted", true, 4, 1, false, 0, {}},
        {"practice 5 seed 18446744073709551615", true, 5, 0, true, UINT64_MAX, {}},
        {"practice", false, 0, 0, false, 0, LessonErrorKind::MissingArgument},
        {"practice 2 kind tall", false, 0, 0, false, 0, LessonErrorKind::BadNumber},
        {"practice 2 kind", false, 0, 0, false, 0, LessonErrorKind::MissingArgument},
        {"practice 2 seed", false, 0, 0, false, 0, LessonErrorKind::MissingArgument},
        {"practice 2 twice", false, 0, 0, false, 0, LessonErrorKind::ExtraArgument},
        {"practice 1001", false, 0, 0, false, 0, LessonErrorKind::CountOutOfRange},
    };
    for (const PracticeCase &c : cases) {
        SCOPED_TRACE(c.text);
        const lab::LessonParse parse = lab::ParseLesson(c.text);
        // A mismatch here ends the whole test, so the rows after it are not tried.
        ASSERT_EQ(c.ok, parse.ok());
        if (!c.ok) {
            EXPECT_EQ(c.error, parse.errors.at(0).kind);
            continue;
        }
        const lab::LessonLine &line = parse.lesson.lines.at(0);
        EXPECT_EQ(lab::LessonVerb::Practice, line.verb);
        EXPECT_EQ(c.count, line.count);
        EXPECT_EQ(c.kind, line.treeKind);
        EXPECT_EQ(c.seeded, line.seeded);
        if (c.seeded) {
            EXPECT_EQ(c.seed, line.seed);
        }
        // Written and read again, the same line.
        const lab::LessonParse again = lab::ParseLesson(lab::WriteLesson(parse.lesson));
        ASSERT_TRUE(again.ok()) << lab::WriteLesson(parse.lesson);
        EXPECT_EQ(line, again.lesson.lines.at(0)) << lab::WriteLesson(parse.lesson);
    }
}

// Each exercise takes one Clear, one Insert per key of its tree and one final operation, so a tree
// of 4 keys would fill 6 entries.
TEST(LessonPractice, PutsEachExerciseIntoTheSessionAfterItsTree) {
    const lab::LessonParse parse = lab::ParseLesson("say Your turn\npractice 3 kind sorted seed 11\n");
    ASSERT_TRUE(parse.ok());
    lab::Session session;
    lab::RunLesson(session, parse.lesson);
    // Seed 11 and count 3 repeat the lesson text; the size and the rotation filter are not in it,
    // so they must match what the runner uses or the keys differ.
    const std::vector<lab::Exercise> exercises =
        lab::GenerateSession(lab::TreeKind::SortedRuns, int32_t(lab::kLessonPracticeSize), lab::CaseFilter::AnyRotation, 11, 3);
    ASSERT_EQ(3u, exercises.size());
    size_t at = 0;
    for (const lab::Exercise &e : exercises) {
        ASSERT_LT(at, session.size());
        EXPECT_EQ(lab::CommandKind::Clear, session.command(at++).kind);
        for (int32_t key : e.keys) {
            EXPECT_EQ((lab::Command{lab::CommandKind::Insert, key}), session.command(at));
            // Building the tree carries no caption; it is kept for the operation being practised.
            EXPECT_TRUE(session.captions(at++).empty());
        }
        const lab::CommandKind kind = e.op == lab::ExerciseOp::Insert ? lab::CommandKind::Insert : lab::CommandKind::Delete;
        EXPECT_EQ((lab::Command{kind, e.key}), session.command(at));
        // The single `say` line is repeated for all three exercises, and its text without a
        // language answers for "en".
        EXPECT_EQ("Your turn", lab::CaptionFor(session.captions(at++), "en"));
    }
    // Nothing may follow the last exercise's operation.
    EXPECT_EQ(session.size(), at);
}

struct AskCase {
    const char *text;
    bool ok;
    // A set of bits, compared whole, so a question too many fails as well as a missing one.
    unsigned ask;
    LessonErrorKind error;
};

TEST(LessonAsk, GivesItsQuestionsToTheNextCommandLine) {
    // In the second row three `ask` lines add up on one delete, whatever their order and with a
    // `say` between them.
    const AskCase cases[] = {
        {"ask rotation\ninsert 10", true, lab::kAskRotation, {}},
        {"ask final\nASK Attach\nsay Watch\nask unbalanced\ndelete 3", true,
         lab::kAskAttach | lab::kAskUnbalanced | lab::kAskFinal, {}},
        {"insert 1\nask rotation", false, 0, LessonErrorKind::CaptionWithoutCommand},
        {"ask\ninsert 1", false, 0, LessonErrorKind::MissingArgument},
        {"ask everything\ninsert 1", false, 0, LessonErrorKind::UnknownCommand},
        {"ask final twice\ninsert 1", false, 0, LessonErrorKind::ExtraArgument},
    };
    for (const AskCase &c : cases) {
        SCOPED_TRACE(c.text);
        const lab::LessonParse parse = lab::ParseLesson(c.text);
        ASSERT_EQ(c.ok, parse.ok());
        if (!c.ok) {
            EXPECT_EQ(c.error, parse.errors.at(0).kind);
            continue;
        }
        // The command is the last line of each accepted text, so its questions are on the last
        // parsed line.
        EXPECT_EQ(c.ask, parse.lesson.lines.back().ask);
        const lab::LessonParse again = lab::ParseLesson(lab::WriteLesson(parse.lesson));
        ASSERT_TRUE(again.ok()) << lab::WriteLesson(parse.lesson);
        EXPECT_EQ(parse.lesson.lines.back(), again.lesson.lines.back()) << lab::WriteLesson(parse.lesson);
    }
}

}  // namespace
