/*
 * Defines the demonstrations' shared state; releasing nulls g_tree, so a second release does
 * nothing.
 */
#include "app/Visualizer.h"

#include <cstdlib>

Tree* g_tree = nullptr;
int32_t g_keys[kKeyCount];
int32_t g_stepCount = 0;
ViewNode g_pool[kPoolSize];
int32_t g_pendingKey = -1;

void ReleaseCurrentTree() {
  if (!g_tree) return;
  tree_clear(g_tree);
  std::free(g_tree);
  g_tree = nullptr;
}
