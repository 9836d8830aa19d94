// Where nodes go: anchors, boxes, edges and the hint line, from client width, depth and code.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/TreeLayout.h"

namespace {

constexpr uint32_t kMaxWidth = uint32_t(std::numeric_limits<int32_t>::max());
constexpr int32_t kMaxCode = std::numeric_limits<int32_t>::max();

struct AnchorCase {
  uint32_t width;
  int32_t depth;
  int32_t code;
  int32_t anchor;
};

TEST(LayoutTest, Anchors) {
  const AnchorCase cases[] = {
      // The worked example, W = 800.
      {800, 1, 0, 400},
      {800, 2, -1, 200}, {800, 2, 1, 600},
      {800, 3, -3, 100}, {800, 3, -1, 300}, {800, 3, 1, 500}, {800, 3, 3, 700},
      {800, 4, -7, 50}, {800, 4, -5, 150}, {800, 4, 7, 750},
      {800, 5, -1, 375}, {800, 5, 1, 425},
      {800, 9, -255, 145},  // step 1
      {800, 10, -511, 400}, {800, 10, 511, 400}, {800, 20, 1, 400},  // step 0: all on W div 2
      // Rounding down: 801 places the first four levels as 800 does.
      {801, 1, 0, 400}, {801, 2, -1, 200}, {801, 3, 3, 700}, {801, 4, -7, 50}, {801, 4, 7, 750},
      // No width: everything at 0.
      {0, 1, 0, 0}, {0, 3, -3, 0}, {0, 32, kMaxCode, 0},
      // Odd widths and the deepest levels: shifts of 31, 32 and more stay defined.
      {1, 1, 0, 0}, {3, 1, 0, 1}, {3, 2, 1, 1},
      {kMaxWidth, 30, (1 << 29) - 1, 1073741823 + ((1 << 29) - 1)},
      {kMaxWidth, 31, (1 << 30) - 1, 1073741823},
      {kMaxWidth, 32, kMaxCode, 1073741823},
      {kMaxWidth, 40, kMaxCode, 1073741823},
      // A code no tree can have does not overflow: the result is held at the range's end.
      {kMaxWidth, 1, kMaxCode, std::numeric_limits<int32_t>::max()},
      {kMaxWidth, 1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},
  };
  for (const AnchorCase& c : cases) {
    EXPECT_EQ(LayoutAnchorX(c.width, c.depth, c.code), c.anchor)
        << "W " << c.width << " depth " << c.depth << " code " << c.code;
  }
}

TEST(LayoutTest, ColumnStepIsZeroOnceTwoToTheDepthExceedsTheWidth) {
  EXPECT_EQ(LayoutColumnStep(800, 9), 1u);
  EXPECT_EQ(LayoutColumnStep(800, 10), 0u);
  EXPECT_EQ(LayoutColumnStep(0xFFFFFFFFu, 31), 1u);
  EXPECT_EQ(LayoutColumnStep(0xFFFFFFFFu, 32), 0u);
  EXPECT_EQ(LayoutColumnStep(0xFFFFFFFFu, 33), 0u);
}

TEST(LayoutTest, BoxesTextsAndEdgesOfTheWorkedExample) {
  EXPECT_EQ(LayoutNodeBox(800, 1, 0), CRect(360, 0, 450, 40));
  EXPECT_EQ(LayoutKeyTextRect(800, 1, 0), CRect(360, 10, 450, 40));
  EXPECT_EQ(LayoutNodeBox(800, 2, -1), CRect(160, 80, 250, 120));
  EXPECT_EQ(LayoutNodeBox(800, 2, 1), CRect(560, 80, 650, 120));
  EXPECT_EQ(LayoutKeyTextRect(800, 2, 1), CRect(560, 90, 650, 120));
  EXPECT_EQ(LayoutEdgeStart(800, 2, 0), CPoint(400, 40));
  EXPECT_EQ(LayoutEdgeEnd(800, 2, -1), CPoint(200, 80));
  EXPECT_EQ(LayoutEdgeStart(800, 3, -1), CPoint(200, 120));
  EXPECT_EQ(LayoutEdgeEnd(800, 3, -1), CPoint(300, 160));
  EXPECT_EQ(LayoutEdgeStart(800, 3, 1), CPoint(600, 120));
  EXPECT_EQ(LayoutEdgeEnd(800, 3, 1), CPoint(500, 160));
  // No width: every box spans -40 to 50.
  EXPECT_EQ(LayoutNodeBox(0, 4, 5), CRect(-40, 240, 50, 280));
  // At the far right of the widest client area the box's right side is held in range.
  EXPECT_EQ(LayoutNodeBox(kMaxWidth, 1, kMaxCode).right, std::numeric_limits<int32_t>::max());
}

TEST(LayoutTest, HintLineIsTheBottomTwentyPixels) {
  EXPECT_EQ(LayoutHintRect(CRect(0, 0, 800, 600)), CRect(0, 580, 800, 600));
  EXPECT_EQ(LayoutHintRect(CRect(0, 0, 300, 12)), CRect(0, -8, 300, 12));  // begins above the area
}

}  // namespace
