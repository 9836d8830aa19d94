/*
 * Keeps buttons and separators in one ordered list and places them by hand, without a Qt layout. A
 * change of content, row width or direction goes through Relayout, which has Arrange walk the
 * whole list and then fixes the widget at the size that takes. An item that is not a QToolButton
 * counts as a separator.
 */
#include "platform/qt/QtToolBarPanel.h"

#include <QAction>
#include <QFrame>
#include <QToolButton>

namespace {
constexpr int kSeparatorSpan = 8;  // the room a separator takes along its line
}  // namespace

QtToolBarPanel::QtToolBarPanel(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void QtToolBarPanel::AddButton(QAction* action, const QSize& iconSize) {
  auto* button = new QToolButton(this);
  button->setDefaultAction(action);
  button->setAutoRaise(true);
  button->setIconSize(iconSize);
  // A click on the button leaves the keyboard where it is.
  button->setFocusPolicy(Qt::NoFocus);
  m_items.append(button);
  Relayout();
}

void QtToolBarPanel::AddSeparator() {
  auto* line = new QFrame(this);
  // The frame's shape depends on the bar's direction, so Arrange sets it.
  line->setFrameShadow(QFrame::Sunken);
  m_items.append(line);
  Relayout();
}

void QtToolBarPanel::SetRowWidth(int width) {
  m_rowWidth = std::max(0, width);
  Relayout();
}

void QtToolBarPanel::SetVertical(bool vertical) {
  m_vertical = vertical;
  Relayout();
}

QList<unsigned> QtToolBarPanel::Commands() const {
  QList<unsigned> ids;
  for (QWidget* item : m_items) {
    auto* button = qobject_cast<QToolButton*>(item);
    ids << (button != nullptr && button->defaultAction() != nullptr ? button->defaultAction()->data().toUInt() : 0u);
  }
  return ids;
}

QSize QtToolBarPanel::Arrange(bool place) {
  QSize cell;
  // The buttons all get one cell, large enough for the largest size hint.
  for (QWidget* item : m_items)
    if (qobject_cast<QToolButton*>(item) != nullptr) cell = cell.expandedTo(item->sizeHint());
  if (cell.isEmpty()) return QSize(0, 0);
  // Lines run across (rows) or, docked at a side, down (columns); a line breaks before a
  // button that would pass the row width, and a separator at a break is left out.
  const int limit = m_vertical ? 0 : m_rowWidth;
  const int across = m_vertical ? cell.height() : cell.width();
  const int thick = m_vertical ? cell.width() : cell.height();
  int at = 0;
  int line = 0;
  int longest = 0;
  for (int i = 0; i < m_items.size(); ++i) {
    QWidget* item = m_items[i];
    const bool separator = qobject_cast<QToolButton*>(item) == nullptr;
    const int span = separator ? kSeparatorSpan : across;
    // With buttons 24 wide and a limit of 60, the third would end at 72 and starts a new line.
    // Requiring at > 0 keeps a button wider than the limit from breaking again on an empty line.
    if (!separator && limit > 0 && at > 0 && at + span > limit) {
      ++line;
      at = 0;
    }
    // A separator needs room for itself and one more button: at 48, 48 + 8 + 24 = 80 fits a limit
    // of 80 but not 79.
    if (separator && (at == 0 || (limit > 0 && at + span + across > limit))) {
      if (place) item->hide();
      continue;
    }
    if (place) {
      const QRect box = m_vertical ? QRect(line * thick, at, thick, span) : QRect(at, line * thick, span, thick);
      if (separator) {
        auto* frame = static_cast<QFrame*>(item);
        frame->setFrameShape(m_vertical ? QFrame::HLine : QFrame::VLine);
      }
      item->setGeometry(box);
      // An earlier pass may have hidden this separator.
      item->show();
    }
    at += span;
    longest = std::max(longest, at);
  }
  m_lines = line + 1;
  const int depth = m_lines * thick;
  return m_vertical ? QSize(depth, longest) : QSize(longest, depth);
}

void QtToolBarPanel::Relayout() {
  const QSize size = Arrange(true);
  if (size != m_size) {
    // Set before setFixedSize, since both size hints return it.
    m_size = size;
    setFixedSize(size);
    updateGeometry();
  }
}

void QtToolBarPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Calls Arrange rather than Relayout, because Relayout's own setFixedSize can lead here.
  Arrange(true);
}
