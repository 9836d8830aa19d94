// Groups of the session's history: many entries that are one change and one row.
#include <gtest/gtest.h>

#include "lab/model/session.h"
#include "shape_check.h"

namespace lab {
namespace {

using test::ShapeText;

constexpr int kTag = 7;

Command Insert(int32_t k) { return Command{CommandKind::Insert, k}; }
Command Clear() { return Command{CommandKind::Clear, 0}; }

// A random tree as the window makes one: a clear, then n distinct keys in a scrambled order.
std::vector<Command> RandomTree(int32_t n) {
    std::vector<Command> commands{Clear()};
    for (int32_t i = 1; i <= n; i++)
        commands.push_back(Insert(i * 7919 % 10007));
    return commands;
}

// 10 20 30 typed, then a random tree of 1000 keys as one group.
struct GroupFixture : ::testing::Test {
    Session session;
    void SetUp() override {
        for (int32_t k : {10, 20, 30})
            session.run(Insert(k));
        before = ShapeText(session.tree().shape());
        session.runGroup(RandomTree(1000), kTag);
        after = ShapeText(session.tree().shape());
    }
    std::string before, after;
};

TEST_F(GroupFixture, UndoTakesTheWholeGroupBackAndRedoBringsItAgain) {
    ASSERT_EQ(session.size(), 3u + 1001u);
    ASSERT_EQ(session.tree().size(), 1000);
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.position(), 3u);
    EXPECT_EQ(ShapeText(session.tree().shape()), before);
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(session.position(), session.size());
    EXPECT_EQ(ShapeText(session.tree().shape()), after);
    // The next undo goes on before the group, one typed key at a time.
    ASSERT_TRUE(session.undo());
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.position(), 2u);
}

TEST_F(GroupFixture, TheGroupIsOneRowWhoseClickGoesToItsEnd) {
    const std::vector<HistoryRow> rows = session.rows();
    ASSERT_EQ(rows.size(), 1u + 3u + 1u);
    const HistoryRow &group = rows[4];
    EXPECT_EQ(group.group, kTag);
    EXPECT_EQ(group.entries, 1001u);
    EXPECT_EQ(group.inserts, 1000u);
    EXPECT_EQ(group.index, 3u);
    EXPECT_EQ(group.command.kind, CommandKind::Clear);
    EXPECT_FALSE(group.noOp);
    EXPECT_TRUE(group.current);
    EXPECT_EQ(group.target, (HistoryPosition{Session::kMainLine, 1004}));
    for (size_t i = 1; i <= 3; i++) {
        EXPECT_EQ(rows[i].group, 0);
        EXPECT_EQ(rows[i].entries, 1u);
        EXPECT_FALSE(rows[i].current);
    }
    // Playback inside the group marks the group's row.
    ASSERT_TRUE(session.goTo(500));
    const std::vector<HistoryRow> inside = session.rows();
    EXPECT_TRUE(inside[4].current);
    EXPECT_FALSE(inside[3].current);
}

// Playback stands inside a group, then a key is typed: the group is one change, so the key goes
// after the group's last entry (no detour when the group ends the line), and undo and redo
// from inside it go to its start and its end.
TEST_F(GroupFixture, TypingInsideAGroupGoesAfterIt) {
    ASSERT_TRUE(session.goTo(500));
    EXPECT_EQ(session.groupEnd(500), 1004u);
    session.run(Insert(5));
    EXPECT_TRUE(session.onMainLine());
    EXPECT_EQ(session.detours(), 0u);
    EXPECT_EQ(session.size(), 1005u);
    EXPECT_EQ(session.tree().size(), 1001);
    EXPECT_EQ(session.rows().size(), 1u + 3u + 1u + 1u);

    ASSERT_TRUE(session.goTo(500));
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.position(), 3u);
    ASSERT_TRUE(session.goTo(500));
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(session.position(), 1004u);
}

TEST_F(GroupFixture, TypingInsideAGroupInTheMiddleBranchesFromItsEnd) {
    session.run(Insert(5));
    ASSERT_TRUE(session.goTo(500));
    session.run(Insert(6));
    ASSERT_FALSE(session.onMainLine());
    EXPECT_EQ(session.position(), 1005u);
    EXPECT_EQ(session.command(1004).key, 6);
    EXPECT_EQ(session.tree().size(), 1001);
    // The detour shows under the group's row, the main line whole.
    const std::vector<HistoryRow> rows = session.rows();
    ASSERT_EQ(rows.size(), 1u + 3u + 1u + 1u + 1u);
    EXPECT_EQ(rows[5].depth, 1);
    EXPECT_EQ(rows[5].command.key, 6);
    EXPECT_EQ(rows[6].depth, 0);
    EXPECT_EQ(rows[6].command.key, 5);
    ASSERT_TRUE(session.backToLesson());
    EXPECT_EQ(session.position(), 1004u);
    EXPECT_EQ(ShapeText(session.tree().shape()), after);
}

TEST(Group, AGroupRunFromTheMiddleIsADetourOfItsOwn) {
    Session session;
    for (int32_t k : {10, 20, 30})
        session.run(Insert(k));
    ASSERT_TRUE(session.goTo(1));
    session.runGroup(RandomTree(50), kTag);
    ASSERT_FALSE(session.onMainLine());
    EXPECT_EQ(session.position(), 1u + 51u);
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.position(), 1u);
    const std::vector<HistoryRow> rows = session.rows();
    ASSERT_EQ(rows.size(), 1u + 1u + 1u + 2u);
    EXPECT_EQ(rows[2].depth, 1);
    EXPECT_EQ(rows[2].entries, 51u);
}

}  // namespace
}  // namespace lab
