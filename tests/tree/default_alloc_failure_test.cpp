// tree_insert with the default alloc_node when malloc fails: the fast path of the defaults,
// which makes its node only after the descent. The program is linked with
// -Wl,--wrap=malloc,--wrap=calloc, so the library's allocations reach the wrappers below,
// which fail on request.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/tree_support.h"

namespace {
bool g_fail_next = false;  // the next allocation of the library fails
int g_failed = 0;          // allocations that failed
}  // namespace

extern "C" {
void *__real_malloc(size_t size);
void *__real_calloc(size_t count, size_t size);

void *__wrap_malloc(size_t size)
{
    if (g_fail_next) {
        g_fail_next = false;
        ++g_failed;
        return nullptr;
    }
    return __real_malloc(size);
}

void *__wrap_calloc(size_t count, size_t size)
{
    if (g_fail_next) {
        g_fail_next = false;
        ++g_failed;
        return nullptr;
    }
    return __real_calloc(count, size);
}
}

namespace {

struct FailCase {
    const char *what;
    int32_t key;
    int32_t allow_replace;
    bool installed_release;  // recording_release_free instead of the default
    bool asks;               // the insertion needs a node, so it reaches the allocator
};

const FailCase kCases[] = {
    {"absent key", 25, 0, false, true},
    {"absent key, installed release", 25, 0, true, true},
    {"present key, replacing", 20, 1, false, true},
    {"present key, refused node for the installed release", 30, 0, true, true},
    {"present key, refused under the default release", 30, 0, false, false},
};

TEST(DefaultAllocation, FailedMallocLeavesTheTreeAsItWas)
{
    for (const FailCase &c : kCases) {
        SCOPED_TRACE(c.what);
        Tree tree;
        tree_init(&tree);
        for (int32_t key : {20, 10, 30}) ASSERT_NE(tree_insert(&tree, key, 0), nullptr);
        tree.allow_replace = c.allow_replace;
        if (c.installed_release) tree.release_node = recording_release_free;
        calls.clear();
        const std::string before = tree_to_text(tree.root);
        const int failed = g_failed;
        g_fail_next = true;
        EXPECT_EQ(tree_insert(&tree, c.key, 7), nullptr);
        EXPECT_EQ(g_failed - failed, c.asks ? 1 : 0);
        g_fail_next = false;
        EXPECT_EQ(tree_to_text(tree.root), before);
        EXPECT_EQ(check_tree(&tree), "");
        EXPECT_TRUE(calls.empty());
        tree_clear(&tree);
    }
}

TEST(DefaultAllocation, FailedMallocOnAnEmptyTree)
{
    Tree tree;
    tree_init(&tree);
    const int failed = g_failed;
    g_fail_next = true;
    EXPECT_EQ(tree_insert(&tree, 1, 0), nullptr);
    g_fail_next = false;
    EXPECT_EQ(g_failed - failed, 1);
    EXPECT_EQ(tree.root, nullptr);
}

}  // namespace
