// The player honours a lesson's stops: Play waits at each line's end, at a pause and at a
// rotation when asked; Go On plays on; End and Shift+End reach the operation's and the
// line's end.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lab/app/lesson_runner.h"
#include "lab/app/player.h"
#include "lab/lesson/playback.h"

namespace {

using lab::Player;

// A lesson run and handed to a player as the window does.
struct Lesson {
    explicit Lesson(const char *text) {
        const lab::LessonParse parse = lab::ParseLesson(text);
        EXPECT_TRUE(parse.ok());
        lab::RunLesson(session, parse.lesson, &playback);
    }
    void show(Player &player) {
        player.setOperations(
            playback.items.size(), [this](size_t i) { return playback.operation(session, i); }, 0, 0, false,
            [this](size_t i) { return playback.items[i].marks; });
    }
    lab::Session session;
    lab::LessonPlayback playback;
};

// Where the player stands: "operation: step", "end" for an operation's last step.
std::string Where(const Player &player) {
    const bool last = player.stepIndex() + 1 == player.stepCount();
    const lab::Caption &c = player.step().caption;
    return std::to_string(player.operationIndex()) + ": " +
           (last ? std::string("end")
                 : c.kind == lab::CaptionKind::Rotate ? "Rotate " + std::to_string(c.node)
                                                      : "step " + std::to_string(player.stepIndex()));
}

// 5 rotates left at 3, and 0 right at 1 (unstopped: stops at rotations are off again).
const char kLesson[] = "insert 2 1 pause 3\nstop at rotations on\ninsert 4 5\nstop at rotations off\ninsert 0 -1\n";
const std::vector<std::string> kStops = {"1: end", "2: end", "4: Rotate 3", "4: end", "6: end"};

TEST(PlayerStops, PlayWaitsAtEachStopAndGoOnPlaysOn) {
    // Few steps: each is played in full, at the fastest speed.
    Lesson lesson("insert 1 pause 2\nstop at rotations on\ninsert 3\n");
    const std::vector<std::string> expected = {"0: end", "1: end", "2: Rotate 1", "2: end"};
    Player player;
    player.setSpeed(4);
    lesson.show(player);
    std::vector<std::string> stops;
    for (size_t k = 0; k < expected.size(); k++) {
        QSignalSpy stopped(&player, &Player::playingChanged);
        k == 0 ? player.play() : player.goOn();
        ASSERT_TRUE(player.playing());
        // Waits for the stop, however long the machine takes to get there.
        while (player.playing()) ASSERT_TRUE(stopped.wait(30000));
        stops.push_back(Where(player));
    }
    EXPECT_EQ(stops, expected);
    EXPECT_TRUE(player.atEnd());
}

TEST(PlayerStops, InstantPlayGoesStraightToEachStop) {
    Lesson lesson(kLesson);
    Player player;
    player.setInstant(true);
    lesson.show(player);
    std::vector<std::string> stops;
    for (size_t k = 0; k < kStops.size(); k++) {
        player.goOn();
        EXPECT_FALSE(player.playing());
        stops.push_back(Where(player));
    }
    EXPECT_EQ(stops, kStops);
}

TEST(PlayerStops, EndAndShiftEndReachTheOperationsAndTheLinesEnd) {
    Lesson lesson("insert 30 20 10\ninsert 40\n");
    Player player;
    player.setInstant(true);
    lesson.show(player);
    player.lastStep();  // End: this operation's last step, not the line's
    EXPECT_EQ(Where(player), "0: end");
    player.endOfLine();  // Shift+End: the line's last operation
    EXPECT_EQ(Where(player), "2: end");
    player.endOfLine();  // at a line's end already: it stays
    EXPECT_EQ(Where(player), "2: end");
    player.stepForward();
    player.endOfLine();
    EXPECT_EQ(Where(player), "3: end");

    // Without stops (a typed list), the end of the line is the end of the list.
    Player typed;
    typed.setInstant(true);
    typed.setOperations(
        lesson.playback.items.size(), [&lesson](size_t i) { return lesson.playback.operation(lesson.session, i); }, 0,
        0, false);
    typed.endOfLine();
    EXPECT_EQ(Where(typed), "3: end");
}

}  // namespace
