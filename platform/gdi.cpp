/*
 * Keeps the drawing state of a surface (selected pen and brush, viewport origin, current position)
 * and turns logical coordinates into device pixels before calling the virtual primitives. Pens and
 * brushes are plain records of attributes with a created flag. A CDC points to them without owning
 * them, so a selected object must outlive its selection. The stock objects are shared by all
 * surfaces.
 */
#include "platform/gdi.h"

#include <cstring>

BOOL CGdiObject::DeleteObject() {
  // Default-constructed objects, the stock ones among them, lack the flag, so deleting one returns
  // FALSE; a deleted object can be created again.
  if (!m_created) return FALSE;
  m_created = false;
  return TRUE;
}

CPen::CPen(int style, int width, COLORREF color) : CGdiObject(Kind::Pen) { CreatePen(style, width, color); }

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  if (m_created) return FALSE;
  m_style = style;
  m_width = width;
  m_color = color;
  m_created = true;
  return TRUE;
}

CBrush::CBrush(COLORREF color) : CGdiObject(Kind::Brush) { CreateSolidBrush(color); }

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  if (m_created) return FALSE;
  m_color = color;
  m_hollow = false;
  m_created = true;
  return TRUE;
}

CGdiObject* GetStockObject(int index) {
  static CPen blackPen;  // solid, 1 pixel, black
  static CBrush whiteBrush;
  static CBrush hollowBrush = [] {
    CBrush brush;
    brush.m_hollow = true;
    return brush;
  }();
  switch (index) {
    case BLACK_PEN:
      return &blackPen;
    case WHITE_BRUSH:
      return &whiteBrush;
    case NULL_BRUSH:
      return &hollowBrush;
    default:
      return nullptr;
  }
}

CDC::CDC()
    : m_pen(static_cast<CPen*>(GetStockObject(BLACK_PEN))),
      m_brush(static_cast<CBrush*>(GetStockObject(WHITE_BRUSH))) {}

CPen* CDC::SelectObject(CPen* pen) {
  // Null leaves the selection as it is, so GetCurrentPen has a pen to dereference.
  if (pen == nullptr) return nullptr;
  CPen* old = m_pen;
  m_pen = pen;
  return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  if (brush == nullptr) return nullptr;
  CBrush* old = m_brush;
  m_brush = brush;
  return old;
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  if (object == nullptr) return nullptr;
  // The cast picks the typed overload; without it the call would come back here without end.
  if (object->GetKind() == CGdiObject::Kind::Pen) return SelectObject(static_cast<CPen*>(object));
  return SelectObject(static_cast<CBrush*>(object));
}

CGdiObject* CDC::SelectStockObject(int index) { return SelectObject(GetStockObject(index)); }

CPoint CDC::SetViewportOrg(int x, int y) {
  CPoint old = m_origin;
  m_origin = CPoint(x, y);
  return old;
}

CPoint CDC::MoveTo(int x, int y) {
  CPoint old = m_position;
  m_position = CPoint(x, y);
  return old;
}

BOOL CDC::LineTo(int x, int y) {
  // Only the drawing is shifted, the stored position stays logical: with origin (10, 20), a line
  // from (0, 0) to (5, 5) is drawn from (10, 20) to (15, 25) and leaves (5, 5).
  DrawLine(ToDevice(m_position.x, m_position.y), ToDevice(x, y));
  m_position = CPoint(x, y);
  return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  CPoint topLeft = ToDevice(left, top);
  CPoint bottomRight = ToDevice(right, bottom);
  DrawRectangle(CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y));
  return TRUE;
}

int CDC::DrawText(const char* text, int count, CRect* rect, UINT format) {
  if (text == nullptr || rect == nullptr) return 0;
  // A negative count measures up to the terminating zero; a count of 0 stays an empty text.
  int length = count < 0 ? int(std::strlen(text)) : count;
  CPoint topLeft = ToDevice(rect->left, rect->top);
  CPoint bottomRight = ToDevice(rect->right, rect->bottom);
  return DrawTextIn(text, length, CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y), format);
}

BOOL CDC::TextOut(int x, int y, const char* text, int count) {
  if (text == nullptr) return FALSE;
  int length = count < 0 ? int(std::strlen(text)) : count;
  DrawTextAt(ToDevice(x, y), text, length);
  return TRUE;
}
