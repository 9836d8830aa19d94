// The session when memory runs out while it branches: every allocation in
// turn fails once, and each time the history is as it was, or the new entry
// is in it whole. Memory "runs out" for the n-th allocation of operator new
// after a test arms it (the library's nodes come from malloc and never fail).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "lab/model/session.h"

namespace {

std::atomic<long> g_fail_in{0};  // 0: none fails; n: the n-th allocation from now fails

void *Allocate(std::size_t size) {
    if (g_fail_in.load(std::memory_order_relaxed) > 0 && g_fail_in.fetch_sub(1) == 1)
        throw std::bad_alloc();
    if (void *p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void *operator new(std::size_t size) { return Allocate(size); }
void *operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }

namespace lab {
namespace {

Command Insert(int32_t k) { return Command{CommandKind::Insert, k}; }

// All the history says, for comparing before and after.
struct Seen {
    HistoryPosition at;
    std::vector<std::tuple<size_t, size_t, int, bool, int32_t>> rows;  // line, index, depth, current, key
    Shape tree;
    bool operator==(const Seen &o) const { return at == o.at && rows == o.rows && tree == o.tree; }
};

Seen Look(const Session &session) {
    Seen seen;
    seen.at = session.at();
    for (const HistoryRow &row : session.rows())
        seen.rows.emplace_back(row.line, row.index, row.depth, row.current, row.command.key);
    seen.tree = session.tree().shape();
    return seen;
}

// The tree straight from the current line's commands.
Shape Replayed(const Session &session) {
    LabTree tree;
    for (size_t i = 0; i < session.position(); i++)
        if (session.changed(i))
            tree.insert(session.command(i).key);
    return tree.shape();
}

// A main line of 3000 keys (checkpoints and all) and detours as the case asks;
// the position where the test branches, with the live tree far from it.
HistoryPosition Prepare(Session &session, int detours, bool nested) {
    for (int32_t k = 1; k <= 3000; k++)
        session.run(Insert(k), {{"", "grow"}}, 1);
    HistoryPosition branch{Session::kMainLine, 2000};
    session.goTo(HistoryPosition{Session::kMainLine, 100});
    for (int d = 0; d < detours; d++) {
        if (!nested)
            session.goTo(HistoryPosition{Session::kMainLine, static_cast<size_t>(100 + d)});
        session.run(Insert(100000 + d));
        if (nested) {
            // The next detour leaves from between two keys of this one.
            session.run(Insert(200000 + d));
            session.goTo(session.position() - 1);
            branch = session.at();
        }
    }
    session.goTo(HistoryPosition{Session::kMainLine, 3000});
    session.tree();
    return branch;
}

TEST(HistoryMemory, ABranchThatRunsOutOfMemoryLeavesTheHistoryAsItWas) {
    const struct {
        const char *name;
        int detours;
        bool nested;
    } cases[] = {{"a first detour", 0, false},
                 {"one detour too many", static_cast<int>(Session::kMaxDetours), false},
                 {"nested past the bound", static_cast<int>(Session::kMaxDetours), true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int failures = 0;
        for (long n = 1;; n++) {
            SCOPED_TRACE("allocation " + std::to_string(n));
            Session session;
            ASSERT_TRUE(session.goTo(Prepare(session, c.detours, c.nested)));
            const Seen before = Look(session);
            bool threw = false;
            g_fail_in = n;
            try {
                session.run(Insert(77777), {{"", "what if"}});
            } catch (const std::bad_alloc &) {
                threw = true;
            }
            const bool failed = g_fail_in.exchange(0) <= 0;
            ASSERT_EQ(threw, failed) << "a failure reported, or one kept quiet";
            if (threw) {
                failures++;
                ASSERT_TRUE(Look(session) == before);
                ASSERT_EQ(session.tree().shape(), Replayed(session));
                // And the session goes on.
                session.run(Insert(88888));
                ASSERT_EQ(session.command(session.position() - 1), Insert(88888));
                ASSERT_EQ(session.tree().shape(), Replayed(session));
                continue;
            }
            // Memory enough: the new entry is there, on a new line, the old lines as they were.
            EXPECT_EQ(session.command(session.position() - 1), Insert(77777));
            EXPECT_EQ(session.captions(session.position() - 1).at(""), "what if");
            EXPECT_NE(session.at().line, before.at.line);
            EXPECT_LE(session.detours(), Session::kMaxDetours);
            EXPECT_EQ(session.tree().shape(), Replayed(session));
            break;
        }
        EXPECT_GT(failures, 2);  // the run allocates, and each allocation was made to fail
    }
}

}  // namespace
}  // namespace lab
