#include "platform/qt/QtStatusPanes.h"

#include <QLabel>

#include "platform/commands.h"
#include "platform/qt/QtLockKeys.h"
#include "platform/qt/QtResources.h"

namespace {
// The lock-key panes and the key each one shows.
struct LockPane {
  unsigned id;
  LockKey key;
};
const LockPane kLockPanes[] = {
    {ID_INDICATOR_CAPS, LockKey::Caps}, {ID_INDICATOR_NUM, LockKey::Num}, {ID_INDICATOR_SCRL, LockKey::Scroll}};
}  // namespace

QtStatusPanes::QtStatusPanes(const QtResources& resources, QWidget* parent) : QStatusBar(parent), m_resources(resources) {
  // The window system says when the lights change, even while another window has the
  // keyboard: the panes read the locks then, and at no other time.
  new QtLockKeyWatcher([this] { UpdateLockPanes(); }, this);
}

bool QtStatusPanes::SetIndicators(const UINT* ids, int count) {
  for (int i = 0; i < count; ++i) {
    const unsigned id = ids[i];
    if (id == 0) {
      // The message pane: the idle text, covered by a command's prompt while one is shown.
      m_messagePane = new QLabel(m_resources.String(AFX_IDS_IDLEMESSAGE), this);
      addWidget(m_messagePane, 1);
      continue;
    }
    if (!m_resources.HasString(id)) return false;
    // A sunken box of the width of its text, there whether the lock is on or off.
    auto* pane = new QLabel(this);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setLineWidth(1);
    pane->setAlignment(Qt::AlignCenter);
    pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(m_resources.String(id)) + 8 + 2 * pane->frameWidth());
    addPermanentWidget(pane);
    m_panes.insert(id, pane);
  }
  UpdateLockPanes();
  return true;
}

void QtStatusPanes::UpdateLockPanes() {
  for (const LockPane& lock : kLockPanes) {
    QLabel* pane = m_panes.value(lock.id);
    if (pane == nullptr) continue;
    bool on = false;
    const bool known = LockKeyState(lock.key, &on);
    pane->setText(known && on ? m_resources.String(lock.id) : QString());
  }
}
