// The frame's toolbar and status bar. The frame's host shows them; these classes name them.
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
#pragma once

#include "platform/wnd.h"

// Window and bar styles.
enum : UINT {
  WS_CHILD = 0x40000000,
  WS_VISIBLE = 0x10000000,
  TBSTYLE_FLAT = 0x0800,
  CBRS_ALIGN_LEFT = 0x1000,
  CBRS_ALIGN_TOP = 0x2000,
  CBRS_ALIGN_RIGHT = 0x4000,
  CBRS_ALIGN_BOTTOM = 0x8000,
  CBRS_ALIGN_ANY = 0xF000,
  CBRS_TOP = CBRS_ALIGN_TOP,
  CBRS_BOTTOM = CBRS_ALIGN_BOTTOM,
  CBRS_TOOLTIPS = 0x0010,
  CBRS_FLYBY = 0x0020,
  CBRS_GRIPPER = 0x00400000,
  CBRS_SIZE_DYNAMIC = 0x0080,
};

// Control ids of the frame's bars.
enum : UINT {
  AFX_IDW_TOOLBAR = 0xE800,
  AFX_IDW_STATUS_BAR = 0xE801,
};

class CFrameWnd;
class CFrameHost;

class CControlBar : public CWnd {
 public:
  UINT GetDlgCtrlID() const { return m_nID; }
  // The sides the bar may dock at (CBRS_ALIGN_...).
  void EnableDocking(UINT align);

 protected:
  // Ties the bar to its frame; false when the parent is not a frame with a window.
  bool Attach(CWnd* parent, UINT id);
  CFrameHost* FrameHost() const;

  CFrameWnd* m_pFrame = nullptr;
  UINT m_nID = 0;
};

class CToolBar : public CControlBar {
 public:
  BOOL CreateEx(CWnd* parent, UINT controlStyle = TBSTYLE_FLAT, UINT style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                CRect borders = CRect(), UINT id = AFX_IDW_TOOLBAR);
  // The buttons and their pictures from toolbar resource id.
  BOOL LoadToolBar(UINT resourceId);
};

class CStatusBar : public CControlBar {
 public:
  BOOL Create(CWnd* parent, UINT style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  // The panes, by the ids of their strings; id 0 is the message pane.
  BOOL SetIndicators(const UINT* ids, int count);
};
