// lab/model/shape.h: a tree as a value, for pictures, layout and undo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct Tree;

namespace lab {

// One node of a picture. Children are indices into Shape::nodes, -1 for none.
struct ShapeNode {
    int32_t key = 0;
    int32_t height = 1;
    int32_t left = -1;
    int32_t right = -1;
};

// The keys, links and heights of one tree. ShapeOf lists the nodes in
// pre-order (root first); an operation's other pictures list them in the order
// of the tree before it (a new leaf last, an unlinked node left out), so find
// the root by `root` and the rest by the links. Two shapes are equal when they
// hold the same keys in the same places with the same heights, in whatever
// order their nodes are listed.
struct Shape {
    std::vector<ShapeNode> nodes;
    int32_t root = -1;

    bool empty() const { return root < 0; }
    int32_t size() const { return static_cast<int32_t>(nodes.size()); }
    // Index of the node holding key, or -1.
    int32_t find(int32_t key) const;
    // Balance factor: height(left) - height(right), from the stored heights.
    int32_t balance(int32_t index) const;
    bool operator==(const Shape &other) const;
    bool operator!=(const Shape &other) const { return !(*this == other); }
};

using ShapePtr = std::shared_ptr<const Shape>;

// The shape of a library tree: one pre-order walk (tree_walk_preorder), no
// recursion. An empty tree gives an empty shape. `expected`, the number of
// nodes when the caller knows it, saves the list's regrowth.
Shape ShapeOf(const Tree &tree, size_t expected = 0);

}  // namespace lab
