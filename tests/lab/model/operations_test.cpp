// Operations told in steps: a table of cases, traversals, and random
// sequences checked against the library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "lab/model/keys.h"
#include "lab/model/operations.h"
#include "shape_check.h"

namespace lab {
namespace {

using test::CheckShape;
using test::OneChange;
using test::ShapeText;
using test::StepText;

// "30 20 10": keys inserted in turn, their steps not looked at.
void InsertAll(LabTree &tree, const std::string &keys) {
    // A failed ASSERT_TRUE leaves only InsertAll, not the calling test. A key given twice is
    // therefore reported and the keys after it are never inserted, while the test carries on with
    // the shorter tree.
    for (int32_t key : ParseKeys(keys).keys)
        ASSERT_TRUE(tree.insert(key)) << key;
}

// Joins the StepText of each step with " | ", the same form as the steps column of kCases, so one
// string comparison covers the order, number and wording of the steps. An operation without steps
// gives "".
std::string StepsText(const Operation &op) {
    std::string text;
    for (const Step &step : op.steps)
        text += (text.empty() ? "" : " | ") + StepText(step);
    return text;
}

// Whether the step's marks show what its caption says.
bool Marked(const Step &s, int32_t key, Role role) {
    // Key and role must match in the same mark; the right key under another role does not count.
    for (const Mark &m : s.marks)
        if (m.key == key && m.role == role)
            return true;
    return false;
}
// Returns "" when the marks fit, else a message naming the step, so an ASSERT_EQ against "" prints
// which step failed.
std::string MarksFit(const Step &s) {
    const Caption &c = s.caption;
    bool fit = true;
    switch (c.kind) {
    case CaptionKind::InsertCompare:
    case CaptionKind::DeleteCompare:
    case CaptionKind::FindCompare: fit = Marked(s, c.node, Role::Current); break;
    case CaptionKind::InsertAttach: fit = Marked(s, c.key, Role::NewLeaf); break;
    case CaptionKind::InsertPresent:
    case CaptionKind::FindFound: fit = Marked(s, c.key, Role::Found); break;
    case CaptionKind::DeleteFound: fit = Marked(s, c.key, Role::Removed); break;
    case CaptionKind::DeleteReplace: fit = Marked(s, c.key, Role::Removed) && Marked(s, c.node, Role::Replacement); break;
    // By this step the replacement stands in the tree, so the deleted key must be gone from the
    // picture, whereas DeleteReplace still has both keys marked.
    case CaptionKind::DeleteMoved: fit = Marked(s, c.node, Role::Replacement) && s.shape->find(c.key) < 0; break;
    // The parent named by c.node is looked up only when c.a is not 0.
    case CaptionKind::DeleteUnlink: fit = s.shape->find(c.key) < 0 && (c.a == 0 || s.shape->find(c.node) >= 0); break;
    case CaptionKind::HeightsUpdated: fit = Marked(s, c.node, Role::Height) && s.shape->find(c.key) >= 0; break;
    case CaptionKind::OutOfBalance:
        // The balance is recomputed from the picture and must equal the caption's number. It is
        // positive when the left side is taller: adding 10 to 30 and 20 leaves 30 with heights 2
        // and 0, hence +2.
        fit = Marked(s, c.node, Role::Unbalanced) && s.shape->balance(s.shape->find(c.node)) == c.a &&
              (c.a == 2 || c.a == -2);
        break;
    case CaptionKind::Rotate:
    case CaptionKind::RotateHalf:
    case CaptionKind::RotateMoved: fit = Marked(s, c.node, Role::Pivot) && c.rotation != Rotation::None; break;
    // Kinds not listed above pass unchecked, so a new caption kind with marks of its own needs a
    // case here.
    default: break;
    }
    return fit ? "" : "marks do not fit " + StepText(s);
}

// Every picture a search tree; consecutive pictures either the same shared
// shape or one change apart; the last the library's tree, valid.
void CheckOperation(const Operation &op, const LabTree &tree) {
    // Must come first, since back() on an empty vector is undefined. The ASSERT macros also need a
    // void function and return only from it, so a caller that must stop has to check for fatal
    // failures itself.
    ASSERT_FALSE(op.steps.empty());
    ASSERT_TRUE(op.before && op.after);
    ASSERT_EQ(*op.steps.back().shape, ShapeOf(tree.tree()));
    ASSERT_EQ(*op.after, ShapeOf(tree.tree()));
    // The finished tree gets the full check with heights and balance. The pictures in between get
    // the order check only, because a tree in the middle of an operation may be out of balance.
    ASSERT_EQ(CheckShape(*op.after, true), "");
    // Starting from the shape before the operation puts the first step under the same rule as the
    // later ones.
    const Shape *previous = op.before.get();
    for (const Step &s : op.steps) {
        ASSERT_TRUE(s.shape);
        ASSERT_EQ(CheckShape(*s.shape, false), "") << StepText(s);
        ASSERT_EQ(MarksFit(s), "");
        // Compares pointers, not contents: a step that changes nothing must reuse the previous
        // picture, so a fresh but equal copy fails the next check.
        if (s.shape.get() != previous) {
            ASSERT_NE(*s.shape, *previous) << "equal pictures not shared at " << StepText(s);
            ASSERT_EQ(OneChange(*previous, *s.shape), "") << StepText(s) << ": " << ShapeText(*previous) << " to "
                                                          << ShapeText(*s.shape);
        }
        previous = s.shape.get();
    }
}

// One row of the table. In the after column "-" stands for an empty tree or a missing child, and a
// leaf is written as its key alone.
struct Case {
    const char *tree;   // keys inserted first
    const char *op;     // "+k" insert, "-k" delete, "?k" find
    const char *steps;  // StepText of every step
    const char *after;  // the library's tree after, key(left, right)
};

// In the first row, adding 10 raises 20 from height 1 to 2, so heights names 20; then 30 has 2 on
// the left and 0 on the right, giving +2 and an LL rotation. In the rows deleting 20, equally tall
// sides take the predecessor and a taller right side the successor. The moved node first keeps its
// own height: 15 goes from 1 to 3 and needs a heights step, while 30 already has the right height
// of 2 and needs none.
const Case kCases[] = {
    // The four rotations.
    {"30 20", "+10", "cmp 30< | cmp 20< | attach<20 | heights[20] | unbalanced 30+2 | rotate LL 30[30 20] | moved LL 30 | done",
     "20(10, 30)"},
    {"10 20", "+30", "cmp 10> | cmp 20> | attach>20 | heights[20] | unbalanced 10-2 | rotate RR 10[10 20] | moved RR 10 | done",
     "20(10, 30)"},
    {"30 10", "+20", "cmp 30< | cmp 10> | attach>10 | heights[10] | unbalanced 30+2 | rotate LR 30[30 10 20] | half LR 10 left | moved LR 30 | done",
     "20(10, 30)"},
    {"10 30", "+20", "cmp 10> | cmp 30< | attach<30 | heights[30] | unbalanced 10-2 | rotate RL 10[10 30 20] | half RL 30 right | moved RL 10 | done",
     "20(10, 30)"},
    // A rotation below the root: the pass ends there.
    {"20 10 30 40", "+50", "cmp 20> | cmp 30> | cmp 40> | attach>40 | heights[40] | unbalanced 30-2 | rotate RR 30[30 40] | moved RR 30 | done",
     "20(10, 40(30, 50))"},
    // Heights grow to the root, no rotation; a leaf's parent that keeps its height.
    {"20 10 30", "+5", "cmp 20< | cmp 10< | attach<10 | heights[10 20] | done", "20(10(5, -), 30)"},
    {"20 10 30 5", "+15", "cmp 20< | cmp 10> | attach>10 | done", "20(10(5, 15), 30)"},
    {"", "+7", "attach root | done", "7"},
    {"20 10 30", "+10", "cmp 20< | present", "20(10, 30)"},
    // Deletions: a leaf, one child, two children (predecessor deep, successor a child), rotations.
    {"20 10 30", "-10", "cmp 20< | found | unlink | done", "20(-, 30)"},
    {"20 10 30 40", "-30", "cmp 20> | found | unlink | heights[20] | done", "20(10, 40)"},
    {"20 10 30 5 15 25 35", "-20", "found | replace pred 15 | moved pred 15 | heights[15] | done", "15(10(5, -), 30(25, 35))"},
    {"20 10 30 35", "-20", "found | replace succ 30 | moved succ 30 | done", "30(10, 35)"},
    {"20 10 30 25", "-10", "cmp 20< | found | unlink | unbalanced 20-2 | rotate RL 20[20 30 25] | half RL 30 right | moved RL 20 | done",
     "25(20, 30)"},
    {"20 10 30 35", "-10", "cmp 20< | found | unlink | unbalanced 20-2 | rotate RR 20[20 30] | moved RR 20 | done",
     "30(20, 35)"},
    {"20 10 30", "-15", "cmp 20< | cmp 10> | absent", "20(10, 30)"},
    {"", "-1", "absent", "-"},
    {"20 10 30", "?30", "cmp 20> | found", "20(10, 30)"},
    {"20 10 30", "?5", "cmp 20< | cmp 10< | absent", "20(10, 30)"},
};

TEST(Operations, TableOfSteps) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(std::string(c.tree) + " then " + c.op);
        LabTree tree;
        InsertAll(tree, c.tree);
        const int32_t key = std::atoi(c.op + 1);
        // Any first character other than + or - is taken as a find, so a mistyped row runs as one.
        const CommandKind kind = c.op[0] == '+' ? CommandKind::Insert : c.op[0] == '-' ? CommandKind::Delete : CommandKind::Find;
        // Build carries out the operation on the tree as well as recording it, so from here on
        // tree holds the result that the last step is compared with.
        const Operation op = Build(tree, Command{kind, key});
        EXPECT_EQ(StepsText(op), c.steps);
        EXPECT_EQ(ShapeText(*op.after), c.after);
        EXPECT_EQ(*op.steps.back().shape, tree.shape());
        // The changed flag must agree with the pictures: false for a find, for inserting a key
        // already there and for deleting an absent one.
        EXPECT_EQ(op.changed, *op.before != *op.after);
        CheckOperation(op, tree);
    }
}

TEST(Operations, ComparisonStepsMarkThePathSoFar) {
    LabTree tree;
    InsertAll(tree, "20 10 30 5");
    const Operation op = BuildFind(tree, 5);
    ASSERT_EQ(op.steps.size(), 3u);
    // The marks are compared as a vector, so their order counts too: from the root down, with the
    // node now being compared last.
    EXPECT_EQ(op.steps[1].marks, (std::vector<Mark>{{20, Role::Path}, {10, Role::Current}}));
    EXPECT_EQ(op.steps[2].marks, (std::vector<Mark>{{20, Role::Path}, {10, Role::Path}, {5, Role::Found}}));
    // A find changes nothing: every step shows the one shape before.
    for (const Step &s : op.steps)
        EXPECT_EQ(s.shape, op.before);
    // Compares the two pointers, so a find that returned an equal copy of the tree would fail.
    EXPECT_EQ(op.after, op.before);
}

TEST(Operations, ClearIsOneStepToTheEmptyTree) {
    LabTree tree;
    InsertAll(tree, "1 2 3");
    const Operation op = BuildClear(tree);
    ASSERT_EQ(op.steps.size(), 1u);
    // The number in the caption is the count of keys the tree had before it was cleared.
    EXPECT_EQ(StepText(op.steps[0]), "cleared 3");
    EXPECT_TRUE(op.after->empty());
    EXPECT_EQ(tree.size(), 0);
    EXPECT_EQ(tree.tree().root, nullptr);
}

TEST(Operations, Traversals) {
    LabTree tree;
    // These keys need no rotation and give 20(10(5, 15), 30(25, 35(-, 40))), from which the four
    // orders below can be read off.
    InsertAll(tree, "20 10 30 5 15 25 35 40");
    const struct {
        Traversal order;
        const char *visits;
    } cases[] = {
        {Traversal::InOrder, "5 10 15 20 25 30 35 40"},
        {Traversal::PreOrder, "20 10 5 15 30 25 35 40"},
        {Traversal::PostOrder, "5 15 10 25 40 35 30 20"},
        {Traversal::LevelOrder, "20 10 30 5 15 25 35 40"},
    };
    for (const auto &c : cases) {
        const Operation op = BuildTraversal(tree, c.order);
        const std::vector<int32_t> expected = ParseKeys(c.visits).keys;
        // One step for each visit and a closing one. It is an ASSERT because the loop below
        // indexes op.steps by the expected count.
        ASSERT_EQ(op.steps.size(), expected.size() + 1);
        for (size_t k = 0; k < expected.size(); k++) {
            const Step &s = op.steps[k];
            // Each step carries the visits so far, not just its own: in order, step 2 has 5 10 15.
            EXPECT_EQ(s.visits(), std::vector<int32_t>(expected.begin(), expected.begin() + static_cast<long>(k) + 1));
            EXPECT_EQ(s.marks, (std::vector<Mark>{{expected[k], Role::Visited}}));
            EXPECT_EQ(s.caption.a, static_cast<int32_t>(c.order));
            EXPECT_EQ(s.shape, op.before);
        }
        EXPECT_EQ(op.steps.back().visits(), expected);
        EXPECT_EQ(op.steps.back().caption.kind, CaptionKind::TraversalDone);
    }
    LabTree empty;
    // With nothing to visit, the single step is EmptyTree rather than TraversalDone.
    const Operation none = BuildTraversal(empty, Traversal::InOrder);
    ASSERT_EQ(none.steps.size(), 1u);
    EXPECT_EQ(none.steps[0].caption.kind, CaptionKind::EmptyTree);
}

TEST(Operations, RandomSequencesMatchTheLibrary) {
    uint64_t seed = 20240611;
    // The variable replaces the default seed. Text that does not start with a number gives seed 0,
    // as strtoull returns 0 for it.
    if (const char *given = std::getenv("LAB_TEST_SEED"))
        seed = std::strtoull(given, nullptr, 10);
    std::cout << "seed " << seed << " (LAB_TEST_SEED repeats a run)\n";
    Random random(seed);
    int doubleRotations = 0, twoRotationDeletions = 0, replacements = 0;
    for (int run = 0; run < 6; run++) {
        LabTree tree;
        const int32_t high = run % 2 ? 60 : 400;  // a dense and a sparse tree
        for (int i = 0; i < 1500; i++) {
            const int32_t key = random.between(1, high);
            const uint64_t r = random.next() % 10;
            // Half the operations insert, four in ten delete and one in ten finds, so the trees
            // grow and then keep changing as more of the drawn keys are already present.
            const CommandKind kind = r < 5 ? CommandKind::Insert : r < 9 ? CommandKind::Delete : CommandKind::Find;
            const Operation op = Build(tree, Command{kind, key});
            SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(run) + ", op " + std::to_string(i));
            // CheckOperation's own ASSERTs return only from it. This wrapper ends the test at the
            // first bad operation instead of repeating the failure for the rest of the run.
            ASSERT_NO_FATAL_FAILURE(CheckOperation(op, tree));
            int rotations = 0;
            for (const Step &s : op.steps) {
                // RotateMoved closes a single and a double rotation alike, so each rotation counts
                // once; RotateHalf is left out for that reason.
                rotations += s.caption.kind == CaptionKind::RotateMoved;
                doubleRotations += s.caption.kind == CaptionKind::RotateMoved &&
                                   (s.caption.rotation == Rotation::LR || s.caption.rotation == Rotation::RL);
                replacements += s.caption.kind == CaptionKind::DeleteMoved;
            }
            // A deletion can shorten a subtree again after its first rotation and so put a node
            // higher up out of balance, which is why two rotations in one deletion are counted as
            // a case of their own.
            twoRotationDeletions += kind == CommandKind::Delete && rotations >= 2;
        }
    }
    // The runs reached the cases that matter.
    EXPECT_GT(doubleRotations, 0);
    EXPECT_GT(replacements, 0);
    EXPECT_GT(twoRotationDeletions, 0);
}

// Every new picture of an operation is the library's tree at the callback it shows: a twin
// tree given the same operations takes a whole picture (ShapeOf) at each callback after
// which the tree has changed (a run of heights at the callback that ends it), and those
// are the operation's pictures, in order.
struct Snapshots {
    // Borrowed, not owned: the tree must outlive the callbacks, which read it as it stands at that
    // moment.
    const Tree *tree = nullptr;
    std::vector<Shape> pictures;
    // True while heights have changed since the last picture and that change has not been pictured
    // yet.
    bool heights = false;
    // Turns a pending run of height changes into one picture, however many nodes it touched, and
    // does nothing if none is pending.
    void flush() {
        if (heights)
            pictures.push_back(ShapeOf(*tree));
        heights = false;
    }
    // Any pending run is closed first, so the pictures stay in order. Both pictures would be read
    // from the tree as it is now, so a run has to be flushed before the tree changes shape.
    void take() {
        flush();
        pictures.push_back(ShapeOf(*tree));
    }
};
// The cast is valid only because o.context is set to the address of a Snapshots.
Snapshots *SnapshotsOf(void *c) { return static_cast<Snapshots *>(c); }

TEST(Operations, EachPictureIsTheLibrarysTreeAtItsCallback) {
    TreeObserver o{};
    o.attach = [](void *c, TreeAt, const TreeNode *, const TreeNode *, int32_t) { SnapshotsOf(c)->take(); };
    // The callback can also report a node whose height stayed the same. Only a real change sets
    // the flag, and |= keeps it set for the rest of the run.
    o.height = [](void *c, TreeAt, const TreeNode *node, int32_t before) {
        SnapshotsOf(c)->heights |= node->height != before;
    };
    o.stop = [](void *c, TreeAt, const TreeNode *) { SnapshotsOf(c)->flush(); };
    // A rotation follows, so the heights must be pictured here, before the links move.
    o.unbalanced = [](void *c, TreeAt, const TreeNode *, int32_t) { SnapshotsOf(c)->flush(); };
    // The two double-rotation codes add no picture of their own; the middle and final pictures of
    // a double rotation come from the other rotate calls.
    o.rotate = [](void *c, TreeAt at, TreeTurn, const TreeNode *, const TreeNode *) {
        if (at != TREE_AT_ROTATE_LEFT_RIGHT && at != TREE_AT_ROTATE_RIGHT_LEFT)
            SnapshotsOf(c)->take();
    };
    o.relink = [](void *c, TreeAt at, const TreeNode *, const TreeNode *, int32_t) {
        // Other relinks are passed over; only this one has a picture to match.
        if (at == TREE_AT_REMOVE_RELINK)
            SnapshotsOf(c)->take();
    };
    Random random(7);
    // Both trees get the same operations: tree through the Build functions, twin directly with the
    // observer attached. Skipping one on either side would make all later comparisons meaningless.
    LabTree tree, twin;
    Snapshots shots;
    shots.tree = &static_cast<const LabTree &>(twin).tree();
    o.context = &shots;
    int compared = 0;
    for (int i = 0; i < 3000; i++) {
        const int32_t key = random.between(1, 300);
        const bool insert = random.next() % 2 == 0;
        shots.pictures.clear();
        const Operation op = insert ? BuildInsert(tree, key) : BuildDelete(tree, key);
        if (insert)
            twin.insert(key, &o);
        else
            twin.remove(key, &o);
        // A run of heights may last until the operation ends with no later callback to close it,
        // so it is closed here.
        shots.flush();
        std::vector<Shape> shown;
        const Shape *previous = op.before.get();
        for (const Step &s : op.steps) {
            // A new pointer means a new picture, the sharing rule that CheckOperation enforces;
            // steps that reuse a shape add nothing to the list.
            if (s.shape.get() != previous)
                shown.push_back(*s.shape);
            previous = s.shape.get();
        }
        // The sizes must agree first, since the loop below indexes both lists by the length of
        // shown.
        ASSERT_EQ(shown.size(), shots.pictures.size()) << "op " << i;
        for (size_t k = 0; k < shown.size(); k++)
            ASSERT_EQ(shown[k], shots.pictures[k]) << "op " << i << ", picture " << k << ": " << ShapeText(shown[k])
                                                   << " against " << ShapeText(shots.pictures[k]);
        compared += static_cast<int>(shown.size());
    }
    // Keeps the test from passing on nothing, as two empty lists would also compare equal.
    EXPECT_GT(compared, 3000);
}

TEST(Operations, CheckersCanFail) {
    // 15 hangs to the right of 20 though it is smaller, which the order check reports even with
    // the full check off.
    EXPECT_EQ(CheckShape(test::ShapeFromText("20(10, 15)"), false), "order at 15");
    // 10 has nothing on the left and a chain of two on the right, a balance of -2.
    EXPECT_EQ(CheckShape(test::ShapeFromText("10(-, 20(-, 30))"), true), "balance at 10");
    Shape wrongHeight = test::ShapeFromText("20(10, 30)");
    // Node 0 is the root 20, whose true height over two leaves is 2.
    wrongHeight.nodes[0].height = 3;
    EXPECT_EQ(CheckShape(wrongHeight, true), "height at 20");
    // Two leaves are added at once, which is more than one change.
    EXPECT_NE(OneChange(test::ShapeFromText("20(10, 30)"), test::ShapeFromText("20(10(5, -), 30(-, 35))")), "");
    EXPECT_NE(OneChange(test::ShapeFromText("20(10, 30)"), test::ShapeFromText("25(20, 30)")), "");
    // Lifting 20 over 30 is a single rotation and so counts as one change, although several links
    // differ.
    EXPECT_EQ(OneChange(test::ShapeFromText("30(20(10, -), -)"), test::ShapeFromText("20(10, 30)")), "");
}

// Every deletion that rebalances, by the balance of the taller child of the
// node out of balance (+1, 0, -1 on either side): 0 takes the single
// rotation. A double rotation's middle picture is the tree after its first
// single rotation, with the heights the library set there.
TEST(Operations, DeletionRotationsAsTheLibraryDidThem) {
    // In the first row, deleting 10 leaves 20 over 30(25, 35). As 30 is even, one RR rotation
    // lifts it and 25 passes to 20. In the third row 30 has only 25 on its left, so 25 is lifted
    // over 30 first and then over 20.
    const struct {
        const char *tree;
        int32_t key;
        Rotation rotation;
        const char *middle;  // the tree after the first half of a double rotation
        const char *after;
    } rows[] = {
        {"20 10 30 25 35", 10, Rotation::RR, "", "30(20(-, 25), 35)"},      // 0
        {"20 10 30 35", 10, Rotation::RR, "", "30(20, 35)"},                // -1
        {"20 10 30 25", 10, Rotation::RL, "20(-, 25(-, 30))", "25(20, 30)"},  // +1
        {"20 10 30 5 15", 30, Rotation::LL, "", "10(5, 20(15, -))"},        // 0
        {"20 10 30 5", 30, Rotation::LL, "", "10(5, 20)"},                  // +1
        {"20 10 30 15", 30, Rotation::LR, "20(15(10, -), -)", "15(10, 20)"},  // -1
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.tree) + " then -" + std::to_string(row.key));
        LabTree tree;
        InsertAll(tree, row.tree);
        const Operation op = BuildDelete(tree, row.key);
        std::vector<Rotation> named;
        // Stays empty unless a RotateHalf step comes by, which is what the "" in the
        // single-rotation rows checks.
        std::string middle;
        for (const Step &s : op.steps) {
            // Only the announcing step is collected, so a double rotation adds one name and the
            // comparison below also proves that the deletion rotated just once.
            if (s.caption.kind == CaptionKind::Rotate)
                named.push_back(s.caption.rotation);
            if (s.caption.kind == CaptionKind::RotateHalf) {
                middle = ShapeText(*s.shape);
                // Order only: halfway through, the root is still out of balance.
                EXPECT_EQ(CheckShape(*s.shape, false), "");
                // The lifted child's and the rotated node's heights are set.
                const int32_t top = s.shape->nodes[static_cast<size_t>(s.shape->root)].right >= 0 &&
                                            row.rotation == Rotation::RL
                                        ? s.shape->nodes[static_cast<size_t>(s.shape->root)].right
                                        : s.shape->nodes[static_cast<size_t>(s.shape->root)].left;
                // The lifted node now stands over the child it replaced, so its height is 2: in
                // 20(-, 25(-, 30)) that is 25, which was a leaf of height 1 before.
                EXPECT_EQ(s.shape->nodes[static_cast<size_t>(top)].height, 2);
            }
        }
        EXPECT_EQ(named, std::vector<Rotation>{row.rotation});
        EXPECT_EQ(middle, row.middle);
        EXPECT_EQ(ShapeText(*op.after), row.after);
        CheckOperation(op, tree);
    }
}

// The new node is marked NewLeaf while it is a leaf: an LR insertion lifts it.
TEST(Operations, NewLeafOnlyWhileALeaf) {
    LabTree single, lifted;
    InsertAll(single, "30 20");
    InsertAll(lifted, "30 10");
    // Adding 10 under 30 and 20 is an LL case and 10 stays a leaf. Adding 20 under 30 and 10 is an
    // LR case that ends with 20 as the root over 10 and 30.
    const Operation a = BuildInsert(single, 10), b = BuildInsert(lifted, 20);
    EXPECT_EQ(a.steps.back().marks, (std::vector<Mark>{{10, Role::NewLeaf}}));
    EXPECT_EQ(b.steps.back().marks, std::vector<Mark>{});
    for (const Step &s : b.steps) {
        // Looks at the picture right after the rotation too, so the mark has to go as soon as 20
        // has children, not just at the last step.
        if (s.caption.kind == CaptionKind::RotateMoved) {
            EXPECT_FALSE(Marked(s, 20, Role::NewLeaf));
        }
    }
}

// The unlink step shows the heights as the library has them then: the parent
// keeps its old height until the pass that follows sets it.
TEST(Operations, UnlinkShowsTheHeightsOfThatMoment) {
    LabTree tree;
    InsertAll(tree, "20 10 30 40");
    const Operation op = BuildDelete(tree, 10);
    // An ASSERT, because op.steps[2] below is the unlink step only if this sequence holds.
    ASSERT_EQ(StepsText(op), "cmp 20< | found | unlink | unbalanced 20-2 | rotate RR 20[20 30] | moved RR 20 | done");
    const Step &unlink = op.steps[2];
    EXPECT_EQ(ShapeText(*unlink.shape), "20(-, 30(-, 40))");
    // 20 still stands over 30 and 40, so its height is 3 here, and no heights step comes between
    // the unlink and the loss of balance.
    EXPECT_EQ(unlink.shape->nodes[static_cast<size_t>(unlink.shape->root)].height, 3);
}

}  // namespace
}  // namespace lab
