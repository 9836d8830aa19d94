// lab/model/practice.cpp: exercises, their decision points from the library's
// observer, grading and hints, the score and the results file.
#include "practice.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace lab {

namespace {

// A library tree for one exercise, cleared when it goes.
struct ScratchTree {
    // Owned here from tree_init to tree_clear, so the nodes last as long as this struct; what must
    // outlive it is taken out as a Shape.
    Tree tree;
    ScratchTree() { tree_init(&tree); }
    ~ScratchTree() { tree_clear(&tree); }
    // A copy would hold the same node pointers, and both destructors would then clear the same
    // nodes.
    ScratchTree(const ScratchTree &) = delete;
    ScratchTree &operator=(const ScratchTree &) = delete;
};

// A missing child counts as 0, which makes a leaf 1 high, the same scale as TrueHeights.
int32_t HeightOf(const TreeNode *node) { return node ? node->height : 0; }

// The true height of every node of shape, from its links alone (a picture
// taken during an operation may hold heights the library has not set yet).
std::vector<int32_t> TrueHeights(const Shape &shape) {
    // Indexed like shape.nodes; a node that the walk from the root does not reach keeps 0.
    std::vector<int32_t> height(shape.nodes.size(), 0);
    if (shape.empty())
        return height;
    std::vector<int32_t> order;  // pre-order; read backwards, children first
    std::vector<int32_t> stack{shape.root};
    while (!stack.empty()) {
        const int32_t i = stack.back();
        stack.pop_back();
        order.push_back(i);
        const ShapeNode &n = shape.nodes[static_cast<size_t>(i)];
        for (int32_t c : {n.left, n.right})
            if (c >= 0)
                stack.push_back(c);
    }
    auto h = [&](int32_t i) { return i < 0 ? 0 : height[static_cast<size_t>(i)]; };
    // Children come before their parent here, so both heights are final when the parent reads
    // them: a root over a single leaf gets 1 + max(1, 0) = 2.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const ShapeNode &n = shape.nodes[static_cast<size_t>(*it)];
        height[static_cast<size_t>(*it)] = 1 + std::max(h(n.left), h(n.right));
    }
    return height;
}

// Records the decision points while the library works.
struct Recorder {
    const Tree *tree = nullptr;
    bool removal = false;
    // When false, no shapes are copied from the tree; the questions and their answers by key are
    // recorded all the same.
    bool pictures = true;
    std::vector<PathStep> path;
    std::vector<Decision> decisions;
    bool rotated = false;  // a rotation since the last Balance question

    // Asks on the tree as it stands at this call, so it must come after the change it asks about.
    // The answer starts as "balanced" and stays so unless OnUnbalanced names a node.
    void askBalance() {
        Decision d;
        d.kind = DecisionKind::Balance;
        d.right = Answer::Nothing();
        if (pictures)
            d.tree = ShapeOf(*tree);
        decisions.push_back(std::move(d));
    }
};

Recorder &Of(void *context) { return *static_cast<Recorder *>(context); }

// The path grows by one step per compare and is copied into the Attach or Replace question. Side 0
// means that the node holds the key, so a removal's path ends on its target.
void OnCompare(void *context, TreeAt, const TreeNode *node, int32_t side) {
    Of(context).path.push_back(PathStep{node->key, side});
}

void OnAttach(void *context, TreeAt at, const TreeNode *parent, const TreeNode *, int32_t side) {
    Recorder &r = Of(context);
    Decision d;
    d.kind = DecisionKind::Attach;
    // Without a parent the tree was empty and the key becomes the root, which the answer "nothing"
    // stands for.
    d.right = parent ? Answer::Place(parent->key, side) : Answer::Nothing();
    d.at = at;
    d.path = r.path;
    r.decisions.push_back(std::move(d));
    r.askBalance();  // on the tree with its new leaf
}

void OnReplace(void *context, TreeAt at, const TreeNode *target, const TreeNode *replacement,
               TreeWhy why) {
    Recorder &r = Of(context);
    Decision d;
    d.kind = DecisionKind::Replace;
    d.right = replacement ? Answer::Node(replacement->key) : Answer::Nothing();
    d.at = at;
    d.path = r.path;
    // Read now, while the target still has both its links: these are the heights that the hint
    // quotes as the reason for the choice.
    d.leftHeight = HeightOf(target->left);
    d.rightHeight = HeightOf(target->right);
    d.why = why;
    r.decisions.push_back(std::move(d));
}

void OnRelink(void *context, TreeAt at, const TreeNode *, const TreeNode *, int32_t) {
    // The other report, from the detach, comes while the replacement is out of the tree, and a
    // picture taken then would lack a node.
    if (at == TREE_AT_REMOVE_RELINK)
        Of(context).askBalance();  // on the tree without the deleted node
}

// Turns the open Balance question into one whose answer is this node, then asks which rotation
// follows. In a removal a second node can be out of balance higher up, after a rotation; no
// question is open then, so a new one is asked on the rotated tree.
void OnUnbalanced(void *context, TreeAt at, const TreeNode *node, int32_t balance) {
    Recorder &r = Of(context);
    if (r.rotated || r.decisions.empty() || r.decisions.back().kind != DecisionKind::Balance) {
        r.askBalance();
        // The question just asked already shows the rotated tree; left set, the flag would make
        // OnStop or DecisionPoints ask about it again.
        r.rotated = false;
    }
    // A reference into the vector: the push_back at the end may move the elements, so everything
    // read through it is read before that.
    Decision &question = r.decisions.back();
    question.right = Answer::Node(node->key);
    question.at = at;
    question.balance = balance;

    // Balance is the left height less the right one, so +2 means the left child is the heavy one.
    // A node out of balance has a child on its heavy side, so the pointer can be followed.
    const TreeNode *heavy = balance > 0 ? node->left : node->right;
    Decision d;
    d.kind = DecisionKind::Rotation;
    d.tree = question.tree;
    d.balance = balance;
    d.child = heavy->key;
    // With the balance's sign this tells single from double: inserting 3 after 1 and 2 gives
    // balance -2 at node 1 and -1 at its child 2, both leaning right, hence RR.
    d.childBalance = HeightOf(heavy->left) - HeightOf(heavy->right);
    r.decisions.push_back(std::move(d));
}

// The rotation's name from the code point that reports it; the halves of a
// double rotation follow its announcement and name nothing new.
void OnRotate(void *context, TreeAt at, TreeTurn, const TreeNode *lowered, const TreeNode *) {
    Recorder &r = Of(context);
    RotationName name;
    switch (at) {
    case TREE_AT_ROTATE_RIGHT: name = RotationName::LL; break;
    case TREE_AT_ROTATE_LEFT: name = RotationName::RR; break;
    case TREE_AT_ROTATE_LEFT_RIGHT: name = RotationName::LR; break;
    case TREE_AT_ROTATE_RIGHT_LEFT: name = RotationName::RL; break;
    default: return;
    }
    if (r.decisions.empty() || r.decisions.back().kind != DecisionKind::Rotation)
        return;  // no rotation without a node out of balance first
    Decision &d = r.decisions.back();
    // Completes the question that OnUnbalanced left without an answer. The pivot is the lowered
    // node, the one that was out of balance.
    d.right = Answer::Turn(name, lowered->key);
    d.at = at;
    // After a removal's rotation a higher node may still be out of balance, so another Balance
    // question is due. An insertion is put right by one rotation, and asks no more.
    r.rotated = r.removal;
}

// The pass ends with nothing (more) out of balance: what decides "balanced".
void OnStop(void *context, TreeAt at, const TreeNode *) {
    Recorder &r = Of(context);
    if (r.rotated) {
        r.askBalance();
        r.rotated = false;
    }
    // Only a question still answered "balanced" takes this code point; one that names a node has
    // the code point of OnUnbalanced.
    if (!r.decisions.empty() && r.decisions.back().kind == DecisionKind::Balance &&
        r.decisions.back().right.none)
        r.decisions.back().at = at;
}

TreeObserver MakeObserver(Recorder *recorder) {
    // The braces leave the callbacks not set below null, height and found among them. The recorder
    // is held by pointer and must outlive the observed call.
    TreeObserver observer{};
    observer.context = recorder;
    observer.compare = OnCompare;
    observer.attach = OnAttach;
    observer.replace = OnReplace;
    observer.relink = OnRelink;
    observer.unbalanced = OnUnbalanced;
    observer.rotate = OnRotate;
    observer.stop = OnStop;
    return observer;
}

// A node's index in shape by its key, -1 when absent.
int32_t IndexOf(const Shape &shape, int32_t key) { return shape.find(key); }

// Null for -1 and for an index past the end, so callers can treat a missing link and a bad one
// alike.
const ShapeNode *NodeOf(const Shape &shape, int32_t index) {
    return index < 0 || index >= shape.size() ? nullptr : &shape.nodes[static_cast<size_t>(index)];
}

// The key at the far end of start's subtree on side (-1 leftmost, 1 rightmost).
int32_t Extreme(const Shape &shape, int32_t start, int32_t side) {
    int32_t at = start;
    // No path in a tree has more links than nodes, so the bound changes nothing for a tree and
    // ends the loop if the links form a ring.
    for (int32_t steps = 0; steps < shape.size(); steps++) {
        const ShapeNode *n = NodeOf(shape, at);
        const int32_t next = side < 0 ? n->left : n->right;
        if (next < 0)
            break;
        at = next;
    }
    return NodeOf(shape, at)->key;
}

// The keys of shape in pre-order: they give a search tree's links exactly.
std::vector<int32_t> PreorderKeys(const Shape &shape) {
    std::vector<int32_t> keys;
    std::vector<int32_t> stack;
    if (!shape.empty())
        stack.push_back(shape.root);
    // The size test ends the walk at one key more than there are nodes, should links lead back to
    // a node already listed.
    while (!stack.empty() && keys.size() <= shape.nodes.size()) {
        const ShapeNode *n = NodeOf(shape, stack.back());
        stack.pop_back();
        if (!n)
            continue;
        keys.push_back(n->key);
        // The right child goes on the stack first so that the left one comes off first, as
        // pre-order needs.
        if (n->right >= 0)
            stack.push_back(n->right);
        if (n->left >= 0)
            stack.push_back(n->left);
    }
    return keys;
}

std::string JoinKeys(const std::vector<int32_t> &keys) {
    std::string text;
    for (int32_t key : keys) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(key);
    }
    return text;
}

// Gives "+2", "0" and "-2": to_string writes the minus itself, so only the plus is added.
std::string Signed(int32_t value) { return (value > 0 ? "+" : "") + std::to_string(value); }

Hint MakeHint(HintKind kind, int32_t node) {
    Hint hint;
    hint.kind = kind;
    hint.node = node;
    return hint;
}

// Both name nothing, or both the same node.
bool SameNode(const Answer &a, const Answer &b) { return a.none == b.none && (a.none || a.key == b.key); }

// Where the student's place (parent, side) first leaves the search path.
Grade GradeAttach(const Decision &d, const Answer &answer) {
    const Answer &right = d.right;
    // The side counts only when a parent is named; for the root it is ignored.
    if (SameNode(answer, right) && (right.none || answer.side == right.side))
        return Grade{true, {}};
    if (right.none)
        return Grade{false, MakeHint(HintKind::EmptyTree, 0)};
    // A side other than -1 or 1 is no place at all and gets the same hint as an unknown key. Past
    // this test the key is known to be in the tree.
    if (!answer.none && (IndexOf(d.tree, answer.key) < 0 || (answer.side != -1 && answer.side != 1)))
        return Grade{false, MakeHint(HintKind::NotInTree, answer.key)};
    // The student's place as a chain of sides from the root.
    std::vector<PathStep> chain;  // empty for "the root": it leaves the path at once
    for (int32_t at = answer.none ? -1 : d.tree.root; at >= 0 && chain.size() <= d.tree.nodes.size();) {
        const ShapeNode *n = NodeOf(d.tree, at);
        // On the named node the step takes the side the student chose; above it, the side a search
        // for that node takes.
        const int32_t side = n->key == answer.key ? answer.side : answer.key < n->key ? -1 : 1;
        chain.push_back(PathStep{n->key, side});
        if (n->key == answer.key)
            break;
        at = side < 0 ? n->left : n->right;
    }
    size_t i = 0;
    // Both lists start at the root, so as long as the sides agree the nodes do too. The chain may
    // simply end early: "under 50, left" in the example above matches one step, and the hint is
    // then about the next node, 30.
    while (i < chain.size() && i < d.path.size() && chain[i].side == d.path[i].side)
        i++;
    // The path is not empty here: the right answer names a parent, and the search compared with it
    // on the way.
    const PathStep &step = d.path[std::min(i, d.path.size() - 1)];
    Hint hint = MakeHint(step.side < 0 ? HintKind::GoLeft : HintKind::GoRight, step.key);
    hint.key = d.target;
    return Grade{false, hint};
}

}  // namespace

namespace {

Grade GradeReplace(const Decision &d, const Answer &answer) {
    if (SameNode(answer, d.right))
        return Grade{true, {}};
    // Stands when the target is a leaf; the cases below replace the kind for one child and for
    // two.
    Hint hint = MakeHint(HintKind::NoChild, d.target);
    hint.why = d.why;
    hint.leftHeight = d.leftHeight;
    hint.rightHeight = d.rightHeight;
    if (d.why == TREE_WHY_ONE_CHILD) {
        hint.kind = HintKind::OneChild;
    } else if (d.why == TREE_WHY_LEFT_HIGHER || d.why == TREE_WHY_RIGHT_HIGHER) {
        const bool left = d.why == TREE_WHY_LEFT_HIGHER;
        hint.kind = left ? HintKind::Predecessor : HintKind::Successor;
        // The node the other rule would choose: the nearest key on the other side.
        const ShapeNode *n = NodeOf(d.tree, IndexOf(d.tree, d.target));
        // Both links are checked because Extreme needs a real node to start from.
        if (n && n->left >= 0 && n->right >= 0) {
            // If the left side decided, the other candidate is the smallest key on the right: for
            // 50 with children 30 and 70, and 60 under 70, that is 60. An answer of 60 then gets
            // the wording about the two conventions.
            const int32_t other = left ? Extreme(d.tree, n->right, -1) : Extreme(d.tree, n->left, 1);
            hint.otherConvention = !answer.none && answer.key == other;
        }
    }
    return Grade{false, hint};
}

// The hint depends on how the answer is wrong: "balanced" is told which node is not, an unknown
// key is told so, and any other node gets its own two heights to compare.
Grade GradeBalance(const Decision &d, const Answer &answer) {
    const Answer &right = d.right;
    if (SameNode(answer, right))
        return Grade{true, {}};
    // The right answer names a node here, since two answers of "balanced" would have matched
    // above.
    if (answer.none) {
        Hint hint = MakeHint(HintKind::NotBalanced, right.key);
        hint.balance = d.balance;
        return Grade{false, hint};
    }
    const int32_t index = IndexOf(d.tree, answer.key);
    if (index < 0)
        return Grade{false, MakeHint(HintKind::NotInTree, answer.key)};
    // Worked out from the links, as the picture may have been taken before the library's upward
    // pass had set its heights.
    const std::vector<int32_t> height = TrueHeights(d.tree);
    const ShapeNode &n = d.tree.nodes[static_cast<size_t>(index)];
    auto h = [&](int32_t i) { return i < 0 ? 0 : height[static_cast<size_t>(i)]; };
    Hint hint = MakeHint(HintKind::Heights, answer.key);
    hint.leftHeight = h(n.left);
    hint.rightHeight = h(n.right);
    // Heights 3 and 1 mean the named node really is out of balance, just not the one the library
    // reports at this point; 2 and 1 leave the plain heights as the hint.
    if (std::abs(hint.leftHeight - hint.rightHeight) > 1)
        hint.kind = HintKind::LowerFirst;
    return Grade{false, hint};
}

Grade GradeRotation(const Decision &d, const Answer &answer) {
    const Answer &right = d.right;
    if (answer.rotation == right.rotation && answer.key == right.key)
        return Grade{true, {}};
    // The rotation's name is judged before its pivot, so an answer with both wrong is told about
    // the lean of the node and its heavy child first.
    if (answer.rotation != right.rotation) {
        Hint hint = MakeHint(HintKind::HeavyChild, right.key);
        hint.balance = d.balance;
        hint.child = d.child;
        hint.childBalance = d.childBalance;
        return Grade{false, hint};
    }
    return Grade{false, MakeHint(HintKind::PivotUnbalanced, right.key)};
}

// The first place, in pre-order, where answer's tree differs from the final one.
Grade GradeFinal(const Decision &d, const Answer &answer) {
    const Shape &want = d.right.shape, &got = answer.shape;
    std::vector<std::pair<int32_t, int32_t>> stack{{want.root, got.root}};
    int32_t seen = 0;
    // Two equal trees of n nodes make 2n + 1 pairs, the empty places included: 7 for 3 nodes. The
    // counter lets exactly that many through, so a tighter bound would accept a tree before it was
    // fully compared.
    while (!stack.empty() && seen++ <= want.size() + got.size()) {
        const auto [a, b] = stack.back();
        stack.pop_back();
        const ShapeNode *x = NodeOf(want, a), *y = NodeOf(got, b);
        if (!x && !y)
            continue;
        if (!x || !y || x->key != y->key) {
            // At this place one side may be empty: missing means the student has no node there,
            // extra that the final tree has none. The key of an empty side is given as 0, so the
            // flags must be read before the keys.
            Hint hint = MakeHint(HintKind::FinalDiffers, x ? x->key : 0);
            hint.missing = !y;
            hint.key = y ? y->key : 0;
            hint.extra = !x;
            return Grade{false, hint};
        }
        // Right before left, so that the left pair is compared next and the first difference in
        // pre-order is the one reported.
        stack.emplace_back(x->right, y->right);
        stack.emplace_back(x->left, y->left);
    }
    return Grade{true, {}};
}

}  // namespace

Answer Answer::Place(int32_t parent, int32_t side) {
    Answer a = Node(parent);
    a.side = side;
    return a;
}

Answer Answer::Node(int32_t key) {
    Answer a;
    a.key = key;
    return a;
}

// Stands for "root", "none" or "balanced", depending on the question; SameNode looks at this flag
// before it looks at the key.
Answer Answer::Nothing() {
    Answer a;
    a.none = true;
    return a;
}

Answer Answer::Turn(RotationName rotation, int32_t pivot) {
    Answer a = Node(pivot);
    a.rotation = rotation;
    return a;
}

Answer Answer::Tree(Shape shape) {
    Answer a;
    a.shape = std::move(shape);
    return a;
}

Exercise MakeExercise(std::vector<int32_t> keys, ExerciseOp op, int32_t key) {
    Exercise e;
    ScratchTree scratch;
    // The order of the keys shapes the tree, so DecisionPoints has to insert them in this same
    // order to get the tree in e.before.
    for (int32_t k : keys)
        tree_insert(&scratch.tree, k, 0);
    e.keys = std::move(keys);
    e.before = ShapeOf(scratch.tree);
    e.op = op;
    e.key = key;
    return e;
}

std::string ExerciseText(const Exercise &exercise) {
    return (exercise.op == ExerciseOp::Insert ? "insert " : "delete ") + std::to_string(exercise.key);
}

// Rebuilds the exercise's tree, carries out its operation once under the observer and returns the
// questions in the order they arose, the final tree last. Inserting 3 after 1 and 2 gives: attach
// under 2 on the right, node 1 out of balance, RR at 1, final. Without pictures the questions from
// the callbacks and the final answer hold no shapes.
std::vector<Decision> DecisionPoints(const Exercise &exercise, bool pictures) {
    ScratchTree scratch;
    for (int32_t k : exercise.keys)
        tree_insert(&scratch.tree, k, 0);
    Recorder recorder;
    recorder.tree = &scratch.tree;
    recorder.removal = exercise.op == ExerciseOp::Delete;
    recorder.pictures = pictures;
    const TreeObserver observer = MakeObserver(&recorder);
    const bool done = recorder.removal
                          ? tree_remove_observed(&scratch.tree, exercise.key, 1, &observer) != nullptr
                          : tree_insert_observed(&scratch.tree, exercise.key, 0, &observer) != nullptr;
    // An operation that the library did not carry out has no questions, so the caller gets an
    // empty list, without even a Final.
    if (!done || recorder.decisions.empty())
        return {};
    // Still set when neither a stop nor another unbalanced node was reported after the last
    // rotation; the question whether the rotated tree is balanced is then asked here.
    if (recorder.rotated)
        recorder.askBalance();
    Decision final;
    final.kind = DecisionKind::Final;
    if (pictures)
        final.right = Answer::Tree(ShapeOf(scratch.tree));
    // The final tree is to be worked out from the one before the operation, so that is the picture
    // shown with it.
    final.tree = exercise.before;
    recorder.decisions.push_back(std::move(final));
    for (Decision &d : recorder.decisions) {
        d.target = exercise.key;
        // These two are asked before anything changes. Balance and Rotation keep the pictures
        // taken during the operation.
        if (pictures && (d.kind == DecisionKind::Attach || d.kind == DecisionKind::Replace))
            d.tree = exercise.before;
    }
    // A member of a local variable is not moved by a plain return, so without the move every
    // picture would be copied.
    return std::move(recorder.decisions);
}

// Each grader reads only the fields of the answer that its kind of question uses, so an answer
// must be made for the same kind as the decision.
Grade grade(const Decision &decision, const Answer &answer) {
    switch (decision.kind) {
    case DecisionKind::Attach: return GradeAttach(decision, answer);
    case DecisionKind::Replace: return GradeReplace(decision, answer);
    case DecisionKind::Balance: return GradeBalance(decision, answer);
    case DecisionKind::Rotation: return GradeRotation(decision, answer);
    case DecisionKind::Final: return GradeFinal(decision, answer);
    }
    return Grade{};
}

namespace {

const char *RotationText(RotationName name) {
    switch (name) {
    case RotationName::LL: return "LL";
    case RotationName::RR: return "RR";
    case RotationName::LR: return "LR";
    case RotationName::RL: return "RL";
    }
    return "";
}

// Gives "leans left (+1)" for 1 and "is even (0)" for 0, the left being the positive side.
std::string Lean(int32_t balance) {
    return balance > 0 ? "leans left (" + Signed(balance) + ")"
           : balance < 0 ? "leans right (" + Signed(balance) + ")"
                         : "is even (0)";
}

std::string HeightsText(const Hint &h) {
    return "h(left) = " + std::to_string(h.leftHeight) + ", h(right) = " + std::to_string(h.rightHeight);
}

}  // namespace

// Each kind reads just the fields that its grader filled in, so a new kind needs both a grader
// that sets them and a case here.
std::string DescribeHint(const Hint &h) {
    const std::string node = std::to_string(h.node);
    switch (h.kind) {
    case HintKind::None: return "";
    case HintKind::NotInTree: return node + " is not in the tree";
    case HintKind::GoLeft: return std::to_string(h.key) + " < " + node + ": go left";
    case HintKind::GoRight: return std::to_string(h.key) + " > " + node + ": go right";
    case HintKind::EmptyTree: return "the tree is empty: the key becomes the root";
    case HintKind::NoChild: return node + " has no child: nothing takes its place";
    case HintKind::OneChild: return node + " has one child: that child takes its place";
    case HintKind::Predecessor:
        // The sign is >= because equal heights also take the predecessor; the successor below
        // needs a strictly higher right side.
        return node + " has two children and h(left) = " + std::to_string(h.leftHeight) +
               " >= h(right) = " + std::to_string(h.rightHeight) +
               (h.otherConvention ? ": here the predecessor takes its place, not the successor"
                                  : ": the largest key on its left takes its place");
    case HintKind::Successor:
        return node + " has two children and h(right) = " + std::to_string(h.rightHeight) +
               " > h(left) = " + std::to_string(h.leftHeight) +
               (h.otherConvention ? ": here the successor takes its place, not the predecessor"
                                  : ": the smallest key on its right takes its place");
    case HintKind::NotBalanced: return "not balanced: " + node + " has balance " + Signed(h.balance);
    case HintKind::Heights: return "heights at " + node + ": " + HeightsText(h);
    case HintKind::LowerFirst:
        return "heights at " + node + ": " + HeightsText(h) + ", but a lower node on the path comes first";
    case HintKind::HeavyChild:
        return node + " " + Lean(h.balance) + "; its heavy child " + std::to_string(h.child) + " " +
               Lean(h.childBalance);
    case HintKind::PivotUnbalanced: return "the rotation turns at the node out of balance, " + node;
    case HintKind::FinalDiffers:
        // Tested first: with an extra node there is no node of the final tree to name, and h.node
        // is only a 0.
        if (h.extra)
            return "the final tree has no node where yours has " + std::to_string(h.key);
        return "where the final tree has " + node + ", yours has " +
               (h.missing ? std::string("nothing") : std::to_string(h.key));
    }
    return "";
}

// The same fields read differently by question: the empty answer is "root" for Attach, "none" for
// Replace and "balanced" for Balance. A final tree is written as its keys in pre-order.
std::string DescribeAnswer(DecisionKind kind, const Answer &a) {
    switch (kind) {
    case DecisionKind::Attach:
        return a.none ? "root" : "under " + std::to_string(a.key) + (a.side < 0 ? ", left" : ", right");
    case DecisionKind::Replace: return a.none ? "none" : std::to_string(a.key);
    case DecisionKind::Balance: return a.none ? "balanced" : std::to_string(a.key);
    case DecisionKind::Rotation: return std::string(RotationText(a.rotation)) + " at " + std::to_string(a.key);
    case DecisionKind::Final: return JoinKeys(PreorderKeys(a.shape));
    }
    return "";
}

Score &Score::operator+=(const Score &other) {
    answers += other.answers;
    firstTry += other.firstTry;
    hints += other.hints;
    revealed += other.revealed;
    ms += other.ms;
    return *this;
}

// The questions are made from the member, as the parameter has been moved from by then; exercise_
// must therefore stay declared before decisions_.
ExerciseRun::ExerciseRun(Exercise exercise, bool askFinal)
    : exercise_(std::move(exercise)), decisions_(DecisionPoints(exercise_)) {
    // DecisionPoints puts the Final question last, so dropping the last entry drops just that one.
    // The list is empty if the operation was not carried out.
    if (!askFinal && !decisions_.empty())
        decisions_.pop_back();
}

const Decision *ExerciseRun::current() const { return done() ? nullptr : &decisions_[next_]; }

// Grades one try at the current question. A first miss gives a hint and keeps the question open; a
// second reveals the answer and moves on. Wrong then right leaves hints 1 and revealed false;
// wrong twice leaves hints 1 and revealed true. After the last question, calls change nothing.
Attempt ExerciseRun::answer(const Answer &answer, uint64_t ms) {
    if (done())
        return Attempt{};
    const Decision &d = decisions_[next_];
    const Grade g = grade(d, answer);
    // No misses yet means this is the first try, so a record is opened. Its first answer and
    // firstRight are not touched by later tries.
    if (misses_ == 0) {
        DecisionRecord record;
        record.kind = d.kind;
        record.first = answer;
        record.right = d.right;
        record.firstRight = g.right;
        records_.push_back(std::move(record));
    }
    // A second try finds the record opened by the first at the back; its time is added to the same
    // total.
    DecisionRecord &record = records_.back();
    record.ms += ms;
    Attempt attempt;
    attempt.right = g.right;
    if (!g.right) {
        attempt.hint = g.hint;
        if (++misses_ >= 2)
            attempt.revealed = record.revealed = true;
        else
            record.hints++;
    }
    if (g.right || attempt.revealed) {
        next_++;
        // Must go back to 0 with the move to the next question, or that one would open no record
        // and write into this one.
        misses_ = 0;
    }
    return attempt;
}

// Counts questions, not tries: one answered wrong and then right adds 1 to answers, 1 to hints and
// nothing to firstTry. A question still open after a miss is counted as well.
Score ExerciseRun::score() const {
    Score s;
    for (const DecisionRecord &r : records_) {
        s.answers++;
        s.firstTry += r.firstRight ? 1 : 0;
        s.hints += r.hints;
        s.revealed += r.revealed ? 1 : 0;
        s.ms += r.ms;
    }
    return s;
}

Score SessionScore(const std::vector<ExerciseRun> &runs) {
    Score total;
    for (const ExerciseRun &run : runs)
        total += run.score();
    return total;
}

// ---- The results file -----------------------------------------------------

std::string CsvField(const std::string &text) {
    // Text without a comma, quote or line break goes out as it is. Otherwise it is put in quotes
    // and each quote inside is doubled: a"b becomes "a""b", and an answer such as "under 30, left"
    // stays in one cell.
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string ResultsCsv(const std::string &seedText, const std::vector<ExerciseRun> &runs) {
    // In the order of the header's column pairs; a change to one needs the same change to the
    // other.
    static const DecisionKind kKinds[] = {DecisionKind::Attach, DecisionKind::Replace, DecisionKind::Balance,
                                          DecisionKind::Rotation, DecisionKind::Final};
    // 19 columns, matching each row below: 4 that name the exercise, 5 kinds with 2 cells each,
    // and 5 totals.
    std::string csv =
        "seed,exercise seed,tree,exercise,"
        "attach first,attach right,replace first,replace right,balanced first,balanced right,"
        "rotation first,rotation right,final first,final right,"
        "first try,answers,hints,revealed,time ms\r\n";
    for (const ExerciseRun &run : runs) {
        std::vector<std::string> row{seedText, std::to_string(run.exercise().seed), JoinKeys(run.exercise().keys),
                                     ExerciseText(run.exercise())};
        for (DecisionKind kind : kKinds) {
            std::string first, right;
            for (const DecisionRecord &r : run.records()) {
                if (r.kind != kind)
                    continue;
                // A removal can ask about balance or rotation several times; those answers share
                // one cell, and the two cells stay in step so that the entries pair up. Testing
                // one is enough, since only a final tree can be described by empty text and a run
                // has at most one. A kind that was not asked leaves both cells empty.
                if (!first.empty()) {
                    first += "; ";
                    right += "; ";
                }
                first += DescribeAnswer(kind, r.first);
                right += DescribeAnswer(kind, r.right);
            }
            row.push_back(first);
            row.push_back(right);
        }
        const Score s = run.score();
        // The casts give the list a single element type; the order is that of the last five
        // headings.
        for (uint64_t n : {uint64_t(s.firstTry), uint64_t(s.answers), uint64_t(s.hints), uint64_t(s.revealed), s.ms})
            row.push_back(std::to_string(n));
        for (size_t i = 0; i < row.size(); i++)
            csv += (i ? "," : "") + CsvField(row[i]);
        csv += "\r\n";
    }
    return csv;
}

}  // namespace lab
