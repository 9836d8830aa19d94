// Drives the real view through its message handlers, as the window would, with the window
// host of tests/support and surfaces of its own that check what is drawn on them, and checks
// after every input what must always hold:
//   - g_tree is null or a balanced tree (order, heights, balance, owner) whose nodes are all
//     ViewNodes of the right kind: pool slots in a pool tree, live heap blocks of one
//     ViewNode in a step tree;
//   - a paint draws one box per node and one line per edge, every box 40 pixels high on its
//     level and at most 90 wide, then the hint;
//   - a preview names g_pendingKey and frames that key's node with the blue pen, and leaves
//     the surface's pen and brush as it found them;
//   - the keyboard demonstration's state follows its table: a press while an announcement
//     waits completes it (an insertion leaves the key in the tree, a deletion out of it);
//   - the step counter follows its table, a load step builds the list's distinct keys, and a
//     removal step that finds a key of the list removes one node.
// Freed pool slots and heap nodes used after their release are the address sanitizer's to
// catch; leaks, the leak sanitizer's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/VeltromView.h"
#include "fuzz/fuzz_input.h"
#include "tests/support/fake_window.h"

// What was drawn on a recording surface since the last Reset, watched as it comes (the
// surface keeps no ops): each primitive is checked against the layout's rules, in device
// coordinates, and the rectangles are told apart by pen and brush.
struct DrawnWatch {
  void Reset();
  void See(const DrawOp& op);
  int boxes = 0;        // rectangles with the default pen and brush
  int frames = 0;       // rectangles with another pen or a hollow brush
  CRect lastFrame;
  bool lastFrameBlueHollow = false;
  std::string lastTextOut;
  bool lastTextIsHint = false;  // the last DrawText drew the hint
};

enum class Input {
  Click,
  DoubleClick,
  Space,
  OtherChar,
  TreeCommand,
  Insert,
  Delete,
  Enter,
  OtherKey,
  Paint,
  Resize,
  Count
};

const char* InputName(Input input);

class ViewDriver {
 public:
  // A new view on a host of its own; the process-wide state must be the program's start
  // state (ResetDemonstrationState, tests/support/view_state.h).
  ViewDriver();
  ~ViewDriver();  // destroys the view if Destroy has not

  // Reads one input from in and sends it; then checks everything.
  Input Step(FuzzInput& in);
  void Send(Input input, FuzzInput& in);
  // The view's window goes away: its destroy handler, then the object itself. After this
  // no tree is current.
  void Destroy();

 private:
  // What an input's checks compare with: the state before it, and what it did.
  struct Before {
    int32_t stepCount;
    bool hadTree;
    int nodes;         // for a step request: the nodes of the tree
    bool heldListKey;  // for a step request: the tree held a key of the list
    int invalidations;
  };
  struct Outcome {
    bool unchanged;    // the tree is the one the input found (same fingerprint)
    bool invalidated;
  };

  void Deliver(Input input, FuzzInput& in);
  void Resize(FuzzInput& in);
  void CheckHost();
  void CheckStepTable(Input input, const Before& before, const Outcome& outcome);
  void CheckKeyTable(Input input, const Before& before, const Outcome& outcome);
  void CheckAnnouncement(bool inserting, bool hadTree, const Outcome& outcome, bool present);
  void CheckPreviewGaveBackPenAndBrush();
  void CheckTree();
  void CheckPaint();
  // A hash of the current tree's record and of every node's address and fields but its box
  // (which a paint rewrites); 0 without a tree.
  static uint64_t Fingerprint();

  FakeHost m_host;
  RecordingDC m_paint;    // what the paints draw on
  RecordingDC m_preview;  // what is drawn on outside a paint
  DrawnWatch m_painted, m_previewed;
  CVeltromView* m_view = nullptr;
  bool m_pending = false;  // the driver's own idea of the keyboard demonstration's state
  uint64_t m_print = 0;    // the tree as the last input left it, checked
};

