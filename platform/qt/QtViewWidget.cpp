#include "platform/qt/QtViewWidget.h"

#include <algorithm>
#include <utility>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/qt/QtFrameWindow.h"
#include "platform/qt/QtKeys.h"
#include "platform/qt/QtPainterDC.h"
#include "platform/view.h"

QtViewWidget::QtViewWidget(CView* view, QtFrameWindow* frame) : QAbstractScrollArea(frame), m_view(view), m_frame(frame), m_printer(this, frame) {
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  ResizeBacking();
}

QtViewWidget::~QtViewWidget() = default;

LRESULT QtViewWidget::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_view == nullptr) return 0;
  LRESULT result = m_view->SendMessage(message, wParam, lParam);
  // The handler may have changed what a command can do, and what the view says of itself.
  if (m_frame != nullptr) m_frame->RefreshWhenIdle();
  return result;
}

void QtViewWidget::UpdateAccessibleTexts() {
  if (m_view == nullptr) return;
  // Setting a text tells screen readers of it even when it stays the same: set changes only.
  const QString name = QString::fromStdString(m_view->GetAccessibleName());
  if (name != accessibleName()) setAccessibleName(name);
  const QString description = QString::fromStdString(m_view->GetAccessibleDescription());
  if (description != accessibleDescription()) setAccessibleDescription(description);
}

CRect QtViewWidget::ClientRect() const { return CRect(0, 0, viewport()->width(), viewport()->height()); }

void QtViewWidget::Invalidate(bool erase) {
  m_paintPending = true;
  m_erasePending = m_erasePending || erase;
  viewport()->update();
}

CDC* QtViewWidget::GetClientDC() {
  return new QtPainterDC(&m_backing, false);
}

void QtViewWidget::ReleaseClientDC(CDC* dc) {
  if (dc == nullptr) return;
  delete dc;
  if (m_frame != nullptr) m_frame->RefreshWhenIdle();
  // What the surface drew is on the screen at once: show the picture without a paint.
  if (!m_paintPending) m_showOnly = true;
  viewport()->update();
}

CDC* QtViewWidget::BeginPaint() {
  if (m_erasePending) m_backing.fill(Qt::white);
  m_erasePending = false;
  return new QtPainterDC(&m_backing, false);
}

void QtViewWidget::EndPaint(CDC* dc) { delete dc; }

void QtViewWidget::DefaultProcessing(UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  // The windowing system's own part: a click in the view gives it the keyboard.
  if (message == WM_LBUTTONDOWN) setFocus(Qt::MouseFocusReason);
}

void QtViewWidget::RunPaint() {
  m_paintPending = false;
  if (m_view == nullptr) {
    if (m_erasePending) m_backing.fill(Qt::white);
    m_erasePending = false;
    return;
  }
  m_view->SendMessage(WM_PAINT);
  // Every change of the view's picture comes with a paint: its texts may have changed too.
  if (m_frame != nullptr) m_frame->RefreshWhenIdle();
}

void QtViewWidget::PaintPending() {
  if (m_paintPending) RunPaint();
  viewport()->update();
}

void QtViewWidget::paintEvent(QPaintEvent* /*event*/) {
  // A paint event that neither an invalidation nor a client surface asked for is the window
  // system uncovering the view, which repaints the view.
  if (!m_paintPending && !m_showOnly) {
    m_paintPending = true;
    m_erasePending = true;
  }
  m_showOnly = false;
  if (m_paintPending) RunPaint();
  QPainter painter(viewport());
  painter.drawImage(0, 0, m_backing);
}

void QtViewWidget::ResizeBacking() {
  QSize size = viewport()->size().expandedTo(QSize(1, 1));
  if (m_backing.size() == size) return;
  // Neither cleared nor given the old picture: every resize asks for a paint that erases
  // the whole image first, and no paint event shows it before that paint has run. The old
  // image goes first, so that the two are never held at once.
  m_backing = QImage();
  m_backing = QImage(size, QImage::Format_RGB32);
  m_paintPending = true;
  m_erasePending = true;
}

void QtViewWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
  ResizeBacking();
  // The view's window class repaints all of it when its size changes.
  Invalidate(true);
}

void QtViewWidget::scrollContentsBy(int /*dx*/, int /*dy*/) { Invalidate(true); }

void QtViewWidget::SetScrollSizes(CSize total, CSize page, CSize line) {
  m_total = total;
  m_page = page;
  m_line = line;
  UpdateScrollBars();
}

void QtViewWidget::UpdateScrollBars() {
  // A bar shows in each direction in which the client area, what the bars leave of the area,
  // is smaller than the scroll size. Near the scroll size an area can be that both with the
  // bars and without them: the bars shown stay then, so that the view does not flicker
  // between the two; otherwise it takes the fewest bars that are right.
  const QSize area = AreaWithBars();
  const int barWidth = verticalScrollBar()->sizeHint().width();
  const int barHeight = horizontalScrollBar()->sizeHint().height();
  const auto right = [&](bool h, bool v) {
    const QSize client = area - QSize(v ? barWidth : 0, h ? barHeight : 0);
    return (client.width() < m_total.cx) == h && (client.height() < m_total.cy) == v;
  };
  bool needH = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
  bool needV = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
  if (!right(needH, needV)) {
    const std::pair<bool, bool> fewestFirst[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& [h, v] : fewestFirst) {
      if (!right(h, v)) continue;
      needH = h;
      needV = v;
      break;
    }
  }
  setHorizontalScrollBarPolicy(needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  const int width = area.width() - (needV ? barWidth : 0);
  const int height = area.height() - (needH ? barHeight : 0);
  horizontalScrollBar()->setRange(0, needH ? m_total.cx - width : 0);
  verticalScrollBar()->setRange(0, needV ? m_total.cy - height : 0);
  horizontalScrollBar()->setPageStep(std::max(1, m_page.cx));
  verticalScrollBar()->setPageStep(std::max(1, m_page.cy));
  horizontalScrollBar()->setSingleStep(std::max(1, m_line.cx));
  verticalScrollBar()->setSingleStep(std::max(1, m_line.cy));
}

QSize QtViewWidget::AreaWithBars() const { return contentsRect().size(); }

QSize QtViewWidget::BarsBeside(const QSize& client) const {
  return QSize(client.height() < m_total.cy ? verticalScrollBar()->sizeHint().width() : 0,
               client.width() < m_total.cx ? horizontalScrollBar()->sizeHint().height() : 0);
}

CPoint QtViewWidget::ScrollPosition() const {
  return CPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void QtViewWidget::SendMouse(UINT message, QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  Send(message, MouseFlags(event->buttons(), event->modifiers()), MAKELPARAM(point.x(), point.y()));
}

void QtViewWidget::mousePressEvent(QMouseEvent* event) { SendMouse(WM_LBUTTONDOWN, event); }
void QtViewWidget::mouseReleaseEvent(QMouseEvent* event) { SendMouse(WM_LBUTTONUP, event); }
void QtViewWidget::mouseDoubleClickEvent(QMouseEvent* event) { SendMouse(WM_LBUTTONDBLCLK, event); }

void QtViewWidget::keyPressEvent(QKeyEvent* event) {
  const UINT key = VirtualKey(*event);
  // X11 repeats a held key as a release and a press of the same moment. Qt tells so only
  // when it sees the press already waiting as it takes the release, which a busy machine
  // does not always give it: the press of the moment of the key's last release is a repeat.
  const bool repeat = event->isAutoRepeat() ||
                      (key != 0 && event->timestamp() != 0 && key == m_lastReleaseKey &&
                       event->timestamp() == m_lastReleaseTime);
  if (key != 0) {
    // Only a key that went down here may come up here: the repeats of a key held since it
    // closed a dialog reach the view, but the key-down that started them did not.
    if (!repeat) m_keysDown.insert(key);
    Send(WM_KEYDOWN, key, KeyLParam(repeat ? KF_REPEAT : 0));
  }
  for (UINT character : Characters(*event)) Send(WM_CHAR, character, KeyLParam(repeat ? KF_REPEAT : 0));
}

void QtViewWidget::keyReleaseEvent(QKeyEvent* event) {
  // A held key repeats its key-down only; its key-up comes once, when it is let go.
  if (event->isAutoRepeat()) return;
  const UINT key = VirtualKey(*event);
  m_lastReleaseKey = key;
  m_lastReleaseTime = event->timestamp();
  if (key != 0 && m_keysDown.remove(key)) Send(WM_KEYUP, key, KeyLParam(KF_UP | KF_REPEAT));
}

void QtViewWidget::focusOutEvent(QFocusEvent* event) {
  // A key held while the keyboard goes elsewhere is let go there: its release is not ours.
  m_keysDown.clear();
  QAbstractScrollArea::focusOutEvent(event);
}

BOOL QtViewWidget::PreparePrinting(CPrintInfo* info) { return m_printer.Prepare(info); }

void QtViewWidget::Print(CView* view, CPrintInfo* info) { m_printer.Print(view, info); }

void QtViewWidget::PrintPreview(CView* view, CPrintInfo* info) { m_printer.Preview(view, info); }

void QtViewWidget::StartPage(CDC* /*dc*/, CPrintInfo* info) { m_printer.StartPage(info); }
