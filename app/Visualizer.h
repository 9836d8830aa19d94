// The process-wide state that the view's two demonstrations share.
// Part of the program: it uses platform/ (and tree/), never Qt.
//
// g_tree is the current tree, shown by every paint. It is either a step tree (nodes are
// zero-filled ViewNodes from the allocator, freed by the library) or a pool tree (the node
// of key k is g_pool[k], never allocated or freed). Its Tree record is always the
// visualizer's own, from zero_alloc, and goes back with free.
#pragma once

#include <cstdint>

#include "app/KeyFile.h"
#include "app/ViewNode.h"
#include "tree/tree.h"

constexpr int kPoolSize = 64;

extern Tree* g_tree;               // the current tree, null when there is none
extern int32_t g_keys[kKeyCount];  // the step demonstration's key list
extern int32_t g_stepCount;        // step requests since start-up or the last reset
extern ViewNode g_pool[kPoolSize];  // slot k: the node of key k in every pool tree
extern int32_t g_pendingKey;       // the key of the latest announcement, -1 before any

// Clears the current tree (every node goes to its release: step nodes are freed, pool nodes
// stay in the pool), frees its record and leaves no tree current.
void ReleaseCurrentTree();
