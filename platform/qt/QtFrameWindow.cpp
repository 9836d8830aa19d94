#include "platform/qt/QtFrameWindow.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

#include "platform/commands.h"
#include "platform/controlbar.h"
#include "platform/frame.h"
#include "platform/qt/QtLockKeys.h"
#include "platform/qt/QtToolBarPanel.h"
#include "platform/qt/QtViewWidget.h"
#include "platform/winapp.h"

namespace {
// A command's string is "prompt\ntooltip".
QString Prompt(unsigned id) { return QtResources::Instance().String(id).section('\n', 0, 0); }
QString ToolTip(unsigned id) { return QtResources::Instance().String(id).section('\n', 1, 1); }

Qt::ToolBarAreas AreasOf(UINT align) {
  Qt::ToolBarAreas areas;
  if (align & CBRS_ALIGN_LEFT) areas |= Qt::LeftToolBarArea;
  if (align & CBRS_ALIGN_TOP) areas |= Qt::TopToolBarArea;
  if (align & CBRS_ALIGN_RIGHT) areas |= Qt::RightToolBarArea;
  if (align & CBRS_ALIGN_BOTTOM) areas |= Qt::BottomToolBarArea;
  return areas;
}

Qt::ToolBarArea AreaOf(UINT style) {
  if (style & CBRS_ALIGN_BOTTOM) return Qt::BottomToolBarArea;
  if (style & CBRS_ALIGN_LEFT) return Qt::LeftToolBarArea;
  if (style & CBRS_ALIGN_RIGHT) return Qt::RightToolBarArea;
  return Qt::TopToolBarArea;
}

// The lock-key panes and the key each one shows.
struct LockPane {
  unsigned id;
  LockKey key;
};
const LockPane kLockPanes[] = {
    {ID_INDICATOR_CAPS, LockKey::Caps}, {ID_INDICATOR_NUM, LockKey::Num}, {ID_INDICATOR_SCRL, LockKey::Scroll}};
}  // namespace

QtFrameWindow::QtFrameWindow(CFrameWnd* frame, unsigned resourceId, std::function<QPrinter*()> printer)
    : m_frame(frame), m_printer(std::move(printer)) {
  m_idleUpdate.setSingleShot(true);
  m_idleUpdate.setInterval(0);
  connect(&m_idleUpdate, &QTimer::timeout, this, &QtFrameWindow::UpdateCommandStates);
  CreateMenus(resourceId);
  m_accelerators = QtResources::Instance().Accelerators(resourceId);
  setWindowIcon(QtResources::Instance().Icon(resourceId));
  resize(800, 600);
  qApp->installEventFilter(this);
  // The lock keys may change while another window has the keyboard: the panes follow them
  // whenever the program goes idle, as well as on key and focus events.
  if (auto* dispatcher = QAbstractEventDispatcher::instance())
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &QtFrameWindow::UpdateLockIndicators);
}

QtFrameWindow::~QtFrameWindow() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

void QtFrameWindow::CreateMenus(unsigned resourceId) {
  for (const MenuResource& menuResource : QtResources::Instance().Menu(resourceId)) {
    QMenu* menu = menuBar()->addMenu(menuResource.text);
    connect(menu, &QMenu::aboutToShow, this, &QtFrameWindow::UpdateCommandStates);
    connect(menu, &QMenu::aboutToHide, this, &QtFrameWindow::ClearDisabledPrompt);
    for (const MenuItemResource& item : menuResource.items) {
      if (item.separator) {
        menu->addSeparator();
        continue;
      }
      QAction* action = CreateAction(item.id, item.text);
      action->setEnabled(!item.disabled);
      menu->addAction(action);
      if (item.id == ID_FILE_MRU_FILE1) {
        m_fileMenu = menu;
        m_recentPlaceholder = action;
        // Whatever changed the list, the menu shows it as it is when it opens.
        connect(menu, &QMenu::aboutToShow, this, &QtFrameWindow::RecentFilesChanged);
      }
    }
  }
  RecentFilesChanged();
}

QAction* QtFrameWindow::CreateAction(unsigned id, const QString& text) {
  auto* action = new QAction(text, this);
  action->setStatusTip(Prompt(id));
  action->setToolTip(ToolTip(id).isEmpty() ? Prompt(id) : ToolTip(id));
  action->setIconVisibleInMenu(false);
  action->setData(id);
  connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  m_actions.insert(id, action);
  return action;
}

void QtFrameWindow::RunCommand(unsigned id) {
  if (m_frame == nullptr) return;
  CCmdUI state(id);
  if (!m_frame->OnCmdMsg(id, &state) || !state.m_enabled) return;
  m_frame->SendMessage(WM_COMMAND, id);
  UpdateCommandStatesWhenIdle();
}

void QtFrameWindow::UpdateCommandState(unsigned id, QAction* action) {
  CCmdUI state(id);
  const bool handled = m_frame->OnCmdMsg(id, &state);
  action->setEnabled(handled && state.m_enabled);
  if (state.m_checked && !action->isCheckable()) action->setCheckable(true);
  if (action->isCheckable()) action->setChecked(state.m_checked);
}

void QtFrameWindow::UpdateCommandStates() {
  if (m_frame == nullptr) return;
  for (auto it = m_actions.begin(); it != m_actions.end(); ++it) UpdateCommandState(it.key(), it.value());
  for (QAction* action : m_recentActions) UpdateCommandState(action->data().toUInt(), action);
}

bool QtFrameWindow::TranslateAccelerator(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers =
      event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const QKeyCombination pressed(modifiers, Qt::Key(event.key()));
  for (const AcceleratorResource& accelerator : m_accelerators) {
    if (accelerator.keys != pressed) continue;
    RunCommand(accelerator.id);
    return true;
  }
  return false;
}

void QtFrameWindow::ShowDisabledPrompt(QMenu* menu, QPoint at) {
  QAction* action = menu->actionAt(at);
  if (action != nullptr && !action->isEnabled() && !action->isSeparator() && statusBar() != nullptr) {
    statusBar()->showMessage(action->statusTip());
    m_disabledPromptShown = true;
  } else if (action == nullptr || action->isSeparator()) {
    ClearDisabledPrompt();
  }
}

void QtFrameWindow::ClearDisabledPrompt() {
  if (!m_disabledPromptShown) return;
  m_disabledPromptShown = false;
  if (statusBar() != nullptr) statusBar()->clearMessage();
}

bool QtFrameWindow::ReshapeFloatingToolBar(QEvent* event) {
  constexpr int kEdge = 4;  // how near the edge the pointer must be to take it
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
  const auto* mouse = static_cast<const QMouseEvent*>(event);
  const QPoint at = mouse->position().toPoint();
  if (type == QEvent::MouseButtonRelease && m_toolBarDrag) {
    m_toolBarDrag = {};
    return true;
  }
  if (type == QEvent::MouseMove && m_toolBarDrag) {
    // The panel gets what the bar's own frame and gripper leave of the size asked for.
    const QSize chrome = m_toolBar->size() - m_toolBarPanel->size();
    const QSize full = m_toolBarPanel->size();
    int rowWidth = at.x() - chrome.width();
    if (m_toolBarDrag & Qt::BottomEdge) {
      // Taller by whole rows: as many rows as the height holds, each a share of the buttons.
      const int lineHeight = std::max(1, full.height() / std::max(1, m_toolBarPanel->Lines()));
      const int rows = std::max(1, (at.y() - chrome.height()) / lineHeight);
      const int length = full.width() * m_toolBarPanel->Lines();
      rowWidth = (length + rows - 1) / rows;
    }
    m_toolBarPanel->SetRowWidth(std::max(1, rowWidth));
    m_toolBar->adjustSize();
    return true;
  }
  Qt::Edges edges;
  if (at.x() >= m_toolBar->width() - kEdge) edges |= Qt::RightEdge;
  if (at.y() >= m_toolBar->height() - kEdge) edges |= Qt::BottomEdge;
  if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
    if (edges)
      m_toolBar->setCursor((edges & Qt::RightEdge) ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    else
      m_toolBar->unsetCursor();
    return false;
  }
  if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && edges) {
    m_toolBarDrag = (edges & Qt::RightEdge) ? Qt::RightEdge : Qt::BottomEdge;
    return true;
  }
  return false;
}

bool QtFrameWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == m_toolBar && m_toolBar != nullptr && m_toolBar->isFloating() && ReshapeFloatingToolBar(event))
    return true;
  if (type == QEvent::MouseMove) {
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      // After the menu's own handling of the move, which clears the status bar when the
      // pointer leaves an enabled item.
      const QPoint at = static_cast<const QMouseEvent*>(event)->position().toPoint();
      QMetaObject::invokeMethod(
          this, [this, menu = QPointer<QMenu>(menu), at] { if (menu != nullptr) ShowDisabledPrompt(menu, at); },
          Qt::QueuedConnection);
    }
  }
  if (type == QEvent::FocusIn || type == QEvent::ApplicationActivate) UpdateLockIndicators();
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    UpdateLockIndicators();
    auto* widget = qobject_cast<QWidget*>(watched);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // The release of a key that an accelerator took is not a key of its own either.
    if (type == QEvent::KeyRelease && widget != nullptr && key.key() == m_acceleratorKey) {
      if (!key.isAutoRepeat()) m_acceleratorKey = 0;
      return true;
    }
    // Accelerators belong to the keys typed into this window, not into its menus or dialogs.
    if (type == QEvent::KeyPress && m_frame != nullptr && widget != nullptr && widget->window() == this &&
        QApplication::activePopupWidget() == nullptr && QApplication::activeModalWidget() == nullptr &&
        TranslateAccelerator(key)) {
      m_acceleratorKey = key.key();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

CRect QtFrameWindow::ClientRect() const { return CRect(0, 0, width(), height()); }

void QtFrameWindow::Invalidate(bool /*erase*/) { update(); }

void QtFrameWindow::ShowWindow(int command) {
  if (command == SW_HIDE) {
    hide();
    return;
  }
  show();
  activateWindow();
  if (m_viewWidget != nullptr) m_viewWidget->setFocus(Qt::ActiveWindowFocusReason);
  UpdateCommandStates();
}

void QtFrameWindow::UpdateWindow() {
  if (m_viewWidget != nullptr) m_viewWidget->PaintPending();
}

CWndHost* QtFrameWindow::CreateViewHost(CView* view) {
  m_viewWidget = new QtViewWidget(view, this);
  setCentralWidget(m_viewWidget);
  m_viewWidget->setFocus();
  return m_viewWidget;
}

void QtFrameWindow::DestroyViewHost(CWndHost* host) {
  if (m_viewWidget != nullptr && host == static_cast<CWndHost*>(m_viewWidget)) m_viewWidget->Detach();
}

BOOL QtFrameWindow::CreateToolBar(UINT barId, UINT /*controlStyle*/, UINT style) {
  if (m_toolBar != nullptr) return FALSE;
  m_toolBar = new QToolBar(this);
  m_toolBar->setObjectName(QStringLiteral("toolbar%1").arg(barId));
  m_toolBar->setWindowTitle(ToolTip(barId));
  // Flat buttons with a gripper; until docking is enabled the bar stays where it is.
  m_toolBar->setMovable(style & CBRS_GRIPPER);
  m_toolBar->setFloatable(false);
  m_toolBar->setAllowedAreas(AreaOf(style));
  m_toolBar->setVisible(style & WS_VISIBLE);
  m_toolBarId = barId;
  // The buttons sit in a panel of their own, which can lay them out in rows.
  m_toolBarPanel = new QtToolBarPanel(m_toolBar);
  m_toolBar->addWidget(m_toolBarPanel);
  addToolBar(AreaOf(style), m_toolBar);
  connect(m_toolBar, &QToolBar::visibilityChanged, this, &QtFrameWindow::UpdateCommandStatesWhenIdle);
  connect(m_toolBar, &QToolBar::orientationChanged, this,
          [this](Qt::Orientation orientation) { m_toolBarPanel->SetVertical(orientation == Qt::Vertical); });
  // Docked again, the bar is one line; it floats in one row until its edge is dragged.
  connect(m_toolBar, &QToolBar::topLevelChanged, this, [this] { m_toolBarPanel->SetRowWidth(0); });
  return TRUE;
}

BOOL QtFrameWindow::LoadToolBar(UINT barId, UINT resourceId) {
  if (m_toolBar == nullptr || barId != m_toolBarId) return FALSE;
  const ToolBarResource resource = QtResources::Instance().ToolBar(resourceId);
  if (!resource.valid) return FALSE;
  const QSize iconSize = resource.images.isEmpty() ? QSize() : resource.images.front().size();
  int image = 0;
  for (unsigned id : resource.buttons) {
    if (id == 0) {
      m_toolBarPanel->AddSeparator();
      continue;
    }
    QAction* action = m_actions.value(id);
    if (action == nullptr) action = CreateAction(id, Prompt(id));
    action->setIcon(QIcon(resource.images[image++]));
    m_toolBarPanel->AddButton(action, iconSize);
  }
  m_toolBar->setIconSize(iconSize);
  return TRUE;
}

BOOL QtFrameWindow::CreateStatusBar(UINT barId, UINT style) {
  auto* bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("statusbar%1").arg(barId));
  setStatusBar(bar);
  bar->setVisible(style & WS_VISIBLE);
  m_statusBarId = barId;
  connect(bar, &QStatusBar::messageChanged, this, &QtFrameWindow::UpdateCommandStatesWhenIdle);
  return TRUE;
}

BOOL QtFrameWindow::SetIndicators(UINT barId, const UINT* ids, int count) {
  if (barId != m_statusBarId || statusBar() == nullptr) return FALSE;
  for (int i = 0; i < count; ++i) {
    const unsigned id = ids[i];
    if (id == 0) {
      // The message pane: the idle text, covered by a command's prompt while one is shown.
      m_messagePane = new QLabel(QtResources::Instance().String(AFX_IDS_IDLEMESSAGE), statusBar());
      statusBar()->addWidget(m_messagePane, 1);
      continue;
    }
    if (!QtResources::Instance().HasString(id)) return FALSE;
    // A sunken box of the width of its text, there whether the lock is on or off.
    auto* pane = new QLabel(statusBar());
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setLineWidth(1);
    pane->setAlignment(Qt::AlignCenter);
    pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(QtResources::Instance().String(id)) + 8 +
                        2 * pane->frameWidth());
    statusBar()->addPermanentWidget(pane);
    m_indicators.insert(id, pane);
  }
  UpdateLockIndicators();
  return TRUE;
}

void QtFrameWindow::UpdateLockIndicators() {
  if (m_frame == nullptr) return;
  for (const LockPane& lock : kLockPanes) {
    QLabel* pane = m_indicators.value(lock.id);
    if (pane == nullptr) continue;
    bool on = false;
    const bool known = LockKeyState(lock.key, &on);
    pane->setText(known && on ? QtResources::Instance().String(lock.id) : QString());
  }
}

QWidget* QtFrameWindow::Bar(UINT barId) const {
  if (barId == m_toolBarId) return m_toolBar;
  if (barId == m_statusBarId) return statusBar();
  return nullptr;
}

void QtFrameWindow::EnableBarDocking(UINT barId, UINT align) {
  if (barId != m_toolBarId || m_toolBar == nullptr) return;
  m_toolBar->setAllowedAreas(AreasOf(align) & m_frameDocking);
  m_toolBar->setFloatable(true);
  m_toolBar->setMovable(true);
}

void QtFrameWindow::EnableFrameDocking(UINT align) {
  m_frameDocking = AreasOf(align);
  if (m_toolBar != nullptr) m_toolBar->setAllowedAreas(m_frameDocking);
}

void QtFrameWindow::DockControlBar(UINT barId) {
  if (barId != m_toolBarId || m_toolBar == nullptr) return;
  addToolBar(toolBarArea(m_toolBar) == Qt::NoToolBarArea ? Qt::TopToolBarArea : toolBarArea(m_toolBar), m_toolBar);
}

bool QtFrameWindow::IsBarVisible(UINT barId) const {
  QWidget* bar = Bar(barId);
  return bar != nullptr && !bar->isHidden();
}

void QtFrameWindow::ShowBar(UINT barId, bool show) {
  if (QWidget* bar = Bar(barId)) bar->setVisible(show);
}

void QtFrameWindow::SetTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

void QtFrameWindow::RecentFilesChanged() {
  if (m_fileMenu == nullptr || m_recentPlaceholder == nullptr) return;
  for (QAction* action : m_recentActions) {
    m_fileMenu->removeAction(action);
    delete action;
  }
  m_recentActions.clear();
  CRecentFileList* list = AfxGetApp() != nullptr ? AfxGetApp()->GetRecentFileList() : nullptr;
  const int count = list != nullptr ? list->GetCount() : 0;
  m_recentPlaceholder->setVisible(count == 0);
  for (int i = 0; i < count; ++i) {
    const unsigned id = ID_FILE_MRU_FILE1 + unsigned(i);
    const QString name = QString::fromStdString((*list)[i]);
    auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name), this);
    action->setStatusTip(Prompt(id));
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    m_fileMenu->insertAction(m_recentPlaceholder, action);
    m_recentActions.append(action);
  }
}

void QtFrameWindow::closeEvent(QCloseEvent* event) {
  // The frame decides: it destroys the view and then this window.
  event->ignore();
  if (m_frame != nullptr) m_frame->SendMessage(WM_CLOSE);
}

void QtFrameWindow::Destroy() {
  m_frame = nullptr;
  qApp->removeEventFilter(this);
  hide();
  deleteLater();
}
