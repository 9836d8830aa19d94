// lab/model/operations.h: carrying out an operation and recording its steps.
#pragma once

#include "lab_tree.h"
#include "step.h"

namespace lab {

// Each Build* carries out the operation on tree through the library and
// returns its steps. The intermediate pictures are made on a scratch copy
// with the library's own path search, rotations and rebalance_at; the last
// picture is always ShapeOf(tree) after the library's operation.
// Insert: search path node by node, new leaf attached, heights updated up the
// path, the first node out of balance (±2), the rotation named with its nodes
// highlighted, the nodes in their new places, the final tree.
Operation BuildInsert(LabTree &tree, int32_t key);
// Delete: search path; for two children the replacement (the one the library
// takes) marked and moved; the unlink; every rebalancing up to the root, each
// as for insert; the final tree.
Operation BuildDelete(LabTree &tree, int32_t key);
// Find: search path, found or not. The tree is not changed.
Operation BuildFind(LabTree &tree, int32_t key);
// Clear: one step from the tree to the empty tree.
Operation BuildClear(LabTree &tree);
// Dispatches on command.kind.
Operation Build(LabTree &tree, const Command &command);

// A traversal, one step per visited node; pre- and post-order use the
// library's walks. The tree is not changed and the result is no history entry.
Operation BuildTraversal(const LabTree &tree, Traversal order);

// True when the scratch pictures of every operation built so far ended on the
// library's tree (a check for tests: the pictures tell only the truth).
bool PicturesMatchedLibrary();

}  // namespace lab
