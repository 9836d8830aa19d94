/* tree/tree_insert.c: insertion. */
#include "tree/tree_private.h"

/* Puts node in the place of path[i], which holds its key, with that node's
 * children and height, and lets the present node go. */
static void replace_present(Tree *tree, TreeNode *node, int32_t i, TreeNode **path)
{
    TreeNode *present = path[i];
    node->left = present->left;
    node->right = present->right;
    node->height = present->height;
    replace_child(tree, i > 0 ? path[i - 1] : NULL, present, node);
    node_release(present);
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
TREE_ALWAYS_INLINE void rebalance_upward(int32_t i, TreeNode **path, TreeNode *child,
                                         const TreeObserver *observer)
{
    int32_t grown = 1;
    for (int32_t j = i; j >= 0; j--) {
        TreeNode *node = path[j];
        TreeNode *sibling;
        if (grown < node->height) { /* @insert-stop */
            TREE_TELL(observer, stop, TREE_AT_INSERT_STOP, node);
            return;
        }
        /* child is one of the two links, so the xor of all three is the
         * other one, found without a branch that would be a coin toss. */
        sibling = (TreeNode *)((uintptr_t)node->left ^ (uintptr_t)node->right ^ (uintptr_t)child);
        if (tree_height_of(sibling) != grown - 1) {
            const int32_t balance = node->left == child ? 2 : -2;
            if (observer) {
                TREE_TELL(observer, unbalanced, TREE_AT_INSERT_UNBALANCED, node, balance); /* @insert-unbalanced */
                tree_rebalance_observed(balance, j, path, observer);
            } else {
                rebalance_at(balance, j, path);
            }
            return;
        }
        node->height = ++grown; /* @insert-height */
        TREE_TELL(observer, height, TREE_AT_INSERT_HEIGHT, node, grown - 1);
        child = node;
    }
}

/* Makes node ready to be linked into tree: owner the tree, height 1, no links. */
static inline void prepare_node(Tree *tree, TreeNode *node)
{
    node->owner = tree;
    node->height = 1;
    node->left = NULL;
    node->right = NULL;
}

/* A node from alloc (the tree's alloc_node, named directly where it is known
 * to be the default) holding key and value, prepared; null when alloc gives
 * none. */
static inline TreeNode *obtain_node(Tree *tree, TreeAllocFn alloc, int32_t key, uint32_t value)
{
    TreeNode *node = alloc(key, value);
    if (!node)
        return NULL;
    node->key = key;
    node->value = value;
    prepare_node(tree, node);
    return node;
}

/*
 * The one insertion, of key and value. With node_late zero, node is the
 * caller's, prepared and holding key; a refusal returns null and leaves it
 * the caller's again. With node_late nonzero (a constant where it is called,
 * so that the compiler makes a body of its own for it, as for tree_descend)
 * the node is obtained from alloc_node only once the descent has shown where
 * it goes, and a refused node is handed to node_release here, or not made at
 * all under the default release, which would free it at once. tree_insert
 * asks for that when alloc_node and compare_keys are both the defaults: then
 * nobody can tell when the node is made, since the descent and the last
 * comparison call nothing, and the cold block from the allocator stays out of
 * the descent's way (as std::set's does). observer, a null constant in the
 * plain bodies, hears what happens. Returns the node now holding key, or null.
 */
TREE_ALWAYS_INLINE TreeNode *insert_key(Tree *tree, TreeNode *node, int32_t key, uint32_t value,
                                        int32_t node_late, const TreeObserver *observer)
{
    TreeNode *path[TREE_MAX_PATH];
    TreeNode *parent = NULL;
    const TreeCompareFn compare = node_late ? tree_default_compare : tree->compare_keys;
    const TreeAllocFn alloc = node_late ? tree_default_alloc : tree->alloc_node;
    int32_t i = -1, order = 0;

    if (tree->root) {
        const TreeNode *found = tree_descend(tree->root, key, compare, path, &i); /* @insert-compare */
        parent = path[i];
        if (node_late)  /* the default order: nothing to call, the descent has told */
            order = found ? 0 : key > parent->key ? 1 : -1;
        else if (parent->key != key)  /* the last comparison passes the new key first */
            order = tree_order(compare, key, parent->key);
        if (observer)
            tree_tell_path(observer, TREE_AT_INSERT_COMPARE, path, i, order > 0 ? 1 : order < 0 ? -1 : 0);
        /* A present key without allow_replace, or the depth guard: the node
         * would be attached on level 33. */
        if ((order == 0 && !tree->allow_replace) || (order != 0 && i == TREE_MAX_PATH - 1)) {
            if (node_late && tree->release_node != tree_default_release &&
                (node = obtain_node(tree, alloc, key, value)))
                node_release(node);
            return NULL;
        }
    }
    if (node_late && !(node = obtain_node(tree, alloc, key, value)))
        return NULL;
    if (!parent) {
        tree->root = node; /* @insert-root */
        TREE_TELL(observer, attach, TREE_AT_INSERT_ROOT, NULL, node, 0);
    } else if (order == 0) {
        replace_present(tree, node, i, path);
    } else {
        *tree_link(parent, order > 0) = node; /* @insert-attach */
        TREE_TELL(observer, attach, TREE_AT_INSERT_ATTACH, parent, node, tree_side(order > 0));
        rebalance_upward(i, path, node, observer);
    }
    return node;
}

/* The three bodies: the node made after the descent, the node given, and the
 * node given with an observer. */
static TreeNode *insert_late(Tree *tree, int32_t key, uint32_t value)
{
    return insert_key(tree, NULL, key, value, 1, NULL);
}

static TreeNode *insert_given(Tree *tree, TreeNode *node)
{
    return insert_key(tree, node, node->key, node->value, 0, NULL);
}

static TreeNode *insert_observed(Tree *tree, TreeNode *node, const TreeObserver *observer)
{
    return insert_key(tree, node, node->key, node->value, 0, observer);
}

/* A node from alloc_node, inserted by the body for observer (null: the plain
 * one); a refused node goes to node_release. */
TREE_ALWAYS_INLINE TreeNode *insert_new(Tree *tree, int32_t key, uint32_t value,
                                        const TreeObserver *observer)
{
    TreeNode *node = obtain_node(tree, tree->alloc_node, key, value);
    if (!node)
        return NULL;
    if (!(observer ? insert_observed(tree, node, observer) : insert_given(tree, node))) {
        node_release(node);
        return NULL;
    }
    return node;
}

int32_t tree_insert_node(Tree *tree, TreeNode *node)
{
    prepare_node(tree, node);
    return insert_given(tree, node) != NULL;
}

TreeNode *tree_insert(Tree *tree, int32_t key, uint32_t value)
{
    if (tree->alloc_node == tree_default_alloc && tree->compare_keys == tree_default_compare)
        return insert_late(tree, key, value);
    return insert_new(tree, key, value, NULL);
}

TreeNode *tree_insert_observed(Tree *tree, int32_t key, uint32_t value, const TreeObserver *observer)
{
    if (!observer)
        return tree_insert(tree, key, value);
    return insert_new(tree, key, value, observer);
}
