// Deletion.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/tree_support.h"

namespace {

// One table row: the tree text before, the key to remove and the text expected after. Shapes are
// compared as exact strings, so spacing in the rows matters.
struct RemoveCase {
    const char *before;
    int32_t key;
    const char *after;  // nullptr: the key is absent, the tree stays as it was
};

// The shapes that matter, in the key(left, right) notation.
const RemoveCase kCases[] = {
    {"20(10, 30)", 25, nullptr},
    {"10", 10, "-"},
    {"10(5, -)", 10, "5"},
    {"20(10, 30)", 20, "10(-, 30)"},                                       // equal heights: predecessor
    {"20(10, 30(-, 40))", 20, "30(10, 40)"},                               // lower left: successor
    {"50(30(20, 40(-, 45)), 70(60, 80))", 50, "45(30(20, 40), 70(60, 80))"},  // deep predecessor
    {"20(10(-, 15), 30(-, 35))", 20, "15(10, 30(-, 35))"},
    {"20(10, 40(30, 50))", 20, "30(10, 40(-, 50))"},                       // deep successor
    {"20(10(5, 15), 30)", 30, "10(5, 20(15, -))"},                         // single rotation
    {"20(10, 30(25, 35))", 10, "30(20(-, 25), 35)"},                       // its mirror
    {"20(10(-, 15), 30)", 30, "15(10, 20)"},                               // double rotation
    {"18(13(9(1(-, 6), 11), 14(-, 15)), 26(25(24, -), 27))", 27,           // rotations at two levels
     "13(9(1(-, 6), 11), 18(14(-, 15), 25(24, 26)))"},
};

// In the last row, removing 27 leaves 26 with heights 2 and 0, and a right rotation lifts 25. That
// side shrinks from 3 levels to 2, so 18 has heights 4 and 2 and a second right rotation lifts 13.
TEST(TreeRemove, TableOfShapes)
{
    for (const RemoveCase &c : kCases) {
        Tree tree;
        tree_init(&tree);
        tree_from_text(&tree, c.before);
        // The node is released by this call, so the result may only be compared with null and its
        // fields must not be read.
        TreeNode *removed = tree_remove(&tree, c.key, 1);
        if (!c.after) {
            EXPECT_EQ(removed, nullptr) << c.before;
            EXPECT_EQ(tree_to_text(tree.root), c.before);
        } else {
            EXPECT_NE(removed, nullptr) << c.before;
            EXPECT_EQ(tree_to_text(tree.root), c.after) << c.before << " less " << c.key;
        }
        // Matching text proves only the shape; the checker adds stored heights, order and owners,
        // also for rows where nothing was removed.
        EXPECT_EQ(check_tree(&tree), "") << c.before << " less " << c.key;
        tree_clear(&tree);
    }
}

TEST(TreeRemove, EmptyTree)
{
    Tree tree;
    tree_init(&tree);
    EXPECT_EQ(tree_remove(&tree, 1, 1), nullptr);
}

TEST(TreeRemove, HeightsOfTheReplacement)
{
    Tree tree;
    tree_init(&tree);
    tree_from_text(&tree, "50(30(20, 40(-, 45)), 70(60, 80))");
    ASSERT_NE(tree_remove(&tree, 50, 1), nullptr);
    // The left side is taller, 3 against 2, so the predecessor 45 takes the root. Losing it lowers
    // 40 from 2 to 1 and 30 from 3 to 2, so the new root must store 3 and not the old 4.
    EXPECT_EQ(tree.root->height, 3);
    EXPECT_EQ(tree.root->left->right->height, 1);  // 40, the former parent
    tree_clear(&tree);
}

// Has internal linkage through the unnamed namespace, so another test file can define the same
// name.
int32_t compare_tens(int32_t a, int32_t b) { return (a / 10 > b / 10) - (a / 10 < b / 10); }

TEST(TreeRemove, EquivalentKeyUnderCustomComparison)
{
    Tree tree;
    tree_init(&tree);
    tree.compare_keys = compare_tens;
    tree_from_text(&tree, "20(10, 30)");
    // 20 orders after 12, so the search goes left, and 10 compares as equivalent. Passing 0 leaves
    // the node with the test, which reads its key and then releases it.
    TreeNode *removed = tree_remove(&tree, 12, 0);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->key, 10);
    EXPECT_EQ(tree_to_text(tree.root), "20(-, 30)");
    node_release(removed);
    tree_clear(&tree);
}

TEST(TreeRemove, ComparisonArguments)
{
    Tree tree;
    tree_init(&tree);
    tree_from_text(&tree, "20(10, 30)");
    tree.compare_keys = recording_compare;
    // These tests use no fixture, so each one that checks the shared list must empty it itself.
    calls.clear();
    EXPECT_EQ(tree_remove(&tree, 25, 1), nullptr);  // the candidate check repeats the last one
    EXPECT_EQ(calls, (std::vector<std::string>{"cmp 20 25", "cmp 30 25", "cmp 30 25"}));
    tree_clear(&tree);
}

TEST(TreeRemove, NothingWrittenIntoTheRemovedNode)
{
    Tree tree;
    tree_init(&tree);
    tree_from_text(&tree, "20(10, 30)");
    TreeNode *root = tree.root, *left = root->left, *right = root->right;
    root->value = 99;
    // Release is 0 so that the node can still be read. Its links are expected to name the old
    // children although 10 has taken its place in the tree.
    ASSERT_EQ(tree_remove(&tree, 20, 0), root);
    EXPECT_EQ(root->left, left);
    EXPECT_EQ(root->right, right);
    EXPECT_EQ(root->height, 2);
    EXPECT_EQ(root->key, 20);
    EXPECT_EQ(root->value, 99u);
    EXPECT_EQ(root->owner, &tree);
    // The owner is still set, so this goes through the tree's release_node. It frees this one
    // record and does not follow the old links.
    node_release(root);
    tree_clear(&tree);
}

// A release callback receives only the node, so the tree to look at and the text seen are passed
// through globals.
Tree *g_released_from;
std::string g_tree_at_release;

// Writes down the tree's shape at the moment of release. Returning 1 keeps the node's storage,
// which the test must free.
int32_t release_and_look(TreeNode *node)
{
    calls.push_back("release " + std::to_string(node->key));
    g_tree_at_release = tree_to_text(g_released_from->root);
    return 1;
}

TEST(TreeRemove, ReleaseComesLastOnABalancedTree)
{
    Tree tree;
    tree_init(&tree);
    tree_from_text(&tree, "20(10(5, 15), 30)");
    tree.release_node = release_and_look;
    g_released_from = &tree;
    calls.clear();
    TreeNode *thirty = tree.root->right;
    // Losing 30 gives 20 the heights 2 and 0, so 10 is lifted. The text captured in the callback
    // already shows that rotation, which proves that release follows rebalancing.
    EXPECT_EQ(tree_remove(&tree, 30, 1), thirty);
    EXPECT_EQ(calls, std::vector<std::string>{"release 30"});
    EXPECT_EQ(g_tree_at_release, "10(5, 20(15, -))");
    free(thirty);  // kept by the callback
    // The remaining nodes must be freed, and release_and_look would keep them.
    tree.release_node = recording_release_free;
    tree_clear(&tree);
}

}  // namespace
