// lab/model/layout.cpp: in-order columns and depth rows.
#include "layout.h"

#include <algorithm>

namespace lab {

Layout LayoutOf(const Shape &shape) {
    Layout layout;
    const int32_t n = shape.size();
    layout.at.assign(static_cast<size_t>(n), Place{});
    auto valid = [n](int32_t i) { return i >= 0 && i < n; };
    // An in-order walk with a stack of (node, depth). Every node is placed once;
    // a link to an index out of range, or to a node already placed, counts as none.
    std::vector<uint8_t> placed(static_cast<size_t>(n), 0);
    std::vector<std::pair<int32_t, int32_t>> stack;
    int32_t rank = 0, rows = 0;
    int32_t at = valid(shape.root) ? shape.root : -1;
    int32_t depth = 0;
    while (at >= 0 || !stack.empty()) {
        while (at >= 0 && !placed[static_cast<size_t>(at)]) {
            placed[static_cast<size_t>(at)] = 1;  // entered; given its column below
            stack.emplace_back(at, depth);
            int32_t left = shape.nodes[static_cast<size_t>(at)].left;
            at = valid(left) ? left : -1;
            depth++;
        }
        if (stack.empty())
            break;
        auto [node, d] = stack.back();
        stack.pop_back();
        layout.at[static_cast<size_t>(node)] = Place{static_cast<double>(rank++), static_cast<double>(d)};
        rows = std::max(rows, d + 1);
        int32_t right = shape.nodes[static_cast<size_t>(node)].right;
        at = valid(right) && !placed[static_cast<size_t>(right)] ? right : -1;
        depth = d + 1;
    }
    layout.columns = rank;
    layout.rows = rows;
    return layout;
}

}  // namespace lab
