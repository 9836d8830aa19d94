/*
 * Turns a node's depth and path code into pixel positions. Boxes and edges share AnchorX64 for the
 * horizontal and BoxTop64 for the vertical position, which keeps lines attached to their boxes.
 * Values stay in 64 bits until Clamp32 narrows them.
 */
#include "app/TreeLayout.h"

#include <limits>

namespace {

constexpr int64_t kLevelSpacing = 80;
constexpr int64_t kBoxHeight = 40;
constexpr int64_t kBoxLeftOfAnchor = 40;
constexpr int64_t kBoxRightOfAnchor = 50;
constexpr int64_t kKeyTextDrop = 10;
constexpr int32_t kHintHeight = 20;

int32_t Clamp32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

uint32_t Step(uint32_t width, int64_t depth) {
  if (depth <= 0) return width;
  // Shifting a 32-bit value by 32 or more is undefined in C++, hence the explicit 0.
  if (depth >= 32) return 0;
  return width >> depth;
}

int64_t AnchorX64(uint32_t width, int64_t depth, int32_t code) {
  // Width 800, depth 3 and code -1 give 400 - 100 = 300.
  return int64_t(width / 2) + int64_t(code) * int64_t(Step(width, depth));
}

int64_t BoxTop64(int64_t depth) { return kLevelSpacing * depth - kLevelSpacing; }

}  // namespace

uint32_t LayoutColumnStep(uint32_t width, int32_t depth) { return Step(width, depth); }

int32_t LayoutAnchorX(uint32_t width, int32_t depth, int32_t code) {
  return Clamp32(AnchorX64(width, depth, code));
}

CRect LayoutNodeBox(uint32_t width, int32_t depth, int32_t code) {
  const int64_t x = AnchorX64(width, depth, code);
  const int64_t top = BoxTop64(depth);
  return CRect(Clamp32(x - kBoxLeftOfAnchor), Clamp32(top), Clamp32(x + kBoxRightOfAnchor),
               Clamp32(top + kBoxHeight));
}

CRect LayoutKeyTextRect(uint32_t width, int32_t depth, int32_t code) {
  CRect r = LayoutNodeBox(width, depth, code);
  // Computed from the 64-bit top again, because adding to the already clamped r.top could
  // overflow.
  r.top = Clamp32(BoxTop64(depth) + kKeyTextDrop);
  return r;
}

// The depth is widened before 1 is taken off, so the smallest int32_t cannot overflow. Width 800,
// depth 2 and parent code 0 give (400, 40).
CPoint LayoutEdgeStart(uint32_t width, int32_t depth, int32_t parentCode) {
  // The bottom side of the parent's box, one level up.
  const int64_t parentDepth = int64_t(depth) - 1;
  return CPoint(Clamp32(AnchorX64(width, parentDepth, parentCode)),
                Clamp32(BoxTop64(parentDepth) + kBoxHeight));
}

CPoint LayoutEdgeEnd(uint32_t width, int32_t depth, int32_t code) {
  return CPoint(LayoutAnchorX(width, depth, code), Clamp32(BoxTop64(depth)));
}

CRect LayoutHintRect(const CRect& client) {
  CRect r = client;
  r.top = Clamp32(int64_t(client.bottom) - kHintHeight);
  return r;
}
