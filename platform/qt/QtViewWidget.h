// The view's window: a scroll area whose viewport shows the view's picture of the screen.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
//
// Qt paints a widget only inside its paint event, while the view may draw outside a paint
// (a surface for the client area). So the widget keeps a backing image, the picture of the
// screen, into which both the paint and the client surface draw; the viewport shows it.
// Its printing is a QtViewPrinter's.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QSet>

#include "platform/qt/QtViewPrinter.h"
#include "platform/wnd.h"

class CView;
class QtFrameWindow;

class QtViewWidget : public QAbstractScrollArea, public CWndHost {
 public:
  QtViewWidget(CView* view, QtFrameWindow* frame);
  ~QtViewWidget() override;

  // The view goes away; the widget no longer sends it anything.
  void Detach() { m_view = nullptr; }
  CView* View() const { return m_view; }
  // Paints now when a paint is pending, as the message loop would before the next input.
  void PaintPending();
  const QImage& BackingImage() const { return m_backing; }
  // Takes the view's accessible name and description; each change reaches screen readers.
  // The frame's idle pass calls it.
  void UpdateAccessibleTexts();
  // The room the view takes in its frame: its client area and the scroll bars beside it.
  QSize AreaWithBars() const;
  // The room the scroll bars take beside a client area of that size: a bar in each direction
  // in which it is smaller than the scroll size.
  QSize BarsBeside(const QSize& client) const;

  // CWndHost
  CRect ClientRect() const override;
  void Invalidate(bool erase) override;
  CDC* GetClientDC() override;
  void ReleaseClientDC(CDC* dc) override;
  CDC* BeginPaint() override;
  void EndPaint(CDC* dc) override;
  void DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) override;
  CPoint ScrollPosition() const override;
  void SetScrollSizes(CSize total, CSize page, CSize line) override;
  BOOL PreparePrinting(CPrintInfo* info) override;
  void Print(CView* view, CPrintInfo* info) override;
  void PrintPreview(CView* view, CPrintInfo* info) override;
  void StartPage(CDC* dc, CPrintInfo* info) override;
  void UpdateWindow() override { PaintPending(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Qt's own handler would call the press handler again; a double click is its own message.
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);
  void SendMouse(UINT message, QMouseEvent* event);
  void RunPaint();
  void ResizeBacking();
  void UpdateScrollBars();
  CView* m_view;
  QtFrameWindow* m_frame;
  QtViewPrinter m_printer;  // its print jobs
  QImage m_backing;
  bool m_paintPending = true;
  bool m_erasePending = true;
  bool m_showOnly = false;  // the next paint event only shows what a client surface drew
  CSize m_total;
  CSize m_page;
  CSize m_line;
  // The keys whose first key-down (not one of its repeats) the view received and whose key-up
  // is still to come. The release of any other key (the Enter that closed a dialog, even when
  // held until it repeats over the view, a key pressed in another window) is not the view's.
  QSet<UINT> m_keysDown;
  // The last key released and the window system's time of it (0: a release without a time).
  UINT m_lastReleaseKey = 0;
  quint64 m_lastReleaseTime = 0;
};
