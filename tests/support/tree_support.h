// The tree helpers of every test, fuzz target and soak: the one invariant checker, the
// key(left, right) notation, and recording callbacks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tree/tree.h"

// What the checker found besides the verdict: the number of nodes and the root's height.
struct TreeFacts {
    size_t nodes = 0;
    int32_t height = 0;
};

// A caller's own rule for every node (what kind of storage it is, say): null when the node
// passes, else a short description of what is wrong with it.
typedef const char *(*NodeRule)(const Tree *tree, const TreeNode *node, void *context);

// The invariant checker. Checks, for every node under tree->root: at most TREE_MAX_PATH
// levels, owner == tree, the caller's rule, strict order under the tree's compare_keys
// against every ancestor, the stored height (1 + the taller child), balance within -1..1.
// Returns "" when all hold, else the first violation ("order at 5", "deeper than 32
// levels"); facts (optional) gets the count and the height when all hold. Builds no text
// unless something is wrong.
std::string check_tree(const Tree *tree, TreeFacts *facts = nullptr, NodeRule rule = nullptr,
                       void *context = nullptr);

// Builds a tree from the key(left, right) notation: "20(10(5, 15), 30)", "-" for an
// empty subtree, a bare key for a leaf. Nodes come from zero_alloc, owned by
// tree, with heights computed from the shape; root replaces tree->root.
void tree_from_text(Tree *tree, const std::string &text);
// The notation for the subtree under node ("-" for null).
std::string tree_to_text(const TreeNode *node);

// Integer keys in order, as an in-order walk gives them.
std::vector<int32_t> tree_keys(const Tree *tree);
// The one node counter: the number of nodes under node (0 for null), and in a tree (0
// without one).
size_t subtree_size(const TreeNode *node);
inline int NodeCount(const Tree *tree) { return tree ? int(subtree_size(tree->root)) : 0; }

// Recording callbacks: every call is appended to calls as a short text
// ("cmp 20 25", "release 15", "alloc 7"). release_keep returns 1 (keeps the node).
extern std::vector<std::string> calls;
int32_t recording_compare(int32_t a, int32_t b);
int32_t recording_release_keep(TreeNode *node);
int32_t recording_release_free(TreeNode *node);
