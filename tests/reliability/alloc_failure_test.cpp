// Memory running out under the program: zero_alloc, where every Tree record and every node of
// a step tree comes from, fails at its k-th call (that one alone, or that one and all later
// ones) while the view's handlers load the 256 keys, or at an INSERT. The view always shows
// a consistent tree (or none) and goes on; nothing crashes, and the sanitizer build sees no
// leak. The test executable links with --wrap=zero_alloc, so every call of the program's
// reaches the counting allocator below first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/KeyFile.h"
#include "app/VeltromView.h"
#include "app/Visualizer.h"
#include "platform/object.h"
#include "tests/support/fake_window.h"
#include "tests/support/tree_support.h"
#include "tests/support/view_state.h"

namespace {

struct Allocator {
  int calls = 0;
  int failAt = 0;       // 0: never
  bool onward = false;  // every call from failAt on fails
};
Allocator g_allocator;

}  // namespace

extern "C" void* __real_zero_alloc(uint32_t size);
extern "C" void* __wrap_zero_alloc(uint32_t size) {
  const int call = ++g_allocator.calls;
  if (g_allocator.failAt != 0 &&
      (call == g_allocator.failAt || (g_allocator.onward && call > g_allocator.failAt)))
    return nullptr;
  return __real_zero_alloc(size);
}

namespace {

class AllocFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDemonstrationState();
    g_allocator = Allocator();
    m_folder = MakeTempFolder("veltrom-alloc");
    ASSERT_NE(m_folder, "");
    setenv("VELTROM_DRIVE_A", m_folder.c_str(), 1);
    std::string keys;  // 256 distinct keys, none of them 0 to 63
    for (int n = 0; n < kKeyCount; ++n) keys += std::to_string(1000 + n * 7) + "\n";
    std::ofstream(m_folder + "/avl.txt", std::ios::binary) << keys;
    NewView();
  }
  void TearDown() override {
    g_allocator = Allocator();
    DestroyView();
    ResetDemonstrationState();
    unsetenv("VELTROM_DRIVE_A");
    std::remove((m_folder + "/avl.txt").c_str());
    rmdir(m_folder.c_str());
  }
  void NewView() {
    m_host = std::make_unique<FakeHost>();
    m_host->keepLog = false;
    m_host->paintDC.keepOps = false;
    m_view.reset(static_cast<CVeltromView*>(RuntimeClassOf<CVeltromView>()->CreateObject()));
    m_view->AttachHost(m_host.get());
  }
  void DestroyView() {
    m_view->SendMessage(WM_DESTROY);
    m_view->AttachHost(nullptr);
    m_view.reset();
  }
  void Click() { m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0); }
  void Press(UINT key) { m_view->SendMessage(WM_KEYDOWN, key, 1); }
  // What is on the screen after a paint: "" when the tree (if any) is sound and painted
  // whole, else what is wrong.
  std::string Screen() {
    m_host->invalid = false;
    m_view->SendMessage(WM_PAINT);
    const int nodes = NodeCount(g_tree);
    if (g_tree) {
      const std::string broken = check_tree(g_tree);
      if (!broken.empty()) return broken;
    }
    if (m_host->paintDC.Count(DrawOp::Rectangle) != nodes ||
        m_host->paintDC.Count(DrawOp::Line) != (nodes ? nodes - 1 : 0) ||
        m_host->paintDC.Count(DrawOp::Text) != nodes + 1)
      return "the paint does not show the " + std::to_string(nodes) + " nodes";
    return m_host->fault;
  }

  std::string m_folder;
  std::unique_ptr<FakeHost> m_host;
  std::unique_ptr<CVeltromView> m_view;
};

TEST_F(AllocFailureTest, ALoadWhoseAllocationFailsShowsTheTreeItCouldBuild) {
  // The load's calls: the Tree record first, then one node per key.
  for (bool onward : {false, true}) {
    for (int k = 1; k <= 1 + kKeyCount; ++k) {
      ResetDemonstrationState();
      NewView();
      g_allocator = Allocator{0, k, onward};
      Click();
      const int expected = k == 1 ? 0 : onward ? k - 2 : kKeyCount - 1;
      ASSERT_EQ(g_allocator.calls, k == 1 ? 1 : 1 + kKeyCount) << k;
      ASSERT_EQ(NodeCount(g_tree), expected) << "allocation " << k << (onward ? " on" : "");
      ASSERT_EQ(g_tree == nullptr, k == 1);
      // Without a Tree record the step did not count: the next click loads again.
      ASSERT_EQ(g_stepCount, k == 1 ? 0 : 1);
      ASSERT_EQ(Screen(), "") << "allocation " << k << (onward ? " on" : "");

      // Memory is back: the demonstration goes on, a removal or a load per click.
      g_allocator = Allocator();
      for (int step = 0; step < 3; ++step) {
        Click();
        ASSERT_EQ(Screen(), "") << "allocation " << k << ", step " << step;
      }
      ASSERT_EQ(NodeCount(g_tree), k == 1 ? kKeyCount - 2 : expected - 3 < 0 ? 0 : expected - 3);
      DestroyView();
      ASSERT_EQ(g_tree, nullptr);
    }
  }
  NewView();
}

TEST_F(AllocFailureTest, AnInsertWhoseNodeCannotBeHadLeavesTheTreeAsItWas) {
  Click();  // a step tree of the 256 keys
  ASSERT_EQ(NodeCount(g_tree), kKeyCount);
  Press(VK_INSERT);  // announces a key of 0 to 63: none of them is in the tree
  const int32_t key = g_pendingKey;
  ASSERT_GE(key, 0);
  const std::string before = tree_to_text(g_tree->root);
  const int invalidations = m_host->invalidations;

  g_allocator = Allocator{0, 1, false};
  Press(VK_INSERT);  // the completion: its node cannot be had
  EXPECT_EQ(g_allocator.calls, 1);
  EXPECT_EQ(tree_to_text(g_tree->root), before);
  EXPECT_EQ(m_host->invalidations, invalidations + 1);
  EXPECT_EQ(Screen(), "");

  g_allocator = Allocator();
  Press(VK_INSERT);  // idle again: a new announcement, then its completion
  Press(VK_INSERT);
  EXPECT_EQ(NodeCount(g_tree), kKeyCount + 1);
  EXPECT_EQ(Screen(), "");
}

TEST_F(AllocFailureTest, WithoutATreeRecordInsertAndEnterDoNothingUntilMemoryIsBack) {
  g_allocator = Allocator{0, 1, true};
  Press(VK_INSERT);  // no pool tree can be made
  EXPECT_EQ(g_tree, nullptr);
  EXPECT_EQ(Screen(), "");
  m_view->SendMessage(WM_KEYUP, VK_RETURN, 1);  // Enter: the same
  EXPECT_EQ(g_tree, nullptr);
  Click();  // a load without its record
  EXPECT_EQ(g_tree, nullptr);
  EXPECT_EQ(g_stepCount, 0);
  EXPECT_EQ(Screen(), "");

  g_allocator = Allocator();
  Press(VK_INSERT);
  Press(VK_INSERT);
  EXPECT_EQ(NodeCount(g_tree), 1);
  EXPECT_EQ(Screen(), "");
}

}  // namespace
