// lab/view/pseudo_code.h: the AVL operations in short textbook lines, and which of them
// each of the library's code points carries out.
#pragma once

#include <QString>
#include <vector>

#include "../../tree/tree.h"
#include "../model/step.h"

namespace lab {

// One line of pseudo-code. Its words are English (translated by PseudoText); it is lit
// for a step made at one of `at`, or for a step whose caption is one of `ends` (the end of
// a search, which the library tells by its last comparison).
struct PseudoLine {
    int indent = 0;                  // levels of nesting
    const char *text = nullptr;
    std::vector<TreeAt> at;
    std::vector<CaptionKind> ends;
};

// One procedure: insert, delete, find, rebalance.
struct PseudoBlock {
    const char *title = nullptr;
    std::vector<PseudoLine> lines;
};

// A line of PseudoCode(): block and line count from 0.
struct PseudoPlace {
    int block = 0;
    int line = 0;
    bool operator==(const PseudoPlace &o) const { return block == o.block && line == o.line; }
};

// The procedures, in the order shown.
const std::vector<PseudoBlock> &PseudoCode();
// A line's or a title's words in the lab's language now (context "lab::PseudoCode").
QString PseudoText(const char *text);
// The lines code point `at` carries out.
std::vector<PseudoPlace> PseudoLinesOf(TreeAt at);
// The lines lit for step: those its caption ends on, else those of its code point.
std::vector<PseudoPlace> PseudoLinesOf(const Step &step);

}  // namespace lab
