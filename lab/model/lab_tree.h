// lab/model/lab_tree.h: the lab's one library tree, owned and kept valid.
#pragma once

#include <cstdint>

#include "../../tree/tree.h"
#include "shape.h"

namespace lab {

// Owns a library Tree with the default callbacks. Every change goes through
// the library: tree_insert, tree_remove, tree_clear. Restore() hand-links
// nodes to reproduce a shape that the library made before (for undo), which
// the library allows.
class LabTree {
public:
    LabTree();
    ~LabTree();
    LabTree(const LabTree &) = delete;
    LabTree &operator=(const LabTree &) = delete;

    // The non-const tree is for the library's calls that take a Tree *. It
    // drops the kept shape, made again when next asked for; a change by hand
    // after that asking is the caller's to undo.
    Tree &tree() {
        cache_.reset();
        return tree_;
    }
    const Tree &tree() const { return tree_; }
    Shape shape() const { return ShapeOf(tree_); }
    // The same as a shared value, made once after each change.
    ShapePtr shapePtr() const;
    // For the operations: shape is the tree's own after a change through the
    // library (they check it), kept as shapePtr() so that no walk of the
    // whole tree makes it again.
    void adoptShape(ShapePtr shape) { cache_ = std::move(shape); }
    int32_t size() const { return count_; }
    bool contains(int32_t key) const;

    // The library's results: true when the key went in / came out.
    // insert() returns false for a present key or a failed allocation.
    // observer, when given, hears the library's operation.
    bool insert(int32_t key, const TreeObserver *observer = nullptr);
    bool remove(int32_t key, const TreeObserver *observer = nullptr);
    void clear();
    // Replaces the whole tree by shape (keys, links, heights as given; a
    // shape the library made, so in order and balanced). Returns false, tree
    // unchanged, when shape is no tree (a link out of range, a node reached
    // twice or never), is deeper than the library's TREE_MAX_PATH levels, or
    // memory runs out.
    bool restore(const Shape &shape);
    // The same, keeping shape as shapePtr() (it is the tree's shape exactly).
    bool restore(const ShapePtr &shape);

private:
    Tree tree_;
    int32_t count_ = 0;
    mutable ShapePtr cache_;
};

}  // namespace lab
