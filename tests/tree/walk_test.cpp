// Walks and clearing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/tree_support.h"

namespace {

struct Visits {
    std::vector<int32_t> keys;
    int stop_at = 0;  // 1-based call that returns 0; 0: never
};

// Counts visits by the length of keys after the push: with stop_at 3 the third call returns 0. The
// length is at least 1 here, so stop_at 0 never matches.
int32_t record_visit(TreeNode *node, void *context)
{
    auto *v = static_cast<Visits *>(context);
    v->keys.push_back(node->key);
    return static_cast<int>(v->keys.size()) == v->stop_at ? 0 : -1;  // negative goes on
}

// Each test walks the same five-node tree, built from text without any insertion.
struct WalkTest : ::testing::Test {
    Tree tree;
    void SetUp() override
    {
        tree_init(&tree);
        tree_from_text(&tree, "20(10(5, 15), 30)");
    }
    void TearDown() override { tree_clear(&tree); }
    // Finds the linked record for a key, so tests can compare the pointer a walk returns with the
    // node it stopped at.
    TreeNode *node(int32_t key) { return tree_find(&tree, key, nullptr); }
};

TEST_F(WalkTest, Orders)
{
    Visits pre, post;
    EXPECT_EQ(tree_walk_preorder(tree.root, record_visit, &pre), nullptr);
    EXPECT_EQ(pre.keys, (std::vector<int32_t>{20, 10, 5, 15, 30}));
    EXPECT_EQ(tree_walk_postorder(tree.root, record_visit, &post), nullptr);
    EXPECT_EQ(post.keys, (std::vector<int32_t>{5, 15, 10, 30, 20}));
    Visits again;  // a second walk starts from an empty stack
    tree_walk_preorder(tree.root, record_visit, &again);
    EXPECT_EQ(again.keys, pre.keys);
}

TEST_F(WalkTest, EarlyStop)
{
    Visits pre{{}, 3}, post{{}, 3}, pre1{{}, 1}, post1{{}, 1};
    // The third node in pre-order is 5, in post-order 10. The walk must return that node, and the
    // recorded keys show that no visit followed.
    EXPECT_EQ(tree_walk_preorder(tree.root, record_visit, &pre), node(5));
    EXPECT_EQ(pre.keys, (std::vector<int32_t>{20, 10, 5}));
    EXPECT_EQ(tree_walk_postorder(tree.root, record_visit, &post), node(10));
    EXPECT_EQ(post.keys, (std::vector<int32_t>{5, 15, 10}));
    EXPECT_EQ(tree_walk_preorder(tree.root, record_visit, &pre1), node(20));
    EXPECT_EQ(tree_walk_postorder(tree.root, record_visit, &post1), node(5));
}

TEST_F(WalkTest, NullAndInnerStart)
{
    Visits none, inner;
    EXPECT_EQ(tree_walk_preorder(nullptr, record_visit, &none), nullptr);
    EXPECT_EQ(tree_walk_postorder(nullptr, record_visit, &none), nullptr);
    EXPECT_TRUE(none.keys.empty());
    // Starting at 10 covers only its own subtree, so neither the parent 20 nor the sibling 30 is
    // visited.
    EXPECT_EQ(tree_walk_preorder(node(10), record_visit, &inner), nullptr);
    EXPECT_EQ(inner.keys, (std::vector<int32_t>{10, 5, 15}));
}

TEST(Walk, RightLeaningAndSingle)
{
    Tree tree;
    tree_init(&tree);
    // Balance does not matter to a walk, which reads only the links. This chain makes post-order
    // go down through missing left children, and the leaf alone checks the shortest walk.
    tree_from_text(&tree, "10(-, 20(-, 30))");
    Visits pre, post, one;
    tree_walk_preorder(tree.root, record_visit, &pre);
    tree_walk_postorder(tree.root, record_visit, &post);
    EXPECT_EQ(pre.keys, (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(post.keys, (std::vector<int32_t>{30, 20, 10}));
    EXPECT_EQ(tree_walk_postorder(tree.root->right->right, record_visit, &one), nullptr);
    EXPECT_EQ(one.keys, std::vector<int32_t>{30});
    tree_clear(&tree);
}

// Frees during the visit and returns nonzero so that the walk goes on to the remaining nodes.
int32_t free_visit(TreeNode *node, void *) { free(node); return 1; }

TEST(Walk, PostorderVisitorMayFree)
{
    Tree tree;
    tree_init(&tree);
    tree_from_text(&tree, "20(10(5, 15), 30(25, 35(-, 40)))");
    // Works only because children are visited before their parent and a visited node is not read
    // again. The records are gone afterwards, so the tree must not be cleared or searched.
    EXPECT_EQ(tree_walk_postorder(tree.root, free_visit, nullptr), nullptr);  // ASan: no use after free
}

TEST(Walk, ClearReleasesChildrenFirst)
{
    Tree tree;
    tree_init(&tree);
    // Returning 1 keeps every node, so the test can inspect the records after clearing and must
    // free them itself.
    tree.release_node = recording_release_keep;
    calls.clear();
    tree_clear(&tree);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(tree.root, nullptr);

    tree_from_text(&tree, "20(10(5, 15), 30)");
    // Collects the pointers before clearing, because root is null afterwards and the kept nodes
    // could not be reached. Pre-order puts the root first, so nodes[0] is 20.
    std::vector<TreeNode *> nodes;
    // Without captures the lambda converts to a plain function pointer, so the vector arrives
    // through context. The int32_t result matches the visitor type.
    tree_walk_preorder(tree.root, [](TreeNode *n, void *c) {
        static_cast<std::vector<TreeNode *> *>(c)->push_back(n);
        return int32_t{1};
    }, &nodes);
    tree_clear(&tree);
    // Post-order gives 5, 15, 10, 30, 20. The earlier clear of the empty tree added nothing to the
    // list.
    EXPECT_EQ(calls, (std::vector<std::string>{"release 5", "release 15", "release 10", "release 30",
                                               "release 20"}));
    EXPECT_EQ(tree.root, nullptr);
    EXPECT_EQ(tree.release_node, recording_release_keep);
    EXPECT_EQ(tree_to_text(nodes[0]), "20(10(5, 15), 30)");  // kept nodes are not modified
    // Frees from the list of pointers and not through the links, so the order does not matter.
    for (TreeNode *n : nodes) free(n);

    // Replaces the keeping callback, so that the final tree_clear frees the node inserted next.
    tree.release_node = recording_release_free;  // the emptied tree takes insertions at once
    ASSERT_NE(tree_insert(&tree, 1, 0), nullptr);
    EXPECT_EQ(check_tree(&tree), "");
    tree_clear(&tree);
}

}  // namespace
