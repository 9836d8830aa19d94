// The main window: menu bar, accelerators, toolbar and status bar built from the resource
// tables, around the view's window. It decides when the commands' states are asked for.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QTimer>
#include <QVector>
#include <functional>

#include "platform/host.h"
#include "platform/qt/QtResources.h"

class CFrameWnd;
class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QToolBar;
class QtToolBarPanel;
class QtViewWidget;

class QtFrameWindow : public QMainWindow, public CFrameHost {
 public:
  // printer: the printer of the frame's print jobs, made when first asked for.
  QtFrameWindow(CFrameWnd* frame, unsigned resourceId, std::function<QPrinter*()> printer);
  ~QtFrameWindow() override;

  QPrinter* Printer() const { return m_printer(); }

  // Asks the routing for the state of every menu item and toolbar button, now. A menu does
  // so when it is about to show.
  void UpdateCommandStates();
  // Asks for them once the events waiting now have been handled (the frame goes idle): after
  // an input to the view, say, which may have changed what a command can do.
  void UpdateCommandStatesWhenIdle() { m_idleUpdate.start(); }
  // Runs a command as its menu item or button does: only when it is enabled.
  void RunCommand(unsigned id);
  // An accelerator of the table: the frame turns the key into its command, enabled or not,
  // and no window sees the key. True when the key was an accelerator.
  bool TranslateAccelerator(const QKeyEvent& event);

  QAction* CommandAction(unsigned id) const { return m_actions.value(id); }
  QToolBar* ToolBar() const { return m_toolBar; }
  QtToolBarPanel* ToolBarPanel() const { return m_toolBarPanel; }
  QLabel* MessagePane() const { return m_messagePane; }
  QLabel* Indicator(unsigned id) const { return m_indicators.value(id); }
  QtViewWidget* ViewWidget() const { return m_viewWidget; }
  QMenu* FileMenu() const { return m_fileMenu; }

  // CWndHost
  CRect ClientRect() const override;
  void Invalidate(bool erase) override;
  CDC* GetClientDC() override { return nullptr; }
  void ReleaseClientDC(CDC* /*dc*/) override {}
  CDC* BeginPaint() override { return nullptr; }
  void EndPaint(CDC* /*dc*/) override {}
  void DefaultProcessing(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) override {}
  void ShowWindow(int command) override;
  void UpdateWindow() override;

  // CFrameHost
  CWndHost* CreateViewHost(CView* view) override;
  void DestroyViewHost(CWndHost* host) override;
  BOOL CreateToolBar(UINT barId, UINT controlStyle, UINT style) override;
  BOOL LoadToolBar(UINT barId, UINT resourceId) override;
  BOOL CreateStatusBar(UINT barId, UINT style) override;
  BOOL SetIndicators(UINT barId, const UINT* ids, int count) override;
  void EnableBarDocking(UINT barId, UINT align) override;
  void EnableFrameDocking(UINT align) override;
  void DockControlBar(UINT barId) override;
  bool IsBarVisible(UINT barId) const override;
  void ShowBar(UINT barId, bool show) override;
  void SetTitle(const std::string& title) override;
  void RecentFilesChanged() override;
  void Destroy() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMenus(unsigned resourceId);
  QAction* CreateAction(unsigned id, const QString& text);
  void UpdateCommandState(unsigned id, QAction* action);
  void UpdateLockIndicators();
  // The prompt of the menu item under the pointer at, when that item is disabled: Qt shows
  // status tips of enabled items only.
  void ShowDisabledPrompt(QMenu* menu, QPoint at);
  void ClearDisabledPrompt();
  // A floating toolbar takes the shape the user drags its right or bottom edge to; true when
  // the event was such a drag.
  bool ReshapeFloatingToolBar(QEvent* event);
  QWidget* Bar(UINT barId) const;

  CFrameWnd* m_frame;
  std::function<QPrinter*()> m_printer;
  QTimer m_idleUpdate;  // zero-timeout, single shot: the idle update of the command states
  QHash<unsigned, QAction*> m_actions;
  QVector<QAction*> m_recentActions;
  QVector<AcceleratorResource> m_accelerators;
  int m_acceleratorKey = 0;  // the Qt key of the accelerator held down now
  QMenu* m_fileMenu = nullptr;
  QAction* m_recentPlaceholder = nullptr;
  QToolBar* m_toolBar = nullptr;
  UINT m_toolBarId = 0;
  QtToolBarPanel* m_toolBarPanel = nullptr;
  Qt::Edges m_toolBarDrag;  // the edge of the floating toolbar being dragged now
  UINT m_statusBarId = 0;
  QLabel* m_messagePane = nullptr;
  QHash<unsigned, QLabel*> m_indicators;
  QtViewWidget* m_viewWidget = nullptr;
  bool m_disabledPromptShown = false;  // the status bar shows the prompt of a disabled item
  Qt::ToolBarAreas m_frameDocking = Qt::TopToolBarArea;
};
