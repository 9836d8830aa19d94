// The lessons that ship with the lab: each parses, runs, has its captions in
// English and Chinese, and the facts its captions state are what the library does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lab/lesson/lesson.h"
#include "lab/app/lesson_runner.h"

namespace {

// Runs each shipped lesson on a fresh session and checks the claims of its captions against the
// trees and steps that result. RunShipped feeds the lesson to the session one line at a time, so
// that Ran can tell which entries came from which line. Small helpers read heights, parents and
// balance from a shape. ReferenceRotation works out an insertion's rotation independently, and
// Rotations holds the model's own steps against it. The tests for single lessons repeat numbers
// and phrases of the captions, so a lesson and its test have to change together.
const std::string kLessons = VELTROM_LESSONS_DIR;

// A shipped lesson run on a fresh session, with the entries each line gave.
struct Ran {
    lab::Lesson lesson;
    // Held by pointer, so the session keeps its address when a Ran is moved.
    std::unique_ptr<lab::Session> session = std::make_unique<lab::Session>();
    // A first line of three keys gives {0, 3}, and a following line of one key {3, 4}.
    std::vector<std::pair<size_t, size_t>> entries;  // per lesson line: [first, end)
    std::vector<lab::OperationPtr> ops;              // every entry in steps

    const lab::Operation &entry(size_t i) const { return *ops.at(i); }
    // The argument is an index into lesson.lines, not a line number of the file. The line must
    // have made at least one entry: for an empty range such as {5, 5} this would return entry 4,
    // which belongs to an earlier line.
    const lab::Operation &lastOf(size_t line) const { return entry(entries.at(line).second - 1); }
};

Ran RunShipped(const std::string &name) {
    Ran ran;
    const lab::LessonParse parse = lab::ReadLessonFile(kLessons + "/" + name);
    EXPECT_TRUE(parse.ok()) << name << ": " << (parse.ok() ? "" : lab::DescribeError(parse.errors[0]));
    ran.lesson = parse.lesson;
    for (const lab::LessonLine &line : ran.lesson.lines) {
        lab::Lesson one;
        one.lines.push_back(line);
        const size_t first = ran.session->size();
        lab::RunLesson(*ran.session, one);
        ran.entries.emplace_back(first, ran.session->size());
    }
    for (size_t i = 0; i < ran.session->size(); i++) {
        ran.ops.push_back(ran.session->operation(i));
        EXPECT_TRUE(ran.ops.back()) << name << " entry " << i;
    }
    return ran;
}

// A leaf has height 1 and an empty tree 0. The test for empty comes first because an empty tree
// has no root node to index.
int32_t Height(const lab::Shape &s) { return s.empty() ? 0 : s.nodes[static_cast<size_t>(s.root)].height; }

const lab::ShapeNode &Node(const lab::Shape &s, int32_t key) {
    const int32_t at = s.find(key);
    EXPECT_GE(at, 0) << key;
    // A missing key has already failed the EXPECT above. Node 0 is then returned only because a
    // reference must refer to something; in an empty shape at() throws. The reference is valid as
    // long as the shape is.
    return s.nodes.at(static_cast<size_t>(std::max(at, 0)));
}

// The key of key's parent; "root" and "absent" as text, so that a test reads as the claim.
std::string ParentOf(const lab::Shape &s, int32_t key) {
    // Searches all nodes for one that has key as a child, which takes linear time but needs no
    // parent links.
    for (const lab::ShapeNode &n : s.nodes)
        for (int32_t child : {n.left, n.right})
            if (child >= 0 && s.nodes[static_cast<size_t>(child)].key == key)
                return std::to_string(n.key);
    // A key that is in the tree but is nobody's child must be the root.
    return s.find(key) >= 0 ? "root" : "absent";
}

// Heights as the height rule gives them, and every balance within -1..1.
bool IsAvl(const lab::Shape &s) {
    // Each height is checked against the children's stored heights, so if all nodes pass, the
    // heights are right from the leaves up. The order of the keys is not checked here.
    for (size_t i = 0; i < s.nodes.size(); i++) {
        const lab::ShapeNode &n = s.nodes[i];
        auto h = [&s](int32_t c) { return c < 0 ? 0 : s.nodes[static_cast<size_t>(c)].height; };
        if (n.height != 1 + std::max(h(n.left), h(n.right)) || std::abs(s.balance(static_cast<int32_t>(i))) > 1)
            return false;
    }
    return true;
}

// When nothing rotates, rotation is None and node is 0. Equality compares all three fields, which
// lets whole lists be compared with ==.
struct Rotated {
    int32_t key;  // the key whose insertion rotated
    lab::Rotation rotation;
    int32_t node;  // the node out of balance
    bool operator==(const Rotated &o) const { return key == o.key && rotation == o.rotation && node == o.node; }
};

// The rotation an insertion of key into before needs, found without the
// library: the plain search tree insertion, its heights up the path, the lowest
// node out of balance and the two turns below it.
Rotated ReferenceRotation(const lab::Shape &before, int32_t key) {
    // The nodes passed from the root down; right[j] tells whether the search went right at
    // path[j].
    std::vector<int32_t> path;
    std::vector<bool> right;
    for (int32_t at = before.root; at >= 0;) {
        const lab::ShapeNode &n = before.nodes[static_cast<size_t>(at)];
        // A key already present is not inserted, so nothing can rotate.
        if (n.key == key)
            return {key, lab::Rotation::None, 0};
        path.push_back(at);
        right.push_back(key > n.key);
        at = key > n.key ? n.right : n.left;
    }
    auto h = [&before](int32_t c) { return c < 0 ? 0 : before.nodes[static_cast<size_t>(c)].height; };
    int32_t below = 1;  // the new leaf's height, then each path node's new height
    // Walks from the deepest node up to the root. The test comes before the decrement, so the
    // unsigned index stops correctly at 0, and an empty tree skips the loop.
    for (size_t j = path.size(); j-- > 0;) {
        const lab::ShapeNode &n = before.nodes[static_cast<size_t>(path[j])];
        // The side the key did not go to keeps its height, so the old value still holds.
        const int32_t other = h(right[j] ? n.left : n.right);
        if (std::abs(below - other) >= 2) {
            // The step after j exists: in a tree balanced before, the node that becomes unbalanced
            // lies at least two levels above the new leaf.
            const bool second = right.at(j + 1);
            // The first turn gives the first letter and the next turn the second. With 30 above
            // 10, inserting 20 goes left and then right. At 10 the heights are 1 and 0, which is
            // allowed; at 30 they are 2 and 0, so the result is LR at 30.
            const lab::Rotation r = right[j] ? (second ? lab::Rotation::RR : lab::Rotation::RL)
                                             : (second ? lab::Rotation::LR : lab::Rotation::LL);
            // The lowest such node is enough: its rotation gives the subtree its former height
            // back, so no node above it goes out of balance.
            return {key, r, n.key};
        }
        below = 1 + std::max(below, other);
    }
    return {key, lab::Rotation::None, 0};
}

// Gives the spelling used in the captions, which the tests search for.
const char *Name(lab::Rotation r) {
    switch (r) {
    case lab::Rotation::LL: return "LL";
    case lab::Rotation::RR: return "RR";
    case lab::Rotation::LR: return "LR";
    case lab::Rotation::RL: return "RL";
    default: return "none";
    }
}

// Every insertion of the run that rotates, checked against the model's own
// rotation steps where it shows them.
std::vector<Rotated> Rotations(const Ran &ran) {
    // Only insertions are collected, in the order they ran, so an empty result says nothing about
    // deletions.
    std::vector<Rotated> found;
    for (const lab::OperationPtr &made : ran.ops) {
        const lab::Operation &op = *made;
        if (op.command.kind != lab::CommandKind::Insert)
            continue;
        const Rotated r = ReferenceRotation(*op.before, op.command.key);
        // If an operation has several Rotate steps, each must name the same case and node. Such a
        // step where the reference finds no rotation fails too, because the reference then holds
        // None.
        for (const lab::Step &step : op.steps)
            if (step.caption.kind == lab::CaptionKind::Rotate) {
                EXPECT_EQ(step.caption.rotation, r.rotation) << "insert " << r.key;
                EXPECT_EQ(step.caption.node, r.node) << "insert " << r.key;
            }
        if (r.rotation != lab::Rotation::None)
            found.push_back(r);
    }
    return found;
}

bool Contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

TEST(ShippedLessons, EachParsesRunsAndSpeaksBothLanguages) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(kLessons))
        if (entry.path().extension() == ".lesson")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // A new lesson needs a test of its claims below.
    EXPECT_EQ(names, (std::vector<std::string>{"1-rotations.lesson", "2-sorted-insertion.lesson", "3-deletion.lesson",
                                               "4-fibonacci-trees.lesson", "5-classic-256-keys.lesson"}));
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        const Ran ran = RunShipped(name);
        EXPECT_FALSE(ran.lesson.title.empty());
        EXPECT_NE(lab::TitleFor(ran.lesson, "zh"), ran.lesson.title);  // a title of its own in Chinese
        for (const lab::LessonLine &line : ran.lesson.lines) {
            EXPECT_FALSE(lab::CaptionFor(line.say, "en").empty()) << "line " << line.line;
            EXPECT_FALSE(lab::CaptionFor(line.say, "zh").empty()) << "line " << line.line;
            EXPECT_NE(lab::CaptionFor(line.say, "en"), lab::CaptionFor(line.say, "zh")) << "line " << line.line;
        }
        ASSERT_FALSE(ran.ops.empty());
        for (const lab::OperationPtr &op : ran.ops) {
            EXPECT_TRUE(IsAvl(*op->after));
            EXPECT_EQ(*op->steps.back().shape, *op->after);
        }
    }
}

TEST(ShippedLessons, TheFourRotationsRotateAsTheirCaptionsSay) {
    const Ran ran = RunShipped("1-rotations.lesson");
    const std::vector<Rotated> rotations = Rotations(ran);
    EXPECT_EQ(rotations.size(), 4u);
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    EXPECT_TRUE((rotations == std::vector<Rotated>{{10, lab::Rotation::LL, 30}, {30, lab::Rotation::RR, 10},
                                                  {20, lab::Rotation::LR, 30}, {20, lab::Rotation::RL, 10}}));
    for (size_t line = 0; line < ran.lesson.lines.size(); line++) {
        // A line is judged by its last entry, so a line inserting several keys must end with the
        // one that rotates.
        const lab::Operation &op = ran.lastOf(line);
        const Rotated r = op.command.kind == lab::CommandKind::Insert
                              ? ReferenceRotation(*op.before, op.command.key) : Rotated{0, lab::Rotation::None, 0};
        const std::string en = ran.lesson.lines[line].say.at("en");
        const std::string zh = ran.lesson.lines[line].say.at("zh");
        if (r.rotation == lab::Rotation::None) {
            // A caption must not speak of a rotation where none happens.
            EXPECT_FALSE(Contains(en, "rotation at") || Contains(en, "double rotation")) << en;
            continue;
        }
        // "LL case: one right rotation at 30, and 20 rises"
        EXPECT_TRUE(Contains(en, std::string(Name(r.rotation)) + " case")) << en;
        EXPECT_TRUE(Contains(zh, std::string(Name(r.rotation)) + " 型")) << zh;
        EXPECT_TRUE(Contains(en, std::to_string(r.node) + " is out of balance")) << en;
        // Whichever case it is, the middle key 20 ends on top of a tree of height 2.
        EXPECT_EQ(Height(*op.after), 2);
        EXPECT_EQ(ParentOf(*op.after, 20), "root");
    }
}

TEST(ShippedLessons, ASortedInsertionRotatesLeftAndEndsPerfect) {
    const Ran ran = RunShipped("2-sorted-insertion.lesson");
    // Of the keys 1 to 15, only 1, 2, 4 and 8 go in without a rotation, which leaves these 11. The
    // rotation at 2 makes 4 the root, and the one at 4 later makes 8 the root.
    const std::vector<Rotated> expected = {
        {3, lab::Rotation::RR, 1},   {5, lab::Rotation::RR, 3},   {6, lab::Rotation::RR, 2},   {7, lab::Rotation::RR, 5},
        {9, lab::Rotation::RR, 7},   {10, lab::Rotation::RR, 6},  {11, lab::Rotation::RR, 9},  {12, lab::Rotation::RR, 4},
        {13, lab::Rotation::RR, 11}, {14, lab::Rotation::RR, 10}, {15, lab::Rotation::RR, 13},
    };
    EXPECT_TRUE(Rotations(ran) == expected);
    // Lines of one key name the node their rotation is at, or say that none is needed.
    for (size_t line = 0; line < ran.lesson.lines.size(); line++) {
        const lab::Operation &op = ran.lastOf(line);
        const Rotated r = ReferenceRotation(*op.before, op.command.key);
        const std::string en = ran.lesson.lines[line].say.at("en");
        // The caption of a line with several keys covers more than one insertion, so it cannot be
        // held to a single node.
        if (ran.lesson.lines[line].keys.size() != 1)
            continue;
        if (r.rotation != lab::Rotation::None) {
            EXPECT_TRUE(Contains(en, "left rotation at " + std::to_string(r.node))) << en;
        } else {
            EXPECT_TRUE(Contains(en, "still in balance")) << en;
        }
    }
    const lab::Shape tree = ran.session->tree().shape();
    // 15 keys are 2^4 - 1, which just fill four levels. The tree is then perfect, with the middle
    // key 8 as root and no node leaning.
    EXPECT_EQ(tree.size(), 15);
    EXPECT_EQ(Height(tree), 4);
    EXPECT_EQ(tree.nodes[static_cast<size_t>(tree.root)].key, 8);
    for (int32_t i = 0; i < tree.size(); i++)
        EXPECT_EQ(tree.balance(i), 0) << tree.nodes[static_cast<size_t>(i)].key;
}

TEST(ShippedLessons, TheThreeDeletionsAreTheCasesTheirCaptionsName) {
    const Ran ran = RunShipped("3-deletion.lesson");
    EXPECT_TRUE(Rotations(ran).empty());  // "no rotation is needed"
    ASSERT_EQ(ran.lesson.lines.size(), 4u);

    const lab::Operation &leaf = ran.lastOf(1);
    EXPECT_EQ(leaf.command, (lab::Command{lab::CommandKind::Delete, 10}));
    EXPECT_EQ(Node(*leaf.before, 10).left, -1);
    EXPECT_EQ(Node(*leaf.before, 10).right, -1);
    EXPECT_EQ(Node(*leaf.before, 20).height - Node(*leaf.after, 20).height, 1);  // "20 and 30 become lower"
    EXPECT_EQ(Node(*leaf.before, 30).height - Node(*leaf.after, 30).height, 1);
    // Goes through the nodes after the deletion, so 10 itself is not looked up; the others must
    // have kept their parents.
    for (const lab::ShapeNode &n : leaf.after->nodes)  // "simply unlinked"
        EXPECT_EQ(ParentOf(*leaf.after, n.key), ParentOf(*leaf.before, n.key)) << n.key;

    const lab::Operation &one = ran.lastOf(2);
    EXPECT_EQ(one.command, (lab::Command{lab::CommandKind::Delete, 60}));
    EXPECT_EQ(Node(*one.before, 60).left, -1);
    // No left child and 65 on the right make this the case of a single child.
    EXPECT_EQ(one.before->nodes.at(static_cast<size_t>(Node(*one.before, 60).right)).key, 65);
    EXPECT_EQ(ParentOf(*one.before, 60), "70");
    EXPECT_EQ(ParentOf(*one.after, 65), "70");  // "the child takes its place under 70"

    const lab::Operation &two = ran.lastOf(3);
    EXPECT_EQ(two.command, (lab::Command{lab::CommandKind::Delete, 30}));
    const lab::ShapeNode &target = Node(*two.before, 30);
    // Both children must exist before their indices are used.
    ASSERT_GE(target.left, 0);
    ASSERT_GE(target.right, 0);
    EXPECT_EQ(two.before->nodes[static_cast<size_t>(target.left)].key, 20);
    EXPECT_EQ(two.before->nodes[static_cast<size_t>(target.right)].key, 40);
    EXPECT_EQ(ParentOf(*two.before, 30), "50");
    EXPECT_EQ(ParentOf(*two.after, 20), "50");  // "its predecessor 20 takes its place under 50"
    // 40 was the right child of 30 and now hangs under 20, the key that replaced it.
    EXPECT_EQ(ParentOf(*two.after, 40), "20");
    for (const lab::Step &step : two.steps)
        if (step.caption.kind == lab::CaptionKind::DeleteReplace) {
            EXPECT_EQ(step.caption.node, 20);
            EXPECT_EQ(step.caption.a, 0);  // predecessor
        }
}

TEST(ShippedLessons, FibonacciTreesHaveTheHeightsAndSizesTheirCaptionsState) {
    const Ran ran = RunShipped("4-fibonacci-trees.lesson");
    EXPECT_TRUE(Rotations(ran).empty());  // "inserted level by level, it needs no rotation"
    // Indexed by height. The sequence goes on 4, 7, 12, 20, 33, 54, so the tree of height 8 must
    // have 54 keys.
    int32_t fewest[10] = {0, 1, 2};       // N(h) = N(h-1) + N(h-2) + 1
    for (int h = 3; h < 10; h++)
        fewest[h] = fewest[h - 1] + fewest[h - 2] + 1;
    int trees = 0;
    for (size_t line = 0; line < ran.lesson.lines.size(); line++) {
        if (ran.lesson.lines[line].verb != lab::LessonVerb::Insert)
            continue;
        const lab::Shape &tree = *ran.lastOf(line).after;
        const int32_t h = Height(tree), n = tree.size();
        // Keeps the height inside the table of ten entries.
        ASSERT_LT(h, 10);
        EXPECT_EQ(n, fewest[h]);
        // Every node with children leans by one: the tree is as thin as AVL allows.
        for (int32_t i = 0; i < n; i++) {
            const lab::ShapeNode &node = tree.nodes[static_cast<size_t>(i)];
            // Leaves have balance 0 and are left out. Any other node with equal sides would have
            // keys to spare, since one side could be lower without changing the node's height.
            if (node.height > 1) {
                EXPECT_EQ(std::abs(tree.balance(i)), 1) << node.key;
            }
        }
        char claim[160];
        // The caption has to contain this sentence exactly, including the logarithm rounded to two
        // decimals, such as 5.75 for 54 keys.
        std::snprintf(claim, sizeof claim, "height %d: %d keys, the fewest an AVL tree of height %d can hold. log2 %d = %.2f",
                      h, n, h, n, std::log2(n));
        EXPECT_TRUE(Contains(ran.lesson.lines[line].say.at("en"), claim)) << claim;
        // The least height any binary tree of n keys can have: for 54 keys log2 55 is about 5.78,
        // which rounds up to 6.
        std::snprintf(claim, sizeof claim, "would have height %d.", int(std::ceil(std::log2(n + 1))));
        EXPECT_TRUE(Contains(ran.lesson.lines[line].say.at("en"), claim)) << claim;
        trees++;
    }
    // Makes sure the loop has really checked trees and has not skipped every line.
    EXPECT_EQ(trees, 6);
    // The last line finds 1, the deepest key: its search passes all 8 levels.
    const lab::Operation &find = ran.entry(ran.ops.size() - 1);
    EXPECT_EQ(find.command, (lab::Command{lab::CommandKind::Find, 1}));
    EXPECT_EQ(Height(*find.after), 8);
    EXPECT_EQ(find.after->size(), 54);
    int32_t depth = 0;
    // 1 is the smallest key, so following the left links from the root leads to it, and the nodes
    // counted are those its search passes.
    for (int32_t at = find.after->root; at >= 0; at = find.after->nodes[static_cast<size_t>(at)].left)
        depth++;
    EXPECT_EQ(depth, 8);
    EXPECT_TRUE(Contains(ran.lesson.lines.back().say.at("en"), "8 against 5.75, 1.39 times"));
    EXPECT_NEAR(8 / std::log2(54), 1.39, 0.005);
}

TEST(ShippedLessons, TheClassicKeysAreTakenApart) {
    const Ran ran = RunShipped("5-classic-256-keys.lesson");
    ASSERT_EQ(ran.lesson.lines.size(), 2u);
    const std::vector<int32_t> &keys = ran.lesson.lines[0].keys;
    ASSERT_EQ(keys.size(), 256u);
    for (size_t i = 0; i < keys.size(); i++) {
        EXPECT_GE(keys[i], 1000000000);  // ten digits
        // Dividing by 100000 drops the last five digits, so equal quotients mean equal leading
        // digits.
        EXPECT_EQ(keys[i] / 100000, keys[0] / 100000);  // "differ only in their last five digits"
        if (i > 0) {
            EXPECT_EQ(keys[i] - keys[i - 1], 48);  // "48 apart ... in sorted order"
        }
    }
    const lab::Shape &full = *ran.lastOf(0).after;
    EXPECT_EQ(full.size(), 256);
    // Eight levels hold at most 2^8 - 1 = 255 keys, so 256 keys cannot do with fewer than nine.
    EXPECT_EQ(Height(full), 9);  // "9 levels high"

    std::vector<int32_t> deleted = ran.lesson.lines[1].keys;
    // Compared before sorting, as the order is the only thing in which the two lists may differ.
    EXPECT_NE(deleted, keys);  // shuffled
    std::sort(deleted.begin(), deleted.end());
    // Once sorted, the lists must match, so each key is deleted exactly once and the tree ends
    // empty.
    EXPECT_EQ(deleted, keys);
    EXPECT_TRUE(ran.session->tree().shape().empty());
}

}  // namespace
