// The keyboard demonstration: INSERT announces a random key from 0 to 63 that is not in the
// current tree, DELETE one that is; the next press of either key completes the announcement
// with that key; Enter replaces the current tree by an empty pool tree. A pool tree's node
// of key k is g_pool[k], so its nodes are never allocated or freed.
// Part of the program: it uses platform/ (and tree/), never Qt.
//
// These functions change the tree and the pending flag and say what the view must show; the
// view draws the preview or repaints.
#pragma once

#include <cstdint>

#include "tree/tree.h"

// The pool tree's alloc_node: slot key of g_pool, handed out as it is; null for a key outside
// 0 to 63, which no pool tree is ever asked for.
TreeNode* AllocPoolNode(int32_t key, uint32_t value);
// The pool tree's release_node: keeps the slot as it is (1: the library frees nothing).
int32_t ReleasePoolNode(TreeNode* node);

// Makes a new empty pool tree current, without looking at the tree that was current.
// False, and no tree current, when no Tree record can be had.
bool CreatePoolTree();

enum class KeyPressResult {
  Nothing,   // no announcement could be made, or no tree for a deletion
  Announce,  // g_pendingKey is announced and pending: show its preview
  Complete,  // the pending announcement is done: repaint the view
};

// INSERT pressed. pending is the view's flag (0 idle, 1 an announcement waits).
KeyPressResult PressInsertKey(int32_t* pending);
// DELETE pressed.
KeyPressResult PressDeleteKey(int32_t* pending);
// Enter released: the current tree is released and an empty pool tree made current; the
// pending announcement is dropped. The view repaints.
void ReleaseEnterKey(int32_t* pending);
