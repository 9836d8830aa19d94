// Drives the real view through its message handlers, as the window would, with a window host
// and drawing surfaces of its own, and checks after every input what must always hold:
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
#include "platform/gdi.h"
#include "platform/wnd.h"

// Counts what is drawn and checks each primitive against the layout's rules.
class CheckingDC : public CDC {
 public:
  void Reset();
  int lines = 0;
  int boxes = 0;        // rectangles with the default pen and brush
  int frames = 0;       // rectangles with another pen or a hollow brush
  int texts = 0;        // DrawText calls
  int textOuts = 0;     // TextOut calls
  CRect lastFrame;
  bool lastFrameBlueHollow = false;
  std::string lastTextOut;
  std::string lastText;

 protected:
  void DrawLine(CPoint from, CPoint to) override;
  void DrawRectangle(const CRect& rect) override;
  int DrawTextIn(const char* text, int length, const CRect& rect, UINT format) override;
  void DrawTextAt(CPoint topLeft, const char* text, int length) override;
};

class DriverHost : public CWndHost {
 public:
  CRect client = CRect(0, 0, 800, 600);
  bool invalid = false;       // an invalidation waits for its paint
  int invalidations = 0;
  int clientDCs = 0;          // surfaces handed out and not given back
  CheckingDC paintDC;
  CheckingDC clientDC;

  CRect ClientRect() const override { return client; }
  void Invalidate(bool erase) override;
  CDC* GetClientDC() override;
  void ReleaseClientDC(CDC* dc) override;
  CDC* BeginPaint() override;
  void EndPaint(CDC* dc) override;
  void DefaultProcessing(UINT, WPARAM, LPARAM) override {}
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
  // state (see ResetProcessState).
  ViewDriver();
  ~ViewDriver();  // destroys the view if Destroy has not

  // Reads one input from in and sends it; then checks everything.
  Input Step(FuzzInput& in);
  void Send(Input input, FuzzInput& in);
  // The view's window goes away: its destroy handler, then the object itself. After this
  // no tree is current.
  void Destroy();

  // Nodes in the current tree (0 without one).
  static int NodeCount();

 private:
  void CheckTree();
  void CheckPaint();

  DriverHost m_host;
  CVeltromView* m_view = nullptr;
  bool m_pending = false;  // the driver's own idea of the keyboard demonstration's state
};

// The program's start state of the process-wide variables and of rand(), for the next view.
void ResetProcessState();
