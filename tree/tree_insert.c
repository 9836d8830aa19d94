/* tree/tree_insert.c: insertion. */
#include <stdlib.h>

#include "tree/tree_private.h"

/* Puts node in the place of the present node path[i], which it replaces. */
static void replace_present(Tree *tree, TreeNode *node, int32_t i, TreeNode **path)
{
    TreeNode *present = path[i];
    node->left = present->left;
    node->right = present->right;
    node->height = present->height;
    if (i == 0)
        tree->root = node;
    else if (path[i - 1]->left == present)
        path[i - 1]->left = node;
    else
        path[i - 1]->right = node;
    node_release(present);
}

/*
 * Refreshes heights from path[i] up to the root; grown is the height of the
 * child of path[i] that has just grown (the new leaf: 1). Loop invariant:
 * entries 0..j are the chain from the root to path[j], every height below
 * path[j] is current, and the child of path[j] on the path has grown by one.
 * The walk ends no later than a walk to the first node of balance 0 would, with
 * the same heights:
 * - grown below the node's height: its other child has height grown, so its
 *   balance is 0 and its height stays, so nothing above changes. This case needs
 *   no look at the other child.
 * - a rotation: the subtree regains the height it had before the insertion,
 *   so nothing above changes; a walk on to the root would rewrite the same
 *   heights and call no callback.
 */
static void rebalance_upward(int32_t i, TreeNode **path, int32_t grown)
{
    for (int32_t j = i; j >= 0; j--) {
        TreeNode *node = path[j];
        int32_t hl, hr, balance;
        if (grown < node->height)
            return;
        hl = tree_height_of(node->left);
        hr = tree_height_of(node->right);
        balance = hl - hr;
        node->height = tree_height_from(hl, hr);
        if (balance > 1 || balance < -1) {
            rebalance_at(balance, j, path);
            return;
        }
        if (balance == 0)
            return;
        grown = node->height;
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
    i = tree_search(tree->root, node->key, tree->compare_keys, path);
    parent = path[i];
    if (parent->key == node->key)
        order = 0;
    else if (tree->compare_keys == tree_default_compare)
        order = node->key > parent->key ? 1 : -1;
    else
        order = tree->compare_keys(node->key, parent->key);
    if (order == 0) {
        if (!tree->allow_replace)
            return 0;
        replace_present(tree, node, i, path);
        return 1;
    }
    if (i == TREE_MAX_PATH - 1) /* depth guard: the node would be on level 33 */
        return 0;
    if (order < 0)
        parent->left = node;
    else
        parent->right = node;
    rebalance_upward(i, path, 1);
    return 1;
}

/* The default alloc_node's zero bytes are all overwritten before anyone can
 * see them (key and value here, the other four by tree_insert_node), so with
 * the default a plain malloc does the same, and faster: glibc's calloc (2.36, as
 * Debian 12 ships it) skips its per-thread cache. Who calls tree->alloc_node
 * directly still gets the zero-filled node. */
static TreeNode *obtain_node(Tree *tree, int32_t key, uint32_t value)
{
    if (tree->alloc_node == tree_default_alloc)
        return (TreeNode *)malloc(sizeof(TreeNode));
    return tree->alloc_node(key, value);
}

TreeNode *tree_insert(Tree *tree, int32_t key, uint32_t value)
{
    TreeNode *node = obtain_node(tree, key, value);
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
