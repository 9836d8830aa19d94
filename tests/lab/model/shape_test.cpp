// Shapes of library trees and the lab's tree.
#include <gtest/gtest.h>

#include "lab/model/lab_tree.h"
#include "shape_check.h"

namespace lab {
namespace {

using test::ShapeFromText;
using test::ShapeText;

TEST(Shape, OfALibraryTree) {
    LabTree tree;
    // No insertion here causes a rotation, so each key stays where it was first attached.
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
    // Balance is left height minus right height: 30 has 25 (height 1) and 35 (height 2), giving
    // -1, while 10 has only a left child, giving 1.
    EXPECT_EQ(s.balance(s.find(30)), -1);
    EXPECT_EQ(s.balance(s.find(10)), 1);
    EXPECT_TRUE(ShapeOf(LabTree().tree()).empty());
}

TEST(Shape, EqualityIsOfKeysPlacesAndHeights) {
    const Shape a = ShapeFromText("20(10, 30)");
    Shape reordered;  // the same tree, nodes listed in another order
    // Links are positions in this list: 20 has its left child at 2, which is 10, and its right
    // child at 0, which is 30.
    reordered.nodes = {{30, 1, -1, -1}, {20, 2, 2, 0}, {10, 1, -1, -1}};
    reordered.root = 1;
    EXPECT_EQ(a, reordered);
    EXPECT_NE(a, ShapeFromText("20(10, 31)"));
    EXPECT_NE(a, ShapeFromText("20(-, 30)"));
    EXPECT_NE(a, ShapeFromText("30(20(10, -), -)"));
    Shape taller = a;
    // Node 1 is 10 in pre-order; only its stored height changes, and that alone must make the
    // shapes differ.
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
    // 30 lands below 20 and leaves 10 with balance -2, so a rotation must follow, which relies on
    // the restored heights.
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
    // Node 1 is 10, and index 0 is the root above it.
    cycle.nodes[1].left = 0;
    Shape outside = ShapeFromText("20(10, 30)");
    // The three nodes have indices 0 to 2, so 3 is the first one out of range.
    outside.nodes[2].right = 3;
    Shape unreached = ShapeFromText("20(10, 30)");
    unreached.nodes.push_back(ShapeNode{40, 1, -1, -1});
    auto rightChain = [](int32_t levels) {  // keys 1..levels, each the right child of the one before
        Shape s;
        for (int32_t i = 0; i < levels; i++)
            s.nodes.push_back(ShapeNode{i + 1, levels - i, -1, i + 1 < levels ? i + 1 : -1});
        s.root = 0;
        return s;
    };
    const Shape tooDeep = rightChain(TREE_MAX_PATH + 1);
    for (const Shape &bad : {shared, cycle, outside, unreached, tooDeep}) {
        EXPECT_FALSE(tree.restore(bad));
        // Compared after every refusal, so a restore that changed the tree before finding the
        // fault would show.
        EXPECT_EQ(tree.shape(), kept);
    }
    // Together with `tooDeep`, one level longer, this pins the depth limit from both sides.
    ASSERT_TRUE(tree.restore(rightChain(TREE_MAX_PATH)));
    EXPECT_EQ(tree.shape(), rightChain(TREE_MAX_PATH));
    ASSERT_TRUE(tree.restore(Shape()));
    EXPECT_EQ(tree.tree().root, nullptr);
    EXPECT_EQ(tree.size(), 0);
}

}  // namespace
}  // namespace lab
