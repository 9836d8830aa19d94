/*
 * Counts nodes by a preorder walk and adds the root's key only for a count above 0, so a null root
 * is never read.
 */
#include "app/TreeDescription.h"

namespace {
int32_t CountVisitor(TreeNode* /*node*/, void* count) {
  ++*static_cast<long*>(count);
  return 1;
}
}  // namespace

std::string DescribeTree(Tree* tree) {
  long count = 0;
  if (tree != nullptr) tree_walk_preorder(tree->root, CountVisitor, &count);
  std::string text = "AVL 树：" + std::to_string(count) + " 个结点";
  if (count > 0) text += "，根 " + std::to_string(tree->root->key);
  return text;
}
