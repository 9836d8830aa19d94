// tree_insert, the one operation that allocates, with an allocator that fails at its k-th
// call (that call alone, or that one and every later one), for every k over a random
// sequence of insertions (new keys, and present ones refused or replaced), removals and
// clears. A failed allocation gives null and leaves the tree exactly as it was; after every
// operation the tree passes the invariant checker and holds the model's keys and values, and
// the nodes alive are exactly the tree's: none leaks, none is released twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/support/tree_support.h"

namespace {

struct Allocator {
    int calls = 0;
    int failAt = 0;       // 0: never
    bool onward = false;  // every call from failAt on fails
    long live = 0;        // nodes handed out and not yet released
};
Allocator g_allocator;

bool NextCallFails()
{
    const int next = g_allocator.calls + 1;
    return g_allocator.failAt != 0 &&
           (next == g_allocator.failAt || (g_allocator.onward && next > g_allocator.failAt));
}

TreeNode *CountingAlloc(int32_t, uint32_t)
{
    const bool fail = NextCallFails();
    ++g_allocator.calls;
    if (fail)
        return nullptr;
    ++g_allocator.live;
    return static_cast<TreeNode *>(std::calloc(1, sizeof(TreeNode)));
}

int32_t CountingRelease(TreeNode *)
{
    --g_allocator.live;
    return 0;  // the library frees it
}

struct Op {
    enum Kind { Insert, Remove, Clear } kind;
    int32_t key;
};

std::vector<Op> RandomSequence(unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Op> ops;
    for (int n = 0; n < 300; ++n) {
        const unsigned pick = random() % 100;
        const int32_t key = int32_t(random() % 64);
        ops.push_back({pick < 65 ? Op::Insert : pick < 98 ? Op::Remove : Op::Clear, key});
    }
    return ops;
}

std::string Text(const std::map<int32_t, uint32_t> &model)
{
    std::string text;
    for (const auto &entry : model)
        text += std::to_string(entry.first) + "=" + std::to_string(entry.second) + " ";
    return text;
}

void Collect(const TreeNode *node, std::string *text)
{
    if (!node)
        return;
    Collect(node->left, text);
    *text += std::to_string(node->key) + "=" + std::to_string(node->value) + " ";
    Collect(node->right, text);
}

// Runs ops on a fresh tree; "" when every expectation held, else the first that broke.
std::string RunSequence(const std::vector<Op> &ops, bool replace)
{
    Tree tree;
    tree_init(&tree);
    tree.alloc_node = CountingAlloc;
    tree.release_node = CountingRelease;
    tree.allow_replace = replace ? 1 : 0;
    std::map<int32_t, uint32_t> model;
    for (size_t i = 0; i < ops.size(); ++i) {
        const Op &op = ops[i];
        const std::string at = " after operation " + std::to_string(i);
        switch (op.kind) {
        case Op::Insert: {
            const bool fails = NextCallFails();
            const std::string before = tree_to_text(tree.root);
            const bool present = model.count(op.key) != 0;
            TreeNode *node = tree_insert(&tree, op.key, uint32_t(i));
            if (fails) {
                if (node)
                    return "a failed allocation gave a node" + at;
                if (tree_to_text(tree.root) != before)
                    return "a failed allocation changed the tree" + at;
            } else if (present && !replace) {
                if (node)
                    return "a present key was inserted again" + at;
            } else {
                if (!node || node->key != op.key || node->value != uint32_t(i))
                    return "the insertion gave no node" + at;
                model[op.key] = uint32_t(i);
            }
            break;
        }
        case Op::Remove:
            if ((tree_remove(&tree, op.key, 1) != nullptr) != (model.erase(op.key) != 0))
                return "the removal disagrees with the model" + at;
            break;
        case Op::Clear:
            tree_clear(&tree);
            model.clear();
            break;
        }
        const std::string broken = check_tree(&tree);
        if (!broken.empty())
            return broken + at;
        std::string keys;
        Collect(tree.root, &keys);
        if (keys != Text(model))
            return "the tree holds " + keys + "instead of " + Text(model) + at;
        if (g_allocator.live != long(subtree_size(tree.root)))
            return std::to_string(g_allocator.live) + " nodes alive for " +
                   std::to_string(subtree_size(tree.root)) + " in the tree" + at;
    }
    tree_clear(&tree);
    return g_allocator.live == 0 ? "" : "nodes left after the clear";
}

TEST(FailingAllocator, EveryAllocationOfARandomSequenceMayFail)
{
    for (bool replace : {false, true}) {
        const std::vector<Op> ops = RandomSequence(replace ? 7 : 3);
        g_allocator = Allocator();
        ASSERT_EQ(RunSequence(ops, replace), "");
        const int total = g_allocator.calls;
        ASSERT_GT(total, 150);
        RecordProperty(replace ? "allocations_with_replace" : "allocations", total);
        for (bool onward : {false, true}) {
            for (int k = 1; k <= total; ++k) {
                g_allocator = Allocator();
                g_allocator.failAt = k;
                g_allocator.onward = onward;
                ASSERT_EQ(RunSequence(ops, replace), "")
                    << "allocation " << k << (onward ? " and later ones" : " alone")
                    << " failing, allow_replace " << replace;
                ASSERT_EQ(g_allocator.calls, total) << "every insertion asks the allocator once";
            }
        }
    }
}

}  // namespace
