// lab/model/operations.cpp: operations carried out on the library and told in steps.
//
// The steps are recorded while the library works: its insertion, removal and
// lookup run with an observer, and each callback that changes the tree makes
// the next picture from the library's tree as it is at that moment. Nothing
// here decides anything about the tree: the steps say what the library did.
#include "operations.h"

#include <memory>
#include <utility>
#include <vector>

namespace lab {

namespace {

Caption Make(CaptionKind kind, int32_t key = 0, int32_t node = 0, int32_t a = 0,
             Rotation rotation = Rotation::None) {
    return Caption{kind, key, node, a, rotation};
}

std::vector<Mark> With(std::vector<Mark> marks, int32_t key, Role role) {
    marks.push_back(Mark{key, role});
    return marks;
}

// The pictures of one operation, each the library's tree at a callback. The
// nodes keep the order of the tree before (a new leaf last, the removed node
// left out); each picture copies the one before and rewrites the entries of
// the nodes whose links or heights the library has changed since, which the
// callbacks name, so that no picture walks the library's tree.
class Pictures {
public:
    Pictures(const Tree &tree, ShapePtr before) : tree_(tree), before_(std::move(before)), last_(before_) {}

    // The node just attached, which gets the place after the others.
    void attached(const TreeNode *node) {
        leaf_ = node;
        leafPending_ = true;
        touch(node);
    }
    // target has left the tree.
    void removed(const TreeNode *target) {
        removed_ = place(target);
        removePending_ = true;
    }
    // node's links or height have changed.
    void touch(const TreeNode *node) {
        if (node)
            touched_.push_back(node);
    }
    // The slot that holds node changed: its parent's entry, or the root.
    void touchParentOf(const TreeNode *node) {
        const TreeNode *parent = nullptr;
        for (const TreeNode *at = tree_.root; at && at != node; at = node->key < at->key ? at->left : at->right)
            parent = at;
        touch(parent);
    }

    // The library's tree as it stands now.
    ShapePtr take() {
        if (touched_.empty() && !leafPending_ && !removePending_)
            return last_;
        auto shape = std::make_shared<Shape>(*last_);
        if (leafPending_) {
            shape->nodes.emplace_back();
            leafPending_ = false;
        }
        if (removePending_) {
            shape->nodes.erase(shape->nodes.begin() + removed_);
            for (ShapeNode &n : shape->nodes) {
                n.left -= n.left > removed_ ? 1 : 0;
                n.right -= n.right > removed_ ? 1 : 0;
            }
            removePending_ = false;
            compacted_ = true;
        }
        for (const TreeNode *node : touched_)
            shape->nodes[static_cast<size_t>(place(node))] =
                ShapeNode{node->key, node->height, place(node->left), place(node->right)};
        touched_.clear();
        shape->root = place(tree_.root);
        last_ = shape;
        return last_;
    }
    const ShapePtr &last() const { return last_; }

private:
    // A node's index in the pictures: its index in the tree before (found by
    // its key, a search of the shape), less one past the removed node's.
    int32_t place(const TreeNode *node) const {
        if (!node)
            return -1;
        int32_t at;
        if (node == leaf_) {
            at = before_->size();
        } else {
            at = before_->root;
            while (at >= 0 && before_->nodes[static_cast<size_t>(at)].key != node->key) {
                const ShapeNode &n = before_->nodes[static_cast<size_t>(at)];
                at = node->key < n.key ? n.left : n.right;
            }
        }
        return compacted_ && at > removed_ ? at - 1 : at;
    }

    const Tree &tree_;
    ShapePtr before_;
    ShapePtr last_;
    const TreeNode *leaf_ = nullptr;
    bool leafPending_ = false;   // attached, not yet in a picture
    int32_t removed_ = -1;       // the removed node's index in the tree before
    bool removePending_ = false; // removed, still in the last picture
    bool compacted_ = false;     // the pictures no longer hold it
    std::vector<const TreeNode *> touched_;
};

// Records the steps of one operation from the library's callbacks.
class Recorder {
public:
    Recorder(Operation &op, const Tree &tree, CommandKind kind, int32_t key)
        : op_(op), pictures_(tree, op.before), kind_(kind), key_(key) {}

    TreeObserver observer() {
        TreeObserver o{};
        o.context = this;
        o.compare = [](void *c, TreeAt at, const TreeNode *node, int32_t side) { Of(c)->at(at)->compared(node, side); };
        o.attach = [](void *c, TreeAt at, const TreeNode *parent, const TreeNode *node, int32_t side) {
            Of(c)->at(at)->attached(parent, node, side);
        };
        o.height = [](void *c, TreeAt at, const TreeNode *node, int32_t before) { Of(c)->heightSet(at, node, before); };
        o.unbalanced = [](void *c, TreeAt at, const TreeNode *node, int32_t balance) {
            Of(c)->at(at)->unbalanced(node, balance);
        };
        o.rotate = [](void *c, TreeAt at, TreeTurn, const TreeNode *lowered, const TreeNode *lifted) {
            Of(c)->at(at)->rotated(at, lowered, lifted);
        };
        o.found = [](void *c, TreeAt at, const TreeNode *node) {
            Recorder *r = Of(c)->at(at);
            r->step(Make(CaptionKind::DeleteFound, node->key), With(r->trail_, node->key, Role::Removed));
        };
        o.replace = [](void *c, TreeAt at, const TreeNode *target, const TreeNode *replacement, TreeWhy why) {
            Of(c)->at(at)->replacing(target, replacement, why);
        };
        o.relink = [](void *c, TreeAt at, const TreeNode *parent, const TreeNode *child, int32_t) {
            Of(c)->at(at)->relinked(at, parent, child);
        };
        return o;
    }

    // Sets the code point of the steps to come: the callback's, or none.
    Recorder *at(TreeAt at) {
        at_ = at;
        return this;
    }
    Recorder *none() { return at(TREE_AT_COUNT); }

    // A step with the picture as it stands.
    void step(const Caption &caption, std::vector<Mark> marks) {
        flushHeights();
        add(caption, std::move(marks));
    }
    // The steps' end: the last heights, and the tree after.
    ShapePtr finish() {
        flushHeights();
        return pictures_.last();
    }
    const std::vector<Mark> &trail() const { return trail_; }
    bool found() const { return found_; }

private:
    static Recorder *Of(void *context) { return static_cast<Recorder *>(context); }

    void add(const Caption &caption, std::vector<Mark> marks) { add(caption, std::move(marks), at_); }
    void add(const Caption &caption, std::vector<Mark> marks, TreeAt at) {
        Step s;
        s.shape = pictures_.take();
        s.marks = std::move(marks);
        s.caption = caption;
        s.at = at;
        op_.steps.push_back(std::move(s));
    }

    CaptionKind compareKind() const {
        return kind_ == CommandKind::Insert ? CaptionKind::InsertCompare
               : kind_ == CommandKind::Delete ? CaptionKind::DeleteCompare
                                              : CaptionKind::FindCompare;
    }

    void compared(const TreeNode *node, int32_t side) {
        if (side == 0) {
            found_ = true;
            return;
        }
        add(Make(compareKind(), key_, node->key, side > 0 ? 1 : 0), With(trail_, node->key, Role::Current));
        trail_.push_back(Mark{node->key, Role::Path});
    }

    void attached(const TreeNode *parent, const TreeNode *node, int32_t side) {
        pictures_.attached(node);
        pictures_.touch(parent);
        leaf_ = node;
        if (!parent)
            add(Make(CaptionKind::InsertAttach, node->key, 0, -1), {Mark{node->key, Role::NewLeaf}});
        else
            add(Make(CaptionKind::InsertAttach, node->key, parent->key, side > 0 ? 1 : 0),
                With(trail_, node->key, Role::NewLeaf));
    }

    // Heights set in a row make one picture, taken at the next step. A
    // removal's pass writes heights that come out as they were: those are no
    // change and are not marked.
    void heightSet(TreeAt at, const TreeNode *node, int32_t before) {
        if (node->height == before)
            return;
        heightsAt_ = at;
        pictures_.touch(node);
        heights_.push_back(node->key);
    }
    void flushHeights() {
        if (heights_.empty())
            return;
        std::vector<Mark> marks;
        for (int32_t k : heights_)
            marks.push_back(Mark{k, Role::Height});
        const int32_t from = leaf_ ? leaf_->key : heights_.front();
        const int32_t to = heights_.back();
        heights_.clear();
        add(Make(CaptionKind::HeightsUpdated, from, to), std::move(marks), heightsAt_);
    }

    void unbalanced(const TreeNode *node, int32_t balance) {
        step(Make(CaptionKind::OutOfBalance, 0, node->key, balance), {Mark{node->key, Role::Unbalanced}});
        unbalanced_ = node;
    }

    // A single rotation is named on the picture before it and shown after it;
    // a double one is named when announced, then each half is its own picture.
    void rotated(TreeAt at, const TreeNode *lowered, const TreeNode *lifted) {
        const int32_t pivot = unbalanced_->key;
        switch (at) {
        case TREE_AT_ROTATE_RIGHT:
        case TREE_AT_ROTATE_LEFT: {
            const Rotation rotation = at == TREE_AT_ROTATE_RIGHT ? Rotation::LL : Rotation::RR;
            pivots_ = {Mark{lowered->key, Role::Pivot}, Mark{lifted->key, Role::Pivot}};
            step(Make(CaptionKind::Rotate, 0, pivot, 0, rotation), pivots_);
            moved(lowered, lifted);
            add(Make(CaptionKind::RotateMoved, 0, pivot, 0, rotation), pivots_);
            break;
        }
        case TREE_AT_ROTATE_LEFT_RIGHT:
        case TREE_AT_ROTATE_RIGHT_LEFT: {
            double_ = at == TREE_AT_ROTATE_LEFT_RIGHT ? Rotation::LR : Rotation::RL;
            const TreeNode *child = double_ == Rotation::LR ? lowered->left : lowered->right;
            pivots_ = {Mark{lowered->key, Role::Pivot}, Mark{child->key, Role::Pivot}, Mark{lifted->key, Role::Pivot}};
            step(Make(CaptionKind::Rotate, 0, pivot, 0, double_), pivots_);
            break;
        }
        case TREE_AT_LEFT_RIGHT_FIRST:
        case TREE_AT_RIGHT_LEFT_FIRST:
            pictures_.touch(unbalanced_);  // its link to the child rotated
            pictures_.touch(lowered);
            pictures_.touch(lifted);
            add(Make(CaptionKind::RotateHalf, 0, lowered->key, at == TREE_AT_LEFT_RIGHT_FIRST ? 0 : 1, double_),
                pivots_);
            break;
        case TREE_AT_LEFT_RIGHT_SECOND:
        case TREE_AT_RIGHT_LEFT_SECOND:
            moved(lowered, lifted);
            add(Make(CaptionKind::RotateMoved, 0, pivot, 0, double_), pivots_);
            break;
        default:
            break;
        }
    }
    // After a rotation that lifted lifted over lowered into lowered's place.
    void moved(const TreeNode *lowered, const TreeNode *lifted) {
        pictures_.touch(lowered);
        pictures_.touch(lifted);
        pictures_.touchParentOf(lifted);
    }

    void replacing(const TreeNode *target, const TreeNode *replacement, TreeWhy why) {
        target_ = target;
        why_ = why;
        if (why == TREE_WHY_LEFT_HIGHER || why == TREE_WHY_RIGHT_HIGHER)
            add(Make(CaptionKind::DeleteReplace, target->key, replacement->key, why == TREE_WHY_RIGHT_HIGHER),
                With(With(trail_, target->key, Role::Removed), replacement->key, Role::Replacement));
    }

    void relinked(TreeAt at, const TreeNode *parent, const TreeNode *child) {
        pictures_.touch(parent);
        if (at == TREE_AT_REMOVE_DETACH)
            return;  // the replacement is out of the tree until its next relink: no picture
        pictures_.touch(child);
        pictures_.removed(target_);
        const int32_t key = target_->key;
        if (why_ == TREE_WHY_LEFT_HIGHER || why_ == TREE_WHY_RIGHT_HIGHER)
            add(Make(CaptionKind::DeleteMoved, key, child->key, why_ == TREE_WHY_RIGHT_HIGHER),
                With(trail_, child->key, Role::Replacement));
        else
            add(Make(CaptionKind::DeleteUnlink, key, child ? child->key : 0, child ? 1 : 0), trail_);
    }

    Operation &op_;
    Pictures pictures_;
    CommandKind kind_;
    int32_t key_;
    std::vector<Mark> trail_;            // the nodes passed so far
    bool found_ = false;                 // the search ended on the key
    const TreeNode *leaf_ = nullptr;     // an insertion's new node
    const TreeNode *target_ = nullptr;   // a removal's node
    TreeWhy why_ = TREE_WHY_LEAF;
    std::vector<int32_t> heights_;       // heights changed since the last picture
    TreeAt heightsAt_ = TREE_AT_COUNT;   // the code point that set them
    TreeAt at_ = TREE_AT_COUNT;          // the code point of the callback under way
    const TreeNode *unbalanced_ = nullptr;
    Rotation double_ = Rotation::None;   // the double rotation under way
    std::vector<Mark> pivots_;
};

// Ends the operation: the tree after is the last picture, the library's own
// tree, kept as the tree's shape when it changed.
void Finish(Operation &op, LabTree &tree, ShapePtr after, bool changed) {
    op.changed = changed;
    op.after = changed ? std::move(after) : op.before;
    if (changed)
        tree.adoptShape(op.after);
}

}  // namespace

Operation BuildInsert(LabTree &tree, int32_t key) {
    Operation op;
    op.command = Command{CommandKind::Insert, key};
    op.before = tree.shapePtr();
    const Tree &library = static_cast<const LabTree &>(tree).tree();
    Recorder rec(op, library, CommandKind::Insert, key);
    const TreeObserver observer = rec.observer();
    const bool inserted = tree.insert(key, &observer);
    if (rec.found())
        rec.step(Make(CaptionKind::InsertPresent, key), With(rec.trail(), key, Role::Found));
    else if (!inserted)
        rec.none()->step(Make(CaptionKind::Refused, key), rec.trail());
    ShapePtr after = rec.finish();
    if (inserted) {
        // The new node is marked while it is a leaf: a rotation may have lifted it.
        const TreeNode *node = tree_find(const_cast<Tree *>(&library), key, nullptr);
        std::vector<Mark> marks;
        if (node && !node->left && !node->right)
            marks.push_back(Mark{key, Role::NewLeaf});
        rec.none()->step(Make(CaptionKind::InsertDone, key), std::move(marks));
    }
    Finish(op, tree, std::move(after), inserted);
    return op;
}

Operation BuildDelete(LabTree &tree, int32_t key) {
    Operation op;
    op.command = Command{CommandKind::Delete, key};
    op.before = tree.shapePtr();
    Recorder rec(op, static_cast<const LabTree &>(tree).tree(), CommandKind::Delete, key);
    const TreeObserver observer = rec.observer();
    const bool removed = tree.remove(key, &observer);
    if (!rec.found())
        rec.step(Make(CaptionKind::DeleteAbsent, key), rec.trail());
    else if (!removed)
        rec.none()->step(Make(CaptionKind::Refused, key), With(rec.trail(), key, Role::Found));
    else
        rec.none()->step(Make(CaptionKind::DeleteDone, key), {});
    Finish(op, tree, rec.finish(), removed);
    return op;
}

Operation BuildFind(LabTree &tree, int32_t key) {
    Operation op;
    op.command = Command{CommandKind::Find, key};
    op.before = tree.shapePtr();
    const LabTree &reader = tree;
    Recorder rec(op, reader.tree(), CommandKind::Find, key);
    const TreeObserver observer = rec.observer();
    // The lookup only reads the tree.
    tree_find_observed(const_cast<Tree *>(&reader.tree()), key, &observer);
    if (rec.found())
        rec.step(Make(CaptionKind::FindFound, key), With(rec.trail(), key, Role::Found));
    else
        rec.step(Make(CaptionKind::FindAbsent, key), rec.trail());
    Finish(op, tree, rec.finish(), false);
    return op;
}

Operation BuildClear(LabTree &tree) {
    Operation op;
    op.command = Command{CommandKind::Clear, 0};
    op.before = tree.shapePtr();
    const int32_t n = tree.size();
    if (n > 0)
        tree.clear();
    op.after = n > 0 ? tree.shapePtr() : op.before;
    op.changed = n > 0;
    op.steps.push_back(Step{op.after, {}, Make(CaptionKind::Cleared, 0, 0, n), nullptr, 0});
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

}  // namespace lab
