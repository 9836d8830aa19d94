// The player's way through a list of operations: steps, operations, first and last, and the
// moment it paints while a step is on its way.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lab/app/player.h"
#include "lab/model/session.h"

namespace {

using lab::OperationPtr;
using lab::Player;

std::vector<OperationPtr> Inserts(std::initializer_list<int32_t> keys) {
    lab::Session session;
    std::vector<OperationPtr> list;
    for (int32_t key : keys) {
        session.run({lab::CommandKind::Insert, key});
        list.push_back(session.operation(session.size() - 1));
    }
    return list;
}

TEST(Player, StepsWithinAndAcrossTheOperationsOfItsList) {
    const std::vector<OperationPtr> list = Inserts({30, 20, 10});
    const int last0 = int(list[0]->steps.size()) - 1, last1 = int(list[1]->steps.size()) - 1;
    const int last2 = int(list[2]->steps.size()) - 1;
    ASSERT_GE(last2, 4);  // 10 makes 30 rotate: many steps
    Player player;
    player.setOperations(list, 1, 0, false);
    const struct {
        void (Player::*move)();
        int operation, step;
    } rows[] = {
        {&Player::stepBack, 0, last0},     // back from a first step: the operation before's last
        {&Player::stepForward, 1, 0},      // forward from a last step: the next operation's first
        {&Player::lastStep, 1, last1},
        {&Player::firstStep, 1, 0},
        {&Player::nextOperation, 2, 0},
        {&Player::lastStep, 2, last2},
        {&Player::stepForward, 2, last2},  // the end of the list: nothing further
        {&Player::previousOperation, 1, 0},
        {&Player::previousOperation, 0, 0},
        {&Player::stepBack, 0, 0},         // the start: nothing before
    };
    for (const auto &row : rows) {
        (player.*row.move)();
        EXPECT_EQ(row.operation, player.operationIndex()) << &row - rows;
        EXPECT_EQ(row.step, player.stepIndex()) << &row - rows;
    }
}

TEST(Player, AStepOnItsWayPaintsTheStepBeforeMovingTowardsIt) {
    const std::vector<OperationPtr> list = Inserts({30, 20, 10});
    Player player;
    player.setOperations(list, 2, 0, false);
    const lab::Step *first = &list[2]->steps[0];
    EXPECT_EQ(first, player.moment().to);
    EXPECT_EQ(nullptr, player.moment().from);  // shown, not moved to
    player.stepForward();
    EXPECT_EQ(&list[2]->steps[1], player.moment().to);
    EXPECT_EQ(first, player.moment().from);
    EXPECT_LT(player.moment().t, 1.0);

    player.setInstant(true);  // instant: no motion
    player.stepForward();
    EXPECT_EQ(&list[2]->steps[2], player.moment().to);
    EXPECT_EQ(nullptr, player.moment().from);
    player.setOperations(list, 0, 0, true);  // playing an instant list ends at once
    EXPECT_EQ(2, player.operationIndex());
    EXPECT_EQ(int(list[2]->steps.size()) - 1, player.stepIndex());
    EXPECT_FALSE(player.playing());
}

// A list grown while it plays keeps what is shown and plays on into the new operations; Play
// at the end starts again where the list was started, not at the session's first operation.
TEST(Player, AListGrownWhilePlayingPlaysOnAndPlayAgainStartsWhereItBegan) {
    const std::vector<OperationPtr> list = Inserts({30, 20, 10});
    Player player;
    player.setOperations(2, [&list](size_t i) { return list[i]; }, 1, 0, true);
    ASSERT_TRUE(player.playing());
    player.extend(3);
    EXPECT_EQ(3, player.operationCount());
    EXPECT_EQ(1, player.operationIndex());  // still the one on screen
    EXPECT_EQ(0, player.stepIndex());
    EXPECT_TRUE(player.playing());
    player.extend(2);  // never shrinks
    EXPECT_EQ(3, player.operationCount());
    player.setInstant(true);  // what playing ends on, at once: the operation added
    EXPECT_EQ(2, player.operationIndex());
    EXPECT_TRUE(player.atEnd());
    player.setInstant(false);
    player.play();
    EXPECT_TRUE(player.playing());
    EXPECT_EQ(1, player.operationIndex());
    EXPECT_EQ(0, player.stepIndex());
}

}  // namespace
