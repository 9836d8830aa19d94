/* tree/tree_remove.c: deletion. */
#include "tree/tree_private.h"

/*
 * Unlinks the in-order predecessor P of target = path[i], whose left child L
 * has a right child, and returns P. Stores L at path[i + 1], each further
 * node passed along right links after it down to P's parent Q (returned in
 * *deepest), then P at path[i]. Returns null, with nothing changed, when Q's
 * entry would lie beyond the path array (depth guard).
 */
static TreeNode *take_predecessor(TreeNode **path, int32_t i, int32_t *deepest)
{
    TreeNode *target = path[i], *q = target->left, *p;
    int32_t k = i + 1;
    if (k >= TREE_MAX_PATH)
        return NULL;
    path[k] = q;
    while (q->right->right) {
        if (++k >= TREE_MAX_PATH)
            return NULL;
        q = q->right;
        path[k] = q;
    }
    p = q->right;
    path[i] = p;
    p->right = target->right;
    q->right = p->left;
    p->left = target->left;
    *deepest = k;
    return p;
}

/* The mirror of take_predecessor: the in-order successor, along left links. */
static TreeNode *take_successor(TreeNode **path, int32_t i, int32_t *deepest)
{
    TreeNode *target = path[i], *q = target->right, *s;
    int32_t k = i + 1;
    if (k >= TREE_MAX_PATH)
        return NULL;
    path[k] = q;
    while (q->left->left) {
        if (++k >= TREE_MAX_PATH)
            return NULL;
        q = q->left;
        path[k] = q;
    }
    s = q->left;
    path[i] = s;
    s->left = target->left;
    q->left = s->right;
    s->right = target->right;
    *deepest = k;
    return s;
}

/*
 * The rebalancing pass from path[s] up to the root. Loop invariant: entries
 * 0..k are the chain from the root to path[k] in the relinked tree, and every
 * height below path[k] is current. Entry i, where the target was, starts from
 * the target's former height. At or above entry i, a level whose subtree
 * height comes out as it was before the removal (with or without a rotation)
 * leaves every ancestor's height and balance as they were, so the pass ends
 * there: the tree is the same as after a pass to the root, which calls no
 * callback. Below entry i it must go on: the replacement's height there is
 * only computed at entry i.
 */
static void rebalance_pass(Tree *tree, TreeNode **path, int32_t s, int32_t i, int32_t target_height)
{
    for (int32_t k = s; k >= 0; k--) {
        TreeNode *node = path[k];
        int32_t before = k == i ? target_height : node->height;
        int32_t hl = tree_height_of(node->left), hr = tree_height_of(node->right);
        int32_t balance = hl - hr;
        int32_t after = tree_height_from(hl, hr);
        node->height = after;
        if (balance > 1 || balance < -1) {
            rebalance_at(balance, k, path);
            after = (k > 0 ? path[k] : tree->root)->height;
        }
        if (k <= i && after == before)
            return;
    }
}

TreeNode *tree_remove(Tree *tree, int32_t key, int32_t release)
{
    TreeNode *path[TREE_MAX_PATH];
    TreeNode *target, *l, *r, *x;
    int32_t i, s, target_height;

    if (!tree->root)
        return NULL;
    tree_descend(tree->root, key, tree->compare_keys, path, &i);
    target = path[i];
    if (target->key != key && tree_order(tree->compare_keys, target->key, key) != 0)
        return NULL;

    l = target->left;
    r = target->right;
    target_height = target->height;
    s = i - 1;
    if (!l || !r) {
        x = l ? l : r;
    } else if (tree_height_of(l) >= tree_height_of(r)) {
        if (!l->right) {
            x = l;
            x->right = r;
            x->height = r->height + 1;
        } else if (!(x = take_predecessor(path, i, &s))) {
            return NULL;
        }
    } else {
        if (!r->left) {
            x = r;
            x->left = l;
            x->height = l->height + 1;
        } else if (!(x = take_successor(path, i, &s))) {
            return NULL;
        }
    }
    replace_child(tree, i > 0 ? path[i - 1] : NULL, target, x);
    rebalance_pass(tree, path, s, i, target_height);
    if (release)
        node_release(target);
    return target;
}
