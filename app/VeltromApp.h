// The application object: start-up and the about command.
// Part of the program: it uses platform/ (and tree/), never Qt.
#pragma once

#include "platform/winapp.h"

class CVeltromApp : public CWinApp {
 public:
  CVeltromApp();

  BOOL InitInstance() override;

  void OnAppAbout();

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
};

extern CVeltromApp theApp;
