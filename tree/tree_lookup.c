/* tree/tree_lookup.c: shared routines, defaults and lookups. */
#include <stdlib.h>
#include <string.h>

#include "tree/tree_private.h"

void *zero_alloc(uint32_t size)
{
    void *block = malloc(size);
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
    return (a > b) - (a < b);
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
    TreeNode *node = tree->root;
    if (!compare)
        compare = tree->compare_keys;
    if (compare == tree_default_compare) {
        while (node && node->key != key)
            node = tree_child(node, node->key > key);
        return node;
    }
    while (node && node->key != key) {
        int32_t order = compare(node->key, key);
        if (order == 0)
            break;
        node = tree_child(node, order > 0);
    }
    return node;
}

int32_t tree_path_to_key(Tree *tree, int32_t key, TreeNode *path[TREE_MAX_PATH])
{
    memset(path, 0, TREE_MAX_PATH * sizeof path[0]);
    return tree_search(tree->root, key, tree->compare_keys, path);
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

TreeNode *node_ancestor(TreeNode *node, uint32_t k)
{
    TreeNode *path[TREE_MAX_PATH];
    int32_t last = node_path(node, path);
    if (last < 0 || k > (uint32_t)last)
        return NULL;
    return path[last - (int32_t)k];
}

int32_t node_depth(TreeNode *node)
{
    TreeNode *path[TREE_MAX_PATH];
    return node_path(node, path) + 1;
}

int32_t node_height(TreeNode *node)
{
    return node ? node->height : 0;
}
