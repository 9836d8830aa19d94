// The observer: what each observed operation tells, in order, and that telling changes
// nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/tree_support.h"

namespace {

// The code points by the tags that mark them in the library's source.
const char *TagOf(TreeAt at)
{
    // The enumerator's value is the index, so the tags must stand in the order of TreeAt. A tag
    // too many fails to compile; one too few leaves a null at the end, from which Log::add could
    // not build its string.
    static const char *const tags[TREE_AT_COUNT] = {
        "insert-compare", "insert-root",       "insert-attach",     "insert-height",
        "insert-stop",    "insert-unbalanced", "remove-compare",    "remove-found",
        "remove-replace", "remove-detach",     "remove-relink",     "remove-height",
        "remove-unbalanced", "remove-stop",    "rotate-right",      "rotate-left",
        "rotate-left-right", "left-right-first", "left-right-second", "rotate-right-left",
        "right-left-first", "right-left-second", "find-compare",
    };
    return tags[at];
}

// Null is an ordinary argument here: a removed leaf has no replacement and an emptied side no
// child, as in "remove-relink 20 L -".
std::string KeyOf(const TreeNode *node) { return node ? std::to_string(node->key) : "-"; }
// Reads only the sign, so a comparison result of any size gives the same letter.
std::string SideOf(int32_t side) { return side < 0 ? "L" : side > 0 ? "R" : "="; }

// Tells every callback as one line: the code point's tag, then the nodes' keys.
struct Log {
    std::vector<std::string> lines;
    // Called after each line, with the line's code point (for the differential run).
    void (*after)(Log *, TreeAt, const TreeNode *, const TreeNode *, TreeTurn) = nullptr;
    // Read only by a hook that needs the whole tree in mid-operation; the callbacks of Observer do
    // not use it, and it may stay null.
    const Tree *tree = nullptr;
    void add(TreeAt at, const std::string &rest) { lines.push_back(std::string(TagOf(at)) + " " + rest); }
};

Log *LogOf(void *context) { return static_cast<Log *>(context); }

// The lambdas capture nothing, so that they convert to plain function pointers; what they share
// arrives through context. The observer keeps only a pointer to log, which must outlive every
// operation run under it.
TreeObserver Observer(Log *log)
{
    TreeObserver o{};
    o.context = log;
    o.compare = [](void *c, TreeAt at, const TreeNode *node, int32_t side) {
        LogOf(c)->add(at, KeyOf(node) + " " + SideOf(side));
    };
    // A node linked as the root has no parent and no side, so its line is the key alone:
    // "insert-root 5" against "insert-attach 30 L 25".
    o.attach = [](void *c, TreeAt at, const TreeNode *parent, const TreeNode *node, int32_t side) {
        LogOf(c)->add(at, parent ? KeyOf(parent) + " " + SideOf(side) + " " + KeyOf(node) : KeyOf(node));
    };
    // The height is read from the node rather than from the last argument, so the expected lines
    // hold only if the new height is already stored when the callback runs.
    o.height = [](void *c, TreeAt at, const TreeNode *node, int32_t) {
        LogOf(c)->add(at, KeyOf(node) + " " + std::to_string(node->height));
    };
    o.stop = [](void *c, TreeAt at, const TreeNode *node) { LogOf(c)->add(at, KeyOf(node)); };
    // Positive means the left side is higher. std::to_string writes a minus but no plus, hence the
    // added sign: 30(20(10, -), -) tells +2, its mirror image -2.
    o.unbalanced = [](void *c, TreeAt at, const TreeNode *node, int32_t balance) {
        LogOf(c)->add(at, KeyOf(node) + (balance > 0 ? " +" : " ") + std::to_string(balance));
        // Only the node means something to the hook here; the null and the turn fill the places
        // that a rotation would use.
        if (LogOf(c)->after)
            LogOf(c)->after(LogOf(c), at, node, nullptr, TREE_TURN_LEFT);
    };
    // A double rotation comes through here three times: once to announce the whole, then once for
    // each half. The turn is not in the text and reaches only the hook.
    o.rotate = [](void *c, TreeAt at, TreeTurn turn, const TreeNode *lowered, const TreeNode *lifted) {
        LogOf(c)->add(at, KeyOf(lowered) + " " + KeyOf(lifted));
        if (LogOf(c)->after)
            LogOf(c)->after(LogOf(c), at, lowered, lifted, turn);
    };
    o.found = [](void *c, TreeAt at, const TreeNode *node) { LogOf(c)->add(at, KeyOf(node)); };
    // The words are indexed by TreeWhy and must keep its order.
    o.replace = [](void *c, TreeAt at, const TreeNode *target, const TreeNode *replacement, TreeWhy why) {
        static const char *const whys[] = {"leaf", "one-child", "left-higher", "right-higher"};
        LogOf(c)->add(at, KeyOf(target) + " " + KeyOf(replacement) + " " + whys[why]);
    };
    // Without a parent the child has become the root; the side is then left out, as in "- 30".
    o.relink = [](void *c, TreeAt at, const TreeNode *parent, const TreeNode *child, int32_t side) {
        LogOf(c)->add(at, parent ? KeyOf(parent) + " " + SideOf(side) + " " + KeyOf(child) : "- " + KeyOf(child));
    };
    return o;
}

enum class Op { Insert, Remove, Find };

struct Case {
    const char *before;
    Op op;
    int32_t key;
    // Compared whole and in order, so an additional line fails as surely as a missing one; an
    // empty list demands silence.
    std::vector<std::string> told;
    const char *after;  // the tree after, the same as the unobserved operation's
};

// Runs op on tree under observer (null: the plain call); true when it found, inserted or
// removed the key.
bool Operate(Tree *tree, Op op, int32_t key, const TreeObserver *observer)
{
    switch (op) {
    case Op::Insert:
        return tree_insert_observed(tree, key, 0, observer) != nullptr;
    case Op::Remove:
        return tree_remove_observed(tree, key, 1, observer) != nullptr;
    case Op::Find:
        return tree_find_observed(tree, key, observer) != nullptr;
    }
    return false;
}

TEST(TreeObserver, TellsEachOperationInOrder)
{
    // Inserting 25 into 20(10(5, -), 30) raises 30 to height 2, but 20 already has a left side of
    // height 2 and keeps its 3, so the climb tells a stop there. In 20(10, 30) the same key raises
    // the root as well, and no stop is told. Removing 20 from 20(10(5, 15), 30(25, -)), whose
    // sides are equally high, takes the predecessor 15 and still says left-higher.
    const Case cases[] = {
        {"-", Op::Insert, 5, {"insert-root 5"}, "5"},
        {"20(10, 30)", Op::Insert, 25,
         {"insert-compare 20 R", "insert-compare 30 L", "insert-attach 30 L 25", "insert-height 30 2",
          "insert-height 20 3"},
         "20(10, 30(25, -))"},
        {"20(10(5, -), 30)", Op::Insert, 25,
         {"insert-compare 20 R", "insert-compare 30 L", "insert-attach 30 L 25", "insert-height 30 2",
          "insert-stop 20"},
         "20(10(5, -), 30(25, -))"},
        {"30(20, -)", Op::Insert, 10,
         {"insert-compare 30 L", "insert-compare 20 L", "insert-attach 20 L 10", "insert-height 20 2",
          "insert-unbalanced 30 +2", "rotate-right 30 20"},
         "20(10, 30)"},
        {"30(10, -)", Op::Insert, 20,
         {"insert-compare 30 L", "insert-compare 10 R", "insert-attach 10 R 20", "insert-height 10 2",
          "insert-unbalanced 30 +2", "rotate-left-right 30 20", "left-right-first 10 20",
          "left-right-second 30 20"},
         "20(10, 30)"},
        {"10(-, 30)", Op::Insert, 20,
         {"insert-compare 10 R", "insert-compare 30 L", "insert-attach 30 L 20", "insert-height 30 2",
          "insert-unbalanced 10 -2", "rotate-right-left 10 20", "right-left-first 30 20",
          "right-left-second 10 20"},
         "20(10, 30)"},
        {"20(10, 30)", Op::Insert, 10, {"insert-compare 20 L", "insert-compare 10 ="}, "20(10, 30)"},
        {"20(10, 30)", Op::Remove, 10,
         {"remove-compare 20 L", "remove-compare 10 =", "remove-found 10", "remove-replace 10 - leaf",
          "remove-relink 20 L -", "remove-height 20 2", "remove-stop 20"},
         "20(-, 30)"},
        {"20(10, 30(25, 35))", Op::Remove, 10,
         {"remove-compare 20 L", "remove-compare 10 =", "remove-found 10", "remove-replace 10 - leaf",
          "remove-relink 20 L -", "remove-height 20 3", "remove-unbalanced 20 -2", "rotate-left 20 30",
          "remove-stop 30"},
         "30(20(-, 25), 35)"},
        {"20(10(5, 15), 30(25, -))", Op::Remove, 20,
         {"remove-compare 20 =", "remove-found 20", "remove-replace 20 15 left-higher", "remove-detach 10 R -",
          "remove-relink - 15", "remove-height 10 2", "remove-height 15 3", "remove-stop 15"},
         "15(10(5, -), 30(25, -))"},
        {"20(10, 30(-, 35))", Op::Remove, 20,
         {"remove-compare 20 =", "remove-found 20", "remove-replace 20 30 right-higher", "remove-relink - 30"},
         "30(10, 35)"},
        {"20(10(5, -), 30)", Op::Remove, 10,
         {"remove-compare 20 L", "remove-compare 10 =", "remove-found 10", "remove-replace 10 5 one-child",
          "remove-relink 20 L 5", "remove-height 20 2"},
         "20(5, 30)"},
        {"20(10, 30)", Op::Remove, 25, {"remove-compare 20 R", "remove-compare 30 L"}, "20(10, 30)"},
        {"20(10, 30)", Op::Find, 30, {"find-compare 20 R", "find-compare 30 ="}, "20(10, 30)"},
        {"20(10, 30)", Op::Find, 5, {"find-compare 20 L", "find-compare 10 L"}, "20(10, 30)"},
        {"-", Op::Find, 5, {}, "-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.before) + " key " + std::to_string(c.key));
        // Twins built from the same text: one is operated on under the observer, the other
        // without, and both must end as c.after.
        Tree observed, plain;
        tree_init(&observed);
        tree_init(&plain);
        tree_from_text(&observed, c.before);
        tree_from_text(&plain, c.before);
        Log log;
        const TreeObserver observer = Observer(&log);
        const bool done = Operate(&observed, c.op, c.key, &observer);
        EXPECT_EQ(log.lines, c.told);
        EXPECT_EQ(done, Operate(&plain, c.op, c.key, nullptr));
        EXPECT_EQ(tree_to_text(observed.root), c.after);
        EXPECT_EQ(tree_to_text(plain.root), c.after);
        EXPECT_EQ(check_tree(&observed), "");
        tree_clear(&observed);
        tree_clear(&plain);
    }
}

// Every deletion that rebalances, by the balance of the out-of-balance node's taller child:
// 0 takes the single rotation, as the removal of 10 from 20(10, 30(25, 35)) must (RR).
TEST(TreeObserver, DeletionRotationByTheTallerChildsBalance)
{
    struct Row {
        const char *before;
        int32_t key;
        std::vector<std::string> rotations;
    };
    // In the third row, removing 10 leaves 20 at balance -2 over 30, which leans left at +1. One
    // left turn would leave 25 too deep, so 25 is lifted over 30 first and then over 20. The last
    // three rows mirror the first three.
    const Row rows[] = {
        {"20(10, 30(25, 35))", 10, {"rotate-left 20 30"}},     // taller child's balance 0
        {"20(10, 30(-, 35))", 10, {"rotate-left 20 30"}},      // -1
        {"20(10, 30(25, -))", 10,                              // +1
         {"rotate-right-left 20 25", "right-left-first 30 25", "right-left-second 20 25"}},
        {"20(10(5, 15), 30)", 30, {"rotate-right 20 10"}},     // 0
        {"20(10(5, -), 30)", 30, {"rotate-right 20 10"}},      // +1
        {"20(10(-, 15), 30)", 30,                              // -1
         {"rotate-left-right 20 15", "left-right-first 10 15", "left-right-second 20 15"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.before);
        Tree tree;
        tree_init(&tree);
        tree_from_text(&tree, row.before);
        Log log;
        const TreeObserver observer = Observer(&log);
        ASSERT_NE(tree_remove_observed(&tree, row.key, 1, &observer), nullptr);
        std::vector<std::string> rotations;
        // Position 0 means the line starts with the prefix. The rotation tags start otherwise, so
        // just the rotations remain, in the order told.
        for (const std::string &line : log.lines)
            if (line.find("remove-") != 0)
                rotations.push_back(line);
        EXPECT_EQ(rotations, row.rotations);
        EXPECT_EQ(check_tree(&tree), "");
        tree_clear(&tree);
    }
}

// Between the halves of a double rotation the tree is whole: the first half's lifted node
// is linked under the node out of balance, which is still in its place.
std::vector<std::string> *g_pictures;

TEST(TreeObserver, DoubleRotationsMiddleTree)
{
    Tree tree;
    tree_init(&tree);
    tree_from_text(&tree, "30(10(5, 20), 40)");
    std::vector<std::string> pictures;
    // The hook is a plain function pointer and cannot capture the local vector, so it reaches it
    // through this global.
    g_pictures = &pictures;
    Log log;
    log.tree = &tree;
    // The hook also runs for the imbalance, the announcement and the second half; the filter keeps
    // the one moment between the halves.
    log.after = [](Log *l, TreeAt at, const TreeNode *, const TreeNode *, TreeTurn) {
        if (at == TREE_AT_LEFT_RIGHT_FIRST || at == TREE_AT_RIGHT_LEFT_FIRST)
            g_pictures->push_back(tree_to_text(l->tree->root));
    };
    const TreeObserver observer = Observer(&log);
    ASSERT_NE(tree_insert_observed(&tree, 25, 0, &observer), nullptr);
    // The new 25 goes under 20, making the heights 2 at 20 and 3 at 10, so 30 stands at +2 while
    // 10 leans right. The first half lifts 20 over 10, the second lifts it over 30, and 25 passes
    // to the left of 30.
    EXPECT_EQ(pictures, std::vector<std::string>{"30(20(10(5, -), 25), 40)"});
    EXPECT_EQ(tree_to_text(tree.root), "20(10(5, -), 30(25, 40))");
    tree_clear(&tree);
}

// The differential run: observed and plain trees given the same random operations stay
// the same, and each single rotation told, done on a copy of the tree as it was told just
// before, gives the tree as it is told after.
struct Shadow {
    Tree *tree;
    std::string last;  // the tree at the last rebalancing callback (one that tells of a node
                       // out of balance comes first)
    int rotations = 0;
    std::vector<std::string> *errors;
};
Shadow *g_shadow;

// Runs inside the library's operation, after each rebalancing line. It redoes a told single
// rotation on a copy of the previous picture and compares the result with the tree as it now
// stands.
void AfterRebalancing(Log *, TreeAt at, const TreeNode *lowered, const TreeNode *lifted, TreeTurn turn)
{
    Shadow &s = *g_shadow;
    const std::string now = tree_to_text(s.tree->root);
    // An imbalance or the announcement of a double rotation comes before any link changes, so
    // these four points only refresh the picture. Both halves of a double rotation count as single
    // ones.
    const bool single = at != TREE_AT_INSERT_UNBALANCED && at != TREE_AT_REMOVE_UNBALANCED &&
                        at != TREE_AT_ROTATE_LEFT_RIGHT && at != TREE_AT_ROTATE_RIGHT_LEFT;
    if (single) {
        Tree copy;
        tree_init(&copy);
        tree_from_text(&copy, s.last);
        TreeNode *path[TREE_MAX_PATH];
        // The copy has nodes of its own, so the lowered node is found by key. The result is the
        // index of the last path entry: path[k] is the node, path[k - 1] its parent, and k is 0 at
        // the root.
        const int32_t k = tree_path_to_key(&copy, lowered->key, path);
        TreeNode *node = path[k];
        TreeNode *top = turn == TREE_TURN_RIGHT ? rotate_right(node) : rotate_left(node);
        // The rotation returns the new top of the subtree but does not hang it anywhere. The
        // parent's link still points to the old top, which tells the side to relink.
        if (k == 0)
            copy.root = top;
        else
            (path[k - 1]->left == node ? path[k - 1]->left : path[k - 1]->right) = top;
        if (top->key != lifted->key || tree_to_text(copy.root) != now)
            s.errors->push_back(std::string(TagOf(at)) + " at " + std::to_string(lowered->key) + ": " + s.last +
                                " -> " + now);
        s.rotations++;
        tree_clear(&copy);
    }
    // The result of one rotation is the starting point of the next: the second half of a double
    // rotation is replayed from the picture left by the first.
    s.last = now;
}

TEST(TreeObserver, DifferentialAgainstThePlainLibrary)
{
    uint32_t seed = std::random_device{}();
    if (const char *env = std::getenv("VELTROM_TREE_SEED"))
        seed = static_cast<uint32_t>(std::strtoul(env, nullptr, 10));
    std::cout << "seed " << seed << "\n";
    std::mt19937 rng(seed);
    // Both bounds are included: 401 keys, and ten equally likely kinds, of which five insert, four
    // remove and one finds. Insertions and removals cancel out when about 5/9 of the keys are
    // present, some 223. Even with all 401 a balanced tree has at most 12 levels, far from the
    // limit of 32.
    std::uniform_int_distribution<int32_t> keys(0, 400), ops(0, 9);
    Tree observed, plain;
    tree_init(&observed);
    tree_init(&plain);
    std::vector<std::string> errors;
    // The empty picture is not replayed as long as an imbalance is told before the first rotation,
    // since that callback fills it.
    Shadow shadow{&observed, "", 0, &errors};
    g_shadow = &shadow;
    Log log;
    log.after = AfterRebalancing;
    const TreeObserver observer = Observer(&log);
    for (int n = 0; n < 100000 && errors.size() < 5; n++) {
        const int32_t key = keys(rng);
        const int kind = ops(rng);
        const Op op = kind < 5 ? Op::Insert : kind < 9 ? Op::Remove : Op::Find;
        // The lines are not compared in this run; clearing them keeps the log from growing over
        // 100000 operations.
        log.lines.clear();
        const bool a = Operate(&observed, op, key, &observer);
        const bool b = Operate(&plain, op, key, nullptr);
        // Once the trees differ, later comparisons would only repeat that, so the run ends here.
        // Errors from the hook or the checker let it go on until there are five.
        if (a != b || tree_to_text(observed.root) != tree_to_text(plain.root)) {
            errors.push_back("operation " + std::to_string(n) + " differs");
            break;
        }
        // The text shows keys and links but no heights, so equal texts alone would not reveal a
        // wrong height.
        const std::string check = check_tree(&observed);
        if (!check.empty())
            errors.push_back(check);
    }
    EXPECT_EQ(errors, std::vector<std::string>{}) << "seed " << seed;
    // Without this, a hook that was not called would leave the error list empty and the test would
    // pass having compared no rotation.
    EXPECT_GT(shadow.rotations, 1000);
    tree_clear(&observed);
    tree_clear(&plain);
}

}  // namespace
