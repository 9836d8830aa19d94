/* tree/tree_insert.c: insertion. */
#include "tree/tree_private.h"

/* The key of node is present, held by path[i]: refuses the insertion (0), or
 * with allow_replace puts node in the present node's place (1). */
static int32_t present_key(Tree *tree, TreeNode *node, int32_t i, TreeNode **path)
{
    TreeNode *present = path[i];
    if (!tree->allow_replace)
        return 0;
    node->left = present->left;
    node->right = present->right;
    node->height = present->height;
    replace_child(tree, i > 0 ? path[i - 1] : NULL, present, node);
    node_release(present);
    return 1;
}

/*
 * Refreshes heights from path[i], the new leaf's parent, up to the root.
 * Loop invariant: entries 0..j are the chain from the root to path[j], every
 * height below path[j] is current, and child, the node's child on the path,
 * has grown by one to height grown. Before the insertion the node had height
 * H >= grown, and its other child, the sibling, a height between H - 2 and
 * H - 1 (balance), so there are three cases:
 * - grown < H: the sibling has height grown, the node's balance is now 0 and
 *   its height stays, so nothing above changes: the walk stops without
 *   looking at the sibling.
 * - grown == H, sibling H - 1: balance 1 or -1, height H + 1; go on upward.
 * - grown == H, sibling H - 2: balance 2 or -2, so the node is rebalanced.
 *   The rotated subtree regains height H, so nothing above changes.
 * This ends no later than a walk that stops at the first node of balance 0,
 * with the same heights and rotations: such a walk would go on rewriting the
 * same heights and call no callback.
 */
static inline void rebalance_upward(int32_t i, TreeNode **path, TreeNode *child)
{
    int32_t grown = 1;
    for (int32_t j = i; j >= 0; j--) {
        TreeNode *node = path[j];
        TreeNode *sibling;
        if (grown < node->height)
            return;
        /* child is one of the two links, so the xor of all three is the
         * other one, found without a branch that would be a coin toss. */
        sibling = (TreeNode *)((uintptr_t)node->left ^ (uintptr_t)node->right ^ (uintptr_t)child);
        if (tree_height_of(sibling) != grown - 1) {
            rebalance_at(node->left == child ? 2 : -2, j, path);
            return;
        }
        node->height = ++grown;
        child = node;
    }
}

int32_t tree_insert_node(Tree *tree, TreeNode *node)
{
    TreeNode *path[TREE_MAX_PATH];
    TreeNode *parent;
    int32_t i, order;

    node->owner = tree;
    node->height = 1;
    node->left = NULL;
    node->right = NULL;
    if (!tree->root) {
        tree->root = node;
        return 1;
    }
    tree_descend(tree->root, node->key, tree->compare_keys, path, &i);
    parent = path[i];
    if (parent->key == node->key)
        return present_key(tree, node, i, path);
    /* The last comparison passes the new key first. */
    order = tree_order(tree->compare_keys, node->key, parent->key);
    if (order == 0)
        return present_key(tree, node, i, path);
    if (i == TREE_MAX_PATH - 1) /* depth guard: the node would be on level 33 */
        return 0;
    *tree_link(parent, order > 0) = node;
    rebalance_upward(i, path, node);
    return 1;
}

/*
 * tree_insert for a tree whose alloc_node and compare_keys are both the
 * defaults, the common case, where nobody can see when the node is made: the
 * comparison is computed inline and the default allocation calls no callback.
 * So the descent comes first and the node is made only once it is known to be
 * linked (as std::set does), which keeps the cold block from the allocator out
 * of the descent's way; and a refused key whose node the default release would
 * free at once gets no node at all. Every other outcome (a present key that is
 * replaced or goes to an installed release_node, the depth guard) leaves the
 * tree untouched here and returns &general_course, and tree_insert takes its
 * general course, whose descent calls nothing either. Otherwise returns what
 * tree_insert returns.
 */
static TreeNode general_course;

static TreeNode *insert_by_default(Tree *tree, int32_t key, uint32_t value)
{
    TreeNode *path[TREE_MAX_PATH];
    TreeNode *node, *root = tree->root;
    int32_t i = -1;
    if (root) {
        if (tree_descend(root, key, tree_default_compare, path, &i)) {
            if (tree->allow_replace || tree->release_node != tree_default_release)
                return &general_course;
            return NULL;
        }
        if (i == TREE_MAX_PATH - 1)
            return &general_course;
    }
    node = tree_default_alloc(key, value);
    if (!node)
        return NULL;
    node->key = key;
    node->value = value;
    node->owner = tree;
    node->height = 1;
    if (!root) {
        tree->root = node;
        return node;
    }
    /* Unequal integers: the default order is the integers' own. */
    *tree_link(path[i], key > path[i]->key) = node;
    rebalance_upward(i, path, node);
    return node;
}

TreeNode *tree_insert(Tree *tree, int32_t key, uint32_t value)
{
    TreeNode *node;
    if (tree->alloc_node == tree_default_alloc && tree->compare_keys == tree_default_compare) {
        node = insert_by_default(tree, key, value);
        if (node != &general_course)
            return node;
    }
    node = tree->alloc_node(key, value);
    if (!node)
        return NULL;
    node->key = key;
    node->value = value;
    if (!tree_insert_node(tree, node)) {
        node_release(node);
        return NULL;
    }
    return node;
}
