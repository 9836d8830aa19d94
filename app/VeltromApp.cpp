/*
 * Defines the application object and its start-up. InitInstance registers the document template,
 * then lets the command line create or open a document, which brings up the frame. From then on
 * the message map routes menu commands, and those it does not list go to CWinApp's map.
 */
#include "app/VeltromApp.h"

#include "app/AboutDlg.h"
#include "app/AppInfo.h"
#include "app/MainFrame.h"
#include "app/VeltromDoc.h"
#include "app/VeltromView.h"
#include "app/resource.h"
#include "platform/doctemplate.h"
#include "platform/wnd.h"

// The one application object. It has no name of its own: the platform takes string 57344.
CVeltromApp theApp;

CVeltromApp::CVeltromApp() : CWinApp(VeltromAppInfo()) {}

const MessageMap* CVeltromApp::GetThisMessageMap() {
  static const MessageEntry entries[] = {
      OnCommandEntry(ID_APP_ABOUT, &CVeltromApp::OnAppAbout),
      OnCommandEntry(ID_FILE_NEW, &CWinApp::OnFileNew),
      OnCommandEntry(ID_FILE_OPEN, &CWinApp::OnFileOpen),
      OnCommandEntry(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup),
  };
  static const MessageMap map = {CWinApp::GetThisMessageMap(), entries, std::size(entries)};
  return &map;
}

BOOL CVeltromApp::InitInstance() {
  AfxEnableControlContainer();
  Enable3dControls();

  SetRegistryKey("Local AppWizard-Generated Applications");
  LoadStdProfileSettings(4);

  // Must come before ProcessShellCommand, which needs a template to make the document, frame and
  // view.
  AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RuntimeClassOf<CVeltromDoc>(), RuntimeClassOf<CMainFrame>(),
                                        RuntimeClassOf<CVeltromView>()));

  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  // The lines below use m_pMainWnd, which is set only once this has succeeded.
  if (!ProcessShellCommand(cmdInfo)) return FALSE;

  m_pMainWnd->ShowWindow(SW_SHOW);
  m_pMainWnd->UpdateWindow();
  return TRUE;
}

void CVeltromApp::OnAppAbout() {
  // A local object is enough, as DoModal returns only after the dialog has closed.
  CAboutDlg aboutDlg;
  aboutDlg.DoModal();
}
