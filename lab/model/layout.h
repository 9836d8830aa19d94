// lab/model/layout.h: where each node of a shape is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "shape.h"

namespace lab {

// In layout units: x is the node's in-order rank (its own column, so no two
// boxes overlap and no edges cross), y its depth (root 0).
struct Place {
    double x = 0;
    double y = 0;
};

struct Layout {
    std::vector<Place> at;  // one per Shape::nodes entry
    int32_t columns = 0;    // number of nodes
    int32_t rows = 0;       // height of the tree
};

// A pure function of the shape; no recursion.
Layout LayoutOf(const Shape &shape);

}  // namespace lab
