// A second, tiny program on the layer, and its example: one window with one menu and one
// view that draws a bar for each time its Count command ran. It uses platform/ only, as any
// program would: its name, resources and snapshot input go to the layer in HelloAppInfo().
#pragma once

#include "platform/document.h"
#include "platform/frame.h"
#include "platform/view.h"
#include "platform/winapp.h"

enum : unsigned {
  IDR_HELLO = 1,          // its menu and its document string
  ID_HELLO_COUNT = 40001,  // Count: one bar more
};

// What the program tells the layer about itself.
CAppInfo HelloAppInfo();

class CHelloApp : public CWinApp {
 public:
  CHelloApp();
  BOOL InitInstance() override;
};

class CHelloDoc : public CDocument {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
};

class CHelloFrame : public CFrameWnd {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
};

class CHelloView : public CView {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

  // Bar i is a vertical line at x = 10 + 10 i, from y = 10 to 40.
  void OnDraw(CDC* dc) override;
  void OnCount();

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

  int m_count = 0;
};
