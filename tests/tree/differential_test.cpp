// A random differential test against std::set<int32_t>: long mixed sequences
// of insertions, removals and finds. The seed is printed; set
// VELTROM_TREE_SEED to replay one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>

#include "tests/support/tree_support.h"

namespace {

// The default order through a pointer of its own, so that the library calls it
// instead of taking its inline comparison.
int32_t plain_compare(int32_t a, int32_t b) { return a < b ? -5 : a > b ? 7 : 0; }

// Installed allocation and release that log every call and have the library
// free the nodes, as the defaults do.
struct CallbackLog {
    int allocs = 0, releases = 0;
    TreeNode *allocated = nullptr, *released = nullptr;
    int32_t alloc_key = 0;
    uint32_t alloc_value = 0;
} g_log;
TreeNode *logging_alloc(int32_t key, uint32_t value)
{
    g_log.allocs++;
    g_log.alloc_key = key;
    g_log.alloc_value = value;
    return g_log.allocated = static_cast<TreeNode *>(zero_alloc(sizeof(TreeNode)));
}
int32_t logging_release(TreeNode *node)
{
    g_log.releases++;
    g_log.released = node;
    return 0;
}

// Nodes from an array, handed back to a free list: a caller's own storage,
// under the default comparison. Reused nodes keep what they held before.
std::vector<TreeNode> g_pool;
std::vector<TreeNode *> g_free;
TreeNode *array_alloc(int32_t, uint32_t)
{
    if (g_free.empty()) return nullptr;
    TreeNode *node = g_free.back();
    g_free.pop_back();
    return node;
}
int32_t array_release(TreeNode *node)
{
    g_free.push_back(node);
    return 1;
}

// A release that logs what it is given and has the library free the node, for
// a tree that otherwise keeps the defaults: a refused node must still be made
// and handed to it, as it is.
struct ReleaseLog {
    int releases = 0;
    TreeNode released{};  // a copy: the node is freed after the call
    TreeNode *address = nullptr;
} g_release_log;
int32_t copying_release(TreeNode *node)
{
    g_release_log.releases++;
    g_release_log.released = *node;
    g_release_log.address = node;
    return 0;
}

uint32_t test_seed()
{
    static const uint32_t seed = [] {
        const char *env = std::getenv("VELTROM_TREE_SEED");
        uint32_t s = env ? static_cast<uint32_t>(std::strtoul(env, nullptr, 10)) : std::random_device{}();
        std::cout << "VELTROM_TREE_SEED=" << s << std::endl;
        return s;
    }();
    return seed;
}

// The same operations on four trees: the defaults of tree_init; the defaults
// with a logging release_node; nodes from an array under the default
// comparison; and installed callbacks throughout. All four must keep the same shape as each other and the keys of the model,
// and the installed callbacks must be called exactly as each outcome demands.
void run(int64_t key_range, int operations, int32_t allow_replace)
{
    std::mt19937 rng(test_seed() ^ static_cast<uint32_t>(key_range));
    Tree fast, logged, array, general;
    tree_init(&fast);
    tree_init(&logged);
    logged.release_node = copying_release;
    tree_init(&array);
    tree_init(&general);
    array.alloc_node = array_alloc;
    array.release_node = array_release;
    general.compare_keys = plain_compare;
    general.alloc_node = logging_alloc;
    general.release_node = logging_release;
    fast.allow_replace = logged.allow_replace = array.allow_replace = general.allow_replace = allow_replace;
    g_pool.assign(static_cast<size_t>(std::min<int64_t>(key_range, operations)) + 1, TreeNode{});
    g_free.clear();
    for (TreeNode &node : g_pool) g_free.push_back(&node);
    std::set<int32_t> model;
    std::vector<int32_t> present;  // an unordered copy of model, to pick present keys

    auto random_key = [&] {
        if (!present.empty() && rng() % 2)
            return present[rng() % present.size()];
        if (key_range > UINT32_MAX)
            return static_cast<int32_t>(rng());
        return static_cast<int32_t>(rng() % key_range);
    };
    for (int op = 0; op < operations; op++) {
        // Phases keep the trees growing, then shrinking, a few times over.
        bool growing = (op / (operations / 6)) % 2 == 0;
        unsigned dice = rng() % 10;
        int32_t key = random_key();
        uint32_t value = static_cast<uint32_t>(op);
        SCOPED_TRACE("operation " + std::to_string(op) + " key " + std::to_string(key));
        g_log = CallbackLog{};
        g_release_log = ReleaseLog{};
        if (dice < (growing ? 6u : 3u)) {
            TreeNode *old = tree_find(&general, key, nullptr);
            bool inserted = model.insert(key).second;
            if (inserted) present.push_back(key);
            TreeNode *logged_old = tree_find(&logged, key, nullptr);
            TreeNode *a = tree_insert(&fast, key, value);
            TreeNode *d = tree_insert(&logged, key, value);
            TreeNode *b = tree_insert(&array, key, value);
            TreeNode *c = tree_insert(&general, key, value);
            bool now_in = inserted || allow_replace;
            ASSERT_EQ(a != nullptr, now_in);
            ASSERT_EQ(d != nullptr, now_in);
            // The refused node, as it was linked would have been; or the replaced one.
            ASSERT_EQ(g_release_log.releases, inserted ? 0 : 1);
            if (!inserted && allow_replace) {
                ASSERT_EQ(g_release_log.address, logged_old);
                ASSERT_EQ(tree_find(&logged, key, nullptr), d);
            } else if (!inserted) {
                const TreeNode &refused = g_release_log.released;
                ASSERT_EQ(refused.key, key);
                ASSERT_EQ(refused.value, value);
                ASSERT_EQ(refused.owner, &logged);
                ASSERT_EQ(refused.height, 1);
                ASSERT_EQ(refused.left, nullptr);
                ASSERT_EQ(refused.right, nullptr);
                ASSERT_NE(g_release_log.address, logged_old);
            }
            ASSERT_EQ(b != nullptr, now_in);
            ASSERT_EQ(c != nullptr, now_in);
            ASSERT_EQ(g_log.allocs, 1);
            ASSERT_EQ(g_log.alloc_key, key);
            ASSERT_EQ(g_log.alloc_value, value);
            if (c) {
                ASSERT_EQ(c, g_log.allocated);
                ASSERT_EQ(c->value, value);
                ASSERT_EQ(b->value, value);
            }
            // A refused node goes back at once; a replaced one is let go.
            ASSERT_EQ(g_log.releases, inserted ? 0 : 1);
            if (!inserted) {
                ASSERT_EQ(g_log.released, allow_replace ? old : g_log.allocated);
            }
        } else if (dice < 8) {
            TreeNode *old = tree_find(&general, key, nullptr);
            bool erased = model.erase(key) == 1;
            if (erased) {
                auto it = std::find(present.begin(), present.end(), key);
                *it = present.back();
                present.pop_back();
            }
            ASSERT_EQ(tree_remove(&fast, key, 1) != nullptr, erased);
            ASSERT_EQ(tree_remove(&logged, key, 1) != nullptr, erased);
            ASSERT_EQ(g_release_log.releases, erased ? 1 : 0);
            ASSERT_EQ(tree_remove(&array, key, 1) != nullptr, erased);
            ASSERT_EQ(tree_remove(&general, key, 1), erased ? old : nullptr);
            ASSERT_EQ(g_log.releases, erased ? 1 : 0);
            if (erased) {
                ASSERT_EQ(g_log.released, old);
            }
            ASSERT_EQ(g_log.allocs, 0);
        } else {
            TreeNode *found = tree_find(&fast, key, nullptr);
            ASSERT_EQ(found != nullptr, model.count(key) == 1);
            if (found) {
                ASSERT_EQ(found->key, key);
            }
            ASSERT_EQ(tree_find(&logged, key, nullptr) != nullptr, found != nullptr);
            ASSERT_EQ(tree_find(&array, key, nullptr) != nullptr, found != nullptr);
            ASSERT_EQ(tree_find(&general, key, nullptr) != nullptr, found != nullptr);
            ASSERT_EQ(g_log.allocs + g_log.releases, 0);
            continue;
        }
        ASSERT_EQ(check_tree(&fast), "");
        ASSERT_EQ(check_tree(&logged), "");
        ASSERT_EQ(check_tree(&array), "");
        ASSERT_EQ(check_tree(&general), "");
        if (op % 64 == 0 || model.size() < 64) {
            ASSERT_EQ(tree_keys(&fast), std::vector<int32_t>(model.begin(), model.end()));
            std::string shape = tree_to_text(fast.root);
            ASSERT_EQ(tree_to_text(logged.root), shape);
            ASSERT_EQ(tree_to_text(array.root), shape);
            ASSERT_EQ(tree_to_text(general.root), shape);
        }
    }
    ASSERT_EQ(tree_keys(&fast), std::vector<int32_t>(model.begin(), model.end()));
    tree_clear(&fast);
    tree_clear(&logged);
    tree_clear(&array);
    tree_clear(&general);
    ASSERT_EQ(g_free.size(), g_pool.size());  // every array node came back
}

TEST(TreeDifferential, SmallKeyRange) { run(64, 40000, 0); }
TEST(TreeDifferential, SmallKeyRangeReplacing) { run(64, 20000, 1); }
TEST(TreeDifferential, MediumKeyRange) { run(5000, 20000, 0); }
TEST(TreeDifferential, FullKeyRange) { run(INT64_C(1) << 32, 20000, 0); }

}  // namespace
