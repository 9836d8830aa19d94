// lab/model/operations.h: carrying out an operation and recording its steps.
#pragma once

#include "lab_tree.h"
#include "step.h"

namespace lab {

// Each Build* carries out the operation on tree through the library and
// returns its steps. The intermediate pictures are made on a scratch copy
// with the library's own path search, rotations and rebalance_at; the last
// picture equals ShapeOf(tree) after the library's operation (checked along
// the nodes the operation touched). Steps that do not change the tree share
// its picture. When the library refuses a change (no memory, 32 levels): the
// compares, then Refused, tree unchanged.
// Insert: InsertCompare per node of the search path (Current on it, Path on
// those passed); InsertAttach (NewLeaf); HeightsUpdated when heights grew
// (Height on each); where a node is out of balance: OutOfBalance (Unbalanced),
// Rotate (Pivot on the nodes whose links the rotation changes), RotateMoved
// (the rotated picture, same Pivots); InsertDone. A present key: the compares
// then InsertPresent (Found), tree unchanged.
Operation BuildInsert(LabTree &tree, int32_t key);
// Delete: DeleteCompare per node passed; DeleteFound (Removed). One child at
// most: DeleteUnlink (its picture). Two children: DeleteReplace (Replacement
// on the node the library takes), DeleteMoved (the library's one relink: the
// replacement in the target's place, the target gone). Then the library's
// upward pass: HeightsUpdated for heights set, and for each node out of
// balance OutOfBalance, Rotate, RotateMoved as for insert; DeleteDone. An
// absent key: the compares then DeleteAbsent, tree unchanged.
Operation BuildDelete(LabTree &tree, int32_t key);
// Find: search path, found or not. The tree is not changed.
Operation BuildFind(LabTree &tree, int32_t key);
// Clear: one step from the tree to the empty tree.
Operation BuildClear(LabTree &tree);
// Dispatches on command.kind.
Operation Build(LabTree &tree, const Command &command);

// A traversal, one step per visited node (TraversalVisit, Visited on it),
// then TraversalDone; EmptyTree alone for an empty tree. Pre- and post-order
// use the library's walks. The tree is not changed, the result is no history
// entry and its command means nothing.
Operation BuildTraversal(const LabTree &tree, Traversal order);

// True when the scratch pictures of every operation built so far ended on the
// library's tree (a check for tests: the pictures tell only the truth).
bool PicturesMatchedLibrary();

}  // namespace lab
