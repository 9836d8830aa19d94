// The lab model tests' helpers.
#include "shape_check.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

namespace lab::test {

namespace {

// Recursion on node indices: a negative one prints "-", a leaf its bare key, and a node with a
// single child keeps both places, as in "10(-, 20)", so that left and right stay apart. It follows
// links without checks, so the shape must be a proper tree; a cycle would never end.
void Text(const Shape &s, int32_t i, std::string *out) {
    if (i < 0) {
        *out += "-";
        return;
    }
    const ShapeNode &n = s.nodes[static_cast<size_t>(i)];
    *out += std::to_string(n.key);
    if (n.left < 0 && n.right < 0)
        return;
    *out += "(";
    Text(s, n.left, out);
    *out += ", ";
    Text(s, n.right, out);
    *out += ")";
}

// Recursive descent over the notation. `at` is the next unread character, and `shape.nodes` grows
// as keys are read. `text` is a reference, so the string must outlive the parser.
struct Parser {
    const std::string &text;
    size_t at = 0;
    Shape shape;

    void skip() {
        while (at < text.size() && text[at] == ' ')
            at++;
    }
    void expect(char c) {
        skip();
        if (at >= text.size() || text[at] != c)
            throw std::invalid_argument("bad shape text: " + text);
        at++;
    }
    // Reads one subtree from `at` and returns its index, or -1 for an empty one. Each node is
    // stored before its children are read, which is what makes the list pre-order.
    int32_t node() {
        skip();
        // A minus sign is an empty subtree only when no digit follows: "-" and "-, 30" are empty
        // here, while "-5" is the key -5.
        if (at < text.size() && text[at] == '-' && (at + 1 == text.size() || text[at + 1] < '0' || text[at + 1] > '9')) {
            at++;
            return -1;
        }
        char *end = nullptr;
        const long key = std::strtol(text.c_str() + at, &end, 10);
        // strtol leaves `end` at the start when it finds no number, which also catches text that
        // stops too early, such as "" or "20(".
        if (end == text.c_str() + at)
            throw std::invalid_argument("bad shape text: " + text);
        at = static_cast<size_t>(end - text.c_str());
        const auto index = static_cast<int32_t>(shape.nodes.size());
        // Stored as a leaf of height 1; the links and the height are replaced below if a bracket
        // follows.
        shape.nodes.push_back(ShapeNode{static_cast<int32_t>(key), 1, -1, -1});
        skip();
        if (at < text.size() && text[at] == '(') {
            at++;
            const int32_t left = node();
            expect(',');
            const int32_t right = node();
            expect(')');
            auto h = [this](int32_t i) { return i < 0 ? 0 : shape.nodes[static_cast<size_t>(i)].height; };
            // Taken only after both children are parsed: their push_back calls may move the
            // vector's storage, and an earlier reference would dangle.
            ShapeNode &n = shape.nodes[static_cast<size_t>(index)];
            n.left = left;
            n.right = right;
            n.height = 1 + std::max(h(left), h(right));
        }
        return index;
    }
};

// A node's children by key rather than by index, so that two shapes can be compared however their
// nodes are listed.
struct Links {
    int64_t left, right;
    int32_t height;
};
// Lies outside the int32_t range, so no key can be mistaken for a missing child or root.
constexpr int64_t kNone = INT64_MIN;

// One entry per key: "20(10, 30)" gives 20 the links 10 and 30 with height 2, and gives 10 and 30
// kNone on both sides. Keys are taken to be distinct, since a repeated one would overwrite the
// earlier entry.
std::map<int32_t, Links> LinksOf(const Shape &s) {
    std::map<int32_t, Links> links;
    auto key = [&s](int32_t i) { return i < 0 ? kNone : int64_t{s.nodes[static_cast<size_t>(i)].key}; };
    for (const ShapeNode &n : s.nodes)
        links[n.key] = Links{key(n.left), key(n.right), n.height};
    return links;
}

}  // namespace

std::string ShapeText(const Shape &shape) {
    std::string out;
    Text(shape, shape.root, &out);
    return out;
}

Shape ShapeFromText(const std::string &text) {
    Parser p{text, 0, Shape()};
    const int32_t root = p.node();
    p.skip();
    // Anything but spaces after the tree is refused, so "20 30" throws. "-" alone is accepted and
    // gives an empty shape with root -1.
    if (p.at != text.size())
        throw std::invalid_argument("bad shape text: " + text);
    p.shape.root = root;
    return p.shape;
}

// Walks down from the root with an explicit stack, passing each node the open interval its key
// must lie in. The first fault met ends the walk.
std::string CheckShape(const Shape &shape, bool balanced) {
    const int32_t n = shape.size();
    if (shape.root < 0)
        return n == 0 ? "" : "nodes without a root";
    std::vector<uint8_t> seen(static_cast<size_t>(n), 0);
    struct Item {
        int32_t index;
        int64_t low, high;  // exclusive bounds of the keys allowed here
    };
    // The bounds are 64 bits wide, so even the smallest and largest int32_t keys lie strictly
    // inside the starting interval.
    std::vector<Item> stack{{shape.root, INT64_MIN, INT64_MAX}};
    int32_t reached = 0;
    auto height = [&shape](int32_t i) { return i < 0 ? 0 : shape.nodes[static_cast<size_t>(i)].height; };
    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        if (item.index < 0)
            continue;
        if (item.index >= n)
            return "link out of range";
        // Catches a child shared by two parents as well as a cycle, and so also guarantees that
        // the loop ends.
        if (seen[static_cast<size_t>(item.index)]++)
            return "node reached twice";
        reached++;
        const ShapeNode &node = shape.nodes[static_cast<size_t>(item.index)];
        const std::string at = " at " + std::to_string(node.key);
        // The interval comes from all ancestors, not just the parent: in "20(10(5, 25), 30)" the
        // key 25 is right of 10 but must lie between 10 and 20, so the answer is "order at 25".
        if (node.key <= item.low || node.key >= item.high)
            return "order" + at;
        if (balanced) {
            if (node.height != 1 + std::max(height(node.left), height(node.right)))
                return "height" + at;
            if (std::abs(height(node.left) - height(node.right)) > 1)
                return "balance" + at;
        }
        stack.push_back(Item{node.left, item.low, node.key});
        // Pushed last, so the right subtree is walked first; with several faults this decides
        // which one is reported.
        stack.push_back(Item{node.right, node.key, item.high});
    }
    return reached == n ? "" : "node not reached";
}

// Matches nodes by key and counts what differs, then tests the counts against each permitted
// change. Node indices play no part.
std::string OneChange(const Shape &from, const Shape &to) {
    const auto a = LinksOf(from), b = LinksOf(to);
    std::vector<int32_t> added, removed;
    int32_t links = 0, heights = 0;
    for (const auto &[key, l] : b) {
        auto it = a.find(key);
        if (it == a.end()) {
            added.push_back(key);
            continue;
        }
        // Adds at most 1 per node, even when both of its children changed.
        links += it->second.left != l.left || it->second.right != l.right;
        heights += it->second.height != l.height;
    }
    for (const auto &entry : a)
        if (!b.count(entry.first))
            removed.push_back(entry.first);
    auto rootKey = [](const Shape &s) { return s.root < 0 ? kNone : int64_t{s.nodes[static_cast<size_t>(s.root)].key}; };
    // A new root counts as one more link, just like a changed child link in a parent.
    links += rootKey(from) != rootKey(to);
    const std::string facts = "added " + std::to_string(added.size()) + ", removed " + std::to_string(removed.size()) +
                              ", links " + std::to_string(links) + ", heights " + std::to_string(heights);
    if (added.empty() && removed.empty()) {
        // With no link changed, any number of heights may differ. A double rotation needs the full
        // four links: "30(10(-, 20), -)" to "20(10, 30)" changes 10, 20, 30 and the root, with
        // three heights.
        if (links == 0 || (links <= 4 && heights <= links))
            return "";
        return "not one rotation: " + facts;
    }
    if (added.size() == 1 && removed.empty()) {
        const Links &leaf = b.at(added[0]);
        // The single link is the parent's, or the root's for the first node. Heights further up
        // must still be the old ones, as updating them counts as a separate change.
        if (leaf.left == kNone && leaf.right == kNone && leaf.height == 1 && links <= 1 && heights == 0)
            return "";
        return "not one leaf attached: " + facts;
    }
    // Three links are needed when a deeper replacement moves up: removing 20 from "20(10(5, 15),
    // 30)" to give "15(10(5, -), 30)" changes 10, 15 and the root, and only the height of 15.
    if (removed.size() == 1 && added.empty() && links <= 3 && heights <= 1)
        return "";
    return "more than one change: " + facts;
}

// The meaning of `c.a` depends on the kind: a direction for comparisons, a balance for
// OutOfBalance, a number for Cleared, a choice of side elsewhere.
std::string StepText(const Step &step) {
    const Caption &c = step.caption;
    // Keys carrying the given role, in the order of the step's marks, as in "[30 20]"; "[]" when
    // there are none.
    auto marked = [&step](Role role) {
        std::string keys;
        for (const Mark &m : step.marks)
            if (m.role == role)
                keys += (keys.empty() ? "" : " ") + std::to_string(m.key);
        return "[" + keys + "]";
    };
    auto rotation = [&c] {
        switch (c.rotation) {
        case Rotation::LL: return std::string("LL");
        case Rotation::RR: return std::string("RR");
        case Rotation::LR: return std::string("LR");
        case Rotation::RL: return std::string("RL");
        case Rotation::None: break;
        }
        return std::string("none");
    };
    const std::string node = std::to_string(c.node);
    const std::string side = c.a == 1 ? ">" : c.a == 0 ? "<" : "?";
    switch (c.kind) {
    case CaptionKind::InsertCompare:
    case CaptionKind::DeleteCompare:
    case CaptionKind::FindCompare: return "cmp " + node + side;
    // A negative `a` means there is no parent to name, so neither side nor node is printed.
    case CaptionKind::InsertAttach: return c.a < 0 ? "attach root" : "attach" + side + node;
    case CaptionKind::InsertPresent: return "present";
    case CaptionKind::HeightsUpdated: return "heights" + marked(Role::Height);
    // to_string writes a minus sign but no plus, so the plus is added: 2 gives "unbalanced 30+2"
    // and -2 gives "unbalanced 30-2".
    case CaptionKind::OutOfBalance: return "unbalanced " + node + (c.a > 0 ? "+" : "") + std::to_string(c.a);
    case CaptionKind::Rotate: return "rotate " + rotation() + " " + node + marked(Role::Pivot);
    case CaptionKind::RotateMoved: return "moved " + rotation() + " " + node;
    case CaptionKind::RotateHalf: return "half " + rotation() + " " + node + (c.a ? " right" : " left");
    case CaptionKind::InsertDone:
    case CaptionKind::DeleteDone: return "done";
    case CaptionKind::DeleteAbsent:
    case CaptionKind::FindAbsent: return "absent";
    case CaptionKind::DeleteFound:
    case CaptionKind::FindFound: return "found";
    case CaptionKind::DeleteReplace: return std::string("replace ") + (c.a ? "succ " : "pred ") + node;
    case CaptionKind::DeleteMoved: return std::string("moved ") + (c.a ? "succ " : "pred ") + node;
    case CaptionKind::DeleteUnlink: return "unlink";
    case CaptionKind::Cleared: return "cleared " + std::to_string(c.a);
    case CaptionKind::TraversalVisit: return "visit " + node;
    case CaptionKind::TraversalDone: return "traversed";
    case CaptionKind::EmptyTree: return "empty";
    case CaptionKind::Refused: return "refused";
    }
    return "?";
}

}  // namespace lab::test
