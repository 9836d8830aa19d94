// Fuzz target of the tree library: the input is a sequence of operations on one tree at a
// time, run against a std::set model. After every operation the tree must hold exactly the
// model's keys, meet the invariants (order, stored heights, balance, owner), and every node
// the library let go must have gone to the tree's release exactly once, outside the tree.
//
// Trees come in several kinds, chosen by the first byte of the input and again by every
// "new tree" operation: the default callbacks; a comparison that treats keys in groups of
// ten as equivalent; a keeping release (nodes from the target's own arena); a checking
// release that lets the library free the node; an allocator that fails on request; and
// allow_replace on or off.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "tests/support/tree_support.h"
#include "tree/tree.h"

namespace {

// ---- Key orders -------------------------------------------------------------------------

// The group of ten that a key falls into: ..., -10..-1, 0..9, 10..19, ...
int64_t GroupOf(int32_t key) {
  const int64_t k = key;
  return k >= 0 ? k / 10 : -((-k + 9) / 10);
}

int32_t CompareGroups(int32_t a, int32_t b) {
  const int64_t ga = GroupOf(a), gb = GroupOf(b);
  return (ga > gb) - (ga < gb);
}

int32_t CompareExact(int32_t a, int32_t b) { return (a > b) - (a < b); }

// ---- The reference: the algorithms as they are meant to run, step by step ----------------
//
// A second tree of plain nodes, changed by a literal rendering of the insertion (path walk
// upward, stopping at the first node of balance 0), the removal (predecessor when the left
// side is at least as high, a pass from the deepest entry all the way to the root) and the
// rotations chosen by the taller child's balance. Every shape and height of the library's
// tree must equal the reference's: the shape is part of what the library promises.
struct RefNode {
  RefNode* left = nullptr;
  RefNode* right = nullptr;
  int32_t height = 1;
  int32_t key = 0;
};

class RefTree {
 public:
  explicit RefTree(TreeCompareFn compare) : m_compare(compare) {}
  ~RefTree() { Clear(); }

  void Clear() {
    Free(m_root);
    m_root = nullptr;
  }

  // false when the key is present and replace is off.
  bool Insert(int32_t key, bool replace) {
    auto* node = new RefNode;
    node->key = key;
    if (!m_root) {
      m_root = node;
      return true;
    }
    std::vector<RefNode*>& path = m_path;
    path.clear();
    Search(key, &path);
    const size_t i = path.size() - 1;
    RefNode* p = path[i];
    const int32_t order = p->key == key ? 0 : m_compare(key, p->key);
    if (order == 0) {
      if (!replace) {
        delete node;
        return false;
      }
      node->left = p->left;
      node->right = p->right;
      node->height = p->height;
      Place(path, i, p, node);
      delete p;
      return true;
    }
    (order < 0 ? p->left : p->right) = node;
    for (size_t j = i + 1; j-- > 0;) {
      RefNode* n = path[j];
      const int32_t hl = H(n->left), hr = H(n->right);
      n->height = 1 + std::max(hl, hr);
      const int32_t balance = hl - hr;
      if (balance > 1 || balance < -1) RebalanceAt(balance, j, &path);
      if (balance == 0) break;
    }
    return true;
  }

  // false when no node holds the key.
  bool Remove(int32_t key) {
    if (!m_root) return false;
    std::vector<RefNode*>& path = m_path;
    path.clear();
    Search(key, &path);
    const size_t i = path.size() - 1;
    RefNode* target = path[i];
    if (target->key != key && m_compare(target->key, key) != 0) return false;
    path.resize(i + 1);
    long s = long(i) - 1;
    RefNode* l = target->left;
    RefNode* r = target->right;
    RefNode* x;
    if (!l || !r) {
      x = l ? l : r;
    } else if (H(l) >= H(r)) {
      if (!l->right) {
        x = l;
        x->right = r;
        x->height = H(r) + 1;
      } else {
        RefNode* q = l;
        path.push_back(q);
        while (q->right->right) {
          q = q->right;
          path.push_back(q);
        }
        x = q->right;
        s = long(path.size()) - 1;
        path[i] = x;
        x->right = r;
        q->right = x->left;
        x->left = l;
      }
    } else {
      if (!r->left) {
        x = r;
        x->left = l;
        x->height = H(l) + 1;
      } else {
        RefNode* q = r;
        path.push_back(q);
        while (q->left->left) {
          q = q->left;
          path.push_back(q);
        }
        x = q->left;
        s = long(path.size()) - 1;
        path[i] = x;
        x->left = l;
        q->left = x->right;
        x->right = r;
      }
    }
    // The target's place: its parent is entry i - 1 (entry i may now hold the replacement).
    if (i == 0) {
      m_root = x;
    } else if (path[i - 1]->left == target) {
      path[i - 1]->left = x;
    } else {
      path[i - 1]->right = x;
    }
    for (long k = s; k >= 0; --k) {
      RefNode* n = path[size_t(k)];
      const int32_t hl = H(n->left), hr = H(n->right);
      n->height = 1 + std::max(hl, hr);
      const int32_t balance = hl - hr;
      if (balance > 1 || balance < -1) RebalanceAt(balance, size_t(k), &path);
    }
    delete target;
    return true;
  }

  // The shape as text: key/height(left,right), - for an empty subtree.
  static void Shape(const RefNode* n, std::string* out) {
    if (!n) {
      *out += '-';
      return;
    }
    *out += std::to_string(n->key) + "/" + std::to_string(n->height) + "(";
    Shape(n->left, out);
    *out += ',';
    Shape(n->right, out);
    *out += ')';
  }
  std::string Shape() const {
    std::string out;
    Shape(m_root, &out);
    return out;
  }
  const RefNode* Root() const { return m_root; }

 private:
  static int32_t H(const RefNode* n) { return n ? n->height : 0; }
  static void Fix(RefNode* n) { n->height = 1 + std::max(H(n->left), H(n->right)); }
  static RefNode* RotateRight(RefNode* n) {
    RefNode* l = n->left;
    n->left = l->right;
    l->right = n;
    Fix(n);
    Fix(l);
    return l;
  }
  static RefNode* RotateLeft(RefNode* n) {
    RefNode* r = n->right;
    n->right = r->left;
    r->left = n;
    Fix(n);
    Fix(r);
    return r;
  }
  void RebalanceAt(int32_t balance, size_t index, std::vector<RefNode*>* path) {
    RefNode* n = (*path)[index];
    RefNode* top;
    if (balance >= 2) {
      if (H(n->left->left) - H(n->left->right) >= 0) {
        top = RotateRight(n);
      } else {
        n->left = RotateLeft(n->left);
        top = RotateRight(n);
      }
    } else {
      if (H(n->right->left) - H(n->right->right) <= 0) {
        top = RotateLeft(n);
      } else {
        n->right = RotateRight(n->right);
        top = RotateLeft(n);
      }
    }
    if (index == 0) {
      m_root = top;
    } else {
      RefNode* parent = (*path)[index - 1];
      (parent->left == n ? parent->left : parent->right) = top;
      (*path)[index] = top;
    }
  }
  void Search(int32_t key, std::vector<RefNode*>* path) const {
    for (RefNode* n = m_root; n;) {
      path->push_back(n);
      if (n->key == key) return;
      const int32_t order = m_compare(n->key, key);
      if (order == 0) return;
      n = order > 0 ? n->left : n->right;
    }
  }
  void Place(std::vector<RefNode*>& path, size_t i, RefNode* old, RefNode* node) {
    if (i == 0) {
      m_root = node;
    } else {
      (path[i - 1]->left == old ? path[i - 1]->left : path[i - 1]->right) = node;
    }
  }
  static void Free(RefNode* n) {
    if (!n) return;
    Free(n->left);
    Free(n->right);
    delete n;
  }

  TreeCompareFn m_compare;
  RefNode* m_root = nullptr;
  std::vector<RefNode*> m_path;  // the search path of the operation under way
};

// True when the library's subtree has the reference's shape, keys and heights.
bool SameShape(const TreeNode* n, const RefNode* r) {
  if (!n || !r) return !n && !r;
  return n->key == r->key && n->height == r->height && SameShape(n->left, r->left) &&
         SameShape(n->right, r->right);
}

void LibraryShape(const TreeNode* n, std::string* out) {
  if (!n) {
    *out += '-';
    return;
  }
  *out += std::to_string(n->key) + "/" + std::to_string(n->height) + "(";
  LibraryShape(n->left, out);
  *out += ',';
  LibraryShape(n->right, out);
  *out += ')';
}

// ---- The tree under test and its callbacks ------------------------------------------------

enum class ReleaseKind { Default, CheckAndFree, Keep };

struct NodeState {
  bool inArena = false;  // storage is the target's, freed at the end of the input
  bool released = false; // went through release_node (keeping) and is out of the tree
};

struct GroupLess {
  bool grouped;
  bool operator()(int32_t a, int32_t b) const {
    return grouped ? GroupOf(a) < GroupOf(b) : a < b;
  }
};

struct Harness;
Harness* g_harness = nullptr;  // the callbacks have no context argument

struct Harness {
  Tree tree;
  bool grouped = false;
  ReleaseKind release = ReleaseKind::Default;
  bool customAlloc = false;
  bool failNextAlloc = false;
  std::set<int32_t, GroupLess> model{GroupLess{false}};
  std::unique_ptr<RefTree> ref;  // the same operations, as the algorithms run them

  std::unordered_map<TreeNode*, NodeState> nodes;  // every node that came from our allocator
  std::vector<TreeNode*> arena;                    // storage of Keep trees, freed at the end
  std::vector<TreeNode*> detached;                 // removed without release: ours to reuse
  size_t releaseCalls = 0;
  bool clearing = false;              // inside tree_clear: the root still names released nodes
  std::vector<TreeNode*> clearOrder;  // what the release saw during the clear

  void Setup(uint8_t config) {
    tree_init(&tree);
    grouped = config & 1;
    release = (config & 6) == 2 ? ReleaseKind::CheckAndFree
              : (config & 6) == 4 ? ReleaseKind::Keep
                                  : ReleaseKind::Default;
    customAlloc = release == ReleaseKind::Keep || (config & 8);
    tree.allow_replace = (config & 16) ? 1 : 0;
    if (grouped) tree.compare_keys = CompareGroups;
    if (customAlloc) tree.alloc_node = Alloc;
    if (release != ReleaseKind::Default) tree.release_node = Release;
    model = std::set<int32_t, GroupLess>(GroupLess{grouped});
    ref = std::make_unique<RefTree>(grouped ? CompareGroups : CompareExact);
    failNextAlloc = false;
  }

  TreeNode* NewNode() {
    if (release == ReleaseKind::Keep) {
      auto* node = static_cast<TreeNode*>(std::calloc(1, sizeof(TreeNode)));
      if (!node) std::abort();
      arena.push_back(node);
      nodes[node].inArena = true;
      return node;
    }
    auto* node = static_cast<TreeNode*>(zero_alloc(sizeof(TreeNode)));
    if (!node) std::abort();
    return node;
  }

  static TreeNode* Alloc(int32_t, uint32_t) {
    Harness* h = g_harness;
    if (h->failNextAlloc) {
      h->failNextAlloc = false;
      return nullptr;
    }
    return h->NewNode();
  }

  static int32_t Release(TreeNode* node) {
    Harness* h = g_harness;
    h->releaseCalls++;
    FUZZ_CHECK(node->owner == &h->tree, "release of a node of another tree");
    if (h->clearing) {
      h->clearOrder.push_back(node);
    } else {
      // The release comes last: the tree is complete and balanced and no longer holds it.
      FUZZ_CHECK(!h->Reaches(node), "released node still linked");
      const std::string error = check_tree(&h->tree);
      FUZZ_CHECK(error.empty(), "tree not sound at release: %s", error.c_str());
    }
    if (h->release == ReleaseKind::Keep) {
      NodeState& state = h->nodes[node];
      FUZZ_CHECK(state.inArena, "kept node that is not ours");
      FUZZ_CHECK(!state.released, "node released twice");
      state.released = true;
      return 1;
    }
    return 0;
  }

  static int32_t FindVisitor(TreeNode* node, void* context) {
    return node == context ? 0 : 1;
  }
  bool Reaches(TreeNode* node) {
    return tree.root && tree_walk_preorder(tree.root, FindVisitor, node) == node;
  }

  void Mark(TreeNode* node) {
    if (release == ReleaseKind::Keep) nodes[node].released = false;
  }

  // tree_clear: every node to the release once, children before parents, then no root.
  void Clear();

  // Hands back every node that is ours (detached nodes, arena storage) and empties the tree.
  void Teardown() {
    Clear();
    for (TreeNode* node : detached) {
      // A detached node keeps its owner, so node_release takes it through the tree's release.
      node_release(node);
    }
    detached.clear();
    for (TreeNode* node : arena) std::free(node);
    arena.clear();
    nodes.clear();
    model.clear();
  }
};

void InOrder(const TreeNode* node, std::vector<int32_t>* keys) {
  if (!node) return;
  InOrder(node->left, keys);
  keys->push_back(node->key);
  InOrder(node->right, keys);
}

void PreOrder(TreeNode* node, std::vector<TreeNode*>* out) {
  if (!node) return;
  out->push_back(node);
  PreOrder(node->left, out);
  PreOrder(node->right, out);
}

void PostOrder(TreeNode* node, std::vector<TreeNode*>* out) {
  if (!node) return;
  PostOrder(node->left, out);
  PostOrder(node->right, out);
  out->push_back(node);
}

void Harness::Clear() {
  std::vector<TreeNode*> expected;
  PostOrder(tree.root, &expected);
  clearOrder.clear();
  clearing = true;
  tree_clear(&tree);
  clearing = false;
  ref->Clear();
  FUZZ_CHECK(tree.root == nullptr, "clear left a root");
  if (release != ReleaseKind::Default)
    FUZZ_CHECK(clearOrder == expected, "clear released %zu nodes, not the %zu in post-order",
               clearOrder.size(), expected.size());
  model.clear();
}

// The whole tree against the model and the invariants.
void CheckAll(Harness& h) {
  const std::string error = check_tree(&h.tree);
  FUZZ_CHECK(error.empty(), "invariant: %s", error.c_str());
  static std::vector<int32_t> keys;  // kept between calls: no allocation per check
  keys.clear();
  InOrder(h.tree.root, &keys);
  FUZZ_CHECK(keys.size() == h.model.size(), "tree holds %zu keys, model %zu", keys.size(),
             h.model.size());
  if (!SameShape(h.tree.root, h.ref->Root())) {
    std::string shape;
    LibraryShape(h.tree.root, &shape);
    FUZZ_CHECK(false, "shape\n  library   %s\n  reference %s", shape.c_str(),
               h.ref->Shape().c_str());
  }
  size_t i = 0;
  for (int32_t key : h.model) {
    FUZZ_CHECK(keys[i] == key, "key %zu: tree %d, model %d", i, keys[i], key);
    ++i;
  }
}

// The first key of the model equivalent to key, if any.
const int32_t* ModelFind(Harness& h, int32_t key) {
  auto it = h.model.find(key);
  return it == h.model.end() ? nullptr : &*it;
}

struct Walk {
  std::vector<TreeNode*> seen;
  size_t stopAt;  // the visit (1-based) that returns 0; 0: never
  static int32_t Visit(TreeNode* node, void* context) {
    auto* w = static_cast<Walk*>(context);
    w->seen.push_back(node);
    if (w->stopAt == w->seen.size()) return 0;
    return w->seen.size() % 2 ? 1 : -1;  // any nonzero result goes on
  }
};

// Picks a node of the tree by an input byte: the key at that position of the model.
TreeNode* PickNode(Harness& h, FuzzInput& in) {
  if (h.model.empty()) return nullptr;
  auto it = h.model.begin();
  std::advance(it, in.Byte() % h.model.size());
  TreeNode* node = tree_find(&h.tree, *it, nullptr);
  FUZZ_CHECK(node && node->key == *it, "model key %d not found", *it);
  return node;
}


// ---- Beyond 32 levels --------------------------------------------------------------------
//
// A caller can link nodes by hand into a tree deeper than the library supports. Whatever it
// is handed, no operation may read or write past a path array or a walk stack (the address
// sanitizer watches both, on the stack), loop forever, or visit a node twice in one walk.
// The excursion links a chain of 33 to 48 levels (its first levels turning left or right as
// the input says) with correct heights, then runs operations on it.
std::vector<TreeNode*>* g_deepNodes = nullptr;

TreeNode* DeepAlloc(int32_t, uint32_t) {
  auto* node = static_cast<TreeNode*>(std::calloc(1, sizeof(TreeNode)));
  if (!node) std::abort();
  g_deepNodes->push_back(node);
  return node;
}

int32_t DeepKeep(TreeNode*) { return 1; }

struct DeepWalk {
  std::set<TreeNode*> seen;
  static int32_t Visit(TreeNode* node, void* context) {
    auto* w = static_cast<DeepWalk*>(context);
    FUZZ_CHECK(w->seen.insert(node).second, "a walk visited a node twice");
    return 1;
  }
};

// Links a chain of 33 to 48 levels into tree, its first levels turning left or right as the
// input says, with correct heights; its nodes come from DeepAlloc.
void LinkDeepChain(Tree& tree, FuzzInput& in) {
  const int levels = 33 + in.Byte() % 16;
  const int turning = 24;  // halving the key range this often leaves room for the straight run
  int64_t lo = int64_t(std::numeric_limits<int32_t>::min()) - 1;  // keys lie strictly between
  int64_t hi = int64_t(std::numeric_limits<int32_t>::max()) + 1;
  uint32_t turns = in.U32();
  const bool runLeft = in.Byte() & 1;
  TreeNode* parent = nullptr;
  int64_t key = 0;
  for (int level = 0; level < levels; ++level) {
    bool left;
    if (level < turning) {
      key = lo + (hi - lo) / 2;
      left = turns & 1;
      turns = (turns >> 1) | (turns << 31);
    } else {
      key = runLeft ? key - 1 : key + 1;
      left = runLeft;
    }
    TreeNode* node = DeepAlloc(0, 0);
    node->key = int32_t(key);
    node->owner = &tree;
    node->height = levels - level;
    if (!parent)
      tree.root = node;
    else if (node->key < parent->key)
      parent->left = node;
    else
      parent->right = node;
    parent = node;
    if (level < turning) (left ? hi : lo) = key;
  }
}

// One operation on the deep tree, whose first `linked` nodes were linked by hand.
void DeepOperation(Tree& tree, const std::vector<TreeNode*>& nodes, size_t linked, FuzzInput& in) {
  const uint8_t op = in.Byte() % 8;
  // A key of the chain, perhaps off by one, or any key.
  const uint8_t pick = in.Byte();
  int32_t k = pick < 200 ? nodes[pick % linked]->key + int32_t(in.Byte() % 3) - 1 : in.Key();
  switch (op) {
    case 0: {
      TreeNode* path[TREE_MAX_PATH];
      const int32_t last = tree_path_to_key(&tree, k, path);
      FUZZ_CHECK(last >= -1 && last < TREE_MAX_PATH, "path index %d", last);
      break;
    }
    case 1:
      tree_find(&tree, k, nullptr);
      tree_find_last(&tree, k);
      break;
    case 2: {
      TreeNode* node = nodes[pick % nodes.size()];
      if (node->owner != &tree) break;
      const int32_t depth = node_depth(node);
      FUZZ_CHECK(depth >= 0 && depth <= TREE_MAX_PATH, "depth %d", depth);
      node_ancestor(node, in.Byte() % 40);
      break;
    }
    case 3:
    case 4:
      tree_insert(&tree, k, 0);
      break;
    case 5:
      tree_remove(&tree, k, in.Byte() % 2);
      break;
    default: {
      // From the root or from a node still linked in: a removed node keeps links that
      // may reach one subtree twice, and is no start for a walk.
      DeepWalk walk;
      TreeNode* start = tree.root;
      if (in.Byte() % 2) {
        std::vector<TreeNode*> linkedNow;
        PreOrder(tree.root, &linkedNow);
        if (!linkedNow.empty()) start = linkedNow[pick % linkedNow.size()];
      }
      if (op == 6)
        tree_walk_preorder(start, DeepWalk::Visit, &walk);
      else
        tree_walk_postorder(start, DeepWalk::Visit, &walk);
      break;
    }
  }
}

void DeepExcursion(FuzzInput& in) {
  std::vector<TreeNode*> nodes;
  g_deepNodes = &nodes;
  Tree tree;
  tree_init(&tree);
  tree.alloc_node = DeepAlloc;
  tree.release_node = DeepKeep;
  LinkDeepChain(tree, in);
  const size_t linked = nodes.size();
  const int operations = in.Byte() % 24;
  for (int n = 0; n < operations && !in.Empty(); ++n) DeepOperation(tree, nodes, linked, in);
  tree_clear(&tree);
  FUZZ_CHECK(tree.root == nullptr, "clear left a root");
  for (TreeNode* node : nodes) std::free(node);
  g_deepNodes = nullptr;
}

// tree_insert of a key and value; the allocator may be told to fail first.
void InsertKey(Harness& h, FuzzInput& in) {
  const int32_t key = in.Key();
  const uint32_t value = in.U32();
  const bool fail = h.customAlloc && (in.Byte() % 16 == 0);
  h.failNextAlloc = fail;
  const int32_t* present = ModelFind(h, key);
  const int32_t presentKey = present ? *present : 0;
  const bool hadPresent = present != nullptr;
  const size_t releasesBefore = h.releaseCalls;
  TreeNode* node = tree_insert(&h.tree, key, value);
  if (!fail) h.ref->Insert(key, h.tree.allow_replace);
  if (fail) {
    FUZZ_CHECK(!node, "insert with a failing allocator gave a node");
    FUZZ_CHECK(h.releaseCalls == releasesBefore, "failed allocation released something");
  } else if (hadPresent && !h.tree.allow_replace) {
    FUZZ_CHECK(!node, "insert of present key %d gave a node", key);
    if (h.release != ReleaseKind::Default)
      FUZZ_CHECK(h.releaseCalls == releasesBefore + 1, "refused node not released once");
  } else {
    FUZZ_CHECK(node && node->key == key && node->value == value && node->owner == &h.tree,
               "insert of %d", key);
    h.Mark(node);
    if (hadPresent) {
      if (h.release != ReleaseKind::Default)
        FUZZ_CHECK(h.releaseCalls == releasesBefore + 1, "replaced node not released once");
      h.model.erase(presentKey);
    }
    h.model.insert(key);
  }
}

// tree_insert_node with a node of the caller's: fresh or removed earlier.
void InsertCallersNode(Harness& h, FuzzInput& in) {
  TreeNode* node;
  if (!h.detached.empty() && in.Byte() % 2) {
    node = h.detached.back();
    h.detached.pop_back();
  } else {
    node = h.NewNode();
  }
  node->key = in.Key();
  node->value = in.U32();
  const bool hadPresent = ModelFind(h, node->key) != nullptr;
  const int32_t presentKey = hadPresent ? *ModelFind(h, node->key) : 0;
  const int32_t done = tree_insert_node(&h.tree, node);
  h.ref->Insert(node->key, h.tree.allow_replace);
  const bool expected = !hadPresent || h.tree.allow_replace;
  FUZZ_CHECK(done == (expected ? 1 : 0), "tree_insert_node of %d gave %d", node->key, done);
  if (!done)
    FUZZ_CHECK(node->owner == &h.tree && node->height == 1 && !node->left && !node->right,
               "refused node not reset");
  if (done) {
    h.Mark(node);
    if (hadPresent) h.model.erase(presentKey);
    h.model.insert(node->key);
  } else {
    h.detached.push_back(node);  // still ours
  }
}

// tree_remove, with or without release.
void RemoveKey(Harness& h, FuzzInput& in) {
  const int32_t key = in.Key();
  const int32_t release = in.Byte() % 2;
  const int32_t* present = ModelFind(h, key);
  const bool hadPresent = present != nullptr;
  const int32_t presentKey = hadPresent ? *present : 0;
  TreeNode* expect = hadPresent ? tree_find(&h.tree, presentKey, nullptr) : nullptr;
  const size_t releasesBefore = h.releaseCalls;
  TreeNode* node = tree_remove(&h.tree, key, release);
  h.ref->Remove(key);
  FUZZ_CHECK(node == expect, "remove of %d returned the wrong node", key);
  if (node) {
    h.model.erase(presentKey);
    if (release) {
      if (h.release != ReleaseKind::Default)
        FUZZ_CHECK(h.releaseCalls == releasesBefore + 1, "removed node not released once");
    } else {
      FUZZ_CHECK(h.releaseCalls == releasesBefore, "remove without release released");
      FUZZ_CHECK(node->key == presentKey && node->owner == &h.tree, "removed node changed");
      FUZZ_CHECK(!h.Reaches(node), "removed node still linked");
      h.detached.push_back(node);
    }
  } else {
    FUZZ_CHECK(h.releaseCalls == releasesBefore, "failed remove released");
  }
}

// tree_find with the tree's order or another one for this call.
void FindKey(Harness& h, FuzzInput& in) {
  const int32_t key = in.Key();
  const uint8_t which = in.Byte() % 3;
  const TreeCompareFn compare = which == 0 ? nullptr : which == 1 ? CompareExact : CompareGroups;
  TreeNode* node = tree_find(&h.tree, key, compare);
  const bool treeOrder = compare == nullptr || (compare == CompareGroups) == h.grouped;
  if (treeOrder) {
    const int32_t* present = ModelFind(h, key);
    FUZZ_CHECK((node != nullptr) == (present != nullptr), "find of %d", key);
    if (node) FUZZ_CHECK(node->key == *present, "find of %d gave %d", key, node->key);
  } else if (compare == CompareExact) {
    // Keys of a grouped tree are also in exact order: the search finds the key itself.
    bool present = false;
    for (int32_t k : h.model) present |= k == key;
    FUZZ_CHECK((node != nullptr) == present && (!node || node->key == key), "exact find");
  } else {
    // An exact tree searched by groups finds some key of the key's group, if there is one.
    bool groupPresent = false;
    for (int32_t k : h.model) groupPresent |= GroupOf(k) == GroupOf(key);
    FUZZ_CHECK((node != nullptr) == groupPresent, "group find of %d", key);
    if (node) FUZZ_CHECK(GroupOf(node->key) == GroupOf(key), "group find gave %d", node->key);
  }
  if (node) FUZZ_CHECK(h.Reaches(node), "found a node outside the tree");
}

// tree_find_last and tree_path_to_key.
void PathToKey(Harness& h, FuzzInput& in) {
  const int32_t key = in.Key();
  TreeNode* path[TREE_MAX_PATH];
  for (TreeNode*& p : path) p = reinterpret_cast<TreeNode*>(uintptr_t(1));
  const int32_t last = tree_path_to_key(&h.tree, key, path);
  TreeNode* end = tree_find_last(&h.tree, key);
  if (!h.tree.root) {
    FUZZ_CHECK(last == -1 && !end, "path in an empty tree");
  } else {
    FUZZ_CHECK(last >= 0 && last < TREE_MAX_PATH && path[0] == h.tree.root, "path start");
    for (int32_t i = 1; i <= last; ++i)
      FUZZ_CHECK(path[i] == path[i - 1]->left || path[i] == path[i - 1]->right, "path link");
    FUZZ_CHECK(end == path[last], "find_last differs from the path's end");
    if (const int32_t* present = ModelFind(h, key)) {
      FUZZ_CHECK(end->key == *present, "path of a present key ends elsewhere");
    } else {
      const bool left = h.tree.compare_keys(end->key, key) > 0;
      FUZZ_CHECK((left ? end->left : end->right) == nullptr, "path of an absent key");
    }
  }
  for (int32_t i = last + 1; i < TREE_MAX_PATH; ++i)
    FUZZ_CHECK(path[i] == nullptr, "path entry %d not null", i);
}

// node_path, node_depth, node_ancestor, node_height of a node of the tree.
void NodeLookups(Harness& h, FuzzInput& in) {
  TreeNode* node = PickNode(h, in);
  const uint32_t k = in.Byte() % 40;
  if (!node) {
    FUZZ_CHECK(node_height(nullptr) == 0, "height of null");
    return;
  }
  TreeNode* path[TREE_MAX_PATH];
  const int32_t last = node_path(node, path);
  FUZZ_CHECK(last >= 0 && path[last] == node && path[0] == h.tree.root, "node_path");
  FUZZ_CHECK(node_depth(node) == last + 1, "node_depth");
  TreeNode* up = node_ancestor(node, k);
  FUZZ_CHECK(up == (k <= uint32_t(last) ? path[last - int32_t(k)] : nullptr), "ancestor");
  FUZZ_CHECK(node_ancestor(node, uint32_t(last)) == h.tree.root, "ancestor at the root");
  FUZZ_CHECK(node_height(node) == node->height, "node_height");
}

// The walks, from the root or an inner node, with an early stop; op 8 pre-order, 9 post-order.
void WalkTree(Harness& h, FuzzInput& in, uint8_t op) {
  TreeNode* start = in.Byte() % 4 == 0 ? PickNode(h, in) : h.tree.root;
  Walk walk;
  walk.stopAt = in.Byte() % 2 ? 0 : in.Byte() % 64;
  std::vector<TreeNode*> expected;
  TreeNode* result;
  if (op == 8) {
    PreOrder(start, &expected);
    result = tree_walk_preorder(start, Walk::Visit, &walk);
  } else {
    PostOrder(start, &expected);
    result = tree_walk_postorder(start, Walk::Visit, &walk);
  }
  const bool stops = walk.stopAt != 0 && walk.stopAt <= expected.size();
  const size_t visits = stops ? walk.stopAt : expected.size();
  FUZZ_CHECK(walk.seen.size() == visits, "walk visited %zu of %zu", walk.seen.size(), visits);
  for (size_t i = 0; i < visits; ++i) FUZZ_CHECK(walk.seen[i] == expected[i], "walk order");
  FUZZ_CHECK(result == (stops ? expected[walk.stopAt - 1] : nullptr), "walk result");
}

// A run of insertions, so that trees grow deep quickly.
void InsertRun(Harness& h, FuzzInput& in) {
  const uint8_t count = in.Byte() % 64;
  int32_t key = in.Key();
  const int32_t stride = int32_t(in.Byte() % 23) - 11;
  for (uint8_t i = 0; i < count; ++i, key = int32_t(uint32_t(key) + uint32_t(stride))) {
    const bool hadPresent = ModelFind(h, key) != nullptr;
    const int32_t presentKey = hadPresent ? *ModelFind(h, key) : 0;
    TreeNode* node = tree_insert(&h.tree, key, i);
    h.ref->Insert(key, h.tree.allow_replace);
    FUZZ_CHECK((node != nullptr) == (!hadPresent || h.tree.allow_replace), "run insert");
    if (node) {
      h.Mark(node);
      if (hadPresent) h.model.erase(presentKey);
      h.model.insert(key);
    }
  }
}

// One operation, chosen by the next input byte.
void RunOperation(Harness& h, FuzzInput& in) {
  const uint8_t op = in.Byte() % 15;
  switch (op) {
    case 0:
    case 1: InsertKey(h, in); break;
    case 2: InsertCallersNode(h, in); break;
    case 3:
    case 4: RemoveKey(h, in); break;
    case 5: FindKey(h, in); break;
    case 6: PathToKey(h, in); break;
    case 7: NodeLookups(h, in); break;
    case 8:
    case 9: WalkTree(h, in, op); break;
    case 10: h.Clear(); break;  // the tree takes insertions again at once
    case 11:  // a new tree of another kind
      h.Teardown();
      h.Setup(in.Byte());
      break;
    case 14: DeepExcursion(in); break;  // a hand-linked tree beyond 32 levels, on the side
    default: InsertRun(h, in); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  Harness h;
  g_harness = &h;
  h.Setup(in.Byte());
  while (!in.Empty()) {
    RunOperation(h, in);
    CheckAll(h);
  }
  h.Teardown();
  g_harness = nullptr;
  return 0;
}
