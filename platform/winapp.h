// The application object: start-up, the document template, the standard file commands, the
// per-user settings and the message loop. Part of the layer's toolkit-free core: it uses the
// rest of the core and reaches the window system only through its CAppHost.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/appinfo.h"
#include "platform/cmdtarget.h"
#include "platform/commandlineinfo.h"
#include "platform/recentfilelist.h"

class CAppHost;
class CDocTemplate;
class CDocument;
class CWnd;

class CWinApp : public CCmdTarget {
 public:
  // name null: the application's name is string AFX_IDS_APP_TITLE. info: what the program
  // tells the layer about itself (platform/appinfo.h).
  explicit CWinApp(const char* name = nullptr);
  explicit CWinApp(CAppInfo info, const char* name = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // The program's start-up; zero ends the program at once.
  virtual BOOL InitInstance();
  // The message loop; the program's exit status.
  virtual int Run();
  // The end of the run; the exit status.
  virtual int ExitInstance();

  BOOL Enable3dControls() { return TRUE; }
  void SetRegistryKey(const char* key);
  void LoadStdProfileSettings(UINT recentFiles = 4);
  // The application takes the template and keeps it for the whole run.
  void AddDocTemplate(CDocTemplate* docTemplate);
  void ParseCommandLine(CCommandLineInfo& info);
  // Carries out the command line; zero when the program should end (the exit status is set).
  BOOL ProcessShellCommand(CCommandLineInfo& info);
  virtual CDocument* OpenDocumentFile(const char* path);
  virtual void AddToRecentFileList(const char* path);
  CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

  // The platform's standard commands, for the application's table.
  void OnFileNew();
  void OnFileOpen();
  void OnFilePrintSetup();
  void OnAppExit();

  // The recent files (ID_FILE_MRU_FILE1 and after) come here before the tables.
  BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

  static const MessageMap* GetThisMessageMap();
  const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

  // The layer's side: the host, the arguments, and the end of the run.
  void AttachHost(CAppHost* host, int argc, char** argv);
  CAppHost* GetHost() const { return m_pHost; }
  const CAppInfo& GetAppInfo() const { return m_info; }
  int GetExitCode() const { return m_nExitCode; }
  // The main window closed: the loop ends.
  void OnMainWindowDestroyed();
  // Destroys any window still open and every document; called once at the end of the run.
  void CloseAll();
  CDocTemplate* GetDocTemplate() const { return m_templates.empty() ? nullptr : m_templates.front().get(); }

  const char* m_pszAppName = nullptr;
  CWnd* m_pMainWnd = nullptr;

 private:
  // The list changed: store it and let the main window's File menu show it as it is now.
  void RecentFileListChanged();

  std::string ProgramName() const;

  CAppInfo m_info;
  std::string m_appName;
  std::vector<std::string> m_args;
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;
  CAppHost* m_pHost = nullptr;
  int m_nExitCode = 1;  // a start-up that fails without saying otherwise is a failure
};

// The one application object, for the program: the layer's own objects are given theirs.
CWinApp* AfxGetApp();
// Its main window: the owner of a modal dialog that is given no parent.
CWnd* AfxGetMainWnd();
// Control containers: nothing to set up on this platform.
inline void AfxEnableControlContainer() {}
// A string of the string table, for the program; empty without an application host.
std::string AfxLoadString(UINT id);
// Why a file could not be read or written, for the user, from the system's error number: a
// full disk in the layer's words (from host), anything else in the system's.
std::string AfxFileErrorReason(CAppHost& host, int error);
