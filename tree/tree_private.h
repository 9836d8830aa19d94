/*
 * tree/tree_private.h: what the library's sources share and its users need
 * not see: the default callbacks, the choice of a child link, the one relink
 * of a parent to a new child and the one descent.
 */
#ifndef VELTROM_TREE_TREE_PRIVATE_H
#define VELTROM_TREE_TREE_PRIVATE_H

#include <stddef.h>
#include <stdint.h>

#include "tree/tree.h"

/* A body that every caller must get a copy of: a flag that is a constant at
 * the call then makes a body of its own for each value, as the compiler
 * would not always do for a larger body by itself. */
#if defined(__GNUC__)
#define TREE_ALWAYS_INLINE static inline __attribute__((always_inline))
#else
#define TREE_ALWAYS_INLINE static inline
#endif

/* The defaults that tree_init installs (tree_lookup.c). */
int32_t tree_default_release(TreeNode *node);
TreeNode *tree_default_alloc(int32_t key, uint32_t value);
int32_t tree_default_compare(int32_t a, int32_t b);

/* The address of node's left link (right == 0) or right link (right != 0), found by an
 * offset: which side a relink goes to is a coin toss, and an address computed this way is
 * never turned into a branch. */
static inline TreeNode **tree_link(TreeNode *node, int32_t right)
{
    return (TreeNode **)((char *)node + offsetof(TreeNode, left) +
                         (size_t)(right != 0) * (offsetof(TreeNode, right) - offsetof(TreeNode, left)));
}

/*
 * One step of a search under the default comparison: whether node holds key,
 * and else, in *next, node's right when key is greater than the node's key,
 * its left when smaller. Which child comes next is a coin toss that the
 * processor would mispredict half the time, so it must not be a branch. Both
 * links are loaded (they share the node's cache line with the key) and one is
 * kept with a conditional move, which leaves one cycle after the key arrives
 * on the chain from node to node. Compilers decide for themselves whether a
 * conditional becomes a move or a branch, and GCC at -O3 (-fsplit-paths)
 * makes it a branch; so on x86-64 the move is written out, with the one
 * comparison serving both questions, and elsewhere the child is chosen by
 * arithmetic on the two addresses.
 * Both children are asked for before the comparison is known: their lines
 * are on their way while the key is compared, which shortens every level of
 * a search that misses the cache (a node may also straddle two lines, key
 * in the second). A prefetch of a null link does nothing.
 */
static inline int32_t tree_step(const TreeNode *node, int32_t key, TreeNode **next)
{
    TreeNode *child = node->left, *right = node->right;
#if defined(__GNUC__)
    __builtin_prefetch(child);
    __builtin_prefetch(right);
#endif
#if defined(__GNUC__) && defined(__x86_64__) && defined(__GCC_ASM_FLAG_OUTPUTS__)
    int32_t equal;
    /* Both dialects, for builds with -masm=intel: AT&T reads "key compared
     * with the node's key" as cmp node_key, key; Intel as cmp key, node_key.
     * Either way the flags are those of key - node->key, so cmovg takes the
     * right child when key is greater. */
    __asm__("{cmpl %[node_key], %[key] | cmp %[key], %[node_key]}\n\t"
            "{cmovg %[right], %[child] | cmovg %[child], %[right]}"
            : [child] "+r"(child), "=@ccz"(equal)
            : [right] "r"(right), [key] "r"(key), [node_key] "m"(node->key));
    *next = child;
    return equal;
#else
    uintptr_t left = (uintptr_t)child, right_address = (uintptr_t)right;
    *next = (TreeNode *)(left ^ ((left ^ right_address) & ((uintptr_t)0 - (uintptr_t)(key > node->key))));
    return node->key == key;
#endif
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

/* compare(a, b), with the default comparison computed inline (see
 * tree_descend). */
static inline int32_t tree_order(TreeCompareFn compare, int32_t a, int32_t b)
{
    if (compare == tree_default_compare)
        return tree_three_way(a, b);
    return compare(a, b);
}

/* The loop of tree_descend; inline_default is a constant where it is called. */
TREE_ALWAYS_INLINE TreeNode *tree_descend_loop(TreeNode *node, int32_t key, TreeCompareFn compare,
                                               TreeNode **path, int32_t *last, int32_t inline_default)
{
    TreeNode **at = path;                          /* entry of the current node */
    TreeNode **const end = path ? path + TREE_MAX_PATH - 1 : NULL;
    TreeNode *found = NULL;
    if (path) {
        *last = -1;
        if (!node)
            return NULL;
        *at = node;
    }
    while (node) {
        TreeNode *next;
        if (inline_default) {
            if (tree_step(node, key, &next)) {
                found = node;
                break;
            }
        } else {
            int32_t order;
            if (node->key == key) {
                found = node;
                break;
            }
            order = compare(node->key, key);
            if (order == 0) {
                found = node;
                break;
            }
            next = *tree_link(node, order < 0);
        }
        if (path) {
            if (!next || at == end)
                break;
            *++at = next;
        }
        node = next;
    }
    if (path)
        *last = (int32_t)(at - path);
    return found;
}

/*
 * The one descent of the library, the search that tree.h describes, used by
 * every lookup, insertion and removal: left where the node's key orders after
 * key, right where before, ending at the node holding key (returned) or below
 * a leaf (null returned). With path non-null it stores every visited node
 * from path[0] on, leaves the entries after the last as they were, and sets
 * *last to the last one's index (-1 for an empty tree), ending after
 * TREE_MAX_PATH entries as the depth guard of tree.h says. Without a path it
 * has no limit.
 * Here is the library's one fast path for a default callback: under the
 * default comparison the integers are compared inline (so is the last
 * comparison of an insertion and of a removal, through tree_order). Unequal
 * integers never compare equal under it and only the sign counts, so nobody
 * can tell.
 */
static inline TreeNode *tree_descend(TreeNode *root, int32_t key, TreeCompareFn compare,
                                     TreeNode **path, int32_t *last)
{
    if (compare == tree_default_compare)
        return tree_descend_loop(root, key, compare, path, last, 1);
    return tree_descend_loop(root, key, compare, path, last, 0);
}

/* Calls observer's callback fn with the observer's context and the rest, when
 * both are there. In a body made for no observer, observer is a null constant
 * and the call and its test vanish. */
#define TREE_TELL(observer, fn, ...)                                   \
    do {                                                               \
        if ((observer) && (observer)->fn)                              \
            (observer)->fn((observer)->context, __VA_ARGS__);          \
    } while (0)

/* rebalance_at, telling observer of the rotations (tree_rotate.c). */
void tree_rebalance_observed(int32_t balance, int32_t index, TreeNode *path[TREE_MAX_PATH],
                             const TreeObserver *observer);

/* The side of a link for an observer: -1 left, 1 right. */
static inline int32_t tree_side(int32_t right)
{
    return right ? 1 : -1;
}

/* Tells observer of each node of path[0..last] compared on the way down (at:
 * the operation's compare id); last_side is the last one's side. */
static inline void tree_tell_path(const TreeObserver *observer, TreeAt at, TreeNode *const *path,
                                  int32_t last, int32_t last_side)
{
    if (!observer || !observer->compare)
        return;
    for (int32_t j = 0; j <= last; j++)
        observer->compare(observer->context, at, path[j],
                          j < last ? tree_side(path[j + 1] == path[j]->right) : last_side);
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
