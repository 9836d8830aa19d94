// The step demonstration: the first step after start-up or a reset loads the 256 keys of the
// key file into a new step tree; each of the next 256 steps removes one randomly drawn key
// of the list that is still in the tree; later steps change nothing. No window is involved:
// the view turns input into these calls and repaints after each.
// Part of the program: it uses platform/ (and tree/), never Qt.
#pragma once

#include <cstdint>

#include "app/KeyFile.h"
#include "tree/tree.h"

// The name of the key file; drive A: is resolved as DriveA.h says.
extern const char kKeyFileName[];

// Where a load step's generated keys come from: the C library's malloc and free, unless a
// test or a fuzz target puts another source in place.
extern KeyBlockSource g_keyBlocks;

// The step tree's alloc_node: a new zero-filled ViewNode, or null when memory runs out.
TreeNode* AllocViewNode(int32_t key, uint32_t value);

// One step: counts it (the count stops at 258, which already means "nothing to do") and
// runs the load step, a removal step or nothing.
void RunStep();

// A new step tree holding the key list, read from the key file or, when that cannot be read,
// generated and written to it. The tree that was current is released. When no Tree record
// can be had, nothing changes and the count goes back to 0, so the next step loads again.
void LoadStep();

// True when there is a current tree and it holds a key of the list.
bool TreeHoldsListKey();

// Removes the key of the first randomly drawn list position (rand() % 256) that is still in
// the current tree; nothing when there is no tree or it holds no key of the list.
void RemovalStep();

// The reset of a double click: releases the current tree and sets the count to 0, so that
// the next step is a load step.
void ResetSteps();
