#include "platform/qt/QtFloatingToolBar.h"

#include <QMouseEvent>
#include <QTimer>

#include "platform/qt/QtToolBarPanel.h"

QtFloatingToolBar::QtFloatingToolBar(const QString& title, QWidget* parent)
    : QToolBar(title, parent), m_panel(new QtToolBarPanel(this)) {
  // The buttons sit in a panel of their own, which can lay them out in rows.
  addWidget(m_panel);
  connect(this, &QToolBar::orientationChanged, this, [this](Qt::Orientation orientation) {
    m_panel->SetVertical(orientation == Qt::Vertical);
    FitWhenIdle();
  });
  // Docked again, the bar is one line; it floats in one row until its edge is dragged.
  connect(this, &QToolBar::topLevelChanged, this, [this] {
    m_panel->SetRowWidth(0);
    FitWhenIdle();
  });
}

void QtFloatingToolBar::FitWhenIdle() {
  // A drag that passes over a dock area turns the bar on its side and back, and Qt leaves the
  // floating window as large as both lines together: fit it to its buttons once Qt is done.
  QTimer::singleShot(0, this, [this] {
    if (isFloating() && size() != sizeHint()) adjustSize();
  });
}

bool QtFloatingToolBar::event(QEvent* event) {
  if (isFloating() && Reshape(event)) return true;
  return QToolBar::event(event);
}

bool QtFloatingToolBar::Reshape(QEvent* event) {
  constexpr int kEdge = 4;  // how near the edge the pointer must be to take it
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
  const auto* mouse = static_cast<const QMouseEvent*>(event);
  const QPoint at = mouse->position().toPoint();
  if (type == QEvent::MouseButtonRelease && m_drag) {
    m_drag = {};
    return true;
  }
  if (type == QEvent::MouseMove && m_drag) {
    // The panel gets what the bar's own frame and gripper leave of the size asked for.
    const QSize chrome = size() - m_panel->size();
    const QSize full = m_panel->size();
    int rowWidth = at.x() - chrome.width();
    if (m_drag & Qt::BottomEdge) {
      // Taller by whole rows: as many rows as the height holds, each a share of the buttons.
      const int lineHeight = std::max(1, full.height() / std::max(1, m_panel->Lines()));
      const int rows = std::max(1, (at.y() - chrome.height()) / lineHeight);
      const int length = full.width() * m_panel->Lines();
      rowWidth = (length + rows - 1) / rows;
    }
    m_panel->SetRowWidth(std::max(1, rowWidth));
    adjustSize();
    return true;
  }
  Qt::Edges edges;
  if (at.x() >= width() - kEdge) edges |= Qt::RightEdge;
  if (at.y() >= height() - kEdge) edges |= Qt::BottomEdge;
  if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
    if (edges)
      setCursor((edges & Qt::RightEdge) ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    else
      unsetCursor();
    return false;
  }
  if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && edges) {
    m_drag = (edges & Qt::RightEdge) ? Qt::RightEdge : Qt::BottomEdge;
    return true;
  }
  return false;
}
