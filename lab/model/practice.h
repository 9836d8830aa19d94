// lab/model/practice.h: practice exercises. The student carries out one
// operation step by step, answering each decision point in order; every
// right answer is what the library's observer reported while the library
// itself did the operation on a copy of the tree.
//
// Keys, heights and balances are the library's: a leaf has height 1, a
// missing subtree 0, and a node's balance is h(left) - h(right). A view
// that shows other conventions converts the facts it is given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../../tree/tree.h"
#include "shape.h"

namespace lab {

enum class ExerciseOp : uint8_t { Insert, Delete };

// A tree and an operation on it. `keys` inserted in order into an empty tree
// give `before`, so the exercise can be rebuilt anywhere.
struct Exercise {
    std::vector<int32_t> keys;
    Shape before;
    ExerciseOp op = ExerciseOp::Insert;
    int32_t key = 0;
    uint64_t seed = 0;  // the seed GenerateExercise was given (0 for one made by hand)
};

// The exercise of inserting (or deleting) key in the tree that keys make.
Exercise MakeExercise(std::vector<int32_t> keys, ExerciseOp op, int32_t key);
// "insert 27", "delete 20".
std::string ExerciseText(const Exercise &exercise);

enum class DecisionKind : uint8_t {
    Attach,    // where the new key attaches: parent and side, or the root
    Replace,   // what takes the deleted node's place: a key, or nothing
    Balance,   // the first node out of balance, or "balanced"
    Rotation,  // LL, RR, LR or RL, and its pivot
    Final      // the tree after the operation (optional)
};

// The rotation's name by the path from the pivot to its heavy grandchild:
// LL and RR are the single rotations (right and left), LR and RL the double.
enum class RotationName : uint8_t { LL, RR, LR, RL };

// One answer. Which fields count depends on the decision's kind:
//   Attach    none: the root of the empty tree; else key = parent, side -1/1
//   Replace   none: nothing takes the place (a leaf); else key
//   Balance   none: "balanced"; else key = the node out of balance
//   Rotation  rotation and key = its pivot
//   Final     shape (keys and links; its heights are not read)
struct Answer {
    bool none = false;
    int32_t key = 0;
    int32_t side = 0;
    RotationName rotation = RotationName::LL;
    Shape shape;

    static Answer Place(int32_t parent, int32_t side);
    static Answer Node(int32_t key);
    static Answer Nothing();  // the root, no replacement, or "balanced"
    static Answer Turn(RotationName rotation, int32_t pivot);
    static Answer Tree(Shape shape);
};

// One node of a search path and the side the search went on from it.
struct PathStep {
    int32_t key = 0;
    int32_t side = 0;  // -1 left, 1 right, 0 the key itself
};

// One decision point, its right answer and the facts its hints are made of.
struct Decision {
    DecisionKind kind = DecisionKind::Attach;
    Answer right;
    // The library's code point that decided it: the attach, the replacement,
    // the node out of balance or the stop of the pass ("balanced"), the
    // rotation; TREE_AT_COUNT where none did (a pass that ran to the root).
    TreeAt at = TREE_AT_COUNT;
    // The tree the question is asked on: for Attach, Replace and Final the
    // tree before; for Balance the tree after the attach, the relink or the
    // last rotation, and for Rotation that of its Balance question. Its stored
    // heights may be ones the library has not set yet; hints use the heights
    // its links give.
    Shape tree;
    std::vector<PathStep> path; // Attach, Replace: the search path
    int32_t target = 0;          // the key inserted or deleted
    // Replace: the heights of the deleted node's subtrees, and why.
    int32_t leftHeight = 0, rightHeight = 0;
    TreeWhy why = TREE_WHY_LEAF;
    // Balance (out of balance) and Rotation: the pivot's balance, and for
    // Rotation its heavy child and that child's balance.
    int32_t balance = 0;
    int32_t child = 0, childBalance = 0;
};

// The decision points of an exercise, in order, from the library's observer
// while it does the operation on a tree built from the exercise's keys:
//   insertion  Attach, Balance, [Rotation], Final
//   deletion   Replace, then Balance and Rotation for each rotation in turn,
//              a last Balance ("balanced"), Final
// An insertion's one rotation always restores the height, so no question
// follows it; a deletion's may not, so the student is asked again. An
// operation the library refuses (a present key, an absent one) has none.
// pictures false: every tree (Decision::tree, the Final answer) is left
// empty, for a quick look at the answers alone; `before` is not read.
std::vector<Decision> DecisionPoints(const Exercise &exercise, bool pictures = true);

// What a hint says, as facts; the view puts them into words.
enum class HintKind : uint8_t {
    None,
    NotInTree,       // node: no such node (or place) in the tree
    GoLeft,          // key < node: the search goes left there
    GoRight,         // key > node: the search goes right there
    EmptyTree,       // the tree is empty: the key becomes the root
    NoChild,         // node has no child: nothing takes its place
    OneChild,        // node has one child: that child takes its place
    Predecessor,     // node has two children, h(left) >= h(right): the largest
                     // key on its left takes its place (why; otherConvention:
                     // the answer was the successor, right under another rule)
    Successor,       // the same, h(right) > h(left): the smallest on its right
    NotBalanced,     // node is out of balance: balance
    Heights,         // node is within balance: leftHeight, rightHeight
    LowerFirst,      // node is out of balance (leftHeight, rightHeight) but a
                     // lower node on the path comes first
    HeavyChild,      // the pivot node leans by balance; its heavy child leans
                     // by childBalance
    PivotUnbalanced, // the rotation turns at the node out of balance: node
    FinalDiffers     // at the first place (pre-order) where the trees differ
                     // the final tree holds node, or nothing (extra); the
                     // answer holds key, or nothing (missing)
};

struct Hint {
    HintKind kind = HintKind::None;
    int32_t key = 0;
    int32_t node = 0;
    int32_t child = 0;
    int32_t balance = 0;
    int32_t childBalance = 0;
    int32_t leftHeight = 0, rightHeight = 0;
    TreeWhy why = TREE_WHY_LEAF;
    bool otherConvention = false;
    bool missing = false;
    bool extra = false;
};

struct Grade {
    bool right = false;
    Hint hint;  // kind None when right
};

// Grades answer against decision. A deletion's replacement is right only as
// the library chose it; the other convention's node gets the hint that says
// why (otherConvention).
Grade grade(const Decision &decision, const Answer &answer);

// The hint in English, on one line ("27 > 25: go right"), for tests and the
// results file. The window words hints itself, in the language chosen.
std::string DescribeHint(const Hint &hint);
// An answer on one line: "under 25, right", "root", "15", "none",
// "balanced", "30", "LR at 30", or a tree's keys in pre-order.
std::string DescribeAnswer(DecisionKind kind, const Answer &answer);

// One decision point as the student met it.
struct DecisionRecord {
    DecisionKind kind = DecisionKind::Attach;
    Answer first;           // the first answer given
    Answer right;
    bool firstRight = false;
    int32_t hints = 0;      // first misses: a hint and a second try
    bool revealed = false;  // the second miss showed the step (its hint
                            // comes with it, and is not counted)
    uint64_t ms = 0;        // time spent on its answers
};

// First-try answers, hints, revealed steps and time, for one exercise or a
// whole session.
struct Score {
    int32_t answers = 0;   // decision points answered
    int32_t firstTry = 0;  // right at the first try
    int32_t hints = 0;
    int32_t revealed = 0;
    uint64_t ms = 0;
    Score &operator+=(const Score &other);
};

// The outcome of one answer.
struct Attempt {
    bool right = false;
    Hint hint;              // for a wrong answer
    bool revealed = false;  // the second miss: the step is shown, move on
};

// One exercise being done: its decision points in turn. A right answer, or a
// second miss, moves to the next point.
class ExerciseRun {
public:
    // askFinal: whether the last point (the final tree) is asked; off by default.
    explicit ExerciseRun(Exercise exercise, bool askFinal = false);

    const Exercise &exercise() const { return exercise_; }
    const std::vector<Decision> &decisions() const { return decisions_; }
    // The point being asked, or null when all are answered.
    const Decision *current() const;
    bool done() const { return next_ >= decisions_.size(); }
    // Grades answer, given after ms milliseconds (the caller's clock). Done
    // already: a wrong attempt with no hint, nothing recorded.
    Attempt answer(const Answer &answer, uint64_t ms);

    const std::vector<DecisionRecord> &records() const { return records_; }
    Score score() const;

private:
    Exercise exercise_;
    std::vector<Decision> decisions_;
    std::vector<DecisionRecord> records_;
    size_t next_ = 0;
    int32_t misses_ = 0;  // at the current point
};

// The score of a whole session.
Score SessionScore(const std::vector<ExerciseRun> &runs);

// ---- The generator --------------------------------------------------------

enum class TreeKind : uint8_t {
    Random,      // distinct random keys in random order
    SortedRuns,  // random keys in short ascending and descending runs
    Fibonacci    // the tallest AVL tree for its size: a Fibonacci tree, then
                 // random keys up to the size (which cannot make it taller)
};

enum class CaseFilter : uint8_t {
    AnyRotation,       // an insertion or deletion with at least one rotation
    DoubleRotation,    // LR/RL only: every rotation double, at least one
    TwoChildren,       // a deletion of a node with two children
    SeveralRotations   // a deletion with two rotations or more
};

// Whether exercise covers the case, by its decision points.
bool Covers(const std::vector<Decision> &decisions, CaseFilter filter);

// Sizes the generator takes; a larger one is taken as the largest.
constexpr int32_t kMaxExerciseSize = 40;

// An exercise on a tree of size keys (1..kMaxExerciseSize; keys from 1 to
// 99, or to 4 x size for more than 24) of the given kind, covering the case.
// Deterministic on every machine: the seed drives a search over up to
// kGeneratorTries trees drawn from it in turn, trying the operations on each
// in a seeded order, and the first that covers the case is the exercise.
// When none does, the result has `found` false and no exercise: never one
// that claims a case it does not hold. That happens where the size cannot
// hold the case (a two-children deletion needs 3 keys, a double rotation 2,
// two rotations in one deletion 12), and for two rotations in one deletion
// on Random and SortedRuns trees of 18 to 20 keys, whose heights leave
// little room to lean: at 19 keys about 3 seeds in 10 find none, at 18 and
// 20 a few in 100. A Fibonacci tree of 12 keys or more always holds one.
constexpr int32_t kGeneratorTries = 200;

struct Generated {
    bool found = false;
    Exercise exercise;
};
Generated GenerateExercise(TreeKind kind, int32_t size, CaseFilter filter, uint64_t seed);

// A session of n exercises from one seed: the i-th is GenerateExercise with
// the i-th seed of SessionSeeds. Exercises not found are left out, so it may
// hold fewer than n.
std::vector<uint64_t> SessionSeeds(uint64_t seed, int32_t n);
std::vector<Exercise> GenerateSession(TreeKind kind, int32_t size, CaseFilter filter, uint64_t seed,
                                      int32_t n);

// FNV-1a, 64 bits, over the text's bytes (offset basis 0xcbf29ce484222325,
// prime 0x100000001b3): the same on every machine, unlike std::hash.
uint64_t Fnv1a64(const std::string &text);
// A seed as typed: a decimal number (up to 2^64 - 1) is itself; any other
// text (a student number with letters, a name) is its Fnv1a64.
uint64_t SeedFromText(const std::string &text);

// ---- The results file -----------------------------------------------------

// The results file's text (CSV, RFC 4180: fields holding a comma, a double
// quote or a line break are quoted, quotes doubled; lines end in CRLF). A
// header, then one row per exercise: the session's seed as typed, the
// exercise's own seed, the tree's keys, the exercise ("insert 27"), for each
// kind of decision point its first answers and right answers (a deletion's
// several rounds joined by "; "), the hints, the first-try answers, the
// revealed steps and the time in milliseconds.
std::string ResultsCsv(const std::string &seedText, const std::vector<ExerciseRun> &runs);
// One field as RFC 4180 writes it.
std::string CsvField(const std::string &text);

}  // namespace lab
