/* tree/tree_insert.c: insertion. */
#include <stdlib.h>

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
    if (i == 0)
        tree->root = node;
    else if (path[i - 1]->left == present)
        path[i - 1]->left = node;
    else
        path[i - 1]->right = node;
    node_release(present);
    return 1;
}

/*
 * The rotation of an insertion's walk at path[j], node: its child on the path
 * has grown to the node's own height, while the other child is two lower. In
 * a tree that met the invariants before the insertion, the grandchild on the
 * path is the child's taller child (its side grew, so the child's balance is 1
 * or -1, never 0), so the path alone picks the rotation that rebalance_at
 * would pick from the heights, without reading them. The rotations themselves
 * are the library's own; the new subtree root goes into the node's place.
 */
static void rotate_for_insert(int32_t j, TreeNode **path, TreeNode *child, TreeNode *grandchild)
{
    TreeNode *node = path[j];
    TreeNode *top;
    if (node->left == child)
        top = grandchild == child->left ? rotate_right(node) : rotate_left_right(node);
    else
        top = grandchild == child->right ? rotate_left(node) : rotate_right_left(node);
    if (j > 0) {
        TreeNode *parent = path[j - 1];
        *(TREE_COIN_TOSS(parent->left == node) ? &parent->left : &parent->right) = top;
    } else {
        node->owner->root = top;
    }
}

/*
 * Refreshes heights from path[i], the new leaf's parent, up to the root.
 * Loop invariant: entries 0..j are the chain from the root to path[j], every
 * height below path[j] is current, and child, the node's child on the path,
 * has grown by one to height grown; grandchild is the child's child on the
 * path (none below the new leaf). Before the insertion the node had height
 * H >= grown, and its other child, the sibling, a height between H - 2 and
 * H - 1 (balance), so there are three cases:
 * - grown < H: the sibling has height grown, the node's balance is now 0 and
 *   its height stays, so nothing above changes: the walk stops without
 *   looking at the sibling.
 * - grown == H, sibling H - 1: balance 1 or -1, height H + 1; go on upward.
 * - grown == H, sibling H - 2: balance 2 or -2, so the node is rotated. The
 *   rotated subtree regains height H, so nothing above changes.
 * This ends no later than a walk that stops at the first node of balance 0,
 * with the same heights and rotations: such a walk would go on rewriting the
 * same heights and call no callback.
 */
static void rebalance_upward(int32_t i, TreeNode **path, TreeNode *child)
{
    TreeNode *grandchild = NULL;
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
            rotate_for_insert(j, path, child, grandchild);
            return;
        }
        node->height = ++grown;
        grandchild = child;
        child = node;
    }
}

/*
 * The descent of an insertion with the default comparison. It skips the
 * equality test of tree_search at every level: it goes left where the node's
 * key is greater, else right, and remembers the entry of the last node where
 * it went right. A present key on the path is there: the descent goes right
 * at its node and, by the tree's order, only left below it. Without the key on
 * the path it visits and stores exactly what tree_search would, with the same
 * depth guard; no callback runs, so nobody can tell the two apart. Returns the
 * index of the last stored entry; *right_turn is the remembered entry, or null.
 */
static int32_t descend_default(TreeNode *node, int32_t key, TreeNode **path,
                               TreeNode ***right_turn)
{
    TreeNode **at = path;
    TreeNode **const last = path + TREE_MAX_PATH - 1;
    TreeNode **turn = NULL;
    for (;;) {
        int32_t go_left = node->key > key;
        TreeNode *next = tree_child(node, go_left);
        *at = node;
        turn = go_left ? turn : at;
        if (!next || at == last)
            break;
        at++;
        node = next;
    }
    *right_turn = turn;
    return (int32_t)(at - path);
}

int32_t tree_insert_node(Tree *tree, TreeNode *node)
{
    TreeNode *path[TREE_MAX_PATH];
    TreeNode *parent;
    int32_t i, go_left;

    node->owner = tree;
    node->height = 1;
    node->left = NULL;
    node->right = NULL;
    if (!tree->root) {
        tree->root = node;
        return 1;
    }
    if (tree->compare_keys == tree_default_compare) {
        TreeNode **turn;
        i = descend_default(tree->root, node->key, path, &turn);
        if (turn && (*turn)->key == node->key) /* rare: the key is present */
            return present_key(tree, node, (int32_t)(turn - path), path);
        parent = path[i];
        go_left = node->key < parent->key;
    } else {
        int32_t order;
        i = tree_search(tree->root, node->key, tree->compare_keys, path);
        parent = path[i];
        if (parent->key == node->key)
            return present_key(tree, node, i, path);
        order = tree->compare_keys(node->key, parent->key);
        if (order == 0)
            return present_key(tree, node, i, path);
        go_left = order < 0;
    }
    if (i == TREE_MAX_PATH - 1) /* depth guard: the node would be on level 33 */
        return 0;
    /* The side is a coin toss: pick the link's address without a branch. */
    *(TREE_COIN_TOSS(go_left) ? &parent->left : &parent->right) = node;
    rebalance_upward(i, path, node);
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
