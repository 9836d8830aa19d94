// Windows: the part of a window that the program sees, and the host that stands behind it.
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
//
// A CWnd knows nothing of the windowing toolkit. The layer attaches a CWndHost to it when the
// real window exists; tests attach hosts of their own. Messages come in through
// SendMessage, are looked up in the window's message tables and reach the handlers.
#pragma once

#include "platform/cmdtarget.h"
#include "platform/gdi.h"
#include "platform/types.h"

class CPrintInfo;
class CView;

// What a window asks of the windowing system. One host serves one window.
class CWndHost {
 public:
  virtual ~CWndHost() = default;

  // The client area in pixels; left and top are 0.
  virtual CRect ClientRect() const = 0;
  // Marks the whole client area for one later paint, with the background erased first when
  // erase is true. Invalidations before that paint add up to that one paint.
  virtual void Invalidate(bool erase) = 0;
  // A surface on the client area outside a paint, in client coordinates without scroll offset.
  // What it draws is on the screen at once and stays until a paint covers it. Give it back
  // with ReleaseClientDC.
  virtual CDC* GetClientDC() = 0;
  virtual void ReleaseClientDC(CDC* dc) = 0;
  // The surface of a paint, after the erase that the invalidation asked for; give it back with
  // EndPaint.
  virtual CDC* BeginPaint() = 0;
  virtual void EndPaint(CDC* dc) = 0;
  // The windowing system's own handling of the message now being dispatched.
  virtual void DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) = 0;

  // Scrolling, for scroll views: where the view is scrolled to, and the size of its picture.
  virtual CPoint ScrollPosition() const { return CPoint(); }
  virtual void SetScrollSizes(CSize /*total*/, CSize /*page*/, CSize /*line*/) {}
  // The print dialog (or the default printer when info asks for printing without it).
  virtual BOOL PreparePrinting(CPrintInfo* /*info*/) { return FALSE; }
  // A print job on the printer that PreparePrinting chose, or the print preview: the host
  // makes the printer's surface and lets the view print its pages on it (CView::PrintPages).
  virtual void Print(CView* /*view*/, CPrintInfo* /*info*/) {}
  virtual void PrintPreview(CView* /*view*/, CPrintInfo* /*info*/) {}
  // Called before each page of a print job; the host starts a new sheet for every page after
  // the first.
  virtual void StartPage(CDC* /*dc*/, CPrintInfo* /*info*/) {}

  // Showing the window (SW_...) and painting what is invalid at once.
  virtual void ShowWindow(int /*command*/) {}
  virtual void UpdateWindow() {}
};

class CWnd : public CCmdTarget {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;

  CWnd() = default;
  ~CWnd() override = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  // The layer attaches the host when the real window is made and detaches it (null) when the
  // window is gone.
  void AttachHost(CWndHost* host) { m_host = host; }
  CWndHost* GetHost() const { return m_host; }

  // Looks the message up in this window's tables and calls its handler; a message without a
  // handler gets the default processing. WM_COMMAND goes to OnCmdMsg.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // The client area; all zero when no window is attached.
  void GetClientRect(CRect* rect) const;
  // Invalidate the whole client area (erase: clear the background first).
  void Invalidate(BOOL erase = TRUE);
  // A surface for the client area outside a paint; null when no window is attached.
  CDC* GetDC();
  int ReleaseDC(CDC* dc);

  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  BOOL ShowWindow(int command);
  void UpdateWindow();

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  // The default processing of the message being dispatched now. Handlers call it first.
  LRESULT Default();
  // Paints the window: WM_PAINT without a handler of its own comes here. The base only
  // validates; views draw.
  virtual void OnPaint();

 private:
  LRESULT Dispatch(const MessageEntry& entry, WPARAM wParam, LPARAM lParam);

  struct CurrentMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
  };
  CWndHost* m_host = nullptr;
  CurrentMessage m_current;
};
