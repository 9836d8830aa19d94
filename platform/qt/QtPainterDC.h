// A drawing surface on a Qt paint device: the view's picture of the screen, or a printer.
// It draws as the original platform draws: a rectangle covers left to right - 1 and top to
// bottom - 1, a line leaves out its last point, text is black on opaque white.
#pragma once

#include <QFontMetrics>
#include <QPainter>

#include <optional>

#include "platform/gdi.h"

class QtPainterDC : public CDC {
 public:
  QtPainterDC(QPaintDevice* device, bool printing);
  bool IsPrinting() const override { return m_printing; }
  QPainter& Painter() { return m_painter; }

 protected:
  void DrawLine(CPoint from, CPoint to) override;
  void DrawRectangle(const CRect& rect) override;
  int DrawTextIn(const char* text, int length, const CRect& rect, UINT format) override;
  void DrawTextAt(CPoint topLeft, const char* text, int length) override;

 private:
  // Gives the painter the current pen of the surface, unless it has it already.
  void UseCurrentPen();
  void UseTextPen();
  const QFontMetrics& Metrics();

  QPainter m_painter;
  bool m_printing;
  // The pen the painter holds: the surface's pen of this width and colour, width 0 for the
  // text pen, -1 when unknown.
  int m_penWidth = -1;
  COLORREF m_penColor = 0;
  std::optional<QFontMetrics> m_metrics;  // of the painter's font, which never changes
};
