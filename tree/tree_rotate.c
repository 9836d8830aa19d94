/* tree/tree_rotate.c: rotations and rebalancing. */
#include "tree/tree_private.h"

/* Sets node's height from its children's stored heights. */
static void update_height(TreeNode *node)
{
    node->height = tree_height_from(tree_height_of(node->left), tree_height_of(node->right));
}

/* Needs a left child. The caller must link the returned node where node was, as no parent is
   touched here. */
TreeNode *rotate_right(TreeNode *node)
{
    TreeNode *lifted = node->left;
    node->left = lifted->right;
    lifted->right = node;
    /* node is now below lifted, so its height must be current before lifted's is computed from it. */
    update_height(node);
    update_height(lifted);
    return lifted;
}

TreeNode *rotate_left(TreeNode *node)
{
    TreeNode *lifted = node->right;
    node->right = lifted->left;
    lifted->left = node;
    update_height(node);
    update_height(lifted);
    return lifted;
}

TreeNode *rotate_left_right(TreeNode *node)
{
    node->left = rotate_left(node->left);
    return rotate_right(node);
}

TreeNode *rotate_right_left(TreeNode *node)
{
    node->right = rotate_right(node->right);
    return rotate_left(node);
}

/*
 * The one rebalancing body; observer is a null constant in rebalance_at, so
 * the compiler makes a body of its own without the calls. Each rotation's new
 * subtree root is linked where the old one was before the observer hears of
 * it, so the tree is whole at every callback.
 */
TREE_ALWAYS_INLINE void rebalance(int32_t balance, int32_t index, TreeNode **path,
                                  const TreeObserver *observer)
{
    TreeNode *node = path[index];
    TreeNode *parent = index > 0 ? path[index - 1] : NULL;
    TreeNode *top;
    if (balance >= 2) {
        TreeNode *l = node->left;
        if (tree_height_of(l->left) - tree_height_of(l->right) >= 0) {
            top = rotate_right(node); /* @rotate-right */
            replace_child(node->owner, parent, node, top);
            TREE_TELL(observer, rotate, TREE_AT_ROTATE_RIGHT, TREE_TURN_RIGHT, node, top);
        } else {
            TREE_TELL(observer, rotate, TREE_AT_ROTATE_LEFT_RIGHT, TREE_TURN_LEFT_RIGHT, node, l->right); /* @rotate-left-right */
            node->left = rotate_left(l); /* @left-right-first */
            TREE_TELL(observer, rotate, TREE_AT_LEFT_RIGHT_FIRST, TREE_TURN_LEFT, l, node->left);
            top = rotate_right(node); /* @left-right-second */
            replace_child(node->owner, parent, node, top);
            TREE_TELL(observer, rotate, TREE_AT_LEFT_RIGHT_SECOND, TREE_TURN_RIGHT, node, top);
        }
    } else {
        TreeNode *r = node->right;
        if (tree_height_of(r->left) - tree_height_of(r->right) <= 0) {
            top = rotate_left(node); /* @rotate-left */
            replace_child(node->owner, parent, node, top);
            TREE_TELL(observer, rotate, TREE_AT_ROTATE_LEFT, TREE_TURN_LEFT, node, top);
        } else {
            TREE_TELL(observer, rotate, TREE_AT_ROTATE_RIGHT_LEFT, TREE_TURN_RIGHT_LEFT, node, r->left); /* @rotate-right-left */
            node->right = rotate_right(r); /* @right-left-first */
            TREE_TELL(observer, rotate, TREE_AT_RIGHT_LEFT_FIRST, TREE_TURN_RIGHT, r, node->right);
            top = rotate_left(node); /* @right-left-second */
            replace_child(node->owner, parent, node, top);
            TREE_TELL(observer, rotate, TREE_AT_RIGHT_LEFT_SECOND, TREE_TURN_LEFT, node, top);
        }
    }
    if (index > 0)
        path[index] = top;
}

int32_t rebalance_at(int32_t balance, int32_t index, TreeNode *path[TREE_MAX_PATH])
{
    rebalance(balance, index, path, NULL);
    return 0;
}

void tree_rebalance_observed(int32_t balance, int32_t index, TreeNode *path[TREE_MAX_PATH],
                             const TreeObserver *observer)
{
    rebalance(balance, index, path, observer);
}
