/*
 * Routes each message sent to a window to its handler and passes window operations on to the
 * attached host. SendMessage records the message as the current one, then chooses OnCmdMsg, a
 * table handler through Dispatch, OnPaint or Default. Default reads that record back to tell the
 * host which message to process. While no host is attached, the calls that need one do nothing or
 * give back an empty result.
 */
#include "platform/wnd.h"


const CRuntimeClass CWnd::runtimeClass = {"CWnd", nullptr, &CCmdTarget::runtimeClass};
const CRuntimeClass* CWnd::GetRuntimeClass() const { return &runtimeClass; }

const MessageMap* CWnd::GetThisMessageMap() {
  static const MessageMap map = {CCmdTarget::GetThisMessageMap(), nullptr, 0};
  return &map;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Handlers may send messages of their own; each keeps its own current message for Default.
  CurrentMessage outer = m_current;
  m_current = CurrentMessage{message, wParam, lParam};
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    // The result is inverted: a handled command gives 0, an unhandled one 1. Default is not tried
    // here.
    result = OnCmdMsg(UINT(wParam), nullptr) ? 0 : 1;
  } else if (const MessageEntry* entry = FindEntry(message, 0)) {
    result = Dispatch(*entry, wParam, lParam);
  } else if (message == WM_PAINT) {
    OnPaint();
  } else {
    result = Default();
  }
  // This writes to the window after its handler has returned, so a handler must not delete the
  // window object.
  m_current = outer;
  return result;
}

LRESULT CWnd::Dispatch(const MessageEntry& entry, WPARAM wParam, LPARAM lParam) {
  switch (entry.sig) {
    case HandlerSig::Void:
      (this->*entry.handler)();
      return 0;
    case HandlerSig::Mouse: {
      auto handler = RestoreHandler<void (CCmdTarget::*)(UINT, CPoint)>(entry.handler);
      (this->*handler)(UINT(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return 0;
    }
    case HandlerSig::Key: {
      auto handler = RestoreHandler<void (CCmdTarget::*)(UINT, UINT, UINT)>(entry.handler);
      // Narrowed to 32 bits first, so a sign-extended lParam cannot spill into the upper half.
      // 0x00010002 gives the handler 2 and 1.
      UINT bits = UINT(uint32_t(lParam));
      (this->*handler)(UINT(wParam), bits & 0xFFFF, bits >> 16);
      return 0;
    }
    case HandlerSig::Create: {
      auto handler = RestoreHandler<int (CCmdTarget::*)(LPCREATESTRUCT)>(entry.handler);
      return (this->*handler)(reinterpret_cast<LPCREATESTRUCT>(lParam));
    }
    case HandlerSig::UpdateUI:
      break;
  }
  return Default();
}

LRESULT CWnd::Default() {
  // Takes the values from m_current, so it is meaningful only while SendMessage is running.
  if (m_host != nullptr) m_host->DefaultProcessing(m_current.message, m_current.wParam, m_current.lParam);
  return 0;
}

void CWnd::OnPaint() {
  if (m_host == nullptr) return;
  m_host->EndPaint(m_host->BeginPaint());
}

void CWnd::GetClientRect(CRect* rect) const {
  if (rect == nullptr) return;
  *rect = m_host != nullptr ? m_host->ClientRect() : CRect();
}

void CWnd::Invalidate(BOOL erase) {
  if (m_host != nullptr) m_host->Invalidate(erase != FALSE);
}


CDC* CWnd::GetDC() { return m_host != nullptr ? m_host->GetClientDC() : nullptr; }

int CWnd::ReleaseDC(CDC* dc) {
  if (m_host == nullptr || dc == nullptr) return 0;
  m_host->ReleaseClientDC(dc);
  return 1;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& /*cs*/) { return TRUE; }

BOOL CWnd::ShowWindow(int command) {
  if (m_host == nullptr) return FALSE;
  m_host->ShowWindow(command);
  return TRUE;
}

void CWnd::UpdateWindow() {
  if (m_host != nullptr) m_host->UpdateWindow();
}
