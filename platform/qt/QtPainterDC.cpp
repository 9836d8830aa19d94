#include "platform/qt/QtPainterDC.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QTextLayout>

#include <memory>
#include <unordered_map>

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
  m_metrics.reset();
  m_painter.scale(scale, scale);
}

void QtPainterDC::UseCurrentPen() {
  const CPen& pen = GetCurrentPen();
  const int width = pen.GetWidth() <= 1 ? 1 : pen.GetWidth();
  if (width == m_penWidth && pen.GetColor() == m_penColor) return;
  QPen qpen(ToColor(pen.GetColor()));
  qpen.setWidth(width);
  qpen.setCapStyle(Qt::FlatCap);
  qpen.setJoinStyle(Qt::MiterJoin);
  m_painter.setPen(qpen);
  m_penWidth = width;
  m_penColor = pen.GetColor();
}

const QFontMetrics& QtPainterDC::Metrics() {
  if (!m_metrics) m_metrics.emplace(m_painter.font(), m_painter.device());
  return *m_metrics;
}

void QtPainterDC::DrawLine(CPoint from, CPoint to) {
  if (from == to) return;  // a line without its last point of length 0 paints nothing
  UseCurrentPen();
  m_painter.drawLine(from.x, from.y, to.x, to.y);
  m_drawn |= QRect(QPoint(from.x, from.y), QPoint(to.x, to.y)).normalized();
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
  UseCurrentPen();
  if (m_painter.brush().style() != Qt::NoBrush) m_painter.setBrush(Qt::NoBrush);
  m_painter.drawRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
  m_drawn |= QRect(r.left, r.top, r.Width(), r.Height());
}

// Text is drawn with a black pen of the painter's own; the surface's pen is given back to the
// painter by the next line or rectangle.
void QtPainterDC::UseTextPen() {
  if (m_penWidth == 0) return;
  m_painter.setPen(Qt::black);
  m_penWidth = 0;
}

namespace {

// A text laid out for drawing, and its width in pixels.
struct LaidOutText {
  std::unique_ptr<QTextLayout> layout;
  int width = 0;
};

// The texts of recent paints, laid out: the view draws the same keys paint after paint, and
// laying out a text costs more than drawing it. One font and resolution at a time; a bounded
// number of texts. Painting happens on one thread.
const LaidOutText& LaidOut(const QString& text, const QFont& font, QPaintDevice* device) {
  struct Hash {
    size_t operator()(const QString& key) const { return qHash(key); }
  };
  static std::unordered_map<QString, LaidOutText, Hash> texts;
  static QFont textsFont;
  static int textsDpiX = 0, textsDpiY = 0;
  constexpr size_t kMostTexts = 4096;
  if (font != textsFont || device->logicalDpiX() != textsDpiX || device->logicalDpiY() != textsDpiY ||
      texts.size() >= kMostTexts) {
    texts.clear();
    textsFont = font;
    textsDpiX = device->logicalDpiX();
    textsDpiY = device->logicalDpiY();
  }
  auto found = texts.find(text);
  if (found != texts.end()) return found->second;
  LaidOutText laidOut;
  laidOut.layout = std::make_unique<QTextLayout>(text, font, device);
  laidOut.layout->setCacheEnabled(true);  // keeps the glyphs, not only the line
  laidOut.layout->beginLayout();
  const QTextLine line = laidOut.layout->createLine();
  laidOut.layout->endLayout();
  laidOut.width = line.isValid() ? qRound(line.horizontalAdvance()) : 0;
  return texts.emplace(text, std::move(laidOut)).first->second;
}

}  // namespace

int QtPainterDC::DrawTextIn(const char* text, int length, const CRect& rect, UINT format) {
  const LaidOutText& laidOut = LaidOut(QString::fromUtf8(text, length), m_painter.font(), m_painter.device());
  const QFontMetrics& metrics = Metrics();
  const int width = laidOut.width;
  const int height = metrics.height();
  const int left = (format & DT_CENTER) ? rect.left + (rect.Width() - width) / 2 : rect.left;
  const QRect clip(rect.left, rect.top, rect.Width(), rect.Height());
  const QRect box(left, rect.top, width, height);
  // The clip matters only for a text that does not fit its rectangle.
  const bool clipped = !clip.contains(box);
  if (clipped) {
    m_painter.save();
    m_painter.setClipRect(clip);
  }
  m_painter.fillRect(box, Qt::white);
  m_drawn |= box & clip;
  UseTextPen();
  if (laidOut.layout->lineCount() > 0) {
    const QTextLine line = laidOut.layout->lineAt(0);
    laidOut.layout->draw(&m_painter, QPointF(left, rect.top + metrics.ascent() - line.ascent()));
  }
  if (clipped) {
    m_painter.restore();
    m_penWidth = -1;  // the pen is the one from before
  }
  return height;
}

void QtPainterDC::DrawTextAt(CPoint topLeft, const char* text, int length) {
  const QString string = QString::fromUtf8(text, length);
  const QFontMetrics& metrics = Metrics();
  const QRect box(topLeft.x, topLeft.y, metrics.horizontalAdvance(string), metrics.height());
  m_painter.fillRect(box, Qt::white);
  m_drawn |= box;
  UseTextPen();
  m_painter.drawText(topLeft.x, topLeft.y + metrics.ascent(), string);
}
