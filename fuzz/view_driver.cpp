#include "fuzz/view_driver.h"

#include <sanitizer/allocator_interface.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "app/KeyDemo.h"
#include "app/StepDemo.h"
#include "app/ViewNode.h"
#include "app/Visualizer.h"
#include "app/resource.h"
#include "platform/object.h"

namespace {

const char kHint[] = "Click to step, Double Click to reset";
constexpr int32_t kStepStop = kKeyCount + 2;  // 258: the count goes no further

bool InPool(const TreeNode* node) {
  const auto* p = reinterpret_cast<const char*>(node);
  const auto* begin = reinterpret_cast<const char*>(&g_pool[0]);
  const auto* end = reinterpret_cast<const char*>(&g_pool[kPoolSize]);
  return p >= begin && p < end;
}

TreeCompareFn DefaultCompare() {
  Tree tree;
  tree_init(&tree);
  return tree.compare_keys;
}

enum class Kind { Step, Pool };

// Checks the subtree under node against the bounds lo and hi; returns its height and counts
// its nodes.
int32_t CheckSubtree(const Tree* tree, Kind kind, TreeNode* node, const TreeNode* lo,
                     const TreeNode* hi, int depth, int* count) {
  if (!node) return 0;
  FUZZ_CHECK(depth < TREE_MAX_PATH, "tree deeper than 32 levels");
  FUZZ_CHECK(node->owner == tree, "node %d of another tree", node->key);
  if (kind == Kind::Pool) {
    FUZZ_CHECK(node->key >= 0 && node->key < kPoolSize && node == &g_pool[node->key],
               "pool tree node %d is not its pool slot", node->key);
  } else {
    FUZZ_CHECK(!InPool(node), "step tree holds pool slot %d", node->key);
    FUZZ_CHECK(__sanitizer_get_ownership(node) &&
                   __sanitizer_get_allocated_size(node) == sizeof(ViewNode),
               "step tree node %d is not a live ViewNode block", node->key);
  }
  if (lo) FUZZ_CHECK(tree->compare_keys(lo->key, node->key) < 0, "order at %d", node->key);
  if (hi) FUZZ_CHECK(tree->compare_keys(node->key, hi->key) < 0, "order at %d", node->key);
  const int32_t hl = CheckSubtree(tree, kind, node->left, lo, node, depth + 1, count);
  const int32_t hr = CheckSubtree(tree, kind, node->right, node, hi, depth + 1, count);
  FUZZ_CHECK(node->height == 1 + (hl > hr ? hl : hr), "height at %d", node->key);
  FUZZ_CHECK(hl - hr <= 1 && hr - hl <= 1, "balance at %d", node->key);
  ++*count;
  return node->height;
}

int32_t CountVisitor(TreeNode*, void* count) {
  ++*static_cast<int*>(count);
  return 1;
}

int32_t BoxVisitor(TreeNode* node, void*) {
  const CRect& box = AsViewNode(node)->box;
  FUZZ_CHECK(box.Height() == 40 && box.Width() > 0 && box.Width() <= 90,
             "node %d kept box %d,%d,%d,%d", node->key, box.left, box.top, box.right, box.bottom);
  return 1;
}

bool HoldsListKey() {
  if (!g_tree) return false;
  for (int32_t key : g_keys)
    if (tree_find(g_tree, key, nullptr)) return true;
  return false;
}

int DistinctListKeys() { return int(std::set<int32_t>(g_keys, g_keys + kKeyCount).size()); }

bool IsStepRequest(Input input) {
  return input == Input::Click || input == Input::Space || input == Input::TreeCommand;
}

}  // namespace

// ---- Surfaces and host ----------------------------------------------------------------------

void CheckingDC::Reset() {
  lines = boxes = frames = texts = textOuts = 0;
  lastFrame = CRect();
  lastFrameBlueHollow = false;
  lastTextOut.clear();
  lastText.clear();
}

void CheckingDC::DrawLine(CPoint, CPoint) { ++lines; }

void CheckingDC::DrawRectangle(const CRect& rect) {
  const bool plain = GetCurrentPen().GetColor() == RGB(0, 0, 0) && !GetCurrentBrush().IsHollow();
  if (plain) {
    FUZZ_CHECK(rect.Height() == 40 && rect.Width() > 0 && rect.Width() <= 90 &&
                   rect.top % 80 == 0 && rect.top >= 0 && rect.top / 80 < TREE_MAX_PATH,
               "box %d,%d,%d,%d", rect.left, rect.top, rect.right, rect.bottom);
    ++boxes;
  } else {
    ++frames;
    lastFrame = rect;
    lastFrameBlueHollow = GetCurrentPen().GetColor() == RGB(0, 0, 255) &&
                          GetCurrentPen().GetStyle() == PS_SOLID &&
                          GetCurrentPen().GetWidth() == 1 && GetCurrentBrush().IsHollow();
  }
}

int CheckingDC::DrawTextIn(const char* text, int length, const CRect&, UINT format) {
  FUZZ_CHECK(length >= 0 && format == (DT_CENTER | DT_SINGLELINE), "text flags %u", format);
  ++texts;
  lastText.assign(text, size_t(length));
  return 16;
}

void CheckingDC::DrawTextAt(CPoint topLeft, const char* text, int length) {
  FUZZ_CHECK(length >= 0, "text length");
  ++textOuts;
  lastTextOut = std::to_string(topLeft.x) + "," + std::to_string(topLeft.y) + " " +
                std::string(text, size_t(length));
}

void DriverHost::Invalidate(bool erase) {
  FUZZ_CHECK(erase, "invalidation without erase");
  invalid = true;
  ++invalidations;
}

CDC* DriverHost::GetClientDC() {
  ++clientDCs;
  return &clientDC;
}

void DriverHost::ReleaseClientDC(CDC* dc) {
  FUZZ_CHECK(dc == &clientDC && clientDCs > 0, "a surface given back that was not handed out");
  --clientDCs;
}

CDC* DriverHost::BeginPaint() {
  paintDC.Reset();
  return &paintDC;
}

void DriverHost::EndPaint(CDC* dc) {
  FUZZ_CHECK(dc == &paintDC, "a paint ended on another surface");
  invalid = false;
}

// ---- The driver -------------------------------------------------------------------------------

const char* InputName(Input input) {
  static const char* const names[] = {"click",  "dblclick", "space", "char",  "tree",  "insert",
                                      "delete", "enter",    "key",   "paint", "resize"};
  return names[int(input)];
}

void ResetProcessState() {
  ReleaseCurrentTree();
  g_stepCount = 0;
  g_pendingKey = -1;
  for (ViewNode& slot : g_pool) slot = ViewNode();
  for (int32_t& key : g_keys) key = 0;
  std::srand(1);
}

ViewDriver::ViewDriver() {
  m_view = static_cast<CVeltromView*>(RuntimeClassOf<CVeltromView>()->CreateObject());
  FUZZ_CHECK(m_view, "no view");
  m_view->AttachHost(&m_host);
  m_view->OnInitialUpdate();
}

ViewDriver::~ViewDriver() { Destroy(); }

void ViewDriver::Destroy() {
  if (!m_view) return;
  m_view->SendMessage(WM_DESTROY);
  FUZZ_CHECK(g_tree == nullptr, "the destroy handler left a tree");
  m_view->AttachHost(nullptr);
  delete m_view;
  m_view = nullptr;
}

int ViewDriver::NodeCount() {
  int count = 0;
  if (g_tree) tree_walk_preorder(g_tree->root, CountVisitor, &count);
  return count;
}

Input ViewDriver::Step(FuzzInput& in) {
  const Input input = Input(in.Byte() % uint8_t(Input::Count));
  Send(input, in);
  return input;
}

void ViewDriver::Send(Input input, FuzzInput& in) {
  CVeltromView& view = *m_view;
  const int32_t countBefore = g_stepCount;
  const bool hadTree = g_tree != nullptr;
  const int nodesBefore = NodeCount();
  const bool heldListKey = (IsStepRequest(input) || input == Input::DoubleClick) && HoldsListKey();
  const int invalidationsBefore = m_host.invalidations;
  m_host.clientDC.Reset();

  switch (input) {
    case Input::Click: {
      const int32_t x = in.Byte();
      view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, in.Byte()));
      view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
      break;
    }
    case Input::DoubleClick:
      view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
      view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
      view.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
      view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
      break;
    case Input::Space:
      view.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
      view.SendMessage(WM_CHAR, 32, 1);
      view.SendMessage(WM_KEYUP, VK_SPACE, 1);
      break;
    case Input::OtherChar: {
      const uint8_t c = in.Byte();
      view.SendMessage(WM_CHAR, c == 32 ? 33 : c, 1);
      break;
    }
    case Input::TreeCommand:
      view.SendMessage(WM_COMMAND, ID_VIEW_TREE);
      break;
    case Input::Insert:
    case Input::Delete: {
      // The key pressed, and released unless the input holds it down (auto-repeat).
      const WPARAM key = input == Input::Insert ? VK_INSERT : VK_DELETE;
      const uint8_t how = in.Byte();
      view.SendMessage(WM_KEYDOWN, key, MAKELPARAM(1 + how % 3, 0));
      if (how & 0x80) view.SendMessage(WM_KEYUP, key, 1);
      break;
    }
    case Input::Enter:
      view.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
      view.SendMessage(WM_KEYUP, VK_RETURN, 1);
      break;
    case Input::OtherKey: {
      uint8_t key = in.Byte();
      if (key == VK_INSERT || key == VK_DELETE || key == VK_RETURN) key = VK_SHIFT;
      view.SendMessage(WM_KEYDOWN, key, 1);
      view.SendMessage(WM_KEYUP, key, 1);
      break;
    }
    case Input::Paint:
      view.SendMessage(WM_PAINT);
      CheckPaint();
      break;
    case Input::Resize: {
      // Any width from 0 up, small ones most often; heights below the hint's 20 pixels too.
      const uint8_t kind = in.Byte();
      int32_t width;
      switch (kind % 4) {
        case 0: width = in.Byte(); break;
        case 1: width = in.U16(); break;
        case 2: width = int32_t(in.U32() & 0x7FFFFFFF); break;
        default: width = 2000 - in.Byte() * 4; break;
      }
      const int32_t height = kind & 0x80 ? in.Byte() % 32 : 200 + in.U16() % 2000;
      m_host.client = CRect(0, 0, width, height);
      break;
    }
    case Input::Count:
      break;
  }
  FUZZ_CHECK(m_host.clientDCs == 0, "a client surface was not given back");

  // The step demonstration's table.
  const bool invalidated = m_host.invalidations != invalidationsBefore;
  if (IsStepRequest(input) || input == Input::DoubleClick) {
    FUZZ_CHECK(invalidated, "%s did not repaint", InputName(input));
    const int32_t expected =
        input == Input::DoubleClick ? 1 : countBefore < kStepStop ? countBefore + 1 : kStepStop;
    FUZZ_CHECK(g_stepCount == expected, "%s: step count %d after %d", InputName(input),
               g_stepCount, countBefore);
    if (g_stepCount == 1) {
      FUZZ_CHECK(g_tree && g_tree->alloc_node == AllocViewNode, "a load step made no step tree");
      FUZZ_CHECK(NodeCount() == DistinctListKeys(), "load step: %d nodes for %d distinct keys",
                 NodeCount(), DistinctListKeys());
    } else if (g_stepCount < kStepStop) {
      FUZZ_CHECK(NodeCount() == nodesBefore - (heldListKey ? 1 : 0),
                 "removal step: %d nodes, before %d", NodeCount(), nodesBefore);
    } else {
      FUZZ_CHECK(NodeCount() == nodesBefore, "a step with nothing to do changed the tree");
    }
  } else if (input != Input::Insert && input != Input::Delete && input != Input::Enter) {
    FUZZ_CHECK(g_stepCount == countBefore && NodeCount() == nodesBefore,
               "%s changed the tree", InputName(input));
  }

  // The keyboard demonstration's table.
  if (input == Input::Enter) {
    FUZZ_CHECK(invalidated && g_tree && !g_tree->root && g_tree->alloc_node == AllocPoolNode,
               "Enter did not make an empty pool tree");
    FUZZ_CHECK(g_stepCount == countBefore, "Enter changed the step count");
    m_pending = false;
  } else if (input == Input::Insert || input == Input::Delete) {
    const bool inserting = input == Input::Insert;
    FUZZ_CHECK(g_stepCount == countBefore, "%s changed the step count", InputName(input));
    if (!hadTree && inserting) {
      FUZZ_CHECK(g_tree && g_tree->alloc_node == AllocPoolNode, "INSERT made no pool tree");
      m_pending = false;
    }
    const bool present = g_tree && tree_find(g_tree, g_pendingKey, nullptr);
    if (!g_tree) {
      FUZZ_CHECK(!invalidated && m_host.clientDC.textOuts == 0, "DELETE without a tree acted");
    } else if (m_pending) {
      // A completion: the key ends up in the tree (insert) or out of it (delete).
      FUZZ_CHECK(invalidated && m_host.clientDC.textOuts == 0, "%s did not complete",
                 InputName(input));
      FUZZ_CHECK(present == inserting, "%s completion left key %d %s", InputName(input),
                 g_pendingKey, present ? "in" : "out");
      m_pending = false;
    } else if (m_host.clientDC.textOuts) {
      // An announcement: a key of 0 to 63 absent (insert) or present (delete), and its preview.
      FUZZ_CHECK(!invalidated && g_pendingKey >= 0 && g_pendingKey < kPoolSize &&
                     present != inserting && NodeCount() == nodesBefore,
                 "%s announced key %d", InputName(input), g_pendingKey);
      char text[80];
      std::snprintf(text, sizeof text, "10,%d About to %s %d(Press %s to finish)",
                    m_host.client.bottom - 40, inserting ? "insert" : "delete", g_pendingKey,
                    inserting ? "INSERT" : "DELETE");
      FUZZ_CHECK(m_host.clientDC.lastTextOut == text, "preview text \"%s\"",
                 m_host.clientDC.lastTextOut.c_str());
      TreeNode* framed = inserting ? tree_find_last(g_tree, g_pendingKey)
                                   : tree_find(g_tree, g_pendingKey, nullptr);
      FUZZ_CHECK(m_host.clientDC.frames == (framed ? 1 : 0), "preview frames %d",
                 m_host.clientDC.frames);
      if (framed) {
        const CRect& box = AsViewNode(framed)->box;
        const CRect& got = m_host.clientDC.lastFrame;
        FUZZ_CHECK(m_host.clientDC.lastFrameBlueHollow && got.left == box.left &&
                       got.top == box.top && got.right == box.right && got.bottom == box.bottom,
                   "preview frame is not the node's box in blue");
      }
      m_pending = true;
    } else {
      FUZZ_CHECK(!invalidated && NodeCount() == nodesBefore, "%s without announcement acted",
                 InputName(input));
    }
  }
  // The preview gives the surface back its pen and brush.
  FUZZ_CHECK(m_host.clientDC.GetCurrentPen().GetColor() == RGB(0, 0, 0) &&
                 !m_host.clientDC.GetCurrentBrush().IsHollow(),
             "the client surface keeps the preview's pen or brush");

  CheckTree();
}

void ViewDriver::CheckTree() {
  if (!g_tree) return;
  Kind kind;
  if (g_tree->alloc_node == AllocPoolNode) {
    FUZZ_CHECK(g_tree->release_node == ReleasePoolNode, "pool tree without the pool's release");
    kind = Kind::Pool;
  } else {
    FUZZ_CHECK(g_tree->alloc_node == AllocViewNode && g_tree->release_node != ReleasePoolNode,
               "g_tree is neither a step tree nor a pool tree");
    kind = Kind::Step;
  }
  FUZZ_CHECK(g_tree->compare_keys == DefaultCompare() && g_tree->allow_replace == 0,
             "g_tree has another order or replaces keys");
  FUZZ_CHECK(__sanitizer_get_ownership(g_tree) &&
                 __sanitizer_get_allocated_size(g_tree) == sizeof(Tree),
             "g_tree is not a live Tree record");
  int count = 0;
  CheckSubtree(g_tree, kind, g_tree->root, nullptr, nullptr, 0, &count);
}

void ViewDriver::CheckPaint() {
  const CheckingDC& dc = m_host.paintDC;
  const int nodes = NodeCount();
  FUZZ_CHECK(dc.boxes == nodes && dc.lines == (nodes ? nodes - 1 : 0) && dc.texts == nodes + 1 &&
                 dc.frames == 0,
             "paint of %d nodes drew %d boxes, %d lines, %d texts", nodes, dc.boxes, dc.lines,
             dc.texts);
  FUZZ_CHECK(dc.lastText == kHint, "the paint did not end with the hint");
  if (g_tree) tree_walk_preorder(g_tree->root, BoxVisitor, nullptr);
}
