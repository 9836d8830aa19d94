/*
 * tree/tree_private.h: what the library's sources share and its users need
 * not see: the default callbacks and the one search step.
 */
#ifndef VELTROM_TREE_TREE_PRIVATE_H
#define VELTROM_TREE_TREE_PRIVATE_H

#include <stddef.h>

#include "tree/tree.h"

/* The defaults that tree_init installs (tree_lookup.c). */
int32_t tree_default_release(TreeNode *node);
TreeNode *tree_default_alloc(int32_t key, uint32_t value);
int32_t tree_default_compare(int32_t a, int32_t b);

/* Tells the compiler that a condition is a coin toss, so that it picks the
 * next child with a conditional move instead of a branch it would mispredict. */
#if defined(__has_builtin)
#if __has_builtin(__builtin_expect_with_probability)
#define TREE_COIN_TOSS(cond) __builtin_expect_with_probability(!!(cond), 1, 0.5)
#endif
#endif
#ifndef TREE_COIN_TOSS
#define TREE_COIN_TOSS(cond) (cond)
#endif

/* The child a search goes on with: left when the node's key orders after the
 * searched key. */
static inline TreeNode *tree_child(TreeNode *node, int32_t go_left)
{
    return TREE_COIN_TOSS(go_left) ? node->left : node->right;
}

/*
 * The search step with a path: stores every visited node from
 * path[0] on and returns the index of the last one, -1 for an empty tree. The
 * entries after it are left as they were. When compare is the default
 * comparison it is computed inline: unequal integers never compare equal
 * under it, and only the sign counts, so nobody can tell.
 * Depth guard: a search that has stored TREE_MAX_PATH nodes without finding
 * the key ends there.
 */
static inline int32_t tree_search(TreeNode *root, int32_t key, TreeCompareFn compare,
                                  TreeNode **path)
{
    TreeNode **at = path;                          /* entry of the current node */
    TreeNode **const last = path + TREE_MAX_PATH - 1;
    TreeNode *node = root;
    if (!node)
        return -1;
    *at = node;
    if (compare == tree_default_compare) {
        while (node->key != key) {
            node = tree_child(node, node->key > key);
            if (!node || at == last)
                break;
            *++at = node;
        }
    } else {
        while (node->key != key) {
            int32_t order = compare(node->key, key);
            if (order == 0)
                break;
            node = tree_child(node, order > 0);
            if (!node || at == last)
                break;
            *++at = node;
        }
    }
    return (int32_t)(at - path);
}

/* node_height, inline for the library's own use. */
static inline int32_t tree_height_of(const TreeNode *node)
{
    return node ? node->height : 0;
}

/* 1 + the larger of the two child heights. */
static inline int32_t tree_height_from(int32_t left, int32_t right)
{
    return 1 + (left > right ? left : right);
}

#endif /* VELTROM_TREE_TREE_PRIVATE_H */
