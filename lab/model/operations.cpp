// lab/model/operations.cpp: operations carried out on the library and told in steps.
//
// The library tree changes first, by tree_insert or tree_remove. The pictures
// are then made on a scratch copy of the tree before: its own nodes, linked by
// hand from the shape, changed by the same moves the library makes (its path
// search, its relinking, its rotations through rebalance_at), one picture per
// move. The last picture is compared with the library's tree.
#include "operations.h"

#include <atomic>
#include <memory>
#include <vector>

namespace lab {

namespace {

std::atomic<bool> g_matched{true};

int32_t HeightOf(const TreeNode *node) { return node ? node->height : 0; }

// A tree of its own nodes with the shape's keys, links and heights, and room
// for one node more (an insertion's leaf). Not to be copied: the nodes name
// the tree as their owner.
class Scratch {
public:
    explicit Scratch(const Shape &shape) : nodes_(shape.nodes.size() + 1) {
        tree_init(&tree_);
        const auto n = static_cast<int32_t>(shape.nodes.size());
        auto at = [&](int32_t i) { return i >= 0 && i < n ? &nodes_[static_cast<size_t>(i)] : nullptr; };
        for (int32_t i = 0; i < n; i++) {
            const ShapeNode &s = shape.nodes[static_cast<size_t>(i)];
            TreeNode &node = nodes_[static_cast<size_t>(i)];
            node.key = s.key;
            node.height = s.height;
            node.left = at(s.left);
            node.right = at(s.right);
            node.owner = &tree_;
        }
        tree_.root = at(shape.root);
    }
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;
    // The scratch nodes are no heap blocks: the tree is never cleared.

    Tree *tree() { return &tree_; }
    TreeNode *leaf(int32_t key) {
        TreeNode &node = nodes_.back();
        node = TreeNode{nullptr, nullptr, 1, key, 0, &tree_};
        return &node;
    }
    ShapePtr picture() const { return std::make_shared<const Shape>(ShapeOf(tree_)); }

private:
    Tree tree_;
    std::vector<TreeNode> nodes_;
};

// The slot of parent (or the tree's root) that holds child.
TreeNode **SlotOf(Tree *tree, TreeNode *parent, TreeNode *child) {
    if (!parent)
        return &tree->root;
    return parent->left == child ? &parent->left : &parent->right;
}

// Appends the operation's steps.
class Recorder {
public:
    explicit Recorder(Operation &op) : op_(op), shape_(op.before) {}

    // A picture of the tree as it stands.
    void step(const Caption &caption, std::vector<Mark> marks) {
        Step s;
        s.shape = shape_;
        s.marks = std::move(marks);
        s.caption = caption;
        op_.steps.push_back(std::move(s));
    }
    // A picture of the tree after one change.
    void change(ShapePtr shape, const Caption &caption, std::vector<Mark> marks) {
        shape_ = std::move(shape);
        step(caption, std::move(marks));
    }
    const ShapePtr &shape() const { return shape_; }

private:
    Operation &op_;
    ShapePtr shape_;
};

Caption Make(CaptionKind kind, int32_t key = 0, int32_t node = 0, int32_t a = 0,
             Rotation rotation = Rotation::None) {
    return Caption{kind, key, node, a, rotation};
}

std::vector<Mark> With(std::vector<Mark> marks, int32_t key, Role role) {
    marks.push_back(Mark{key, role});
    return marks;
}

// The search path's steps: a comparison step for every node before the one
// holding key (all of them when it is absent), each with the nodes passed.
// Returns the index of the node holding key, or -1.
int32_t SearchSteps(Recorder &rec, TreeNode *const *path, int32_t last, int32_t key, CaptionKind compare,
                    std::vector<Mark> *trail) {
    for (int32_t j = 0; j <= last; j++) {
        const TreeNode *node = path[j];
        if (node->key == key)
            return j;
        rec.step(Make(compare, key, node->key, key > node->key ? 1 : 0), With(*trail, node->key, Role::Current));
        trail->push_back(Mark{node->key, Role::Path});
    }
    return -1;
}

// rebalance_at(balance, k, path) on the scratch tree, in three pictures: the
// node out of balance, the rotation named with the nodes whose links it
// changes, and those nodes in their new places. The rotation is the one
// rebalance_at picks: by the taller child's balance, 0 taking the single one.
void RebalanceSteps(Recorder &rec, Scratch &scratch, TreeNode **path, int32_t k, int32_t balance) {
    TreeNode *node = path[k];
    const int32_t shown = HeightOf(node->left) - HeightOf(node->right);
    rec.step(Make(CaptionKind::OutOfBalance, 0, node->key, shown), {Mark{node->key, Role::Unbalanced}});
    Rotation rotation;
    std::vector<Mark> pivots{Mark{node->key, Role::Pivot}};
    if (balance >= 2) {
        TreeNode *l = node->left;
        const bool single = HeightOf(l->left) - HeightOf(l->right) >= 0;
        rotation = single ? Rotation::LL : Rotation::LR;
        pivots.push_back(Mark{l->key, Role::Pivot});
        if (!single)
            pivots.push_back(Mark{l->right->key, Role::Pivot});
    } else {
        TreeNode *r = node->right;
        const bool single = HeightOf(r->left) - HeightOf(r->right) <= 0;
        rotation = single ? Rotation::RR : Rotation::RL;
        pivots.push_back(Mark{r->key, Role::Pivot});
        if (!single)
            pivots.push_back(Mark{r->left->key, Role::Pivot});
    }
    rec.step(Make(CaptionKind::Rotate, 0, node->key, 0, rotation), pivots);
    rebalance_at(balance, k, path);
    rec.change(scratch.picture(), Make(CaptionKind::RotateMoved, 0, node->key, 0, rotation), pivots);
}

// One picture for the heights changed since the last one, when there are any.
void HeightSteps(Recorder &rec, Scratch &scratch, int32_t key, std::vector<int32_t> *changed) {
    if (changed->empty())
        return;
    std::vector<Mark> marks;
    for (int32_t k : *changed)
        marks.push_back(Mark{k, Role::Height});
    rec.change(scratch.picture(), Make(CaptionKind::HeightsUpdated, key, changed->back()), std::move(marks));
    changed->clear();
}

// Ends the operation on the library's tree: the last picture must be it. The
// steps that show the last picture share the library's shape; should they
// differ, the library's tree is shown as the last step all the same.
void Finish(Operation &op, const LabTree &tree, const Recorder &rec, bool changed) {
    op.changed = changed;
    op.after = changed ? tree.shapePtr() : op.before;
    const ShapePtr last = rec.shape();
    if (last != op.after && *last != *op.after) {
        g_matched = false;
        Step s = op.steps.back();
        s.shape = op.after;
        op.steps.push_back(std::move(s));
        return;
    }
    for (Step &s : op.steps)
        if (s.shape == last)
            s.shape = op.after;
}

}  // namespace

Operation BuildInsert(LabTree &tree, int32_t key) {
    Operation op;
    op.command = Command{CommandKind::Insert, key};
    op.before = tree.shapePtr();
    const bool present = tree.contains(key);
    const bool inserted = !present && tree.insert(key);

    Recorder rec(op);
    Scratch scratch(*op.before);
    TreeNode *path[TREE_MAX_PATH];
    const int32_t last = tree_path_to_key(scratch.tree(), key, path);
    std::vector<Mark> trail;
    const int32_t at = SearchSteps(rec, path, last, key, CaptionKind::InsertCompare, &trail);
    if (at >= 0) {
        rec.step(Make(CaptionKind::InsertPresent, key), With(trail, key, Role::Found));
        Finish(op, tree, rec, false);
        return op;
    }
    if (!inserted) {
        rec.step(Make(CaptionKind::Refused, key), trail);
        Finish(op, tree, rec, false);
        return op;
    }

    // The new leaf, as the root or under the last node of the path.
    TreeNode *leaf = scratch.leaf(key);
    if (last < 0) {
        scratch.tree()->root = leaf;
        rec.change(scratch.picture(), Make(CaptionKind::InsertAttach, key, 0, -1), {Mark{key, Role::NewLeaf}});
    } else {
        TreeNode *parent = path[last];
        const bool right = key > parent->key;
        (right ? parent->right : parent->left) = leaf;
        rec.change(scratch.picture(), Make(CaptionKind::InsertAttach, key, parent->key, right ? 1 : 0),
                   With(trail, key, Role::NewLeaf));
    }

    // The library's upward pass: heights grow until a node keeps its height
    // (it ends there) or is out of balance (one rebalancing, and it ends).
    std::vector<int32_t> changed;
    TreeNode *child = leaf;
    int32_t grown = 1;
    int32_t rebalanceAt = -1, balance = 0;
    for (int32_t j = last; j >= 0; j--) {
        TreeNode *node = path[j];
        if (grown < node->height)
            break;
        TreeNode *sibling = node->left == child ? node->right : node->left;
        if (HeightOf(sibling) != grown - 1) {
            rebalanceAt = j;
            balance = node->left == child ? 2 : -2;
            break;
        }
        node->height = ++grown;
        changed.push_back(node->key);
        child = node;
    }
    HeightSteps(rec, scratch, key, &changed);
    if (rebalanceAt >= 0)
        RebalanceSteps(rec, scratch, path, rebalanceAt, balance);
    rec.step(Make(CaptionKind::InsertDone, key), {Mark{key, Role::NewLeaf}});
    Finish(op, tree, rec, true);
    return op;
}

Operation BuildDelete(LabTree &tree, int32_t key) {
    Operation op;
    op.command = Command{CommandKind::Delete, key};
    op.before = tree.shapePtr();
    const bool present = tree.contains(key);
    const bool removed = present && tree.remove(key);

    Recorder rec(op);
    Scratch scratch(*op.before);
    TreeNode *path[TREE_MAX_PATH];
    const int32_t last = tree_path_to_key(scratch.tree(), key, path);
    std::vector<Mark> trail;
    const int32_t i = SearchSteps(rec, path, last, key, CaptionKind::DeleteCompare, &trail);
    if (i < 0) {
        rec.step(Make(CaptionKind::DeleteAbsent, key), trail);
        Finish(op, tree, rec, false);
        return op;
    }
    if (!removed) {
        rec.step(Make(CaptionKind::Refused, key), With(trail, key, Role::Found));
        Finish(op, tree, rec, false);
        return op;
    }
    TreeNode *target = path[i];
    rec.step(Make(CaptionKind::DeleteFound, key), With(trail, key, Role::Removed));

    Tree *t = scratch.tree();
    TreeNode *parent = i > 0 ? path[i - 1] : nullptr;
    TreeNode *l = target->left, *r = target->right;
    const int32_t targetHeight = target->height;
    int32_t s = i - 1;                    // where the rebalancing pass begins
    std::vector<int32_t> changed;         // heights changed since the last picture
    if (!l || !r) {
        *SlotOf(t, parent, target) = l ? l : r;
        rec.change(scratch.picture(), Make(CaptionKind::DeleteUnlink, key), trail);
    } else {
        // The predecessor when the left side is at least as high, else the
        // successor; q is the replacement's parent when it is not a child of
        // the target. The pictures swap the two nodes first (the in-order
        // sequence stays), then unlink the target from the replacement's
        // place: the links are then the library's, and each place keeps its
        // height until the pass below sets it.
        const bool predecessor = HeightOf(l) >= HeightOf(r);
        TreeNode *near = predecessor ? l : r;
        TreeNode *q = nullptr, *x;
        int32_t deepest = i;
        if (!(predecessor ? near->right : near->left)) {
            x = near;
        } else {
            q = near;
            path[++deepest] = q;
            while (predecessor ? q->right->right : q->left->left) {
                q = predecessor ? q->right : q->left;
                path[++deepest] = q;
            }
            x = predecessor ? q->right : q->left;
        }
        const Caption replace = Make(CaptionKind::DeleteReplace, key, x->key, predecessor ? 0 : 1);
        const std::vector<Mark> both = With(With(trail, key, Role::Removed), x->key, Role::Replacement);
        rec.step(replace, both);

        TreeNode *inner = predecessor ? x->left : x->right;  // the replacement's one child
        *SlotOf(t, parent, target) = x;
        if (!q) {
            // x was the target's child: the target goes under it, on its side.
            (predecessor ? x->left : x->right) = target;
            (predecessor ? x->right : x->left) = predecessor ? r : l;
        } else {
            x->left = l;
            x->right = r;
            (predecessor ? q->right : q->left) = target;
        }
        (predecessor ? target->left : target->right) = inner;
        (predecessor ? target->right : target->left) = nullptr;
        std::swap(target->height, x->height);
        rec.change(scratch.picture(), Make(CaptionKind::DeleteMoved, key, x->key, predecessor ? 0 : 1), both);

        // The unlink: the target's one child takes its place.
        *SlotOf(t, q ? q : x, target) = inner;
        rec.change(scratch.picture(), Make(CaptionKind::DeleteUnlink, key),
                   With(trail, x->key, Role::Replacement));
        if (!q) {
            // The library sets this height with the relink; the pass begins above.
            const int32_t height = HeightOf(predecessor ? r : l) + 1;
            if (height != x->height) {
                x->height = height;
                changed.push_back(x->key);
            }
        } else {
            path[i] = x;
            s = deepest;
        }
    }

    // The library's pass from path[s] up to the root: heights set, nodes out
    // of balance rebalanced, ending at or above the target's place where a
    // subtree's height comes out as it was.
    for (int32_t k = s; k >= 0; k--) {
        TreeNode *node = path[k];
        const int32_t before = k == i ? targetHeight : node->height;
        const int32_t hl = HeightOf(node->left), hr = HeightOf(node->right);
        const int32_t balance = hl - hr;
        int32_t after = 1 + (hl > hr ? hl : hr);
        if (node->height != after) {
            node->height = after;
            changed.push_back(node->key);
        }
        if (balance > 1 || balance < -1) {
            HeightSteps(rec, scratch, key, &changed);
            RebalanceSteps(rec, scratch, path, k, balance);
            after = (k > 0 ? path[k] : t->root)->height;
        }
        if (k <= i && after == before)
            break;
    }
    HeightSteps(rec, scratch, key, &changed);
    rec.step(Make(CaptionKind::DeleteDone, key), {});
    Finish(op, tree, rec, true);
    return op;
}

Operation BuildFind(LabTree &tree, int32_t key) {
    Operation op;
    op.command = Command{CommandKind::Find, key};
    op.before = tree.shapePtr();
    const LabTree &reader = tree;
    const bool found = reader.contains(key);
    Recorder rec(op);
    TreeNode *path[TREE_MAX_PATH];
    // tree_path_to_key only reads the tree.
    const int32_t last = tree_path_to_key(const_cast<Tree *>(&reader.tree()), key, path);
    std::vector<Mark> trail;
    const int32_t at = SearchSteps(rec, path, last, key, CaptionKind::FindCompare, &trail);
    if (found && at >= 0)
        rec.step(Make(CaptionKind::FindFound, key), With(trail, key, Role::Found));
    else
        rec.step(Make(CaptionKind::FindAbsent, key), trail);
    Finish(op, tree, rec, false);
    return op;
}

Operation BuildClear(LabTree &tree) {
    Operation op;
    op.command = Command{CommandKind::Clear, 0};
    op.before = tree.shapePtr();
    const int32_t n = tree.size();
    tree.clear();
    Recorder rec(op);
    rec.change(tree.shapePtr(), Make(CaptionKind::Cleared, 0, 0, n), {});
    Finish(op, tree, rec, n > 0);
    return op;
}

Operation Build(LabTree &tree, const Command &command) {
    switch (command.kind) {
    case CommandKind::Insert:
        return BuildInsert(tree, command.key);
    case CommandKind::Delete:
        return BuildDelete(tree, command.key);
    case CommandKind::Find:
        return BuildFind(tree, command.key);
    case CommandKind::Clear:
        break;
    }
    return BuildClear(tree);
}

namespace {

int32_t CollectKey(TreeNode *node, void *context) {
    static_cast<std::vector<int32_t> *>(context)->push_back(node->key);
    return 1;
}

std::vector<int32_t> VisitOrder(const Tree &tree, Traversal order) {
    std::vector<int32_t> keys;
    TreeNode *root = tree.root;
    if (!root)
        return keys;
    switch (order) {
    case Traversal::PreOrder:
        tree_walk_preorder(root, CollectKey, &keys);
        break;
    case Traversal::PostOrder:
        tree_walk_postorder(root, CollectKey, &keys);
        break;
    case Traversal::InOrder: {
        std::vector<const TreeNode *> stack;
        const TreeNode *node = root;
        while (node || !stack.empty()) {
            for (; node; node = node->left)
                stack.push_back(node);
            node = stack.back();
            stack.pop_back();
            keys.push_back(node->key);
            node = node->right;
        }
        break;
    }
    case Traversal::LevelOrder: {
        std::vector<const TreeNode *> queue{root};
        for (size_t head = 0; head < queue.size(); head++) {
            const TreeNode *node = queue[head];
            keys.push_back(node->key);
            if (node->left)
                queue.push_back(node->left);
            if (node->right)
                queue.push_back(node->right);
        }
        break;
    }
    }
    return keys;
}

}  // namespace

Operation BuildTraversal(const LabTree &tree, Traversal order) {
    Operation op;
    op.command = Command{CommandKind::Find, 0};
    op.before = tree.shapePtr();
    op.after = op.before;
    const auto visits = std::make_shared<const std::vector<int32_t>>(VisitOrder(tree.tree(), order));
    const auto kind = static_cast<int32_t>(order);
    if (visits->empty()) {
        op.steps.push_back(Step{op.before, {}, Make(CaptionKind::EmptyTree), nullptr, 0});
        return op;
    }
    op.steps.reserve(visits->size() + 1);
    for (size_t k = 0; k < visits->size(); k++) {
        const int32_t key = (*visits)[k];
        op.steps.push_back(Step{op.before, {Mark{key, Role::Current}}, Make(CaptionKind::TraversalVisit, 0, key, kind),
                                visits, static_cast<int32_t>(k + 1)});
    }
    op.steps.push_back(Step{op.before, {}, Make(CaptionKind::TraversalDone, 0, 0, kind), visits,
                            static_cast<int32_t>(visits->size())});
    return op;
}

bool PicturesMatchedLibrary() { return g_matched; }

}  // namespace lab
