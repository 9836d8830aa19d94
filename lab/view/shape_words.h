// lab/view/shape_words.h: a tree's shape in words, for those who cannot see the picture.
#pragma once

#include <QString>
#include <cstddef>

#include "../model/shape.h"

namespace lab {

// The most nodes ShapeWords names before it counts the rest.
constexpr size_t kShapeWordsNodes = 64;

// The shape in the current language, node by node in pre-order, each with its children:
// "root 20; 20: left 10, right 30; 10: leaf; 30: leaf". A node with one child names only
// that one ("20: right 30"). Past `most` nodes the rest are counted: "…; and 12 more".
// An empty tree: "the tree is empty".
QString ShapeWords(const Shape &shape, size_t most = kShapeWordsNodes);

}  // namespace lab
