/* tree/tree_walk.c: walks and clearing. */
#include <string.h>

#include "tree/tree_private.h"

/*
 * Walk stack: entry L holds the node most recently stored on level L (the
 * start node is level 0). While the walk is at node N on level L, entries
 * 0..L are the chain from the start down to N, and entry L + 1 holds the
 * child the walk has just come back from, or null, or a node of a finished
 * branch. Every node is stored once, so N's right subtree is finished exactly
 * when N->right equals entry L + 1.
 * Depth guard: a node on the last level, TREE_MAX_PATH - 1, is treated as
 * having no children (within 32 levels it has none), so no entry beyond the
 * stack is ever read or written.
 */
#define LAST_LEVEL (TREE_MAX_PATH - 1)

TreeNode *tree_walk_preorder(TreeNode *start, TreeVisitor visitor, void *context)
{
    TreeNode *stack[TREE_MAX_PATH];
    TreeNode *node = start;
    int32_t level = 0;

    if (!start)
        return NULL;
    memset(stack, 0, sizeof stack);
    for (;;) {
        /* Arrival: visit, then go down to the left as far as possible. */
        if (stack[level] != node) {
            for (;;) {
                if (!visitor(node, context))
                    return node;
                stack[level] = node;
                if (!node->left || level == LAST_LEVEL)
                    break;
                node = node->left;
                level++;
            }
        }
        /* Right or up. */
        for (;;) {
            TreeNode *right = node->right;
            if (right && level < LAST_LEVEL && right != stack[level + 1]) {
                node = right;
                level++;
                break;
            }
            if (level == 0)
                return NULL;
            node = stack[--level];
        }
    }
}

TreeNode *tree_walk_postorder(TreeNode *start, TreeVisitor visitor, void *context)
{
    TreeNode *stack[TREE_MAX_PATH];
    TreeNode *node = start;
    int32_t level = 0;

    if (!start)
        return NULL;
    memset(stack, 0, sizeof stack);
    for (;;) {
        /* Arrival: store the node and every left descendant. */
        if (stack[level] != node) {
            stack[level] = node;
            while (node->left && level < LAST_LEVEL) {
                node = node->left;
                stack[++level] = node;
            }
        }
        /* Right or visit; nothing of a visited node is read again. */
        for (;;) {
            TreeNode *right = node->right;
            if (right && level < LAST_LEVEL && right != stack[level + 1]) {
                node = right;
                level++;
                break;
            }
            if (!visitor(node, context))
                return node;
            if (level == 0)
                return NULL;
            node = stack[--level];
        }
    }
}

static int32_t release_visitor(TreeNode *node, void *context)
{
    (void)context;
    node_release(node);
    return 1;
}

void tree_clear(Tree *tree)
{
    tree_walk_postorder(tree->root, release_visitor, NULL);
    tree->root = NULL;
}
