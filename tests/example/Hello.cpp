/*
 * Describes the program to the layer, opens its one window and turns each Count command into one
 * more bar. The command reaches the view through its message map; the handler raises a counter and
 * invalidates the view. Painting works from that counter alone, so no bar is stored anywhere.
 */
#include "tests/example/Hello.h"

#include "platform/doctemplate.h"

CAppInfo HelloAppInfo() {
  CAppInfo info;
  info.name = "hello";
  const std::string folder = ":/hello/";
  info.resources.folder = folder;
  info.resources.tables = {folder + "strings.json", folder + "menu1.json"};
  info.about = "Draws a bar for each time its Count command ran.\n";
  info.snapshotInputs = {{"count", SnapshotInput::Command, ID_HELLO_COUNT}};
  return info;
}

CHelloApp::CHelloApp() : CWinApp(HelloAppInfo()) {}

// The template is registered first because ProcessShellCommand opens the new document through it.
// The main window is touched only once that has succeeded.
BOOL CHelloApp::InitInstance() {
  AddDocTemplate(new CSingleDocTemplate(IDR_HELLO, RuntimeClassOf<CHelloDoc>(), RuntimeClassOf<CHelloFrame>(),
                                        RuntimeClassOf<CHelloView>()));
  CCommandLineInfo info;
  ParseCommandLine(info);
  if (!ProcessShellCommand(info)) return FALSE;
  m_pMainWnd->ShowWindow(SW_SHOW);
  m_pMainWnd->UpdateWindow();
  return TRUE;
}

const CRuntimeClass CHelloDoc::runtimeClass = {"CHelloDoc", &CreateObjectOf<CHelloDoc>, &CDocument::runtimeClass};
const CRuntimeClass CHelloFrame::runtimeClass = {"CHelloFrame", &CreateObjectOf<CHelloFrame>, &CFrameWnd::runtimeClass};
const CRuntimeClass CHelloView::runtimeClass = {"CHelloView", &CreateObjectOf<CHelloView>, &CView::runtimeClass};

// Commands without an entry here go on to CView's map.
const MessageMap* CHelloView::GetThisMessageMap() {
  static const MessageEntry entries[] = {OnCommandEntry(ID_HELLO_COUNT, &CHelloView::OnCount)};
  static const MessageMap map = {CView::GetThisMessageMap(), entries, std::size(entries)};
  return &map;
}

void CHelloView::OnDraw(CDC* dc) {
  for (int i = 0; i < m_count; ++i) {
    dc->MoveTo(10 + 10 * i, 10);
    dc->LineTo(10 + 10 * i, 40);
  }
}

void CHelloView::OnCount() {
  ++m_count;
  Invalidate();
}
