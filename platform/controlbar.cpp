/*
 * Ties the toolbar and status bar to their frame and passes requests on to the frame's host under
 * the bar's control id. CreateEx or Create has to come first, because Attach sets the frame and
 * the id; before that EnableDocking does nothing and the loading calls return FALSE.
 */
#include "platform/controlbar.h"

#include "platform/frame.h"
#include "platform/host.h"

bool CControlBar::Attach(CWnd* parent, UINT id) {
  if (parent == nullptr || !parent->IsKindOf(RuntimeClassOf<CFrameWnd>())) return false;
  auto* frame = static_cast<CFrameWnd*>(parent);
  if (frame->GetFrameHost() == nullptr) return false;
  m_pFrame = frame;
  m_nID = id;
  return true;
}

CFrameHost* CControlBar::FrameHost() const { return m_pFrame != nullptr ? m_pFrame->GetFrameHost() : nullptr; }

void CControlBar::EnableDocking(UINT align) {
  if (CFrameHost* host = FrameHost()) host->EnableBarDocking(m_nID, align);
}

BOOL CToolBar::CreateEx(CWnd* parent, UINT controlStyle, UINT style, CRect /*borders*/, UINT id) {
  if (!Attach(parent, id)) return FALSE;
  // Attach succeeds only when the frame has a host, so the pointer is not tested again here.
  return FrameHost()->CreateToolBar(id, controlStyle, style);
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
  CFrameHost* host = FrameHost();
  return host != nullptr ? host->LoadToolBar(m_nID, resourceId) : FALSE;
}

BOOL CStatusBar::Create(CWnd* parent, UINT style, UINT id) {
  if (!Attach(parent, id)) return FALSE;
  return FrameHost()->CreateStatusBar(id, style);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  CFrameHost* host = FrameHost();
  if (host == nullptr || ids == nullptr || count <= 0) return FALSE;
  return host->SetIndicators(m_nID, ids, count);
}
