/*
 * tree/tree_private.h: what the library's sources share and its users need
 * not see: the default callbacks, the choice of a child link, the one relink
 * of a parent to a new child and the one descent.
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

/* The address of node's left link (right == 0) or right link (right == 1). */
static inline TreeNode **tree_link(TreeNode *node, int32_t right)
{
    return TREE_COIN_TOSS(right) ? &node->right : &node->left;
}

/* The child a search goes on with: left when the node's key orders after the
 * searched key. */
static inline TreeNode *tree_child(TreeNode *node, int32_t go_left)
{
    return *tree_link(node, !go_left);
}

/* Links new_child where old_child was: into the slot of parent that held it,
 * or, for a null parent (old_child was the root), as tree's root. */
static inline void replace_child(Tree *tree, TreeNode *parent, TreeNode *old_child,
                                 TreeNode *new_child)
{
    if (parent)
        *tree_link(parent, parent->left != old_child) = new_child;
    else
        tree->root = new_child;
}

/* The default comparison: the sign of a - b, without overflow. */
static inline int32_t tree_three_way(int32_t a, int32_t b)
{
    return (a > b) - (a < b);
}

/*
 * compare(a, b). This is the library's one fast path for a default callback:
 * the default comparison is computed inline instead of called. Only the sign
 * of a comparison counts and the default has no effect beyond its result, so
 * nobody can tell.
 */
static inline int32_t tree_order(TreeCompareFn compare, int32_t a, int32_t b)
{
    if (compare == tree_default_compare)
        return tree_three_way(a, b);
    return compare(a, b);
}

/* The loop of tree_descend. */
static inline TreeNode *tree_descend_loop(TreeNode *node, int32_t key, TreeCompareFn compare,
                                          TreeNode **path, int32_t *last)
{
    TreeNode **at = path;                          /* entry of the current node */
    TreeNode **const end = path ? path + TREE_MAX_PATH - 1 : NULL;
    TreeNode *const root = node;
    TreeNode *found = NULL;
    while (node) {
        int32_t order;
        TreeNode *next;
        if (path)
            *at = node;
        if (node->key == key) {
            found = node;
            break;
        }
        order = tree_order(compare, node->key, key);
        if (order == 0) {
            found = node;
            break;
        }
        next = tree_child(node, order > 0);
        if (path) {
            if (at == end || !next)
                break;
            at++;
        }
        node = next;
    }
    if (path)
        *last = root ? (int32_t)(at - path) : -1;
    return found;
}

/*
 * The one descent of the library, the search that tree.h describes: left
 * where the node's key orders after key, right where before, ending at the
 * node holding key (returned) or below a leaf (null returned).
 * With path non-null it stores every visited node from path[0] on, leaves the
 * entries after the last as they were, and sets *last to the last one's index
 * (-1 for an empty tree), ending after TREE_MAX_PATH entries as the depth
 * guard of tree.h says. Without a path it has no limit.
 */
static inline TreeNode *tree_descend(TreeNode *root, int32_t key, TreeCompareFn compare,
                                     TreeNode **path, int32_t *last)
{
    /* The same loop twice, so that tree_order is decided once, not per level. */
    if (compare == tree_default_compare)
        return tree_descend_loop(root, key, tree_default_compare, path, last);
    return tree_descend_loop(root, key, compare, path, last);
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
