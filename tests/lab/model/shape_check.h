// The lab model tests' helpers: shapes in the key(left, right) notation, the
// invariant checker on shapes, the one-change rule between two pictures, and
// steps as short texts for tables.
#pragma once

#include <string>

#include "lab/model/shape.h"
#include "lab/model/step.h"

namespace lab::test {

// "20(10(5, 15), 30)": "-" for an empty subtree, a bare key for a leaf.
std::string ShapeText(const Shape &shape);
// The notation back to a shape in pre-order, heights computed from the links.
Shape ShapeFromText(const std::string &text);

// "" when every node is reached once from the root and the keys are in order;
// with `balanced`, also every stored height right and every balance within
// -1..1. Else the first fault found ("order at 5").
std::string CheckShape(const Shape &shape, bool balanced);

// "" when `to` is `from` after at most one change: a leaf attached, one node
// unlinked (its replacement taking its place), heights alone, or one
// rotation (links of at most four nodes, the keys and their order kept).
// Else what differs.
std::string OneChange(const Shape &from, const Shape &to);

// A step as a short text: "cmp 20<", "attach>10", "heights[10 20]",
// "unbalanced 30+2", "rotate LL 30[30 20]", "moved LL 30", "replace pred 15",
// "moved pred 15", "found", "unlink", "done", ...
std::string StepText(const Step &step);

}  // namespace lab::test
