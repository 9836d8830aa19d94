// The main window: the frame's real window around the view's. It holds its commands (menus,
// accelerators, command states), its toolbar and its status panes, and runs the one pass
// that brings what they show up to date once the program goes idle.
// Qt backend of the layer: it uses Qt and the layer's core, never a program's code.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include "platform/host.h"

class CFrameWnd;
class CRecentFileList;
class QPrinter;
class QtAppHost;
class QtFloatingToolBar;
class QtFrameCommands;
class QtResources;
class QtStatusPanes;
class QtViewWidget;

class QtFrameWindow : public QMainWindow, public CFrameHost {
 public:
  // The window of frame, with the menu, accelerators and icon of resource id from the
  // resources of host, which made it. recentFiles: the list its File menu shows (null: none).
  QtFrameWindow(CFrameWnd* frame, unsigned resourceId, QtAppHost& host, const CRecentFileList* recentFiles);
  ~QtFrameWindow() override;

  // Brings the command states, the recent files and the view's accessible texts up to date
  // once the events waiting now have been handled: after an input, a command or a paint,
  // which may have changed any of them. Asked for many times, it runs once.
  void RefreshWhenIdle() { m_idle.start(); }
  // Runs a command as its menu item or button does: only when it is enabled.
  void RunCommand(unsigned id);

  // The application's host: its resources, its printer (that of the frame's print jobs) and
  // its message boxes.
  QtAppHost& Host() const { return m_host; }
  const QtResources& Resources() const;
  QPrinter* Printer() const;
  QtFrameCommands* Commands() const { return m_commands; }
  QtFloatingToolBar* ToolBar() const { return m_toolBar; }
  QtStatusPanes* StatusPanes() const { return m_statusPanes; }
  QtViewWidget* ViewWidget() const { return m_viewWidget; }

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
  void RecentFilesChanged() override { RefreshWhenIdle(); }
  void Destroy() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Refresh();
  QWidget* Bar(UINT barId) const;

  CFrameWnd* m_frame;
  QtAppHost& m_host;
  QTimer m_idle;  // zero-timeout, single shot: the idle pass
  QtFrameCommands* m_commands;
  QtFloatingToolBar* m_toolBar = nullptr;
  UINT m_toolBarId = 0;
  QtStatusPanes* m_statusPanes = nullptr;
  UINT m_statusBarId = 0;
  QtViewWidget* m_viewWidget = nullptr;
  Qt::ToolBarAreas m_frameDocking = Qt::TopToolBarArea;
};
