/*
 * Resets the view's globals between runs and turns trees, the key list and files into plain values
 * to compare; the file helpers report failure by an empty string or false.
 */
#include "tests/support/view_state.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/Visualizer.h"
#include "tests/support/tree_support.h"

namespace {

void AppendKeys(const TreeNode* node, std::string* out) {
  if (!node) return;
  AppendKeys(node->left, out);
  // out is empty only before the first key, so 20(10, 30) gives "10 20 30" with no leading space.
  if (!out->empty()) *out += " ";
  *out += std::to_string(node->key);
  AppendKeys(node->right, out);
}

}  // namespace

void ResetDemonstrationState() {
  ReleaseCurrentTree();
  g_stepCount = 0;
  g_pendingKey = -1;
  for (ViewNode& slot : g_pool) slot = ViewNode();
  for (int32_t& key : g_keys) key = 0;
  // Standard C makes rand() start as if seeded with 1.
  std::srand(1);
}

std::string KeysOf(const Tree* tree) {
  std::string out;
  if (tree) AppendKeys(tree->root, &out);
  return out;
}

int DistinctListKeys() {
  // Sorting works on a copy, so g_keys keeps its order; 3 1 3 0 counts as 3, zero included.
  int32_t keys[kKeyCount];
  std::copy(g_keys, g_keys + kKeyCount, keys);
  std::sort(keys, keys + kKeyCount);
  return int(std::unique(keys, keys + kKeyCount) - keys);
}

std::string MakeTempFolder(const char* prefix) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
  // mkdtemp overwrites the X's in place, so pattern then holds the real name.
  return mkdtemp(&pattern[0]) ? pattern : std::string();
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing first brings out write errors that the destructor would swallow.
  return bool(out.flush());
}
