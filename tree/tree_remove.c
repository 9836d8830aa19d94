/* tree/tree_remove.c: deletion. */
#include "tree/tree_private.h"

/*
 * Finds the parent Q of the replacement of target = path[i], whose child C on
 * side !toward (toward 1: the left child, for the in-order predecessor found
 * along right links; 0: the right child, for the successor along left links)
 * has a child on side toward. Stores C at path[i + 1] and each further node
 * passed after it down to Q, whose index goes to *deepest, and returns Q;
 * changes nothing. Returns null when Q's entry would lie beyond the path
 * array (depth guard).
 */
static TreeNode *replacement_parent(TreeNode **path, int32_t i, int32_t toward, int32_t *deepest)
{
    TreeNode *q = *tree_link(path[i], !toward);
    int32_t k = i + 1;
    if (k >= TREE_MAX_PATH)
        return NULL;
    path[k] = q;
    while (*tree_link(*tree_link(q, toward), toward)) {
        if (++k >= TREE_MAX_PATH)
            return NULL;
        q = *tree_link(q, toward);
        path[k] = q;
    }
    *deepest = k;
    return q;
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
TREE_ALWAYS_INLINE void rebalance_pass(Tree *tree, TreeNode **path, int32_t s, int32_t i,
                                       int32_t target_height, const TreeObserver *observer)
{
    for (int32_t k = s; k >= 0; k--) {
        TreeNode *node = path[k];
        int32_t before = k == i ? target_height : node->height;
        int32_t hl = tree_height_of(node->left), hr = tree_height_of(node->right);
        int32_t balance = hl - hr;
        int32_t after = tree_height_from(hl, hr);
        const int32_t stored = node->height;
        node->height = after; /* @remove-height */
        TREE_TELL(observer, height, TREE_AT_REMOVE_HEIGHT, node, stored);
        if (balance > 1 || balance < -1) {
            if (observer) {
                TREE_TELL(observer, unbalanced, TREE_AT_REMOVE_UNBALANCED, node, balance); /* @remove-unbalanced */
                tree_rebalance_observed(balance, k, path, observer);
            } else {
                rebalance_at(balance, k, path);
            }
            after = (k > 0 ? path[k] : tree->root)->height;
        }
        if (k <= i && after == before) { /* @remove-stop */
            TREE_TELL(observer, stop, TREE_AT_REMOVE_STOP, k > 0 ? path[k] : tree->root);
            return;
        }
    }
}

/* The one removal; observer is a null constant in tree_remove's body. */
TREE_ALWAYS_INLINE TreeNode *remove_key(Tree *tree, int32_t key, int32_t release,
                                        const TreeObserver *observer)
{
    TreeNode *path[TREE_MAX_PATH];
    TreeNode *target, *parent, *l, *r, *x, *q = NULL;
    int32_t i, s, target_height, order, toward = 0, side;

    if (!tree->root)
        return NULL;
    tree_descend(tree->root, key, tree->compare_keys, path, &i); /* @remove-compare */
    target = path[i];
    order = target->key == key ? 0 : tree_order(tree->compare_keys, target->key, key);
    if (observer)
        tree_tell_path(observer, TREE_AT_REMOVE_COMPARE, path, i, order < 0 ? 1 : order > 0 ? -1 : 0);
    if (order != 0)
        return NULL;
    TREE_TELL(observer, found, TREE_AT_REMOVE_FOUND, target); /* @remove-found */

    parent = i > 0 ? path[i - 1] : NULL;
    side = parent ? tree_side(parent->right == target) : 0;
    l = target->left;
    r = target->right;
    target_height = target->height;
    s = i - 1;
    if (!l || !r) {
        x = l ? l : r;
    } else {
        /* The predecessor when the left side is at least as high, else the
         * successor: the nearer child, or the last node on its far side. */
        toward = tree_height_of(l) >= tree_height_of(r);
        x = toward ? l : r;
        if (*tree_link(x, toward)) {
            if (!(q = replacement_parent(path, i, toward, &s)))
                return NULL;
            x = *tree_link(q, toward);
        }
    }
    TREE_TELL(observer, replace, TREE_AT_REMOVE_REPLACE, target, x, /* @remove-replace */
              !l && !r ? TREE_WHY_LEAF
              : !l || !r ? TREE_WHY_ONE_CHILD
              : toward ? TREE_WHY_LEFT_HIGHER : TREE_WHY_RIGHT_HIGHER);
    if (q) {
        /*        T                  X
         *       / \                / \
         *      C   r    ==>       C   r     (the predecessor; the successor
         *     / \                / \         is the mirror)
         *    a   Q              a   Q
         *         \                  \
         *          X                  y
         *         /
         *        y
         * X's one child y takes its place under Q, then X takes T's. */
        *tree_link(q, toward) = *tree_link(x, !toward); /* @remove-detach */
        TREE_TELL(observer, relink, TREE_AT_REMOVE_DETACH, q, *tree_link(q, toward), tree_side(toward));
        x->left = l;
        x->right = r;
        path[i] = x;
    } else if (l && r) {
        /* The replacement is the target's own child: it takes the target's
         * other subtree, and its height is that subtree's plus one. */
        TreeNode *other = *tree_link(target, toward);
        *tree_link(x, toward) = other;
        x->height = other->height + 1;
    }
    replace_child(tree, parent, target, x); /* @remove-relink */
    TREE_TELL(observer, relink, TREE_AT_REMOVE_RELINK, parent, x, side);
    rebalance_pass(tree, path, s, i, target_height, observer);
    if (release)
        node_release(target);
    return target;
}

TreeNode *tree_remove(Tree *tree, int32_t key, int32_t release)
{
    return remove_key(tree, key, release, NULL);
}

TreeNode *tree_remove_observed(Tree *tree, int32_t key, int32_t release, const TreeObserver *observer)
{
    return remove_key(tree, key, release, observer);
}
