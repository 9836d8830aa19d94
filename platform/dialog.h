// Modal dialogs made from a dialog template of the resources.
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
#pragma once

#include "platform/wnd.h"

class CDialog;
class CDialogHost;

// The direction of a dialog's data exchange.
class CDataExchange {
 public:
  CDataExchange(CDialog* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
  CDialog* m_pDlgWnd;
  BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
};

class CDialog : public CWnd {
 public:
  // parent: the window that owns the dialog; without one, the application's main window.
  explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

  // Runs the dialog until OK or cancel, through the host of the application of its owner's
  // frame: IDOK, IDCANCEL, or -1 when it cannot be shown (no owner, no host, no template).
  virtual int DoModal();
  // The dialog exists: the base fills its controls from the members.
  virtual BOOL OnInitDialog();
  // The OK button: the members from the controls, then the end of the run with IDOK.
  virtual void OnOK();
  // Cancel (Esc, the close box): the end of the run with IDCANCEL.
  virtual void OnCancel();
  void EndDialog(int result);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  // The layer's side: the dialog's window while its modal run lasts; null ends it.
  void AttachDialogHost(CDialogHost* host);

  UINT GetTemplateId() const { return m_nIDTemplate; }

 protected:
  virtual void DoDataExchange(CDataExchange* /*dx*/) {}

 private:
  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;
  CDialogHost* m_pDialogHost = nullptr;
};
