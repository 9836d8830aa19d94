#include "fuzz/view_driver.h"

#include <sanitizer/allocator_interface.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/KeyDemo.h"
#include "app/StepDemo.h"
#include "app/ViewNode.h"
#include "app/Visualizer.h"
#include "app/resource.h"
#include "platform/object.h"
#include "tests/support/tree_support.h"
#include "tests/support/view_state.h"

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

// The node rules of the two kinds of tree, for the invariant checker.
const char* PoolNodeRule(const Tree*, const TreeNode* node, void*) {
  if (node->key < 0 || node->key >= kPoolSize || node != &g_pool[node->key])
    return "pool tree node is not its pool slot";
  return nullptr;
}

const char* StepNodeRule(const Tree*, const TreeNode* node, void*) {
  if (InPool(node)) return "step tree holds a pool slot";
  // The address sanitizer stops the run with its own report when node is not the start of a
  // live block of its heap (one look-up of the block where asking for ownership first took two).
  if (__sanitizer_get_allocated_size(node) != sizeof(ViewNode))
    return "step tree node is not a live ViewNode block";
  return nullptr;
}

int32_t BoxVisitor(TreeNode* node, void*) {
  const CRect& box = AsViewNode(node)->box;
  FUZZ_CHECK(box.Height() == 40 && box.Width() > 0 && box.Width() <= 90,
             "node %d kept box %d,%d,%d,%d", node->key, box.left, box.top, box.right, box.bottom);
  return 1;
}

bool IsStepRequest(Input input) {
  return input == Input::Click || input == Input::Space || input == Input::TreeCommand;
}

}  // namespace

// ---- What the surfaces draw ------------------------------------------------------------------

void DrawnWatch::Reset() { *this = DrawnWatch(); }

void DrawnWatch::See(const DrawOp& op) {
  switch (op.kind) {
    case DrawOp::Line:
      break;
    case DrawOp::Rectangle: {
      const CRect& rect = op.rect;
      if (op.pen->GetColor() == RGB(0, 0, 0) && !op.brush->IsHollow()) {
        FUZZ_CHECK(rect.Height() == 40 && rect.Width() > 0 && rect.Width() <= 90 &&
                       rect.top % 80 == 0 && rect.top >= 0 && rect.top / 80 < TREE_MAX_PATH,
                   "box %d,%d,%d,%d", rect.left, rect.top, rect.right, rect.bottom);
        ++boxes;
      } else {
        ++frames;
        lastFrame = rect;
        lastFrameBlueHollow = op.pen->GetColor() == RGB(0, 0, 255) &&
                              op.pen->GetStyle() == PS_SOLID && op.pen->GetWidth() == 1 &&
                              op.brush->IsHollow();
      }
      break;
    }
    case DrawOp::Text:
      FUZZ_CHECK(op.length >= 0 && op.format == (DT_CENTER | DT_SINGLELINE), "text flags %u",
                 op.format);
      // Compared as it comes rather than copied: a paint draws a text for every node.
      lastTextIsHint = std::string_view(op.text, size_t(op.length)) == kHint;
      break;
    case DrawOp::TextOut:
      FUZZ_CHECK(op.length >= 0, "text length");
      lastTextOut = std::to_string(op.at.x) + "," + std::to_string(op.at.y) + " " +
                    std::string(op.text, size_t(op.length));
      break;
  }
}

// ---- The driver -------------------------------------------------------------------------------

const char* InputName(Input input) {
  static const char* const names[] = {"click",  "dblclick", "space", "char",  "tree",  "insert",
                                      "delete", "enter",    "key",   "paint", "resize"};
  return names[int(input)];
}

ViewDriver::ViewDriver() {
  // Long runs: nothing is logged or kept, every primitive goes to the checks as it comes.
  m_host.keepLog = false;
  m_host.printer.keepOps = false;
  m_paint.keepOps = false;
  m_preview.keepOps = false;
  m_paint.onDraw = [this](const DrawOp& op) { m_painted.See(op); };
  m_preview.onDraw = [this](const DrawOp& op) { m_previewed.See(op); };
  m_host.paintSurface = &m_paint;
  m_host.clientSurface = &m_preview;
  m_view = static_cast<CVeltromView*>(RuntimeClassOf<CVeltromView>()->CreateObject());
  FUZZ_CHECK(m_view, "no view");
  m_view->AttachHost(&m_host);
  m_view->OnInitialUpdate();
  CheckTree();
  m_print = Fingerprint();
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

Input ViewDriver::Step(FuzzInput& in) {
  const Input input = Input(in.Byte() % uint8_t(Input::Count));
  Send(input, in);
  return input;
}

void ViewDriver::Send(Input input, FuzzInput& in) {
  // For the removal step's model (a double click always ends in a load step); the nodes are
  // counted only where a table needs them.
  const bool step = IsStepRequest(input);
  const Before before{g_stepCount, g_tree != nullptr, step ? NodeCount(g_tree) : 0,
                      step && TreeHoldsListKey(), m_host.invalidations};
  m_preview.Clear();
  m_previewed.Reset();
  Deliver(input, in);
  CheckHost();
  const uint64_t print = Fingerprint();
  const Outcome outcome{print == m_print, m_host.invalidations != before.invalidations};
  CheckStepTable(input, before, outcome);
  CheckKeyTable(input, before, outcome);
  CheckPreviewGaveBackPenAndBrush();
  // The invariants hold as long as the tree is the one last checked: an input that leaves
  // it as it was (same nodes, links, heights, keys, values, owners, record) needs no new
  // check, and reading it for the fingerprint lets the address sanitizer see a freed node.
  if (!outcome.unchanged) CheckTree();
  m_print = print;
}

// The messages of one input, as the window would send them.
void ViewDriver::Deliver(Input input, FuzzInput& in) {
  CVeltromView& view = *m_view;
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
      m_paint.Clear();
      m_painted.Reset();
      view.SendMessage(WM_PAINT);
      CheckPaint();
      break;
    case Input::Resize:
      Resize(in);
      break;
    case Input::Count:
      break;
  }
}

// Any width from 0 up, small ones most often; heights below the hint's 20 pixels too.
void ViewDriver::Resize(FuzzInput& in) {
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
}

// Every surface given back, the host used as its interface says, every invalidation erasing.
void ViewDriver::CheckHost() {
  FUZZ_CHECK(m_host.clientDCs == 0, "a client surface was not given back");
  FUZZ_CHECK(m_host.fault.empty(), "%s", m_host.fault.c_str());
  FUZZ_CHECK(m_host.unerased == 0, "invalidation without erase");
}

// The step demonstration's table: every step request and double click repaints and counts;
// a load step builds the list's distinct keys, a removal step that finds a key of the list
// removes one node, and a step with nothing to do changes nothing. Inputs outside both
// demonstrations change nothing.
void ViewDriver::CheckStepTable(Input input, const Before& before, const Outcome& outcome) {
  if (IsStepRequest(input) || input == Input::DoubleClick) {
    FUZZ_CHECK(outcome.invalidated, "%s did not repaint", InputName(input));
    const int32_t expected = input == Input::DoubleClick       ? 1
                             : before.stepCount < kStepStop ? before.stepCount + 1
                                                             : kStepStop;
    FUZZ_CHECK(g_stepCount == expected, "%s: step count %d after %d", InputName(input),
               g_stepCount, before.stepCount);
    const int nodes = NodeCount(g_tree);
    if (g_stepCount == 1) {
      FUZZ_CHECK(g_tree && g_tree->alloc_node == AllocViewNode, "a load step made no step tree");
      FUZZ_CHECK(nodes == DistinctListKeys(), "load step: %d nodes for %d distinct keys", nodes,
                 DistinctListKeys());
    } else if (g_stepCount < kStepStop) {
      FUZZ_CHECK(nodes == before.nodes - (before.heldListKey ? 1 : 0),
                 "removal step: %d nodes, before %d", nodes, before.nodes);
    } else {
      FUZZ_CHECK(outcome.unchanged, "a step with nothing to do changed the tree");
    }
  } else if (input != Input::Insert && input != Input::Delete && input != Input::Enter) {
    FUZZ_CHECK(g_stepCount == before.stepCount && outcome.unchanged, "%s changed the tree",
               InputName(input));
  }
}

// The keyboard demonstration's table: Enter makes an empty pool tree; INSERT and DELETE
// announce a key or complete the announcement that waits.
void ViewDriver::CheckKeyTable(Input input, const Before& before, const Outcome& outcome) {
  if (input == Input::Enter) {
    FUZZ_CHECK(outcome.invalidated && g_tree && !g_tree->root && g_tree->alloc_node == AllocPoolNode,
               "Enter did not make an empty pool tree");
    FUZZ_CHECK(g_stepCount == before.stepCount, "Enter changed the step count");
    m_pending = false;
    return;
  }
  if (input != Input::Insert && input != Input::Delete) return;
  const bool inserting = input == Input::Insert;
  FUZZ_CHECK(g_stepCount == before.stepCount, "%s changed the step count", InputName(input));
  if (!before.hadTree && inserting) {
    FUZZ_CHECK(g_tree && g_tree->alloc_node == AllocPoolNode, "INSERT made no pool tree");
    m_pending = false;
  }
  const bool present = g_tree && tree_find(g_tree, g_pendingKey, nullptr);
  if (!g_tree) {
    FUZZ_CHECK(!outcome.invalidated && m_preview.Count(DrawOp::TextOut) == 0,
               "DELETE without a tree acted");
  } else if (m_pending) {
    // A completion: the key ends up in the tree (insert) or out of it (delete).
    FUZZ_CHECK(outcome.invalidated && m_preview.Count(DrawOp::TextOut) == 0,
               "%s did not complete", InputName(input));
    FUZZ_CHECK(present == inserting, "%s completion left key %d %s", InputName(input),
               g_pendingKey, present ? "in" : "out");
    m_pending = false;
  } else if (m_preview.Count(DrawOp::TextOut)) {
    CheckAnnouncement(inserting, before.hadTree, outcome, present);
    m_pending = true;
  } else {
    FUZZ_CHECK(!outcome.invalidated && (before.hadTree ? outcome.unchanged : NodeCount(g_tree) == 0),
               "%s without announcement acted", InputName(input));
  }
}

// An announcement: a key of 0 to 63 absent (insert) or present (delete), and its preview,
// which names the key and frames its node (or the node it would go under) in blue.
void ViewDriver::CheckAnnouncement(bool inserting, bool hadTree, const Outcome& outcome,
                                   bool present) {
  const char* name = inserting ? "insert" : "delete";
  FUZZ_CHECK(!outcome.invalidated && g_pendingKey >= 0 && g_pendingKey < kPoolSize &&
                 present != inserting && (hadTree ? outcome.unchanged : NodeCount(g_tree) == 0),
             "%s announced key %d", name, g_pendingKey);
  char text[80];
  std::snprintf(text, sizeof text, "10,%d About to %s %d(Press %s to finish)",
                m_host.client.bottom - 40, name, g_pendingKey, inserting ? "INSERT" : "DELETE");
  FUZZ_CHECK(m_previewed.lastTextOut == text, "preview text \"%s\"",
             m_previewed.lastTextOut.c_str());
  TreeNode* framed = inserting ? tree_find_last(g_tree, g_pendingKey)
                               : tree_find(g_tree, g_pendingKey, nullptr);
  FUZZ_CHECK(m_previewed.frames == (framed ? 1 : 0), "preview frames %d", m_previewed.frames);
  if (framed) {
    const CRect& box = AsViewNode(framed)->box;
    const CRect& got = m_previewed.lastFrame;
    FUZZ_CHECK(m_previewed.lastFrameBlueHollow && got.left == box.left && got.top == box.top &&
                   got.right == box.right && got.bottom == box.bottom,
               "preview frame is not the node's box in blue");
  }
}

// The preview gives the surface back its pen and brush.
void ViewDriver::CheckPreviewGaveBackPenAndBrush() {
  FUZZ_CHECK(m_preview.GetCurrentPen().GetColor() == RGB(0, 0, 0) &&
                 !m_preview.GetCurrentBrush().IsHollow(),
             "the client surface keeps the preview's pen or brush");
}

uint64_t ViewDriver::Fingerprint() {
  if (!g_tree) return 0;
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](uint64_t word) { hash = (hash ^ word) * 1099511628211ull; };
  mix(uint64_t(uintptr_t(g_tree)));
  mix(uint64_t(uintptr_t(g_tree->root)));
  mix(uint64_t(g_tree->allow_replace));
  struct Visit {
    static void Node(const TreeNode* node, decltype(mix)& mix) {
      if (!node) return;
      // The fields are folded by independent multiplications by odd numbers, so that a
      // change to any one of them changes the word, and only the word goes through the
      // chain: one step per node instead of six, after every input.
      mix(uint64_t(uintptr_t(node)) * 0x9E3779B97F4A7C15ull ^
          uint64_t(uintptr_t(node->left)) * 0xC2B2AE3D27D4EB4Full ^
          uint64_t(uintptr_t(node->right)) * 0x165667B19E3779F9ull ^
          uint64_t(uintptr_t(node->owner)) * 0xD6E8FEB86659FD93ull ^
          ((uint64_t(uint32_t(node->key)) << 32) | uint32_t(node->height)) * 0xFF51AFD7ED558CCDull ^
          uint64_t(node->value) * 0xC4CEB9FE1A85EC53ull);
      Node(node->left, mix);
      Node(node->right, mix);
    }
  };
  Visit::Node(g_tree->root, mix);
  return hash;
}

void ViewDriver::CheckTree() {
  if (!g_tree) return;
  NodeRule rule;
  if (g_tree->alloc_node == AllocPoolNode) {
    FUZZ_CHECK(g_tree->release_node == ReleasePoolNode, "pool tree without the pool's release");
    rule = PoolNodeRule;
  } else {
    FUZZ_CHECK(g_tree->alloc_node == AllocViewNode && g_tree->release_node != ReleasePoolNode,
               "g_tree is neither a step tree nor a pool tree");
    rule = StepNodeRule;
  }
  FUZZ_CHECK(g_tree->compare_keys == DefaultCompare() && g_tree->allow_replace == 0,
             "g_tree has another order or replaces keys");
  FUZZ_CHECK(__sanitizer_get_ownership(g_tree) &&
                 __sanitizer_get_allocated_size(g_tree) == sizeof(Tree),
             "g_tree is not a live Tree record");
  const std::string error = check_tree(g_tree, nullptr, rule);
  FUZZ_CHECK(error.empty(), "g_tree: %s", error.c_str());
}

void ViewDriver::CheckPaint() {
  const int nodes = NodeCount(g_tree);
  const int lines = m_paint.Count(DrawOp::Line), texts = m_paint.Count(DrawOp::Text);
  FUZZ_CHECK(m_painted.boxes == nodes && lines == (nodes ? nodes - 1 : 0) && texts == nodes + 1 &&
                 m_painted.frames == 0,
             "paint of %d nodes drew %d boxes, %d lines, %d texts", nodes, m_painted.boxes, lines,
             texts);
  FUZZ_CHECK(m_painted.lastTextIsHint, "the paint did not end with the hint");
  if (g_tree) tree_walk_preorder(g_tree->root, BoxVisitor, nullptr);
}
