// lab/model/layout.h: where each node of a shape is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "shape.h"

namespace lab {

// A tidy drawing (Reingold and Tilford's, for binary trees): every node on the
// row of its depth; a parent with two children centred exactly between them;
// the two subtrees of a node pushed together until, on some row they share,
// their boxes are `gap` apart, and no closer on any row. So no two boxes on a
// row overlap or come closer than `gap`, each row lists its nodes in in-order
// (key order, in a search tree), and no edges cross.
//
// An only child is set beside its parent's centre, to its own side, by half of
// (the wider of the two boxes plus the gap): the whole of its box lies on that
// side, so a lone left child reads as left and a lone right child as right.
// With unit boxes and gap 1, that is one unit.
//
// Each subtree keeps its contour (per row, its leftmost and rightmost box
// edges) in one list shared along its taller children, so joining two subtrees
// costs the height of the shorter one and the whole layout O(n). No recursion:
// one pre-order walk with an explicit stack, then its reverse.
struct Place {
    double x = 0;  // the node's centre, in layout units
    double y = 0;  // its depth (root 0)
};

struct Layout {
    std::vector<Place> at;  // one per Shape::nodes entry
    int32_t columns = 0;    // ceil(right - left), for old callers
    int32_t rows = 0;       // height of the tree
    double left = 0;        // the drawing's extent: leftmost box edge (0 after normalising)
    double right = 0;       // rightmost box edge
};

// widths: one per Shape::nodes entry, the node's box width in layout units
// (empty: every node 1 wide; a missing entry counts as 1, a negative or NaN
// one as 0). gap: the least horizontal space between two boxes on one row,
// and between neighbouring subtrees (a negative or NaN gap counts as 0).
// With no gap, two boxes of no width may share a centre.
// The drawing is moved so that its leftmost box edge is at 0. Only the nodes
// reached from `root` are placed; a link out of range, or to a node already
// reached, counts as none, and a node not reached stays at (0, 0). A pure
// function of its arguments.
Layout LayoutOf(const Shape &shape, const std::vector<double> &widths = {}, double gap = 1);

}  // namespace lab
