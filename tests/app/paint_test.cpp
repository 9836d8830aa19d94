// The paint: every edge, then every box with its key, both parent first, then the hint line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/StepDemo.h"
#include "app/ViewNode.h"
#include "app/Visualizer.h"
#include "app_test_support.h"

namespace {

using Ops = std::vector<std::string>;

const std::string kHint = "text \"Click to step, Double Click to reset\" 0,580,800,600 flags=33";

class PaintTest : public ViewTest {
 protected:
  // A step tree holding keys, inserted in this order, as the current tree.
  void MakeTree(std::initializer_list<int32_t> keys) {
    g_tree = static_cast<Tree*>(zero_alloc(sizeof(Tree)));
    tree_init(g_tree);
    g_tree->alloc_node = AllocViewNode;
    for (int32_t key : keys) ASSERT_NE(tree_insert(g_tree, key, 0), nullptr);
  }
  CRect BoxOf(int32_t key) { return AsViewNode(tree_find(g_tree, key, nullptr))->box; }
};

TEST_F(PaintTest, EdgesThenBoxesParentFirstThenHint) {
  MakeTree({50, 30, 70, 40, 60});  // 50(30(, 40), 70(60, ))
  EXPECT_EQ(BoxOf(40), CRect());    // never painted yet
  EXPECT_EQ(Paint(), (Ops{
                         "line 400,40-200,80",   // 30
                         "line 200,120-300,160",  // 40, right of 30
                         "line 400,40-600,80",   // 70
                         "line 600,120-500,160",  // 60, left of 70
                         "rect 360,0,450,40", "text \"50\" 360,10,450,40 flags=33",
                         "rect 160,80,250,120", "text \"30\" 160,90,250,120 flags=33",
                         "rect 260,160,350,200", "text \"40\" 260,170,350,200 flags=33",
                         "rect 560,80,650,120", "text \"70\" 560,90,650,120 flags=33",
                         "rect 460,160,550,200", "text \"60\" 460,170,550,200 flags=33",
                         kHint,
                     }));
  // Each node keeps the rectangle it was drawn at.
  EXPECT_EQ(BoxOf(50), CRect(360, 0, 450, 40));
  EXPECT_EQ(BoxOf(40), CRect(260, 160, 350, 200));
  EXPECT_EQ(BoxOf(60), CRect(460, 160, 550, 200));
}

TEST_F(PaintTest, WithoutTreeOrNodesOnlyTheHint) {
  EXPECT_EQ(Paint(), Ops{kHint});
  MakeTree({});
  EXPECT_EQ(Paint(), Ops{kHint});
}

TEST_F(PaintTest, OneNegativeKeyAtZeroWidth) {
  m_host.client = CRect(0, 0, 0, 10);
  MakeTree({-5});
  EXPECT_EQ(Paint(), (Ops{
                         "rect -40,0,50,40",
                         "text \"-5\" -40,10,50,40 flags=33",
                         "text \"Click to step, Double Click to reset\" 0,-10,0,10 flags=33",
                     }));
}

TEST_F(PaintTest, DeepLevelsShareTheMiddleAnchor) {
  // 1023 keys in order make a perfect tree of 10 levels; its 512 leaves at depth 10 all sit
  // at W div 2 = 400, one on top of the other.
  g_tree = static_cast<Tree*>(zero_alloc(sizeof(Tree)));
  tree_init(g_tree);
  g_tree->alloc_node = AllocViewNode;
  for (int32_t key = 1; key <= 1023; ++key) tree_insert(g_tree, key, 0);
  Paint();
  for (int32_t key = 1; key <= 1023; key += 2) ASSERT_EQ(BoxOf(key), CRect(360, 720, 450, 760));
  EXPECT_EQ(BoxOf(512), CRect(360, 0, 450, 40));
  EXPECT_EQ(BoxOf(2), CRect(105, 640, 195, 680));  // depth 9, code -255, step 1
}

}  // namespace
