/* tree/tree_lookup.c: shared routines, defaults and lookups. */
#include <stdlib.h>
#include <string.h>

#include "tree/tree_private.h"

void *zero_alloc(uint32_t size)
{
    void *block = malloc(size);
#if defined(__GNUC__)
    /* Compilers fold malloc and memset into calloc, which in glibc bypasses
     * the per-thread cache of small blocks and costs twice as much for a
     * node; the empty statement hides the block's origin from them. */
    __asm__("" : "+r"(block));
#endif
    if (block)
        memset(block, 0, size);
    return block;
}

int32_t tree_default_release(TreeNode *node)
{
    (void)node;
    return 0;
}

TreeNode *tree_default_alloc(int32_t key, uint32_t value)
{
    (void)key;
    (void)value;
    return (TreeNode *)zero_alloc(sizeof(TreeNode));
}

int32_t tree_default_compare(int32_t a, int32_t b)
{
    return tree_three_way(a, b);
}

void tree_init(Tree *tree)
{
    memset(tree, 0, sizeof *tree);
    tree->release_node = tree_default_release;
    tree->alloc_node = tree_default_alloc;
    tree->compare_keys = tree_default_compare;
}

void node_release(TreeNode *node)
{
    if (node->owner && node->owner->release_node(node))
        return;
    free(node);
}

TreeNode *tree_find(Tree *tree, int32_t key, TreeCompareFn compare)
{
    return tree_descend(tree->root, key, compare ? compare : tree->compare_keys, NULL, NULL);
}

TreeNode *tree_find_observed(Tree *tree, int32_t key, const TreeObserver *observer)
{
    TreeNode *path[TREE_MAX_PATH];
    TreeNode *found;
    int32_t last;
    if (!observer)
        return tree_find(tree, key, NULL);
    found = tree_descend(tree->root, key, tree->compare_keys, path, &last); /* @find-compare */
    if (last >= 0)
        tree_tell_path(observer, TREE_AT_FIND_COMPARE, path, last,
                       found ? 0 : tree_side(tree_order(tree->compare_keys, path[last]->key, key) < 0));
    return found;
}

int32_t tree_path_to_key(Tree *tree, int32_t key, TreeNode *path[TREE_MAX_PATH])
{
    int32_t last;
    memset(path, 0, TREE_MAX_PATH * sizeof path[0]);
    tree_descend(tree->root, key, tree->compare_keys, path, &last);
    return last;
}

TreeNode *tree_find_last(Tree *tree, int32_t key)
{
    TreeNode *path[TREE_MAX_PATH];
    int32_t last = tree_path_to_key(tree, key, path);
    return last < 0 ? NULL : path[last];
}

int32_t node_path(TreeNode *node, TreeNode *path[TREE_MAX_PATH])
{
    return tree_path_to_key(node->owner, node->key, path);
}

/* The path of node's key, filled only as far as it goes: node_ancestor and
 * node_depth read no entry past the last, so unlike tree_path_to_key they need
 * not clear the rest of their array (a paint asks for thousands of paths). */
static int32_t path_of(TreeNode *node, TreeNode *path[TREE_MAX_PATH])
{
    int32_t last;
    Tree *tree = node->owner;
    tree_descend(tree->root, node->key, tree->compare_keys, path, &last);
    return last;
}

TreeNode *node_ancestor(TreeNode *node, uint32_t k)
{
    TreeNode *path[TREE_MAX_PATH];
    int32_t last = path_of(node, path);
    if (last < 0 || k > (uint32_t)last)
        return NULL;
    return path[last - (int32_t)k];
}

int32_t node_depth(TreeNode *node)
{
    TreeNode *path[TREE_MAX_PATH];
    return path_of(node, path) + 1;
}

int32_t node_height(TreeNode *node)
{
    return node ? node->height : 0;
}
