// The step demonstration: load, 256 removals in the order rand() gives, then nothing; the
// key file's part in it; reset and release of the tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/KeyDemo.h"
#include "app/StepDemo.h"
#include "app/Visualizer.h"
#include "app/resource.h"
#include "app_test_support.h"

namespace {

class StepTest : public ViewTest {
 protected:
  // A key file of 256 distinct numbers, negative ones among them; returns them.
  std::vector<int32_t> WriteDistinctKeys() {
    std::vector<int32_t> keys;
    std::string text;
    for (int n = 0; n < kKeyCount; ++n) {
      keys.push_back((n * 37) % 256 * 11 - 900);
      text += std::to_string(keys.back()) + "\n";
    }
    WriteKeyFileText(text);
    return keys;
  }
  std::string FileText() {
    std::ifstream in(KeyFilePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static std::string Sorted(const std::set<int32_t>& keys) {
    std::string out;
    for (int32_t key : keys) out += (out.empty() ? "" : " ") + std::to_string(key);
    return out;
  }
};

TEST_F(StepTest, LoadThenEveryRemovalInRandOrderThenNothing) {
  const std::vector<int32_t> keys = WriteDistinctKeys();
  // The removals the generator's sequence makes: the first drawn position whose key is left.
  srand(42);
  std::set<int32_t> left(keys.begin(), keys.end());
  std::vector<std::set<int32_t>> after;
  while (!left.empty()) {
    int32_t key;
    do key = keys[rand() % kKeyCount]; while (!left.count(key));
    left.erase(key);
    after.push_back(left);
  }
  srand(42);

  Click();
  EXPECT_EQ(g_stepCount, 1);
  EXPECT_EQ(KeysOf(g_tree), Sorted(std::set<int32_t>(keys.begin(), keys.end())));
  for (int n = 0; n < kKeyCount; ++n) {
    Click();
    ASSERT_EQ(g_stepCount, n + 2);
    ASSERT_EQ(KeysOf(g_tree), Sorted(after[n])) << "removal step " << n + 1;
  }
  EXPECT_EQ(g_tree->root, nullptr);
  Command(ID_VIEW_TREE);
  EXPECT_EQ(g_stepCount, 258);
  // The count stops there: further steps still do nothing, and it never overflows.
  Key(WM_CHAR, ' ');
  EXPECT_EQ(g_stepCount, 258);
  g_stepCount = 257;
  Click();
  EXPECT_EQ(g_stepCount, 258);
}

TEST_F(StepTest, AMissingKeyFileIsGeneratedWrittenAndThenRead) {
  Click();
  ASSERT_EQ(NodeCount(g_tree), kKeyCount);  // generated keys are distinct
  std::string expected;
  for (int32_t key : g_keys) expected += std::to_string(key) + "\n";
  EXPECT_EQ(FileText(), expected);
  const std::vector<int32_t> first(g_keys, g_keys + kKeyCount);
  const std::string shape = KeysOf(g_tree);

  DoubleClick();  // reset and load: read back, the same list, the same tree
  EXPECT_EQ(g_stepCount, 1);
  EXPECT_EQ(std::vector<int32_t>(g_keys, g_keys + kKeyCount), first);
  EXPECT_EQ(KeysOf(g_tree), shape);
  EXPECT_EQ(FileText(), expected);
}

TEST_F(StepTest, WithoutDriveAKeysAreGeneratedAndNothingIsWritten) {
  const std::string missing = m_driveA + "/no-such-drive";
  setenv("VELTROM_DRIVE_A", missing.c_str(), 1);
  Click();
  EXPECT_EQ(NodeCount(g_tree), kKeyCount);
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_TRUE(std::filesystem::is_empty(m_driveA));
}

TEST_F(StepTest, AFolderAtTheKeyFilesPlaceCountsAsMissing) {
  std::filesystem::create_directory(KeyFilePath());
  Click();
  EXPECT_EQ(NodeCount(g_tree), kKeyCount);
  EXPECT_TRUE(std::filesystem::is_directory(KeyFilePath()));
}

TEST_F(StepTest, AShortFileIsUsedAndKept) {
  WriteKeyFileText("3\r\n1\r\n2\r\n");  // lines ended as Windows ends them; the 2 repeats
  Click();
  EXPECT_EQ(KeysOf(g_tree), "1 2 3");
  EXPECT_EQ(FileText(), "3\r\n1\r\n2\r\n");
  for (int n = 0; n < 3; ++n) Click();
  EXPECT_EQ(KeysOf(g_tree), "");
  Click();  // nothing left of the list: nothing to draw for
  EXPECT_EQ(g_stepCount, 5);
}

TEST_F(StepTest, OneNumberOnEveryLineGivesOneNode) {
  std::string text;
  for (int n = 0; n < kKeyCount; ++n) text += "-8\n";
  WriteKeyFileText(text);
  Click();
  EXPECT_EQ(KeysOf(g_tree), "-8");
  Click();
  EXPECT_EQ(KeysOf(g_tree), "");
  for (int n = 0; n < 10; ++n) Click();
  EXPECT_EQ(g_stepCount, 12);
}

TEST_F(StepTest, RemovalStepsLeaveKeysOutsideTheList) {
  WriteKeyFileText("1000\n");
  Click();
  // Enter: an empty pool tree, the count unchanged; keys 0 to 63 are none of the list's.
  Key(WM_KEYUP, VK_RETURN);
  EXPECT_EQ(g_stepCount, 1);
  ASSERT_NE(tree_insert(g_tree, 5, 0), nullptr);
  Click();
  EXPECT_EQ(KeysOf(g_tree), "5");
  EXPECT_EQ(g_stepCount, 2);
}

TEST_F(StepTest, ALoadStepFreesThePoolTreeBeforeIt) {
  WriteDistinctKeys();
  Key(WM_KEYDOWN, VK_INSERT);
  Key(WM_KEYDOWN, VK_INSERT);  // a pool tree with one key
  ASSERT_EQ(g_tree->alloc_node, AllocPoolNode);
  Click();
  EXPECT_EQ(g_tree->alloc_node, AllocViewNode);
  EXPECT_EQ(NodeCount(g_tree), kKeyCount);
  // Its record is freed: the leak checker of the sanitizer build finds it otherwise.
}

TEST_F(StepTest, ADoubleClickReloadsDuringTheRemovals) {
  const std::vector<int32_t> keys = WriteDistinctKeys();
  Click();
  Click();
  Click();
  ASSERT_EQ(NodeCount(g_tree), kKeyCount - 2);
  DoubleClick();  // its button-down removes one more before the reset
  EXPECT_EQ(g_stepCount, 1);
  EXPECT_EQ(NodeCount(g_tree), kKeyCount);
}

TEST_F(StepTest, DestroyReleasesTheTree) {
  WriteDistinctKeys();
  Click();
  m_view->SendMessage(WM_DESTROY);
  EXPECT_EQ(g_tree, nullptr);
  EXPECT_EQ(g_stepCount, 1);
  // Every node and the record are freed: the leak checker of the sanitizer build sees to it.
}

}  // namespace
