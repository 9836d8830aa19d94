/*
 * Drives the demonstration from one counter: RunStep advances g_stepCount and picks the work from
 * it. Step 1 loads the keys, steps 2 to 257 are removals, and at 258 the count stays. Removals
 * draw from g_keys, which the load step filled.
 */
#include "app/StepDemo.h"

#include <cstdlib>
#include <string>

#include "app/DriveA.h"
#include "app/KeyFile.h"
#include "app/ViewNode.h"
#include "app/Visualizer.h"

const char kKeyFileName[] = "a:\\avl.txt";

namespace {

constexpr int32_t kLoadStep = 1;
constexpr int32_t kNothingToDo = kKeyCount + 2;  // 258: every key removed

void* TakeBlock(size_t size) { return std::malloc(size); }
void GiveBlock(void* block) { std::free(block); }

void FillKeyList() {
  std::string path, folder;
  const bool haveDrive = MapDrivePath(kKeyFileName, &path, &folder);
  if (haveDrive && ReadKeyFile(path, g_keys)) return;
  GenerateKeys(g_keys, g_keyBlocks);
  // The result is ignored: after a failed write the demonstration goes on with the keys in memory.
  if (haveDrive) WriteKeyFile(folder, path, g_keys);
}

}  // namespace

KeyBlockSource g_keyBlocks = {TakeBlock, GiveBlock};

TreeNode* AllocViewNode(int32_t /*key*/, uint32_t /*value*/) {
  return static_cast<ViewNode*>(zero_alloc(sizeof(ViewNode)));
}

void RunStep() {
  if (g_stepCount < kNothingToDo) ++g_stepCount;
  if (g_stepCount == kLoadStep) {
    LoadStep();
  } else if (g_stepCount < kNothingToDo) {
    RemovalStep();
  }
}

void LoadStep() {
  Tree* tree = static_cast<Tree*>(zero_alloc(sizeof(Tree)));
  if (!tree) {
    g_stepCount = 0;
    return;
  }
  tree_init(tree);
  tree->alloc_node = AllocViewNode;
  // The old tree goes only once the new record is in hand, so a failed allocation leaves it
  // current.
  ReleaseCurrentTree();
  g_tree = tree;

  FillKeyList();
  for (int32_t key : g_keys) tree_insert(g_tree, key, 0);
}

bool TreeHoldsListKey() {
  if (!g_tree) return false;
  for (int32_t key : g_keys)
    if (tree_find(g_tree, key, nullptr)) return true;
  return false;
}

void RemovalStep() {
  // Without this check the loop below would never end when no listed key is left.
  if (!TreeHoldsListKey()) return;
  for (;;) {
    const int32_t key = g_keys[std::rand() % kKeyCount];
    if (tree_find(g_tree, key, nullptr)) {
      tree_remove(g_tree, key, 1);
      return;
    }
  }
}

void ResetSteps() {
  ReleaseCurrentTree();
  g_stepCount = 0;
}
