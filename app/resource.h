// Resource and command ids of the program, as its resource tables number them.
// Part of the program: it uses platform/ (and tree/), never Qt.
#pragma once

#include "platform/commands.h"

// Resources
enum : unsigned {
  IDR_MAINFRAME = 128,  // menu, accelerators, toolbar, its bitmap, icon and document string
  IDD_ABOUTBOX = 100,
};

// The program's own command
enum : unsigned {
  ID_VIEW_TREE = 32771,
};
