// The main window: the platform's frame with the program's toolbar and status bar.
// Part of the program: it uses platform/ (and tree/), never Qt.
#pragma once

#include "platform/controlbar.h"
#include "platform/frame.h"

class CMainFrame : public CFrameWnd {
 public:
  CMainFrame();
  ~CMainFrame() override;

  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);

  CStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;
};
