#include "platform/controlbar.h"

#include "platform/frame.h"
#include "platform/host.h"

bool CControlBar::Attach(CWnd* parent, UINT style, UINT id) {
  auto* frame = dynamic_cast<CFrameWnd*>(parent);
  if (frame == nullptr || frame->GetFrameHost() == nullptr) return false;
  m_pFrame = frame;
  m_style = style;
  m_nID = id;
  return true;
}

CFrameHost* CControlBar::FrameHost() const { return m_pFrame != nullptr ? m_pFrame->GetFrameHost() : nullptr; }

void CControlBar::EnableDocking(UINT align) {
  if (CFrameHost* host = FrameHost()) host->EnableBarDocking(m_nID, align);
}

BOOL CToolBar::CreateEx(CWnd* parent, UINT controlStyle, UINT style, CRect /*borders*/, UINT id) {
  if (!Attach(parent, style, id)) return FALSE;
  return FrameHost()->CreateToolBar(id, controlStyle, style);
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
  CFrameHost* host = FrameHost();
  return host != nullptr ? host->LoadToolBar(m_nID, resourceId) : FALSE;
}

BOOL CStatusBar::Create(CWnd* parent, UINT style, UINT id) {
  if (!Attach(parent, style, id)) return FALSE;
  return FrameHost()->CreateStatusBar(id, style);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  CFrameHost* host = FrameHost();
  if (host == nullptr || ids == nullptr || count <= 0) return FALSE;
  return host->SetIndicators(m_nID, ids, count);
}
