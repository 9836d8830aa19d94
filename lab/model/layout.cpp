// lab/model/layout.cpp: the tidy drawing of a binary tree, bottom-up by contours.
#include "layout.h"

#include <algorithm>
#include <cmath>

namespace lab {
namespace {

// One row of a subtree's contour: its leftmost and rightmost box edges,
// relative to the subtree's root plus the contour's shift.
struct Span {
    double left;
    double right;
};

// The contours of the subtrees laid out so far, each a list of rows with the
// deepest first and the subtree's root last, so a parent adds its own row at
// the back. A contour passes to its parent's taller child's list; the shorter
// one's list goes back to the pool for a later leaf.
class Contours {
public:
    int32_t take() {
        if (free_.empty()) {
            rows_.emplace_back();
            shift_.push_back(0);
            return static_cast<int32_t>(rows_.size() - 1);
        }
        const int32_t c = free_.back();
        free_.pop_back();
        shift_[static_cast<size_t>(c)] = 0;
        return c;
    }
    void give(int32_t c) {
        rows_[static_cast<size_t>(c)].clear();
        free_.push_back(c);
    }
    std::vector<Span> &rows(int32_t c) { return rows_[static_cast<size_t>(c)]; }
    double &shift(int32_t c) { return shift_[static_cast<size_t>(c)]; }

private:
    std::vector<std::vector<Span>> rows_;
    std::vector<double> shift_;
    std::vector<int32_t> free_;
};

}  // namespace

Layout LayoutOf(const Shape &shape, const std::vector<double> &widths, double gap) {
    Layout layout;
    const int32_t n = shape.size();
    layout.at.assign(static_cast<size_t>(n), Place{});
    if (!(gap > 0))
        gap = 0;
    auto width = [&widths](int32_t i) {
        if (static_cast<size_t>(i) >= widths.size())
            return 1.0;
        return std::max(0.0, widths[static_cast<size_t>(i)]);  // NaN gives 0
    };

    // The walk from the root, in pre-order, with each node's children as the
    // layout takes them: a link out of range or to a node already reached is none.
    std::vector<int32_t> order, kids(2 * static_cast<size_t>(n), -1);
    std::vector<uint8_t> reached(static_cast<size_t>(n), 0);
    order.reserve(static_cast<size_t>(n));
    std::vector<int32_t> stack;
    if (shape.root >= 0 && shape.root < n) {
        stack.push_back(shape.root);
        reached[static_cast<size_t>(shape.root)] = 1;
    }
    while (!stack.empty()) {
        const int32_t v = stack.back();
        stack.pop_back();
        order.push_back(v);
        const ShapeNode &node = shape.nodes[static_cast<size_t>(v)];
        const int32_t links[2] = {node.left, node.right};
        for (int side = 1; side >= 0; side--) {
            const int32_t c = links[side];
            if (c < 0 || c >= n || reached[static_cast<size_t>(c)])
                continue;
            reached[static_cast<size_t>(c)] = 1;
            kids[2 * static_cast<size_t>(v) + static_cast<size_t>(side)] = c;
            stack.push_back(c);
        }
    }
    if (order.empty())
        return layout;

    // Bottom-up, children before their parent: each node's offset from its
    // parent's centre, and its subtree's contour.
    std::vector<double> offset(static_cast<size_t>(n), 0);
    std::vector<int32_t> contour(static_cast<size_t>(n), -1);
    Contours pool;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const int32_t v = *it;
        const double w = width(v);
        const int32_t a = kids[2 * static_cast<size_t>(v)], b = kids[2 * static_cast<size_t>(v) + 1];
        int32_t c;
        if (a < 0 && b < 0) {
            c = pool.take();
        } else if (a < 0 || b < 0) {
            // An only child: beside the parent's centre, on its own side.
            const int32_t only = a >= 0 ? a : b;
            const double side = a >= 0 ? -1 : 1;
            offset[static_cast<size_t>(only)] = side * (std::max(w, width(only)) + gap) / 2;
            c = contour[static_cast<size_t>(only)];
            pool.shift(c) += offset[static_cast<size_t>(only)];
        } else {
            // Two children: the least distance between their centres that keeps
            // every shared row's boxes `gap` apart; the parent halfway.
            const int32_t ca = contour[static_cast<size_t>(a)], cb = contour[static_cast<size_t>(b)];
            std::vector<Span> &ra = pool.rows(ca), &rb = pool.rows(cb);
            const double sa = pool.shift(ca), sb = pool.shift(cb);
            const size_t ha = ra.size(), hb = rb.size(), shared = std::min(ha, hb);
            double apart = 0;
            for (size_t k = 1; k <= shared; k++)
                apart = std::max(apart, (ra[ha - k].right + sa) - (rb[hb - k].left + sb) + gap);
            offset[static_cast<size_t>(a)] = -apart / 2;
            offset[static_cast<size_t>(b)] = apart / 2;
            // The taller contour goes on; on the shared rows, its other side
            // becomes the shorter one's.
            if (ha >= hb) {
                c = ca;
                const double s = pool.shift(ca) = sa - apart / 2;
                for (size_t k = 1; k <= shared; k++)
                    ra[ha - k].right = rb[hb - k].right + sb + apart / 2 - s;
                pool.give(cb);
            } else {
                c = cb;
                const double s = pool.shift(cb) = sb + apart / 2;
                for (size_t k = 1; k <= shared; k++)
                    rb[hb - k].left = ra[ha - k].left + sa - apart / 2 - s;
                pool.give(ca);
            }
        }
        const double s = pool.shift(c);
        pool.rows(c).push_back(Span{-w / 2 - s, w / 2 - s});
        contour[static_cast<size_t>(v)] = c;
    }

    // Top-down, parents before their children: the centres and rows, and the
    // drawing's extent.
    std::vector<int32_t> depth(static_cast<size_t>(n), 0);
    double left = 0, right = 0;
    int32_t rows = 0;
    bool first = true;
    for (const int32_t v : order) {
        Place &p = layout.at[static_cast<size_t>(v)];
        const int32_t d = depth[static_cast<size_t>(v)];
        p.y = d;
        rows = std::max(rows, d + 1);
        const double w = width(v);
        left = first ? p.x - w / 2 : std::min(left, p.x - w / 2);
        right = first ? p.x + w / 2 : std::max(right, p.x + w / 2);
        first = false;
        for (size_t side = 0; side < 2; side++) {
            const int32_t c = kids[2 * static_cast<size_t>(v) + side];
            if (c < 0)
                continue;
            layout.at[static_cast<size_t>(c)].x = p.x + offset[static_cast<size_t>(c)];
            depth[static_cast<size_t>(c)] = d + 1;
        }
    }
    for (const int32_t v : order)
        layout.at[static_cast<size_t>(v)].x -= left;
    layout.left = 0;
    layout.right = right - left;
    // A hair of rounding must not add a column.
    layout.columns = static_cast<int32_t>(std::ceil(layout.right - 1e-9));
    layout.rows = rows;
    return layout;
}

}  // namespace lab
