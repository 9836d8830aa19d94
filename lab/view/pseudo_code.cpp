// lab/view/pseudo_code.cpp: the AVL operations in short textbook lines.
#include "pseudo_code.h"

#include <QCoreApplication>
#include <algorithm>

namespace lab {

namespace {

using K = CaptionKind;

std::vector<PseudoBlock> MakeBlocks() {
    return {
        {QT_TRANSLATE_NOOP("lab::PseudoCode", "insert(k)"),
         {
             {0, QT_TRANSLATE_NOOP("lab::PseudoCode", "if the tree is empty: k becomes the root, done"),
              {TREE_AT_INSERT_ROOT}, {}},
             {0, QT_TRANSLATE_NOOP("lab::PseudoCode", "node ← root; compare k with node's key:"),
              {TREE_AT_INSERT_COMPARE}, {}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "equal: k is already there, nothing changes"), {}, {K::InsertPresent}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "smaller: go left; larger: go right; compare again"),
              {TREE_AT_INSERT_COMPARE}, {}},
             {0, QT_TRANSLATE_NOOP("lab::PseudoCode", "attach k as a new leaf where the path ends"),
              {TREE_AT_INSERT_ATTACH}, {}},
             {0, QT_TRANSLATE_NOOP("lab::PseudoCode", "for each node from the leaf's parent up to the root:"), {}, {}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "height ← 1 + max(height(left), height(right))"),
              {TREE_AT_INSERT_HEIGHT}, {}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "if its height did not change: stop"), {TREE_AT_INSERT_STOP}, {}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "if its balance is +2 or −2: rebalance(node), stop"),
              {TREE_AT_INSERT_UNBALANCED}, {}},
         }},
        {QT_TRANSLATE_NOOP("lab::PseudoCode", "delete(k)"),
         {
             {0, QT_TRANSLATE_NOOP("lab::PseudoCode", "node ← root; until node's key is k: go left or right"),
              {TREE_AT_REMOVE_COMPARE}, {}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "the path ends: k is not there, nothing changes"), {},
              {K::DeleteAbsent}},
             {0, QT_TRANSLATE_NOOP("lab::PseudoCode", "found: node is the one to remove"), {TREE_AT_REMOVE_FOUND}, {}},
             {0, QT_TRANSLATE_NOOP("lab::PseudoCode",
                                   "two children: the replacement is the predecessor, or the successor "
                                   "when the right side is higher"),
              {TREE_AT_REMOVE_REPLACE}, {}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "unlink the replacement: its child takes its place"),
              {TREE_AT_REMOVE_DETACH}, {}},
             {0, QT_TRANSLATE_NOOP("lab::PseudoCode", "put the replacement, the one child or nothing in node's place"),
              {TREE_AT_REMOVE_RELINK}, {}},
             {0, QT_TRANSLATE_NOOP("lab::PseudoCode", "for each node from there up to the root:"), {}, {}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "height ← 1 + max(height(left), height(right))"),
              {TREE_AT_REMOVE_HEIGHT}, {}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "if its balance is +2 or −2: rebalance(node)"),
              {TREE_AT_REMOVE_UNBALANCED}, {}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "if the height of this level did not change: stop"),
              {TREE_AT_REMOVE_STOP}, {}},
         }},
        {QT_TRANSLATE_NOOP("lab::PseudoCode", "find(k)"),
         {
             {0, QT_TRANSLATE_NOOP("lab::PseudoCode", "node ← root; compare k with node's key:"),
              {TREE_AT_FIND_COMPARE}, {}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "equal: found"), {}, {K::FindFound}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "smaller: go left; larger: go right; compare again"),
              {TREE_AT_FIND_COMPARE}, {}},
             {0, QT_TRANSLATE_NOOP("lab::PseudoCode", "the path ends: k is not in the tree"), {}, {K::FindAbsent}},
         }},
        {QT_TRANSLATE_NOOP("lab::PseudoCode", "rebalance(node)"),
         {
             {0, QT_TRANSLATE_NOOP("lab::PseudoCode", "LL: left side higher, its left child not leaning right"),
              {TREE_AT_ROTATE_RIGHT}, {}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "rotate right at node: its left child rises"),
              {TREE_AT_ROTATE_RIGHT}, {}},
             {0, QT_TRANSLATE_NOOP("lab::PseudoCode", "RR: right side higher, its right child not leaning left"),
              {TREE_AT_ROTATE_LEFT}, {}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "rotate left at node: its right child rises"),
              {TREE_AT_ROTATE_LEFT}, {}},
             {0, QT_TRANSLATE_NOOP("lab::PseudoCode", "LR: left side higher, its left child leaning right"),
              {TREE_AT_ROTATE_LEFT_RIGHT}, {}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "1. rotate left at the left child"), {TREE_AT_LEFT_RIGHT_FIRST}, {}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "2. rotate right at node"), {TREE_AT_LEFT_RIGHT_SECOND}, {}},
             {0, QT_TRANSLATE_NOOP("lab::PseudoCode", "RL: right side higher, its right child leaning left"),
              {TREE_AT_ROTATE_RIGHT_LEFT}, {}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "1. rotate right at the right child"), {TREE_AT_RIGHT_LEFT_FIRST}, {}},
             {1, QT_TRANSLATE_NOOP("lab::PseudoCode", "2. rotate left at node"), {TREE_AT_RIGHT_LEFT_SECOND}, {}},
         }},
    };
}

// Serves both lists of a line, code points and caption kinds. An empty list holds nothing, so it
// can't light its line.
template <typename T>
bool Holds(const std::vector<T> &list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Tests each line of the table once with lit and collects the matches in the order shown, by block
// and then by line, so no place comes twice. The result is empty when no line matches.
template <typename Lit>
std::vector<PseudoPlace> LinesWhere(Lit lit) {
    std::vector<PseudoPlace> places;
    const std::vector<PseudoBlock> &blocks = PseudoCode();
    for (int b = 0; b < int(blocks.size()); b++)
        for (int l = 0; l < int(blocks[size_t(b)].lines.size()); l++)
            if (lit(blocks[size_t(b)].lines[size_t(l)]))
                places.push_back(PseudoPlace{b, l});
    return places;
}

}  // namespace

const std::vector<PseudoBlock> &PseudoCode() {
    // Built on the first call and kept until the program ends, so references to the blocks stay
    // valid. C++ makes this initialisation happen once even when threads race for it. A change of
    // language needs no rebuild, as the table holds source texts only.
    static const std::vector<PseudoBlock> blocks = MakeBlocks();
    return blocks;
}

// Looks the text up at each call, so the words follow the translators installed at that moment.
// The text must be the exact literal from the table, since it is the lookup key; one without a
// translation comes back in English. The context must stay the same as in the QT_TRANSLATE_NOOP
// marks.
QString PseudoText(const char *text) { return QCoreApplication::translate("lab::PseudoCode", text); }

// Goes by the code point alone and ignores the lines' caption kinds. A point that no line lists
// gives an empty result, so nothing is lit.
std::vector<PseudoPlace> PseudoLinesOf(TreeAt at) {
    return LinesWhere([at](const PseudoLine &line) { return Holds(line.at, at); });
}

std::vector<PseudoPlace> PseudoLinesOf(const Step &step) {
    const std::vector<PseudoPlace> ends =
        LinesWhere([&step](const PseudoLine &line) { return Holds(line.ends, step.caption.kind); });
    // The two results are never merged: the code point counts only when no line lists the
    // caption's kind. As the table stands, the kinds listed are InsertPresent, DeleteAbsent,
    // FindFound and FindAbsent, so steps with other captions take this fallback.
    return ends.empty() ? PseudoLinesOf(step.at) : ends;
}

}  // namespace lab
