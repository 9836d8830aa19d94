// lab/model/operations.h: carrying out an operation and recording its steps.
#pragma once

#include "lab_tree.h"
#include "step.h"

namespace lab {

// Each Build* carries out the operation on tree through the library, with an
// observer, and returns its steps as the library told them: every picture is
// the library's tree at the callback it shows. Steps that do not change the
// tree share its picture. When the library refuses a change: the compares
// it made (none when no node could be had: it takes its node first), then
// Refused, tree unchanged. The tree before is the shape the tree keeps: the
// library's tree, as the last operation's last picture or a walk made it.
// Insert: InsertCompare per node of the search path (Current on it, Path on
// those passed); InsertAttach (NewLeaf); HeightsUpdated when heights grew
// (Height on each); where a node is out of balance: OutOfBalance (Unbalanced),
// Rotate (Pivot on the nodes whose links the rotation changes), for a double
// rotation RotateHalf (the tree after its first single rotation), then
// RotateMoved (the rotated picture, same Pivots); InsertDone (NewLeaf while
// the new node is still a leaf). A present key: the compares then
// InsertPresent (Found), tree unchanged.
Operation BuildInsert(LabTree &tree, int32_t key);
// Delete: DeleteCompare per node passed; DeleteFound (Removed). One child at
// most: DeleteUnlink (its picture, the heights as they are then). Two
// children: DeleteReplace (Replacement on the node the library takes, and the
// side that made it take it), DeleteMoved (the replacement in the target's
// place, the target gone). Then the library's upward pass: HeightsUpdated for
// heights changed, and for each node out of balance OutOfBalance, Rotate,
// RotateHalf, RotateMoved as for insert; DeleteDone. An absent key: the
// compares then DeleteAbsent, tree unchanged.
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

}  // namespace lab
