// lab/model/lab_tree.cpp: the lab's library tree.
#include "lab_tree.h"

#include <cstdlib>
#include <vector>

namespace lab {

LabTree::LabTree() { tree_init(&tree_); }

LabTree::~LabTree() { tree_clear(&tree_); }

bool LabTree::contains(int32_t key) const {
    return tree_find(const_cast<Tree *>(&tree_), key, nullptr) != nullptr;
}

ShapePtr LabTree::shapePtr() const {
    if (!cache_)
        cache_ = std::make_shared<const Shape>(ShapeOf(tree_, static_cast<size_t>(count_)));
    return cache_;
}

bool LabTree::insert(int32_t key, const TreeObserver *observer) {
    if (!tree_insert_observed(&tree_, key, 0, observer))
        return false;
    cache_.reset();
    ++count_;
    return true;
}

bool LabTree::remove(int32_t key, const TreeObserver *observer) {
    if (!tree_remove_observed(&tree_, key, 1, observer))
        return false;
    cache_.reset();
    --count_;
    return true;
}

void LabTree::clear() {
    tree_clear(&tree_);
    cache_.reset();
    count_ = 0;
}

namespace {

// Whether shape is a tree the library can hold: every link in range, every
// node reached once from the root, at most TREE_MAX_PATH levels. Anything
// else would make a library tree that its walks and its clearing cannot end
// on, would free twice, or would lie beyond what its walks reach.
bool IsTree(const Shape &shape) {
    const int32_t n = shape.size();
    if (shape.root < 0)
        return n == 0;
    std::vector<uint8_t> seen(static_cast<size_t>(n), 0);
    std::vector<std::pair<int32_t, int32_t>> stack{{shape.root, 1}};  // node, level
    int32_t reached = 0;
    while (!stack.empty()) {
        const auto [i, level] = stack.back();
        stack.pop_back();
        if (i >= n || level > TREE_MAX_PATH || seen[static_cast<size_t>(i)]++)
            return false;
        reached++;
        const ShapeNode &node = shape.nodes[static_cast<size_t>(i)];
        if (node.left >= 0)
            stack.emplace_back(node.left, level + 1);
        if (node.right >= 0)
            stack.emplace_back(node.right, level + 1);
    }
    return reached == n;
}

}  // namespace

bool LabTree::restore(const Shape &shape) {
    if (!IsTree(shape))
        return false;
    const size_t n = shape.nodes.size();
    std::vector<TreeNode *> made(n, nullptr);
    for (size_t i = 0; i < n; i++) {
        // The default release frees what zero_alloc gave.
        made[i] = static_cast<TreeNode *>(zero_alloc(sizeof(TreeNode)));
        if (!made[i]) {
            for (size_t j = 0; j < i; j++)
                free(made[j]);
            return false;
        }
    }
    auto at = [&](int32_t i) {
        return i >= 0 && static_cast<size_t>(i) < n ? made[static_cast<size_t>(i)] : nullptr;
    };
    for (size_t i = 0; i < n; i++) {
        const ShapeNode &s = shape.nodes[i];
        TreeNode *node = made[i];
        node->key = s.key;
        node->height = s.height;
        node->left = at(s.left);
        node->right = at(s.right);
        node->owner = &tree_;
    }
    tree_clear(&tree_);
    cache_.reset();
    tree_.root = at(shape.root);
    count_ = static_cast<int32_t>(n);
    return true;
}

bool LabTree::restore(const ShapePtr &shape) {
    if (!restore(*shape))
        return false;
    cache_ = shape;
    return true;
}

}  // namespace lab
