// The frame window: the main window around the view, with menu, toolbar and status bar.
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
#pragma once

#include "platform/wnd.h"

class CControlBar;
class CDocument;
class CFrameHost;
class CView;
class CWinApp;
struct CCreateContext;

class CFrameWnd : public CWnd {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;

  CFrameWnd() = default;
  ~CFrameWnd() override;

  // Makes the real window (menu, accelerators and icon of resource id) through the host of
  // the context's application and sends it WM_CREATE, which makes the view from the context.
  // False when any of it fails; nothing is left then.
  BOOL LoadFrame(UINT resourceId, CCreateContext* context);
  // The application the frame belongs to, as its creation context named it.
  CWinApp* GetApp() const { return m_pApp; }
  // The frame's real window, made by LoadFrame; null before and once destroyed.
  CFrameHost* GetFrameHost() const { return m_destroyed ? nullptr : m_pFrameHost; }

  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* view) { m_pViewActive = view; }
  CDocument* GetActiveDocument() const;

  // Docking: the sides of the frame that accept bars, and docking a bar at its own side.
  void EnableDocking(UINT align);
  void DockControlBar(CControlBar* bar);

  // After a new or opened document: the view's initial update, and the caption.
  void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
  virtual void OnUpdateFrameTitle();
  // Destroys the view and then the frame's window; the application's loop ends with it.
  void DestroyWindow();

  // Commands go to the active view (and its document), then the frame, then the application.
  BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

  // The platform's handlers, for derived tables and for the menu.
  int OnCreate(LPCREATESTRUCT cs);
  void OnClose();
  void OnViewToolBar();
  void OnViewStatusBar();
  void OnUpdateViewToolBar(CCmdUI* ui);
  void OnUpdateViewStatusBar(CCmdUI* ui);

 protected:
  // Makes the view of the context's class inside the frame.
  virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);

 private:
  void ToggleBar(UINT barId);

  CWinApp* m_pApp = nullptr;
  CView* m_pViewActive = nullptr;
  CView* m_pOwnedView = nullptr;  // made by OnCreateClient, deleted with the frame
  CFrameHost* m_pFrameHost = nullptr;
  CWndHost* m_pViewHost = nullptr;
  bool m_destroyed = false;
};
