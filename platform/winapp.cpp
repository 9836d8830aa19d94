/*
 * Ties the program together: the application object, found through a global pointer, reaches the
 * platform through its host and opens documents through its templates. AttachHost has to come
 * first, since the settings, the stored recent files, the command line and the dialogs depend on
 * the host or the arguments it brings. ProcessShellCommand then opens the first document or
 * finishes a command such as help, Run hands control to the host's loop, and the end of the main
 * window tells the host to quit.
 */
#include "platform/winapp.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/commands.h"
#include "platform/doctemplate.h"
#include "platform/frame.h"
#include "platform/host.h"
#include "platform/layerstrings.h"

namespace {
// Set by the constructor and cleared by the destructor, so the Afx functions must allow for null
// before and after the object's life.
CWinApp* g_app = nullptr;

// Recent files take the command ids from ID_FILE_MRU_FILE1 on, up to this many.
constexpr UINT kMaxRecentFiles = 16;
}  // namespace

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app != nullptr ? g_app->m_pMainWnd : nullptr; }

std::string AfxLoadString(UINT id) {
  return g_app != nullptr && g_app->GetHost() != nullptr ? g_app->GetHost()->LoadString(id) : std::string();
}

std::string AfxFileErrorReason(CAppHost& host, int error) {
  if (error == ENOSPC) return host.LoadString(AFX_IDS_DISK_FULL);
  return std::strerror(error);
}

CWinApp::CWinApp(const char* name) : CWinApp(CAppInfo(), name) {}

CWinApp::CWinApp(CAppInfo info, const char* name) : m_info(std::move(info)) {
  if (name != nullptr) {
    // m_pszAppName points into m_appName, so the two must change together. If it is still null
    // when the host is attached, AttachHost takes the title from the host's strings.
    m_appName = name;
    m_pszAppName = m_appName.c_str();
  }
  g_app = this;
}

CWinApp::~CWinApp() {
  // Comes before g_app is cleared, so that code run while documents close can still reach the
  // application.
  CloseAll();
  if (g_app == this) g_app = nullptr;
}

const MessageMap* CWinApp::GetThisMessageMap() {
  static const MessageEntry entries[] = {
      OnCommandEntry(ID_APP_EXIT, &CWinApp::OnAppExit),
  };
  static const MessageMap map = {CCmdTarget::GetThisMessageMap(), entries, std::size(entries)};
  return &map;
}

void CWinApp::AttachHost(CAppHost* host, int argc, char** argv) {
  m_pHost = host;
  m_args.assign(argv, argv + argc);
  if (m_pszAppName == nullptr && host != nullptr) {
    m_appName = host->LoadString(AFX_IDS_APP_TITLE);
    m_pszAppName = m_appName.c_str();
  }
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
  if (m_pHost != nullptr) m_nExitCode = m_pHost->Run();
  return ExitInstance();
}

int CWinApp::ExitInstance() { return m_nExitCode; }

void CWinApp::SetRegistryKey(const char* key) {
  if (m_pHost != nullptr) m_pHost->SetSettingsLocation(key != nullptr ? key : "", m_pszAppName != nullptr ? m_pszAppName : "");
}

void CWinApp::LoadStdProfileSettings(UINT recentFiles) {
  // OnCmdMsg claims just this many command ids, so a longer list would have entries that no
  // command can reach: a request for 20 is cut to 16.
  if (recentFiles > kMaxRecentFiles) recentFiles = kMaxRecentFiles;
  // In place when there is one: a frame made before may hold it.
  if (m_pRecentFileList != nullptr)
    *m_pRecentFileList = CRecentFileList("Recent File List", int(recentFiles));
  else
    m_pRecentFileList = std::make_unique<CRecentFileList>("Recent File List", int(recentFiles));
  if (m_pHost != nullptr) m_pRecentFileList->ReadList(*m_pHost);
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
  if (docTemplate == nullptr) return;
  docTemplate->SetApp(this);
  m_templates.emplace_back(docTemplate);
}

std::string CWinApp::ProgramName() const {
  return m_info.ProgramName(m_args.empty() ? nullptr : m_args.front().c_str());
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
  info.SetSnapshotInputs(m_info.snapshotInputs);
  // Argument 0 is the program itself. For "prog -x a" the parser gets "-x" as a switch and then
  // "a" as a plain argument marked as the last; a lone "-" also counts as a switch.
  for (std::size_t i = 1; i < m_args.size(); ++i) {
    const std::string& arg = m_args[i];
    info.ParseParam(arg.c_str(), !arg.empty() && arg[0] == '-', i + 1 == m_args.size());
  }
}

// TRUE means that a main window is up. Commands that finish here return FALSE and leave their
// outcome in m_nExitCode: 0 for help and version, 2 for bad arguments, 1 when the host refuses to
// begin, and the host's own result for a snapshot.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
  if (m_pHost != nullptr && !m_pHost->BeginShellCommand(info)) {
    m_nExitCode = 1;
    return FALSE;
  }
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      // The command is routed first, so a handler found for it takes the place of OnFileNew.
      if (!OnCmdMsg(ID_FILE_NEW, nullptr)) OnFileNew();
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(info.m_strFileName.c_str()) != nullptr && m_pMainWnd != nullptr;
    case CCommandLineInfo::AppHelp:
      std::fputs(CCommandLineInfo::Usage(ProgramName(), m_info).c_str(), stdout);
      m_nExitCode = 0;
      return FALSE;
    case CCommandLineInfo::AppVersion:
      std::printf("%s\n", m_pHost != nullptr ? m_pHost->Version().c_str() : "");
      m_nExitCode = 0;
      return FALSE;
    case CCommandLineInfo::AppBadArgs:
      if (info.m_bShowUsage) {
        const std::string usage = CCommandLineInfo::Usage(ProgramName(), m_info);
        std::fprintf(stderr, "%s: %s\n\n%s", ProgramName().c_str(), info.m_strError.c_str(), usage.c_str());
      } else {
        std::fprintf(stderr, "%s: %s (see --help)\n", ProgramName().c_str(), info.m_strError.c_str());
      }
      m_nExitCode = 2;
      return FALSE;
    case CCommandLineInfo::AppSnapshot: {
      if (!OnCmdMsg(ID_FILE_NEW, nullptr)) OnFileNew();
      if (m_pMainWnd == nullptr || !m_pMainWnd->IsKindOf(RuntimeClassOf<CFrameWnd>())) return FALSE;
      auto* frame = static_cast<CFrameWnd*>(m_pMainWnd);
      if (frame->GetActiveView() == nullptr || m_pHost == nullptr) return FALSE;
      m_nExitCode = m_pHost->Snapshot(frame->GetActiveView(), info);
      return FALSE;
    }
  }
  return FALSE;
}

CDocument* CWinApp::OpenDocumentFile(const char* path) {
  CDocTemplate* docTemplate = GetDocTemplate();
  return docTemplate != nullptr ? docTemplate->OpenDocumentFile(path) : nullptr;
}

void CWinApp::AddToRecentFileList(const char* path) {
  if (m_pRecentFileList == nullptr || path == nullptr) return;
  m_pRecentFileList->Add(path);
  RecentFileListChanged();
}

void CWinApp::RecentFileListChanged() {
  if (m_pHost != nullptr && m_pRecentFileList != nullptr) m_pRecentFileList->WriteList(*m_pHost);
  // Before the main window exists (a document opened from the command line), its frame
  // shows the list when its initial update runs.
  if (m_pMainWnd != nullptr && m_pMainWnd->IsKindOf(RuntimeClassOf<CFrameWnd>()))
    if (CFrameHost* host = static_cast<CFrameWnd*>(m_pMainWnd)->GetFrameHost()) host->RecentFilesChanged();
}

void CWinApp::OnFileNew() {
  CDocTemplate* docTemplate = GetDocTemplate();
  if (docTemplate != nullptr) docTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
  std::string path;
  if (m_pHost == nullptr || !m_pHost->PromptFileName(true, m_pHost->LoadString(AFX_IDS_OPENFILE), &path)) return;
  OpenDocumentFile(path.c_str());
}

void CWinApp::OnFilePrintSetup() {
  if (m_pHost != nullptr) m_pHost->PrintSetup();
}

void CWinApp::OnAppExit() {
  if (m_pMainWnd != nullptr) m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnCmdMsg(UINT id, CCmdUI* ui) {
  // Command ids map straight to list positions: with three files, ID_FILE_MRU_FILE1 + 2 opens the
  // last one, while + 3 is shown disabled or, when run, reported as not handled.
  if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kMaxRecentFiles) {
    int index = int(id - ID_FILE_MRU_FILE1);
    bool present = m_pRecentFileList != nullptr && index < m_pRecentFileList->GetCount();
    if (ui != nullptr) {
      ui->Enable(present);
      return TRUE;
    }
    if (!present) return FALSE;
    // A copy, because opening a file may put its path first in the list and so change the string
    // at this position.
    std::string path = (*m_pRecentFileList)[index];
    if (OpenDocumentFile(path.c_str()) == nullptr) {
      // A file that cannot be opened any more leaves the list.
      m_pRecentFileList->Remove(index);
      RecentFileListChanged();
    }
    return TRUE;
  }
  return CCmdTarget::OnCmdMsg(id, ui);
}

void CWinApp::OnMainWindowDestroyed() {
  // Cleared before the host is told to quit, so that AfxGetMainWnd no longer hands out the
  // destroyed window.
  m_pMainWnd = nullptr;
  m_nExitCode = 0;
  if (m_pHost != nullptr) m_pHost->Quit(0);
}

void CWinApp::CloseAll() {
  for (auto& docTemplate : m_templates) docTemplate->CloseAllDocuments();
  m_templates.clear();
}
