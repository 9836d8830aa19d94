// Where a lesson's playback stops: a table of lessons with pauses, stops at
// rotations and traversals, and the steps of their operations at which Play
// waits; and which steps a handout keeps in each mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/app/lesson_runner.h"
#include "lab/lesson/lesson.h"
#include "lab/lesson/playback.h"
#include "lab/model/stops.h"

namespace {

using lab::CaptionKind;

// A step as the table writes it: "Rotate 30" for a rotation at 30, "end" for
// an operation's last step.
std::string Describe(const lab::Operation &op, size_t step) {
    // Tested before the caption, so an operation's last step reads "end" even if its caption is a
    // rotation's.
    if (step + 1 == op.steps.size())
        return "end";
    const lab::Caption &c = op.steps[step].caption;
    if (c.kind == CaptionKind::Rotate)
        return "Rotate " + std::to_string(c.node);
    // No row of the table expects this text, so a stop at some other kind of step fails the
    // comparison and shows its index.
    return "step " + std::to_string(step);
}

// Every place where Play waits, "operation: step", in playing order.
std::vector<std::string> Stops(const std::string &text) {
    const lab::LessonParse parse = lab::ParseLesson(text);
    // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value, which a function
    // returning a vector can't do. A bad lesson is reported and the run goes on.
    EXPECT_TRUE(parse.ok()) << (parse.ok() ? "" : lab::DescribeError(parse.errors.front()));
    lab::Session session;
    lab::LessonPlayback playback;
    lab::RunLesson(session, parse.lesson, &playback);
    std::vector<std::string> stops;
    for (size_t i = 0; i < playback.items.size(); i++) {
        // The index counts playback items, not history entries. A traversal takes an index too, so
        // after three inserts and a traversal the next find is item 4.
        const lab::OperationPtr op = playback.operation(session, i);
        // Each step is asked about on its own with its item's marks, so one operation can give
        // several stops, such as "2: Rotate 30" and then "2: end".
        for (size_t step = 0; step < op->steps.size(); step++)
            if (lab::StopsAt(*op, step, playback.items[i].marks))
                stops.push_back(std::to_string(i) + ": " + Describe(*op, step));
    }
    return stops;
}

// Items count from 0 through the whole lesson. In "insert 30 pause 20 10" the pause stops after
// item 0, item 1 has no stop, and item 2 ends the line. A pause that falls where a line has just
// ended adds no second stop.
TEST(LessonStops, PlayStopsAtLineEndsPausesAndRotationsWhenAsked) {
    const struct {
        const char *name;
        const char *lesson;
        std::vector<std::string> stops;
    } cases[] = {
        {"one line, three operations", "insert 30 20 10\n", {"2: end"}},
        {"each line's end", "insert 30 20\ninsert 10\nfind 20\n", {"1: end", "2: end", "3: end"}},
        {"a pause among the keys", "insert 30 pause 20 10\n", {"0: end", "2: end"}},
        {"a pause before the first key stops after the line before", "insert 5 6\ndelete pause 5 6\n",
         {"1: end", "3: end"}},
        {"a pause first of all stops nothing", "pause\ninsert pause 1\n", {"0: end"}},
        {"a pause line after a line's end is that same stop", "insert 1 2\npause\ninsert 3\n", {"1: end", "2: end"}},
        {"stop at rotations", "stop at rotations on\ninsert 30 20 10\n", {"2: Rotate 30", "2: end"}},
        {"stop at rotations turned off again", "stop at rotations on\ninsert 10 20 30\nstop at rotations off\ninsert 40 50\n",
         {"2: Rotate 10", "2: end", "4: end"}},
        {"rotations before stops were asked for", "insert 30 20 10\nstop at rotations on\ninsert 5 1\n",
         {"2: end", "4: Rotate 10", "4: end"}},
        {"a traversal is an operation and a line of its own", "insert 20 10 30\ntraverse in\nfind 30 pause\n",
         {"2: end", "3: end", "4: end"}},
        {"a traversal of the empty tree", "traverse level\ninsert 1\n", {"0: end", "1: end"}},
        {"random keys are one line", "random 5 seed 3\nclear\n", {"4: end", "5: end"}},
        {"nothing to play", "pause\nstop at rotations on\n", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Stops(c.lesson), c.stops);
    }
}

// Items 0 to 2 are the inserts, 3 the first walk, 4 the delete and 5 the second walk. The say line
// makes no item: its caption goes to the operation after it.
TEST(LessonStops, ATraversalWalksTheTreeAfterTheEntriesBeforeIt) {
    const lab::LessonParse parse = lab::ParseLesson("insert 20 10 30\nsay.en walk\ntraverse pre\ndelete 10\ntraverse in\n");
    ASSERT_TRUE(parse.ok());
    lab::Session session;
    lab::LessonPlayback playback;
    lab::RunLesson(session, parse.lesson, &playback);
    ASSERT_EQ(session.size(), 4u);  // the traversals are no entries of the history
    // Fatal on failure, since items 3 and 5 are dereferenced below.
    ASSERT_EQ(playback.items.size(), 6u);
    const lab::OperationPtr pre = playback.operation(session, 3), in = playback.operation(session, 5);
    // The whole lesson has run by now and 10 is deleted, yet the first walk still visits it: a
    // traversal shows the tree as it stood at its own place in the lesson.
    EXPECT_EQ(pre->steps.back().visits(), (std::vector<int32_t>{20, 10, 30}));
    EXPECT_EQ(in->steps.back().visits(), (std::vector<int32_t>{20, 30}));
    EXPECT_EQ(pre->say, (lab::Captions{{"en", "walk"}}));
    EXPECT_TRUE(in->say.empty());
    // A traversal shows the entry before it: item 3 stands on entry 2, the last insert, and the
    // delete at item 4 is entry 3.
    EXPECT_EQ(playback.entryShown(3), 2u);
    EXPECT_EQ(playback.entryShown(4), 3u);
    // One past the last item gives null.
    EXPECT_EQ(playback.operation(session, 6), nullptr);
}

TEST(LessonStops, TypedEntriesAreEachALineOfTheirOwn) {
    lab::Session session;
    session.run({{lab::CommandKind::Insert, 1}, {lab::CommandKind::Insert, 2}});
    session.run({lab::CommandKind::Insert, 3}, {}, 7);
    session.run({lab::CommandKind::Insert, 4}, {}, 7);
    const lab::LessonPlayback playback = lab::PlaybackOf(session, 0, session.size());
    std::vector<bool> ends;
    for (const lab::PlayItem &item : playback.items)
        ends.push_back(item.marks.lineEnd);
    EXPECT_EQ(ends, (std::vector<bool>{true, true, false, true}));
}

// The kinds of the steps kept, "Rotate" and so on, "end" for the last.
std::vector<std::string> Kept(const lab::Operation &op, const lab::StopMarks &marks, lab::StepsMode mode) {
    std::vector<std::string> out;
    for (size_t step : lab::KeptSteps(op, marks, mode)) {
        const CaptionKind kind = op.steps[step].caption.kind;
        // The last step is named by its place, whatever its kind. A kind not listed here reads
        // "other", so an unexpected step still shows in the failure.
        out.push_back(step + 1 == op.steps.size() ? "end"
                      : kind == CaptionKind::InsertCompare ? "compare"
                      : kind == CaptionKind::InsertAttach  ? "attach"
                      : kind == CaptionKind::OutOfBalance  ? "unbalanced"
                      : kind == CaptionKind::Rotate        ? "rotate"
                      : kind == CaptionKind::RotateMoved   ? "rotated"
                      : kind == CaptionKind::DeleteFound   ? "found"
                      : kind == CaptionKind::DeleteUnlink  ? "unlink"
                      : kind == CaptionKind::DeleteCompare ? "delete compare"
                                                           : "other");
    }
    return out;
}

// The marks are set by hand, so what a mode keeps by itself can be told apart from what a stop
// adds.
TEST(HandoutSteps, EachModeKeepsItsStepsAndEveryStop) {
    lab::Session session;
    session.run({{lab::CommandKind::Insert, 30}, {lab::CommandKind::Insert, 20}, {lab::CommandKind::Insert, 10},
                 {lab::CommandKind::Delete, 10}});
    const lab::Operation &insert = *session.operation(2);  // 10 rotates 30 right
    const lab::Operation &remove = *session.operation(3);  // 10 is a leaf
    lab::StopMarks end;
    end.lineEnd = true;
    lab::StopMarks rotations;
    rotations.atRotations = true;
    using M = lab::StepsMode;
    EXPECT_EQ(lab::KeptSteps(insert, {}, M::All).size(), insert.steps.size());
    // Inserting 10 compares with 30 and then 20, but only one comparison is kept, and the step for
    // the heights is dropped.
    EXPECT_EQ(Kept(insert, {}, M::Key),
              (std::vector<std::string>{"compare", "attach", "unbalanced", "rotate", "rotated", "end"}));
    // The comparison with 20 on the way down to 10 is left out.
    EXPECT_EQ(Kept(remove, {}, M::Key), (std::vector<std::string>{"found", "unlink", "end"}));
    EXPECT_EQ(Kept(insert, {}, M::Final), (std::vector<std::string>{"end"}));
    // A stop adds its step to what the mode keeps: Final alone gives just the end.
    EXPECT_EQ(Kept(insert, rotations, M::Final), (std::vector<std::string>{"rotate", "end"}));
    EXPECT_EQ(Kept(insert, end, M::Line), (std::vector<std::string>{"end"}));
    EXPECT_TRUE(Kept(insert, {}, M::Line).empty());  // mid-line: no picture of its own
    // Without a line end, Line still keeps the rotation stop but not the operation's last step.
    EXPECT_EQ(Kept(insert, rotations, M::Line), (std::vector<std::string>{"rotate"}));
}

}  // namespace
