// Records, lookups, rotations, insertion.
#include <gtest/gtest.h>

#include <climits>

#include "tests/support/tree_support.h"

// C linkage keeps the name unmangled, so the linker can match it with a function compiled as C.
// The first test passes only when it returns 1.
extern "C" int veltrom_tree_c_smoke(void);

namespace {

// Gives each test an initialised, empty tree and frees its nodes afterwards, whatever callbacks
// the test installed.
struct TreeTest : ::testing::Test {
    Tree tree;
    // calls is global and shared by the recorders, so entries left by an earlier test would spoil
    // exact comparisons.
    void SetUp() override { tree_init(&tree); calls.clear(); }
    void TearDown() override
    {
        tree_init_release();  // free whatever is left
        tree_clear(&tree);
    }
    // Copies the default release_node out of a throwaway tree, leaving root, flag and other
    // callbacks alone. TearDown needs it before tree_clear, because a callback that keeps nodes
    // would leave them allocated. Tests also call it midway to return to plain freeing.
    void tree_init_release()
    {
        Tree fresh;
        tree_init(&fresh);
        tree.release_node = fresh.release_node;
    }
    // Runs the checker after every key, so a failure names the insertion that first broke an
    // invariant, not just the final shape.
    void insert_all(std::initializer_list<int32_t> keys)
    {
        for (int32_t k : keys) {
            ASSERT_NE(tree_insert(&tree, k, 0), nullptr) << k;
            ASSERT_EQ(check_tree(&tree), "") << "after inserting " << k;
        }
    }
};

// Orders keys by their tens: 12 and 10 both give 1 and are equivalent, while 19 orders before 20.
int32_t compare_tens(int32_t a, int32_t b) { return (a / 10 > b / 10) - (a / 10 < b / 10); }
// Breaks the comparison contract on purpose: equal keys yield 1, so a search can succeed only
// through the integer equality test.
int32_t compare_never_equal(int32_t a, int32_t b) { return a < b ? -1 : 1; }
TreeNode *alloc_none(int32_t, uint32_t) { return nullptr; }

TEST(TreeC, HeaderWorksFromC) { EXPECT_EQ(veltrom_tree_c_smoke(), 1); }

TEST_F(TreeTest, InitAndDefaults)
{
    EXPECT_EQ(tree.root, nullptr);
    EXPECT_EQ(tree.allow_replace, 0);
    TreeNode *node = tree.alloc_node(7, 9);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(!node->left && !node->right && !node->height && !node->key && !node->value && !node->owner);
    EXPECT_EQ(tree.release_node(node), 0);
    node_release(node);  // no owner: freed (ASan would report a leak otherwise)
    // The extreme pairs rule out a comparison by subtraction: INT32_MAX minus -1 does not fit in
    // 32 bits and could come out with the wrong sign.
    EXPECT_LT(tree.compare_keys(INT32_MIN, INT32_MAX), 0);
    EXPECT_GT(tree.compare_keys(INT32_MAX, -1), 0);
    EXPECT_EQ(tree.compare_keys(5, 5), 0);
}

TEST_F(TreeTest, EmptyTreeLookups)
{
    TreeNode *path[TREE_MAX_PATH];
    // Fills the array with non-null pointers, so the null checks below prove that the path search
    // cleared all 32 entries even for an empty tree.
    for (auto &p : path) p = reinterpret_cast<TreeNode *>(&tree);
    EXPECT_EQ(tree_find(&tree, 1, nullptr), nullptr);
    EXPECT_EQ(tree_find_last(&tree, 1), nullptr);
    EXPECT_EQ(tree_path_to_key(&tree, 1, path), -1);
    for (auto *p : path) EXPECT_EQ(p, nullptr);
    TreeNode stray{};
    // Depth and ancestor start from owner, so it must be set even on an unlinked node. The empty
    // owner gives path index -1, hence depth 0.
    stray.owner = &tree;
    EXPECT_EQ(node_depth(&stray), 0);
    EXPECT_EQ(node_ancestor(&stray, 0), nullptr);
    EXPECT_EQ(node_height(nullptr), 0);
}

TEST_F(TreeTest, PathsDepthsAncestors)
{
    tree_from_text(&tree, "20(10, 30)");
    // 25 goes right at 20 and left at 30, where no child exists, so the search ends at 30.
    EXPECT_EQ(tree_find_last(&tree, 25)->key, 30);
    EXPECT_EQ(tree_find_last(&tree, 5)->key, 10);
    TreeNode *path[TREE_MAX_PATH];
    EXPECT_EQ(tree_path_to_key(&tree, 30, path), 1);
    EXPECT_EQ(path[0]->key, 20);
    EXPECT_EQ(path[1]->key, 30);
    EXPECT_EQ(path[2], nullptr);
    TreeNode *ten = tree_find(&tree, 10, nullptr);
    EXPECT_EQ(node_depth(ten), 2);
    EXPECT_EQ(node_ancestor(ten, 0), ten);
    EXPECT_EQ(node_ancestor(ten, 1), tree.root);
    // The depth counts nodes and the ancestor argument counts steps, so depth - 1 reaches the
    // root: 2 - 1 = 1 step from 10.
    EXPECT_EQ(node_ancestor(ten, node_depth(ten) - 1), tree.root);
    EXPECT_EQ(node_ancestor(ten, 2), nullptr);
    EXPECT_EQ(node_ancestor(tree.root, 1), nullptr);
    EXPECT_EQ(node_height(ten), 1);
}

TEST_F(TreeTest, SearchComparisonsAndArgumentOrder)
{
    tree_from_text(&tree, "20(10, 30)");
    // Installed after the tree is built, so the list holds only the comparisons of the operations
    // below.
    tree.compare_keys = recording_compare;
    ASSERT_EQ(tree_find(&tree, 30, nullptr)->key, 30);
    EXPECT_EQ(calls, std::vector<std::string>{"cmp 20 30"});  // equal integers: no call

    calls.clear();  // the last comparison of an insertion passes the new key first
    ASSERT_NE(tree_insert(&tree, 25, 0), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"cmp 20 25", "cmp 30 25", "cmp 25 30"}));

    // A comparison that never returns zero still finds present keys.
    EXPECT_EQ(tree_find(&tree, 25, compare_never_equal)->key, 25);
    // A per-call comparison is for that call only; it treats 12 as 10 here.
    EXPECT_EQ(tree_find(&tree, 12, compare_tens)->key, 10);
    calls.clear();
    // Without the per-call comparison 12 is absent again, and the non-empty list proves that the
    // tree's own recording_compare did the ordering.
    EXPECT_EQ(tree_find(&tree, 12, nullptr), nullptr);
    EXPECT_FALSE(calls.empty());
}

// Each order triggers one rotation at the root on the third key.
TEST_F(TreeTest, FourRotationsAtTheRoot)
{
    // In order: single right, single left, left-right and right-left. With 3, 1, 2 the root 3 has
    // balance 2 and its child 1 leans right, so 2 rises two levels.
    const int32_t orders[4][3] = {{3, 2, 1}, {1, 2, 3}, {3, 1, 2}, {1, 3, 2}};
    for (const auto &order : orders) {
        Tree t;
        tree_init(&t);
        for (int32_t k : order) ASSERT_NE(tree_insert(&t, k, 0), nullptr);
        EXPECT_EQ(tree_to_text(t.root), "2(1, 3)") << order[0] << order[1] << order[2];
        EXPECT_EQ(check_tree(&t), "");
        tree_clear(&t);
    }
}

TEST_F(TreeTest, RebalanceAtLinksIntoTheRightSlotAndPath)
{
    tree_from_text(&tree, "10(5, 20(-, 30(-, 40)))");  // 20 is unbalanced (-2), a right child
    TreeNode *path[TREE_MAX_PATH];
    ASSERT_EQ(tree_path_to_key(&tree, 20, path), 1);
    // Node 20 has left height 0 and right height 2, hence -2. Its index 1 makes the new subtree
    // root 30 go into the right slot of 10 and into path[1].
    EXPECT_EQ(rebalance_at(-2, 1, path), 0);
    EXPECT_EQ(tree_to_text(tree.root), "10(5, 30(20, 40))");
    EXPECT_EQ(path[1]->key, 30);
    // rebalance_at leaves the ancestors' heights to its caller. The subtree shrank from 3 levels
    // to 2, so the root's 4 must become 3 before the checker accepts the tree.
    tree.root->height = 3;
    EXPECT_EQ(check_tree(&tree), "");

}

// At index 0 the root changes, entry 0 keeps the node rotated down. A left
// child of balance 0 takes the single rotation: lifted -1, lowered 1 after.
TEST_F(TreeTest, RebalanceAtTheRootOverABalancedChild)
{
    tree_from_text(&tree, "30(20(10, 25), -)");
    // The chain is just the root, and the remaining entries are null by aggregate initialisation.
    TreeNode *path[TREE_MAX_PATH] = {tree.root};
    EXPECT_EQ(rebalance_at(2, 0, path), 0);
    EXPECT_EQ(tree_to_text(tree.root), "20(10, 30(25, -))");
    EXPECT_EQ(path[0]->key, 30);
    // 30 now has only 25 below it, height 2, and 20 has heights 1 and 2 below it, so height 3. The
    // subtree is as tall as before.
    EXPECT_EQ(tree.root->height, 3);
    EXPECT_EQ(tree.root->right->height, 2);
    EXPECT_EQ(check_tree(&tree), "");
}

TEST_F(TreeTest, AscendingInsertions)
{
    // Rotations happen on 3, 5, 6 and 7. Inserting 6 makes the root 2 right-heavy, 1 against 3,
    // which lifts 4 to the root.
    insert_all({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(tree_to_text(tree.root), "4(2(1, 3), 6(5, 7))");
    EXPECT_EQ(tree.root->height, 3);
}

TEST_F(TreeTest, EmptyTreeInsertCallsNoComparison)
{
    tree.compare_keys = recording_compare;
    TreeNode *node = tree_insert(&tree, 5, 77);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(tree.root, node);
    EXPECT_EQ(node->height, 1);
    EXPECT_EQ(node->value, 77u);
    EXPECT_EQ(node->owner, &tree);
}

TEST_F(TreeTest, PresentKeyRefused)
{
    insert_all({20, 10, 30});
    std::string before = tree_to_text(tree.root);
    // A stack record is fine here because tree_insert_node leaves a refused node with its caller.
    // tree_insert would pass it to node_release.
    TreeNode extra{};
    extra.key = 10;
    EXPECT_EQ(tree_insert_node(&tree, &extra), 0);
    EXPECT_EQ(extra.owner, &tree);
    EXPECT_EQ(tree_to_text(tree.root), before);

    tree.release_node = recording_release_free;
    EXPECT_EQ(tree_insert(&tree, 30, 0), nullptr);  // the refused node goes to release_node
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "release 30");
    tree_init_release();
    EXPECT_EQ(tree_insert(&tree, 30, 0), nullptr);  // default: freed (ASan checks)
    EXPECT_EQ(check_tree(&tree), "");
}

TEST_F(TreeTest, PresentKeyReplaced)
{
    insert_all({20, 10, 30});
    tree.allow_replace = 1;
    // Installed after the first three insertions. It returns 0, so the library still frees the
    // replaced node after the call is recorded.
    tree.release_node = recording_release_free;
    TreeNode *old_root = tree.root;
    TreeNode *node = tree_insert(&tree, 20, 5);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(tree.root, node);
    EXPECT_NE(node, old_root);
    EXPECT_EQ(tree_to_text(tree.root), "20(10, 30)");
    // The new node takes over the old one's height and children; a fresh node would have height 1.
    EXPECT_EQ(node->height, 2);
    EXPECT_EQ(calls, std::vector<std::string>{"release 20"});
    EXPECT_EQ(tree_insert(&tree, 30, 6)->value, 6u);
    EXPECT_EQ(check_tree(&tree), "");
}

TEST_F(TreeTest, FailingAllocator)
{
    tree.alloc_node = alloc_none;
    tree.compare_keys = recording_compare;
    // With this recorder in place, an empty list also shows that nothing was passed to
    // release_node when allocation failed.
    tree.release_node = recording_release_keep;
    EXPECT_EQ(tree_insert(&tree, 1, 0), nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(tree.root, nullptr);
}

TEST(TreeChecker, ReportsACorruptedHeight)
{
    Tree tree;
    tree_init(&tree);
    tree_from_text(&tree, "20(10(5, 15), 30)");
    EXPECT_EQ(check_tree(&tree), "");
    // The children 5 and 15 have height 1, so 10 must store 2. The error at 10 also stops the
    // checker from reporting its ancestors.
    tree.root->left->height = 3;
    EXPECT_EQ(check_tree(&tree), "height at 10");
    // Restored first, since the left subtree is checked before 30 and its height error would hide
    // the owner error.
    tree.root->left->height = 2;
    tree.root->right->owner = nullptr;
    EXPECT_EQ(check_tree(&tree), "owner at 30");
    tree.root->right->owner = &tree;
    tree_clear(&tree);
}

}  // namespace
