// The depth guard: hand-linked chains of 40 nodes, beyond the 32 levels the
// library supports. Run under the address sanitizer, these prove that no path
// array or walk stack is read or written out of bounds.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/support/tree_support.h"

namespace {

constexpr int kChain = 40;

struct ChainTest : ::testing::Test {
    Tree tree;
    TreeNode nodes[kChain + 1] = {};  // not from malloc: freeing one would be reported

    void SetUp() override
    {
        tree_init(&tree);
        tree.release_node = recording_release_free;  // frees only what the test allocated
        calls.clear();
    }
    // Keys 0, 10, 20, ... down from the root, linked by right links, or by
    // left links with the keys in descending order. Heights are consistent.
    void link(int count, bool by_left)
    {
        for (int k = 0; k < count; k++) {
            TreeNode &n = nodes[k];
            n = TreeNode{};
            n.key = 10 * (by_left ? count - 1 - k : k);
            n.height = count - k;
            n.owner = &tree;
            if (k + 1 < count) (by_left ? n.left : n.right) = &nodes[k + 1];
        }
        tree.root = &nodes[0];
    }
};

TEST_F(ChainTest, SearchesStopAfter32Entries)
{
    link(kChain, false);
    TreeNode *path[TREE_MAX_PATH];
    EXPECT_EQ(tree_path_to_key(&tree, 390, path), TREE_MAX_PATH - 1);
    EXPECT_EQ(path[TREE_MAX_PATH - 1], &nodes[31]);
    EXPECT_EQ(tree_find_last(&tree, 390), &nodes[31]);
    EXPECT_EQ(node_depth(&nodes[39]), TREE_MAX_PATH);
    EXPECT_EQ(node_ancestor(&nodes[39], 31), &nodes[0]);
    EXPECT_EQ(tree_find(&tree, 390, nullptr), &nodes[39]);  // keeps no path, so no limit
}

TEST_F(ChainTest, InsertionBelowLevel32IsRefused)
{
    link(kChain, false);
    TreeNode extra{};
    extra.key = 395;
    EXPECT_EQ(tree_insert_node(&tree, &extra), 0);
    EXPECT_EQ(tree_insert(&tree, 305, 0), nullptr);  // would go left of 310, on level 33
    EXPECT_EQ(calls, std::vector<std::string>{"release 305"});  // freed: ASan checks
    link(32, false);
    EXPECT_EQ(tree_insert(&tree, 320, 0), nullptr);
    for (int k = 0; k < 32; k++) EXPECT_EQ(nodes[k].height, 32 - k);  // unchanged

    link(31, false);  // level 32 itself is within the limit
    TreeNode *node = tree_insert(&tree, 310, 0);
    ASSERT_NE(node, nullptr);
    tree.root = nullptr;
    free(node);
}

TEST_F(ChainTest, RemovalNeedingA33rdEntryIsRefused)
{
    link(kChain, false);
    EXPECT_EQ(tree_remove(&tree, 390, 1), nullptr);  // beyond the search's reach
    TreeNode top{}, right{};
    top.key = 1000;
    top.left = &nodes[0];
    top.right = &right;
    top.height = kChain + 1;
    top.owner = &tree;
    right.key = 2000;
    right.height = 1;
    right.owner = &tree;
    tree.root = &top;
    // The predecessor of 1000 is 390, 40 levels down: refused, nothing changed.
    EXPECT_EQ(tree_remove(&tree, 1000, 1), nullptr);
    EXPECT_EQ(tree.root, &top);
    EXPECT_EQ(top.left, &nodes[0]);
    for (int k = 0; k + 1 < kChain; k++) {
        EXPECT_EQ(nodes[k].right, &nodes[k + 1]);
        EXPECT_EQ(nodes[k].height, kChain - k);
    }
    EXPECT_TRUE(calls.empty());
}

// Removals of a target with two children near the 32nd level, on hand-linked
// trees: a chain of `level` nodes down by right links ends at the target,
// whose replacement (predecessor or successor) lies `depth` levels below it.
// The removal needs path entries down to the replacement's parent, on level
// level + depth - 1; past the 32nd it is refused.
struct GuardCase {
    bool successor;
    int level;  // of the target; 1 is the root
    int depth;  // of the replacement below the target; 1: the target's own child
    bool removed;
};

const GuardCase kGuardCases[] = {
    // The target itself on level 32: its own child may replace it, nothing deeper may.
    {false, 32, 1, true},  {true, 32, 1, true},
    {false, 32, 2, false}, {true, 32, 2, false},  // would need entry 32 for the replacement's parent
    {false, 32, 8, false}, {true, 32, 8, false},  // 39 levels
    // The replacement's parent on level 32, and one level too deep.
    {false, 31, 2, true},  {true, 31, 2, true},
    {false, 31, 3, false}, {true, 31, 3, false},
    {false, 30, 3, true},  {true, 30, 3, true},
    {false, 30, 4, false}, {true, 30, 4, false},
    {false, 30, 11, false}, {true, 30, 11, false},  // 40 levels
    // The target below the search's reach: not found.
    {false, 33, 1, false}, {true, 33, 1, false},
};

struct HandTree {
    Tree tree;
    std::vector<TreeNode> nodes;
    HandTree()
    {
        tree_init(&tree);
        tree.release_node = recording_release_keep;  // the nodes are this vector's
        nodes.reserve(64);                           // never moved
    }
    TreeNode *add(int32_t key)
    {
        nodes.push_back(TreeNode{});
        nodes.back().key = key;
        nodes.back().owner = &tree;
        return &nodes.back();
    }
    static int32_t fix_heights(TreeNode *node)
    {
        if (!node)
            return 0;
        int32_t hl = fix_heights(node->left), hr = fix_heights(node->right);
        return node->height = 1 + (hl > hr ? hl : hr);
    }
    // Every node's links and height, and the root.
    std::vector<std::tuple<TreeNode *, TreeNode *, int32_t>> snapshot() const
    {
        std::vector<std::tuple<TreeNode *, TreeNode *, int32_t>> shot{{tree.root, nullptr, 0}};
        for (const TreeNode &n : nodes) shot.emplace_back(n.left, n.right, n.height);
        return shot;
    }
};

// Builds the case's tree; returns the target (key 1000 * (level - 1)).
TreeNode *build(HandTree &t, const GuardCase &c)
{
    TreeNode *parent = nullptr, *target = nullptr;
    for (int k = 0; k < c.level; k++) {
        TreeNode *node = t.add(1000 * k);
        if (parent) parent->right = node;
        else t.tree.root = node;
        parent = target = node;
    }
    const int32_t key = target->key;
    // The side of the replacement: a run of depth nodes towards the target's key, ending
    // at the replacement; the other side one node. A successor needs its side to be the
    // higher: a run of one gets a child off the run.
    TreeNode *run = nullptr;
    for (int d = 0; d < c.depth; d++) {
        TreeNode *node = t.add(c.successor ? key + 500 - d : key - 500 + d);
        if (!run) (c.successor ? target->right : target->left) = node;
        else (c.successor ? run->left : run->right) = node;
        run = node;
    }
    if (c.successor) {
        target->left = t.add(key - 500);
        if (c.depth == 1) target->right->right = t.add(key + 600);
    } else {
        target->right = t.add(key + 500);
    }
    HandTree::fix_heights(t.tree.root);
    return target;
}

TEST(DepthGuard, RemovalsNearLevel32)
{
    for (const GuardCase &c : kGuardCases) {
        SCOPED_TRACE(std::string(c.successor ? "successor" : "predecessor") + ", target on level " +
                     std::to_string(c.level) + ", replacement " + std::to_string(c.depth) + " below");
        HandTree t;
        TreeNode *target = build(t, c);
        const auto before = t.snapshot();
        calls.clear();
        TreeNode *removed = tree_remove(&t.tree, target->key, 1);
        if (c.removed) {
            EXPECT_EQ(removed, target);
            EXPECT_EQ(calls, std::vector<std::string>{"release " + std::to_string(target->key)});
            EXPECT_EQ(tree_find(&t.tree, target->key, nullptr), nullptr);
            EXPECT_EQ(subtree_size(t.tree.root), t.nodes.size() - 1);
        } else {
            EXPECT_EQ(removed, nullptr);
            EXPECT_TRUE(calls.empty());
            EXPECT_TRUE(t.snapshot() == before) << "the tree changed";
        }
    }
}

std::vector<int32_t> walk(TreeNode *start, bool pre)
{
    std::vector<int32_t> keys;
    auto visit = [](TreeNode *n, void *c) {
        static_cast<std::vector<int32_t> *>(c)->push_back(n->key);
        return int32_t{1};
    };
    (pre ? tree_walk_preorder : tree_walk_postorder)(start, visit, &keys);
    return keys;
}

TEST_F(ChainTest, WalksStopAtLevel32)
{
    for (bool by_left : {false, true}) {
        for (int count : {32, kChain}) {
            link(count, by_left);
            std::vector<int32_t> pre = walk(tree.root, true), post = walk(tree.root, false);
            ASSERT_EQ(pre.size(), 32u) << count << by_left;
            ASSERT_EQ(post.size(), 32u);
            EXPECT_EQ(pre.front(), nodes[0].key);
            EXPECT_EQ(pre.back(), nodes[31].key);
            EXPECT_EQ(post.front(), nodes[31].key);
            EXPECT_EQ(post.back(), nodes[0].key);
        }
    }
    tree.release_node = recording_release_keep;
    tree_clear(&tree);
    EXPECT_EQ(calls.size(), 32u);
    EXPECT_EQ(tree.root, nullptr);
}

}  // namespace
