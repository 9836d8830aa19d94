#include "platform/document.h"

#include <limits.h>

#include <filesystem>

#include "platform/commands.h"
#include "platform/doctemplate.h"
#include "platform/host.h"
#include "platform/layerstrings.h"
#include "platform/view.h"
#include "platform/winapp.h"


const CRuntimeClass CDocument::runtimeClass = {"CDocument", nullptr, &CCmdTarget::runtimeClass};
const CRuntimeClass* CDocument::GetRuntimeClass() const { return &runtimeClass; }

namespace {
// The absolute form of path, without "." and ".." steps, as documents keep their files' names.
std::string NormalPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}
}  // namespace

const MessageMap* CDocument::GetThisMessageMap() {
  static const MessageEntry entries[] = {
      OnCommandEntry(ID_FILE_SAVE, &CDocument::OnFileSave),
      OnCommandEntry(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs),
  };
  static const MessageMap map = {CCmdTarget::GetThisMessageMap(), entries, std::size(entries)};
  return &map;
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.clear();
  m_strFileName.clear();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* path) {
  CFile file;
  CFile::OpenError error = CFile::OpenError::none;
  if (!file.Open(path, CFile::modeRead, &error)) {
    ReportFileError(AFX_IDP_FAILED_TO_OPEN_DOC, path, error, file.LastError());
    return FALSE;
  }
  DeleteContents();
  CArchive archive(&file, CArchive::load);
  Serialize(archive);
  file.Close();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* path) {
  if (path != nullptr && !IsModified() && IsOwnFile(path) && CFile::IsRegularFile(path)) return TRUE;
  CFile file;
  CFile::OpenError error = CFile::OpenError::none;
  bool written = file.Open(path, CFile::modeCreate | CFile::modeWrite, &error);
  if (written) {
    CArchive archive(&file, CArchive::store);
    Serialize(archive);
    written = file.Flush();
    written = file.Close() && written;
  }
  if (!written) {
    ReportFileError(AFX_IDP_FAILED_TO_SAVE_DOC, path, error, file.LastError());
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

CAppHost* CDocument::AppHost() const { return m_pApp != nullptr ? m_pApp->GetHost() : nullptr; }

bool CDocument::IsOwnFile(const char* path) const {
  // By name as well as by identity: a file that another program has put in the place of the
  // document's file (an editor saving through a new file and a rename) is the user's newer
  // text, not something to empty.
  return !m_strPathName.empty() &&
         (NormalPath(path) == m_strPathName || CFile::IsSameFile(path, m_strFileName.c_str()));
}

void CDocument::ReportFileError(UINT message, const char* path, CFile::OpenError error, int systemError) const {
  CAppHost* host = AppHost();
  if (host == nullptr) return;
  std::string text = host->LoadString(message) + "\n" + (path != nullptr ? path : "");
  if (error == CFile::OpenError::notRegular)
    text += "\n" + host->LoadString(AFX_IDP_NOT_REGULAR_FILE);
  else if (systemError != 0)
    text += "\n" + AfxFileErrorReason(*host, systemError);
  host->MessageBox(text);
}

BOOL CDocument::SaveModified() {
  // This layer offers no "save changes?" question: a modified document is kept as it is, and
  // the caller goes on only when nothing would be lost.
  return IsModified() ? FALSE : TRUE;
}

void CDocument::SetTitle(const std::string& title) {
  m_strTitle = title;
  if (m_pDocTemplate != nullptr) m_pDocTemplate->OnTitleChanged(this);
}

void CDocument::SetPathName(const std::string& path, BOOL addToRecent) {
  m_strPathName = NormalPath(path);
  // A relative name whose absolute form is longer than any path the system takes still
  // reaches the file from here: the program never changes its current folder.
  const bool tooLong = m_strPathName.size() >= PATH_MAX && !path.empty() && path[0] != '/';
  m_strFileName = tooLong ? path : m_strPathName;
  SetTitle(std::filesystem::path(m_strPathName).filename().string());
  if (addToRecent && m_pApp != nullptr) m_pApp->AddToRecentFileList(m_strPathName.c_str());
}

void CDocument::AddView(CView* view) {
  m_pView = view;
  if (view != nullptr) view->SetDocument(this);
}

void CDocument::RemoveView(CView* view) {
  if (view == nullptr || view != m_pView) return;
  view->SetDocument(nullptr);
  m_pView = nullptr;
}

void CDocument::OnFileSave() { DoSave(m_strFileName, m_strFileName.empty() ? TRUE : FALSE); }

void CDocument::OnFileSaveAs() { DoSave(std::string(), TRUE); }

BOOL CDocument::DoSave(const std::string& path, BOOL replace) {
  std::string name = path;
  if (name.empty()) {
    CAppHost* host = AppHost();
    name = m_strPathName.empty() ? m_strTitle : m_strPathName;
    if (host == nullptr || !host->PromptFileName(false, host->LoadString(AFX_IDS_SAVEFILE), &name)) return FALSE;
  }
  if (!OnSaveDocument(name.c_str())) return FALSE;
  if (replace) SetPathName(name);
  return TRUE;
}
