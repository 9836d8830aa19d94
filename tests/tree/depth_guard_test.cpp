// The depth guard: hand-linked chains of 40 nodes, beyond the 32 levels the
// library supports. Run under the address sanitizer, these prove that no path
// array or walk stack is read or written out of bounds.
#include <gtest/gtest.h>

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
