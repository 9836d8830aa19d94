/*
 * Ties the about box to its dialog resource and leaves messages and data exchange to CDialog.
 */
#include "app/AboutDlg.h"

CAboutDlg::CAboutDlg() : CDialog(CAboutDlg::IDD) {}

const MessageMap* CAboutDlg::GetThisMessageMap() {
  static const MessageMap map = {CDialog::GetThisMessageMap(), nullptr, 0};
  return &map;
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
