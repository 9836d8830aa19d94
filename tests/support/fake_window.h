// A drawing surface and a window host that record what the program and the framework ask of
// them, for the unit tests, the fuzz targets and the soak. Neither draws or shows anything.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/view.h"
#include "platform/wnd.h"

// One drawing primitive as the surface received it, in device coordinates (after the
// viewport origin), with the pen and brush selected at that moment.
struct DrawOp {
  enum Kind { Line, Rectangle, Text, TextOut };
  Kind kind;
  CPoint from, to;        // Line
  CRect rect;             // Rectangle, Text
  CPoint at;              // TextOut
  const char* text;       // Text, TextOut: length bytes, not terminated
  int length;
  UINT format;            // Text
  const CPen* pen;
  const CBrush* brush;
};

// Records each primitive as one line of text in ops (while keepOps), and hands it to onDraw:
//   line X1,Y1-X2,Y2            rect L,T,R,B            (with the default pen and brush)
//   line X1,Y1-X2,Y2 pen=RRGGBB rect L,T,R,B pen=RRGGBB hollow   (otherwise)
//   text "T" L,T,R,B flags=F    textout X,Y "T"
class RecordingDC : public CDC {
 public:
  explicit RecordingDC(bool printing = false) : m_printing(printing) {}
  bool IsPrinting() const override { return m_printing; }

  std::vector<std::string> ops;
  bool keepOps = true;                          // off for long runs that only watch onDraw
  std::function<void(const DrawOp&)> onDraw;    // sees every primitive, kept or not
  // The number of primitives of one kind drawn since the last Clear.
  int Count(DrawOp::Kind kind) const { return m_counts[kind]; }
  void Clear();

 protected:
  void DrawLine(CPoint from, CPoint to) override;
  void DrawRectangle(const CRect& rect) override;
  int DrawTextIn(const char* text, int length, const CRect& rect, UINT format) override;
  void DrawTextAt(CPoint topLeft, const char* text, int length) override;

 private:
  void Record(const DrawOp& op);
  bool m_printing;
  int m_counts[4] = {};
};

// A window of 800 by 600 pixels (client) that logs, while keepLog, what it is asked:
//   "invalidate erase"  "invalidate"  "getdc"  "releasedc"  "begin paint"  "end paint"
//   "default MSG WPARAM LPARAM"  "page N"  "print"  "print direct"  "preview"
// Paints draw on paintDC (cleared at each BeginPaint), previews on clientDC, print jobs on
// printer. A surface given back that was not handed out sets fault.
class FakeHost : public CWndHost {
 public:
  CRect client = CRect(0, 0, 800, 600);
  std::vector<std::string> log;
  bool keepLog = true;
  RecordingDC paintDC;
  RecordingDC clientDC;
  RecordingDC printer{true};
  CPoint scroll;
  CSize scrollTotal;       // the last SetScrollSizes
  UINT pages = 1;          // the print dialog's page count
  BOOL accept = TRUE;      // the print dialog's answer
  int invalidations = 0;   // every Invalidate
  int unerased = 0;        // those without erase
  bool invalid = false;    // an invalidation waits for its paint
  int clientDCs = 0;       // client surfaces handed out and not given back
  std::string fault;       // the first misuse of the host, "" while there is none

  CRect ClientRect() const override { return client; }
  void Invalidate(bool erase) override;
  CDC* GetClientDC() override;
  void ReleaseClientDC(CDC* dc) override;
  CDC* BeginPaint() override;
  void EndPaint(CDC* dc) override;
  void DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) override;
  CPoint ScrollPosition() const override { return scroll; }
  void SetScrollSizes(CSize total, CSize, CSize) override { scrollTotal = total; }
  BOOL PreparePrinting(CPrintInfo* info) override;
  void Print(CView* view, CPrintInfo* info) override;
  void PrintPreview(CView* view, CPrintInfo* info) override;
  void StartPage(CDC*, CPrintInfo* info) override;

 private:
  void Log(std::string entry);
};
