// lab/model/step.h: one operation as a list of pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "../../tree/tree.h"
#include "command.h"
#include "shape.h"

namespace lab {

// What a mark on a node means. Colour is the painter's choice; every role is
// also written on the picture (the painter's legend), never shown by colour alone.
enum class Role : uint8_t {
    Path,         // on the search path, already passed
    Current,      // the node the search compares with now
    Found,        // the searched key
    NewLeaf,      // the node just attached
    Height,       // its height was just updated
    Unbalanced,   // balance factor +2 or -2
    Pivot,        // a node taking part in the rotation
    Replacement,  // predecessor or successor taking a removed node's place
    Removed,      // the node being unlinked
    Visited,      // visited by a traversal
};

struct Mark {
    int32_t key = 0;
    Role role = Role::Path;
    bool operator==(const Mark &o) const { return key == o.key && role == o.role; }
};

enum class Rotation : uint8_t { None, LL, RR, LR, RL };  // LL: single right; RR: single left

// What a step's one-line caption says. The words are the view's (translated
// there); the model gives the facts. Unused fields are 0.
enum class CaptionKind : uint8_t {
    InsertCompare,     // key, node: compare key with node, go a (0 left, 1 right)
    InsertAttach,      // key, node (parent, or 0 with a=-1 for the root), a: 0 left, 1 right
    InsertPresent,     // key: already in the tree, nothing changes
    HeightsUpdated,    // key, node: heights updated up the path from key (an insertion's new leaf, or the
                       // lowest node changed) to node; the same key when one height changed
    OutOfBalance,      // node, a: its balance factor (+2/-2)
    Rotate,            // node, rotation: the rotation named, nodes highlighted
    RotateMoved,       // node, rotation: the nodes in their new places
    InsertDone,        // key
    DeleteCompare,     // key, node, a as InsertCompare
    DeleteAbsent,      // key: not in the tree, nothing changes
    DeleteReplace,     // key, node: the replacement's key, a: 0 predecessor, 1 successor
    DeleteUnlink,      // key: the node (one child at most) is unlinked; a: 1 when it had a child, node,
                       // which takes its place; 0 for a leaf
    DeleteDone,        // key
    FindCompare,       // key, node, a
    FindFound,         // key
    FindAbsent,        // key
    Cleared,           // a: number of keys removed
    TraversalVisit,    // node, a: traversal kind (Traversal as int)
    TraversalDone,     // a: traversal kind
    EmptyTree,         // nothing to show
    DeleteFound,       // key: found, the node to remove (marked Removed)
    DeleteMoved,       // key, node, a as DeleteReplace: the replacement moved into key's place,
                       // key unlinked (one relink: the replacement's child takes its old place)
    Refused,           // key: the library refused the operation (no memory, or the
                       // 32-level limit); nothing changes
    RotateHalf,        // node, rotation (LR or RL), a: the first half of that double rotation
                       // is done, a single rotation at node (0 left, 1 right)
};

struct Caption {
    CaptionKind kind = CaptionKind::EmptyTree;
    int32_t key = 0;
    int32_t node = 0;
    int32_t a = 0;
    Rotation rotation = Rotation::None;
    bool operator==(const Caption &o) const {
        return kind == o.kind && key == o.key && node == o.node && a == o.a && rotation == o.rotation;
    }
};

// One picture: the tree as it stands at this step, what is marked, and why.
struct Step {
    ShapePtr shape;                // never null; steps that do not change the tree share it
    std::vector<Mark> marks;
    Caption caption;
    // Traversals: the whole visit order, shared by the operation's steps, and
    // how much of it is done at this step: (*order)[0, visited) is the visit
    // sequence so far, its last key the node marked Current. Null elsewhere.
    std::shared_ptr<const std::vector<int32_t>> order;
    int32_t visited = 0;
    // The keys visited so far, in order (a copy of that prefix).
    std::vector<int32_t> visits() const {
        if (!order)
            return {};
        return std::vector<int32_t>(order->begin(), order->begin() + visited);
    }
    // The library's code point whose callback made this step. A search's end
    // (present, found, absent) keeps its last comparison's; an operation's
    // closing step, a refusal, a traversal and a clearing have none (TREE_AT_COUNT).
    TreeAt at = TREE_AT_COUNT;
};

// One operation: the command, its steps, and the trees before and after.
// steps.back().shape equals `after`, which is the library's own tree.
struct Operation {
    Command command;
    Captions say;                  // from a lesson, shown with every step
    ShapePtr before;
    ShapePtr after;
    std::vector<Step> steps;       // at least one
    bool changed = false;          // the tree differs from before
};

enum class Traversal : uint8_t { InOrder, PreOrder, PostOrder, LevelOrder };

}  // namespace lab
