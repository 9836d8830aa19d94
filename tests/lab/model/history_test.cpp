// The session's history: a main line, detours beside it, undo over changes only, the History rows.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>

#include "lab/model/session.h"
#include "shape_check.h"

namespace lab {
namespace {

using test::ShapeText;

Command Insert(int32_t k) { return Command{CommandKind::Insert, k}; }
Command Delete(int32_t k) { return Command{CommandKind::Delete, k}; }
Command Find(int32_t k) { return Command{CommandKind::Find, k}; }
Command Clear() { return Command{CommandKind::Clear, 0}; }

// The tree that the library makes from commands, straight through, with no history.
Shape Replayed(const std::vector<Command> &commands) {
    LabTree tree;
    for (const Command &c : commands) {
        if (c.kind == CommandKind::Insert)
            tree.insert(c.key);
        else if (c.kind == CommandKind::Delete)
            tree.remove(c.key);
        else if (c.kind == CommandKind::Clear)
            tree.clear();
    }
    return tree.shape();
}

// The commands of the current line, from the start.
std::vector<Command> Commands(const Session &session) {
    std::vector<Command> commands;
    for (size_t i = 0; i < session.size(); i++)
        commands.push_back(session.command(i));
    return commands;
}

// The library's tree straight from the current line's commands up to the position.
Shape ReplayedHere(const Session &session) {
    std::vector<Command> done = Commands(session);
    done.resize(session.position());
    return Replayed(done);
}

// A lesson of keys 1..n as the main line, the position at its end.
void RunMain(Session &session, int32_t n) {
    for (int32_t k = 1; k <= n; k++)
        session.run(Insert(k * 10), {}, k);
}

TEST(History, ARunInTheMiddleStartsADetourAndKeepsTheMainLineWhole) {
    Session session;
    RunMain(session, 5);
    ASSERT_TRUE(session.goTo(2));
    EXPECT_TRUE(session.onMainLine());
    session.run(Insert(26));
    EXPECT_FALSE(session.onMainLine());
    EXPECT_TRUE(session.awayFromLesson());
    EXPECT_EQ(session.detours(), 1u);
    // The detour: the two entries before it and its own.
    EXPECT_EQ(Commands(session), (std::vector<Command>{Insert(10), Insert(20), Insert(26)}));
    EXPECT_EQ(session.position(), 3u);
    EXPECT_EQ(session.lessonLine(2), 0);
    EXPECT_EQ(session.lessonLine(1), 2);
    EXPECT_EQ(ShapeText(session.tree().shape()), "20(10, 26)");
    EXPECT_FALSE(session.canRedo());
    // The main line, all five.
    ASSERT_TRUE(session.goTo(HistoryPosition{Session::kMainLine, 5}));
    EXPECT_EQ(Commands(session), (std::vector<Command>{Insert(10), Insert(20), Insert(30), Insert(40), Insert(50)}));
    EXPECT_EQ(ShapeText(session.tree().shape()), "20(10, 40(30, 50))");
    EXPECT_FALSE(session.goTo(HistoryPosition{Session::kMainLine, 6}));
    EXPECT_FALSE(session.goTo(HistoryPosition{99, 0}));
    EXPECT_EQ(session.at(), (HistoryPosition{Session::kMainLine, 5}));
}

// A lesson opened: its commands as the main line, the position at the start.
// Typing there leaves the lesson whole, one Back to the lesson away.
TEST(History, ALessonStartedAtItsFirstStepSurvivesTyping) {
    Session session;
    session.run(Insert(99));
    session.reset();
    RunMain(session, 4);
    ASSERT_TRUE(session.goTo(0));
    EXPECT_TRUE(session.onMainLine());
    EXPECT_TRUE(session.canRedo());
    EXPECT_TRUE(session.rows()[0].current);
    EXPECT_EQ(session.rows().size(), 5u);
    session.run(Insert(26));
    EXPECT_EQ(Commands(session), std::vector<Command>{Insert(26)});
    ASSERT_TRUE(session.backToLesson());
    EXPECT_EQ(session.at(), (HistoryPosition{Session::kMainLine, 0}));
    EXPECT_TRUE(session.tree().shape().empty());
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(session.command(0), Insert(10));
    EXPECT_EQ(session.size(), 4u);
}

TEST(History, BackToTheLessonReturnsWhereTheUserLeftAndRedoGoesOn) {
    Session session;
    RunMain(session, 6);
    ASSERT_TRUE(session.goTo(3));
    const Shape left = session.tree().shape();
    session.run(Insert(26));
    session.run(Insert(27));
    // A detour from the detour, after undoing into it.
    ASSERT_TRUE(session.undo());
    session.run(Delete(10));
    const size_t inner = session.at().line;
    EXPECT_EQ(session.detours(), 2u);
    EXPECT_EQ(Commands(session), (std::vector<Command>{Insert(10), Insert(20), Insert(30), Insert(26), Delete(10)}));
    EXPECT_EQ(session.tree().shape(), Replayed(Commands(session)));
    ASSERT_TRUE(session.backToLesson());
    EXPECT_EQ(session.at(), (HistoryPosition{Session::kMainLine, 3}));
    EXPECT_EQ(session.tree().shape(), left);
    EXPECT_FALSE(session.awayFromLesson());
    EXPECT_FALSE(session.backToLesson());
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(session.position(), 4u);
    EXPECT_EQ(session.tree().shape(), Replayed({Insert(10), Insert(20), Insert(30), Insert(40)}));
    while (session.redo()) {
    }
    EXPECT_EQ(session.position(), 6u);
    // Both detours are still there to go back to.
    ASSERT_TRUE(session.goTo(HistoryPosition{inner, 5}));
    EXPECT_EQ(session.tree().shape(), Replayed(Commands(session)));
    ASSERT_TRUE(session.goTo(HistoryPosition{inner - 1, 5}));
    EXPECT_EQ(Commands(session).back(), Insert(27));
}

// Undo and redo from every position of a line with entries that changed nothing.
TEST(History, UndoAndRedoStepOverEntriesThatChangeNothing) {
    Session session;
    // 0 changes, 1 a find, 2 changes, 3 a present key, 4 an absent key, 5 changes, 6 a find.
    session.run({Insert(10), Find(10), Insert(20), Insert(20), Delete(99), Insert(30), Find(30)});
    const struct {
        size_t from;
        size_t undo;  // SIZE_MAX: nothing to undo
        size_t redo;  // SIZE_MAX: nothing to redo
    } cases[] = {
        {0, SIZE_MAX, 1}, {1, 0, 3}, {2, 0, 3}, {3, 2, 6}, {4, 2, 6}, {5, 2, 6}, {6, 5, SIZE_MAX}, {7, 5, SIZE_MAX},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from));
        ASSERT_TRUE(session.goTo(c.from));  // any entry can be reached, a no-op too
        EXPECT_EQ(session.canUndo(), c.undo != SIZE_MAX);
        EXPECT_EQ(session.undo(), c.undo != SIZE_MAX);
        EXPECT_EQ(session.position(), c.undo != SIZE_MAX ? c.undo : c.from);
        ASSERT_TRUE(session.goTo(c.from));
        EXPECT_EQ(session.canRedo(), c.redo != SIZE_MAX);
        EXPECT_EQ(session.redo(), c.redo != SIZE_MAX);
        EXPECT_EQ(session.position(), c.redo != SIZE_MAX ? c.redo : c.from);
        EXPECT_EQ(session.tree().shape(), ReplayedHere(session));
    }
    EXPECT_EQ(session.size(), 7u);  // the no-ops stay in the line
}

// What a row tells, in a few characters: "  20*" is entry Insert 20 at depth 1, current; "~" a no-op.
std::vector<std::string> RowTexts(const Session &session) {
    std::vector<std::string> texts;
    for (const HistoryRow &row : session.rows()) {
        std::string text(static_cast<size_t>(2 * row.depth), ' ');
        if (row.index == HistoryRow::kStart)
            text += "start";
        else
            text += (row.command.kind == CommandKind::Delete ? "d" : row.command.kind == CommandKind::Find ? "f" : "") +
                    std::to_string(row.command.key) + (row.noOp ? "~" : "");
        texts.push_back(text + (row.current ? "*" : ""));
    }
    return texts;
}

TEST(History, RowsIndentEachDetourUnderTheRowItLeftFrom) {
    Session session;
    RunMain(session, 4);
    ASSERT_TRUE(session.goTo(2));
    session.run(Find(10));                     // a detour under 20
    session.run(Insert(15));
    ASSERT_TRUE(session.goTo(3));             // after the find, on the detour
    session.run(Insert(5));                   // a detour under the find
    ASSERT_TRUE(session.goTo(HistoryPosition{Session::kMainLine, 0}));
    session.run(Insert(1));                   // a detour from the empty tree
    ASSERT_TRUE(session.goTo(HistoryPosition{2, 4}));
    EXPECT_EQ(RowTexts(session), (std::vector<std::string>{"start", "  1", "10", "20", "  f10~", "    5*", "  15",
                                                           "30", "40"}));
    // Each row's click goes to just after it, and the tree there is the replayed one.
    for (const HistoryRow &row : session.rows()) {
        ASSERT_TRUE(session.goTo(row.target));
        EXPECT_EQ(session.tree().shape(), ReplayedHere(session));
        const std::vector<HistoryRow> rows = session.rows();
        const auto current = std::count_if(rows.begin(), rows.end(), [](const HistoryRow &r) { return r.current; });
        EXPECT_EQ(current, 1);
        if (row.index != HistoryRow::kStart) {
            EXPECT_TRUE(std::find_if(rows.begin(), rows.end(), [&](const HistoryRow &r) {
                            return r.current && r.line == row.line && r.index == row.index;
                        }) != rows.end());
        }
    }
    // On a detour at a position before its own entries, the row marked is the line's it left.
    ASSERT_TRUE(session.goTo(HistoryPosition{1, 1}));
    EXPECT_EQ(RowTexts(session)[2], "10*");
    ASSERT_TRUE(session.goTo(0));
    EXPECT_EQ(RowTexts(session)[0], "start*");
    EXPECT_EQ(session.rows()[2].lessonLine, 1);
}

// The bound on detours: which one goes when one more begins.
TEST(History, TheOldestDetourGoesNeverTheMainLineNorTheCurrentOne) {
    const struct {
        const char *name;
        bool fromTheOldest;  // the position on the oldest detour when the next begins
    } cases[] = {{"from the main line", false}, {"from the oldest detour", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        RunMain(session, 40);
        // kMaxDetours detours from the main line, one key each; the oldest leaves first.
        for (size_t d = 0; d < Session::kMaxDetours; d++) {
            ASSERT_TRUE(session.goTo(HistoryPosition{Session::kMainLine, d + 1}));
            session.run(Insert(1000 + static_cast<int32_t>(d)));
        }
        EXPECT_EQ(session.detours(), Session::kMaxDetours);
        ASSERT_TRUE(session.goTo(HistoryPosition{c.fromTheOldest ? 1u : Session::kMainLine, 1}));
        session.run(Insert(7));
        EXPECT_EQ(session.detours(), Session::kMaxDetours);
        std::set<size_t> lines;
        for (const HistoryRow &row : session.rows())
            if (row.index != HistoryRow::kStart)
                lines.insert(row.line);
        EXPECT_EQ(lines.count(Session::kMainLine), 1u);
        EXPECT_EQ(lines.count(1), c.fromTheOldest ? 1u : 0u);  // the oldest goes unless it holds the position
        EXPECT_EQ(lines.count(2), c.fromTheOldest ? 0u : 1u);
        EXPECT_EQ(lines.count(session.at().line), 1u);
        EXPECT_EQ(Commands(session), (std::vector<Command>{Insert(10), Insert(7)}));
        ASSERT_TRUE(session.goTo(HistoryPosition{Session::kMainLine, 40}));
        EXPECT_EQ(session.size(), 40u);
        EXPECT_EQ(session.tree().shape(), Replayed(Commands(session)));
    }
}

// When every detour leads to the position, the outermost one goes: the one
// under it takes over what it shares with it, and the work on screen stays.
TEST(History, DetoursNestedPastTheBoundKeepThePathToThePosition) {
    Session session;
    RunMain(session, 3);
    ASSERT_TRUE(session.goTo(1));
    std::vector<Command> path{Insert(10)};
    for (int32_t d = 0; d < static_cast<int32_t>(Session::kMaxDetours) + 5; d++) {
        session.run(Insert(100 + 2 * d));   // the first key of each detour
        session.run(Insert(101 + 2 * d));   // the next one goes from between the two
        path.push_back(Insert(100 + 2 * d));
        ASSERT_TRUE(session.goTo(session.position() - 1));
        ASSERT_LE(session.detours(), Session::kMaxDetours);
    }
    ASSERT_TRUE(session.goTo(session.size()));
    path.push_back(Insert(101 + 2 * (static_cast<int32_t>(Session::kMaxDetours) + 4)));
    EXPECT_EQ(Commands(session), path);
    EXPECT_EQ(session.tree().shape(), Replayed(path));
    EXPECT_EQ(session.detours(), Session::kMaxDetours);
    int deepest = 0;
    for (const HistoryRow &row : session.rows())
        deepest = std::max(deepest, row.depth);
    EXPECT_EQ(deepest, static_cast<int>(Session::kMaxDetours));
    ASSERT_TRUE(session.backToLesson());
    EXPECT_EQ(session.at(), (HistoryPosition{Session::kMainLine, 1}));
    EXPECT_EQ(session.size(), 3u);
}

// Random operations, undos, jumps and branchings, past the bound on detours:
// every line kept has the commands it had, and the tree at every position of
// every line is the library's straight replay of them.
TEST(History, TreesOnEveryLineAreTheLibrarysStraightReplay) {
    const uint64_t seed = 4242;
    std::cout << "seed " << seed << "\n";
    Random random(seed);
    Session session;
    std::map<size_t, std::vector<Command>> lines{{Session::kMainLine, {}}};  // each line's commands, from the start
    size_t most = 0;  // the most detours kept at once
    // Long enough lines that detours take checkpoints of their own.
    for (int i = 0; i < 20000; i++) {
        SCOPED_TRACE("step " + std::to_string(i));
        const uint64_t r = random.next() % 200;
        if (r < 8) {
            session.undo();
        } else if (r < 11) {
            session.redo();
        } else if (r < 13) {
            // A jump to any row, and sometimes back to the lesson.
            const std::vector<HistoryRow> rows = session.rows();
            ASSERT_TRUE(session.goTo(rows[random.next() % rows.size()].target));
            if (r < 12)
                session.backToLesson();
        } else {
            const int32_t key = random.between(1, 3000);
            const Command command = r < 150 ? Insert(key) : r < 184 ? Delete(key) : r < 199 ? Find(key) : Clear();
            const HistoryPosition before = session.at();
            std::vector<Command> path = lines.at(before.line);
            path.resize(before.index);
            session.run(command);
            path.push_back(command);
            if (session.at().line != before.line) {
                ASSERT_EQ(lines.count(session.at().line), 0u) << "a new line";
            }
            ASSERT_EQ(session.at().index, path.size());
            lines[session.at().line] = path;
            ASSERT_LE(session.detours(), Session::kMaxDetours);
            most = std::max(most, session.detours());
        }
        ASSERT_EQ(Commands(session), std::vector<Command>(lines.at(session.at().line).begin(),
                                                          lines.at(session.at().line).end()));
        ASSERT_EQ(session.tree().shape(), ReplayedHere(session));
    }
    // Forget the lines gone; each kept one is whole, tree by tree.
    std::set<size_t> kept;
    for (const HistoryRow &row : session.rows())
        if (row.index != HistoryRow::kStart)
            kept.insert(row.line);
    EXPECT_EQ(kept.size(), session.detours() + 1);
    EXPECT_GT(lines.size(), Session::kMaxDetours + 10);  // detours went
    EXPECT_EQ(most, Session::kMaxDetours);
    for (size_t id : kept) {
        SCOPED_TRACE("line " + std::to_string(id));
        const std::vector<Command> &path = lines.at(id);
        ASSERT_TRUE(session.goTo(HistoryPosition{id, path.size()}));
        ASSERT_EQ(Commands(session), path);
        for (size_t p = 0; p <= path.size(); p++) {
            const Shape replayed =
                Replayed(std::vector<Command>(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(p)));
            ASSERT_EQ(*session.treeAt(p), replayed) << p;
            if (p > 0) {
                ASSERT_EQ(*session.operation(p - 1)->after, replayed) << p;
            }
        }
    }
    EXPECT_EQ(*session.tree().shapePtr(), session.tree().shape());
}

}  // namespace
}  // namespace lab
