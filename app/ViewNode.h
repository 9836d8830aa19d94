// ViewNode: the node record of every tree the visualizer shows.
// Part of the program: it uses platform/ (and tree/), never Qt.
#pragma once

#include "platform/types.h"
#include "tree/tree.h"

// A complete TreeNode, so the library can use a ViewNode wherever it takes a node, followed by
// the rectangle where the paint last drew the node's box. The library touches only the
// TreeNode part; the paint alone writes box, and the keyboard demonstration's preview frames it.
// box stays four zeros until the node is painted for the first time, and keeps its value while
// the node is out of a tree.
struct ViewNode : TreeNode {
  CRect box;  // left, top, right, bottom in pixels of the view's client area
};

// Every node of a visualizer tree is a ViewNode, so a node the library hands back is one.
inline ViewNode* AsViewNode(TreeNode* node) { return static_cast<ViewNode*>(node); }
