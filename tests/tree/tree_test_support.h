// Helpers shared by the tree tests: the key(left, right) notation, the one
// invariant checker, and recording callbacks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tree/tree.h"

// Builds a tree from the key(left, right) notation: "20(10(5, 15), 30)", "-" for an
// empty subtree, a bare key for a leaf. Nodes come from zero_alloc, owned by
// tree, with heights computed from the shape; root replaces tree->root.
void tree_from_text(Tree *tree, const std::string &text);
// The notation for the subtree under node ("-" for null).
std::string tree_to_text(const TreeNode *node);

// The invariant checker: order under the tree's compare_keys, stored heights,
// AVL balance, owner. Returns "" when all hold, else the first violation.
std::string check_tree(const Tree *tree);

// Integer keys in order, as an in-order walk gives them.
std::vector<int32_t> tree_keys(const Tree *tree);

// Recording callbacks: every call is appended to calls as a short text
// ("cmp 20 25", "release 15", "alloc 7"). release_keep returns 1 (keeps the node).
extern std::vector<std::string> calls;
int32_t recording_compare(int32_t a, int32_t b);
int32_t recording_release_keep(TreeNode *node);
int32_t recording_release_free(TreeNode *node);
