// Where the paint puts each node: integer arithmetic on the client width, the node's depth
// (the root has depth 1) and its path code (0 for the root; the left child of code c has
// 2c - 1, the right child 2c + 1). Nothing here draws; the view applies these numbers.
// Part of the program: it uses platform/ (and tree/), never Qt.
//
// Level d splits the width W into 2^(d-1) columns of twice the column step W div 2^d; a
// node's anchor is the middle of its column. Boxes are 90 by 40 pixels, 40 left and 50
// right of the anchor; levels are 80 pixels apart, the root's box spans y 0 to 40.
//
// Every function is defined for any depth and code: a shift by 32 or more gives a step of 0,
// products are formed in 64 bits, and results that would leave the 32-bit range are held
// at its ends.
#pragma once

#include <cstdint>

#include "platform/types.h"

// W div 2^depth; 0 once 2^depth exceeds W. A depth below 0 counts as 0.
uint32_t LayoutColumnStep(uint32_t width, int32_t depth);
// (W div 2) + code * (W div 2^depth).
int32_t LayoutAnchorX(uint32_t width, int32_t depth, int32_t code);
// The node's box: (x - 40, 80d - 80, x + 50, 80d - 40).
CRect LayoutNodeBox(uint32_t width, int32_t depth, int32_t code);
// The rectangle of the key text: the box with its top 10 pixels lower.
CRect LayoutKeyTextRect(uint32_t width, int32_t depth, int32_t code);
// The line from the parent (at depth - 1 with parentCode) down to the node: from the middle
// of the parent's bottom side, near enough, to the anchor on the node's top side.
CPoint LayoutEdgeStart(uint32_t width, int32_t depth, int32_t parentCode);
CPoint LayoutEdgeEnd(uint32_t width, int32_t depth, int32_t code);
// The hint line's rectangle: the client rectangle with its top 20 pixels above its bottom.
CRect LayoutHintRect(const CRect& client);
