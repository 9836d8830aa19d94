// What a screen reader says of the picture: the tree it shows, in Chinese like the menus.
// Part of the program: it uses platform/ (and tree/), never Qt.
#pragma once

#include <string>

#include "tree/tree.h"

// "AVL 树：256 个结点，根 1234"; "AVL 树：0 个结点" for an empty tree or none (null).
std::string DescribeTree(Tree* tree);
