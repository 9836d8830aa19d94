// Drawing surfaces, pens and brushes.
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
//
// A CDC is one surface: the view's picture during a paint, the client area outside a paint,
// a printer page, or a recording in a test. The selection of pens and brushes and the
// translation by the viewport origin live here, once; each kind of surface only draws the
// primitives, already in device pixels, with the pen and brush that are selected.
#pragma once

#include "platform/types.h"

class CGdiObject {
 public:
  enum class Kind { Pen, Brush };

  virtual ~CGdiObject() = default;
  Kind GetKind() const { return m_kind; }
  // A created object exists until DeleteObject; a stock object is never deleted.
  BOOL DeleteObject();

 protected:
  explicit CGdiObject(Kind kind) : m_kind(kind) {}
  Kind m_kind;
  bool m_created = false;
};

class CPen : public CGdiObject {
 public:
  CPen() : CGdiObject(Kind::Pen) {}
  CPen(int style, int width, COLORREF color);
  BOOL CreatePen(int style, int width, COLORREF color);

  int GetStyle() const { return m_style; }
  int GetWidth() const { return m_width; }
  COLORREF GetColor() const { return m_color; }

 private:
  int m_style = PS_SOLID;
  int m_width = 1;
  COLORREF m_color = RGB(0, 0, 0);
};

class CBrush : public CGdiObject {
 public:
  CBrush() : CGdiObject(Kind::Brush) {}
  explicit CBrush(COLORREF color);
  BOOL CreateSolidBrush(COLORREF color);

  // A hollow brush fills nothing.
  bool IsHollow() const { return m_hollow; }
  COLORREF GetColor() const { return m_color; }

 private:
  friend CGdiObject* GetStockObject(int index);
  bool m_hollow = false;
  COLORREF m_color = RGB(255, 255, 255);
};

// The stock objects WHITE_BRUSH, NULL_BRUSH and BLACK_PEN; null for any other index.
CGdiObject* GetStockObject(int index);

class CDC {
 public:
  CDC();
  virtual ~CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Selection: each call hands back the object it replaces. A new surface holds the
  // stock black pen (solid, 1 pixel) and the stock white brush.
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CGdiObject* SelectObject(CGdiObject* object);
  CGdiObject* SelectStockObject(int index);
  const CPen& GetCurrentPen() const { return *m_pen; }
  const CBrush& GetCurrentBrush() const { return *m_brush; }

  // Logical coordinates are device pixels shifted by the viewport origin.
  CPoint SetViewportOrg(int x, int y);
  CPoint GetViewportOrg() const { return m_origin; }

  // Drawing, in logical coordinates. MoveTo sets the current position and returns the old one;
  // LineTo draws from it with the current pen, without the end point, and moves it there.
  CPoint MoveTo(int x, int y);
  CPoint GetCurrentPosition() const { return m_position; }
  BOOL LineTo(int x, int y);
  // The outline with the current pen, the inside filled with the current brush; the
  // rectangle covers columns left to right - 1 and rows top to bottom - 1.
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL Rectangle(const CRect& rect) { return Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
  // UTF-8 text of count bytes (-1: up to the terminating zero) in the rectangle, as the format
  // flags say (DT_CENTER | DT_SINGLELINE: one line, centred, at the top, clipped to the rectangle).
  // Returns the height of the text drawn.
  int DrawText(const char* text, int count, CRect* rect, UINT format);
  // UTF-8 text with its top-left corner at (x, y), black on an opaque white background.
  BOOL TextOut(int x, int y, const char* text, int count);

  virtual bool IsPrinting() const { return false; }

 protected:
  // The primitives each kind of surface draws, in device pixels, with GetCurrentPen() and
  // GetCurrentBrush(). Text comes as UTF-8 with its length in bytes.
  virtual void DrawLine(CPoint from, CPoint to) = 0;
  virtual void DrawRectangle(const CRect& rect) = 0;
  virtual int DrawTextIn(const char* text, int length, const CRect& rect, UINT format) = 0;
  virtual void DrawTextAt(CPoint topLeft, const char* text, int length) = 0;

 private:
  CPoint ToDevice(int x, int y) const { return CPoint(x + m_origin.x, y + m_origin.y); }

  CPen* m_pen;
  CBrush* m_brush;
  CPoint m_origin;
  CPoint m_position;
};
