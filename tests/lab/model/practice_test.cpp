// Practice exercises: decision points from the library's observer, grading
// and hints, the score, the generator's cases and seeds, the results file.
#include <gtest/gtest.h>

#include <algorithm>

#include "lab/model/keys.h"
#include "lab/model/practice.h"
#include "shape_check.h"

namespace lab {
namespace {

using test::CheckShape;
using test::ShapeFromText;
using test::ShapeText;

// Turns a key text and one operation into an exercise. The order of the keys matters, because "30
// 10" and "10 30" grow different trees and lead to different rotations in the tables below. An
// empty text stands for the empty tree. Just the keys of the parse result are used, so callers
// must pass well-formed text.
Exercise Make(const std::string &keys, ExerciseOp op, int32_t key) {
    return MakeExercise(ParseKeys(keys).keys, op, key);
}

// Has no default branch, so a compiler that warns about unhandled enumerators can point at this
// switch when a kind is added. The return after it covers values outside the enumerators.
const char *KindText(DecisionKind kind) {
    switch (kind) {
    case DecisionKind::Attach: return "attach";
    case DecisionKind::Replace: return "replace";
    case DecisionKind::Balance: return "balance";
    case DecisionKind::Rotation: return "rotation";
    case DecisionKind::Final: return "final";
    }
    return "";
}

// "attach under 10, right | balance 30 | rotation LR at 30 | final 20 10 30".
std::string DecisionsText(const std::vector<Decision> &decisions) {
    std::string text;
    // Joins the right answers, not a user's, in the order of the decisions. The separator is added
    // just when text already holds something, so there is none at the front, and an empty decision
    // list gives an empty string.
    for (const Decision &d : decisions)
        text += (text.empty() ? "" : " | ") + std::string(KindText(d.kind)) + " " +
                DescribeAnswer(d.kind, d.right);
    return text;
}

// One row of the decision table: the keys in insertion order, the operation on the tree they grow,
// and the whole expected sequence in the format of DecisionsText.
struct DecisionCase {
    const char *keys;
    ExerciseOp op;
    int32_t key;
    const char *decisions;
};

constexpr ExerciseOp kInsert = ExerciseOp::Insert;
constexpr ExerciseOp kDelete = ExerciseOp::Delete;

// 50(30(20(10(5), 25), 40(35)), 70(60(55), 80)): deleting 80 unbalances 70,
// and its rotation leaves 50 out of balance in turn.
constexpr const char *kTwoRotations = "50 30 70 20 40 60 80 10 25 35 55 5";

// Compares the full sequence as one string, so a missing, extra or misplaced decision fails as
// surely as a wrong answer. Take "30 10" with 20 inserted: 20 goes left of 30 and right of 10,
// which leaves 30 with heights 2 and 0, so the left-right rotation follows and 20 ends on top. The
// final part lists the tree in preorder.
TEST(PracticeDecisions, EachExerciseHasTheLibrarysDecisionsInOrder) {
    const DecisionCase cases[] = {
        {"30 10", kInsert, 20, "attach under 10, right | balance 30 | rotation LR at 30 | final 20 10 30"},
        {"10 30", kInsert, 20, "attach under 30, left | balance 10 | rotation RL at 10 | final 20 10 30"},
        {"10 20", kInsert, 30, "attach under 20, right | balance 10 | rotation RR at 10 | final 20 10 30"},
        {"20 10 30", kInsert, 5, "attach under 10, left | balance balanced | final 20 10 5 30"},
        {"", kInsert, 7, "attach root | balance balanced | final 7"},
        // Two children: the predecessor when the left is at least as high.
        {"20 10 30 15", kDelete, 20, "replace 15 | balance balanced | final 15 10 30"},
        {"20 10 30", kDelete, 20, "replace 10 | balance balanced | final 10 30"},
        {"20 10 30 25", kDelete, 20, "replace 25 | balance balanced | final 25 10 30"},
        {"20 10 30 25", kDelete, 30, "replace 25 | balance balanced | final 20 10 25"},
        {"20 10 30 25", kDelete, 10,
         "replace none | balance 20 | rotation RL at 20 | balance balanced | final 25 20 30"},
        {kTwoRotations, kDelete, 80,
         "replace none | balance 70 | rotation LL at 70 | balance 50 | rotation LL at 50 | balance balanced"
         " | final 30 20 10 5 25 50 40 35 60 55 70"},
    };
    // For kTwoRotations, deleting 80 leaves 70 with heights 2 and 0. Its rotation shrinks the
    // right side of 50 from height 3 to 2 while the left side stays at 4, so 50 must rotate as
    // well. That is why the row has two balance and rotation pairs before the closing "balanced".
    for (const DecisionCase &c : cases) {
        const Exercise e = Make(c.keys, c.op, c.key);
        EXPECT_EQ(DecisionsText(DecisionPoints(e)), c.decisions) << c.keys << " " << ExerciseText(e);
    }
}

// Checks the fields behind the texts: the library event each decision was taken from, the heights
// and balances, and the tree at that moment.
TEST(PracticeDecisions, FactsComeFromTheLibrary) {
    const std::vector<Decision> lr = DecisionPoints(Make("30 10", kInsert, 20));
    // The decisions are indexed below, so a list of another length must stop the test here.
    ASSERT_EQ(lr.size(), 4u);
    EXPECT_EQ(lr[0].at, TREE_AT_INSERT_ATTACH);
    EXPECT_EQ(lr[1].at, TREE_AT_INSERT_UNBALANCED);
    // Balance is left height minus right height: 30 has 2 on its left and 0 on its right, hence
    // +2. The same sign rule gives the heavy child 10, with 0 and 1, its -1 below.
    EXPECT_EQ(lr[1].balance, 2);
    // The tree of a balance decision already holds the new key 20 but has not been rotated yet.
    EXPECT_EQ(ShapeText(lr[1].tree), "30(10(-, 20), -)");
    EXPECT_EQ(lr[2].at, TREE_AT_ROTATE_LEFT_RIGHT);
    EXPECT_EQ(lr[2].child, 10);
    EXPECT_EQ(lr[2].childBalance, -1);

    const std::vector<Decision> pred = DecisionPoints(Make("20 10 30 15", kDelete, 20));
    // The left subtree 10(-, 15) has height 2 and the right one, 30, has height 1, so the
    // replacement comes from the left.
    EXPECT_EQ(pred[0].why, TREE_WHY_LEFT_HIGHER);
    EXPECT_EQ(pred[0].leftHeight, 2);
    EXPECT_EQ(pred[0].rightHeight, 1);
    EXPECT_EQ(DecisionPoints(Make("20 10 30 25", kDelete, 20))[0].why, TREE_WHY_RIGHT_HIGHER);
    EXPECT_EQ(DecisionPoints(Make("20 10 30 25", kDelete, 30))[0].why, TREE_WHY_ONE_CHILD);
    // "balanced" is decided where the pass stops: here after a rotation at 70
    // that keeps its subtree's height, below the root 50.
    const std::vector<Decision> kept = DecisionPoints(Make("50 30 70 20 40 60 80 10 75 90", kDelete, 60));
    // Removing 60 leaves 70 with heights 0 and 2, and its child 80 has two equal sides. The
    // rotation gives 80(70(-, 75), 90), of height 3 just as before the deletion, so nothing above
    // can have changed and 50 is not visited.
    EXPECT_EQ(DecisionsText(kept),
              "replace none | balance 70 | rotation RR at 70 | balance balanced | final 50 30 20 10 40 80 70 75 90");
    EXPECT_EQ(kept[3].at, TREE_AT_REMOVE_STOP);
    // The insertion counterpart: 25 raises the right side of 20 to height 2, equal to the left, so
    // the pass stops there without a rotation.
    EXPECT_EQ(DecisionPoints(Make("20 10 30 5", kInsert, 25))[1].at, TREE_AT_INSERT_STOP);

    // What the library refuses is no exercise.
    EXPECT_TRUE(DecisionPoints(Make("20 10", kInsert, 10)).empty());
    // A key already present cannot be inserted and an absent one cannot be deleted. Both give an
    // empty list, so callers have to check for that before taking the first decision.
    EXPECT_TRUE(DecisionPoints(Make("20 10", kDelete, 99)).empty());
}

// One decision with a right and a wrong answer to it. The hint and the words are those expected
// for the wrong answer.
struct GradeCase {
    const char *keys;
    ExerciseOp op;
    int32_t key;
    size_t point;  // index of the decision point
    Answer right;
    Answer wrong;
    HintKind hint;
    const char *words;
};

TEST(PracticeGrade, OneRightAndOneWrongAnswerPerKind) {
    // The right final tree with its two children swapped. The first difference is at the left
    // child, where 10 is expected and 30 is found.
    const Shape wrongFinal = ShapeFromText("20(30, 10)");
    // A hint on a wrong place depends on where the search for the key leaves the path to the
    // answer. The path of 27 is 20, 30, 25: answering 25 on the left gives a hint at 25, while
    // answering 10, which is off the path, gives one at 20, where the two ways part. With no place
    // named, the hint starts at the root.
    const GradeCase cases[] = {
        {"20 10 30 25", kInsert, 27, 0, Answer::Place(25, 1), Answer::Place(25, -1), HintKind::GoRight,
         "27 > 25: go right"},
        {"20 10 30 25", kInsert, 27, 0, Answer::Place(25, 1), Answer::Place(10, 1), HintKind::GoRight,
         "27 > 20: go right"},
        {"20 10 30 25", kInsert, 22, 0, Answer::Place(25, -1), Answer::Place(30, 1), HintKind::GoLeft,
         "22 < 30: go left"},
        {"20 10 30 25", kInsert, 27, 0, Answer::Place(25, 1), Answer::Place(30, -1), HintKind::GoRight,
         "27 > 25: go right"},  // a place that is taken: the search goes on past it
        {"20 10 30", kInsert, 5, 0, Answer::Place(10, -1), Answer::Nothing(), HintKind::GoLeft, "5 < 20: go left"},
        {"20 10 30", kInsert, 5, 0, Answer::Place(10, -1), Answer::Place(99, 1), HintKind::NotInTree,
         "99 is not in the tree"},
        {"", kInsert, 5, 0, Answer::Nothing(), Answer::Place(10, 1), HintKind::EmptyTree,
         "the tree is empty: the key becomes the root"},
        {"20 10 30 15", kDelete, 20, 0, Answer::Node(15), Answer::Node(30), HintKind::Predecessor,
         "20 has two children and h(left) = 2 >= h(right) = 1: here the predecessor takes its place, not the "
         "successor"},
        {"20 10 30 15", kDelete, 20, 0, Answer::Node(15), Answer::Node(10), HintKind::Predecessor,
         "20 has two children and h(left) = 2 >= h(right) = 1: the largest key on its left takes its place"},
        {"20 10 30 25", kDelete, 20, 0, Answer::Node(25), Answer::Node(10), HintKind::Successor,
         "20 has two children and h(right) = 2 > h(left) = 1: here the successor takes its place, not the "
         "predecessor"},
        {"20 10 30 25", kDelete, 30, 0, Answer::Node(25), Answer::Nothing(), HintKind::OneChild,
         "30 has one child: that child takes its place"},
        {"20 10 30 25", kDelete, 10, 0, Answer::Nothing(), Answer::Node(20), HintKind::NoChild,
         "10 has no child: nothing takes its place"},
        {"30 10", kInsert, 20, 1, Answer::Node(30), Answer::Nothing(), HintKind::NotBalanced,
         "not balanced: 30 has balance +2"},
        {"30 10", kInsert, 20, 1, Answer::Node(30), Answer::Node(10), HintKind::Heights,
         "heights at 10: h(left) = 0, h(right) = 1"},
        {"20 10 30 5", kInsert, 3, 1, Answer::Node(10), Answer::Node(20), HintKind::LowerFirst,
         "heights at 20: h(left) = 3, h(right) = 1, but a lower node on the path comes first"},
        {"20 10 30", kInsert, 5, 1, Answer::Nothing(), Answer::Node(20), HintKind::Heights,
         "heights at 20: h(left) = 2, h(right) = 1"},
        {"30 10", kInsert, 20, 2, Answer::Turn(RotationName::LR, 30), Answer::Turn(RotationName::LL, 30),
         HintKind::HeavyChild, "30 leans left (+2); its heavy child 10 leans right (-1)"},
        {"30 10", kInsert, 20, 2, Answer::Turn(RotationName::LR, 30), Answer::Turn(RotationName::LR, 10),
         HintKind::PivotUnbalanced, "the rotation turns at the node out of balance, 30"},
        {"30 10", kInsert, 20, 3, Answer::Tree(ShapeFromText("20(10, 30)")), Answer::Tree(wrongFinal),
         HintKind::FinalDiffers, "where the final tree has 10, yours has 30"},
        {"30 10", kInsert, 20, 3, Answer::Tree(ShapeFromText("20(10, 30)")),
         Answer::Tree(ShapeFromText("20(10(5, -), 30)")), HintKind::FinalDiffers,
         "the final tree has no node where yours has 5"},
    };
    for (const GradeCase &c : cases) {
        const Exercise e = Make(c.keys, c.op, c.key);
        const std::vector<Decision> decisions = DecisionPoints(e);
        // Keeps the index below in range, and names the exercise if the library came to fewer
        // decisions than the row expects.
        ASSERT_LT(c.point, decisions.size()) << ExerciseText(e);
        const Decision &d = decisions[c.point];
        EXPECT_TRUE(grade(d, c.right).right) << ExerciseText(e) << " " << DescribeAnswer(d.kind, c.right);
        const Grade g = grade(d, c.wrong);
        EXPECT_FALSE(g.right) << ExerciseText(e) << " " << DescribeAnswer(d.kind, c.wrong);
        // Kind and text are checked apart, since several rows share a kind but differ in the nodes
        // and heights they name.
        EXPECT_EQ(g.hint.kind, c.hint) << c.words;
        EXPECT_EQ(DescribeHint(g.hint), c.words);
    }
}

// Walks through one run with a clean answer, a miss that is then put right, and a decision missed
// twice. Each decision allows two tries: the first miss gives a hint and keeps the decision
// current, the second reveals the answer and moves on.
TEST(PracticeRun, SecondMissRevealsTheStepAndTheScoreCountsIt) {
    ExerciseRun run(Make("30 10", kInsert, 20));
    ASSERT_EQ(run.decisions().size(), 3u);  // the final tree is not asked by default
    EXPECT_TRUE(run.answer(Answer::Place(10, 1), 1000).right);
    const Attempt miss = run.answer(Answer::Nothing(), 2000);
    EXPECT_FALSE(miss.right);
    EXPECT_FALSE(miss.revealed);
    EXPECT_EQ(miss.hint.kind, HintKind::NotBalanced);
    // A first miss must not advance the run, so the next answer is again graded against the
    // balance decision.
    EXPECT_EQ(run.current()->kind, DecisionKind::Balance);
    EXPECT_TRUE(run.answer(Answer::Node(30), 500).right);
    EXPECT_FALSE(run.answer(Answer::Turn(RotationName::LL, 30), 100).right);
    EXPECT_TRUE(run.answer(Answer::Turn(RotationName::RR, 30), 100).revealed);
    EXPECT_TRUE(run.done());
    EXPECT_FALSE(run.answer(Answer::Nothing(), 1).right);  // nothing left to answer

    const Score s = run.score();
    // Counts decisions, not tries: five answers were given to three decisions. Only the place was
    // right at once, the two first misses each cost a hint, and the second miss on the rotation
    // counts as revealed.
    EXPECT_EQ(s.answers, 3);
    EXPECT_EQ(s.firstTry, 1);
    EXPECT_EQ(s.hints, 2);
    EXPECT_EQ(s.revealed, 1);
    // Time adds up over every try, wrong ones included: 1000 + 2000 + 500 + 100 + 100. The 1 ms of
    // the answer given after the end is not counted.
    EXPECT_EQ(s.ms, 3700u);
    // The record keeps the first answer, LL, although RR was given after it.
    EXPECT_EQ(run.records()[2].first.rotation, RotationName::LL);

    ExerciseRun withFinal(Make("30 10", kInsert, 20), true);
    EXPECT_EQ(withFinal.decisions().back().kind, DecisionKind::Final);
    std::vector<ExerciseRun> session;
    session.push_back(run);
    // The run is moved into the session, so from here on it must be reached through session.back()
    // and not through withFinal.
    session.push_back(std::move(withFinal));
    ASSERT_TRUE(session.back().answer(Answer::Place(10, 1), 50).right);
    // The second run is unfinished, yet its one answered decision counts: 3 + 1 answers, 1 + 1
    // right at the first try, and 3700 + 50 ms.
    const Score total = SessionScore(session);
    EXPECT_EQ(total.answers, 4);
    EXPECT_EQ(total.firstTry, 2);
    EXPECT_EQ(total.ms, 3750u);
}

// Takes the greatest height stored in the nodes, so it need not know which node is the root. An
// empty shape gives 0.
int32_t HeightOfShape(const Shape &shape) {
    int32_t h = 0;
    for (const ShapeNode &n : shape.nodes)
        h = std::max(h, n.height);
    return h;
}

// The tallest AVL tree of n nodes: the greatest h with N(h) <= n.
int32_t TallestHeight(int32_t n) {
    int32_t a = 0, b = 1, h = 0;  // N(h), N(h + 1)
    while (b <= n) {
        // The new b is computed from the old a and b before exchange hands the old b to a, which
        // is the step N(h + 2) = N(h) + N(h + 1) + 1. For n = 12, b runs through 1, 2, 4, 7, 12
        // and then 20, which is five rounds, so the height is 5.
        a = std::exchange(b, a + b + 1);
        h++;
    }
    return h;
}

TEST(PracticeGenerator, EveryExerciseCoversItsCase) {
    constexpr uint64_t kSeeds = 10000;
    const TreeKind kinds[] = {TreeKind::Random, TreeKind::SortedRuns, TreeKind::Fibonacci};
    const CaseFilter filters[] = {CaseFilter::AnyRotation, CaseFilter::DoubleRotation, CaseFilter::TwoChildren,
                                  CaseFilter::SeveralRotations};
    for (uint64_t seed = 0; seed < kSeeds; seed++) {
        // Kind and filter together repeat after 12 seeds and the size below after 13. These share
        // no factor, so 156 seeds in a row meet each combination of the three once, and the whole
        // run meets each at least 64 times.
        const TreeKind kind = kinds[seed % 3];
        const CaseFilter filter = filters[(seed / 3) % 4];
        // Sizes run from 12 to 24. Twelve is the least a Fibonacci tree needs for several
        // rotations, as the size checks further down show, so a smaller start would make some
        // seeds fail.
        int32_t size = 12 + static_cast<int32_t>(seed % 13);
        // The header lets a search for two rotations come back empty on a
        // random tree of 18 to 20 keys (and such searches are the slow ones):
        // those seeds take 3 keys more.
        if (filter == CaseFilter::SeveralRotations && kind != TreeKind::Fibonacci && size >= 18 && size <= 20)
            size += 3;
        const Generated g = GenerateExercise(kind, size, filter, seed);
        // The fatal form ends the test at the first bad seed, which the message names so that the
        // exercise can be generated again.
        ASSERT_TRUE(g.found) << "seed " << seed;
        const Exercise &e = g.exercise;
        ASSERT_EQ(e.keys.size(), static_cast<size_t>(size)) << "seed " << seed;
        // Derives the decisions afresh from the exercise instead of relying on the found flag
        // alone.
        ASSERT_TRUE(Covers(DecisionPoints(e), filter)) << "seed " << seed << " " << ExerciseText(e);
        ASSERT_EQ(CheckShape(e.before, true), "") << "seed " << seed;
        if (kind == TreeKind::Fibonacci) {
            // A Fibonacci tree must be as tall as its number of keys allows: 12 keys have to give
            // height 5.
            ASSERT_EQ(HeightOfShape(e.before), TallestHeight(size)) << "seed " << seed;
        }
    }
}

TEST(PracticeGenerator, CoversIsTheCaseItNames) {
    const auto covers = [](const char *keys, ExerciseOp op, int32_t key, CaseFilter filter) {
        return Covers(DecisionPoints(Make(keys, op, key)), filter);
    };
    // Most filters get one exercise that fits and one that narrowly does not. A left-right
    // rotation is a double one, while the right-right rotation of the next line is not, though it
    // still counts as a rotation.
    EXPECT_TRUE(covers("30 10", kInsert, 20, CaseFilter::DoubleRotation));
    EXPECT_FALSE(covers("10 20", kInsert, 30, CaseFilter::DoubleRotation));
    EXPECT_TRUE(covers("10 20", kInsert, 30, CaseFilter::AnyRotation));
    EXPECT_FALSE(covers("20 10 30", kInsert, 5, CaseFilter::AnyRotation));
    EXPECT_TRUE(covers("20 10 30", kDelete, 20, CaseFilter::TwoChildren));
    EXPECT_FALSE(covers("20 10 30", kDelete, 10, CaseFilter::TwoChildren));
    EXPECT_TRUE(covers(kTwoRotations, kDelete, 80, CaseFilter::SeveralRotations));
    // Here 20 needs a right-left rotation. That is a double rotation but a single rotation
    // decision, so it does not count as several.
    EXPECT_FALSE(covers("20 10 30 25", kDelete, 10, CaseFilter::SeveralRotations));
}

TEST(PracticeGenerator, SameSeedSameExerciseAndImpossibleCasesAreNotFound) {
    for (uint64_t seed : {1ULL, 42ULL, 0xfeedfaceULL}) {
        const Generated a = GenerateExercise(TreeKind::Random, 10, CaseFilter::AnyRotation, seed);
        const Generated b = GenerateExercise(TreeKind::Random, 10, CaseFilter::AnyRotation, seed);
        ASSERT_TRUE(a.found);
        // The keys need a comparison of their own, because the exercise text names just the
        // operation and its key.
        EXPECT_EQ(a.exercise.keys, b.exercise.keys);
        EXPECT_EQ(ExerciseText(a.exercise), ExerciseText(b.exercise));
        EXPECT_EQ(a.exercise.seed, seed);
    }
    // One machine's draw, kept: the generator must not drift between builds.
    const Generated fixed = GenerateExercise(TreeKind::Random, 6, CaseFilter::AnyRotation, 7);
    ASSERT_TRUE(fixed.found);
    // Inserting 94 really rotates: it lands right of 92, which is the left child of 96, so 96 gets
    // balance +2 and turns left-right. A change in the random draws, or in the order in which they
    // are used, shows up here.
    EXPECT_EQ(ExerciseText(fixed.exercise), "insert 94");
    EXPECT_EQ(fixed.exercise.keys, (std::vector<int32_t>{65, 4, 96, 35, 47, 92}));

    // The smallest sizes the header names: one key less and the case cannot be.
    EXPECT_TRUE(GenerateExercise(TreeKind::Random, 2, CaseFilter::DoubleRotation, 1).found);
    EXPECT_FALSE(GenerateExercise(TreeKind::Random, 1, CaseFilter::DoubleRotation, 1).found);
    EXPECT_TRUE(GenerateExercise(TreeKind::Random, 3, CaseFilter::TwoChildren, 1).found);
    EXPECT_FALSE(GenerateExercise(TreeKind::Fibonacci, 2, CaseFilter::TwoChildren, 1).found);
    EXPECT_TRUE(GenerateExercise(TreeKind::Fibonacci, 12, CaseFilter::SeveralRotations, 1).found);
    EXPECT_FALSE(GenerateExercise(TreeKind::Fibonacci, 11, CaseFilter::SeveralRotations, 1).found);

    const std::vector<Exercise> session = GenerateSession(TreeKind::Fibonacci, 12, CaseFilter::AnyRotation, 5, 10);
    ASSERT_EQ(session.size(), 10u);
    // Exercise i of a session carries seed i of SessionSeeds, called with the same session seed
    // and count.
    EXPECT_EQ(session[3].seed, SessionSeeds(5, 10)[3]);
    EXPECT_NE(session[0].keys, session[1].keys);
}

TEST(PracticeSeed, ANumberIsItselfAndATextItsFnv1a64) {
    EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8ULL);
    EXPECT_EQ(SeedFromText("12345"), 12345u);
    EXPECT_EQ(SeedFromText("18446744073709551615"), UINT64_MAX);
    // One more than the largest 64-bit value no longer fits, so the digits are hashed as text
    // rather than wrapped around to 0.
    EXPECT_EQ(SeedFromText("18446744073709551616"), Fnv1a64("18446744073709551616"));
    EXPECT_EQ(SeedFromText("s2026-0417"), Fnv1a64("s2026-0417"));
    EXPECT_EQ(SeedFromText("foobar"), 0x85944171f73967e8ULL);
}

// A comma, a quote or a line break puts the field in quotes, and a quote inside is doubled. Other
// text, the empty field included, stays as it is.
TEST(PracticeCsv, FieldsAreQuotedAsRfc4180) {
    EXPECT_EQ(CsvField("plain 27"), "plain 27");
    EXPECT_EQ(CsvField("under 25, right"), "\"under 25, right\"");
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvField("two\nlines"), "\"two\nlines\"");
    EXPECT_EQ(CsvField(""), "");
}

TEST(PracticeCsv, OneRowPerExercise) {
    std::vector<ExerciseRun> runs;
    runs.emplace_back(Make("30 10", kInsert, 20));
    // This reference holds until the next emplace_back, which may move the runs in memory. All
    // answers of the first run are therefore given before the second run is added.
    ExerciseRun &run = runs.back();
    run.answer(Answer::Place(10, -1), 1500);
    run.answer(Answer::Place(10, 1), 500);
    run.answer(Answer::Node(30), 700);
    run.answer(Answer::Turn(RotationName::LR, 30), 300);
    runs.emplace_back(Make(kTwoRotations, kDelete, 80));
    ExerciseRun &two = runs.back();
    // The second answer is the one miss: it says "balanced" where 70 is out of balance. Seven
    // answers of 100 ms for six decisions give the 5 first tries, 6 answers, 1 hint and 700 ms of
    // the second row.
    for (const Answer &a : {Answer::Nothing(), Answer::Nothing(), Answer::Node(70), Answer::Turn(RotationName::LL, 70),
                            Answer::Node(50), Answer::Turn(RotationName::LL, 50), Answer::Nothing()})
        two.answer(a, 100);
    ASSERT_TRUE(two.done());
    const std::string csv = ResultsCsv("Ann \"A\", 7b", runs);
    const std::string header =
        "seed,exercise seed,tree,exercise,attach first,attach right,replace first,replace right,"
        "balanced first,balanced right,rotation first,rotation right,final first,final right,"
        "first try,answers,hints,revealed,time ms\r\n";
    // An insertion has no replace decision and the final tree was not asked, so those columns stay
    // empty. The wrong first place and the right one both appear, and the time is 1500 + 500 + 700
    // + 300. The exercise seed is 0 because Make sets none.
    const std::string first =
        "\"Ann \"\"A\"\", 7b\",0,30 10,insert 20,\"under 10, left\",\"under 10, right\",,,30,30,"
        "LR at 30,LR at 30,,,2,3,1,0,3000\r\n";
    // When a kind comes up more than once, its answers share one cell, joined by "; " in the order
    // they were asked. The first-answer cell keeps the miss, "balanced", where the right-answer
    // cell has 70.
    const std::string second =
        "\"Ann \"\"A\"\", 7b\",0,50 30 70 20 40 60 80 10 25 35 55 5,delete 80,,,none,none,"
        "balanced; 50; balanced,70; 50; balanced,LL at 70; LL at 50,LL at 70; LL at 50,,,5,6,1,0,700\r\n";
    // Comparing the whole text also fixes the order of the columns, the quoting of the seed and
    // the CRLF after each line, the last one included.
    EXPECT_EQ(csv, header + first + second);
}

}  // namespace
}  // namespace lab
