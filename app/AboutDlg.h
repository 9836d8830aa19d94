// The about box, dialog 100.
// Part of the program: it uses platform/ (and tree/), never Qt.
#pragma once

#include "app/resource.h"
#include "platform/dialog.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();

  enum { IDD = IDD_ABOUTBOX };

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
