// Shapes of library trees, the lab's tree, and the layout.
#include <gtest/gtest.h>

#include "lab/model/lab_tree.h"
#include "lab/model/layout.h"
#include "shape_check.h"

namespace lab {
namespace {

using test::ShapeFromText;
using test::ShapeText;

// Checks the shapes taken from a LabTree, equality of shapes, restoring a tree from a shape, and
// the layout computed from one. Shapes come from inserts, from the text notation, or from nodes
// set by hand for what the notation can't express, such as shared children, cycles and links out
// of range. Nodes read from text are in pre-order, so nodes[0] is the root and the indices used to
// damage a shape follow from its text.
TEST(Shape, OfALibraryTree) {
    LabTree tree;
    for (int32_t k : {20, 10, 30, 5, 25, 35, 40})
        ASSERT_TRUE(tree.insert(k));
    const Shape s = tree.shape();
    EXPECT_EQ(ShapeText(s), "20(10(5, -), 30(25, 35(-, 40)))");
    EXPECT_EQ(s.root, 0);
    // Pre-order, with the library's heights.
    std::vector<int32_t> keys, heights;
    for (const ShapeNode &n : s.nodes) {
        keys.push_back(n.key);
        heights.push_back(n.height);
    }
    EXPECT_EQ(keys, (std::vector<int32_t>{20, 10, 5, 30, 25, 35, 40}));
    EXPECT_EQ(heights, (std::vector<int32_t>{4, 2, 1, 3, 1, 2, 1}));
    EXPECT_EQ(s.nodes[static_cast<size_t>(s.find(35))].key, 35);
    EXPECT_EQ(s.find(36), -1);
    // Balance is left height minus right: 30 has 25 (height 1) and 35 (height 2), so -1.
    EXPECT_EQ(s.balance(s.find(30)), -1);
    EXPECT_EQ(s.balance(s.find(10)), 1);
    EXPECT_TRUE(ShapeOf(LabTree().tree()).empty());
}

TEST(Shape, EqualityIsOfKeysPlacesAndHeights) {
    const Shape a = ShapeFromText("20(10, 30)");
    Shape reordered;  // the same tree, nodes listed in another order
    // 20 stands at index 1, with its left link to index 2 (10) and its right to index 0 (30).
    reordered.nodes = {{30, 1, -1, -1}, {20, 2, 2, 0}, {10, 1, -1, -1}};
    reordered.root = 1;
    EXPECT_EQ(a, reordered);
    EXPECT_NE(a, ShapeFromText("20(10, 31)"));
    EXPECT_NE(a, ShapeFromText("20(-, 30)"));
    EXPECT_NE(a, ShapeFromText("30(20(10, -), -)"));
    Shape taller = a;
    taller.nodes[1].height = 2;
    EXPECT_NE(a, taller);
    EXPECT_EQ(Shape(), Shape());
}

TEST(LabTree, RestoreGivesTheShapeAndAWorkingTree) {
    LabTree tree;
    const Shape chain = ShapeFromText("10(-, 20)");  // what inserting 10, 20 gives
    ASSERT_TRUE(tree.restore(chain));
    EXPECT_EQ(tree.shape(), chain);
    EXPECT_EQ(tree.size(), 2);
    EXPECT_TRUE(tree.contains(20));
    EXPECT_FALSE(tree.contains(15));
    // 30 goes under 20, which leaves 10 two levels heavier on the right, so a left rotation makes
    // 20 the root.
    ASSERT_TRUE(tree.insert(30));  // the library goes on from the restored tree
    EXPECT_EQ(ShapeText(tree.shape()), "20(10, 30)");
    EXPECT_FALSE(tree.insert(30));
    EXPECT_TRUE(tree.remove(10));
    EXPECT_FALSE(tree.remove(10));
    EXPECT_EQ(tree.size(), 2);
    EXPECT_EQ(test::CheckShape(tree.shape(), true), "");
    // What is no tree is refused, the tree kept.
    const Shape kept = tree.shape();
    Shape shared = ShapeFromText("20(10, 30)");
    shared.nodes[0].right = shared.nodes[0].left;  // one child twice
    Shape cycle = ShapeFromText("20(10, 30)");
    cycle.nodes[1].left = 0;
    Shape outside = ShapeFromText("20(10, 30)");
    outside.nodes[2].right = 3;
    Shape unreached = ShapeFromText("20(10, 30)");
    unreached.nodes.push_back(ShapeNode{40, 1, -1, -1});
    auto rightChain = [](int32_t levels) {  // keys 1..levels, each the right child of the one before
        Shape s;
        // The heights are right for the chain (3 levels give 3, 2, 1), so depth is what sets the
        // refused chain apart from the accepted one.
        for (int32_t i = 0; i < levels; i++)
            s.nodes.push_back(ShapeNode{i + 1, levels - i, -1, i + 1 < levels ? i + 1 : -1});
        s.root = 0;
        return s;
    };
    const Shape tooDeep = rightChain(TREE_MAX_PATH + 1);
    for (const Shape &bad : {shared, cycle, outside, unreached, tooDeep}) {
        EXPECT_FALSE(tree.restore(bad));
        EXPECT_EQ(tree.shape(), kept);
    }
    // Exactly TREE_MAX_PATH levels are still accepted; one more was refused above.
    ASSERT_TRUE(tree.restore(rightChain(TREE_MAX_PATH)));
    EXPECT_EQ(tree.shape(), rightChain(TREE_MAX_PATH));
    ASSERT_TRUE(tree.restore(Shape()));
    EXPECT_EQ(tree.tree().root, nullptr);
    EXPECT_EQ(tree.size(), 0);
}

TEST(Layout, ColumnsAreInOrderRanksAndRowsDepths) {
    const Shape s = ShapeFromText("20(10(5, 15), 30(-, 40))");
    const Layout layout = LayoutOf(s);
    EXPECT_EQ(layout.columns, 6);
    EXPECT_EQ(layout.rows, 3);
    const struct {
        int32_t key;
        double x, y;
    } places[] = {{5, 0, 2}, {10, 1, 1}, {15, 2, 2}, {20, 3, 0}, {30, 4, 1}, {40, 5, 2}};
    for (const auto &p : places) {
        // layout.at runs parallel to the shape's nodes: 20 is node 0 but has x 3, since 5, 10 and
        // 15 come before it in key order.
        const Place &at = layout.at[static_cast<size_t>(s.find(p.key))];
        EXPECT_EQ(at.x, p.x) << p.key;
        EXPECT_EQ(at.y, p.y) << p.key;
    }
    const Layout none = LayoutOf(Shape());
    EXPECT_EQ(none.columns, 0);
    EXPECT_EQ(none.rows, 0);
}

TEST(Layout, DegenerateAndBrokenShapes) {
    // A chain of 10^5 nodes to the left, made by hand: no recursion to overflow.
    const int32_t n = 100000;
    Shape chain;
    // Node i has key n - i and its left child at i + 1, so the root has the greatest key and with
    // it the last column, n - 1.
    for (int32_t i = 0; i < n; i++)
        chain.nodes.push_back(ShapeNode{n - i, n - i, i + 1 < n ? i + 1 : -1, -1});
    chain.root = 0;
    const Layout layout = LayoutOf(chain);
    EXPECT_EQ(layout.columns, n);
    EXPECT_EQ(layout.rows, n);
    EXPECT_EQ(layout.at[0].x, n - 1);
    EXPECT_EQ(layout.at[static_cast<size_t>(n) - 1].x, 0);
    EXPECT_EQ(layout.at[static_cast<size_t>(n) - 1].y, n - 1);
    // Links out of range and a link back to the root are taken as none.
    Shape broken;
    // Of the four links only node 0's right one holds: 7 and -5 are no indices here, and 0 is the
    // root. That leaves key 1 with key 2 on its right, in columns 0 and 1.
    broken.nodes = {{1, 2, 7, 1}, {2, 1, 0, -5}};
    broken.root = 0;
    const Layout b = LayoutOf(broken);
    EXPECT_EQ(b.columns, 2);
    EXPECT_EQ(b.at[0].x, 0);
    EXPECT_EQ(b.at[1].x, 1);
}

}  // namespace
}  // namespace lab
