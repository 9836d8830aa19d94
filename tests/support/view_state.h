// The view's process-wide state, as the tests, the fuzz targets and the soak look at it and
// reset it between runs, and the temporary folders they work in.
#pragma once

#include <string>

#include "tests/support/tree_support.h"
#include "tree/tree.h"

// Back to the program's start state: no tree, step count 0, no announcement, an empty pool
// and key list, and rand() as it is before the first draw.
void ResetDemonstrationState();

// Text of the keys of a tree, in key order: "1 2 3" ("" without a tree).
std::string KeysOf(const Tree* tree);
// The number of different keys in the key list g_keys.
int DistinctListKeys();

// A fresh empty folder under TMPDIR (or /tmp) named PREFIX-XXXXXX; "" when none can be made.
std::string MakeTempFolder(const char* prefix = "veltrom-test");
// The whole content of a file ("" when it cannot be read).
std::string ReadWholeFile(const std::string& path);
// Creates or empties the file at path and writes text into it; false when the file cannot be
// made or written in full.
bool WriteWholeFile(const std::string& path, const std::string& text);
