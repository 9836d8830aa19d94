// The tidy layout: small trees placed by hand, and its properties over random
// trees with random box widths, listed in random order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lab/model/keys.h"
#include "lab/model/lab_tree.h"
#include "lab/model/layout.h"
#include "shape_check.h"

namespace lab {
namespace {

using test::ShapeFromText;

constexpr double kEps = 1e-9;

std::string At(const Shape &s, int32_t i) { return std::to_string(s.nodes[static_cast<size_t>(i)].key); }

// "" when `layout` is a tidy drawing of `shape` (a search tree whose nodes are
// all reached from the root) with these box widths and this gap; else the
// first fault found. Every row in key order with its boxes `gap` apart or more,
// no two edges crossing, a parent of two exactly between them and its two
// subtrees exactly `gap` apart on their closest shared row, an only child's box
// wholly on its own side, the extent from 0 to the rightmost box edge.
std::string CheckLayout(const Shape &s, const Layout &l, const std::vector<double> &widths, double gap) {
    const size_t n = s.nodes.size();
    if (l.at.size() != n)
        return "one place per node";
    auto w = [&](int32_t i) { return widths.empty() ? 1.0 : widths[static_cast<size_t>(i)]; };
    auto x = [&](int32_t i) { return l.at[static_cast<size_t>(i)].x; };
    std::vector<int32_t> depth(n, -1), order{s.root};
    depth[static_cast<size_t>(s.root)] = 0;
    for (size_t k = 0; k < order.size(); k++) {
        const ShapeNode &v = s.nodes[static_cast<size_t>(order[k])];
        for (int32_t c : {v.left, v.right})
            if (c >= 0) {
                depth[static_cast<size_t>(c)] = depth[static_cast<size_t>(order[k])] + 1;
                order.push_back(c);
            }
    }
    int32_t rows = 0;
    double lo = 1e300, hi = -1e300;
    std::vector<std::vector<int32_t>> byRow;
    for (int32_t i : order) {
        const int32_t d = depth[static_cast<size_t>(i)];
        if (l.at[static_cast<size_t>(i)].y != d)
            return "row of " + At(s, i);
        rows = std::max(rows, d + 1);
        lo = std::min(lo, x(i) - w(i) / 2);
        hi = std::max(hi, x(i) + w(i) / 2);
        if (byRow.size() <= static_cast<size_t>(d))
            byRow.resize(static_cast<size_t>(d) + 1);
        byRow[static_cast<size_t>(d)].push_back(i);
    }
    if (l.rows != rows)
        return "rows";
    if (std::abs(lo) > kEps || std::abs(l.left) > kEps || std::abs(l.right - hi) > kEps)
        return "extent";
    if (l.columns != static_cast<int32_t>(std::ceil(hi - kEps)))
        return "columns";
    for (std::vector<int32_t> &row : byRow) {
        std::sort(row.begin(), row.end(), [&](int32_t a, int32_t b) { return x(a) < x(b); });
        for (size_t k = 1; k < row.size(); k++) {
            const int32_t a = row[k - 1], b = row[k];
            if (s.nodes[static_cast<size_t>(a)].key > s.nodes[static_cast<size_t>(b)].key)
                return "key order at " + At(s, a);
            if (x(a) + w(a) / 2 + gap > x(b) - w(b) / 2 + kEps)
                return "boxes closer than the gap: " + At(s, a) + " " + At(s, b);
        }
    }
    // Edges between two rows cross when their ends come in opposite orders.
    std::vector<std::vector<std::pair<double, double>>> bands(byRow.size());
    for (int32_t i : order)
        for (int32_t c : {s.nodes[static_cast<size_t>(i)].left, s.nodes[static_cast<size_t>(i)].right})
            if (c >= 0)
                bands[static_cast<size_t>(depth[static_cast<size_t>(i)])].emplace_back(x(i), x(c));
    for (auto &band : bands) {
        std::sort(band.begin(), band.end());
        for (size_t k = 1; k < band.size(); k++)
            if (band[k].second < band[k - 1].second)
                return "edges cross";
    }
    // Per row, the extreme box edges of a subtree.
    auto contour = [&](int32_t root, bool rightSide) {
        std::vector<double> edge;
        std::vector<int32_t> stack{root};
        while (!stack.empty()) {
            const int32_t v = stack.back();
            stack.pop_back();
            const size_t d = static_cast<size_t>(depth[static_cast<size_t>(v)] - depth[static_cast<size_t>(root)]);
            const double e = rightSide ? x(v) + w(v) / 2 : x(v) - w(v) / 2;
            if (edge.size() <= d)
                edge.push_back(e);
            else
                edge[d] = rightSide ? std::max(edge[d], e) : std::min(edge[d], e);
            for (int32_t c : {s.nodes[static_cast<size_t>(v)].left, s.nodes[static_cast<size_t>(v)].right})
                if (c >= 0)
                    stack.push_back(c);
        }
        return edge;
    };
    for (int32_t i : order) {
        const ShapeNode &v = s.nodes[static_cast<size_t>(i)];
        if (v.left >= 0 && x(v.left) >= x(i))
            return "left child not left of " + At(s, i);
        if (v.right >= 0 && x(v.right) <= x(i))
            return "right child not right of " + At(s, i);
        if (v.left >= 0 && v.right < 0 && x(v.left) + w(v.left) / 2 > x(i) + kEps)
            return "only left child's box crosses the centre of " + At(s, i);
        if (v.right >= 0 && v.left < 0 && x(v.right) - w(v.right) / 2 < x(i) - kEps)
            return "only right child's box crosses the centre of " + At(s, i);
        if (v.left < 0 || v.right < 0)
            continue;
        if (std::abs(x(i) - (x(v.left) + x(v.right)) / 2) > kEps)
            return "not centred: " + At(s, i);
        const std::vector<double> a = contour(v.left, true), b = contour(v.right, false);
        double closest = 1e300;
        for (size_t d = 0; d < std::min(a.size(), b.size()); d++)
            closest = std::min(closest, b[d] - a[d]);
        if (std::abs(closest - gap) > kEps)
            return "subtrees of " + At(s, i) + " not pushed together";
    }
    return "";
}

// The widths of a shape's nodes, given by key.
std::vector<double> WidthsByKey(const Shape &s, const std::map<int32_t, double> &byKey) {
    std::vector<double> widths;
    for (const ShapeNode &v : s.nodes) {
        const auto it = byKey.find(v.key);
        widths.push_back(it == byKey.end() ? 1.0 : it->second);
    }
    return widths;
}

TEST(Layout, SmallTreesByHand) {
    struct Want {
        int32_t key;
        double x, y;
    };
    const struct Case {
        const char *tree;
        std::map<int32_t, double> widths;  // by key; 1 if not given
        double gap;
        double right;
        std::vector<Want> at;
    } cases[] = {
        {"20", {}, 1, 1, {{20, 0.5, 0}}},
        {"20(10, 30)", {}, 1, 3, {{10, 0.5, 1}, {20, 1.5, 0}, {30, 2.5, 1}}},
        {"20(10, -)", {}, 1, 2, {{10, 0.5, 1}, {20, 1.5, 0}}},
        {"20(-, 30)", {}, 1, 2, {{20, 0.5, 0}, {30, 1.5, 1}}},
        // 15 sits under 20: a subtree tucks under its neighbour's parent.
        {"20(10(5, 15), 30(-, 40))", {}, 1, 5,
         {{5, 0.5, 2}, {10, 1.5, 1}, {15, 2.5, 2}, {20, 2.5, 0}, {30, 3.5, 1}, {40, 4.5, 2}}},
        {"40(20(10, 30), 60(50, 70))", {}, 1, 7,
         {{10, 0.5, 2}, {20, 1.5, 1}, {30, 2.5, 2}, {40, 3.5, 0}, {50, 4.5, 2}, {60, 5.5, 1}, {70, 6.5, 2}}},
        // The second row sets the distance: 20 and 35 lean towards each other.
        {"30(10(-, 20), 40(35, -))", {}, 1, 5, {{10, 0.5, 1}, {20, 1.5, 2}, {30, 2.5, 0}, {35, 3.5, 2}, {40, 4.5, 1}}},
        // A leaf beside a deep subtree: only their shared row counts.
        {"50(20(10(5, -), 30(-, 40)), 60)", {}, 1, 5,
         {{5, 0.5, 3}, {10, 1.5, 2}, {20, 2.5, 1}, {30, 3.5, 2}, {40, 4.5, 3}, {50, 3.5, 0}, {60, 4.5, 1}}},
        {"20(10, 30)", {}, 0, 2, {{10, 0.5, 1}, {20, 1, 0}, {30, 1.5, 1}}},
        {"20(10, 30)", {{10, 3}}, 1, 5, {{10, 1.5, 1}, {20, 3, 0}, {30, 4.5, 1}}},
        // A wide parent pushes its only child out by half its own width.
        {"20(10, -)", {{20, 3}}, 1, 4, {{10, 0.5, 1}, {20, 2.5, 0}}},
        {"20(-, 30)", {{30, 4}}, 0.5, 4.75, {{20, 0.5, 0}, {30, 2.75, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tree);
        const Shape s = ShapeFromText(c.tree);
        const std::vector<double> widths = WidthsByKey(s, c.widths);
        const Layout l = LayoutOf(s, widths, c.gap);
        EXPECT_EQ(CheckLayout(s, l, widths, c.gap), "");
        EXPECT_DOUBLE_EQ(l.right, c.right);
        EXPECT_EQ(l.columns, static_cast<int32_t>(std::ceil(c.right)));
        ASSERT_EQ(c.at.size(), s.nodes.size());
        for (const Want &want : c.at) {
            const Place &got = l.at[static_cast<size_t>(s.find(want.key))];
            EXPECT_DOUBLE_EQ(got.x, want.x) << want.key;
            EXPECT_EQ(got.y, want.y) << want.key;
        }
    }
    const Layout none = LayoutOf(Shape());
    EXPECT_TRUE(none.at.empty());
    EXPECT_EQ(none.columns, 0);
    EXPECT_EQ(none.rows, 0);
    EXPECT_EQ(none.right, 0);
}

// The checker finds each kind of fault, so a pass means something.
TEST(Layout, TheCheckerSeesFaults) {
    const Shape s = ShapeFromText("40(20(10, 30), 60(50, 70))");
    const Layout good = LayoutOf(s);
    ASSERT_EQ(CheckLayout(s, good, {}, 1), "");
    auto moved = [&](int32_t key, double dx) {
        Layout l = good;
        l.at[static_cast<size_t>(s.find(key))].x += dx;
        return l;
    };
    EXPECT_EQ(CheckLayout(s, moved(40, 0.25), {}, 1), "not centred: 40");
    EXPECT_EQ(CheckLayout(s, moved(30, 0.75), {}, 1), "boxes closer than the gap: 30 50");
    EXPECT_EQ(CheckLayout(s, moved(30, 3), {}, 1), "key order at 50");
    EXPECT_EQ(CheckLayout(s, good, {}, 0.5), "subtrees of 40 not pushed together");
    std::vector<double> wide(s.nodes.size(), 1.0);
    wide[static_cast<size_t>(s.find(50))] = 2;
    EXPECT_EQ(CheckLayout(s, good, wide, 1), "boxes closer than the gap: 30 50");
}

// A random search tree of n keys (plain insertion, so lone children and long
// chains come up), its nodes listed in a random order.
Shape RandomTree(Random &random, int32_t n) {
    Shape s;
    for (int32_t k = 0; k < n; k++) {
        const int32_t key = random.between(1, 4 * n);
        if (s.find(key) >= 0)
            continue;
        const int32_t index = s.size();
        s.nodes.push_back(ShapeNode{key, 1, -1, -1});
        if (s.root < 0) {
            s.root = index;
            continue;
        }
        int32_t at = s.root;
        for (;;) {
            ShapeNode &v = s.nodes[static_cast<size_t>(at)];
            int32_t &link = key < v.key ? v.left : v.right;
            if (link < 0) {
                link = index;
                break;
            }
            at = link;
        }
    }
    // Shuffle the list, mending the links.
    std::vector<int32_t> to(static_cast<size_t>(s.size()));
    for (int32_t i = 0; i < s.size(); i++)
        to[static_cast<size_t>(i)] = i;
    for (size_t i = to.size(); i > 1; i--)
        std::swap(to[i - 1], to[static_cast<size_t>(random.next() % i)]);
    Shape out;
    out.nodes.resize(s.nodes.size());
    for (size_t i = 0; i < s.nodes.size(); i++) {
        ShapeNode v = s.nodes[i];
        v.left = v.left < 0 ? -1 : to[static_cast<size_t>(v.left)];
        v.right = v.right < 0 ? -1 : to[static_cast<size_t>(v.right)];
        out.nodes[static_cast<size_t>(to[i])] = v;
    }
    out.root = to[static_cast<size_t>(s.root)];
    return out;
}

TEST(Layout, RandomTreesAreTidy) {
    uint64_t seed = 20270104;
    if (const char *given = std::getenv("LAB_TEST_SEED"))
        seed = std::strtoull(given, nullptr, 10);
    std::cout << "seed " << seed << " (LAB_TEST_SEED repeats a run)\n";
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random random(seed);
    const double gaps[] = {0, 0.5, 1, 2.5};
    for (int run = 0; run < 10000; run++) {
        const Shape s = RandomTree(random, random.between(1, 60));
        // Half the trees with unit boxes, half with boxes of 0.25 to 8 units.
        std::vector<double> widths;
        if (run % 2)
            for (int32_t i = 0; i < s.size(); i++)
                widths.push_back(random.between(1, 32) / 4.0);
        const double gap = gaps[random.next() % 4];
        const Layout l = LayoutOf(s, widths, gap);
        const std::string fault = CheckLayout(s, l, widths, gap);
        ASSERT_EQ(fault, "") << "run " << run << ", tree " << test::ShapeText(s);
    }
}

TEST(Layout, LargeTreesWithoutRecursion) {
    // 10^5 sorted insertions: a valid AVL tree, as deep as AVL allows.
    const int32_t n = 100000;
    LabTree tree;
    for (int32_t k = 1; k <= n; k++)
        ASSERT_TRUE(tree.insert(k));
    const Shape avl = tree.shape();
    std::vector<double> widths;
    for (const ShapeNode &v : avl.nodes)
        widths.push_back(0.5 + static_cast<double>(std::to_string(v.key).size()) / 2);
    const Layout l = LayoutOf(avl, widths, 1);
    EXPECT_EQ(CheckLayout(avl, l, widths, 1), "");
    EXPECT_EQ(l.rows, 17);

    // A chain of 10^5 nodes to the left, made by hand: one unit further left per row.
    Shape chain;
    for (int32_t i = 0; i < n; i++)
        chain.nodes.push_back(ShapeNode{n - i, n - i, i + 1 < n ? i + 1 : -1, -1});
    chain.root = 0;
    const Layout c = LayoutOf(chain);
    EXPECT_EQ(CheckLayout(chain, c, {}, 1), "");
    EXPECT_EQ(c.columns, n);
    EXPECT_EQ(c.rows, n);
    EXPECT_DOUBLE_EQ(c.at[0].x, n - 0.5);
    EXPECT_DOUBLE_EQ(c.at[static_cast<size_t>(n) - 1].x, 0.5);
}

TEST(Layout, BrokenLinksCountAsNone) {
    // A link out of range and a link back to the root are taken as none.
    Shape broken;
    broken.nodes = {{1, 2, 7, 1}, {2, 1, 0, -5}, {3, 1, -1, -1}};
    broken.root = 0;
    const Layout b = LayoutOf(broken);
    EXPECT_EQ(b.columns, 2);
    EXPECT_EQ(b.rows, 2);
    EXPECT_DOUBLE_EQ(b.at[0].x, 0.5);
    EXPECT_DOUBLE_EQ(b.at[1].x, 1.5);
    EXPECT_EQ(b.at[2].x, 0);  // not reached
    EXPECT_EQ(b.at[2].y, 0);
    Shape rootless = broken;
    rootless.root = 3;
    EXPECT_EQ(LayoutOf(rootless).rows, 0);
}

}  // namespace
}  // namespace lab
