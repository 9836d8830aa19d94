/*
 * Puts the frame's requests into a Qt main window: it makes the view widget, the toolbar and the
 * status bar when the frame asks, and finds the bars again by their ids. Command states are
 * refreshed through m_idle, once the event loop is idle, rather than at each change. CreateToolBar
 * has to come before LoadToolBar and the docking calls for that bar. Closing goes through the
 * frame: closeEvent only sends WM_CLOSE, and Destroy cuts the link to the frame, hides the window
 * and leaves its deletion to the event loop.
 */
#include "platform/qt/QtFrameWindow.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLayout>

#include "platform/commands.h"
#include "platform/controlbar.h"
#include "platform/frame.h"
#include "platform/qt/QtAppHost.h"
#include "platform/qt/QtFloatingToolBar.h"
#include "platform/qt/QtFrameCommands.h"
#include "platform/qt/QtResources.h"
#include "platform/qt/QtStatusPanes.h"
#include "platform/qt/QtToolBarPanel.h"
#include "platform/qt/QtViewWidget.h"

namespace {
Qt::ToolBarAreas AreasOf(UINT align) {
  Qt::ToolBarAreas areas;
  if (align & CBRS_ALIGN_LEFT) areas |= Qt::LeftToolBarArea;
  if (align & CBRS_ALIGN_TOP) areas |= Qt::TopToolBarArea;
  if (align & CBRS_ALIGN_RIGHT) areas |= Qt::RightToolBarArea;
  if (align & CBRS_ALIGN_BOTTOM) areas |= Qt::BottomToolBarArea;
  return areas;
}

// One side only: with several bits set, bottom wins over left and left over right; anything else
// is the top.
Qt::ToolBarArea AreaOf(UINT style) {
  if (style & CBRS_ALIGN_BOTTOM) return Qt::BottomToolBarArea;
  if (style & CBRS_ALIGN_LEFT) return Qt::LeftToolBarArea;
  if (style & CBRS_ALIGN_RIGHT) return Qt::RightToolBarArea;
  return Qt::TopToolBarArea;
}
}  // namespace

QtFrameWindow::QtFrameWindow(CFrameWnd* frame, unsigned resourceId, QtAppHost& host, const CRecentFileList* recentFiles)
    : m_frame(frame), m_host(host), m_commands(new QtFrameCommands(this, frame, host.Resources(), resourceId, recentFiles)) {
  m_idle.setSingleShot(true);
  // A zero timer fires after the events already waiting, and starting it again while it is pending
  // still gives one Refresh for a whole burst of requests.
  m_idle.setInterval(0);
  connect(&m_idle, &QTimer::timeout, this, &QtFrameWindow::Refresh);
  setWindowIcon(Resources().Icon(resourceId));
  // Only the window system limits how small the frame can be made, not its bars, which are
  // cut off in a narrow frame: a client area smaller than the view's picture shows the view's
  // scroll bars.
  layout()->setSizeConstraint(QLayout::SetNoConstraint);
  resize(800, 600);
}

QtFrameWindow::~QtFrameWindow() = default;

const QtResources& QtFrameWindow::Resources() const { return m_host.Resources(); }

QPrinter* QtFrameWindow::Printer() const { return m_host.Printer(); }

void QtFrameWindow::Refresh() {
  if (m_frame == nullptr) return;
  m_commands->UpdateStates();
  m_commands->UpdateRecentFiles();
  if (m_viewWidget != nullptr) m_viewWidget->UpdateAccessibleTexts();
}

void QtFrameWindow::RunCommand(unsigned id) { m_commands->Run(id); }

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
  m_commands->UpdateStates();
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
  // The widget is only detached here; as a child of this window it is deleted with it.
  if (m_viewWidget != nullptr && host == static_cast<CWndHost*>(m_viewWidget)) m_viewWidget->Detach();
}

BOOL QtFrameWindow::CreateToolBar(UINT barId, UINT /*controlStyle*/, UINT style) {
  if (m_toolBar != nullptr) return FALSE;
  const QString prompt = Resources().String(barId);
  m_toolBar = new QtFloatingToolBar(prompt.section('\n', 1, 1), this);
  m_toolBar->setObjectName(QStringLiteral("toolbar%1").arg(barId));
  // Flat buttons with a gripper; until docking is enabled the bar stays where it is.
  m_toolBar->setMovable(style & CBRS_GRIPPER);
  m_toolBar->setFloatable(false);
  m_toolBar->setAllowedAreas(AreaOf(style));
  m_toolBar->setVisible(style & WS_VISIBLE);
  m_toolBarId = barId;
  addToolBar(AreaOf(style), m_toolBar);
  // The user can hide the bar through Qt as well, so the command states are asked again whenever
  // its visibility changes.
  connect(m_toolBar, &QToolBar::visibilityChanged, this, &QtFrameWindow::RefreshWhenIdle);
  return TRUE;
}

BOOL QtFrameWindow::LoadToolBar(UINT barId, UINT resourceId) {
  if (m_toolBar == nullptr || barId != m_toolBarId) return FALSE;
  const ToolBarResource resource = Resources().ToolBar(resourceId);
  if (!resource.valid) return FALSE;
  const QSize iconSize = resource.images.isEmpty() ? QSize() : resource.images.front().size();
  int image = 0;
  // An id of 0 is a separator and uses up no image: ids 7, 0, 9 take images 0 and 1. The table
  // must hold an image for each other id, as the index is not checked.
  for (unsigned id : resource.buttons) {
    if (id == 0) {
      m_toolBar->Panel()->AddSeparator();
      continue;
    }
    QAction* action = m_commands->ActionFor(id);
    action->setIcon(QIcon(resource.images[image++]));
    m_toolBar->Panel()->AddButton(action, iconSize);
  }
  m_toolBar->setIconSize(iconSize);
  return TRUE;
}

BOOL QtFrameWindow::CreateStatusBar(UINT barId, UINT style) {
  m_statusPanes = new QtStatusPanes(Resources(), this);
  m_statusPanes->setObjectName(QStringLiteral("statusbar%1").arg(barId));
  setStatusBar(m_statusPanes);
  m_statusPanes->setVisible(style & WS_VISIBLE);
  m_statusBarId = barId;
  return TRUE;
}

BOOL QtFrameWindow::SetIndicators(UINT barId, const UINT* ids, int count) {
  if (barId != m_statusBarId || m_statusPanes == nullptr) return FALSE;
  return m_statusPanes->SetIndicators(ids, count) ? TRUE : FALSE;
}

QWidget* QtFrameWindow::Bar(UINT barId) const {
  if (barId == m_toolBarId) return m_toolBar;
  if (barId == m_statusBarId) return m_statusPanes;
  return nullptr;
}

void QtFrameWindow::EnableBarDocking(UINT barId, UINT align) {
  if (barId != m_toolBarId || m_toolBar == nullptr) return;
  // Sides the frame does not allow are dropped. EnableFrameDocking belongs before this call: made
  // later, it replaces the bar's own choice with all of the frame's sides.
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
  // The bar keeps the side it already has; only one without a side goes to the top.
  addToolBar(toolBarArea(m_toolBar) == Qt::NoToolBarArea ? Qt::TopToolBarArea : toolBarArea(m_toolBar), m_toolBar);
}

bool QtFrameWindow::IsBarVisible(UINT barId) const {
  QWidget* bar = Bar(barId);
  // isHidden() tells the bar's own state; isVisible() would be false for a shown bar while the
  // window itself is not shown.
  return bar != nullptr && !bar->isHidden();
}

void QtFrameWindow::ShowBar(UINT barId, bool show) {
  if (QWidget* bar = Bar(barId)) bar->setVisible(show);
}

void QtFrameWindow::SetTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

void QtFrameWindow::closeEvent(QCloseEvent* event) {
  // The frame decides: it destroys the view and then this window.
  event->ignore();
  if (m_frame != nullptr) m_frame->SendMessage(WM_CLOSE);
}

void QtFrameWindow::Destroy() {
  // Cleared first, because hide() can signal the toolbar's visibility and ask for another refresh;
  // Refresh then finds no frame and returns.
  m_frame = nullptr;
  m_commands->Detach();
  m_idle.stop();
  hide();
  // Deferred, as the call can come from within this window's own closeEvent or from a command that
  // m_commands is still running.
  deleteLater();
}
