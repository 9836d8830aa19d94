// A random differential test against std::set<int32_t>: long mixed sequences
// of insertions, removals and finds. The seed is printed; set
// VELTROM_TREE_SEED to replay one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <set>

#include "tests/support/tree_support.h"

namespace {

// The default order through a pointer of its own, so that the library calls it
// instead of taking its inline comparison.
int32_t plain_compare(int32_t a, int32_t b) { return a < b ? -5 : a > b ? 7 : 0; }

// What the installed callbacks saw during one operation, for each tree that has them.
struct CallbackLog {
    int allocs = 0, releases = 0;
    TreeNode *allocated = nullptr, *released = nullptr;
    int32_t alloc_key = 0;
    uint32_t alloc_value = 0;
    TreeNode released_copy{};  // as it was handed over: the library frees it afterwards
};
std::map<const Tree *, CallbackLog> g_logs;  // by the release's node->owner; allocs: g_alloc_tree
const Tree *g_alloc_tree = nullptr;          // the one tree whose alloc_node logs

// An installed allocation that logs every call and takes zero-filled heap nodes.
TreeNode *logging_alloc(int32_t key, uint32_t value)
{
    CallbackLog &log = g_logs[g_alloc_tree];
    log.allocs++;
    log.alloc_key = key;
    log.alloc_value = value;
    return log.allocated = static_cast<TreeNode *>(zero_alloc(sizeof(TreeNode)));
}
// An installed release that logs what it is given and has the library free the node, as
// the default does.
int32_t logging_release(TreeNode *node)
{
    CallbackLog &log = g_logs[node->owner];
    log.releases++;
    log.released = node;
    log.released_copy = *node;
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

// The ways of filling a tree's callbacks that run side by side; null keeps the default of
// tree_init. The defaults are one row; a logging release beside them must still be given
// each refused node, made as linking it would have made it, and each replaced one.
struct Kind {
    const char *name;
    TreeAllocFn alloc;
    TreeReleaseFn release;
    TreeCompareFn compare;
};
const Kind kKinds[] = {
    {"the defaults", nullptr, nullptr, nullptr},
    {"the defaults with a logging release", nullptr, logging_release, nullptr},
    {"array nodes under the default comparison", array_alloc, array_release, nullptr},
    {"installed callbacks throughout", logging_alloc, logging_release, plain_compare},
};
constexpr size_t kTrees = std::size(kKinds);

// Checks one tree's insertion of key (value) against the model: inserted says whether the
// key was absent, old is the node that held it before.
void check_insert(const Kind &kind, Tree &tree, TreeNode *got, int32_t key, uint32_t value,
                  bool inserted, TreeNode *old)
{
    SCOPED_TRACE(kind.name);
    ASSERT_EQ(got != nullptr, inserted || tree.allow_replace);
    if (got) {
        ASSERT_EQ(got->key, key);
        ASSERT_EQ(got->value, value);
        ASSERT_EQ(tree_find(&tree, key, nullptr), got);
    }
    const CallbackLog &log = g_logs[&tree];
    if (kind.alloc == logging_alloc) {
        ASSERT_EQ(log.allocs, 1);  // every insertion asks once, whatever its outcome
        ASSERT_EQ(log.alloc_key, key);
        ASSERT_EQ(log.alloc_value, value);
        if (got) {
            ASSERT_EQ(got, log.allocated);
        }
    }
    if (kind.release != logging_release) return;
    ASSERT_EQ(log.releases, inserted ? 0 : 1);
    if (inserted) return;
    if (tree.allow_replace) {
        ASSERT_EQ(log.released, old);  // the replaced node is let go
        return;
    }
    // The refused node, as linking it would have made it.
    const TreeNode &refused = log.released_copy;
    ASSERT_EQ(refused.key, key);
    ASSERT_EQ(refused.value, value);
    ASSERT_EQ(refused.owner, &tree);
    ASSERT_EQ(refused.height, 1);
    ASSERT_EQ(refused.left, nullptr);
    ASSERT_EQ(refused.right, nullptr);
    ASSERT_NE(log.released, old);
    if (kind.alloc == logging_alloc) {
        ASSERT_EQ(log.released, log.allocated);
    }
}

// The same for a removal: erased says whether the key was present, old is its node.
void check_remove(const Kind &kind, Tree &tree, TreeNode *got, bool erased, TreeNode *old)
{
    SCOPED_TRACE(kind.name);
    ASSERT_EQ(got, erased ? old : nullptr);
    const CallbackLog &log = g_logs[&tree];
    ASSERT_EQ(log.allocs, 0);
    if (kind.release != logging_release) return;
    ASSERT_EQ(log.releases, erased ? 1 : 0);
    if (erased) {
        ASSERT_EQ(log.released, old);
    }
}

// The same operations on one tree of each kind. All must keep the same shape as each other
// and the keys of the model, and the installed callbacks must be called exactly as each
// outcome demands.
void run(int64_t key_range, int operations, int32_t allow_replace)
{
    std::mt19937 rng(test_seed() ^ static_cast<uint32_t>(key_range));
    Tree trees[kTrees];
    for (size_t t = 0; t < kTrees; t++) {
        tree_init(&trees[t]);
        if (kKinds[t].alloc) trees[t].alloc_node = kKinds[t].alloc;
        if (kKinds[t].release) trees[t].release_node = kKinds[t].release;
        if (kKinds[t].compare) trees[t].compare_keys = kKinds[t].compare;
        if (kKinds[t].alloc == logging_alloc) g_alloc_tree = &trees[t];
        trees[t].allow_replace = allow_replace;
    }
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
        TreeNode *old[kTrees];
        for (size_t t = 0; t < kTrees; t++) old[t] = tree_find(&trees[t], key, nullptr);
        g_logs.clear();
        if (dice < (growing ? 6u : 3u)) {
            bool inserted = model.insert(key).second;
            if (inserted) present.push_back(key);
            for (size_t t = 0; t < kTrees; t++) {
                TreeNode *got = tree_insert(&trees[t], key, value);
                ASSERT_NO_FATAL_FAILURE(check_insert(kKinds[t], trees[t], got, key, value, inserted, old[t]));
            }
        } else if (dice < 8) {
            bool erased = model.erase(key) == 1;
            if (erased) {
                auto it = std::find(present.begin(), present.end(), key);
                *it = present.back();
                present.pop_back();
            }
            for (size_t t = 0; t < kTrees; t++) {
                TreeNode *got = tree_remove(&trees[t], key, 1);
                ASSERT_NO_FATAL_FAILURE(check_remove(kKinds[t], trees[t], got, erased, old[t]));
            }
        } else {
            for (size_t t = 0; t < kTrees; t++) {
                ASSERT_EQ(old[t] != nullptr, model.count(key) == 1) << kKinds[t].name;
                if (old[t]) {
                    ASSERT_EQ(old[t]->key, key) << kKinds[t].name;
                }
            }
            ASSERT_TRUE(g_logs.empty());  // finds call no callback but the comparison
            continue;
        }
        for (size_t t = 0; t < kTrees; t++) ASSERT_EQ(check_tree(&trees[t]), "") << kKinds[t].name;
        if (op % 64 == 0 || model.size() < 64) {
            ASSERT_EQ(tree_keys(&trees[0]), std::vector<int32_t>(model.begin(), model.end()));
            const std::string shape = tree_to_text(trees[0].root);
            for (size_t t = 1; t < kTrees; t++) ASSERT_EQ(tree_to_text(trees[t].root), shape) << kKinds[t].name;
        }
    }
    ASSERT_EQ(tree_keys(&trees[0]), std::vector<int32_t>(model.begin(), model.end()));
    for (Tree &tree : trees) tree_clear(&tree);
    ASSERT_EQ(g_free.size(), g_pool.size());  // every array node came back
}

TEST(TreeDifferential, SmallKeyRange) { run(64, 40000, 0); }
TEST(TreeDifferential, SmallKeyRangeReplacing) { run(64, 20000, 1); }
TEST(TreeDifferential, MediumKeyRange) { run(5000, 20000, 0); }
TEST(TreeDifferential, FullKeyRange) { run(INT64_C(1) << 32, 20000, 0); }

}  // namespace
