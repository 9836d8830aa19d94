// lab/model/shape.cpp: shapes of library trees, compared and searched.
#include "shape.h"

#include "../../tree/tree.h"

namespace lab {

int32_t Shape::find(int32_t key) const {
    int32_t at = root;
    int32_t steps = 0;
    while (at >= 0 && at < size() && steps++ < size()) {
        const ShapeNode &n = nodes[static_cast<size_t>(at)];
        if (n.key == key)
            return at;
        at = key < n.key ? n.left : n.right;
    }
    return -1;
}

int32_t Shape::balance(int32_t index) const {
    if (index < 0 || index >= size())
        return 0;
    const ShapeNode &n = nodes[static_cast<size_t>(index)];
    auto h = [this](int32_t i) { return i < 0 || i >= size() ? 0 : nodes[static_cast<size_t>(i)].height; };
    return h(n.left) - h(n.right);
}

bool Shape::operator==(const Shape &other) const {
    if (size() != other.size())
        return false;
    // Nodes listed in the same order: one pass over both lists.
    if (root == other.root) {
        bool same = true;
        for (size_t i = 0; same && i < nodes.size(); i++) {
            const ShapeNode &x = nodes[i], &y = other.nodes[i];
            same = x.key == y.key && x.height == y.height && x.left == y.left && x.right == y.right;
        }
        if (same)
            return true;
    }
    if (empty() || other.empty())
        return empty() == other.empty();
    // Walk both trees together; an index out of range counts as a missing child.
    auto valid = [](const Shape &s, int32_t i) { return i >= 0 && i < s.size(); };
    std::vector<std::pair<int32_t, int32_t>> stack;
    stack.emplace_back(root, other.root);
    int32_t seen = 0;
    while (!stack.empty()) {
        auto [a, b] = stack.back();
        stack.pop_back();
        bool va = valid(*this, a), vb = valid(other, b);
        if (va != vb)
            return false;
        if (!va)
            continue;
        if (++seen > size())
            return false;  // a link cycle in one of them
        const ShapeNode &x = nodes[static_cast<size_t>(a)];
        const ShapeNode &y = other.nodes[static_cast<size_t>(b)];
        if (x.key != y.key || x.height != y.height)
            return false;
        stack.emplace_back(x.right, y.right);
        stack.emplace_back(x.left, y.left);
    }
    return seen == size();
}

namespace {

// Pre-order visits give each node the next index. A node is either the left
// child of the node visited just before it, or the right child of the nearest
// earlier node whose right child has not been visited yet (the top of `open`).
struct ShapeBuilder {
    Shape *shape = nullptr;
    const TreeNode *previousLeft = nullptr;
    std::vector<std::pair<const TreeNode *, int32_t>> open;  // right child, parent index
};

int32_t VisitNode(TreeNode *node, void *context) {
    auto *b = static_cast<ShapeBuilder *>(context);
    Shape &s = *b->shape;
    const auto index = static_cast<int32_t>(s.nodes.size());
    s.nodes.push_back(ShapeNode{node->key, node->height, -1, -1});
    if (index > 0) {
        if (b->previousLeft == node) {
            s.nodes[static_cast<size_t>(index) - 1].left = index;
        } else if (!b->open.empty() && b->open.back().first == node) {
            s.nodes[static_cast<size_t>(b->open.back().second)].right = index;
            b->open.pop_back();
        }
    }
    if (node->right) {
        b->open.emplace_back(node->right, index);
#if defined(__GNUC__)
        __builtin_prefetch(node->right);  // its turn comes after the left subtree
#endif
    }
    b->previousLeft = node->left;
    return 1;
}

}  // namespace

Shape ShapeOf(const Tree &tree, size_t expected) {
    Shape shape;
    if (!tree.root)
        return shape;
    shape.nodes.reserve(expected);
    ShapeBuilder builder;
    builder.shape = &shape;
    tree_walk_preorder(tree.root, VisitNode, &builder);
    shape.root = 0;
    return shape;
}

}  // namespace lab
