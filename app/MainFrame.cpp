/*
 * Builds the main window on top of the platform's frame. The class record lets the document
 * template create the frame at run time; the message map then routes the creation message to
 * OnCreate, which adds both bars and docks the toolbar. Messages without an entry here pass to
 * CFrameWnd's map.
 */
#include "app/MainFrame.h"

#include "app/resource.h"

namespace {
// The status bar's panes: the message pane, then the lock keys.
const UINT indicators[] = {
    ID_SEPARATOR,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};
}  // namespace

const CRuntimeClass CMainFrame::runtimeClass = {"CMainFrame", &CreateObjectOf<CMainFrame>, &CFrameWnd::runtimeClass};

const CRuntimeClass* CMainFrame::GetRuntimeClass() const { return &runtimeClass; }

const MessageMap* CMainFrame::GetThisMessageMap() {
  static const MessageEntry entries[] = {
      OnCreateEntry(&CMainFrame::OnCreate),
  };
  static const MessageMap map = {CFrameWnd::GetThisMessageMap(), entries, std::size(entries)};
  return &map;
}

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The base goes first, since the bars become children of this window; returning -1 makes the
  // creation fail.
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;

  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                             WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                 CBRS_SIZE_DYNAMIC,
                             CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
      !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
    return -1;

  if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
      !m_wndStatusBar.SetIndicators(indicators, int(std::size(indicators))))
    return -1;

  // The bar and the frame must both allow docking before DockControlBar can place the toolbar.
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  return 0;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) { return CFrameWnd::PreCreateWindow(cs); }
