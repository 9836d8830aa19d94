#include "platform/qt/QtPainterDC.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>

namespace {
QColor ToColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }
}  // namespace

QtPainterDC::QtPainterDC(QPaintDevice* device, bool printing) : m_painter(device), m_printing(printing) {
  m_painter.setRenderHint(QPainter::Antialiasing, false);
  m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

void QtPainterDC::ScalePicture(qreal scale) {
  // A font given in points would be measured at the printer's resolution and then scaled
  // again: give it the size in pixels it has on the screen.
  QFont font = QGuiApplication::font();
  font.setPixelSize(QFontInfo(font).pixelSize());
  m_painter.setFont(font);
  m_painter.scale(scale, scale);
}

QPen QtPainterDC::CurrentPen() const {
  const CPen& pen = GetCurrentPen();
  QPen qpen(ToColor(pen.GetColor()));
  qpen.setWidth(pen.GetWidth() <= 1 ? 1 : pen.GetWidth());
  qpen.setCapStyle(Qt::FlatCap);
  qpen.setJoinStyle(Qt::MiterJoin);
  return qpen;
}

void QtPainterDC::DrawLine(CPoint from, CPoint to) {
  if (from == to) return;  // a line without its last point of length 0 paints nothing
  m_painter.setPen(CurrentPen());
  m_painter.drawLine(from.x, from.y, to.x, to.y);
}

void QtPainterDC::DrawRectangle(const CRect& rect) {
  CRect r = rect;
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  if (r.Width() < 1 || r.Height() < 1) return;
  const CBrush& brush = GetCurrentBrush();
  if (!brush.IsHollow()) m_painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToColor(brush.GetColor()));
  // A 1-pixel outline on the rectangle's border columns and rows: QPainter's rectangle of
  // width w covers w + 1 columns, so it is drawn one smaller.
  m_painter.setPen(CurrentPen());
  m_painter.setBrush(Qt::NoBrush);
  m_painter.drawRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
}

int QtPainterDC::DrawTextIn(const char* text, int length, const CRect& rect, UINT format) {
  const QString string = QString::fromUtf8(text, length);
  const QFontMetrics metrics(m_painter.font(), m_painter.device());
  const int width = metrics.horizontalAdvance(string);
  const int height = metrics.height();
  const int left = (format & DT_CENTER) ? rect.left + (rect.Width() - width) / 2 : rect.left;
  const QRect clip(rect.left, rect.top, rect.Width(), rect.Height());
  const QRect box(left, rect.top, width, height);
  m_painter.save();
  m_painter.setClipRect(clip);
  m_painter.fillRect(box, Qt::white);
  m_painter.setPen(Qt::black);
  m_painter.drawText(left, rect.top + metrics.ascent(), string);
  m_painter.restore();
  return height;
}

void QtPainterDC::DrawTextAt(CPoint topLeft, const char* text, int length) {
  const QString string = QString::fromUtf8(text, length);
  const QFontMetrics metrics(m_painter.font(), m_painter.device());
  m_painter.fillRect(QRect(topLeft.x, topLeft.y, metrics.horizontalAdvance(string), metrics.height()), Qt::white);
  m_painter.setPen(Qt::black);
  m_painter.drawText(topLeft.x, topLeft.y + metrics.ascent(), string);
}
