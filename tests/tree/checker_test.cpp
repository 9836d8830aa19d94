// The shared invariant checker can fail: each kind of violation, put into a sound tree by
// hand, is reported with its place, and a sound tree gives its size and height.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/tree_support.h"

namespace {

const char *RejectKey15(const Tree *, const TreeNode *node, void *)
{
    return node->key == 15 ? "rejected" : nullptr;
}

struct Corruption {
    const char *name;
    void (*corrupt)(Tree *tree);
    NodeRule rule;
    const char *report;
};

const Corruption kCorruptions[] = {
    {"order", [](Tree *t) { t->root->left->right->key = 25; }, nullptr, "order at 25"},
    {"order against an ancestor", [](Tree *t) { t->root->left->right->key = 21; }, nullptr,
     "order at 21"},
    {"height", [](Tree *t) { t->root->right->height = 2; }, nullptr, "height at 30"},
    {"balance",
     [](Tree *t) {
         // 30 loses its place: the left side is two levels higher than the empty right.
         t->root->right = nullptr;
         t->root->height = 3;
     },
     nullptr, "balance at 20"},
    {"owner", [](Tree *t) { t->root->left->left->owner = nullptr; }, nullptr, "owner at 5"},
    {"the caller's rule", [](Tree *) {}, RejectKey15, "rejected at 15"},
};

TEST(TreeChecker, ReportsEachKindOfViolationWhereItIs)
{
    for (const Corruption &c : kCorruptions) {
        Tree tree;
        tree_init(&tree);
        tree_from_text(&tree, "20(10(5, 15), 30)");
        TreeFacts facts;
        ASSERT_EQ(check_tree(&tree, &facts), "");
        EXPECT_EQ(facts.nodes, 5u);
        EXPECT_EQ(facts.height, 3);
        TreeNode *right = tree.root->right;
        c.corrupt(&tree);
        EXPECT_EQ(check_tree(&tree, nullptr, c.rule), c.report) << c.name;
        if (!tree.root->right)
            tree.root->right = right;
        tree_clear(&tree);
    }
}

TEST(TreeChecker, StopsBelowThirtyTwoLevels)
{
    // A chain of 33 nodes with heights that fit their shape: only the depth is wrong, and the
    // check ends there instead of walking on.
    std::vector<TreeNode> chain(33);
    Tree tree;
    tree_init(&tree);
    for (size_t i = 0; i < chain.size(); ++i) {
        chain[i].key = int32_t(i);
        chain[i].owner = &tree;
        chain[i].height = int32_t(chain.size() - i);
        chain[i].right = i + 1 < chain.size() ? &chain[i + 1] : nullptr;
    }
    tree.root = &chain[0];
    EXPECT_EQ(check_tree(&tree), "deeper than 32 levels");
}

}  // namespace
