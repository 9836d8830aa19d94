/*
 * Runs a dialog through its application's host and moves data between its members and controls.
 * UpdateData makes the exchange object that gives DoDataExchange its direction.
 */
#include "platform/dialog.h"

#include "platform/frame.h"
#include "platform/host.h"
#include "platform/winapp.h"

int CDialog::DoModal() {
  CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
  // The owner itself must be a frame; with another kind of window no application is found and
  // DoModal returns -1.
  auto* frame = owner != nullptr && owner->IsKindOf(RuntimeClassOf<CFrameWnd>()) ? static_cast<CFrameWnd*>(owner) : nullptr;
  CWinApp* app = frame != nullptr ? frame->GetApp() : nullptr;
  if (app == nullptr || app->GetHost() == nullptr) return -1;
  return app->GetHost()->RunModalDialog(this);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
  // Without an attached host there is no run to end, and the call does nothing.
  if (m_pDialogHost != nullptr) m_pDialogHost->EndDialog(result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  DoDataExchange(&exchange);
  return TRUE;
}

void CDialog::AttachDialogHost(CDialogHost* host) {
  m_pDialogHost = host;
  AttachHost(host);
}
