// lab/model/operations.cpp: operations carried out on the library and told in steps.
//
// The library tree changes first, by tree_insert or tree_remove. The pictures
// are then made on a scratch copy of the tree before: its own nodes, linked by
// hand from the shape, changed by the same moves the library makes (its path
// search, its relinking, its rotations through rebalance_at), one picture per
// move. The last picture is checked against the library's tree.
#include "operations.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace lab {

namespace {

std::atomic<bool> g_matched{true};

int32_t HeightOf(const TreeNode *node) { return node ? node->height : 0; }

// The scratch trees' nodes, kept from one operation to the next: a tree of
// 10^5 nodes then costs no fresh pages each time.
std::vector<TreeNode> &ScratchNodes(size_t count) {
    thread_local std::vector<TreeNode> nodes;
    if (nodes.capacity() > 2 * count + 4096)
        std::vector<TreeNode>().swap(nodes);
    nodes.resize(count);
    return nodes;
}

// A tree of its own nodes with the shape's keys, links and heights, and room
// for one node more (an insertion's leaf). Not to be copied: the nodes name
// the tree as their owner. Only one at a time on a thread.
class Scratch {
public:
    explicit Scratch(const Shape &shape) : nodes_(ScratchNodes(shape.nodes.size() + 1)) {
        tree_init(&tree_);
        const auto n = static_cast<int32_t>(shape.nodes.size());
        TreeNode *base = nodes_.data();
        auto at = [base, n](int32_t i) { return i >= 0 && i < n ? base + i : nullptr; };
        for (int32_t i = 0; i < n; i++) {
            const ShapeNode &s = shape.nodes[static_cast<size_t>(i)];
            base[i] = TreeNode{at(s.left), at(s.right), s.height, s.key, 0, &tree_};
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
        leaf_ = true;
        recount_ = true;
        touch(&node);
        return &node;
    }
    // node is no longer linked into the tree.
    void unlinked(const TreeNode *node) {
        removed_ = node - nodes_.data();
        recount_ = true;
    }
    // node is one the operation may change: on its path, or in a rotation.
    void touch(const TreeNode *node) {
        if (node)
            touched_.push_back(node);
    }
    // node, its children and grandchildren: all that a rotation there can move.
    void touchAround(const TreeNode *node) {
        touch(node);
        for (const TreeNode *child : {node->left, node->right}) {
            if (!child)
                continue;
            touch(child);
            touch(child->left);
            touch(child->right);
        }
    }

    // The tree as it stands, its nodes listed in the order of the shape it
    // was made from (a leaf last, an unlinked node left out). The first
    // picture, and the first after a node came or went, is one pass over the
    // node array; each later one copies the one before and rewrites the nodes
    // touched, the only ones that can have changed since.
    ShapePtr picture() {
        auto shape = std::make_shared<Shape>();
        if (last_ && !recount_) {
            shape->nodes = last_->nodes;
            for (const TreeNode *node : touched_)
                if (node - nodes_.data() != removed_)
                    shape->nodes[static_cast<size_t>(index(node))] = entry(*node);
        } else {
            const ptrdiff_t slots = static_cast<ptrdiff_t>(nodes_.size()) - (leaf_ ? 0 : 1);
            shape->nodes.resize(static_cast<size_t>(slots - (removed_ >= 0 ? 1 : 0)));
            ShapeNode *out = shape->nodes.data();
            for (ptrdiff_t slot = 0; slot < slots; slot++)
                if (slot != removed_)
                    *out++ = entry(nodes_[static_cast<size_t>(slot)]);
        }
        shape->root = index(tree_.root);
        last_ = shape;
        recount_ = false;
        return shape;
    }

    // Whether the library's tree, made from the same tree before by the
    // library's own operation, equals the scratch tree. They are compared
    // from the roots down through every node the operation touched, each with
    // its children's keys and heights. Below the nodes it did not touch,
    // neither the library nor the scratch changed anything, so the subtrees
    // there are equal when their roots are.
    bool matches(const Tree &library) {
        std::sort(touched_.begin(), touched_.end());
        auto touched = [this](const TreeNode *node) {
            return std::binary_search(touched_.begin(), touched_.end(), node);
        };
        auto same = [](const TreeNode *a, const TreeNode *b) {
            return (!a && !b) || (a && b && a->key == b->key && a->height == b->height);
        };
        if (!same(library.root, tree_.root))
            return false;
        std::vector<std::pair<const TreeNode *, const TreeNode *>> stack;
        if (tree_.root && touched(tree_.root))
            stack.emplace_back(library.root, tree_.root);
        while (!stack.empty()) {
            const auto [a, b] = stack.back();
            stack.pop_back();
            if (!same(a->left, b->left) || !same(a->right, b->right))
                return false;
            if (b->left && touched(b->left))
                stack.emplace_back(a->left, b->left);
            if (b->right && touched(b->right))
                stack.emplace_back(a->right, b->right);
        }
        return true;
    }

private:
    // A node's place in the pictures.
    int32_t index(const TreeNode *node) const {
        if (!node)
            return -1;
        const ptrdiff_t slot = node - nodes_.data();
        return static_cast<int32_t>(removed_ >= 0 && slot > removed_ ? slot - 1 : slot);
    }
    ShapeNode entry(const TreeNode &node) const {
        return ShapeNode{node.key, node.height, index(node.left), index(node.right)};
    }

    Tree tree_;
    std::vector<TreeNode> &nodes_;
    std::vector<const TreeNode *> touched_;  // unordered until matches()
    bool leaf_ = false;
    ptrdiff_t removed_ = -1;
    std::shared_ptr<const Shape> last_;      // the last picture made
    bool recount_ = false;                   // a node came or went since
};

// The slot of parent (or the tree's root) that holds child.
TreeNode **SlotOf(Tree *tree, TreeNode *parent, TreeNode *child) {
    if (!parent)
        return &tree->root;
    return parent->left == child ? &parent->left : &parent->right;
}

// Appends the operation's steps. A change's picture is made from the scratch
// tree when the scratch is about to change again, or at the end (settle);
// the steps recorded up to then share it.
class Recorder {
public:
    Recorder(Operation &op, Scratch *scratch) : op_(op), scratch_(scratch), shape_(op.before) {}

    // A picture of the tree as it stands.
    void step(const Caption &caption, std::vector<Mark> marks) {
        Step s;
        s.shape = shape_;  // null while the picture is still to be made
        s.marks = std::move(marks);
        s.caption = caption;
        op_.steps.push_back(std::move(s));
    }
    // A picture of the scratch tree after one change.
    void change(const Caption &caption, std::vector<Mark> marks) {
        settled_ = false;
        shape_ = nullptr;
        step(caption, std::move(marks));
    }
    // A picture given whole.
    void change(ShapePtr shape, const Caption &caption, std::vector<Mark> marks) {
        settle();
        shape_ = std::move(shape);
        step(caption, std::move(marks));
    }
    // Called before the scratch tree changes.
    void settle() {
        if (!settled_)
            give(scratch_->picture());
    }
    bool settled() const { return settled_; }
    // The steps still without a picture get shape.
    void give(ShapePtr shape) {
        shape_ = std::move(shape);
        settled_ = true;
        for (auto it = op_.steps.rbegin(); it != op_.steps.rend() && !it->shape; ++it)
            it->shape = shape_;
    }
    const ShapePtr &shape() const { return shape_; }

private:
    Operation &op_;
    Scratch *scratch_;
    ShapePtr shape_;
    bool settled_ = true;
};

Caption Make(CaptionKind kind, int32_t key = 0, int32_t node = 0, int32_t a = 0,
             Rotation rotation = Rotation::None) {
    return Caption{kind, key, node, a, rotation};
}

std::vector<Mark> With(std::vector<Mark> marks, int32_t key, Role role) {
    marks.push_back(Mark{key, role});
    return marks;
}

// The library's search path for key on the scratch tree; its nodes are the
// first that the operation may change, so each is marked touched.
int32_t ScratchPath(Scratch &scratch, int32_t key, TreeNode *path[TREE_MAX_PATH]) {
    const int32_t last = tree_path_to_key(scratch.tree(), key, path);
    for (int32_t j = 0; j <= last; j++)
        scratch.touch(path[j]);
    return last;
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
    rec.settle();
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
    scratch.touchAround(node);
    rebalance_at(balance, k, path);
    rec.change(Make(CaptionKind::RotateMoved, 0, node->key, 0, rotation), pivots);
}

// One picture for the heights changed since the last one, when there are any:
// from `from` (the new leaf of an insertion) or else the lowest node changed,
// up to the highest.
void HeightSteps(Recorder &rec, std::optional<int32_t> from, std::vector<int32_t> *changed) {
    if (changed->empty())
        return;
    std::vector<Mark> marks;
    for (int32_t k : *changed)
        marks.push_back(Mark{k, Role::Height});
    rec.change(Make(CaptionKind::HeightsUpdated, from.value_or(changed->front()), changed->back()), std::move(marks));
    changed->clear();
}

// Ends the operation on the library's tree: the last picture must be it.
// Checked against the library's tree along the nodes the operation touched,
// it becomes the tree's kept shape. Should they differ, the library's tree
// (a walk of all of it) is shown as a last step all the same.
void Finish(Operation &op, LabTree &tree, Scratch *scratch, Recorder &rec, bool changed) {
    op.changed = changed;
    rec.settle();
    if (!changed) {
        op.after = op.before;
        return;
    }
    const LabTree &library = tree;
    if (!scratch || scratch->matches(library.tree())) {
        op.after = rec.shape();
        if (scratch)
            tree.adoptShape(op.after);
        return;
    }
    g_matched = false;
    tree.tree();  // the shape kept is not to be trusted any more
    op.after = tree.shapePtr();
    Step s = op.steps.back();
    s.shape = op.after;
    op.steps.push_back(std::move(s));
}

}  // namespace

Operation BuildInsert(LabTree &tree, int32_t key) {
    Operation op;
    op.command = Command{CommandKind::Insert, key};
    op.before = tree.shapePtr();
    const bool present = tree.contains(key);
    const bool inserted = !present && tree.insert(key);

    Scratch scratch(*op.before);
    Recorder rec(op, &scratch);
    TreeNode *path[TREE_MAX_PATH];
    const int32_t last = ScratchPath(scratch, key, path);
    std::vector<Mark> trail;
    const int32_t at = SearchSteps(rec, path, last, key, CaptionKind::InsertCompare, &trail);
    if (at >= 0) {
        rec.step(Make(CaptionKind::InsertPresent, key), With(trail, key, Role::Found));
        Finish(op, tree, &scratch, rec, false);
        return op;
    }
    if (!inserted) {
        rec.step(Make(CaptionKind::Refused, key), trail);
        Finish(op, tree, &scratch, rec, false);
        return op;
    }

    // The new leaf, as the root or under the last node of the path.
    TreeNode *leaf = scratch.leaf(key);
    if (last < 0) {
        scratch.tree()->root = leaf;
        rec.change(Make(CaptionKind::InsertAttach, key, 0, -1), {Mark{key, Role::NewLeaf}});
    } else {
        TreeNode *parent = path[last];
        const bool right = key > parent->key;
        (right ? parent->right : parent->left) = leaf;
        rec.change(Make(CaptionKind::InsertAttach, key, parent->key, right ? 1 : 0),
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
        rec.settle();
        node->height = ++grown;
        changed.push_back(node->key);
        child = node;
    }
    HeightSteps(rec, key, &changed);
    if (rebalanceAt >= 0)
        RebalanceSteps(rec, scratch, path, rebalanceAt, balance);
    rec.step(Make(CaptionKind::InsertDone, key), {Mark{key, Role::NewLeaf}});
    Finish(op, tree, &scratch, rec, true);
    return op;
}

Operation BuildDelete(LabTree &tree, int32_t key) {
    Operation op;
    op.command = Command{CommandKind::Delete, key};
    op.before = tree.shapePtr();
    const bool present = tree.contains(key);
    const bool removed = present && tree.remove(key);

    Scratch scratch(*op.before);
    Recorder rec(op, &scratch);
    TreeNode *path[TREE_MAX_PATH];
    const int32_t last = ScratchPath(scratch, key, path);
    std::vector<Mark> trail;
    const int32_t i = SearchSteps(rec, path, last, key, CaptionKind::DeleteCompare, &trail);
    if (i < 0) {
        rec.step(Make(CaptionKind::DeleteAbsent, key), trail);
        Finish(op, tree, &scratch, rec, false);
        return op;
    }
    if (!removed) {
        rec.step(Make(CaptionKind::Refused, key), With(trail, key, Role::Found));
        Finish(op, tree, &scratch, rec, false);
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
        TreeNode *child = l ? l : r;
        *SlotOf(t, parent, target) = child;
        scratch.unlinked(target);
        rec.change(Make(CaptionKind::DeleteUnlink, key, child ? child->key : 0, child ? 1 : 0), trail);
    } else {
        // The predecessor when the left side is at least as high, else the
        // successor; q is the replacement's parent when that is not the
        // target. One relink, as the library's, moves the replacement into
        // the target's place and unlinks the target: its one child (if any)
        // takes the place it leaves. The library sets the replacement's
        // height at once only when it was the target's child; otherwise the
        // pass below sets it.
        const bool predecessor = HeightOf(l) >= HeightOf(r);
        TreeNode *near = predecessor ? l : r;
        TreeNode *q = nullptr, *x;
        int32_t deepest = i;
        if (!(predecessor ? near->right : near->left)) {
            x = near;
        } else {
            q = near;
            path[++deepest] = q;
            scratch.touch(q);
            while (predecessor ? q->right->right : q->left->left) {
                q = predecessor ? q->right : q->left;
                path[++deepest] = q;
                scratch.touch(q);
            }
            x = predecessor ? q->right : q->left;
        }
        scratch.touch(x);
        rec.step(Make(CaptionKind::DeleteReplace, key, x->key, predecessor ? 0 : 1),
                 With(With(trail, key, Role::Removed), x->key, Role::Replacement));
        if (!q) {
            (predecessor ? x->right : x->left) = predecessor ? r : l;
            x->height = HeightOf(predecessor ? r : l) + 1;
        } else {
            (predecessor ? q->right : q->left) = predecessor ? x->left : x->right;
            x->left = l;
            x->right = r;
            path[i] = x;
            s = deepest;
        }
        *SlotOf(t, parent, target) = x;
        scratch.unlinked(target);
        rec.change(Make(CaptionKind::DeleteMoved, key, x->key, predecessor ? 0 : 1),
                   With(trail, x->key, Role::Replacement));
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
            rec.settle();
            node->height = after;
            changed.push_back(node->key);
        }
        if (balance > 1 || balance < -1) {
            HeightSteps(rec, std::nullopt, &changed);
            RebalanceSteps(rec, scratch, path, k, balance);
            after = (k > 0 ? path[k] : t->root)->height;
        }
        if (k <= i && after == before)
            break;
    }
    HeightSteps(rec, std::nullopt, &changed);
    rec.step(Make(CaptionKind::DeleteDone, key), {});
    Finish(op, tree, &scratch, rec, true);
    return op;
}

Operation BuildFind(LabTree &tree, int32_t key) {
    Operation op;
    op.command = Command{CommandKind::Find, key};
    op.before = tree.shapePtr();
    const LabTree &reader = tree;
    const bool found = reader.contains(key);
    Recorder rec(op, nullptr);
    TreeNode *path[TREE_MAX_PATH];
    // tree_path_to_key only reads the tree.
    const int32_t last = tree_path_to_key(const_cast<Tree *>(&reader.tree()), key, path);
    std::vector<Mark> trail;
    const int32_t at = SearchSteps(rec, path, last, key, CaptionKind::FindCompare, &trail);
    if (found && at >= 0)
        rec.step(Make(CaptionKind::FindFound, key), With(trail, key, Role::Found));
    else
        rec.step(Make(CaptionKind::FindAbsent, key), trail);
    Finish(op, tree, nullptr, rec, false);
    return op;
}

Operation BuildClear(LabTree &tree) {
    Operation op;
    op.command = Command{CommandKind::Clear, 0};
    op.before = tree.shapePtr();
    const int32_t n = tree.size();
    Recorder rec(op, nullptr);
    if (n > 0) {
        tree.clear();
        rec.change(tree.shapePtr(), Make(CaptionKind::Cleared, 0, 0, n), {});
    } else {
        rec.step(Make(CaptionKind::Cleared, 0, 0, 0), {});
    }
    Finish(op, tree, nullptr, rec, n > 0);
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
        op.steps.push_back(Step{op.before, {Mark{key, Role::Visited}}, Make(CaptionKind::TraversalVisit, 0, key, kind),
                                visits, static_cast<int32_t>(k + 1)});
    }
    op.steps.push_back(Step{op.before, {}, Make(CaptionKind::TraversalDone, 0, 0, kind), visits,
                            static_cast<int32_t>(visits->size())});
    return op;
}

bool PicturesMatchedLibrary() { return g_matched; }

}  // namespace lab
