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

int32_t rebalance_at(int32_t balance, int32_t index, TreeNode *path[TREE_MAX_PATH])
{
    TreeNode *node = path[index];
    TreeNode *top;
    if (balance >= 2) {
        TreeNode *l = node->left;
        /* A tie, possible after a removal, takes the single rotation: with l's subtrees both 2
           high and node's right 1, node becomes 3 and l 4, in balance. A double one could leave l
           with heights 2 and 0. */
        top = tree_height_of(l->left) - tree_height_of(l->right) >= 0 ? rotate_right(node)
                                                                 : rotate_left_right(node);
    } else {
        TreeNode *r = node->right;
        top = tree_height_of(r->left) - tree_height_of(r->right) <= 0 ? rotate_left(node)
                                                                 : rotate_right_left(node);
    }
    replace_child(node->owner, index > 0 ? path[index - 1] : NULL, node, top);
    /* At index 0 the entry keeps the old node, so rebalance_pass reads the new top from
       tree->root. */
    if (index > 0)
        path[index] = top;
    return 0;
}
