// The session: run, undo, redo, reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "lab/model/session.h"
#include "shape_check.h"

namespace lab {
namespace {

using test::ShapeText;

Command Insert(int32_t k) { return Command{CommandKind::Insert, k}; }
Command Delete(int32_t k) { return Command{CommandKind::Delete, k}; }

TEST(Session, UndoRestoresTheTreeBeforeNotAnInverseOperation) {
    Session session;
    session.run(Insert(10));
    session.run(Insert(20));
    session.run(Insert(30));  // a rotation: 20(10, 30)
    EXPECT_EQ(ShapeText(session.tree().shape()), "20(10, 30)");
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(ShapeText(session.tree().shape()), "10(-, 20)");  // deleting 30 would leave 20(10, -)
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(ShapeText(session.tree().shape()), "20(10, 30)");
    EXPECT_FALSE(session.redo());
    EXPECT_EQ(session.position(), 3u);
}

TEST(Session, ARunAfterUndoGoesOnALineOfItsOwn) {
    Session session;
    Captions say{{"", "watch"}};
    for (int32_t k : {5, 6, 7})
        session.run(Insert(k));
    ASSERT_TRUE(session.undo());
    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(session.canRedo());
    session.run(Delete(5), say);
    EXPECT_EQ(session.captions(1), say);
    EXPECT_EQ(session.operation(1)->say, say);
    EXPECT_TRUE(session.captions(0).empty());
    EXPECT_EQ(session.size(), 2u);
    EXPECT_EQ(session.command(1), Delete(5));
    EXPECT_EQ(session.position(), 2u);
    EXPECT_FALSE(session.canRedo());
    EXPECT_FALSE(session.goTo(3));
    EXPECT_EQ(session.operation(2), nullptr);
    EXPECT_EQ(ShapeText(session.tree().shape()), "-");
    // The line left is kept whole.
    ASSERT_TRUE(session.goTo(HistoryPosition{Session::kMainLine, 3}));
    EXPECT_EQ(session.command(2), Insert(7));
    EXPECT_EQ(ShapeText(session.tree().shape()), "6(5, 7)");
    session.reset();
    EXPECT_FALSE(session.canUndo());
    EXPECT_FALSE(session.undo());
    EXPECT_EQ(session.size(), 0u);
    EXPECT_EQ(session.tree().size(), 0);
    EXPECT_EQ(session.storedNodes(), 0u);
    EXPECT_EQ(session.detours(), 0u);
    EXPECT_TRUE(session.onMainLine());
}

TEST(Session, RandomRoundTrips) {
    const uint64_t seed = 77;
    std::cout << "seed " << seed << "\n";
    Random random(seed);
    Session session;
    std::vector<Shape> trees{Shape()};  // the tree after each done entry, from the start
    for (int i = 0; i < 600; i++) {
        SCOPED_TRACE("step " + std::to_string(i));
        const uint64_t r = random.next() % 10;
        if (r < 2 && session.canUndo()) {
            // Back over the entries that changed nothing, and one that changed the tree.
            ASSERT_TRUE(session.undo());
            while (trees.size() > 1 && trees[trees.size() - 2] == trees.back())
                trees.pop_back();
            trees.pop_back();
        } else if (r < 3 && session.canRedo()) {
            const size_t from = session.position();
            ASSERT_TRUE(session.redo());
            for (size_t i = from; i < session.position(); i++)
                trees.push_back(*session.operation(i)->after);
            // Redo stops just after the first entry that changed the tree.
            ASSERT_NE(trees.back(), trees[trees.size() - 2]);
            for (size_t i = from + 1; i < trees.size() - 1; i++)
                ASSERT_EQ(trees[i], trees[i - 1]) << i;
        } else {
            const int32_t key = random.between(1, 40);
            const Command command = r < 7 ? Insert(key) : r < 9 ? Delete(key) : Command{CommandKind::Clear, 0};
            session.run(command);
            const OperationPtr op = session.operation(session.position() - 1);
            ASSERT_EQ(*op->before, trees.back());
            trees.push_back(*op->after);
        }
        ASSERT_EQ(session.tree().shape(), trees.back());
        ASSERT_EQ(test::CheckShape(session.tree().shape(), true), "");
        ASSERT_EQ(session.position() + 1, trees.size());
    }
    // An entry's tree before is its predecessor's after.
    for (size_t i = 1; i < session.size(); i++)
        ASSERT_EQ(*session.operation(i)->before, *session.operation(i - 1)->after) << i;
    // All the way back and forth again.
    const Shape last = session.tree().shape();
    while (session.undo()) {
    }
    EXPECT_TRUE(session.tree().shape().empty());
    while (session.redo()) {
    }
    EXPECT_EQ(session.tree().shape(), last);
    EXPECT_EQ(*session.tree().shapePtr(), session.tree().shape());
}

// "" when a and b tell the same operation: command, captions, trees, every step.
std::string Difference(const Operation &a, const Operation &b) {
    if (!(a.command == b.command) || a.say != b.say || a.changed != b.changed)
        return "command, captions or changed";
    if (*a.before != *b.before || *a.after != *b.after)
        return "tree before or after";
    if (a.steps.size() != b.steps.size())
        return "number of steps";
    for (size_t i = 0; i < a.steps.size(); i++)
        if (*a.steps[i].shape != *b.steps[i].shape || a.steps[i].marks != b.steps[i].marks ||
            !(a.steps[i].caption == b.steps[i].caption))
            return "step " + std::to_string(i);
    return "";
}

// The history as it was kept before checkpoints: every entry built in steps
// when it ran, with the tree after it. What the session must give back.
struct KeepingEverything {
    std::vector<ShapePtr> trees{std::make_shared<const Shape>()};  // after each entry; [0] the empty tree
    std::vector<Operation> ops;
    size_t position = 0;

    void run(const Command &command, const Captions &say) {
        ops.resize(position);
        trees.resize(position + 1);
        LabTree tree;
        EXPECT_TRUE(tree.restore(trees.back()));
        ops.push_back(Build(tree, command));
        ops.back().say = say;
        trees.push_back(ops.back().after);
        position++;
    }
    // Undo and redo as a user sees them: over the entries that left the tree as it was.
    bool changed(size_t i) const { return *trees[i] != *trees[i + 1]; }
    void undo() {
        while (position > 0 && !changed(--position)) {
        }
    }
    void redo() {
        while (position < ops.size() && !changed(position++)) {
        }
    }
};

// A long random session: insertions into trees of up to some 2000 keys,
// deletions, finds and a few clears, with undo and redo, then jumps far across
// the checkpoints, and more runs from where a jump left it (on a detour, whose
// trees come from the branch point's). At every point the tree is the one
// the library made when the entry ran, and an entry asked for in steps, near
// or far, is the very operation built when it ran.
TEST(Session, LongRandomSessionGivesTheLibrarysTreesEverywhere) {
    const uint64_t seed = 20261225;
    std::cout << "seed " << seed << "\n";
    Random random(seed);
    Session session;
    KeepingEverything kept;
    const Captions say{{"", "look"}};
    auto check = [&] {
        ASSERT_EQ(session.position(), kept.position);
        ASSERT_EQ(session.size(), kept.ops.size());
        ASSERT_EQ(session.tree().shape(), *kept.trees[kept.position]);
    };
    size_t farJumps = 0;
    int32_t most = 0;
    for (int round = 0; round < 6; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int i = 0; i < 800; i++) {
            const uint64_t r = random.next() % 1000;
            if (r < 20 && session.canUndo()) {
                ASSERT_TRUE(session.undo());
                kept.undo();
            } else if (r < 30 && session.canRedo()) {
                ASSERT_TRUE(session.redo());
                kept.redo();
            } else {
                const int32_t key = random.between(1, 4000);
                const Command command = r < 800 ? Insert(key) : r < 920 ? Delete(key)
                                      : r < 999 ? Command{CommandKind::Find, key} : Command{CommandKind::Clear, 0};
                const Captions &captions = r % 2 ? say : Captions();
                session.run(command, captions);
                kept.run(command, captions);
            }
            ASSERT_NO_FATAL_FAILURE(check()) << "run " << i;
            most = std::max(most, session.tree().size());
        }
        for (int j = 0; j < 40; j++) {
            const size_t to = static_cast<size_t>(random.next() % (session.size() + 1));
            farJumps += to + 500 < session.position() || to > session.position() + 500;
            ASSERT_TRUE(session.goTo(to));
            kept.position = to;
            ASSERT_NO_FATAL_FAILURE(check()) << "jump " << j << " to " << to;
            if (j % 3 == 0 && session.canUndo()) {
                ASSERT_TRUE(session.undo());
                kept.undo();
                ASSERT_NO_FATAL_FAILURE(check()) << "undo after jump " << j;
            }
            const size_t far = static_cast<size_t>(random.next() % session.size());
            const OperationPtr op = session.operation(far);
            ASSERT_TRUE(op) << far;
            ASSERT_EQ(Difference(*op, kept.ops[far]), "") << "entry " << far;
            ASSERT_EQ(*session.treeAt(far), *kept.trees[far]) << far;
        }
        ASSERT_EQ(test::CheckShape(session.tree().shape(), true), "");
        // Mostly on from the end; now and then from the middle, on a detour
        // whose entries are the ones before it and the new ones.
        const size_t to = round % 2 ? session.size() : session.size() * 2 / 3;
        ASSERT_TRUE(session.goTo(to));
        kept.position = to;
        ASSERT_NO_FATAL_FAILURE(check());
    }
    EXPECT_GT(farJumps, 100u);
    EXPECT_GT(session.size(), 2000u);
    EXPECT_GT(most, 1000);
    // Every entry in steps, from the first to the last, as they were built.
    for (size_t i = 0; i < session.size(); i++)
        ASSERT_EQ(Difference(*session.operation(i), kept.ops[i]), "") << "entry " << i;
    // All the way back and forth again.
    ASSERT_TRUE(session.goTo(0));
    EXPECT_TRUE(session.tree().shape().empty());
    while (session.redo()) {
    }
    EXPECT_EQ(session.tree().shape(), *kept.trees.back());
    EXPECT_EQ(*session.tree().shapePtr(), session.tree().shape());
}

// The checkpoints' trees, all together, hold at most 16 nodes for every entry
// that changed the tree (and some 17 for each key of one tree grown by
// insertions), instead of a tree per entry.
TEST(Session, CheckpointsHoldAFewNodesPerChange) {
    const struct {
        const char *name;
        int insertPercent;
        int32_t keys;
    } cases[] = {{"insertions", 100, 1000000000}, {"insertions and deletions", 60, 20000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Random random(5);
        Session session;
        size_t changes = 0;
        for (int i = 0; i < 30000; i++) {
            const int32_t key = random.between(1, c.keys);
            session.run(static_cast<int>(random.next() % 100) < c.insertPercent ? Insert(key) : Delete(key));
            changes += session.changed(session.size() - 1);
        }
        EXPECT_LE(session.storedNodes(), 16 * changes) << session.tree().size() << " keys";
        if (c.insertPercent == 100) {
            EXPECT_LE(session.storedNodes(), 17u * static_cast<size_t>(session.tree().size()) + 10000);
        }
        // Finds change nothing and add no checkpoint.
        const size_t stored = session.storedNodes();
        for (int i = 0; i < 5000; i++)
            session.run(Command{CommandKind::Find, i});
        EXPECT_EQ(session.storedNodes(), stored);
        // One tree per entry would be at least one node per key per entry.
        EXPECT_LT(session.storedNodes(), changes * static_cast<size_t>(session.tree().size()) / 100);
    }
}

// Commands and captions are what the history gives back, for a saved lesson;
// neighbours with the same captions share them.
TEST(Session, RunsOfCommandsKeepTheirCommandsAndCaptions) {
    Session session;
    const Captions say{{"en", "many"}};
    std::vector<Command> commands;
    for (int32_t k = 1; k <= 300; k++)
        commands.push_back(Insert(k));
    session.run(commands, say);
    ASSERT_EQ(session.size(), 300u);
    EXPECT_EQ(session.tree().size(), 300);
    EXPECT_EQ(session.command(299), Insert(300));
    EXPECT_EQ(&session.captions(0), &session.captions(299));
    EXPECT_EQ(session.captions(150), say);
    const OperationPtr last = session.operation(299);
    EXPECT_EQ(*last->after, session.tree().shape());
    EXPECT_EQ(last->steps.back().caption.kind, CaptionKind::InsertDone);
    EXPECT_EQ(session.operation(299), last);  // kept, not made again
}

TEST(Captions, ALanguageItsOwnElseThePlainOne) {
    const Captions both{{"", "plain"}, {"zh", "中文"}};
    const Captions own{{"en", "English"}};
    const struct {
        const Captions *captions;
        const char *lang;
        const char *text;
    } cases[] = {
        {&both, "zh", "中文"}, {&both, "en", "plain"}, {&both, "", "plain"}, {&own, "en", "English"}, {&own, "zh", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CaptionFor(*c.captions, c.lang), c.text) << c.lang;
}

}  // namespace
}  // namespace lab
