// A drawing surface on a Qt paint device: the view's picture of the screen, or a printer.
// It draws as every surface of this layer draws (platform/gdi.h): a rectangle covers left to
// right - 1 and top to bottom - 1, a line leaves out its last point, text is black on opaque
// white.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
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
  // A printer page shows the picture as the screen has it, scale times as large: lines, boxes
  // and text alike, text in the screen's font at the screen's size.
  void ScalePicture(qreal scale);
  // What the surface has drawn so far: the smallest rectangle around every line, box and
  // text, in the surface's coordinates (before the scale).
  QRect Drawn() const { return m_drawn; }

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
  std::optional<QFontMetrics> m_metrics;  // of the painter's font, made when first asked for
  QRect m_drawn;
};
