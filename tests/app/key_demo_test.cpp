// The keyboard demonstration: announcements with their preview, completions, Enter; the
// draws of rand() and the view's messages to its window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/KeyDemo.h"
#include "app/StepDemo.h"
#include "app/ViewNode.h"
#include "app/Visualizer.h"
#include "app/resource.h"
#include "app_test_support.h"

namespace {

using Ops = std::vector<std::string>;
using Log = std::vector<std::string>;

constexpr unsigned kSeed = 2024;

std::string InsertText(int key) {
  return "textout 10,560 \"About to insert " + std::to_string(key) + "(Press INSERT to finish)\"";
}
std::string DeleteText(int key) {
  return "textout 10,560 \"About to delete " + std::to_string(key) + "(Press DELETE to finish)\"";
}
std::string Frame(const CRect& r) {
  return "rect " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + " pen=0000FF hollow";
}

class KeyDemoTest : public ViewTest {
 protected:
  // The first of the generator's next draws, modulo 64, that is (present) or is not in the
  // current tree; the generator is then seeded again, so the view sees the same draws.
  int Predict(bool present) {
    srand(kSeed);
    for (int n = 0; n < 64; ++n) {
      const int key = rand() % 64;
      if ((tree_find(g_tree, key, nullptr) != nullptr) == present) {
        srand(kSeed);
        return key;
      }
    }
    ADD_FAILURE() << "no key within 64 draws";
    return -1;
  }
  void Press(UINT code) { Key(WM_KEYDOWN, code); }
  void PoolTreeWith(std::initializer_list<int32_t> keys) {
    ASSERT_TRUE(CreatePoolTree());
    for (int32_t key : keys) tree_insert(g_tree, key, 0);
  }
  Log Effects() {  // the log without the default processing
    Log effects;
    for (const std::string& entry : m_host.log)
      if (entry.rfind("default", 0) != 0) effects.push_back(entry);
    m_host.log.clear();
    return effects;
  }
  Ops& Preview() { return m_host.clientDC.ops; }
};

TEST_F(KeyDemoTest, FirstInsertMakesAPoolTreeAndTheSecondInsertsTheRoot) {
  const int key = (srand(kSeed), rand() % 64);
  srand(kSeed);
  Press(VK_INSERT);
  ASSERT_NE(g_tree, nullptr);
  EXPECT_EQ(g_tree->alloc_node, AllocPoolNode);
  EXPECT_EQ(g_pendingKey, key);
  EXPECT_EQ(Preview(), Ops{InsertText(key)});  // an empty tree: the text alone, no frame
  EXPECT_EQ(Effects(), (Log{"getdc", "releasedc"}));
  Press(VK_INSERT);
  EXPECT_EQ(g_tree->root, &g_pool[key]);
  EXPECT_EQ(Effects(), Log{"invalidate erase"});
  EXPECT_EQ(Preview().size(), 1u);
}

TEST_F(KeyDemoTest, PreviewsFrameTheNodeConcernedAndRestoreTheSurface) {
  PoolTreeWith({20, 10, 40});
  Paint();
  const int gone = Predict(true);
  Press(VK_DELETE);
  EXPECT_EQ(Preview(), (Ops{DeleteText(gone), Frame(g_pool[gone].box)}));
  EXPECT_EQ(m_host.clientDC.GetCurrentPen().GetColor(), RGB(0, 0, 0));
  EXPECT_FALSE(m_host.clientDC.GetCurrentBrush().IsHollow());
  Press(VK_DELETE);
  EXPECT_EQ(tree_find(g_tree, gone, nullptr), nullptr);
  EXPECT_EQ(NodeCount(g_tree), 2);

  Preview().clear();
  const int added = Predict(false);
  TreeNode* parent = tree_find_last(g_tree, added);
  Press(VK_INSERT);
  EXPECT_EQ(Preview(), (Ops{InsertText(added), Frame(AsViewNode(parent)->box)}));
}

TEST_F(KeyDemoTest, TheOtherKeyEndsTheAnnouncementWithoutChange) {
  PoolTreeWith({7, 3});
  const int present = Predict(true);
  Press(VK_DELETE);
  EXPECT_EQ(g_pendingKey, present);
  Press(VK_INSERT);  // the key is present: nothing inserted, a repaint, idle again
  EXPECT_EQ(KeysOf(g_tree), "3 7");
  EXPECT_EQ(Effects(), (Log{"getdc", "releasedc", "invalidate erase"}));
  const int absent = Predict(false);
  Press(VK_INSERT);  // idle: a new announcement
  EXPECT_EQ(g_pendingKey, absent);
  Press(VK_DELETE);  // absent: nothing removed
  EXPECT_EQ(KeysOf(g_tree), "3 7");
  EXPECT_EQ(Effects(), (Log{"getdc", "releasedc", "invalidate erase"}));
}

TEST_F(KeyDemoTest, NoAnnouncementAfter64UnsuitableDraws) {
  // Drawn afterwards: the 65th value of the sequence, so exactly 64 draws were made.
  srand(kSeed);
  for (int n = 0; n < 64; ++n) rand();
  const int next = rand();

  Press(VK_DELETE);  // no tree: nothing at all, no draw
  EXPECT_EQ(g_tree, nullptr);
  ASSERT_TRUE(CreatePoolTree());
  srand(kSeed);
  Press(VK_DELETE);  // an empty tree: no key to delete
  EXPECT_EQ(rand(), next);

  for (int32_t key = 0; key < 64; ++key) tree_insert(g_tree, key, 0);
  srand(kSeed);
  Press(VK_INSERT);  // every key present
  EXPECT_EQ(rand(), next);
  EXPECT_EQ(g_pendingKey, -1);
  EXPECT_TRUE(Preview().empty());
  EXPECT_EQ(Effects(), Log{});
  Press(VK_DELETE);  // still idle: this announces
  EXPECT_EQ(Preview().size(), 2u);
}

TEST_F(KeyDemoTest, EnterDropsTheAnnouncementAndStartsAnEmptyPoolTree) {
  Click();  // a step tree of 256 keys
  Press(VK_INSERT);
  Key(WM_KEYDOWN, VK_RETURN);  // the key-down of Enter does nothing
  EXPECT_EQ(NodeCount(g_tree), kKeyCount);
  Key(WM_KEYUP, VK_RETURN);
  ASSERT_NE(g_tree, nullptr);
  EXPECT_EQ(g_tree->root, nullptr);
  EXPECT_EQ(g_tree->alloc_node, AllocPoolNode);
  EXPECT_EQ(g_stepCount, 1);
  Preview().clear();
  Press(VK_INSERT);  // idle: announces instead of completing
  EXPECT_EQ(Preview().size(), 1u);
  EXPECT_EQ(g_tree->root, nullptr);
}

TEST_F(KeyDemoTest, OnAStepTreeNodesComeFromItsOwnAllocatorAndTheFrameIsItsOwnNode) {
  WriteKeyFileText("1000\n");
  Click();  // a step tree holding 1000 alone
  const int added = Predict(false);
  Press(VK_INSERT);
  Press(VK_INSERT);
  TreeNode* node = tree_find(g_tree, added, nullptr);
  ASSERT_NE(node, nullptr);
  EXPECT_NE(node, &g_pool[added]);
  Paint();
  Preview().clear();
  // The pool slot of the key was never painted; the frame is the tree's node of the key.
  ASSERT_EQ(Predict(true), added);
  Press(VK_DELETE);
  ASSERT_EQ(g_pendingKey, added);
  EXPECT_EQ(Preview(), (Ops{DeleteText(added), Frame(AsViewNode(node)->box)}));
  EXPECT_NE(AsViewNode(node)->box, CRect());
  Press(VK_DELETE);  // the node is freed (the sanitizer build would see a leak)
  EXPECT_EQ(KeysOf(g_tree), "1000");
}

TEST_F(KeyDemoTest, ACompletionInvalidatesAndTheNextAnnouncementDrawsAfterIt) {
  // The repaint that the completion asked for comes after the new preview and covers it.
  Press(VK_INSERT);
  Press(VK_INSERT);
  Press(VK_INSERT);
  EXPECT_EQ(Effects(), (Log{"getdc", "releasedc", "invalidate erase", "getdc", "releasedc"}));
}

struct HandlerCase {
  UINT message;
  WPARAM code;
  Log log;
};

TEST_F(KeyDemoTest, HandlersRunTheDefaultProcessingFirstAndRepaintAfterChanges) {
  // The default processing of a message, as the host logs it (every message has lParam 1).
  auto base = [](UINT message, WPARAM code) {
    return "default " + std::to_string(message) + " " + std::to_string(code) + " 1";
  };
  const HandlerCase cases[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON, {base(WM_LBUTTONDOWN, MK_LBUTTON), "invalidate erase"}},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, {base(WM_LBUTTONDBLCLK, MK_LBUTTON), "invalidate erase"}},
      {WM_CHAR, ' ', {base(WM_CHAR, ' '), "invalidate erase"}},
      {WM_CHAR, 'a', {base(WM_CHAR, 'a')}},
      {WM_COMMAND, ID_VIEW_TREE, {"invalidate erase"}},
      {WM_KEYDOWN, VK_DELETE, {base(WM_KEYDOWN, VK_DELETE), "getdc", "releasedc"}},
      {WM_KEYDOWN, VK_RETURN, {base(WM_KEYDOWN, VK_RETURN)}},
      {WM_KEYUP, VK_INSERT, {base(WM_KEYUP, VK_INSERT)}},
      {WM_KEYUP, VK_RETURN, {base(WM_KEYUP, VK_RETURN), "invalidate erase"}},
      {WM_KEYDOWN, VK_INSERT, {base(WM_KEYDOWN, VK_INSERT), "getdc", "releasedc"}},
  };
  std::string keys;  // every key from 0 to 63, so that a deletion always finds one
  for (int key = 0; key < 64; ++key) keys += std::to_string(key) + "\n";
  WriteKeyFileText(keys);
  for (const HandlerCase& c : cases) {
    m_host.log.clear();
    m_view->SendMessage(c.message, c.code, 1);
    EXPECT_EQ(m_host.log, c.log) << "message " << c.message << " code " << c.code;
  }
}

}  // namespace

namespace {

// What a screen reader hears of the view after each input: the tree, and the announcement
// while it waits for its completion.
TEST_F(KeyDemoTest, ScreenReaderHearsTheTreeAndThePendingAnnouncement) {
  auto name = [this] { return m_view->GetAccessibleName(); };
  auto description = [this] { return m_view->GetAccessibleDescription(); };
  EXPECT_EQ("AVL 树：0 个结点", name());  // no tree yet
  EXPECT_EQ("", description());

  PoolTreeWith({20, 10, 40});
  EXPECT_EQ("AVL 树：3 个结点，根 20", name());
  const int gone = Predict(true);
  Press(VK_DELETE);
  EXPECT_EQ("About to delete " + std::to_string(gone) + "(Press DELETE to finish)", description());
  Paint();  // a repaint erases the preview, not the announcement
  EXPECT_NE("", description());
  Press(VK_DELETE);
  EXPECT_EQ("", description());
  EXPECT_EQ(2, NodeCount(g_tree));
  EXPECT_EQ("AVL 树：2 个结点，根 " + std::to_string(g_tree->root->key), name());

  const int added = Predict(false);
  Press(VK_INSERT);
  EXPECT_EQ("About to insert " + std::to_string(added) + "(Press INSERT to finish)", description());
  Key(WM_KEYUP, VK_RETURN);  // Enter drops it
  EXPECT_EQ("", description());
  EXPECT_EQ("AVL 树：0 个结点", name());
}

}  // namespace
