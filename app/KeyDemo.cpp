#include "app/KeyDemo.h"

#include <cstdlib>

#include "app/Visualizer.h"

namespace {

// An announcement draws at most this many keys, with repetition.
constexpr int kTries = 64;

// Draws keys until one is present (wantPresent) or absent in the current tree.
bool DrawKey(bool wantPresent, int32_t* key) {
  for (int n = 0; n < kTries; ++n) {
    const int32_t drawn = std::rand() % kPoolSize;
    if ((tree_find(g_tree, drawn, nullptr) != nullptr) == wantPresent) {
      *key = drawn;
      return true;
    }
  }
  return false;
}

KeyPressResult Announce(bool wantPresent, int32_t* pending) {
  int32_t key;
  if (!DrawKey(wantPresent, &key)) return KeyPressResult::Nothing;
  g_pendingKey = key;
  *pending = 1;
  return KeyPressResult::Announce;
}

}  // namespace

TreeNode* AllocPoolNode(int32_t key, uint32_t /*value*/) {
  if (key < 0 || key >= kPoolSize) return nullptr;
  return &g_pool[key];
}

int32_t ReleasePoolNode(TreeNode* /*node*/) { return 1; }

bool CreatePoolTree() {
  g_tree = static_cast<Tree*>(zero_alloc(sizeof(Tree)));
  if (!g_tree) return false;
  tree_init(g_tree);
  g_tree->alloc_node = AllocPoolNode;
  g_tree->release_node = ReleasePoolNode;
  return true;
}

KeyPressResult PressInsertKey(int32_t* pending) {
  if (!g_tree) {
    if (!CreatePoolTree()) return KeyPressResult::Nothing;
    *pending = 0;
  }
  if (*pending == 0) return Announce(false, pending);
  // Only an absent key is inserted: for a pool tree, asking alloc_node for the slot of a
  // present key would hand out the linked node itself.
  if (!tree_find(g_tree, g_pendingKey, nullptr)) tree_insert(g_tree, g_pendingKey, 0);
  *pending = 0;
  return KeyPressResult::Complete;
}

KeyPressResult PressDeleteKey(int32_t* pending) {
  if (!g_tree) return KeyPressResult::Nothing;
  if (*pending == 0) return Announce(true, pending);
  tree_remove(g_tree, g_pendingKey, 1);
  *pending = 0;
  return KeyPressResult::Complete;
}

void ReleaseEnterKey(int32_t* pending) {
  ReleaseCurrentTree();
  CreatePoolTree();
  *pending = 0;
}
